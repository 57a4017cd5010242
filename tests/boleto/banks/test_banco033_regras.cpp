// Santander: name and logo, the nosso número's check digit, the barcode's free
// field (and the carteiras and numbers it refuses), the slip texts, and the
// description tables of its return.
#include "boleto/motor/codigo_barras.h"
#include "tests/boleto/banks/apoio033.h"

#include <algorithm>

using apoio::erroDe;

TEST(Banco033, CampoLivre)
{
    const struct {
        const char* codigoCedente;
        const char* nossoNumero;
        const char* carteira;
        const char* campo;
    } casos[] = {
        // "9", code N(7), nosso número N(12), its digit, "0", carteira.
        {"4567", "1001", "101", "9000456700000000100140101"},
        {"4567", "1001", "102", "9000456700000000100140102"},
        {"1234567", "123456789012", "201", "9123456712345678901230201"},
        {"89", "14", "101", "9000008900000000001400101"},
        {"", "6", "101", "9000000000000000000600101"},
    };
    for (const auto& c : casos) {
        TTitulo t = apoio033::titulo(1);
        t.Cedente.CodigoCedente = QString::fromLatin1(c.codigoCedente);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        t.Carteira = QString::fromLatin1(c.carteira);
        const QString campo = apoio033::banco().GetCampoLivreCodigoBarra(t);
        EXPECT_EQ(campo, QString::fromLatin1(c.campo)) << c.nossoNumero;
        EXPECT_EQ(campo.size(), 25);
    }

    // The whole barcode and digitable line of title 1 (due 10/03/2024, factor
    // 9651, 1.234,57).
    const TCodigoBarras b = apoio033::titulo(1).MontarCodigoBarras();
    EXPECT_EQ(b.Codigo, u"03399965100001234579000456700000000100140101");
    EXPECT_EQ(MontarLinhaDigitavel(b), u"03399.00045 56700.000005 01001.401015 9 96510000123457");
}

TEST(Banco033, CarteiraQueNaoDaVinteECincoDigitosERecusada)
{
    for (const char* carteira : {"1", "17", "1010", "", "10A", " 11"}) {
        TTitulo t = apoio033::titulo(1);
        t.Carteira = QString::fromLatin1(carteira);
        const QString esperado =
            QStringLiteral("A carteira \"%1\" do título (Nosso número: 1001) não serve ao código de "
                           "barras do Santander, que exige uma carteira de 3 algarismos (por "
                           "exemplo 101).")
                .arg(t.Carteira);
        EXPECT_EQ(erroDe([&] { apoio033::banco().GetCampoLivreCodigoBarra(t); }), esperado) << carteira;
        // The title's barcode reads the carteira by the bank's rule first
        // (one reading for the slip and the files): the same refusal in its
        // words; an empty carteira is no carteira and reaches the bank's.
        const QString pelaRegra = QStringLiteral("A carteira \"%1\" não pode ser lida pelo banco 033 - %2: digite só "
                                                 "o número da carteira, com 3 algarismos (por exemplo 101).")
                                      .arg(t.Carteira, apoio033::banco().GetNomeBanco());
        EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }), t.Carteira.isEmpty() ? esperado : pelaRegra) << carteira;
    }
}

TEST(Banco033, NossoNumeroDeMaisDeDozeDigitosERecusado)
{
    TTitulo t = apoio033::titulo(1);
    t.NossoNumero = QStringLiteral("1234567890123");
    EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }),
              u"O nosso número do título (Nosso número: 1234567890123) tem 13 dígitos; o boleto e o arquivo remessa "
              u"do Santander aceitam no máximo 12.");
    // Zeros in front are no digits of the number.
    t.NossoNumero = QStringLiteral("000123456789012");
    EXPECT_EQ(apoio033::banco().GetCampoLivreCodigoBarra(t), u"9000456712345678901230101");
}

TEST(Banco033, CodigoDoBeneficiarioQueNaoCabeNoCodigoDeBarrasERecusado)
{
    TTitulo t = apoio033::titulo(1);
    t.Cedente.CodigoCedente = QStringLiteral("12345678");
    const QString esperado = QStringLiteral("O código do beneficiário 12345678 tem 8 dígitos; o código de barras do "
                                            "banco 033 - %1 aceita no máximo 7 dígitos.")
                                 .arg(apoio033::banco().GetNomeBanco());
    EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }), esperado);
    QString agencia, nosso, carteira, especie;
    EXPECT_EQ(erroDe([&] { apoio033::banco().FormatarBoleto(t, agencia, nosso, carteira, especie); }), esperado);
    // Zeros in front are no digits of the code.
    t.Cedente.CodigoCedente = QStringLiteral("0001234567");
    EXPECT_EQ(apoio033::banco().GetCampoLivreCodigoBarra(t).mid(1, 7), u"1234567");
}

