// What the tests of banks 409 and 748 share: a complete title of a bank, the
// text of a line between two positions, the message of a refusal, and a
// return file read through a bank class.
#pragma once

#include "billing/motor/erro_boleto.h"
#include "billing/motor/remessa.h"
#include "tests/billing_motor/impressao_qt.h"
#include "tests/billing_motor/titulos_teste.h"

#include <functional>

namespace banks16 {

// Positions `inicio` to `fim` of a line, both included, counted from 1.
inline QString pos(const QString& linha, int inicio, int fim)
{
    return linha.mid(inicio - 1, fim - inicio + 1);
}

inline QString repetir(QChar c, int n)
{
    return QString(n, c);
}

// The message of the ErroBoleto `f` throws; a fixed text when it throws none.
inline QString erroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// The line and position of the ErroLeituraRetorno `f` throws, {0, 0} when none.
inline std::pair<int, int> erroLeituraDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroLeituraRetorno& e) {
        return {e.linha(), e.posicao()};
    }
    return {0, 0};
}

// A file of `titulos` (each a complete title of `banco`), CNAB 400.
inline TRemessa remessaCom(const QList<TTitulo>& titulos)
{
    TRemessa r;
    r.LayoutArquivo = laCNAB400;
    r.TipoMovimento = tmRemessa;
    r.NumeroArquivo = 42;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    for (const TTitulo& t : titulos)
        r.Titulos.AdicionarCopia(t);
    return r;
}

} // namespace banks16
