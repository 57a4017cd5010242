// The fixed-width record toolkit: the files banks and the tax authority read
// are lines of a fixed length, each a run of fields at fixed positions. A record
// is a constexpr table of fields, each with its explicit first position, width
// and format, and a getter (for writing) and/or a setter (for reading) written
// as captureless lambdas:
//
//     using C = registro::Campo<Contexto>;
//     constexpr auto Header = registro::registro<400>(
//         C::literal(1, 11, "01REMESSA01"),
//         C::alfa(12, 15, [](const Contexto&) { return "COBRANCA"; }),
//         C::num(27, 4, [](const Contexto& c) { return c.agencia; }),
//         C::brancos(31, 49),
//         C::ddmmaa(80, 6, [](const Contexto& c) { return c.data; }),
//         C::brancos(86, 309),
//         C::num(395, 6, [](const Contexto& c) { return c.sequencia; }));
//     QString linha = registro::Escrever(Header, contexto);
//
// registro::registro<Tamanho> is evaluated by the compiler for any line length:
// fields out of order, overlapping, leaving a gap or not ending exactly at the
// line's last position, a literal of the wrong width, a date of the wrong width
// or a getter whose type does not suit the format do not compile.
// registro::leitura<...> builds a table for reading, whose fields are in order
// and inside the line but may leave gaps. A file format that allows only some
// lengths wraps these two with its own check (the bank files: cnab.h).
//
// Reading: a table over the type being filled, with setters that take the
// field read (registro::Lido) and say how to read it:
//
//     using R = registro::Campo<Item>;
//     constexpr auto Detalhe = registro::leitura<400>(
//         R::alfa(63, 8, [](Item& t, const registro::Lido& v) { t.numero = v.texto(); }),
//         R::ddmmaa(111, 6, [](Item& t, const registro::Lido& v) { t.data = v.data(); }),
//         R::centavos(153, 13, [](Item& t, const registro::Lido& v) { t.valor = v.valor(); }));
//     registro::Ler(Detalhe, registro::Linha(linhas, i), item);
//
// A field that cannot be read refuses the line with its number and position
// (ErroLeitura); a value that cannot be written refuses the record (Erro). One
// field may carry both a getter and a setter; then a record written with
// Escrever reads back with Ler.
#pragma once

#include "platform/text/registro_campo.h"

#include <QtCore/QString>

