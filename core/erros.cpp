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

    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Data Hora"), QStringLiteral("Janela"),
                                        QStringLiteral("Controle"), QStringLiteral("Mensagem")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 140);
    DBGrid1->setColumnWidth(1, 120);
    DBGrid1->setColumnWidth(2, 120);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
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
    FormShow();
}

void TFrmErros::FormShow()
{
    const QList<logerros::Linha> linhas = logerros::ler(m_arquivo.isEmpty() ? logerros::arquivo() : m_arquivo);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        const QString valores[] = {l.dataHora, l.form, l.controle, l.mensagem};
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
}
