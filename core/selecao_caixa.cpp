#include "core/selecao_caixa.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"

#include <QtCore/QPointer>
#include <QtGui/QShowEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmSelecaoCaixa::TFrmSelecaoCaixa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelecaoCaixa"));
    setWindowTitle(QStringLiteral("Selecione o Caixa"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Selecione o Caixa"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new ui::ComboLookup(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    if (dmDados) {
        db::Table& caixas = *dmDados->TblCaixas;
        if (!caixas.active())
            caixas.open();
        DBLookupComboBox1->setLista(caixas, campos::Caixas::Codigo, campos::Caixas::Nome);
    }
    DBLookupComboBox1->setValorChave(QVariant());
    Label2 = new QLabel(QStringLiteral("Selecione um caixa "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    JvXPButton1 = new QPushButton(QStringLiteral("OK"), this);
    JvXPButton1->setObjectName(QStringLiteral("JvXPButton1"));
    JvXPButton1->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBLookupComboBox1);
    layout->addWidget(Label2);
    layout->addWidget(JvXPButton1, 0, Qt::AlignRight);

    connect(DBLookupComboBox1, &ui::ComboLookup::chaveEscolhida, this, &TFrmSelecaoCaixa::DBLookupComboBox1Click);
    connect(JvXPButton1, &QPushButton::clicked, this, &TFrmSelecaoCaixa::JvXPButton1Click);
}

void TFrmSelecaoCaixa::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TFrmSelecaoCaixa::FormShow()
{
    ValidaCaixa();
}

void TFrmSelecaoCaixa::DBLookupComboBox1Click()
{
    ValidaCaixa();
}

std::optional<int> TFrmSelecaoCaixa::caixaEscolhido() const
{
    const QVariant chave = DBLookupComboBox1->valorChave();
    bool ok = false;
    const double codigo = chave.toDouble(&ok);
    if (!chave.isValid() || chave.isNull() || !ok || codigo < 0 || DBLookupComboBox1->currentText().isEmpty())
        return std::nullopt;
    return static_cast<int>(codigo);
}

bool TFrmSelecaoCaixa::ValidaCaixa()
{
    Label2->clear();
    if (caixaEscolhido())
        return true;
    Label2->setText(QStringLiteral("Caixa inválido"));
    return false;
}

void TFrmSelecaoCaixa::JvXPButton1Click()
{
    if (ValidaCaixa())
        accept();
}

namespace {

class SelecaoCaixaJanela : public ISelecaoCaixa {
public:
    explicit SelecaoCaixaJanela(QWidget* pai) : m_pai(pai) {}

    std::optional<int> escolher(std::optional<int> inicial) override
    {
        TFrmSelecaoCaixa dialogo(m_pai);
        if (inicial)
            dialogo.DBLookupComboBox1->setValorChave(*inicial);
        if (dialogo.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialogo.caixaEscolhido();
    }

private:
    QPointer<QWidget> m_pai;
};

} // namespace

void instalarSelecaoCaixa(TdmDados& dm, QWidget* parent)
{
    dm.definirSelecaoCaixa(std::make_unique<SelecaoCaixaJanela>(parent));
}
