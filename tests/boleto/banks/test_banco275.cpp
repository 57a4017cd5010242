// Banks 275 (Banco Real) and 356 (Banco Real ABN AMRO): check digit, free
// field, slip texts, the CNAB 400 remittance (275's positions:
// test_posicoes_remessa400.cpp) and the CNAB 400 return.
#include "boleto/banks/banco275.h"
#include "boleto/banks/banco356.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/apoio_posicoes.h"
#include "tests/boleto/banks/apoio_remessa400.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace banks15;
using cnab::Formato;

namespace {

// Account digit 5 is set so that it differs from the title's check digit, which is 0 for number
// 1001. With equal digits the free fields of 275 and 356 would be the same and the first test
// could not tell the banks apart.
TTitulo titulo(int n, QStringView codigo)
{
    TTitulo t = tituloDeTeste(n, codigo);
    t.Carteira = QStringLiteral("3");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("5");
    return t;
}

using remessas400::realDeDois;

// The bank is passed in and not taken from the titles. A refused file is recorded by EXPECT_TRUE,
// and the caller still gets the lines, so check their count before indexing.
QStringList gerar(TRemessa& r, QStringView codigo)
{
    QStringList linhas;
    EXPECT_TRUE(banco(codigo).GerarRemessa(r, linhas));
    return linhas;
}

// A return detail with every field the reader takes, each with its own value.
cnab::LinhaFixa detalheRetorno()
{
    // The reference of the bank's row, the beneficiary's own text here.
    return campos::linha(retornos400::detalhe275(), 400).poe(38, u"ALUGUEL 1               ");
}

QStringList retorno(const QStringList& detalhes, QStringView codigo)
{
    return linharetorno::arquivo400(campos::linha(retornos400::cabecalho275(), 400).poe(77, codigo), detalhes);
}

// Reads from memory with the reader of the given bank, which may differ from the code in the
// header, so callers pass the same code to both helpers.
TRemessa ler(const QStringList& linhas, QStringView codigo)
{
    TRemessa r;
    r.NomeArquivo = QStringLiteral("REAL.RET");
    banco(codigo).LerRetorno(r, linhas);
    return r;
}

} // namespace

// ----- check digit, free field, slip texts -----

TEST(Banco275, CampoLivreDifereNoDigito)
{
    // Account digit 5, nosso-número check digit 0: the one position that differs.
    const TTitulo real = titulo(1, u"275");
    // The same title for the other bank. Both free fields hold agency 0123, account 0098765, one
    // digit and the number in thirteen digits, 0000000001001. 275 puts the account's digit 5 in
    // the middle, 356 the check digit 0.
    const TTitulo abn = titulo(1, u"356");
    EXPECT_EQ(banco(u"275").GetCampoLivreCodigoBarra(real), u"0123009876550000000001001");
    EXPECT_EQ(banco(u"356").GetCampoLivreCodigoBarra(abn), u"0123009876500000000001001");
    // The changed digit in the free field also changes the bar code's own check digit, the fifth
    // character: 1 for 275 and 3 for 356, where the bank code differs as well.
    EXPECT_EQ(real.MontarCodigoBarras().Codigo, u"27591965100001234570123009876550000000001001");
    EXPECT_EQ(abn.MontarCodigoBarras().Codigo, u"35693965100001234570123009876500000000001001");
}

TEST(Banco275, TextosDoBoleto)
{
    TTitulo real = titulo(1, u"275");
    QString ag, nn, cart, esp = QStringLiteral("DM");
    banco(u"275").FormatarBoleto(real, ag, nn, cart, esp);
    // 275 prints the account with its own digit and the number in fifteen digits with the check
    // digit after it.
    EXPECT_EQ(ag, u"0123/0098765-5");
    EXPECT_EQ(nn, u"000000000001001-0");
    EXPECT_EQ(cart, u"3");
    EXPECT_EQ(esp, u"DM");
    EXPECT_EQ(real.LocalPagamento, TTitulo::LocalPagamentoPadrao());

    TTitulo abn = titulo(1, u"356");
    // Number 1002 gives a check digit other than 0. Modulo 10 over number, agency and account sums
    // to 40 for 1001, hence 0, and to 41 for 1002, hence 9.
    abn.NossoNumero = QStringLiteral("1002");
    banco(u"356").FormatarBoleto(abn, ag, nn, cart, esp);
    // 356 prints the check digit 9 after the account, where 275 has the account's digit 5. The
    // number itself then stands alone, in seven digits.
    EXPECT_EQ(ag, u"0123/0098765-9");
    EXPECT_EQ(nn, u"0001002");
    EXPECT_EQ(cart, u"03");
    // Neither bank has a sentence of its own for the payment place, so the title keeps the general
    // one.
    EXPECT_EQ(abn.LocalPagamento, TTitulo::LocalPagamentoPadrao());
}

