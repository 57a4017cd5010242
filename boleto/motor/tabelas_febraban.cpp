#include "boleto/motor/tabelas_febraban.h"

namespace febraban {

namespace {

// The code of `valor` in the bank's rows, else in `base`; null when in neither
// or when the bank's row has none.
template <typename Linha, typename T>
const char* codigoDe(std::span<const Linha> doBanco, std::span<const Linha> base, T valor, T Linha::*chave)
{
    for (const Linha& l : doBanco)
        if (l.*chave == valor)
            return l.codigo;
    for (const Linha& l : base)
        if (l.*chave == valor)
            return l.codigo;
    return nullptr;
}

constexpr LinhaEspecie SiglasEspecie[] = {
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
};

// Segment P's kinds: a table of its own, FEBRABAN's numbering.
constexpr LinhaEspecie EspeciesCnab240[] = {
    {edCheque, "01"},
    {edDuplicataMercantil, "02"},
    {edDuplicataMercantilIndicacao, "03"},
    {edDuplicataServico, "04"},
    {edDuplicataServicoIndicacao, "05"},
    {edDuplicataRural, "06"},
    {edLetraCambio, "07"},
    {edNotaCreditoComercial, "08"},
    {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"},
    {edNotaCreditoRural, "11"},
    {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"},
    {edTriplicataMercantil, "14"},
    {edTriplicataServico, "15"},
    {edNotaSeguro, "16"},
    {edRecibo, "17"},
    {edFatura, "18"},
    {edNotaDebito, "19"},
    {edMensalidadeEscolar, "21"},
    {edParcelaConsorcio, "22"},
};

// CNAB 240 movements: the common ones and FEBRABAN's own.
constexpr LinhaMovimento MovimentosCnab240[] = {
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

struct LinhaEmissao {
    TEmissaoBoleto emissao;
    const char* codigo;
};

constexpr LinhaEmissao EmissoesCnab240[] = {
    {ebBancoEmite, "11"},
    {ebClienteEmite, "22"},
    {ebBancoReemite, "41"},
    {ebBancoNaoReemite, "52"},
};

} // namespace

std::optional<QString> MovimentoDaTabela(std::span<const LinhaMovimento> doBanco, TTipoOcorrencia tipo,
                                         std::span<const LinhaMovimento> base)
{
    const char* codigo = codigoDe(doBanco, base, tipo, &LinhaMovimento::tipo);
    return codigo ? std::optional<QString>(QString::fromLatin1(codigo)) : std::nullopt;
}

QString EspecieDaTabela(std::span<const LinhaEspecie> doBanco, TEspecieDocumento especie,
                        std::span<const LinhaEspecie> base, const char* outras)
{
    const char* codigo = codigoDe(doBanco, base, especie, &LinhaEspecie::especie);
    return QString::fromLatin1(codigo ? codigo : outras);
}

QString SiglaEspecieDocumento(TEspecieDocumento especie)
{
    return EspecieDaTabela(SiglasEspecie, especie, {}, "");
}

QString CodigoEspecieCnab240(TEspecieDocumento especie)
{
    return EspecieDaTabela(EspeciesCnab240, especie, {});
}

std::optional<QString> CodigoMovimentoCnab240(TTipoOcorrencia tipo)
{
    return MovimentoDaTabela(MovimentosCnab240, tipo);
}

QString CodigoEmissaoCnab240(TEmissaoBoleto emissao)
{
    return QString::fromLatin1(codigoDe<LinhaEmissao>(EmissoesCnab240, {}, emissao, &LinhaEmissao::emissao));
}

TTipoOcorrencia TipoDaOcorrencia(std::span<const OcorrenciaRetorno> tabela, int codigo,
                                 std::span<const OcorrenciaRetorno> base)
{
    for (const OcorrenciaRetorno& o : tabela)
        if (o.codigo == codigo)
            return o.tipo;
    for (const OcorrenciaRetorno& o : base)
        if (o.codigo == codigo)
            return o.tipo;
    return toRetornoOutrasOcorrencias;
}

constexpr febraban::OcorrenciaRetorno OcorrenciasRetornoCnab240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {30, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {17, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoProtestado},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, toRetornoDebitoTarifas},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

TTipoOcorrencia OcorrenciaRetornoCnab240(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasRetornoCnab240, codigo);
}

} // namespace febraban
