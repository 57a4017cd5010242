// Banco do Brasil: return files of both layouts, built field by field and
// read through the engine, and the nosso número's round trip.
#include "boleto/banks/banco001.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_retorno240.h"

using apoio::erroDe;
using cnab::Formato;
using cnab::LinhaFixa;

namespace {

Currency reais(qint64 centavos)
{
    return Currency::fromCentavos(centavos);
}

// A CNAB 240 return of Banco do Brasil: its header and batch header, the
// details and the trailers.
QStringList retorno240(const QStringList& detalhes)
{
    return retornos240::arquivo(u"001", retornos240::cabecalho001(), retornos240::lote001(), detalhes);
}

LinhaFixa segmentoT(QStringView ocorrencia, QStringView nossoNumero)
{
    return retornos240::linha(retornos240::segmentoT001(ocorrencia, nossoNumero));
}

LinhaFixa segmentoU()
{
    return retornos240::linha(retornos240::segmentoUSemValores(u"001"));
}

QStringList retorno400(const QList<QString>& detalhes)
{
    return linharetorno::arquivo400(linharetorno::cabecalho400(u"001")
                                        .poe(47, u"IMOBILIARIA CONCEICAO LTDA")
                                        .poe(95, u"060324")
                                        .poe(101, u"0000042"),
                                    detalhes);
}

// A CNAB 400 detail with every amount zero.
LinhaFixa detalhe400(QStringView tipo)
{
    LinhaFixa d(400);
    d.poe(1, tipo)
        .poe(2, u"02")
        .poe(4, u"12345678000190")
        .poe(18, u"0123")
        .poe(22, u"4")
        .poe(23, u"00004567")
        .poe(31, u"8")
        .poe(109, u"02")
        .poe(111, u"110324")
        .poe(117, u"501");
    for (int p : {153, 215, 228, 241, 254, 267, 280})
        d.campo(p, 13, Formato::Centavos, Currency());
    d.campo(182, 7, Formato::Centavos, Currency());
    return d;
}

} // namespace

// The header and segments T and U read field by field: a row of
// test_posicoes_retorno240.cpp.

