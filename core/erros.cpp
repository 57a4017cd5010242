#include "core/erros.h"

#include "modelo/log_erros.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

TFrmErros* FrmErros = nullptr;

TFrmErros::TFrmErros(QWidget* parent, const QString& arquivo) : QDialog(parent), m_arquivo(arquivo)
{
    FrmErros = this;
    setObjectName(QStringLiteral("FrmErros"));
    setWindowTitle(QStringLiteral("Controle de Erros"));
    resize(760, 380);

    m_grade = new QTableWidget(0, 4, this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Data Hora"), QStringLiteral("Janela"),
                                        QStringLiteral("Controle"), QStringLiteral("Mensagem")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setColumnWidth(0, 140);
    m_grade->setColumnWidth(1, 120);
    m_grade->setColumnWidth(2, 120);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade);
}

TFrmErros::~TFrmErros()
{
    if (FrmErros == this)
        FrmErros = nullptr;
}

void TFrmErros::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (parentWidget()) {
        // Centred on the main window.
        const QRect pai = parentWidget()->window()->frameGeometry();
        move(pai.center() - rect().center());
    }
    lerLog(); // FormShow
}

void TFrmErros::lerLog()
{
    const QList<logerros::Linha> linhas = logerros::ler(m_arquivo.isEmpty() ? logerros::arquivo() : m_arquivo);
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        const QString valores[] = {l.dataHora, l.form, l.controle, l.mensagem};
        for (int c = 0; c < 4; ++c)
            m_grade->setItem(i, c, new QTableWidgetItem(valores[c]));
        // A message wider than its column is read whole in the tip.
        m_grade->item(i, 3)->setToolTip(l.mensagem);
    }
}
