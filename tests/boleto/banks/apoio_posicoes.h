// Helpers of the tests of banks 237/044 and 275/356: the message of a refusal,
// a line's field by position, and a table of positions to check on a line.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <initializer_list>
#include <stdexcept>

#include <gtest/gtest.h>

namespace banks15 {

// The registered class of a bank code.
inline const TBancoBase& banco(QStringView codigo)
{
    const TBancoBase* b = ProcurarBanco(codigo);
    if (!b)
        throw std::runtime_error("banco não registrado: " + codigo.toString().toStdString());
    return *b;
}

using apoio_bancos::erroDe;

// Positions ini .. ini + largura - 1 of a line (from 1, as the layouts count).
inline QString pos(const QString& linha, int ini, int largura)
{
    return linha.mid(ini - 1, largura);
}

struct Esperado {
    int ini;
    QString texto;
};

// Checks each expected text at its first position; the width is the text's.
inline void conferir(const QString& linha, std::initializer_list<Esperado> campos, const char* onde)
{
    ASSERT_EQ(linha.size(), 400) << onde;
    for (const Esperado& e : campos) {
        const QString& esperado = e.texto;
        EXPECT_EQ(pos(linha, e.ini, int(esperado.size())), esperado) << onde << ", posição " << e.ini;
    }
}

using apoio_bancos::brancos;
using apoio_bancos::zeros;

} // namespace banks15
