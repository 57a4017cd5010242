#include "rentals/cadastros/cadastros_registro.h"

#include "core/aberturas.h"
#include "rentals/cadastros/cadastros_gravacao.h"

#include <QtWidgets/QStyle>

namespace cadastros {

void registrar()
{
    registrarRegras();
    // Disabled until the people screen (TFrmClientes, modal) registers its opener "Clientes".
    aberturas::registrarBotao({QStringLiteral("Image11"), QStringLiteral("Clientes"), aberturas::Painel::Modulos, 10,
                               QStringLiteral("Clientes"), QStyle::SP_DirHomeIcon});
    // Disabled until the property screen (TFrmImoveis, modal) registers its opener "Imóveis".
    aberturas::registrarBotao({QStringLiteral("Image10"), QStringLiteral("Imóveis"), aberturas::Painel::Modulos, 20,
                               QStringLiteral("Imóveis"), QStyle::SP_DirIcon});
}

} // namespace cadastros
