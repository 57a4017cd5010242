#include "netwizard/janela.h"

namespace diraroduzu {

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Diraroduzu de Rede"));
    setFixedSize(726, 261);
}

} // namespace diraroduzu
