// cnab::Bloco<N>: a run of exactly N characters of a bank file's line, its
// width part of its type. A layout that lets a bank fill a block of positions
// (the CNAB 240 frame's hooks) asks for a Bloco of the block's width, so a bank
// that builds a block of another width does not compile: the width is checked
// by the compiler, not when the file is written.
//
// Blocks are built from pieces whose widths add up, all on the stack:
//
//     using namespace cnab::blocos;
//     cnab::Bloco<20> conta = Num<5>(c.CodigoAgencia) + Num<1>(c.DigitoAgencia) +
//                             Num<12>(c.NumeroConta) + Num<1>(c.DigitoConta) + Brancos<1>();
//     cnab::Bloco<3> versao = Lit("030");
//
// Num and Alfa format a text as the files' N and A fields do (FormatarCampoEm:
// upper case, folded, trimmed, zero- or blank-filled, cut to the width); Lit
// writes a literal whose length is its width; Fixo writes a table's code of
// the block's exact width and treats any other width as a programming fault.
#pragma once

#include "platform/text/registro_valor.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace cnab {

namespace detalhe {
// A block whose every position its maker writes (no blanks first).
struct SemPreencher {};

// FormatarCampoEm, with the usual case of a numeric field written here: a
// text of digits alone that fits is the formatter's answer as it stands,
// zero-filled on the left (nothing to trim or fold). Anything else goes to
// the formatter. `C` is the type the destination holds (char16_t in a block,
// QChar in a string's room): it is written as that type.
template <class C>
void FormatarEm(C* destino, QStringView texto, int largura, bool esquerda, QChar preenchimento)
{
    const qsizetype n = texto.size();
    if (!esquerda && preenchimento == u'0' && n <= largura) {
        for (int k = 0; k < largura; ++k)
            destino[k] = C(u'0');
        C* fim = destino + (largura - n);
        unsigned foraDosDigitos = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t c = texto[k].unicode();
            foraDosDigitos |= unsigned(c) - u'0' > 9 ? 1u : 0u;
            fim[k] = C(c);
        }
        if (!foraDosDigitos)
            return;
    }
    registro::FormatarCampoEm(reinterpret_cast<QChar*>(destino), texto, largura, esquerda, preenchimento);
}
} // namespace detalhe

template <int N>
class Bloco {
    static_assert(N > 0, "um bloco tem ao menos uma posição");

public:
    static constexpr int Largura = N;

    // N blanks.
    constexpr Bloco()
    {
        for (int k = 0; k < N; ++k)
            m_c[k] = u' ';
    }
    // A literal of exactly N characters: Bloco<3>("030"). Any other length
    // does not compile.
    constexpr Bloco(const char (&literal)[N + 1])
    {
        for (int k = 0; k < N; ++k)
            m_c[k] = char16_t(static_cast<unsigned char>(literal[k]));
    }

    // N times `c`.
    static constexpr Bloco repetido(char16_t c)
    {
        Bloco b(detalhe::SemPreencher{});
        for (int k = 0; k < N; ++k)
            b.m_c[k] = c;
        return b;
    }

    // `texto` formatted as the files' fields are (FormatarCampoEm), which
    // writes every position: no blanks first.
    static Bloco formatado(QStringView texto, bool esquerda, QChar preenchimento)
    {
        Bloco b(detalhe::SemPreencher{});
        detalhe::FormatarEm(b.m_c, texto, N, esquerda, preenchimento);
        return b;
    }
    // A non-negative number's last N digits, zero-filled.
    static constexpr Bloco digitos(quint64 n)
    {
        Bloco b(detalhe::SemPreencher{});
        for (int k = N - 1; k >= 0; --k) {
            b.m_c[k] = char16_t(u'0' + n % 10);
            n /= 10;
        }
        return b;
    }

    // The characters of `texto`, which has N of them (the caller's check).
    static constexpr Bloco copia(QStringView texto)
    {
        Bloco b(detalhe::SemPreencher{});
        for (int k = 0; k < N; ++k)
            b.m_c[k] = texto[k].unicode();
        return b;
    }

    QChar* dados() { return reinterpret_cast<QChar*>(m_c); }
    const QChar* dados() const { return reinterpret_cast<const QChar*>(m_c); }
    QStringView vista() const { return QStringView(m_c, N); }
    QString texto() const { return QString(dados(), N); }
    constexpr char16_t operator[](int i) const { return m_c[i]; }

