#include "reports/gerador/gerador_registro.h"

#include "core/aberturas.h"
#include "reports/gerador/gerador.h"

#include <QtWidgets/QStyle>

namespace gerador {

void registrar()
{
    aberturas::registrar({aberturas::nome::GeradorRelatorios, QStringLiteral("Relatórios"), aberturas::Exibicao::Modal,
                          [](QWidget* pai) { return new TFrmRelatorios(pai); }});
    aberturas::registrarBotao({QStringLiteral("BtnGerador"), QStringLiteral("Gerador"), aberturas::Painel::Ferramentas,
                               60, aberturas::nome::GeradorRelatorios, QStyle::SP_FileDialogContentsView});
}

} // namespace gerador
