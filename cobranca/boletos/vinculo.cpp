#include "cobranca/boletos/vinculo.h"

#include "cobranca/boletos/vinculo_relatorios.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmVinculo* FrmVinculo = nullptr;

TFrmVinculo::TFrmVinculo(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmVinculo"));
    setWindowTitle(QStringLiteral("Vínculo"));
    setModal(true);
    resize(640, 560);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Títulos do arquivo de retorno"), this));
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("ListBox1"));
    v->addWidget(m_lista, 3);
    v->addWidget(new QLabel(QStringLiteral("Observações"), this));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    v->addWidget(m_memo, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_imprimir->setObjectName(QStringLiteral("Button1")); // Button1Click: imprimir()
    h->addWidget(m_imprimir);
    v->addLayout(h);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmVinculo::imprimir);
    FrmVinculo = this;
}

TFrmVinculo::~TFrmVinculo()
{
    if (FrmVinculo == this)
        FrmVinculo = nullptr;
}

void TFrmVinculo::definirLinhas(const QStringList& linhas)
{
    m_lista->clear();
    m_lista->addItems(linhas);
}

QStringList TFrmVinculo::linhas() const
{
    QStringList r;
    for (int i = 0; i < m_lista->count(); ++i)
        r << m_lista->item(i)->text();
    return r;
}

void TFrmVinculo::imprimir()
{
    const QString notas = m_memo->toPlainText();
    auto r = boletos::relatorioDeLinhas(QStringLiteral("Vínculo"), linhas(),
                                        notas.isEmpty() ? QStringList() : notas.split(u'\n'));
    r->enviar(dialogos().destinoImpressao(QStringLiteral("Vínculo")), this, QStringLiteral("vinculo.pdf"));
}
