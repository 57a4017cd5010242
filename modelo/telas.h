// What the save rules read from a screen. Where a rule takes a value from a
// screen (the cash screen's date and box, the rent ledger's property, the
// instalment screen's lot, the bills screen's description), it asks the small
// interface of the latest screen of that kind (the cash rule: of the screen
// that owns the cash cursor being saved, see caixa_tela.h); the form implements it
// and registers itself while it exists, the way other code reaches a form
// through its global. Tests register fakes.
//
//   class TFrmCaixa : public QWidget, public ICaixaTela {
//       telas::Registro<ICaixaTela> m_registro{this};   // the latest cash screen
//       ...
//   };
//
// With no screen of a kind registered, each rule says what it does. Each
// interface lives with the module whose rules read it (the cash screen's in
// rentals/caixa/caixa_tela.h, the rent ledger's in rentals/alugueis,
// the bills screen's in rentals/contas, the instalment screen's in
// lots/parcelamento).
#pragma once

#include <algorithm>
#include <vector>

namespace telas {

namespace detalhe {
// One list per thread: screens live on the GUI thread, and a posting made on
// another thread (a second station's connection in a test, a worker) stands
// for its own cash form without seeing or disturbing the GUI's.
template <typename I>
std::vector<I*>& registradas()
{
    static thread_local std::vector<I*> lista;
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

// The latest screen of a kind still registered for which `aceita(tela)` is
// true; nullptr when none.
template <typename I, typename F>
I* ultimaQue(F aceita)
{
    const auto& l = detalhe::registradas<I>();
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (aceita(*it))
            return *it;
    return nullptr;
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
