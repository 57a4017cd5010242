#include "core/principal.h"

#include "platform/text/formato.h"

TFrmPrincipal* FrmPrincipal = nullptr;

namespace {
// The build date shown in the caption, taken from the compiler.
QDate dataDeCompilacao()
{
    return QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
}
} // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent)
    : QMainWindow(parent)
{
    FrmPrincipal = this;
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(tituloJanela());
    resize(1024, 700);
}

TFrmPrincipal::~TFrmPrincipal()
{
    if (FrmPrincipal == this)
        FrmPrincipal = nullptr;
}

QString TFrmPrincipal::tituloJanela()
{
    return QStringLiteral("Nivo Profissional - Controle Imobiliário - Compilação de ") + formato::data(dataDeCompilacao());
}
