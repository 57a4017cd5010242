// cnab::EscreverLinha: the line of a remittance record, as the record
// toolkit's Escrever writes it, byte for byte, with less work per line: a
// record whose fields cover the whole line (every remittance record: the
// table's check) is not blank-filled first, and a date field is split into
// day, month and year once instead of once per part, and the usual fields
// (N, A, amounts) are written here; every other field goes through the
// toolkit's own field writer. Part of cnab.h.
#pragma once

#include "boleto/motor/cnab_registro.h"

#include <QtCore/QString>

namespace cnab::detalhe {

// Writes a date field (DDMMAA, DDMMAAAA, AAAAMMDD) at `p`; a value that is not
// a date is handed to the toolkit's writer, which refuses it as it would.
void EscreverData(QChar* linha, int inicio, int largura, registro::Formato formato, const registro::Valor& v);

// Writes a field of N (a text or a whole number not below zero), A (a text)
// or an amount in cents at `p` as the toolkit's writer would, without going
// through it: digits alone are copied as they stand. Any other field or value
// is handed to the toolkit's writer (its refusals included).
void EscreverValor(QChar* linha, int inicio, int largura, registro::Formato formato, const char* literal,
                   const registro::Valor& v);

inline bool EhData(registro::Formato f)
{
    return f == registro::Formato::DDMMAA || f == registro::Formato::DDMMAAAA || f == registro::Formato::AAAAMMDD;
}

} // namespace cnab::detalhe

namespace cnab {

// Writes the record's line into `p` (room for registro.tamanho characters):
// what EscreverLinha returns, without a string of its own.
template <class Ctx, std::size_t N>
void EscreverLinhaEm(QChar* p, const Registro<Ctx, N>& registro, const Ctx& ctx)
{
    if (!registro.completo)
        for (int k = 0; k < registro.tamanho; ++k)
            p[k] = u' ';
    for (const auto& c : registro.campos) {
        if (!c.obter) {
            // A literal, blanks or zeros: written as the toolkit writes them
            // (a field of N without a value is zeros, of A blanks), with no
            // value to build.
            if (c.formato == registro::Formato::Literal) {
                for (int k = 0; k < c.largura; ++k)
                    p[c.inicio - 1 + k] = QLatin1Char(c.textoLiteral[k]);
                continue;
            }
            if (c.formato == registro::Formato::A || c.formato == registro::Formato::N) {
                const QChar preenchimento = c.formato == registro::Formato::N ? u'0' : u' ';
                for (int k = 0; k < c.largura; ++k)
                    p[c.inicio - 1 + k] = preenchimento;
                continue;
            }
        }
        const registro::Valor v = c.obter ? c.obter(ctx) : registro::Valor();
        if (detalhe::EhData(c.formato))
            detalhe::EscreverData(p, c.inicio, c.largura, c.formato, v);
        else
            detalhe::EscreverValor(p, c.inicio, c.largura, c.formato, c.textoLiteral, v);
    }
}

template <class Ctx, std::size_t N>
QString EscreverLinha(const Registro<Ctx, N>& registro, const Ctx& ctx)
{
    QString linha(registro.tamanho, Qt::Uninitialized);
    EscreverLinhaEm(linha.data(), registro, ctx);
    return linha;
}

} // namespace cnab
