#include "boleto/banks/tabelas341.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/tabelas_febraban.h"

namespace tabelas341 {

namespace {

struct Linha {
    int codigo;
    const char16_t* texto;
};

template <std::size_t N>
const char16_t* procurar(const Linha (&tabela)[N], int codigo)
{
    for (const Linha& l : tabela)
        if (l.codigo == codigo)
            return l.texto;
    return nullptr;
}

const Linha Ocorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"},
    {4, u"04-ALTERAÇÃO DE DADOS - NOVA ENTRADA"},
    {5, u"05-ALTERAÇÃO DE DADOS - BAIXA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {8, u"08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, u"09-BAIXA SIMPLES"},
    {10, u"10-BAIXA POR TER SIDO LIQUIDADO"},
    {11, u"11-EM SER (SÓ NO RETORNO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-BAIXAS REJEITADAS (NOTA 20 - TABELA 4)"},
    {16, u"16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"},
    {17, u"17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)"},
    {18, u"18-COBRANÇA CONTRATUAL - INSTRUÇÕES/ALTERAÇÕES REJEITADAS/PENDENTES (NOTA 20 - TABELA 5)"},
    {19, u"19-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE PROTESTO"},
    {20, u"20-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO/TARIFA"},
    {21, u"21-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE NÃO PROTESTAR"},
    {23, u"23-PROTESTO ENVIADO A CARTÓRIO/TARIFA"},
    {24, u"24-INSTRUÇÃO DE PROTESTO REJEITADA/SUSTADA/PENDENTE (NOTA 20 - TABELA 7)"},
    {25, u"25-ALEGAÇÕES DO SACADO (NOTA 20 - TABELA 6)"},
    {26, u"26-TARIFA DE AVISO DE COBRANÇA"},
    {27, u"27-TARIFA DE EXTRATO POSIÇÃO"},
    {28, u"28-TARIFA DE RELAÇÃO DAS LIQUIDAÇÕES"},
    {29, u"29-TARIFA DE MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {30, u"30-DÉBITO MENSAL DE TARIFAS (PARA ENTRADAS E BAIXAS)"},
    {32, u"32-BAIXA POR TER SIDO PROTESTADO"},
    {33, u"33-CUSTAS DE PROTESTO"},
    {34, u"34-CUSTAS DE SUSTAÇÃO"},
    {35, u"35-CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {36, u"36-CUSTAS DE EDITAL"},
    {37, u"37-TARIFA DE EMISSÃO DE BOLETO/TARIFA DE ENVIO DE DUPLICATA"},
    {38, u"38-TARIFA DE INSTRUÇÃO"},
    {39, u"39-TARIFA DE OCORRÊNCIAS"},
    {40, u"40-TARIFA MENSAL DE EMISSÃO DE BOLETO/TARIFA MENSAL DE ENVIO DE DUPLICATA"},
    {41, u"41-DÉBITO MENSAL DE TARIFAS - EXTRATO DE POSIÇÃO"},
    {42, u"42-DÉBITO MENSAL DE TARIFAS - OUTRAS INSTRUÇÕES"},
    {43, u"43-DÉBITO MENSAL DE TARIFAS - MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {44, u"44-DÉBITO MENSAL DE TARIFAS - OUTRAS OCORRÊNCIAS"},
    {45, u"45-DÉBITO MENSAL DE TARIFAS - PROTESTO"},
    {46, u"46-DÉBITO MENSAL DE TARIFAS - SUSTAÇÃO DE PROTESTO"},
    {47, u"47-BAIXA COM TRANSFERÊNCIA PARA DESCONTO"},
    {48, u"48-CUSTAS DE SUSTAÇÃO JUDICIAL"},
    {51, u"51-TARIFA MENSAL REFERENTE A ENTRADAS BANCOS CORRESPONDENTES NA CARTEIRA"},
    {52, u"52-TARIFA MENSAL BAIXAS NA CARTEIRA"},
    {53, u"53-TARIFA MENSAL BAIXAS EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {54, u"54-TARIFA MENSAL DE LIQUIDAÇÕES NA CARTEIRA"},
    {55, u"55-TARIFA MENSAL DE LIQUIDAÇÕES EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {56, u"56-CUSTAS DE IRREGULARIDADE"},
    {57, u"57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"},
};

const Linha Motivos[] = {
    {3, u"AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
    {4, u"ESTADO - SIGLA DO ESTADO INVÁLIDA"},
    {5, u"DATA VENCIMENTO - PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, u"VALOR DO TÍTULO - VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, u"NOME DO SACADO - NÃO INFORMADO OU DESLOCADO"},
    {9, u"AGÊNCIA/CONTA - AGÊNCIA ENCERRADA"},
    {10, u"LOGRADOURO - NÃO INFORMADO OU DESLOCADO"},
    {11, u"CEP\t- CEP NÃO NUMÉRICO"},
    {12, u"SACADOR / AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, u"ESTADO/CEP - CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, u"NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, u"NOSSO NÚMERO - NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, u"DATA DE ENTRADA - DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, u"OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
    {21, u"AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO "
         u"SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU  ENCERRANDO"},
    {22, u"CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {27, u"CGC INAPTO - CGC DO CEDENTE INAPTO"},
    {29, u"CÓDIGO EMPRESA - CATEGORIA DA CONTA INVÁLIDA"},
    {35, u"VALOR DO IOF - IOF MAIOR QUE 5%"},
    {36, u"QTDADE DE MOEDA - QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, u"CGC/CPF DO SACADO - NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, u"NOSSO NÚMERO - NOSSO NÚMERO FORA DE FAIXA"},
    {52, u"AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, u"AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE  - COBRANÇA MENSAGEM"},
    {54, u"DATA DE VENCTO - BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, u"DEP/BCO CORRESP - CEP NÃO PERTENCE A DEPOSITÁRIA INFORMADA"},
    {56, u"DT VENCTO/BCO CORRESP - VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, u"DATA DE VENCTO - CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, u"ABATIMENTO - VALOR DO ABATIMENTO INVÁLIDO"},
    {61, u"JUROS DE MORA - JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, u"DESCONTO - VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO"},
    {63, u"IMPORTÂNCIA POR DIA DE DESCONTO - NÃO PERMITIDO"},
    {64, u"EMISSÃO DO TÍTULO - DATA DE EMISSÃO DO TÍTULO INVÁLIDA (VENDOR)"},
    {65, u"TAXA FINANCTO - TAXA INVÁLIDA (VENDOR)"},
    {66, u"DATA DE VENCTO - INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, u"VALOR/QTIDADE - VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, u"CARTEIRA - CARTEIRA INVÁLIDA"},
    {98, u"FLASH INVÁLIDO - REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {99, u"FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};

} // namespace

constexpr febraban::OcorrenciaRetorno OcorrenciasRetorno400[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {16, toRetornoComandoRecusado},
    {17, toRetornoComandoRecusado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {26, toRetornoDebitoTarifas},
    {27, toRetornoDebitoTarifas},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas},
    {30, toRetornoDebitoTarifas},
    {33, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas},
    {37, toRetornoDebitoTarifas},
    {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas},
    {40, toRetornoDebitoTarifas},
    {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas},
    {43, toRetornoDebitoTarifas},
    {44, toRetornoDebitoTarifas},
    {48, toRetornoDebitoTarifas},
    {51, toRetornoDebitoTarifas},
    {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas},
    {54, toRetornoDebitoTarifas},
    {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas},
    {32, toRetornoProtestado},
    {34, toRetornoDespesasProtesto},
    {45, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto},
    {46, toRetornoDespesasSustacaoProtesto},
};

TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasRetorno400, codigo);
}

TEspecieDocumento EspecieRetorno400(QStringView codigo)
{
    switch (bancos::NumeroDoCodigo(codigo)) {
    case 1:
        return edDuplicataMercantil;
    case 2:
        return edNotaPromissoria;
    case 3:
        return edNotaSeguro;
    case 4:
        return edMensalidadeEscolar;
    case 5:
        return edRecibo;
    case 6:
        return edContrato;
    case 7:
        return edCosseguros;
    case 8:
        return edDuplicataServico;
    case 9:
        return edLetraCambio;
    case 13:
        return edNotaDebito;
    default:
        return edOutros;
    }
}

QString VerificaOcorrenciaOriginal(QStringView codigo)
{
    const char16_t* t = procurar(Ocorrencias, bancos::NumeroDoCodigo(codigo));
    return t ? QString::fromUtf16(t) : QString();
}

QString VerificaMotivoRejeicaoComando(QStringView campo)
{
    QString resultado;
    for (qsizetype i = 0; i + 2 <= campo.size() && i < 8; i += 2) {
        const QStringView par = campo.mid(i, 2);
        if (par.trimmed().isEmpty())
            continue;
        if (const char16_t* t = procurar(Motivos, bancos::NumeroDoCodigo(par)))
            resultado = QString::fromUtf16(t);
    }
    return resultado;
}

} // namespace tabelas341
