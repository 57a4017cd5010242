#include "core/reajustes.h"

#include "modelo/dm.h"
#include "core/painel_sql.h"
#include "core/reajuste.h"
#include "platform/db/erro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TFrmReajustes* FrmReajustes = nullptr;

TFrmReajustes::TFrmReajustes(TdmDados& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    FrmReajustes = this;
    setWindowTitle(QStringLiteral("Reajustes"));
    auto* f = new QFormLayout(this);
    DBLookupComboBox1 = new QComboBox(this);
    f->addRow(QStringLiteral("Loteamento a ser reajustado"), DBLookupComboBox1);
    CurrencyEdit1 = new QLineEdit(this);
    CurrencyEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CurrencyEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]{0,2})?")), CurrencyEdit1));
    auto* p = new QHBoxLayout;
    p->addWidget(CurrencyEdit1);
    p->addWidget(new QLabel(QStringLiteral("%"), this));
    f->addRow(QStringLiteral("Porcentagem de reajuste"), p);
    MaskEdit1 = new ui::EditData(this);
    MaskEdit1->setMascara(QStringLiteral("99.99.9999"));
    MaskEdit2 = new ui::EditData(this);
    MaskEdit2->setMascara(QStringLiteral("99.99.9999"));
    auto* datas = new QHBoxLayout;
    datas->addWidget(MaskEdit1);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(MaskEdit2);
    f->addRow(QStringLiteral("Para todas as parcelas com vencimento de"), datas);
    SpeedButton1 = new QPushButton(QStringLiteral("Aplicar reajuste"), this);
    f->addRow(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmReajustes::SpeedButton1Click);
    recarregarLoteamentos();
}

TFrmReajustes::~TFrmReajustes()
{
    if (FrmReajustes == this)
        FrmReajustes = nullptr;
}

void TFrmReajustes::recarregarLoteamentos()
{
    DBLookupComboBox1->clear();
    try {
        auto q = painel::sql::selecionar(
            m_dm.banco(),
            QStringLiteral("SELECT codigo, loteamento FROM loteamento ORDER BY nivo_dobra(loteamento), codigo"));
        for (; !q->eof(); q->next())
            DBLookupComboBox1->addItem(q->field(1).asString(), painel::sql::inteiro(q->field(0)));
    } catch (const db::Erro&) {
        // An empty list: "Aplicar reajuste" then says the parameters are wrong.
    }
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TFrmReajustes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_recusado)
        return;
    if (!m_permissao || !m_permissao(QStringLiteral("Parcelamentos"))) {
        m_recusado = true;
        QTimer::singleShot(300, this, [this]() {
            close();
            m_recusado = false;
            dialogos().erro(QStringLiteral("Sem permissões para acessar este recurso"));
        });
    }
}

void TFrmReajustes::SpeedButton1Click()
{
    if (!dialogos().simNao(QStringLiteral("Confirma o reajuste conforme os parâmetros acima?")))
        return;
    const QString incorretos = QStringLiteral("Parâmetros incorretos.  Impossível aplicar o reajuste");
    const auto percentual = reajuste::lerPercentual(CurrencyEdit1->text());
    const QDate de = MaskEdit1->data();
    const QDate ate = MaskEdit2->data();
    if (!percentual || DBLookupComboBox1->currentIndex() < 0 || !de.isValid() || !ate.isValid()) {
        dialogos().erro(incorretos);
        return;
    }
    const reajuste::Resultado r =
        reajuste::reajusteMensal(m_dm.banco(), DBLookupComboBox1->currentData().toInt(), *percentual, de, ate);
    if (!r.ok) {
        dialogos().erro(r.erro);
        return;
    }
    dialogos().informacao(QStringLiteral("Reajuste aplicado com sucesso"));
}