// ----- remittance -----

// The two titles at their positions: test_posicoes_remessa400.cpp.

// 356 at its positions: test_posicoes_remessa400.cpp.

TEST(Banco275Remessa, QuantidadeTotalENumeracao)
{
    TRemessa r;
    Currency total;
    for (int i = 1; i <= 12; ++i) {
        TTitulo t = titulo(i, u"275");
        // Each title gets another amount, 1000.01 for the first and 2000.01 for the second, so a
        // title left out or added twice shows in the total. The odd cent shows a lost decimal.
        t.ValorDocumento = Currency::fromCentavos(100000 * i + 1);
        total += t.ValorDocumento;
        r.Titulos.AdicionarCopia(t);
    }
    const QStringList l = gerar(r, u"275");
    // Twelve titles plus header and trailer. A two-digit count also checks how the trailer's
    // quantity is zero-filled.
    ASSERT_EQ(l.size(), 14);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        EXPECT_EQ(pos(l[i], 395, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0'))) << i;
    }
    // The trailer counts titles, not lines: 000012, although the file has fourteen lines.
    EXPECT_EQ(pos(l.last(), 2, 6), u"000012");
    // The total is in cents without a separator. Twelve titles sum to 100000 x 78 + 12 = 7800012,
    // written as 0000007800012.
    EXPECT_EQ(pos(l.last(), 8, 13), QStringLiteral("%1").arg(total.centavos(), 13, 10, QChar(u'0')));
}

TEST(Banco275Remessa, DiasDeProtesto)
{
    struct Caso {
        int dias; // -1: no protest date
        const char* campo;
    };
    // Terms below four days are sent as 00, the same as no protest at all, so 3 gives 00 and 4
    // gives 04. The upper end is 99, the last value that fits the two digits.
    const Caso casos[] = {{-1, "00"}, {0, "00"}, {3, "00"}, {4, "04"}, {5, "05"}, {12, "12"}, {99, "99"}};
    for (const Caso& c : casos) {
        TTitulo t = titulo(1, u"275");
        // With -1 no protest date is set. With 0 it is set to the due date, and both must end as
        // 00.
        if (c.dias >= 0)
            t.DataProtesto = t.DataVencimento.addDays(c.dias);
        EXPECT_EQ(bancoreal::DiasProtesto(t), QString::fromLatin1(c.campo)) << c.dias;
    }

    // Too long a term stops the writer instead of being cut to two digits. Two values are used so
    // that the days in the message are seen to come from the title.
    for (int dias : {100, 120}) {
        TRemessa r;
        TTitulo t = titulo(1, u"356");
        t.DataProtesto = t.DataVencimento.addDays(dias);
        r.Titulos.AdicionarCopia(t);
        QStringList l;
        EXPECT_EQ(erroDe([&] { banco(u"356").GerarRemessa(r, l); }),
                  QStringLiteral("O prazo de protesto do título (Nosso número: 1001) é de %1 dias; o arquivo remessa "
                                 "aceita no máximo 99 dias.")
                      .arg(dias));
    }

    TTitulo semVencimento = titulo(1, u"275");
    // The days are counted from the due date, so a title with a protest date and no due date
    // cannot be written and raises an error.
    semVencimento.DataVencimento = QDate();
    semVencimento.DataProtesto = QDate(2024, 4, 1);
    EXPECT_TRUE(erroDe([&] { bancoreal::DiasProtesto(semVencimento); }).contains(u"não tem data de vencimento"));
}

TEST(Banco275Remessa, InscricaoDoCedenteEDoSacado)
{
    // Inscricao receives the title so that a refusal can name it by its number. The type and the
    // number under test are passed separately.
    const TTitulo t = titulo(1, u"275");
    struct Caso {
        TTipoInscricao tipo;
        const char* numero;
        const char* campo; // nullptr: refused
    };
    // The field always has fourteen digits. A CPF is split to fit: the first nine digits, 000,
    // then the last two, so 12345678901 becomes 123456789 000 01. A CNPJ is zero-filled on the
    // left, as is the short number of tiOutro. "123.456.789" has eleven characters and is still
    // refused, because they are not all digits.
    const Caso casos[] = {
        {tiPessoaFisica, "12345678901", "12345678900001"},
        {tiPessoaFisica, "01234567890", "01234567800090"},
        {tiPessoaFisica, "1234567890", nullptr},
        {tiPessoaFisica, "123456789012", nullptr},
        {tiPessoaFisica, "123.456.789", nullptr},
        {tiPessoaFisica, "", nullptr},
        {tiPessoaJuridica, "12345678000190", "12345678000190"},
        {tiPessoaJuridica, "1234567000190", "01234567000190"},
        {tiPessoaJuridica, "123456780001901", nullptr},
        {tiOutro, "123", "00000000000123"},
    };
    for (const Caso& c : casos) {
        const QString numero = QString::fromLatin1(c.numero);
        // "(nenhum erro)" is the text erroDe gives when nothing was thrown. The refused rows
        // therefore ask only for some error, and the exact messages are checked through the file
        // below.
        if (c.campo)
            EXPECT_EQ(bancoreal::Inscricao(c.tipo, numero, QStringLiteral("sacado"), t), QString::fromLatin1(c.campo));
        else
            EXPECT_NE(erroDe([&] { bancoreal::Inscricao(c.tipo, numero, QStringLiteral("sacado"), t); }),
                      u"(nenhum erro)")
                << c.numero;
    }

    // In the file: a payer's or a beneficiary's CPF of the wrong length stops
    // the writer instead of making a line of the wrong length.
    TRemessa r;
    TTitulo curto = titulo(1, u"275");
    // One digit short. The payer is a natural person here, so the number is judged as a CPF.
    curto.Sacado.NumeroCPFCGC = QStringLiteral("1234567890");
    r.Titulos.AdicionarCopia(curto);
    QStringList l;
    EXPECT_EQ(erroDe([&] { banco(u"275").GerarRemessa(r, l); }),
              u"O CPF do sacado do título (Nosso número: 1001) deve ter 11 dígitos: \"1234567890\".");
    // The faulty title has to go first, otherwise the writer would stop on it again and never
    // reach the beneficiary's number.
    r.Titulos.Clear();
    TTitulo cedente = titulo(1, u"275");
    cedente.Cedente.TipoInscricao = tiPessoaFisica;
    cedente.Cedente.NumeroCPFCGC = QStringLiteral("123456789012");
    r.Titulos.AdicionarCopia(cedente);
    EXPECT_EQ(erroDe([&] { banco(u"275").GerarRemessa(r, l); }),
              u"O CPF do cedente do título (Nosso número: 1001) deve ter 11 dígitos: \"123456789012\".");
    r.Titulos.Clear();
    // The type stays tiPessoaFisica from above and only the number is corrected, so the same title
    // now passes.
    cedente.Cedente.NumeroCPFCGC = QStringLiteral("98765432100");
    r.Titulos.AdicionarCopia(cedente);
    ASSERT_TRUE(banco(u"275").GerarRemessa(r, l));
    // Position 2 starts with the type, 01 for a CPF, and the fourteen digits follow: 98765432100
    // is split into 987654321, 000 and 00.
    EXPECT_EQ(pos(l[1], 2, 16), u"0198765432100000");
}

TEST(Banco275Remessa, CodigoDeMovimento)
{
    struct Caso {
        TTipoOcorrencia tipo;
        const char* codigo; // nullptr: refused
    };
    // A null code means that the file is refused. The codes are not those of 237: cancelling a
    // protest is 10 here and 19 there, and granting a discount has a code only here.
    const Caso casos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaDebitarEmConta, nullptr},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaConcederDesconto, "17"},
        {toRemessaCancelarDesconto, nullptr},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, nullptr},
        {toRemessaAlterarNomeEnderecoSacado, nullptr},
        {toRemessaAlterarNumeroControle, "07"},
        {toRemessaOutrasOcorrencias, nullptr},
        {toRetornoLiquidado, nullptr},
    };
    for (const char16_t* codigo : {u"275", u"356"}) {
        // The refusal names the bank and not the title, so one expected text per bank is enough
        // for its refused rows.
        const QString recusa = QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco %1 - %2")
                                   .arg(QString::fromUtf16(codigo), banco(codigo).GetNomeBanco());
        for (const Caso& c : casos) {
            TRemessa r;
            TTitulo t = titulo(1, codigo);
            t.TipoOcorrencia = c.tipo;
            r.Titulos.AdicionarCopia(t);
            QStringList l;
            if (c.codigo) {
                // ASSERT keeps the test from reading l[1], the first detail, when the file was
                // refused.
                ASSERT_TRUE(banco(codigo).GerarRemessa(r, l)) << int(c.tipo);
                EXPECT_EQ(pos(l[1], 109, 2), QString::fromLatin1(c.codigo)) << int(c.tipo);
            } else {
                EXPECT_EQ(erroDe([&] { banco(codigo).GerarRemessa(r, l); }), recusa) << int(c.tipo);
            }
        }
    }
}

