// Building return files for tests, field by field, at the positions a bank's
// layout gives (any bank's tests may include this header):
//
//     QStringList linhas{
//         linharetorno::cabecalho400(u"341"),
//         cnab::LinhaFixa(400).poe(1, u"1").campo(63, 8, cnab::Formato::N, "123")
//             .campo(153, 13, cnab::Formato::Centavos, Currency::fromCentavos(12345)),
//         linharetorno::trailer400()};
//     linharetorno::gravar(caminho, linhas);
#pragma once

#include "boleto/motor/cnab.h"
#include "platform/text/win1252.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <stdexcept>

namespace linharetorno {

// The first line of a CNAB 400 return: "02RETORNO01COBRANCA" and the bank at 77-79.
inline cnab::LinhaFixa cabecalho400(QStringView banco)
{
    cnab::LinhaFixa l(400);
    l.poe(1, u"02RETORNO01COBRANCA").poe(77, banco);
    return l;
}

// The first line of a CNAB 240 return: bank at 1-3, record type "0" at 8,
// "2" (return) at 143.
inline cnab::LinhaFixa cabecalho240(QStringView banco)
{
    cnab::LinhaFixa l(240);
    l.poe(1, banco).poe(4, u"0000").poe(8, u"0").poe(143, u"2");
    return l;
}

inline cnab::LinhaFixa trailer400()
{
    return cnab::LinhaFixa(400).poe(1, u"9");
}

// A CNAB 400 return: `cabecalho`, the details and trailer400().
inline QStringList arquivo400(const QString& cabecalho, const QStringList& detalhes)
{
    QStringList l{cabecalho};
    l += detalhes;
    l << trailer400();
    return l;
}

inline QStringList arquivo400(const QString& cabecalho, const QList<cnab::LinhaFixa>& detalhes)
{
    QStringList l;
    for (const auto& d : detalhes)
        l << d.texto();
    return arquivo400(cabecalho, l);
}

// Writes the lines in Windows-1252, each followed by `fim` ("\r\n", "\n" or "\r").
inline void gravar(const QString& caminho, const QStringList& linhas, const char* fim = "\r\n")
{
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += win1252::codificar(l) + QByteArray(fim);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("não gravou " + caminho.toStdString());
}

} // namespace linharetorno
