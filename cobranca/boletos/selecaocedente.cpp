#include "cobranca/boletos/selecaocedente.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/ui/combo_lookup.h"

#include <QtWidgets/QLabel>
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
    v->addWidget(m_contas);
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
    TFrmSelecaoCedente f(pai);
    f.exec();
    return f.contaEscolhida();
}

void definirEscolhaCedente(EscolhaCedente escolha)
{
    escolhaAtual() = std::move(escolha);
}

} // namespace boletos
