// The codes each bank writes in a remittance for an instruction (movement)
// and for a document kind, one table of rows a bank: the codes the bank's
// layout gives, written here by hand. An instruction not in a bank's rows has
// no code (the writer refuses the title); a kind not in them is written as
// the bank's "other kinds" code. Every instruction and every kind is checked,
// so a row that goes missing or a code that creeps in from a shared table
// fails here.
#include "boleto/banks/banco237_044.h"
#include "boleto/banks/banco275_356.h"
#include "boleto/banks/banco409.h"
#include "boleto/banks/banco748_cnab400.h"
#include "boleto/banks/tabelas001.h"
#include "boleto/motor/tabelas_febraban.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

struct TabelaMovimentos {
    const char* banco;
    std::optional<QString> (*codigo)(TTipoOcorrencia);
    std::map<TTipoOcorrencia, const char*> linhas;
};

// Banco do Brasil's CNAB 400 rows, which Sicoob's CNAB 400 file takes too.
const std::map<TTipoOcorrencia, const char*> movimentos001 = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaDebitarEmConta, "03"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaAlterarNumeroControle, "07"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "11"},
    {toRemessaAlterarNomeEnderecoSacado, "12"},
};

const TabelaMovimentos movimentos[] = {
    // Bradesco (and 044): "sustar protesto" 19, other instructions 31.
    {"237/044",
     &bradesco::CodigoMovimento,
     {
         {toRemessaRegistrar, "01"},
         {toRemessaBaixar, "02"},
         {toRemessaConcederAbatimento, "04"},
         {toRemessaCancelarAbatimento, "05"},
         {toRemessaAlterarVencimento, "06"},
         {toRemessaAlterarNumeroControle, "08"},
         {toRemessaProtestar, "09"},
         {toRemessaCancelarInstrucaoProtesto, "19"},
         {toRemessaOutrasOcorrencias, "31"},
     }},
    // Banco Real: a discount 17.
    {"275/356",
     &bancoreal::CodigoMovimento,
     {
         {toRemessaRegistrar, "01"},
         {toRemessaBaixar, "02"},
         {toRemessaConcederAbatimento, "04"},
         {toRemessaCancelarAbatimento, "05"},
         {toRemessaAlterarVencimento, "06"},
         {toRemessaAlterarNumeroControle, "07"},
         {toRemessaProtestar, "09"},
         {toRemessaCancelarInstrucaoProtesto, "10"},
         {toRemessaConcederDesconto, "17"},
     }},
    // Unibanco: five instructions only.
    {"409",
     &TBanco409::CodigoMovimento,
     {
         {toRemessaRegistrar, "01"},
         {toRemessaBaixar, "02"},
         {toRemessaConcederAbatimento, "04"},
         {toRemessaAlterarVencimento, "06"},
         {toRemessaProtestar, "09"},
     }},
    // Banco do Brasil (and Sicoob), CNAB 400: a debit to the account 03, name and address 12.
    {"001/756 CNAB 400", &tabelas001::CodigoMovimento400, movimentos001},
    // Sicredi, CNAB 400: its own table; stopping a protest keeps the title
    // (19), the interest waived and the payer's name and address are other
    // data (31).
    {"748",
     &banco748::CodigoMovimento,
     {
         {toRemessaRegistrar, "01"},
         {toRemessaBaixar, "02"},
         {toRemessaConcederAbatimento, "04"},
         {toRemessaCancelarAbatimento, "05"},
         {toRemessaAlterarVencimento, "06"},
         {toRemessaProtestar, "09"},
         {toRemessaCancelarInstrucaoProtesto, "19"},
         {toRemessaDispensarJuros, "31"},
         {toRemessaAlterarNomeEnderecoSacado, "31"},
     }},
    // FEBRABAN's segment P (001, 033, 104, 756): juros and name/address both 31.
    {"CNAB 240",
     &febraban::CodigoMovimentoCnab240,
     {
         {toRemessaRegistrar, "01"},
         {toRemessaBaixar, "02"},
         {toRemessaConcederAbatimento, "04"},
         {toRemessaCancelarAbatimento, "05"},
         {toRemessaAlterarVencimento, "06"},
         {toRemessaConcederDesconto, "07"},
         {toRemessaCancelarDesconto, "08"},
         {toRemessaProtestar, "09"},
         {toRemessaCancelarInstrucaoProtesto, "10"},
         {toRemessaAlterarNomeEnderecoSacado, "31"},
         {toRemessaDispensarJuros, "31"},
     }},
};

struct TabelaEspecies {
    const char* banco;
    QString (*codigo)(TEspecieDocumento);
    const char* outras;
    std::map<TEspecieDocumento, const char*> linhas;
};

const std::map<TEspecieDocumento, const char*> especies001 = {
    {edDuplicataMercantil, "01"},   {edNotaPromissoria, "02"}, {edNotaSeguro, "03"},       {edRecibo, "05"},
    {edLetraCambio, "08"},          {edWarrant, "09"},         {edCheque, "10"},           {edDuplicataServico, "12"},
    {edNotaDebito, "13"},           {edApoliceSeguro, "15"},   {edDividaAtivaUniao, "25"}, {edDividaAtivaEstado, "26"},
    {edDividaAtivaMunicipio, "27"},
};