TEST(Banco033, TextosDoBoleto)
{
    TTitulo t = apoio033::titulo(1);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    t.Cedente.CodigoCedente = QStringLiteral("56789");
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"), carteira = QStringLiteral("x"),
            especie = QStringLiteral("DM");
    apoio033::banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0123-4/0056789"); // the agency's four digits
    EXPECT_EQ(nosso, u"000000001001-4");
    EXPECT_EQ(carteira, u"101");
    EXPECT_EQ(especie, u"");
    EXPECT_EQ(t.LocalPagamento, u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");

    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QStringLiteral("14");
    t.Cedente.ContaBancaria.DigitoAgencia.clear();
    apoio033::banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0123-/0056789");
    EXPECT_EQ(nosso, u"000000000014-0");
    EXPECT_EQ(carteira, u"1  ");
}

// ----- description tables of the return -----

namespace {

QString dois(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST(Banco033Tabelas, Ocorrencias)
{
    const int comTexto[] = {2, 3, 4, 5, 6, 9, 11, 12, 13, 14, 15, 17, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30};
    for (int c = 0; c <= 99; ++c) {
        const QString texto = TBanco033::VerificaOcorrenciaOriginal(dois(c), laCNAB240);
        if (std::find(std::begin(comTexto), std::end(comTexto), c) != std::end(comTexto))
            EXPECT_TRUE(texto.startsWith(dois(c) + u'-')) << c;
        else
            EXPECT_EQ(texto, u"") << c;
    }
    EXPECT_EQ(TBanco033::VerificaOcorrenciaOriginal(u"06", laCNAB240), u"06-Liquidação");
    EXPECT_EQ(TBanco033::VerificaOcorrenciaOriginal(u"17", laCNAB240),
              u"17-Liquidação após baixa ou liquidação título não registrado");
    EXPECT_EQ(TBanco033::VerificaOcorrenciaOriginal(u"20", laCNAB240),
              u"20-Confirmação recebimento instrução de sustação/cancelamento de protesto");
    EXPECT_EQ(TBanco033::VerificaOcorrenciaOriginal(u"30", laCNAB240), u"30-Alteração de dados rejeitada");
    EXPECT_EQ(TBanco033::VerificaOcorrenciaOriginal(u"  ", laCNAB240), u"");
    EXPECT_EQ(TBanco033::VerificaOcorrenciaOriginal(u"06", laCNAB400), u"");
}

TEST(Banco033Tabelas, MotivosPorOcorrencia)
{
    // Rejections: 01 to 86, 88 and 99, for occurrences 02, 03, 26 and 30.
    for (const char16_t* ocorrencia : {u"02", u"03", u"26", u"30"}) {
        for (int c = 1; c <= 99; ++c) {
            const QString texto = TBanco033::VerificaMotivoRejeicaoComando(ocorrencia, dois(c), laCNAB240);
            if (c <= 86 || c == 88 || c == 99)
                EXPECT_TRUE(texto.startsWith(dois(c) + u'-') && texto.size() > 4) << c;
            else
                EXPECT_EQ(texto, u"") << c;
        }
    }
    const struct {
        const char16_t* ocorrencia;
        const char16_t* motivo;
        const char16_t* texto;
    } casos[] = {
        {u"03", u"01", u"01-Código do banco inválido"},
        {u"03", u"08", u"08-Nosso número inválido"},
        {u"02", u"09", u"09-Nosso número duplicado"},
        {u"26", u"16", u"16-Data de vencimento inválida"},
        {u"30", u"20", u"20-Valor do título inválido"},
        {u"03", u"48", u"48-CEP inválido"},
        {u"03", u"63", u"63-Entrada para título já cadastrada"},
        {u"03", u"88", u"88-Arquivo em duplicidade"},
        {u"03", u"99", u"99-Contrato inexistente"},
        // The trimmed field is one number.
        {u"03", u"0000000008", u"08-Nosso número inválido"},
        {u"03", u"8", u"08-Nosso número inválido"},
        {u"03", u"0300000000", u""},
        {u"03", u"9900000000", u""},
        {u"03", u"00", u""},
        {u"03", u"  ", u""},
        {u"03", u"", u""},
        {u"03", u"AB", u""},
        // Tariffs and costs.
        {u"28", u"01", u"01-Tarifa de extrato de posição"},
        {u"28", u"08", u"08-Custas de protesto"},
        {u"28", u"20", u"20-Tarifa de emissão de bloqueto pré-emitido pelo banco"},
        {u"28", u"21", u""},
        // How a title was settled or written off.
        {u"06", u"03", u"03-No próprio banco"},
        {u"09", u"13", u"13-Decurso prazo - Banco"},
        {u"17", u"15", u"15-Título excluído"},
        {u"06", u"16", u""},
        // Occurrences without reasons.
        {u"12", u"01", u""},
        {u"45", u"01", u""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TBanco033::VerificaMotivoRejeicaoComando(c.ocorrencia, c.motivo, laCNAB240),
                  QString::fromUtf16(c.texto))
            << QString::fromUtf16(c.ocorrencia).toStdString() << "/" << QString::fromUtf16(c.motivo).toStdString();
    EXPECT_EQ(TBanco033::VerificaMotivoRejeicaoComando(u"03", u"08", laCNAB400), u"");

    for (const char16_t* o : {u"02", u"03", u"26", u"30", u"28", u"06", u"09", u"17"})
        EXPECT_TRUE(TBanco033::OcorrenciaTemMotivos(o)) << QString::fromUtf16(o).toStdString();
    for (const char16_t* o : {u"12", u"25", u"44", u"  "})
        EXPECT_FALSE(TBanco033::OcorrenciaTemMotivos(o)) << QString::fromUtf16(o).toStdString();
}
