// What the cash rules read from the cash screen (TFrmCaixa): every entry of
// the cash book takes its date from it, and its box when the box combo shows
// one. The form implements ICaixaTela and registers itself while it exists
// (telas::Registro<ICaixaTela>, modelo/telas.h); tests register fakes.
//
// Which screen an entry is saved through: the one whose cash cursor
// (tabela()) is the table object being saved — the cash screen for what the
// clerk types there, the posting's own stand-in for money another screen
// posts. Only when no registered screen owns that table does the latest one
// without a table of its own (a test's fake) stand for it.
#pragma once

#include "modelo/telas.h"

#include <QtCore/QDate>
#include <optional>

namespace db {
class Table;
}

class ICaixaTela {
public:
    virtual ~ICaixaTela() = default;
    // The date picker (DateTimePicker1).
    virtual QDate data() const = 0;
    // The key of the box combo (DBLookupComboBox1, over `Caixas`); nullopt when
    // the combo shows no text.
    virtual std::optional<int> caixa() const = 0;
    // Refills the pick lists (carregaplano), before an entry is saved.
    virtual void carregaplano() = 0;
    // After a saved entry: disables the supplier combo (DBLookupComboBox3).
    virtual void desabilitarFornecedor() = 0;
    // Recomputes the balances shown (DateTimePicker1Change): after a saved,
    // cancelled or deleted entry.
    virtual void recalcularSaldos() = 0;
    // The cash cursor the screen saves its entries through; none: any.
    virtual const db::Table* tabela() const { return nullptr; }
};

// The screen that supplies the date and box of an entry saved through `t`
// (see above); nullptr when none.
inline ICaixaTela* telaDoCaixa(const db::Table& t)
{
    if (ICaixaTela* dona = telas::ultimaQue<ICaixaTela>([&](ICaixaTela* s) { return s->tabela() == &t; }))
        return dona;
    return telas::ultimaQue<ICaixaTela>([](ICaixaTela* s) { return s->tabela() == nullptr; });
}

// A cash screen without a window, for the posting protocol: whoever posts an
// entry to the cash book "creates a cash form and sets its date"; this one
// stands for it while the entry is posted, then goes away.
//
//   CaixaDePostagem tela(dataDoLancamento, std::nullopt, t.get());   // registered until the end of the block
//   t->append(); ... t->post();
class CaixaDePostagem : public ICaixaTela {
public:
    // `tabela`: the table object the posting saves through (none: it stands
    // for any cash cursor, as the latest screen).
    explicit CaixaDePostagem(const QDate& data, std::optional<int> caixa = std::nullopt,
                             const db::Table* tabela = nullptr)
        : m_data(data), m_caixa(caixa), m_tabela(tabela), m_registro(this)
    {}
    QDate data() const override { return m_data; }
    std::optional<int> caixa() const override { return m_caixa; }
    void carregaplano() override {}
    void desabilitarFornecedor() override {}
    void recalcularSaldos() override {}
    const db::Table* tabela() const override { return m_tabela; }

private:
    QDate m_data;
    std::optional<int> m_caixa;
    const db::Table* m_tabela;
    telas::Registro<ICaixaTela> m_registro;
};
