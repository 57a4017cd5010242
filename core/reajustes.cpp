/*
 * Asks for a subdivision, a percentage and a due-date range and applies them through
 * reajuste::reajusteMensal once the clerk confirms. Showing the dialog runs the access check,
 * which closes it again after a short delay if the module is refused. setPermissao therefore has
 * to be called before the dialog is shown. The global FrmReajustes is set by the constructor and
 * cleared by the destructor of the dialog it points at.
 */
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
    m_loteamento = new QComboBox(this);
    m_loteamento->setObjectName(QStringLiteral("DBLookupComboBox1"));
    f->addRow(QStringLiteral("Loteamento a ser reajustado"), m_loteamento);
    m_percentual = new QLineEdit(this);
    m_percentual->setObjectName(QStringLiteral("CurrencyEdit1"));
    m_percentual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two decimals here, so "7,25" can be typed and "7,255" cannot.
    m_percentual->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]{0,2})?")), m_percentual));
    auto* p = new QHBoxLayout;
    p->addWidget(m_percentual);
    p->addWidget(new QLabel(QStringLiteral("%"), this));
    f->addRow(QStringLiteral("Porcentagem de reajuste"), p);
    m_de = new ui::EditData(this);
    m_de->setObjectName(QStringLiteral("MaskEdit1"));
    m_de->setMascara(QStringLiteral("99.99.9999"));
    m_ate = new ui::EditData(this);
    m_ate->setObjectName(QStringLiteral("MaskEdit2"));
    m_ate->setMascara(QStringLiteral("99.99.9999"));
    auto* datas = new QHBoxLayout;
    datas->addWidget(m_de);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(m_ate);
    f->addRow(QStringLiteral("Para todas as parcelas com vencimento de"), datas);
    m_aplicar = new QPushButton(QStringLiteral("Aplicar reajuste"), this);
    m_aplicar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: aplicar()
    f->addRow(m_aplicar);
    connect(m_aplicar, &QPushButton::clicked, this, &TFrmReajustes::aplicar);
    recarregarLoteamentos();
}

TFrmReajustes::~TFrmReajustes()
{
    // A later dialog may have taken the pointer over; then it must be left alone.
    if (FrmReajustes == this)
        FrmReajustes = nullptr;
}

void TFrmReajustes::recarregarLoteamentos()
{
    m_loteamento->clear();
    try {
        auto q = painel::sql::selecionar(
            m_dm.banco(),
            QStringLiteral("SELECT codigo, loteamento FROM loteamento ORDER BY nivo_dobra(loteamento), codigo"));
        for (; !q->eof(); q->next())
            m_loteamento->addItem(q->field(1).asString(), painel::sql::inteiro(q->field(0)));
    } catch (const db::Erro&) {
        // An empty list: "Aplicar reajuste" then says the parameters are wrong.
    }
    m_loteamento->setCurrentIndex(-1);
}

void TFrmReajustes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // While a refusal waits for its timer, a further show event must not start a second one.
    if (m_recusado)
        return;
    // An unset function counts as a refusal; calling it would throw.
    if (!m_permissao || !m_permissao(QStringLiteral("Parcelamentos"))) {
        m_recusado = true;
        // With this as the context object, the timer does nothing if the dialog is destroyed
        // before it fires. The flag is lowered before the message, so the next show checks the
        // access again.
        QTimer::singleShot(300, this, [this]() {
            close();
            m_recusado = false;
            dialogos().erro(QStringLiteral("Sem permissões para acessar este recurso"));
        });
    }
}

void TFrmReajustes::aplicar()
{
    if (!dialogos().simNao(QStringLiteral("Confirma o reajuste conforme os parâmetros acima?")))
        return;
    const QString incorretos = QStringLiteral("Parâmetros incorretos.  Impossível aplicar o reajuste");
    const auto percentual = reajuste::lerPercentual(m_percentual->text());
    const QDate de = m_de->data();
    const QDate ate = m_ate->data();
    // Only validity is checked here; a start after the end is caught by reajusteMensal, which
    // returns its own message.
    if (!percentual || m_loteamento->currentIndex() < 0 || !de.isValid() || !ate.isValid()) {
        dialogos().erro(incorretos);
        return;
    }
    const reajuste::Resultado r =
        reajuste::reajusteMensal(m_dm.banco(), m_loteamento->currentData().toInt(), *percentual, de, ate);
    if (!r.ok) {
        dialogos().erro(r.erro);
        return;
    }
    // Shown also when no instalment matched, since alteradas isn't looked at. The dialog stays
    // open with its values.
    dialogos().informacao(QStringLiteral("Reajuste aplicado com sucesso"));
}
