// The code and description tables of banks 001, 104 and 341 (shared with the
// banks that reuse them): every code the layouts list has its row, the texts
// the layouts quote are word for word, and codes without a row give what the
// readers expect.
#include "boleto/banks/tabelas001.h"
#include "boleto/banks/tabelas104.h"
#include "boleto/banks/tabelas341.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

namespace {

QString dois(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST(Tabelas001, MotivosEOcorrencias)
{
    // Reasons: codes 01 to 66, 80 to 84 and 99.
    QList<int> codigos;
    for (int c = 1; c <= 66; ++c)
        codigos << c;
    codigos << 80 << 81 << 82 << 83 << 84 << 99;
    for (int c : codigos) {
        const QString texto = tabelas001::VerificaMotivoRejeicaoComando(dois(c));
        EXPECT_TRUE(texto.startsWith(dois(c))) << c;
        EXPECT_GT(texto.size(), 4) << c;
    }
    for (int c : {0, 67, 79, 85, 98})
        EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(dois(c)), u"") << c;
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"  "), u"");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"01"), u"01-Identificação inválida");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"05"), u"05-Espécie de título inválida para carteira");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"19"), u"19-Código do cedente inválido");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"21"), u"21-Carteira inválida");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"22"), u"22Quantidade de valor variável inválida");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"33"), u"33-Nosso número já existente");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"63"), u"63-DV do nosso número inválido");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"66"), u"66-Título/carne rejeitado");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"80"), u"80-Nosso número inválido");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"82"), u"82-CEP do sacado inválido");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"84"), u"84-Título não localizado na existencia");
    EXPECT_EQ(tabelas001::VerificaMotivoRejeicaoComando(u"99"), u"99-Outros motivos");

    EXPECT_EQ(tabelas001::VerificaOcorrenciaOriginal(u"02"), u"02-Confirmação de Entrada de Título");
    EXPECT_EQ(tabelas001::VerificaOcorrenciaOriginal(u"11"), u"11-Titulos em Ser");
    EXPECT_EQ(tabelas001::VerificaOcorrenciaOriginal(u"98"), u"98-Débito de Custas Antecipadas");
    EXPECT_EQ(tabelas001::VerificaOcorrenciaOriginal(u"16"), u"");
    EXPECT_EQ(tabelas001::VerificaOcorrenciaOriginal(u"  "), u"");

    for (int c : {5, 6, 7, 8})
        EXPECT_EQ(tabelas001::TipoOcorrenciaRetorno400(c), toRetornoLiquidado) << c;
    EXPECT_EQ(tabelas001::TipoOcorrenciaRetorno400(15), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(tabelas001::TipoOcorrenciaRetorno400(33), toRetornoDescontoCancelado);
    for (int c : {16, 34, 35, 37, 38, 39})
        EXPECT_EQ(tabelas001::TipoOcorrenciaRetorno400(c), toRetornoOutrasOcorrencias) << c;
}

TEST(Tabelas104, MotivosDosDoisLayouts)
{
    const QList<int> codigos240{1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 23, 24, 26,
                                27, 28, 29, 30, 32, 33, 37, 38, 40, 42, 43, 44, 45, 46, 47, 48, 49, 52, 53, 57,
                                58, 59, 60, 61, 62, 63, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
                                82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98};
    for (int c = 0; c <= 99; ++c) {
        const QString texto = tabelas104::MotivoRejeicaoCnab240(dois(c));
        if (codigos240.contains(c))
            EXPECT_TRUE(texto.startsWith(dois(c) + QStringLiteral(" - ")) && !texto.endsWith(u"Outros motivos")) << c;
        else
            EXPECT_EQ(texto, dois(c) + QStringLiteral(" - Outros motivos")) << c;
    }
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"01"), u"01 - Codigo do banco invalido");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"16"), u"16 - Data de vencimento invalida");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"48"), u"48 - CEP invalido");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"63"), u"63 - Entrada para titulo ja cadastrado");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"73"), u"73 - Codigo do cedente invalido");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"81"),
              u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"82"),
              u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"88"), u"88 - Numero da remessa menor/igual que da remessa anterior");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab240(u"98"), u"98 - Quantidade de registros no arquivo divergente");

    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab400(u"001"), u"01 - Movimento sem Cedente Correspondente");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab400(u"012"), u"12 - Movimento  Duplicado");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab400(u"082"), u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)");
    EXPECT_EQ(tabelas104::MotivoRejeicaoCnab400(u"003"), u"003 - Outros motivos");

    for (int c = 6; c <= 12; ++c)
        EXPECT_EQ(tabelas104::TipoOcorrenciaRetorno400(c), toRetornoDadosAlterados) << c;
    EXPECT_EQ(tabelas104::TipoOcorrenciaRetorno400(30), toRetornoDadosAlterados);
    EXPECT_EQ(tabelas104::TipoOcorrenciaRetorno400(21), toRetornoLiquidado);
    EXPECT_EQ(tabelas104::TipoOcorrenciaRetorno400(29), toRetornoProtestoOuSustacaoEstornado);
    EXPECT_EQ(tabelas104::TipoOcorrenciaRetorno400(99), toRetornoRegistroRecusado);
    EXPECT_EQ(tabelas104::TipoOcorrenciaRetorno400(13), toRetornoOutrasOcorrencias);
}

