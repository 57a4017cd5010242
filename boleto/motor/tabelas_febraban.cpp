#include "boleto/motor/tabelas_febraban.h"

namespace febraban {

QString SiglaEspecieDocumento(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro:
        return QStringLiteral("AP");
    case edCheque:
        return QStringLiteral("CH");
    case edDuplicataMercantil:
        return QStringLiteral("DM");
    case edDuplicataMercantilIndicacao:
        return QStringLiteral("DMI");
    case edDuplicataRural:
        return QStringLiteral("DR");
    case edDuplicataServico:
        return QStringLiteral("DS");
    case edDuplicataServicoIndicacao:
        return QStringLiteral("DSI");
    case edFatura:
        return QStringLiteral("FAT");
    case edLetraCambio:
        return QStringLiteral("LC");
    case edMensalidadeEscolar:
        return QStringLiteral("ME");
    case edNotaCreditoComercial:
        return QStringLiteral("NCC");
    case edNotaCreditoExportacao:
        return QStringLiteral("NCE");
    case edNotaCreditoIndustrial:
        return QStringLiteral("NCI");
    case edNotaCreditoRural:
        return QStringLiteral("NCR");
    case edNotaDebito:
        return QStringLiteral("ND");
    case edNotaPromissoria:
        return QStringLiteral("NP");
    case edNotaPromissoriaRural:
        return QStringLiteral("NPR");
    case edNotaSeguro:
        return QStringLiteral("NS");
    case edParcelaConsorcio:
        return QStringLiteral("PC");
    case edRecibo:
        return QStringLiteral("RC");
    case edTriplicataMercantil:
        return QStringLiteral("TM");
    case edTriplicataServico:
        return QStringLiteral("TS");
    default:
        return QString();
    }
}

QString CodigoEspecieCnab240(TEspecieDocumento especie)
{
    switch (especie) {
    case edCheque:
        return QStringLiteral("01");
    case edDuplicataMercantil:
        return QStringLiteral("02");
    case edDuplicataMercantilIndicacao:
        return QStringLiteral("03");
    case edDuplicataServico:
        return QStringLiteral("04");
    case edDuplicataServicoIndicacao:
        return QStringLiteral("05");
    case edDuplicataRural:
        return QStringLiteral("06");
    case edLetraCambio:
        return QStringLiteral("07");
    case edNotaCreditoComercial:
        return QStringLiteral("08");
    case edNotaCreditoExportacao:
        return QStringLiteral("09");
    case edNotaCreditoIndustrial:
        return QStringLiteral("10");
    case edNotaCreditoRural:
        return QStringLiteral("11");
    case edNotaPromissoria:
        return QStringLiteral("12");
    case edNotaPromissoriaRural:
        return QStringLiteral("13");
    case edTriplicataMercantil:
        return QStringLiteral("14");
    case edTriplicataServico:
        return QStringLiteral("15");
    case edNotaSeguro:
        return QStringLiteral("16");
    case edRecibo:
        return QStringLiteral("17");
    case edFatura:
        return QStringLiteral("18");
    case edNotaDebito:
        return QStringLiteral("19");
    case edMensalidadeEscolar:
        return QStringLiteral("21");
    case edParcelaConsorcio:
        return QStringLiteral("22");
    default:
        return QStringLiteral("99");
    }
}

std::optional<QString> CodigoMovimentoCnab240(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaRegistrar:
        return QStringLiteral("01");
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
        return QStringLiteral("05");
    case toRemessaAlterarVencimento:
        return QStringLiteral("06");
    case toRemessaConcederDesconto:
        return QStringLiteral("07");
    case toRemessaCancelarDesconto:
        return QStringLiteral("08");
    case toRemessaProtestar:
        return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("10");
    case toRemessaDispensarJuros:
        return QStringLiteral("31");
    case toRemessaAlterarNomeEnderecoSacado:
        return QStringLiteral("31");
    default:
        return std::nullopt;
    }
}

QString CodigoEmissaoCnab240(TEmissaoBoleto emissao)
{
    switch (emissao) {
    case ebBancoEmite:
        return QStringLiteral("11");
    case ebClienteEmite:
        return QStringLiteral("22");
    case ebBancoReemite:
        return QStringLiteral("41");
    case ebBancoNaoReemite:
        return QStringLiteral("52");
    }
    return QString();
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
