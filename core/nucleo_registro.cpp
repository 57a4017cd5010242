#include "core/nucleo_registro.h"

#include "core/aberturas.h"
#include "core/configuracoes.h"
#include "core/frm_log.h"
#include "core/importacao.h"

#include <QtWidgets/QStyle>

namespace nucleo {

void registrar()
{
    using aberturas::Exibicao;
    using aberturas::Painel;
    aberturas::registrar({QStringLiteral("Importar"), QStringLiteral("Importar"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmImportacao(pai); }});
    aberturas::registrar({QStringLiteral("Log"), QStringLiteral("Log"), Exibicao::Modal,
                          [](QWidget* pai) -> QWidget* { return new TFrmLog(pai); }});
    aberturas::registrar({QStringLiteral("Configurações"), QStringLiteral("Configurações"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmConfiguracoes(pai); }});

    aberturas::registrarBotao({QStringLiteral("Image36"), QStringLiteral("Importar/Exportar"), Painel::Ferramentas, 10,
                               QStringLiteral("Importar"), QStyle::SP_DialogOpenButton});
    aberturas::registrarBotao({QStringLiteral("Image38"), QStringLiteral("Log de ações"), Painel::Ferramentas, 20,
                               QStringLiteral("Log"), QStyle::SP_FileDialogContentsView});
    aberturas::registrarBotao({QStringLiteral("Image2"), QStringLiteral("Configurações"), Painel::Ferramentas, 30,
                               QStringLiteral("Configurações"), QStyle::SP_FileDialogDetailedView});
}

} // namespace nucleo
