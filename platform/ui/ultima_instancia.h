// The latest open instance of a form class: what a form's global names
// (`FrmCaixa` is the newest open `TFrmCaixa`). The form holds the holder as a
// member; while it exists the form is registered, and the global follows the
// newest instance still registered. Forms close in any order: when the newest
// closes, the global goes back to the previous one still open, and to nullptr
// when none is left.
//
//   TFrmCaixa* FrmCaixa = nullptr;                          // in the .cpp
//   class TFrmCaixa : public ui::JanelaModulo {
//       ...
//       ui::UltimaInstancia<TFrmCaixa> m_ultima{this, FrmCaixa};   // the last member
//   };
//
//   if (TFrmCaixa* caixa = ui::ultima<TFrmCaixa>()) ...     // the same, without a global
//
// Declared as the last member, the form is registered once its other members
// exist (its constructor body already counts as open) and leaves before they
// go. The same shape as telas::Registro, which registers a form under a screen
// interface for the save rules; a form may hold both. No widget is needed: a
// plain object can be registered too. The GUI thread only.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace ui {

namespace detalhe {
template <typename T>
std::vector<T*>& instancias()
{
    static std::vector<T*> lista;
    return lista;
}
} // namespace detalhe

// The newest instance of T still registered; nullptr when none.
template <typename T>
T* ultima()
{
    const auto& l = detalhe::instancias<T>();
    return l.empty() ? nullptr : l.back();
}

template <typename T>
class UltimaInstancia {
public:
    // Registers `instancia` (nullptr: nothing) without a global.
    explicit UltimaInstancia(T* instancia) : m_instancia(instancia)
    {
        if (m_instancia)
            detalhe::instancias<T>().push_back(m_instancia);
    }
    // Registers `instancia` and keeps `global` naming the newest instance.
    UltimaInstancia(T* instancia, T*& global) : UltimaInstancia(instancia)
    {
        m_global = &global;
        global = ultima<T>();
    }
    ~UltimaInstancia()
    {
        // This holder's own entry: the last one naming the instance.
        auto& l = detalhe::instancias<T>();
        const auto r = std::find(l.rbegin(), l.rend(), m_instancia);
        if (m_instancia && r != l.rend())
            l.erase(std::next(r).base());
        if (m_global)
            *m_global = ultima<T>();
    }
    UltimaInstancia(const UltimaInstancia&) = delete;
    UltimaInstancia& operator=(const UltimaInstancia&) = delete;

private:
    T* m_instancia;
    T** m_global = nullptr;
};

} // namespace ui
