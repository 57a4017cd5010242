#include "boleto/banks/tabelas104.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/tabelas_febraban.h"

namespace tabelas104 {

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
    return codigo.toString() + QStringLiteral(" - Outros motivos");
}

const Linha Motivos240[] = {
    {1, u"01 - Codigo do banco invalido"},
    {2, u"02 - Codigo do registro detalhe invalido"},
    {3, u"03 - Codigo do segmento invalido"},
    {5, u"05 - Codigo de movimento invalido"},
    {6, u"06 - Tipo/numero de inscricao do cedente invalido"},
    {7, u"07 - Agencia/conta/DV invalido"},
    {8, u"08 - Nosso numero invalido"},
    {9, u"09 - Nosso numero duplicado"},
    {10, u"10 - Carteira invalida"},
    {11, u"11 - Forma de cadastramento do titulo invalida"},
    {12, u"12 - Tipo de documento invalido"},
    {13, u"13 - Identificacao da emissao do bloqueto invalida"},
    {14, u"14 - Identificacao da distribuicao do bloqueto invalida"},
    {15, u"15 - Caracteristicas da cobranca incompativeis"},
    {16, u"16 - Data de vencimento invalida"},
    {20, u"20 - Valor do titulo invalido"},
    {21, u"21 - Especie do titulo invalida"},
    {23, u"23 - Aceite invalido"},
    {24, u"24 - Data da emissao invalida"},
    {26, u"26 - Codigo de juros de mora invalido"},
    {27, u"27 - Valor/taxa de juros de mora invalido"},
    {28, u"28 - Codigo do desconto invalido"},
    {29, u"29 - Valor do desconto maior ou igual ao valor do titulo"},
    {30, u"30 - Desconto a conceder nao confere"},
    {32, u"32 - Valor do IOF invalido"},
    {33, u"33 - Valor do abatimento invalido"},
    {37, u"37 - Codigo para protesto invalido"},
    {38, u"38 - Prazo para protesto invalido"},
    {40, u"40 - Titulo com ordem de protesto emitida"},
    {42, u"42 - Codigo para baixa/devolucao invalido"},
    {43, u"43 - Prazo para baixa/devolucao invalido"},
    {44, u"44 - Codigo da moeda invalido"},
    {45, u"45 - Nome do sacado nao informado"},
    {46, u"46 - Tipo/numero de inscricao do sacado invalido"},
    {47, u"47 - Endereco do sacado nao informado"},
    {48, u"48 - CEP invalido"},
    {49, u"49 - CEP sem praca de cobranca"},
    {52, u"52 - Unidade da federacao invalida"},
    {53, u"53 - Tipo/numero de inscricao do sacador/avalista invalido"},
    {57, u"57 - Codigo da multa invalido"},
    {58, u"58 - Data da multa invalida"},
    {59, u"59 - Valor/percentual da multa invalido"},
    {60, u"60 - Movimento para titulo nao cadastrado"},
    {61, u"61 - Alteracao da agencia cobradora/DV invalida"},
    {62, u"62 - Tipo de impressao invalido"},
    {63, u"63 - Entrada para titulo ja cadastrado"},
    {68, u"68 - Movimentacao invalida para o titulo"},
    {69, u"69 - Alteracao de dados invalida"},
    {70, u"70 - Apelido do cliente nao cadastrado"},
    {71, u"71 - Erro na composicao do arquivo"},
    {72, u"72 - Lote de servico invalido"},
    {73, u"73 - Codigo do cedente invalido"},
    {74, u"74 - Cedente nao pertence a cobranca eletronica"},
    {75, u"75 - Nome da empresa invalido"},
    {76, u"76 - Nome do banco invalido"},
    {77, u"77 - Codigo da remessa invalido"},
    {78, u"78 - Data/hora de geracao do arquivo invalida"},
    {79, u"79 - Numero sequencial do arquivo invalido"},
    {80, u"80 - Versao do layout do arquivo invalida"},
    {81, u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
    {82, u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
    {83, u"83 - Tipo/numero de inscricao da empresa invalido"},
    {84, u"84 - Tipo de operacao invalido"},
    {85, u"85 - Tipo de servico invalido"},
    {86, u"86 - Forma de lancamento invalida"},
    {87, u"87 - Numero da remessa invalido"},
    {88, u"88 - Numero da remessa menor/igual que da remessa anterior"},
    {89, u"89 - Lote de servico divergente"},
    {90, u"90 - Numero sequencial do registro invalido"},
    {91, u"91 - Erro na sequencia de segmento do registro detalhe"},
    {92, u"92 - Codigo de movimento divergente entre grupo de segmentos"},
    {93, u"93 - Quantidade de registros no lote invalida"},
    {94, u"94 - Quantidade de registros no lote divergente"},
    {95, u"95 - Quantidade de lotes do arquivo invalida"},
    {96, u"96 - Quantidade de lotes no arquivo divergente"},
    {97, u"97 - Quantidade de registros no arquivo invalida"},
    {98, u"98 - Quantidade de registros no arquivo divergente"},
};

const Linha Motivos400[] = {
    {1, u"01 - Movimento sem Cedente Correspondente"},
    {2, u"02 - Movimento sem Titulo Correspondente"},
    {8, u"08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, u"09 - Nosso Numero nao Pertence ao Cedente"},
    {10, u"10 - Inclusao de Titulo ja Existente"},
    {12, u"12 - Movimento  Duplicado"},
    {13, u"13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20, u"20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"},
    {21, u"21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no Sistema)"},
    {45, u"45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, u"49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, u"50 - Movimento Invalido para Titulo Protestado"},
    {54, u"54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, u"55 - Titulo ja com Opcao de Devolucao"},
    {56, u"56 - Processo de Protesto em Andamento"},
    {57, u"57 - Titulo ja com Opcao de Protesto"},
    {58, u"58 - Processo de Devolucao em Andamento"},
    {59, u"59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, u"76 - Alteracao de Prazo de Protesto Invalida"},
    {77, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, u"81 - CEP  do  Sacado  Inválido"},
    {82, u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

} // namespace

QString MotivoRejeicaoCnab240(QStringView codigo)
{
    return procurar(Motivos240, codigo);
}

QString MotivoRejeicaoCnab400(QStringView codigo)
{
    return procurar(Motivos400, codigo);
}

constexpr febraban::OcorrenciaRetorno OcorrenciasRetorno400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados},
    {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados},
    {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados},
    {30, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {24, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {31, toRetornoManutencaoTituloVencido},
    {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasRetorno400, codigo);
}

} // namespace tabelas104
