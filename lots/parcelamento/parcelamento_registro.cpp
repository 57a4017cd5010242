#include "lots/parcelamento/parcelamento_registro.h"

#include "core/aberturas.h"
#include "lots/parcelamento/parcelamento.h"
#include "lots/parcelamento/parcelamento_gravacao.h"

#include <QtWidgets/QStyle>

namespace parcelamento {

void registrar()
{
    using aberturas::Exibicao;
    registrarRegras();
    aberturas::registrar({QStringLiteral("Parcelamentos"), QStringLiteral("Parcelamentos"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmParcelamento(pai); },
                          // One screen: the button brings the open one to the front.
                          []() -> QWidget* { return FrmParcelamento; }});
    aberturas::abrirParcelamento.preencher(QStringLiteral("Parcelamentos"), Exibicao::Modal,
                                           [](QWidget* pai, int loteamento, QString quadra, int lote) -> QWidget* {
                                               return novoFrmParcelamentoNoLote(pai, loteamento, quadra, lote);
                                           });
    aberturas::registrarBotao({QStringLiteral("Image25"), QStringLiteral("Parcelamento"), aberturas::Painel::Modulos,
                               50, QStringLiteral("Parcelamentos"), QStyle::SP_FileDialogListView});
}

} // namespace parcelamento
