#include "reports/fiscal_registro.h"

#include "core/aberturas.h"
#include "reports/dimob/dimob.h"
#include "reports/sped/sped.h"

#include <QtWidgets/QStyle>

namespace fiscal {

void registrar()
{
    using aberturas::Exibicao;
    const QString modulo = QStringLiteral("Relatórios");
    aberturas::registrar(
        {QStringLiteral("DIMOB"), modulo, Exibicao::Modal, [](QWidget* pai) { return new TFrmDimob(pai); }});
    aberturas::registrar(
        {QStringLiteral("SPED"), modulo, Exibicao::Modal, [](QWidget* pai) { return new TFrmSped(pai); }});
    // The report form's tabs "DIMOB" and "SPED" open them; until that form
    // exists, each has a button of its own.
    aberturas::registrarBotao({QStringLiteral("BtnDimob"), QStringLiteral("DIMOB"), aberturas::Painel::Ferramentas, 40,
                               QStringLiteral("DIMOB"), QStyle::SP_FileDialogDetailedView});
    aberturas::registrarBotao({QStringLiteral("BtnSped"), QStringLiteral("SPED"), aberturas::Painel::Ferramentas, 50,
                               QStringLiteral("SPED"), QStyle::SP_FileDialogListView});
}

} // namespace fiscal
