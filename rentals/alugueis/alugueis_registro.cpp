#include "rentals/alugueis/alugueis_registro.h"

#include "core/aberturas.h"
#include "rentals/alugueis/alugueis.h"
#include "rentals/alugueis/alugueis_gravacao.h"

#include <QtWidgets/QStyle>

namespace alugueis {

void registrar()
{
    registrarRegras();
    const QString modulo = QStringLiteral("Aluguéis");
    aberturas::registrar(
        {modulo, modulo, aberturas::Exibicao::Modal, [](QWidget* pai) { return new TFrmAlugueis(pai); }});
    aberturas::abrirControleAluguel.preencher(modulo, aberturas::Exibicao::Modal,
                                              [](QWidget* pai, int imovel) { return new TFrmAlugueis(pai, imovel); });
    aberturas::registrarBotao(
        {QStringLiteral("Image7"), modulo, aberturas::Painel::Modulos, 40, modulo, QStyle::SP_FileDialogDetailedView});
}

} // namespace alugueis
