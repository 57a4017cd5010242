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

    m_titulo = new QLabel(QStringLiteral("Selecione o Caixa"), this);
    m_titulo->setObjectName(QStringLiteral("Label1"));
    m_caixa = new ui::ComboLookup(this);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox1"));
    if (dmDados) {
        db::Table& caixas = *dmDados->TblCaixas;
        if (!caixas.active())
            caixas.open();
        m_caixa->setLista(caixas, campos::Caixas::Codigo, campos::Caixas::Nome);
    }
    m_caixa->setValorChave(QVariant());
    m_status = new QLabel(QStringLiteral("Selecione um caixa "), this);
    m_status->setObjectName(QStringLiteral("Label2"));
    m_status->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("JvXPButton1")); // JvXPButton1Click: confirmar()
    m_ok->setDefault(true);

    // Wide enough for the title bar to show "Selecione o Caixa" whole and for
    // a box's name in the list.
    setMinimumWidth(qMax(340, fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_caixa);
    layout->addWidget(m_status);
    layout->addWidget(m_ok, 0, Qt::AlignRight);

    connect(m_caixa, &ui::ComboLookup::chaveEscolhida, this, &TFrmSelecaoCaixa::validarCaixa); // DBLookupComboBox1Click
    connect(m_ok, &QPushButton::clicked, this, &TFrmSelecaoCaixa::confirmar);
}

void TFrmSelecaoCaixa::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        validarCaixa(); // FormShow
}

std::optional<int> TFrmSelecaoCaixa::caixaEscolhido() const
{
    const QVariant chave = m_caixa->valorChave();
    bool ok = false;
    const double codigo = chave.toDouble(&ok);
    if (!chave.isValid() || chave.isNull() || !ok || codigo < 0 || m_caixa->currentText().isEmpty())
        return std::nullopt;
    return static_cast<int>(codigo);
}

bool TFrmSelecaoCaixa::validarCaixa()
{
    m_status->clear();
    if (caixaEscolhido())
        return true;
    m_status->setText(QStringLiteral("Caixa inválido"));
    return false;
}

void TFrmSelecaoCaixa::confirmar()
{
    if (validarCaixa())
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
            dialogo.comboCaixa()->setValorChave(*inicial);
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
