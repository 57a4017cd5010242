#include "core/atualizacoes.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmAtualizacoes::TFrmAtualizacoes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAtualizacoes"));
    setWindowTitle(QStringLiteral("Atualizações disponíveis"));
    setModal(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setDefault(true);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(botoes);
    resize(480, 360);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmAtualizacoes::SpeedButton1Click);
}

void TFrmAtualizacoes::SpeedButton1Click()
{
    close();
}
