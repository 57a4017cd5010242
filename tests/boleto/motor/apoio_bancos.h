// What the tests of the engine and of every bank share: the message of a
// refusal, the line and position of a refused return line, the text of a line
// between two positions, runs of one character, and a remittance of titles.
// Return files are built with linha_retorno.h.
#pragma once

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/remessa.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <utility>

namespace apoio_bancos {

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

// Positions `inicio` to `fim` of a line, both included, counted from 1.
inline QString pos(const QString& linha, int inicio, int fim)
{
    return linha.mid(inicio - 1, fim - inicio + 1);
}

inline QString repetir(QChar c, int n)
{
    return QString(n, c);
}

inline QString brancos(int n)
{
    return QString(n, u' ');
}
inline QString zeros(int n)
{
    return QString(n, u'0');
}

// A file of `titulos` in the layout given, number 42 of 05/03/2024 10:20:30.
inline TRemessa remessaCom(const QList<TTitulo>& titulos, TLayoutArquivo layout = laCNAB400)
{
    TRemessa r;
    r.LayoutArquivo = layout;
    r.TipoMovimento = tmRemessa;
    r.NumeroArquivo = 42;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    for (const TTitulo& t : titulos)
        r.Titulos.AdicionarCopia(t);
    return r;
}

} // namespace apoio_bancos