    // The two blocks side by side: their widths add up in the type.
    template <int M>
    constexpr Bloco<N + M> operator+(const Bloco<M>& outro) const
    {
        // Every position is written below: no blanks first.
        Bloco<N + M> r(detalhe::SemPreencher{});
        for (int k = 0; k < N; ++k)
            r.m_c[k] = m_c[k];
        for (int k = 0; k < M; ++k)
            r.m_c[N + k] = outro.m_c[k];
        return r;
    }

    friend bool operator==(const Bloco& a, const Bloco& b)
    {
        for (int k = 0; k < N; ++k)
            if (a.m_c[k] != b.m_c[k])
                return false;
        return true;
    }

private:
    template <int>
    friend class Bloco;
    constexpr explicit Bloco(detalhe::SemPreencher) {}
    char16_t m_c[N];
};

namespace blocos {

// A literal: its width is its length.
template <std::size_t K>
constexpr Bloco<int(K) - 1> Lit(const char (&literal)[K])
{
    return Bloco<int(K) - 1>(literal);
}

template <int N>
constexpr Bloco<N> Brancos()
{
    return Bloco<N>();
}

template <int N>
constexpr Bloco<N> Zeros()
{
    return Bloco<N>::repetido(u'0');
}

// N: right-aligned, zero-filled, the last N characters kept.
template <int N>
Bloco<N> Num(QStringView texto)
{
    return Bloco<N>::formatado(texto, false, u'0');
}

// A whole number, zero-filled, its last N digits kept; a negative number is
// written as its text would be (FormatarCampoEm).
template <int N>
Bloco<N> Num(qint64 n)
{
    if (n < 0)
        return Num<N>(QString::number(n));
    return Bloco<N>::digitos(quint64(n));
}

// A: left-aligned, blank-filled, the first N characters kept.
template <int N>
Bloco<N> Alfa(QStringView texto)
{
    return Bloco<N>::formatado(texto, true, u' ');
}

// A field of N positions formatted where it is written, not in a block of
// its own: what EscreverFormatados takes (NumEm, AlfaEm). It refers to the
// text it formats, so it is made in the call that writes it and cannot be
// kept (it neither copies nor moves).
template <int N>
struct Formatado {
    QStringView texto;
    bool esquerda;
    char16_t preenchimento;
    Formatado(QStringView t, bool e, char16_t p) : texto(t), esquerda(e), preenchimento(p) {}
    Formatado(const Formatado&) = delete;
    Formatado& operator=(const Formatado&) = delete;
};

template <int N>
Formatado<N> NumEm(QStringView texto)
{
    return Formatado<N>(texto, false, u'0');
}

template <int N>
Formatado<N> AlfaEm(QStringView texto)
{
    return Formatado<N>(texto, true, u' ');
}

// Formats the fields side by side straight into `destino` (a barcode's free
// field, TCampoLivre), whose room is exactly the sum of their widths (a sum of
// other widths does not compile): the same characters as the sum of their
// Num/Alfa blocks, without the blocks.
template <class Destino, int... N>
void EscreverFormatados(Destino& destino, Formatado<N>&&... campos)
{
    constexpr int total = (N + ...);
    static_assert(total == Destino::Largura, "as larguras dos campos não somam a largura do destino");
    QChar* p = destino.reservar(total);
    QChar auxiliar[total];
    QChar* q = p ? p : auxiliar;
    ((detalhe::FormatarEm(q, campos.texto, N, campos.esquerda, QChar(campos.preenchimento)), q += N), ...);
    if (!p)
        destino << QStringView(auxiliar, total);
}

// One character.
inline Bloco<1> Caractere(QChar c)
{
    return Bloco<1>::repetido(c.unicode());
}

// A code from a table whose codes have the block's width ("01", "99"),
// written unchanged; a code of another width is a fault of the table
// (std::logic_error naming `que`).
template <int N>
Bloco<N> Fixo(QStringView codigo, const char* que)
{
    if (codigo.size() != N)
        throw std::logic_error(std::string(que) + ": código de largura " + std::to_string(codigo.size()) +
                               " num bloco de " + std::to_string(N));
    return Bloco<N>::copia(codigo);
}

} // namespace blocos

} // namespace cnab
