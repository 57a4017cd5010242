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

    m_lista = new QPlainTextEdit(this);
    m_lista->setObjectName(QStringLiteral("Memo1"));
    m_lista->setReadOnly(true);
    m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lista->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: fechar()
    m_ok->setDefault(true);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lista);
    layout->addLayout(botoes);
    resize(480, 360);

    connect(m_ok, &QPushButton::clicked, this, &TFrmAtualizacoes::fechar);
}

void TFrmAtualizacoes::fechar()
{
    close();
}