TEST(Banco275Remessa, Recusas)
{
    // The list starts with an old line to show that a refused call empties it. A caller cannot
    // mistake earlier output for the result of the failed call.
    QStringList l{QStringLiteral("linha anterior")};
    TRemessa r = realDeDois(u"275");
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(erroDe([&] { banco(u"275").GerarRemessa(r, l); }),
              u"CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A.");
    EXPECT_TRUE(l.isEmpty());
    r.LayoutArquivo = laOutro;
    // Both wrong layouts get the same message, with the bank's own code and name. r still holds
    // titles of 275, so the layout is checked before the bank of the titles.
    EXPECT_EQ(erroDe([&] { banco(u"356").GerarRemessa(r, l); }),
              u"CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO");

    r.LayoutArquivo = laCNAB400;
    EXPECT_EQ(erroDe([&] { banco(u"356").GerarRemessa(r, l); }),
              u"Titulo não pertence ao banco 356 - Banco Real ABN AMRO");
    // Now the first title belongs to 275 and the second does not, so this refusal can only come
    // from checking past the first title.
    r.Titulos.Titulo(1).Cedente.ContaBancaria.Banco.setCodigo(u"356");
    EXPECT_EQ(erroDe([&] { banco(u"275").GerarRemessa(r, l); }), u"Titulo não pertence ao banco 275 - Banco Real S.A.");
}

