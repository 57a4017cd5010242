// What the tests of banks 399 and 756 share: the text of a line between two
// positions, the message of a refusal, the line and position of a refused
// return line, a file of titles, and a return file built from its details.
#pragma once

#include "billing/motor/cnab.h"
#include "billing/motor/erro_boleto.h"
#include "billing/motor/remessa.h"
#include "tests/billing_motor/impressao_qt.h"
#include "tests/billing_motor/titulos_teste.h"

#include <functional>
#include <utility>

namespace banks16b {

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

// A CNAB 400 return: the header, the details and a trailer.
inline QStringList arquivoRetorno(const cnab::LinhaFixa& cabecalho, const QList<cnab::LinhaFixa>& detalhes)
{
    QStringList l{cabecalho.texto()};
    for (const auto& d : detalhes)
        l << d.texto();
    l << cnab::LinhaFixa(400).poe(1, u"9").texto();
    return l;
}

} // namespace banks16b
