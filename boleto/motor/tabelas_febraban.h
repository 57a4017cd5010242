// Code tables that several banks share word for word (the FEBRABAN CNAB 240
// codes and the kind abbreviations printed on slips). A bank whose table differs
// in one entry answers that entry itself and asks here for the rest.
#pragma once

#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <optional>
#include <span>

namespace febraban {

// One line of a bank's table of return occurrences: the code and its kind.
struct OcorrenciaRetorno {
    int codigo;
    TTipoOcorrencia tipo;
};

// The kind of `codigo` in `tabela`; a code not there is looked up in `base`
// (the table the bank shares, whose entries the bank's own lines override);
// toRetornoOutrasOcorrencias when in neither.
TTipoOcorrencia TipoDaOcorrencia(std::span<const OcorrenciaRetorno> tabela, int codigo,
                                 std::span<const OcorrenciaRetorno> base = {});

// One row of a bank's table of remittance movements: the instruction and the
// code the bank writes for it. A null code says the bank has no code for the
// instruction although the shared table has one.
struct LinhaMovimento {
    TTipoOcorrencia tipo;
    const char* codigo;
};

// One row of a bank's table of document kinds (a null code as above: the
// kind is written as the bank's "other kinds" code).
struct LinhaEspecie {
    TEspecieDocumento especie;
    const char* codigo;
};

// The movement codes nearly every bank gives, in CNAB 400 and CNAB 240 alike;
// a bank's own rows add to them and override them.
inline constexpr LinhaMovimento MovimentosComuns[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
};

// The CNAB 400 kind codes nearly every bank gives; any other kind is "99".
inline constexpr LinhaEspecie EspeciesComuns400[] = {
    {edDuplicataMercantil, "01"},
    {edNotaPromissoria, "02"},
    {edNotaSeguro, "03"},
    {edRecibo, "05"},
};

// The code of `tipo`: the bank's own row when it has one, else the row of
// `base`; nullopt when in neither (or the bank's row has no code): the writer
// refuses the title (mensagens::ocorrenciaInvalida).
std::optional<QString> MovimentoDaTabela(std::span<const LinhaMovimento> doBanco, TTipoOcorrencia tipo,
                                         std::span<const LinhaMovimento> base = MovimentosComuns);

// The code of `especie` the same way; `outras` when in neither.
QString EspecieDaTabela(std::span<const LinhaEspecie> doBanco, TEspecieDocumento especie,
                        std::span<const LinhaEspecie> base = EspeciesComuns400, const char* outras = "99");

// Slip abbreviation of a kind: edApoliceSeguro "AP", edCheque "CH",
// edDuplicataMercantil "DM" ... edTriplicataServico "TS"; "" for the kinds
// without one (edAluguel, edContrato, edOutros, edWarrant ...). Banks 001, 104,
// 341 and the fallback 000 use it in FormatarBoleto.
QString SiglaEspecieDocumento(TEspecieDocumento especie);

// Kind code of segment P (positions 107-108): edCheque "01",
// edDuplicataMercantil "02" ... edParcelaConsorcio "22"; "99" for the others.
// Banks 001, 033 and 756 (bank 104 also gives edApoliceSeguro "20").
QString CodigoEspecieCnab240(TEspecieDocumento especie);

// Movement code of segments P and Q (positions 16-17): toRemessaRegistrar "01",
// toRemessaBaixar "02", abatimento "04"/"05", vencimento "06", desconto
// "07"/"08", protesto "09"/"10", toRemessaDispensarJuros and
// toRemessaAlterarNomeEnderecoSacado "31". Any other: nullopt, and the writer
// refuses the title (mensagens::ocorrenciaInvalida). Banks 001, 104, 033, 756.
std::optional<QString> CodigoMovimentoCnab240(TTipoOcorrencia tipo);

// Issue code of segment P (positions 61-62): ebBancoEmite "11",
// ebClienteEmite "22", ebBancoReemite "41", ebBancoNaoReemite "52".
QString CodigoEmissaoCnab240(TEmissaoBoleto emissao);

// TipoOcorrencia of a returned segment T by its occurrence code (positions
// 16-17, as a number): 02 confirmed, 03/30 refused, 06/17 settled, 09 written
// off ... 45 data changed; any other toRetornoOutrasOcorrencias. Banks 001, 104.
TTipoOcorrencia OcorrenciaRetornoCnab240(int codigo);

} // namespace febraban