TEST(Tabelas341, OcorrenciasMotivosEEspecies)
{
    QList<int> codigos;
    for (int c : {2, 3, 4, 5, 6})
        codigos << c;
    for (int c = 8; c <= 21; ++c)
        codigos << c;
    for (int c = 23; c <= 30; ++c)
        codigos << c;
    for (int c = 32; c <= 48; ++c)
        codigos << c;
    for (int c = 51; c <= 57; ++c)
        codigos << c;
    for (int c = 0; c <= 99; ++c) {
        const QString texto = tabelas341::VerificaOcorrenciaOriginal(dois(c));
        if (codigos.contains(c))
            EXPECT_TRUE(texto.startsWith(dois(c) + u'-') && texto.size() > 3 && texto == texto.toUpper()) << c;
        else
            EXPECT_EQ(texto, u"") << c;
    }
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"03"), u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"08"), u"08-LIQUIDAÇÃO EM CARTÓRIO");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"10"), u"10-BAIXA POR TER SIDO LIQUIDADO");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"11"), u"11-EM SER (SÓ NO RETORNO MENSAL)");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"14"), u"14-VENCIMENTO ALTERADO");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"23"), u"23-PROTESTO ENVIADO A CARTÓRIO/TARIFA");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"32"), u"32-BAIXA POR TER SIDO PROTESTADO");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"47"), u"47-BAIXA COM TRANSFERÊNCIA PARA DESCONTO");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"57"), u"57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)");
    EXPECT_EQ(tabelas341::VerificaOcorrenciaOriginal(u"  "), u"");

    EXPECT_EQ(tabelas341::VerificaMotivoRejeicaoComando(u"        "), u"");
    EXPECT_EQ(tabelas341::VerificaMotivoRejeicaoComando(u"03  1900"), u"OCORRÊNCIA - OCORRÊNCIA INVÁLIDA");
    EXPECT_EQ(tabelas341::VerificaMotivoRejeicaoComando(u"14030000"),
              u"AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO");
    EXPECT_EQ(tabelas341::VerificaMotivoRejeicaoComando(u"77000000"), u"");
    EXPECT_EQ(tabelas341::VerificaMotivoRejeicaoComando(u"11      "), u"CEP\t- CEP NÃO NUMÉRICO");
    EXPECT_EQ(tabelas341::VerificaMotivoRejeicaoComando(u"      99"),
              u"FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE");

    for (int c : {26, 27, 28, 29, 30, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 51, 52, 53, 54, 55, 56})
        EXPECT_EQ(tabelas341::TipoOcorrenciaRetorno400(c), toRetornoDebitoTarifas) << c;
    EXPECT_EQ(tabelas341::TipoOcorrenciaRetorno400(8), toRetornoLiquidado);
    EXPECT_EQ(tabelas341::TipoOcorrenciaRetorno400(17), toRetornoComandoRecusado);
    EXPECT_EQ(tabelas341::TipoOcorrenciaRetorno400(45), toRetornoDespesasProtesto);
    EXPECT_EQ(tabelas341::TipoOcorrenciaRetorno400(46), toRetornoDespesasSustacaoProtesto);
    EXPECT_EQ(tabelas341::TipoOcorrenciaRetorno400(47), toRetornoOutrasOcorrencias);

    EXPECT_EQ(tabelas341::EspecieRetorno400(u"06"), edContrato);
    EXPECT_EQ(tabelas341::EspecieRetorno400(u"13"), edNotaDebito);
    EXPECT_EQ(tabelas341::EspecieRetorno400(u"99"), edOutros);
    EXPECT_EQ(tabelas341::EspecieRetorno400(u"  "), edOutros);
}