namespace registro {

template <class Ctx, std::size_t N>
struct Registro {
    int tamanho;   // the line's length
    bool completo; // the fields cover the whole line
    std::array<Campo<Ctx>, N> campos;
};

namespace detalhe {

constexpr int Comprimento(const char* s)
{
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

template <int Tamanho, class Ctx, std::size_t N>
consteval Registro<Ctx, N> Montar(const std::array<Campo<Ctx>, N>& campos, bool completo)
{
    if (Tamanho <= 0)
        TAMANHO_DE_LINHA_INVALIDO();
    int proximo = 1;
    for (const auto& c : campos) {
        if (c.largura <= 0 || c.inicio <= 0)
            LARGURA_INVALIDA();
        if (c.inicio < proximo)
            CAMPOS_FORA_DE_ORDEM_OU_SOBREPOSTOS();
        if (completo && c.inicio != proximo)
            LACUNA_ENTRE_CAMPOS();
        if (c.inicio + c.largura - 1 > Tamanho)
            CAMPO_ALEM_DO_FIM_DA_LINHA();
        if (c.formato == Formato::Literal && Comprimento(c.textoLiteral) != c.largura)
            LARGURA_DO_LITERAL_DIFERENTE_DO_TEXTO();
        if (((c.formato == Formato::DDMMAA || c.formato == Formato::HHMMSS) && c.largura != 6) ||
            ((c.formato == Formato::DDMMAAAA || c.formato == Formato::AAAAMMDD) && c.largura != 8))
            LARGURA_DE_DATA_OU_HORA_ERRADA();
        proximo = c.inicio + c.largura;
    }
    if (completo && proximo != Tamanho + 1)
        CAMPOS_NAO_TERMINAM_NO_FIM_DA_LINHA();
    return Registro<Ctx, N>{Tamanho, completo, campos};
}

} // namespace detalhe

// A record that is written: its fields cover positions 1 to Tamanho exactly.
template <int Tamanho, class Ctx, class... Resto>
consteval auto registro(Campo<Ctx> primeiro, Resto... resto)
{
    return detalhe::Montar<Tamanho, Ctx, 1 + sizeof...(Resto)>(
        std::array<Campo<Ctx>, 1 + sizeof...(Resto)>{primeiro, resto...}, true);
}

// A record that is only read: fields in order, inside the line, gaps allowed.
template <int Tamanho, class Ctx, class... Resto>
consteval auto leitura(Campo<Ctx> primeiro, Resto... resto)
{
    return detalhe::Montar<Tamanho, Ctx, 1 + sizeof...(Resto)>(
        std::array<Campo<Ctx>, 1 + sizeof...(Resto)>{primeiro, resto...}, false);
}

// A run of fields shared by several records (a constexpr fragment): records
// are built from fragments with juntar, so that layouts that share fields
// declare them once.
//
//     constexpr auto Cedente = registro::trecho(C::num(2, 2, ...), C::num(4, 14, ...));
//     constexpr auto Detalhe = registro::juntar<400>(Inicio, Cedente, Resto);
template <class Ctx, class... Resto>
constexpr auto trecho(Campo<Ctx> primeiro, Resto... resto)
{
    return std::array<Campo<Ctx>, 1 + sizeof...(Resto)>{primeiro, resto...};
}

// A record written from fragments in order, checked as registro<Tamanho> is.
template <int Tamanho, class Ctx, std::size_t... N>
consteval auto juntar(const std::array<Campo<Ctx>, N>&... trechos)
{
    std::array<Campo<Ctx>, (N + ...)> campos{};
    std::size_t k = 0;
    auto copiar = [&](const auto& t) {
        for (const auto& c : t)
            campos[k++] = c;
    };
    (copiar(trechos), ...);
    return detalhe::Montar<Tamanho, Ctx, (N + ...)>(campos, true);
}

namespace detalhe {
void EscreverCampo(QChar* linha, int inicio, int largura, Formato formato, const char* literal, const Valor& v);
} // namespace detalhe

// The line of a record, from the values its getters give for `ctx`. Fields
// without a getter are written empty (blanks, zeros, a zero date).
template <class Ctx, std::size_t N>
QString Escrever(const Registro<Ctx, N>& registro, const Ctx& ctx)
{
    QString linha(registro.tamanho, u' ');
    QChar* p = linha.data();
    for (const auto& c : registro.campos)
        detalhe::EscreverCampo(p, c.inicio, c.largura, c.formato, c.textoLiteral, c.obter ? c.obter(ctx) : Valor());
    return linha;
}

// Passes every field that has a setter to it, in table order.
template <class Ctx, std::size_t N>
void Ler(const Registro<Ctx, N>& registro, const Linha& linha, Ctx& ctx)
{
    for (const auto& c : registro.campos)
        if (c.guardar)
            c.guardar(ctx, linha.campo(c.inicio, c.largura, c.formato));
}

// A line built field by field (for tests and for the odd record no table
// fits): starts as `tamanho` blanks.
class LinhaFixa {
public:
    explicit LinhaFixa(int tamanho) : m_texto(tamanho, u' ') {}
    // Writes a value in a format, as a table field would.
    LinhaFixa& campo(int inicio, int largura, Formato formato, const Valor& valor);
    // Writes raw characters unchanged from `inicio`.
    LinhaFixa& poe(int inicio, QStringView texto);
    const QString& texto() const { return m_texto; }
    operator const QString&() const { return m_texto; }

private:
    QString m_texto;
};

} // namespace registro
