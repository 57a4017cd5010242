#include "lots/lotes/lotes_registro.h"

#include "core/aberturas.h"
#include "lots/lotes/lotes.h"
#include "lots/lotes/lotes_gravacao.h"

#include <QtWidgets/QStyle>

namespace lotes {

void registrar()
{
    using aberturas::Exibicao;
    registrarRegras();
    aberturas::registrar({QStringLiteral("Lotes"), QStringLiteral("Lotes"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmLotes(pai); }});
    aberturas::abrirLote.preencher(QStringLiteral("Lotes"), Exibicao::Modal,
                                   [](QWidget* pai, int loteamento, QString quadra, int lote) -> QWidget* {
                                       return novoFrmLotesNoLote(pai, loteamento, quadra, lote);
                                   });
    aberturas::abrirNovoLote.preencher(QStringLiteral("Lotes"), Exibicao::Modal,
                                       [](QWidget* pai, int loteamento, int cliente) -> QWidget* {
                                           return novoFrmLotesComComprador(pai, loteamento, cliente);
                                       });
    aberturas::registrarBotao({QStringLiteral("Image20"), QStringLiteral("Lotes"), aberturas::Painel::Modulos, 70,
                               QStringLiteral("Lotes"), QStyle::SP_DriveFDIcon});
}

} // namespace lotes