// ----- return (its header and detail at their positions: test_posicoes_retorno400.cpp) -----

TEST(Banco275Retorno, OcorrenciasEDatas)
{
    // 50 stands for a code without a type of its own. It is read as toRetornoOutrasOcorrencias and
    // does not refuse the line.
    const std::pair<const char16_t*, TTipoOcorrencia> ocorrencias[] = {
        {u"02", toRetornoRegistroConfirmado},
        {u"03", toRetornoRegistroRecusado},
        {u"06", toRetornoLiquidado},
        {u"16", toRetornoLiquidado},
        {u"15", toRetornoLiquidadoEmCartorio},
        {u"17", toRetornoLiquidadoSemRegistro},
        {u"09", toRetornoBaixado},
        {u"28", toRetornoDebitoTarifas},
        {u"50", toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : ocorrencias) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(109, codigo);
        // Copied, because the remittance returned by ler lives only until the end of this
        // statement. The occurrences run through 356 and the dates below through 275, so both
        // readers are used.
        const TTitulo t = ler(retorno({d}, u"356"), u"356").Titulos.Titulo(0);
        EXPECT_EQ(t.TipoOcorrencia, tipo) << QString::fromUtf16(codigo).toStdString();
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromUtf16(codigo));
    }

    // Years turn at 70 in both fields: 70 is 1970 and 69 is 2069. Zeros and blanks both mean no
    // date. The last element points to the member to compare.
    const std::tuple<int, const char16_t*, QDate, QDate TTitulo::*> datas[] = {
        {111, u"311299", QDate(1999, 12, 31), &TTitulo::DataOcorrencia},
        {111, u"010100", QDate(2000, 1, 1), &TTitulo::DataOcorrencia},
        {111, u"000000", QDate(), &TTitulo::DataOcorrencia},
        {111, u"      ", QDate(), &TTitulo::DataOcorrencia},
        {296, u"150170", QDate(1970, 1, 15), &TTitulo::DataCredito},
        {296, u"150169", QDate(2069, 1, 15), &TTitulo::DataCredito},
        {296, u"000000", QDate(), &TTitulo::DataCredito},
        {296, u"      ", QDate(), &TTitulo::DataCredito},
    };
    for (const auto& [inicio, campo, esperada, membro] : datas) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(inicio, campo);
        const TTitulo t = ler(retorno({d}, u"275"), u"275").Titulos.Titulo(0);
        EXPECT_EQ(t.*membro, esperada) << inicio << " " << QString::fromUtf16(campo).toStdString();
    }
}

