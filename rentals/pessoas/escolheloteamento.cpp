/*
 * Asks for a subdivision in a small modal dialog and hands back its code. escolherLoteamento
 * builds the form, whose constructor puts back the key held in g_ultimaEscolha, runs it, stores
 * the key on show for the next opening and returns what escolhido reads from the combo.
 */
#include "rentals/pessoas/escolheloteamento.h"

#include "modelo/dm.h"
#include "platform/ui/combo_lookup.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {
// The last choice, kept between openings, as clerks expect.
QVariant g_ultimaEscolha;
} // namespace

TFrmEscolheLoteamento::TFrmEscolheLoteamento(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmEscolheLoteamento"));
    setWindowTitle(QStringLiteral("Escolha o Loteamento"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Informe o Loteamento"), this));
    m_loteamento = new ui::ComboLookup(this);
    m_loteamento->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_loteamento->setLista(*dmDados->TblLoteamento, QStringLiteral("Codigo"), QStringLiteral("Loteamento"));
    m_loteamento->setValorChave(g_ultimaEscolha);
    v->addWidget(m_loteamento);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    v->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

std::optional<int> TFrmEscolheLoteamento::escolhido() const
{
    // A key alone is not enough: a remembered key that shows no name counts as no choice.
    if (!m_loteamento->valorChave().isValid() || m_loteamento->currentText().trimmed().isEmpty())
        return std::nullopt;
    return m_loteamento->valorChave().toInt();
}

std::optional<int> escolherLoteamento(QWidget* pai)
{
    TFrmEscolheLoteamento f(pai);
    f.exec();
    // Stored however the dialog was closed, as the result of exec is not looked at.
    g_ultimaEscolha = f.loteamento()->valorChave();
    return f.escolhido();
}
