#include "cobranca/boletos/selecaocedente.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/ui/combo_lookup.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmSelecaoCedente::TFrmSelecaoCedente(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmSelecaoCedente"));
    setWindowTitle(QStringLiteral("Escolha o Cedente"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Escolha o cedente para a geração dos boletos"), this));
    m_contas = new ui::ComboLookup(this);
    m_contas->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_contas->setLista(*dmDados->TblCfgBoletos, campos::Cfgboleto::Codigo, campos::Cfgboleto::BancoNome);
    m_contas->setMinimumWidth(320);
    // With one account there is nothing to choose: it comes chosen, and Enter
    // or "OK" takes it.
    if (m_contas->count() == 1)
        m_contas->setValorChave(m_contas->itemData(0));
    v->addWidget(m_contas);
    // "OK" takes Enter (from the list too), "Cancelar" Esc; the close box cancels.
    auto* botoes = new QDialogButtonBox(this);
    m_ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_cancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    v->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for the title bar to show "Escolha o Cedente" whole.
    setMinimumWidth(qMax(342, fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120));
}

std::optional<int> TFrmSelecaoCedente::contaEscolhida() const
{
    const QVariant chave = m_contas->valorChave();
    bool ok = false;
    const int codigo = chave.toInt(&ok);
    if (!chave.isValid() || chave.isNull() || !ok)
        return std::nullopt;
    return codigo;
}

namespace boletos {

namespace {
EscolhaCedente& escolhaAtual()
{
    static EscolhaCedente e;
    return e;
}
} // namespace

std::optional<int> escolherCedente(QWidget* pai)
{
    if (escolhaAtual())
        return escolhaAtual()(pai);
    const QPointer<QWidget> volta = pai ? pai->window() : nullptr;
    std::optional<int> conta;
    {
        TFrmSelecaoCedente f(pai);
        if (f.exec() == QDialog::Accepted)
            conta = f.contaEscolhida();
    }
    // The window system may give the front to another window of the program
    // when the chooser closes: the window it was opened over comes back.
    if (volta && volta->isVisible()) {
        volta->raise();
        volta->activateWindow();
    }
    return conta;
}

void definirEscolhaCedente(EscolhaCedente escolha)
{
    escolhaAtual() = std::move(escolha);
}

} // namespace boletos
