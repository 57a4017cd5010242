#include "reports/gerador/gerador_registro.h"

#include "core/aberturas.h"
#include "reports/gerador/gerador.h"

namespace gerador {

// The generator opens from the report form's "Gerador" tab.
void registrar()
{
    aberturas::registrar({aberturas::nome::GeradorRelatorios, QStringLiteral("Relatórios"), aberturas::Exibicao::Modal,
                          [](QWidget* pai) { return new TFrmRelatorios(pai); }});
}

} // namespace gerador
