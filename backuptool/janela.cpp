#include "backuptool/janela.h"

TFrmBackup::TFrmBackup(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("Backup Nivo Profissional"));
    resize(480, 320);
}
