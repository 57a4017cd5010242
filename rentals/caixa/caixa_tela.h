// What the cash rules read from the cash screen (TFrmCaixa): every entry of
// the cash book takes its date from it, and its box when the box combo shows
// one. The form implements ICaixaTela and registers itself while it exists
// (telas::Registro<ICaixaTela>, modelo/telas.h); tests register fakes.
#pragma once

#include "modelo/telas.h"

#include <QtCore/QDate>
#include <optional>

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
};

// A cash screen without a window, for the posting protocol: whoever posts an
// entry to the cash book "creates a cash form and sets its date"; this one
// stands for it while the entry is posted, then goes away.
//
//   CaixaDePostagem tela(dataDoLancamento);   // registered until the end of the block
//   dmDados->TblCaixa->append(); ... post();
class CaixaDePostagem : public ICaixaTela {
public:
    explicit CaixaDePostagem(const QDate& data, std::optional<int> caixa = std::nullopt)
        : m_data(data), m_caixa(caixa), m_registro(this)
    {}
    QDate data() const override { return m_data; }
    std::optional<int> caixa() const override { return m_caixa; }
    void carregaplano() override {}
    void desabilitarFornecedor() override {}
    void recalcularSaldos() override {}

private:
    QDate m_data;
    std::optional<int> m_caixa;
    telas::Registro<ICaixaTela> m_registro;
};
