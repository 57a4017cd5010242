#include "reports/fiscal_registro.h"

#include "core/aberturas.h"
#include "reports/dimob/dimob.h"
#include "reports/sped/sped.h"

namespace fiscal {

void registrar()
{
    using aberturas::Exibicao;
    const QString modulo = QStringLiteral("Relatórios");
    aberturas::registrar(
        {QStringLiteral("DIMOB"), modulo, Exibicao::Modal, [](QWidget* pai) { return new TFrmDimob(pai); }});
    aberturas::registrar(
        {QStringLiteral("SPED"), modulo, Exibicao::Modal, [](QWidget* pai) { return new TFrmSped(pai); }});
}

} // namespace fiscal