TEST(Banco001Retorno240, Recusas)
{
    const TBancoBase& bb = *ProcurarBanco(u"001");
    const QStringList bom = retorno240({segmentoT(u"02", u"1"), segmentoU()});
    auto ler = [&](QStringList linhas) {
        TRemessa r;
        r.NomeArquivo = QStringLiteral("ret.txt");
        return erroDe([&] { bb.LerRetorno(r, linhas); });
    };
    QStringList l = bom;
    l[0] = LinhaFixa(240).poe(1, u"0010000").poe(143, u"1");
    EXPECT_EQ(ler(l), u"ret.txt não é um arquivo de retorno de cobrança com layout CNAB240");
    l = bom;
    l[0] = linharetorno::cabecalho240(u"104");
    EXPECT_EQ(ler(l), u"Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL");
    l = bom;
    l[0] = linharetorno::cabecalho240(u"001").poe(8, u"1");
    EXPECT_EQ(ler(l), u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    l = bom;
    l[1] = LinhaFixa(240).poe(9, u"R01");
    EXPECT_EQ(ler(l), u"Este não é um lote de retorno de cobrança");
    l = bom;
    l[0] = QString(239, u' ');
    EXPECT_EQ(ler(l), u"Tamanho de registro inválido: 239");
    EXPECT_EQ(ler({}), u"O retorno está vazio. Não há dados para processar");

    // A payment without its segment U has no amount: refused, not settled as 0.
    apoio::Arquivos arq;
    TRemessa r;
    EXPECT_EQ(erroDe([&] { arq.retorno(r, retorno240({segmentoT(u"06", u"1001")})); }),
              u"Linha 3, posição 14: o título liquidado (nosso número 1001) não vem seguido do segmento U, que traz "
              u"o valor pago");
    EXPECT_EQ(r.Titulos.Count(), 0);

    // An occurrence that is not a number refuses the file at its position.
    EXPECT_EQ(erroDe([&] {
                  arq.retorno(r, retorno240({segmentoT(u"  ", u"1"), segmentoU()}));
              }),
              u"Linha 3, posição 16: o campo numérico está em branco");
}

TEST(Banco001Retorno400, DetalhesDosTipos7E1)
{
    LinhaFixa sete = detalhe400(u"7");
    sete.poe(64, u"1234567")
        .poe(71, u"0000001001")
        .poe(81, u"  ")
        .poe(107, u"17")
        .poe(109, u"06")
        .campo(153, 13, Formato::Centavos, reais(123457))
        .campo(182, 7, Formato::Centavos, reais(250))
        .campo(215, 13, Formato::Centavos, reais(12))
        .campo(228, 13, Formato::Centavos, reais(200))
        .campo(241, 13, Formato::Centavos, reais(100))
        .campo(254, 13, Formato::Centavos, reais(123507))
        .campo(267, 13, Formato::Centavos, reais(50))
        .campo(280, 13, Formato::Centavos, reais(40))
        .poe(347, u"JOSE DA SILVA ARAUJO");
    // Type "1", agreement of 6 digits, carteira 17: the block 63-73 is the
    // agreement and the number N(5), its digit at 74.
    LinhaFixa seis = detalhe400(u"1");
    seis.poe(32, u"123456")
        .poe(63, u"12345600055")
        .poe(74, u"6")
        .poe(81, u"09")
        .poe(107, u"17")
        .poe(109, u"03")
        .poe(111, u"000000");
    // Agreement of 4 digits (zero-filled at 32-37), carteira 18: agreement and N(7).
    LinhaFixa quatro = detalhe400(u"1");
    quatro.poe(32, u"001234").poe(63, u"12340000056").poe(74, u"9").poe(107, u"18");
    // Carteira 11: the block is the number N(11).
    LinhaFixa onze = detalhe400(u"1");
    onze.poe(32, u"123456").poe(63, u"00000000057").poe(107, u"11");
    LinhaFixa outroTipo = detalhe400(u"2");

    apoio::Arquivos arq;
    TRemessa r;
    arq.retorno(r, retorno400({sete, seis, outroTipo, quatro, onze}));
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.NumeroArquivo, 42);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 6));
    ASSERT_EQ(r.Titulos.Count(), 4);

    // The type 7 detail, field by field: a row of test_posicoes_retorno400.cpp.
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, u"0000001001");

    const TTitulo& b = r.Titulos.Titulo(1);
    EXPECT_EQ(b.Cedente.ContaBancaria.Convenio, u"123456");
    EXPECT_EQ(b.NossoNumero, u"00055");
    EXPECT_EQ(b.TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(b.DescricaoOcorrenciaOriginal, u"03-Comando recusado");
    EXPECT_EQ(b.MotivoRejeicaoComando, u"09");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, u"09-Data de vencimento inválida");
    EXPECT_FALSE(b.DataOcorrencia.isValid()); // "000000": no date
    EXPECT_FALSE(b.DataCredito.isValid());

    EXPECT_EQ(r.Titulos.Titulo(2).NossoNumero, u"0000056");
    EXPECT_EQ(r.Titulos.Titulo(2).Cedente.ContaBancaria.Convenio, u"001234");
    EXPECT_EQ(r.Titulos.Titulo(3).NossoNumero, u"00000000057");
}

TEST(Banco001Retorno400, DataDoCreditoEm176)
{
    // The bank credits the payment of 11/03 on 13/03 (176-181): the settlement
    // records the credit day. Blank or zero there leaves the occurrence date.
    struct Caso {
        const char16_t* credito; // 176-181
        QDate esperada;
    };
    const Caso casos[] = {
        {u"130324", QDate(2024, 3, 13)},
        {u"000000", QDate(2024, 3, 11)},
        {u"      ", QDate(2024, 3, 11)},
    };
    for (const char16_t* tipo : {u"7", u"1"}) {
        for (const Caso& c : casos) {
            LinhaFixa d = detalhe400(tipo);
            if (tipo == QStringView(u"7"))
                d.poe(71, u"0000001001");
            else
                d.poe(32, u"123456").poe(63, u"12345600055").poe(74, u"6").poe(107, u"17");
            d.poe(109, u"06").poe(176, c.credito);
            apoio::Arquivos arq;
            TRemessa r;
            arq.retorno(r, retorno400({d}));
            ASSERT_EQ(r.Titulos.Count(), 1);
            const TTitulo& t = r.Titulos.Titulo(0);
            EXPECT_EQ(t.DataOcorrencia, QDate(2024, 3, 11)) << QString::fromUtf16(c.credito).toStdString();
            EXPECT_EQ(t.DataCredito, c.esperada) << QString::fromUtf16(c.credito).toStdString();
        }
    }
}

