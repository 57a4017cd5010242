// cnab::Registro: a record table checked by the compiler (cnab::registro,
// cnab::leitura), and the generic writer and reader (cnab::Escrever,
// cnab::Ler). Part of cnab.h; see there for how a bank uses them.
#pragma once

#include "billing/motor/cnab_campo.h"

#include <QtCore/QString>

namespace cnab {

template <class Ctx, std::size_t N>
struct Registro {
    int tamanho;   // 240 or 400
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
    if (Tamanho != 240 && Tamanho != 400)
        TAMANHO_DE_LINHA_NAO_E_240_NEM_400();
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

} // namespace cnab
