#include "lots/parcelamento/parcelamento_registro.h"

#include "core/aberturas.h"
#include "lots/parcelamento/parcelamento_gravacao.h"

#include <QtWidgets/QStyle>

namespace parcelamento {

void registrar()
{
    registrarRegras();
    // Disabled until the instalment ledger (TFrmParcelamento, not modal) registers its opener "Parcelamentos".
    // That screen fills aberturas::abrirParcelamento too.
    aberturas::registrarBotao({QStringLiteral("Image25"), QStringLiteral("Parcelamento"), aberturas::Painel::Modulos,
                               50, QStringLiteral("Parcelamentos"), QStyle::SP_FileDialogListView});
}

} // namespace parcelamento
