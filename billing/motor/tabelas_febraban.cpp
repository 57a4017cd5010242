#include "billing/motor/tabelas_febraban.h"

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

TTipoOcorrencia OcorrenciaRetornoCnab240(int codigo)
{
    switch (codigo) {
    case 2:
        return toRetornoRegistroConfirmado;
    case 3:
    case 30:
        return toRetornoRegistroRecusado;
    case 6:
    case 17:
        return toRetornoLiquidado;
    case 9:
        return toRetornoBaixado;
    case 12:
        return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13:
        return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14:
        return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19:
        return toRetornoRecebimentoInstrucaoProtestar;
    case 20:
        return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23:
        return toRetornoEncaminhadoACartorio;
    case 24:
        return toRetornoRetiradoDeCartorio;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoComandoRecusado;
    case 27:
        return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28:
        return toRetornoDebitoTarifas;
    case 36:
        return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37:
        return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43:
        return toRetornoProtestoOuSustacaoEstornado;
    case 44:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 45:
        return toRetornoDadosAlterados;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

} // namespace febraban
