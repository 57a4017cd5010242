// The description tables of Santander's CNAB 240 return: occurrences, and the
// reasons of each occurrence that has them.
#include "boleto/banks/banco033.h"

#include "boleto/banks/comum_bancos.h"

namespace {

struct Linha {
    int codigo;
    const char16_t* texto;
};

template <std::size_t N>
QString procurar(const Linha (&tabela)[N], int codigo)
{
    for (const Linha& l : tabela)
        if (l.codigo == codigo)
            return QString::fromUtf16(l.texto);
    return QString();
}

// A field read as one whole number, for the tables (codes 1 to 99): -1 when
// it is blank, holds anything but digits, or is a number no table has.
int numeroDoCampo(QStringView campo)
{
    QStringView t = campo.trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return -1;
    while (t.size() > 1 && t.front() == u'0')
        t = t.mid(1);
    return t.size() > 2 ? -1 : bancos::NumeroDoCodigo(t);
}

const Linha Ocorrencias[] = {
    {2, u"02-Entrada confirmada"},
    {3, u"03-Entrada rejeitada"},
    {4, u"04-Transferencia de carteira/entrada"},
    {5, u"05-Transferencia de carteira/baixa"},
    {6, u"06-Liquidação"},
    {9, u"09-Baixa"},
    {11, u"11-Titulos em carteira /em ser/"},
    {12, u"12-Confirmação recebimento instrução de abatimento"},
    {13, u"13-Confirmação recebimento instrução de cancelamento abatimento"},
    {14, u"14-Confirmação recebimento instrução alteração de vencimento"},
    {15, u"15-Franco de pagamento"},
    {17, u"17-Liquidação após baixa ou liquidação título não registrado"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Confirmação recebimento instrução de sustação/cancelamento de protesto"},
    {23, u"23-Remessa a cartorio"},
    {24, u"24-Retirada de cartorio e manutenção em carteira"},
    {25, u"25-Protestado e baixado /baixa por ter sido protestado/"},
    {26, u"26-Instrução rejeitada"},
    {27, u"27-Confirmação do pedido de alteração de outros dados"},
    {28, u"28-Manutenção de tarifas/custas"},
    {29, u"29-Ocorrencias do sacado"},
    {30, u"30-Alteração de dados rejeitada"},
};

// Occurrences 02, 03, 26 and 30.
const Linha Rejeicoes[] = {
    {1, u"01-Código do banco inválido"},
    {2, u"02-Código do registro detalhe inválido"},
    {3, u"03-Código do segmento inválido"},
    {4, u"04-Código de movimento não permitido para a carteira"},
    {5, u"05-Código de movimento inválido"},
    {6, u"06-Tipo/número de inscrição do cedente inválidos"},
    {7, u"07-Agência/conta/dígito inválidos"},
    {8, u"08-Nosso número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {11, u"11-Forma de cadastramento do título inválida"},
    {12, u"12-Tipo de documento inválido"},
    {13, u"13-Identificação da emissão do boleto inválida"},
    {14, u"14-Identificação da distribuição do boleto inválida"},
    {15, u"15-Características da cobrança incompatíveis"},
    {16, u"16-Data de vencimento inválida"},
    {17, u"17-Data de vencimento anterior à data de emissão"},
    {18, u"18-Vencimento fora do prazo de operação"},
    {19, u"19-Título a cargo de banco correspondente com vencimento inferior ao prazo mínimo"},
    {20, u"20-Valor do título inválido"},
    {21, u"21-Espécie do título inválida"},
    {22, u"22-Espécie do título não permitida para a carteira"},
    {23, u"23-Aceite inválido"},
    {24, u"24-Data de emissão inválida"},
    {25, u"25-Data de emissão posterior à data de entrada"},
    {26, u"26-Código de juros de mora inválido"},
    {27, u"27-Valor/taxa de juros de mora inválido"},
    {28, u"28-Código de desconto inválido"},
    {29, u"29-Valor do desconto maior ou igual ao valor do título"},
    {30, u"30-Desconto a conceder não confere"},
    {31, u"31-Concessão de desconto: já existe desconto anterior"},
    {32, u"32-Valor do IOF inválido"},
    {33, u"33-Valor do abatimento inválido"},
    {34, u"34-Valor do abatimento maior ou igual ao valor do título"},
    {35, u"35-Abatimento a conceder não confere"},
    {36, u"36-Concessão de abatimento: já existe abatimento anterior"},
    {37, u"37-Código de protesto inválido"},
    {38, u"38-Prazo de protesto inválido"},
    {39, u"39-Pedido de protesto não permitido para o título"},
    {40, u"40-Título com ordem de protesto emitida"},
    {41, u"41-Pedido de cancelamento/sustação para título sem instrução de protesto"},
    {42, u"42-Código de baixa/devolução inválido"},
    {43, u"43-Prazo de baixa/devolução inválido"},
    {44, u"44-Código da moeda inválido"},
    {45, u"45-Nome do sacado não informado"},
    {46, u"46-Tipo/número de inscrição do sacado inválidos"},
    {47, u"47-Endereço do sacado não informado"},
    {48, u"48-CEP inválido"},
    {49, u"49-CEP sem praça de cobrança"},
    {50, u"50-CEP de banco correspondente"},
    {51, u"51-CEP incompatível com a unidade da federação"},
    {52, u"52-Unidade da federação inválida"},
    {53, u"53-Tipo/número de inscrição do sacador/avalista inválidos"},
    {54, u"54-Sacador/avalista não informado"},
    {55, u"55-Nosso número no banco correspondente não informado"},
    {56, u"56-Código do banco correspondente não informado"},
    {57, u"57-Código da multa inválido"},
    {58, u"58-Data da multa inválida"},
    {59, u"59-Valor/percentual da multa inválido"},
    {60, u"60-Movimento para título não cadastrado"},
    {61, u"61-Alteração da agência cobradora inválida"},
    {62, u"62-Tipo de impressão inválido"},
    {63, u"63-Entrada para título já cadastrada"},
    {64, u"64-Número da linha inválido"},
    {65, u"65-Código do banco para débito inválido"},
    {66, u"66-Agência/conta/dígito para débito inválidos"},
    {67, u"67-Dados para débito incompatíveis com a emissão do boleto"},
    {68, u"68-Débito automático agendado"},
    {69, u"69-Débito não agendado: erro nos dados da remessa"},
    {70, u"70-Débito não agendado: sacado não consta do cadastro de autorizantes"},
    {71, u"71-Débito não agendado: cedente não autorizado pelo sacado"},
    {72, u"72-Débito não agendado: cedente não participa do débito automático"},
    {73, u"73-Débito não agendado: moeda diferente de real"},
    {74, u"74-Débito não agendado: data de vencimento inválida"},
    {75, u"75-Débito não agendado: título não registrado, conforme pedido"},
    {76, u"76-Débito não agendado: tipo/número de inscrição do debitado inválidos"},
    {77, u"77-Transferência para desconto não permitida para a carteira do título"},
    {78, u"78-Data inferior ou igual ao vencimento para débito automático"},
    {79, u"79-Data de juros de mora inválida"},
    {80, u"80-Data do desconto inválida"},
    {81, u"81-Tentativas de débito esgotadas: título baixado"},
    {82, u"82-Tentativas de débito esgotadas: título pendente"},
    {83, u"83-Limite excedido"},
    {84, u"84-Número de autorização inexistente"},
    {85, u"85-Título com pagamento vinculado"},
    {86, u"86-Seu número inválido"},
    {88, u"88-Arquivo em duplicidade"},
    {99, u"99-Contrato inexistente"},
};

// Occurrence 28.
const Linha Tarifas[] = {
    {1, u"01-Tarifa de extrato de posição"},
    {2, u"02-Tarifa de manutenção de título vencido"},
    {3, u"03-Tarifa de sustação"},
    {4, u"04-Tarifa de Protesto"},
    {5, u"05-Tarifa de outras instruções"},
    {6, u"06-Tarifa de outras ocorrencias"},
    {7, u"07-Tarifa de envio de duplicata ao sacado"},
    {8, u"08-Custas de protesto"},
    {9, u"09-Custas de sustação de protestos"},
    {10, u"10-Custas de cartório distribuidor"},
    {11, u"11-Custas de edital"},
    {12, u"12-Tarifa sobre devolução de título vencido"},
    {13, u"13-Tarifa sobre registro cobrada na baixa/liquidação"},
    {14, u"14-Tarifa sobre reapresentação automática"},
    {15, u"15-Tarifa sobre rateio de crédito"},
    {16, u"16-Tarifa sobre informações via fax"},
    {17, u"17-Tarifa sobre prorrogação de vencimento"},
    {18, u"18-Tarifa sobre alteração de abatimento/desconto"},
    {19, u"19-Tarifa sobre arquivo mensal (em ser)"},
    {20, u"20-Tarifa de emissão de bloqueto pré-emitido pelo banco"},
};

// Occurrences 06, 09 and 17.
const Linha Liquidacoes[] = {
    {1, u"01-Por saldo"},
    {2, u"02-Por Conta"},
    {3, u"03-No próprio banco"},
    {4, u"04-Compensação eletrônica"},
    {5, u"05-Compensação convencional"},
    {6, u"06-Por meio eletônico"},
    {7, u"07-Após feriado local"},
    {8, u"08-Em cartório"},
    {9, u"09-Comandada banco"},
    {10, u"10-Comandada cliente arquivo"},
    {11, u"11-Comandada cliente on-line"},
    {12, u"12-Decurso prazo - Cliente"},
    {13, u"13-Decurso prazo - Banco"},
    {14, u"14-Protestado"},
    {15, u"15-Título excluído"},
};

enum class TabelaMotivos { Nenhuma, Rejeicoes, Tarifas, Liquidacoes };

TabelaMotivos tabelaDe(QStringView ocorrencia)
{
    switch (bancos::NumeroDoCodigo(ocorrencia)) {
    case 2:
    case 3:
    case 26:
    case 30:
        return TabelaMotivos::Rejeicoes;
    case 28:
        return TabelaMotivos::Tarifas;
    case 6:
    case 9:
    case 17:
        return TabelaMotivos::Liquidacoes;
    default:
        return TabelaMotivos::Nenhuma;
    }
}

} // namespace

QString TBanco033::VerificaOcorrenciaOriginal(QStringView codigo, TLayoutArquivo layout)
{
    if (layout != laCNAB240)
        return QString();
    return procurar(Ocorrencias, bancos::NumeroDoCodigo(codigo));
}

bool TBanco033::OcorrenciaTemMotivos(QStringView ocorrencia)
{
    return tabelaDe(ocorrencia) != TabelaMotivos::Nenhuma;
}

QString TBanco033::VerificaMotivoRejeicaoComando(QStringView ocorrencia, QStringView motivo, TLayoutArquivo layout)
{
    const QStringView m = motivo.trimmed();
    if (layout != laCNAB240 || m.isEmpty() || m == u"00")
        return QString();
    const int n = numeroDoCampo(m);
    switch (tabelaDe(ocorrencia)) {
    case TabelaMotivos::Rejeicoes:
        return procurar(Rejeicoes, n);
    case TabelaMotivos::Tarifas:
        return procurar(Tarifas, n);
    case TabelaMotivos::Liquidacoes:
        return procurar(Liquidacoes, n);
    case TabelaMotivos::Nenhuma:
        break;
    }
    return QString();
}