TEST(Banco001Retorno400, NossoNumeroDoBlocoDoTipo1)
{
    struct Caso {
        const char16_t* bloco;
        const char16_t* convenio;
        const char16_t* carteira;
        const char16_t* nossoNumero;
    };
    const Caso casos[] = {
        {u"12345600055", u"123456", u"17", u"00055"},
        {u"00123400055", u"001234", u"16", u"00055"},   // a 6-digit agreement beginning with zeros
        {u"12340000055", u"001234", u"18", u"0000055"}, // a 4-digit agreement
        {u"00000000055", u"123456", u"11", u"00000000055"},
        {u"99999900055", u"123456", u"17", u"99999900055"}, // not this agreement's: kept whole
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TBanco001::NossoNumeroDoBloco(c.bloco, c.convenio, c.carteira), QString::fromUtf16(c.nossoNumero))
            << QString::fromUtf16(c.bloco).toStdString();
}

TEST(Banco001Retorno400, Recusas)
{
    apoio::Arquivos arq;
    TRemessa r;
    QStringList l = retorno400({detalhe400(u"7")});
    l[1].replace(253, 13, QStringLiteral("   x         "));
    EXPECT_EQ(erroDe([&] { arq.retorno(r, l); }), u"Linha 2, posição 254: \"   x         \" não é um número");

    const TBancoBase& bb = *ProcurarBanco(u"001");
    l = retorno400({detalhe400(u"7")});
    l[0] = linharetorno::cabecalho400(u"341");
    EXPECT_EQ(erroDe([&] { bb.LerRetorno(r, l); }),
              u"Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL");
}

// The number printed on the slip, registered in the remittance and read from
// the bank's return line is the same, and settles the same title.
TEST(Banco001IdaEVolta, Cnab240)
{
    std::vector<TTitulo> titulos{apoio::titulo001(1), apoio::titulo001(2), apoio::titulo001(3)};
    for (TTitulo& t : titulos) {
        t.LayoutNN = lnN11;
        t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456");
        t.Carteira = QStringLiteral("11");
    }
    titulos[1].NossoNumero = QStringLiteral("10010"); // ends in zero: the fill must not change it
    apoio::Arquivos arq;
    const QStringList remessa = arq.remessa(titulos, laCNAB240);
    ASSERT_EQ(remessa.size(), 10);

    for (std::size_t i = 0; i < titulos.size(); ++i) {
        TTitulo t = titulos[i];
        QString agencia, impresso, carteira, especie;
        ProcurarBanco(u"001")->FormatarBoleto(t, agencia, impresso, carteira, especie);
        const QString registrado = remessa[2 + 2 * int(i)].mid(37, 20);
        // Segment P registers the number the slip prints: N(11) and its digit.
        EXPECT_EQ(registrado, QString(impresso).remove(u'.').leftJustified(20));
        // The bank's return echoes the identification it registered.
        LinhaFixa seg = segmentoT(u"06", u"");
        seg.poe(38, registrado);
        LinhaFixa u = segmentoU();
        u.campo(78, 15, Formato::Centavos, t.ValorDocumento);
        TRemessa r;
        arq.retorno(r, retorno240({seg, u}));
        ASSERT_EQ(r.Titulos.Count(), 1);
        // The reader gives the number back without its digit.
        const QString lido = r.Titulos.Titulo(0).NossoNumero;
        EXPECT_EQ(lido, CampoN(t.NossoNumero, 11));
        EXPECT_EQ(apoio::comoNumero(impresso.section(u'.', 0, 0)), apoio::comoNumero(t.NossoNumero));
        EXPECT_EQ(apoio::tituloLiquidado(titulos, lido), int(i));
        EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, t.ValorDocumento);
    }
}

