#include "rentals/alugueis/alugueis_registro.h"

#include "core/aberturas.h"
#include "rentals/alugueis/alugueis_gravacao.h"

#include <QtWidgets/QStyle>

namespace alugueis {

void registrar()
{
    registrarRegras();
    // Disabled until the rent ledger (TFrmAlugueis, modal) registers its opener "Aluguéis".
    // That screen fills aberturas::abrirControleAluguel too.
    aberturas::registrarBotao({QStringLiteral("Image7"), QStringLiteral("Aluguéis"), aberturas::Painel::Modulos, 40,
                               QStringLiteral("Aluguéis"), QStyle::SP_FileDialogDetailedView});
}

} // namespace alugueis