TEST(Banco275Retorno, ArquivoSemDetalhes)
{
    cnab::LinhaFixa outro = detalheRetorno();
    outro.poe(1, u"7");
    // Three files without a title: header and trailer alone, a line that is not a detail between
    // them, and a header with no trailer at all. All are valid input with an empty result.
    const QStringList arquivos[] = {retorno({}, u"275"), retorno({outro}, u"275"),
                                    QStringList{linharetorno::cabecalho400(u"275")}};
    for (const QStringList& linhas : arquivos) {
        TRemessa r;
        r.Titulos.AdicionarCopia(titulo(1, u"275")); // a previous reading is cleared
        // True with an empty list is how a file without details is reported, so callers must look
        // at the titles and not only at the result.
        EXPECT_TRUE(banco(u"275").LerRetorno(r, linhas));
        EXPECT_TRUE(r.Titulos.isEmpty());
        EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    }
}

TEST(Banco275Retorno, CampoIlegivelRecusaALinha)
{
    // The same remittance is reused for every case, so a refused reading must not keep the next
    // one from starting.
    TRemessa r;
    r.NomeArquivo = QStringLiteral("REAL.RET");
    // A field that cannot be read refuses the line at its position.
    const std::pair<int, const char16_t*> ilegiveis[] = {
        {109, u"  "}, {109, u"X6"}, {254, u"0000000012A45"}, {111, u"320324"}};
    for (const auto& [inicio, texto] : ilegiveis) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(inicio, texto);
        try {
            banco(u"275").LerRetorno(r, retorno({d}, u"275"));
            ADD_FAILURE() << "aceitou o campo da posição " << inicio;
        } catch (const ErroLeituraRetorno& e) {
            EXPECT_EQ(e.linha(), 2);
            EXPECT_EQ(e.posicao(), inicio);
        }
    }
}

// ----- the nosso número from the remittance back through the bank's return -----

TEST(Banco275Retorno, NossoNumeroIdaEVoltaPelosArquivos)
{
    // Both banks write to the same file names in this directory, one after the other. It is
    // deleted with its contents when dir is destroyed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char16_t* codigo : {u"275", u"356"}) {
        TRemessa remessa = realDeDois(codigo);
        remessa.NomeArquivo = dir.filePath(QStringLiteral("remessa.txt"));
        ASSERT_TRUE(remessa.GerarArquivoRemessa());
        QFile f(remessa.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> enviadas = f.readAll().split('\n');
        // Four lines and the empty piece after the last line break. Indexes 1 and 2 below are the
        // two details.
        ASSERT_EQ(enviadas.size(), 5);

        // The bank returns each title with the number the remittance
        // registered at 65-71; a payment of each.
        QStringList detalhes;
        for (int i = 1; i <= 2; ++i) {
            cnab::LinhaFixa d = detalheRetorno();
            // Only the seven digits of the number are taken from the remittance. The rest of the
            // detail, payment included, comes from the standard return row.
            d.poe(65, pos(QString::fromLatin1(enviadas[i]), 65, 7));
            detalhes << d;
        }
        TRemessa lido;
        lido.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
        // The bank code goes into the header because LerArquivoRetorno is told nothing but the
        // file name.
        linharetorno::gravar(lido.NomeArquivo, retorno(detalhes, codigo));
        ASSERT_TRUE(lido.LerArquivoRetorno());
        ASSERT_EQ(lido.Titulos.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TTitulo& enviado = remessa.Titulos.Titulo(i);
            const TTitulo& voltou = lido.Titulos.Titulo(i);
            // The settlement compares the numbers as whole numbers.
            EXPECT_EQ(voltou.NossoNumero.toLongLong(), enviado.NossoNumero.toLongLong());
            // The digit is calculated over agency and account as well as the number, so all three
            // must come back right for it to match.
            EXPECT_EQ(voltou.DigitoNossoNumero(), enviado.DigitoNossoNumero());
            EXPECT_EQ(voltou.TipoOcorrencia, toRetornoLiquidado);
            // 1250.01 for both titles, since the amount belongs to the return row and does not
            // depend on what was sent.
            EXPECT_EQ(voltou.ValorRecebido, Currency::fromCentavos(125001));
        }
    }
}