TEST(Banco001IdaEVolta, Cnab400Tipos7E1)
{
    struct Caso {
        const char* convenio;
        TLayoutNN layout;
        const char* carteira;
    };
    const Caso casos[] = {
        {"1234567", lnC7_N10, "17"},
        {"123456", lnC6_N5, "17"},
        {"1234", lnC4_N7, "18"},
        {"123456", lnN11, "11"},
    };
    for (const Caso& c : casos) {
        std::vector<TTitulo> titulos{apoio::titulo001(1), apoio::titulo001(2)};
        for (TTitulo& t : titulos) {
            t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
            t.LayoutNN = c.layout;
            t.Carteira = QString::fromLatin1(c.carteira);
        }
        apoio::Arquivos arq;
        const QStringList remessa = arq.remessa(titulos, laCNAB400);
        ASSERT_EQ(remessa.size(), 4);
        for (std::size_t i = 0; i < titulos.size(); ++i) {
            TTitulo t = titulos[i];
            QString agencia, impresso, carteira, especie;
            ProcurarBanco(u"001")->FormatarBoleto(t, agencia, impresso, carteira, especie);
            const QString numeroImpresso = impresso.section(u'.', 0, 0);
            const QString linhaRemessa = remessa[1 + int(i)];
            // The bank's return line: type "7" carries agreement and number at
            // 64-80; type "1" the barcode's block at 63-73 and its digit at 74.
            LinhaFixa d = detalhe400(linhaRemessa.left(1));
            d.poe(107, QString::fromLatin1(c.carteira))
                .poe(109, u"06")
                .campo(254, 13, Formato::Centavos, t.ValorDocumento);
            if (linhaRemessa.startsWith(u'7')) {
                EXPECT_EQ(linhaRemessa.mid(63, 17), numeroImpresso);
                d.poe(64, linhaRemessa.mid(63, 17));
            } else {
                const QString bloco = t.MontarCodigoBarras().Codigo.mid(19, 11);
                EXPECT_EQ(apoio::comoNumero(bloco), apoio::comoNumero(numeroImpresso));
                // The digit the bank computes for its block is the slip's.
                EXPECT_EQ(impresso.section(u'.', 1), Modulo11(bloco, 9)) << c.convenio;
                d.poe(32, CampoN(QString::fromLatin1(c.convenio), 6)).poe(63, bloco).poe(74, Modulo11(bloco, 9));
            }
            TRemessa r;
            arq.retorno(r, retorno400({d}));
            ASSERT_EQ(r.Titulos.Count(), 1);
            const QString lido = r.Titulos.Titulo(0).NossoNumero;
            EXPECT_EQ(apoio::comoNumero(lido), apoio::comoNumero(t.NossoNumero)) << c.convenio;
            if (linhaRemessa.startsWith(u'7')) {
                EXPECT_EQ(apoio::comoNumero(linhaRemessa.mid(70, 10)), apoio::comoNumero(t.NossoNumero));
            } else {
                // Type 1 registers the agreement and the block the barcode carries.
                const QString bloco = t.MontarCodigoBarras().Codigo.mid(19, 11);
                EXPECT_EQ(linhaRemessa.mid(31, 6), CampoN(QString::fromLatin1(c.convenio), 6)) << c.convenio;
                EXPECT_EQ(linhaRemessa.mid(62, 11), bloco) << c.convenio;
                EXPECT_EQ(linhaRemessa.mid(73, 1), Modulo11(bloco, 9)) << c.convenio;
            }
            EXPECT_EQ(apoio::tituloLiquidado(titulos, lido), int(i)) << c.convenio;
            EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, t.ValorDocumento);
        }
    }
}

// Segment T gives back the identification segment P registered: twelve digits
// (the block and its check digit, agreements of 4 and 6 digits) read as the
// title's number, the agreement of the header's 33-41 taken off its front and
// the digit dropped; seventeen digits (agreements of 7) and short numbers stay
// as they are.
TEST(Banco001Retorno240, IdentificacaoComConvenioEDigito)
{
    const struct {
        const char16_t* convenio; // header 33-41
        const char16_t* identificacao;
        const char16_t* nossoNumero;
    } casos[] = {
        {u"000123456", u"123456001234", u"00123"},       // carteira 17: agreement, number, digit
        {u"000123456", u"000000010014", u"00000001001"}, // carteira 11: N(11) and digit
        {u"000001234", u"123400123458", u"0012345"},     // agreement of 4
        {u"001234567", u"12345670000012345", u"12345670000012345"},
        {u"000000000", u"1001", u"1001"},
    };
    for (const auto& c : casos) {
        QStringList l = retornos240::arquivo(u"001", retornos240::cabecalho001() + retornos240::Campos{{33, c.convenio}},
                                             retornos240::lote001(),
                                             QStringList{segmentoT(u"02", c.identificacao)});
        TRemessa r;
        ASSERT_TRUE(ProcurarBanco(u"001")->LerRetorno(r, l));
        ASSERT_EQ(r.Titulos.Count(), 1);
        EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, QString::fromUtf16(c.nossoNumero))
            << QString::fromUtf16(c.identificacao).toStdString();
    }
}
