// cnab::registro and cnab::leitura: the record toolkit's tables, for lines of
// the two lengths a bank file has (CNAB 240 and CNAB 400); any other length does
// not compile. The generic writer and reader (cnab::Escrever, cnab::Ler) are the
// toolkit's. Part of cnab.h; see there for how a bank uses them.
#pragma once

#include "boleto/motor/cnab_campo.h"
#include "platform/text/registro_fixo.h"

namespace cnab {

using registro::Escrever;
using registro::Ler;
using registro::Registro;

namespace detalhe {

// Never defined: a bank table of another length calls it while the compiler
// evaluates it, and the error names the fault.
void TAMANHO_DE_LINHA_NAO_E_240_NEM_400();

template <int Tamanho>
consteval void VerificarTamanho()
{
    if (Tamanho != 240 && Tamanho != 400)
        TAMANHO_DE_LINHA_NAO_E_240_NEM_400();
}

} // namespace detalhe

// A record that is written: its fields cover positions 1 to Tamanho exactly.
template <int Tamanho, class Ctx, class... Resto>
consteval auto registro(Campo<Ctx> primeiro, Resto... resto)
{
    detalhe::VerificarTamanho<Tamanho>();
    return ::registro::registro<Tamanho, Ctx>(primeiro, resto...);
}

// A record that is only read: fields in order, inside the line, gaps allowed.
template <int Tamanho, class Ctx, class... Resto>
consteval auto leitura(Campo<Ctx> primeiro, Resto... resto)
{
    detalhe::VerificarTamanho<Tamanho>();
    return ::registro::leitura<Tamanho, Ctx>(primeiro, resto...);
}

// A record written from constexpr fragments (registro::trecho), checked as
// cnab::registro is.
using registro::trecho;
template <int Tamanho, class Ctx, std::size_t... N>
consteval auto juntar(const std::array<Campo<Ctx>, N>&... trechos)
{
    detalhe::VerificarTamanho<Tamanho>();
    return ::registro::juntar<Tamanho, Ctx>(trechos...);
}

} // namespace cnab
