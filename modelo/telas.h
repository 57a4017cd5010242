// What the save rules read from a screen. Where a rule takes a value from a
// screen (the cash screen's date and box, the rent ledger's property, the
// instalment screen's lot, the bills screen's description), it asks the small
// interface below of the latest screen of that kind; the form implements it
// and registers itself while it exists, the way other code reaches a form
// through its global. Tests register fakes.
//
//   class TFrmCaixa : public QWidget, public ICaixaTela {
//       telas::Registro<ICaixaTela> m_registro{this};   // the latest cash screen
//       ...
//   };
//
// With no screen of a kind registered, each rule says what it does (see
// dm_regras.h).
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <algorithm>
#include <optional>
#include <vector>

// The cash screen (TFrmCaixa): every entry of the cash book takes its date from
// it, and its box when the box combo shows one.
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

// The rent ledger (TFrmAlugueis): the property typed in its combo.
class IAlugueisTela {
public:
    virtual ~IAlugueisTela() = default;
    // The text of the property combo (ComboBox1), as typed.
    virtual QString textoImovel() const = 0;
};

// The instalment ledger (TFrmParcelamento): the lot it shows.
class IParcelamentoTela {
public:
    virtual ~IParcelamentoTela() = default;
    // The key of the subdivision combo (DBLookupComboBox1); nullopt when it holds none.
    virtual std::optional<int> loteamento() const = 0;
    // The block (Edit1).
    virtual QString quadra() const = 0;
    // The lot number (CurrencyEdit3); nullopt when it holds no number.
    virtual std::optional<int> lote() const = 0;
};

// The bills screen (TFrmContas): the description combo.
class IContasTela {
public:
    virtual ~IContasTela() = default;
    // The text the description combo (DBLookupComboBox2) shows; "" when none.
    virtual QString descricao() const = 0;
};

namespace telas {

namespace detalhe {
template <typename I>
std::vector<I*>& registradas()
{
    static std::vector<I*> lista;
    return lista;
}
} // namespace detalhe

// The latest screen of a kind still registered; nullptr when none.
template <typename I>
I* atual()
{
    const auto& l = detalhe::registradas<I>();
    return l.empty() ? nullptr : l.back();
}

template <typename I>
void registrar(I* tela)
{
    if (tela)
        detalhe::registradas<I>().push_back(tela);
}

// Forgets a screen wherever it stands (screens close in any order): the
// latest one still registered becomes the current one again.
template <typename I>
void retirar(I* tela)
{
    auto& l = detalhe::registradas<I>();
    l.erase(std::remove(l.begin(), l.end(), tela), l.end());
}

// Registers a screen for the lifetime of this object (a member of the form,
// or a local around a posting).
template <typename I>
class Registro {
public:
    explicit Registro(I* tela) : m_tela(tela) { registrar(tela); }
    ~Registro() { retirar(m_tela); }
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

private:
    I* m_tela;
};

} // namespace telas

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
