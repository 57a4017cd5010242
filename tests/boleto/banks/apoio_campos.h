// Fields of a file line written by hand for the tests of banks: a list of
// {first position, text} and the line of a given length that holds them
// (blank elsewhere).
#pragma once

#include "boleto/motor/cnab.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <vector>

namespace campos {

// A field of a line: first position (from 1) and its text.
struct Posicao {
    Posicao(int i, QStringView t) : ini(i), texto(t.toString()) {}
    int ini;
    QString texto;
};
using Campos = std::vector<Posicao>;

// The fields of `a`, then those of `b` (written over `a` where they meet).
inline Campos operator+(Campos a, const Campos& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A line of `tamanho` holding the fields, blank elsewhere.
inline cnab::LinhaFixa linha(const Campos& lista, int tamanho)
{
    cnab::LinhaFixa l(tamanho);
    for (const Posicao& p : lista)
        l.poe(p.ini, p.texto);
    return l;
}

} // namespace campos
