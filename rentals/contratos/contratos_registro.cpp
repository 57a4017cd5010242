#include "rentals/contratos/contratos_registro.h"

#include "core/aberturas.h"
#include "rentals/contratos/contrato.h"

#include <QtWidgets/QStyle>

namespace contratos {

void registrar()
{
    aberturas::registrar({QStringLiteral("Contratos"), QStringLiteral("Contratos"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmContrato(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image9"), QStringLiteral("Contrato"), aberturas::Painel::Modulos, 90,
                               QStringLiteral("Contratos"), QStyle::SP_FileIcon});
}

} // namespace contratos