const TabelaEspecies especies[] = {
    // Bradesco (and 044).
    {"237/044",
     &bradesco::CodigoEspecie,
     "99",
     {
         {edDuplicataMercantil, "01"},
         {edNotaPromissoria, "02"},
         {edNotaSeguro, "03"},
         {edRecibo, "05"},
         {edLetraCambio, "10"},
         {edNotaDebito, "11"},
         {edDuplicataServico, "12"},
     }},
    // Banco Real: the indicated and rural variants take their kind's code.
    {"275/356",
     &bancoreal::CodigoEspecie,
     "99",
     {
         {edDuplicataMercantil, "01"},
         {edDuplicataMercantilIndicacao, "01"},
         {edDuplicataRural, "01"},
         {edNotaPromissoria, "02"},
         {edNotaPromissoriaRural, "02"},
         {edNotaSeguro, "03"},
         {edRecibo, "05"},
         {edDuplicataServico, "08"},
         {edDuplicataServicoIndicacao, "08"},
     }},
    // Unibanco.
    {"409",
     &TBanco409::CodigoEspecie,
     "99",
     {
         {edDuplicataMercantil, "01"},
         {edNotaPromissoria, "02"},
         {edRecibo, "05"},
         {edLetraCambio, "10"},
         {edDuplicataServico, "11"},
     }},
    // Banco do Brasil (and Sicoob), CNAB 400.
    {"001/756 CNAB 400", &tabelas001::CodigoEspecie400, "99", especies001},
    // Sicredi, CNAB 400: a letter.
    {"748",
     &banco748::CodigoEspecie,
     "K",
     {
         {edDuplicataMercantil, "A"},
         {edDuplicataMercantilIndicacao, "A"},
         {edDuplicataRural, "B"},
         {edNotaPromissoria, "C"},
         {edNotaPromissoriaRural, "D"},
         {edNotaSeguro, "E"},
         {edRecibo, "G"},
         {edLetraCambio, "H"},
         {edNotaDebito, "I"},
         {edDuplicataServico, "J"},
         {edDuplicataServicoIndicacao, "J"},
     }},
    // The abbreviation printed on the slip; none for the other kinds.
    {"sigla no boleto",
     &febraban::SiglaEspecieDocumento,
     "",
     {
         {edApoliceSeguro, "AP"},
         {edCheque, "CH"},
         {edDuplicataMercantil, "DM"},
         {edDuplicataMercantilIndicacao, "DMI"},
         {edDuplicataRural, "DR"},
         {edDuplicataServico, "DS"},
         {edDuplicataServicoIndicacao, "DSI"},
         {edFatura, "FAT"},
         {edLetraCambio, "LC"},
         {edMensalidadeEscolar, "ME"},
         {edNotaCreditoComercial, "NCC"},
         {edNotaCreditoExportacao, "NCE"},
         {edNotaCreditoIndustrial, "NCI"},
         {edNotaCreditoRural, "NCR"},
         {edNotaDebito, "ND"},
         {edNotaPromissoria, "NP"},
         {edNotaPromissoriaRural, "NPR"},
         {edNotaSeguro, "NS"},
         {edParcelaConsorcio, "PC"},
         {edRecibo, "RC"},
         {edTriplicataMercantil, "TM"},
         {edTriplicataServico, "TS"},
     }},
};

} // namespace

TEST(CodigosRemessa, MovimentoDeCadaInstrucao)
{
    for (const TabelaMovimentos& t : movimentos)
        for (int i = toRemessaRegistrar; i <= toRemessaOutrasOcorrencias; ++i) {
            const auto tipo = TTipoOcorrencia(i);
            const auto linha = t.linhas.find(tipo);
            const std::optional<QString> esperado =
                linha == t.linhas.end() ? std::nullopt : std::optional<QString>(QString::fromLatin1(linha->second));
            EXPECT_EQ(t.codigo(tipo), esperado) << t.banco << ", instrução " << i;
        }
}

TEST(CodigosRemessa, CodigoDeCadaEspecie)
{
    for (const TabelaEspecies& t : especies)
        for (int i = edAluguel; i <= edWarrant; ++i) {
            const auto especie = TEspecieDocumento(i);
            const auto linha = t.linhas.find(especie);
            const char* esperado = linha == t.linhas.end() ? t.outras : linha->second;
            EXPECT_EQ(t.codigo(especie), QString::fromLatin1(esperado)) << t.banco << ", espécie " << i;
        }
}

TEST(CodigosRemessa, EmissaoDoSegmentoP)
{
    const std::pair<TEmissaoBoleto, const char*> casos[] = {
        {ebBancoEmite, "11"}, {ebClienteEmite, "22"}, {ebBancoReemite, "41"}, {ebBancoNaoReemite, "52"}};
    for (const auto& [emissao, codigo] : casos)
        EXPECT_EQ(febraban::CodigoEmissaoCnab240(emissao), QString::fromLatin1(codigo)) << int(emissao);
}
