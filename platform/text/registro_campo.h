// registro::Campo: one field of a record table (position, width, format,
// getter and/or setter). Part of registro_fixo.h; see there for how a writer
// uses them.
#pragma once

#include "platform/text/registro_valor.h"

#include <QtCore/QString>

#include <array>
#include <cstddef>
#include <type_traits>

namespace registro {

namespace detalhe {

// Never defined: a table that calls one of these while the compiler evaluates
// it does not compile, and the error names the fault.
void CAMPOS_FORA_DE_ORDEM_OU_SOBREPOSTOS();
void LACUNA_ENTRE_CAMPOS();
void CAMPOS_NAO_TERMINAM_NO_FIM_DA_LINHA();
void CAMPO_ALEM_DO_FIM_DA_LINHA();
void LARGURA_INVALIDA();
void LARGURA_DO_LITERAL_DIFERENTE_DO_TEXTO();
void LARGURA_DE_DATA_OU_HORA_ERRADA();
void TAMANHO_DE_LINHA_INVALIDO();

// The kind of value a getter's result becomes.
template <class R>
constexpr Valor::Tipo TipoDe()
{
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return Valor::Tipo::Inteiro;
    else if constexpr (std::is_same_v<T, QDate>)
        return Valor::Tipo::Data;
    else if constexpr (std::is_same_v<T, QTime>)
        return Valor::Tipo::Hora;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return Valor::Tipo::DataHora;
    else if constexpr (std::is_same_v<T, Currency>)
        return Valor::Tipo::Dinheiro;
    else if constexpr (std::is_constructible_v<Valor, T>)
        return Valor::Tipo::Texto;
    else
        return Valor::Tipo::Vazio;
}

template <Formato F, class R>
constexpr bool Aceita()
{
    constexpr Valor::Tipo t = TipoDe<R>();
    switch (F) {
    case Formato::N:
    case Formato::NEsquerda:
    case Formato::A:
    case Formato::ADireita:
        return t == Valor::Tipo::Texto || t == Valor::Tipo::Inteiro;
    case Formato::Texto:
        return t == Valor::Tipo::Texto;
    case Formato::DDMMAA:
    case Formato::DDMMAAAA:
    case Formato::AAAAMMDD:
        return t == Valor::Tipo::Data || t == Valor::Tipo::DataHora;
    case Formato::HHMMSS:
        return t == Valor::Tipo::Hora || t == Valor::Tipo::DataHora;
    case Formato::Centavos:
        return t == Valor::Tipo::Dinheiro;
    case Formato::Literal:
        return false;
    }
    return false;
}

} // namespace detalhe

template <class Ctx>
struct Campo {
    using Obter = Valor (*)(const Ctx&);
    using Guardar = void (*)(Ctx&, const Lido&);

    int inicio = 0; // first position, from 1
    int largura = 0;
    Formato formato = Formato::A;
    const char* textoLiteral = nullptr; // Formato::Literal
    Obter obter = nullptr;              // value to write
    Guardar guardar = nullptr;          // where a read field goes

    // Each factory takes the position, the width and up to two lambdas: a getter
    // `(const Ctx&) -> value` and/or a setter `(Ctx&, const registro::Lido&)`.
    template <class... F>
    static constexpr Campo num(int i, int l, F...)
    {
        return criar<Formato::N, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo numEsq(int i, int l, F...)
    {
        return criar<Formato::NEsquerda, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo alfa(int i, int l, F...)
    {
        return criar<Formato::A, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo alfaDir(int i, int l, F...)
    {
        return criar<Formato::ADireita, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo texto(int i, int l, F...)
    {
        return criar<Formato::Texto, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo ddmmaa(int i, int l, F...)
    {
        return criar<Formato::DDMMAA, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo ddmmaaaa(int i, int l, F...)
    {
        return criar<Formato::DDMMAAAA, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo aaaammdd(int i, int l, F...)
    {
        return criar<Formato::AAAAMMDD, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo hhmmss(int i, int l, F...)
    {
        return criar<Formato::HHMMSS, F...>(i, l);
    }
    template <class... F>
    static constexpr Campo centavos(int i, int l, F...)
    {
        return criar<Formato::Centavos, F...>(i, l);
    }
    // A fixed text (its width must be its length); blanks; zeros.
    static constexpr Campo literal(int i, int l, const char* texto)
    {
        Campo c{i, l, Formato::Literal};
        c.textoLiteral = texto;
        return c;
    }
    static constexpr Campo brancos(int i, int l) { return Campo{i, l, Formato::A}; }
    static constexpr Campo zeros(int i, int l) { return Campo{i, l, Formato::N}; }

private:
    template <Formato Fmt, class... F>
    static constexpr Campo criar(int i, int l)
    {
        static_assert(sizeof...(F) <= 2, "um campo leva no máximo um getter e um setter");
        Campo c{i, l, Fmt};
        (ligar<Fmt, F>(c), ...);
        return c;
    }

    template <Formato Fmt, class F>
    static constexpr void ligar(Campo& c)
    {
        // The field calls F{}: a function's name would give a null pointer.
        static_assert(std::is_class_v<F> && std::is_empty_v<F>,
                      "getter e setter são lambdas sem captura (o nome de uma função não serve)");
        if constexpr (std::is_invocable_v<F, Ctx&, const Lido&>) {
            c.guardar = &chamarGuardar<F>;
        } else {
            static_assert(std::is_invocable_v<F, const Ctx&>,
                          "o getter recebe (const Ctx&); o setter, (Ctx&, const registro::Lido&)");
            static_assert(detalhe::Aceita<Fmt, std::invoke_result_t<F, const Ctx&>>(),
                          "o tipo do valor não serve para o formato do campo");
            c.obter = &chamarObter<F>;
        }
    }

    template <class F>
    static Valor chamarObter(const Ctx& c)
    {
        return Valor(F{}(c));
    }
    template <class F>
    static void chamarGuardar(Ctx& c, const Lido& v)
    {
        F{}(c, v);
    }
};

} // namespace registro
