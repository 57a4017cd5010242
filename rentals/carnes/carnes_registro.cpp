/*
 * Registers a factory that builds a new TFrmCarnes under the name "Carnês", and a button on the
 * modules panel with that same name; no window is created here.
 */
#include "rentals/carnes/carnes_registro.h"

#include "core/aberturas.h"
#include "rentals/carnes/carnes.h"

#include <QtWidgets/QStyle>

namespace carnes {

void registrar()
{
    aberturas::registrar({QStringLiteral("Carnês"), QStringLiteral("Carnês"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmCarnes(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image21"), QStringLiteral("Carnês"), aberturas::Painel::Modulos, 80,
                               QStringLiteral("Carnês"), QStyle::SP_FileDialogContentsView});
}

} // namespace carnes
