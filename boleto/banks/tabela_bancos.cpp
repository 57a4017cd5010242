// The table of the banks the engine knows: one line per bank, each naming the
// registration of its unit (boleto/banks/bancoNNN.cpp ends with
// NIVO_REGISTRAR_BANCO(NNN, Classe)). Adding a bank is adding its unit and its
// line here; a line without its unit does not link, and the engine's tests
// check that every bank unit has its line.
#include "boleto/motor/registro_bancos.h"

const TBancoBase& nivoBanco000();
const TBancoBase& nivoBanco001();
const TBancoBase& nivoBanco033();
const TBancoBase& nivoBanco044();
const TBancoBase& nivoBanco104();
const TBancoBase& nivoBanco237();
const TBancoBase& nivoBanco275();
const TBancoBase& nivoBanco341();
const TBancoBase& nivoBanco356();
const TBancoBase& nivoBanco399();
const TBancoBase& nivoBanco409();
const TBancoBase& nivoBanco748();
const TBancoBase& nivoBanco756();

std::span<const EntradaBanco> TabelaBancos()
{
    static constexpr EntradaBanco tabela[] = {
        {"000", &nivoBanco000}, // no bank: the fallback rules
        {"001", &nivoBanco001}, // Banco do Brasil
        {"033", &nivoBanco033}, // Santander
        {"044", &nivoBanco044}, // BVA (Bradesco's rules)
        {"104", &nivoBanco104}, // Caixa Econômica Federal
        {"237", &nivoBanco237}, // Bradesco
        {"275", &nivoBanco275}, // Real
        {"341", &nivoBanco341}, // Itaú
        {"356", &nivoBanco356}, // Real (356)
        {"399", &nivoBanco399}, // HSBC
        {"409", &nivoBanco409}, // Unibanco
        {"748", &nivoBanco748}, // Sicredi
        {"756", &nivoBanco756}, // Bancoob
    };
    return tabela;
}
