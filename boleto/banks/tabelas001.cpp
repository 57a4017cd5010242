#include "boleto/banks/tabelas001.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/tabelas_febraban.h"

namespace tabelas001 {

namespace {

struct Linha {
    int codigo;
    const char16_t* texto;
};

template <std::size_t N>
QString procurar(const Linha (&tabela)[N], QStringView codigo)
{
    const int n = bancos::NumeroDoCodigo(codigo);
    for (const Linha& l : tabela)
        if (l.codigo == n)
            return QString::fromUtf16(l.texto);
    return QString();
}

const Linha Ocorrencias[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};

const Linha Motivos[] = {
    {1, u"01-Identificação inválida"},
    {2, u"02-Variação da carteira inválida"},
    {3, u"03-Valor dos juros por um dia inválido"},
    {4, u"04-Valor do desconto inválido"},
    {5, u"05-Espécie de título inválida para carteira"},
    {6, u"06-Espécie de valor variável inválida"},
    {7, u"07-Prefixo da agência usuária inválido"},
    {8, u"08-Valor do título/apólice inválido"},
    {9, u"09-Data de vencimento inválida"},
    {10, u"10-Fora do prazo"},
    {11, u"11-Inexistência de margem para desconto"},
    {12, u"12-O banco não tem agência na praça do sacado"},
    {13, u"13-Razões cadastrais"},
    {14, u"14-Sacado interligado com o sacador"},
    {15, u"15-Título sacado contra órgão do poder público"},
    {16, u"16-Título preenchido de forma irregular"},
    {17, u"17-Título rasurado"},
    {18, u"18-Endereço do sacado não localizado ou incompleto"},
    {19, u"19-Código do cedente inválido"},
    {20, u"20-Nome/endereço do cliente não informado"},
    {21, u"21-Carteira inválida"},
    {22, u"22Quantidade de valor variável inválida"},
    {23, u"23-Faixa nosso número excedida"},
    {24, u"24-Valor do abatimento inválido"},
    {25, u"25-Novo número do título dado pelo cedente inválido"},
    {26, u"26-Valor do IOF de seguro inválido"},
    {27, u"27-Nome do sacado/cedente inválido"},
    {28, u"28-Data do novo vencimento inválida"},
    {29, u"29-Endereço não informado"},
    {30, u"30-Registro de título já liquidado"},
    {31, u"31-Número do borderô inválido"},
    {32, u"32-Nome da pessoa autorizada inválido"},
    {33, u"33-Nosso número já existente"},
    {34, u"34-Número da prestação do contrato inválido"},
    {35, u"35-Percentual de desconto inválido"},
    {36, u"36-Dias para protesto inválido"},
    {37, u"37-Data de emissão do título inválida"},
    {38, u"38-Data do vencimento anterior à data da emissão do título"},
    {39, u"39-Comando de alteração indevido para a carteira"},
    {40, u"40-Tipo de moeda inválido"},
    {41, u"41-Abatimento não permitido"},
    {42, u"42-CEP do sacado inválido ou não localizado"},
    {43, u"43-Código de unidade variável incompatível com a data de emissão do título"},
    {44, u"44-Dados para débito ao sacado inválidos"},
    {45, u"45-Carteira/variação encerrada"},
    {46, u"46-Convênio encerrado"},
    {47, u"47-Título tem valor diverso do informado"},
    {48, u"48-Motivo de baixa inválido para a carteira"},
    {49, u"49-Abatimento a cancelar não consta do título"},
    {50, u"50-Comando incompatível com a carteira"},
    {51, u"51-Código do convenente inválido"},
    {52, u"52-Abatimento igual ou maior que o valor do título"},
    {53, u"53-Título já se encontra na situação pretendida"},
    {54, u"54-Título fora do prazo admitido para a conta"},
    {55, u"55-Novo vencimento fora dos limites"},
    {56, u"56-Título não se encontra em ser"},
    {57, u"57-Situação do título não permite o comando"},
    {58, u"58-Desconto não cadastrado para o título"},
    {59, u"59-Data do desconto inválida"},
    {60, u"60-Prazo para protesto inválido"},
    {61, u"61-Comando não permitido para título em cartório"},
    {62, u"62-Título em cobrança descontada"},
    {63, u"63-DV do nosso número inválido"},
    {64, u"64-Título não passível de débito/baixa - situação anormal"},
    {65, u"65-Valor do IOF incompatível com a espécie do título"},
    {66, u"66-Título/carne rejeitado"},
    {80, u"80-Nosso número inválido"},
    {81, u"81-Data para concessão do desconto inválida"},
    {82, u"82-CEP do sacado inválido"},
    {83, u"83-Carteira/variação não localizada no cedente"},
    {84, u"84-Título não localizado na existencia"},
    {99, u"99-Outros motivos"},
};

} // namespace

namespace {

constexpr febraban::LinhaMovimento Movimentos400[] = {
    {toRemessaDebitarEmConta, "03"},
    {toRemessaAlterarNumeroControle, "07"},
    {toRemessaDispensarJuros, "11"},
    {toRemessaAlterarNomeEnderecoSacado, "12"},
};

constexpr febraban::LinhaEspecie Especies400[] = {
    {edLetraCambio, "08"},      {edWarrant, "09"},           {edCheque, "10"},
    {edDuplicataServico, "12"}, {edNotaDebito, "13"},        {edApoliceSeguro, "15"},
    {edDividaAtivaUniao, "25"}, {edDividaAtivaEstado, "26"}, {edDividaAtivaMunicipio, "27"},
};

} // namespace

std::optional<QString> CodigoMovimento400(TTipoOcorrencia tipo)
{
    return febraban::MovimentoDaTabela(Movimentos400, tipo);
}

QString CodigoEspecie400(TEspecieDocumento especie)
{
    return febraban::EspecieDaTabela(Especies400, especie);
}

constexpr febraban::OcorrenciaRetorno Ocorrencias400[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidado},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidado},
    {8, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoCancelado},
    {72, toRetornoTipoCobrancaAlterado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

std::span<const febraban::OcorrenciaRetorno> OcorrenciasRetorno400()
{
    return Ocorrencias400;
}

TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    return febraban::TipoDaOcorrencia(Ocorrencias400, codigo);
}

QString VerificaOcorrenciaOriginal(QStringView codigo)
{
    return procurar(Ocorrencias, codigo);
}

QString VerificaMotivoRejeicaoComando(QStringView codigo)
{
    return procurar(Motivos, codigo);
}

} // namespace tabelas001
