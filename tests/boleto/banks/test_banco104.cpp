// Caixa Econômica Federal: prefix, slip texts, the remittances' refusals (the
// two titles at their positions: test_posicoes_remessa240.cpp and
// test_posicoes_remessa400.cpp),
// both returns, and the round trip (the check digit and the free field are rows
// of test_digitos_nosso_numero.cpp).
#include "boleto/banks/banco104.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_remessa400.h"
#include "tests/boleto/banks/apoio_retorno240.h"

using apoio::erroDe;
using cnab::Formato;
using cnab::LinhaFixa;

namespace {

Currency reais(qint64 centavos)
{
    return Currency::fromCentavos(centavos);
}

using remessas400::caixaPrimeiro;
using remessas400::caixaSegundo;

// A CNAB 240 return of Caixa: its header and batch header, the details and
// the trailers.
QStringList retorno240(const QStringList& detalhes)
{
    return retornos240::arquivo(u"104", retornos240::cabecalho104(), retornos240::lote104(), detalhes);
}

LinhaFixa segmentoU(Currency pago = Currency())
{
    return retornos240::linha(retornos240::segmentoUSemValores(u"104")).campo(78, 15, Formato::Centavos, pago);
}

QStringList retorno400(const QList<QString>& detalhes, QStringView data = u"060324")
{
    return linharetorno::arquivo400(
        linharetorno::cabecalho400(u"104").poe(47, u"IMOBILIARIA CONCEICAO LTDA").poe(95, data).poe(390, u"00042"),
        detalhes);
}

// A SIGCB detail: agency 0123, the beneficiary's code 123456 at 22-27, the
// company's reference at 32-56, modality 14 at 57-58 and the number N(15) at
// 59-73.
LinhaFixa detalhe400(QStringView ocorrencia, QStringView nossoNumero)
{
    LinhaFixa d(400);
    d.poe(1, u"102")
        .poe(4, u"12345678000190")
        .poe(18, u"0123")
        .poe(22, u"123456")
        .poe(32, u"ALUGUEL 1")
        .poe(57, u"14")
        .campo(59, 15, Formato::N, nossoNumero.toString())
        .poe(107, u"01")
        .poe(109, ocorrencia)
        .poe(111, u"110324");
    for (int p : {153, 176, 215, 228, 241, 254, 267, 280})
        d.campo(p, 13, Formato::Centavos, Currency());
    return d;
}

} // namespace

// The prefix by carteira (the digit and the free field over it are rows of
// test_digitos_nosso_numero.cpp): carteira 1 however its zeros and blanks go,
// as the CNAB 400 detail's 107-108 carry it ("01").
TEST(Banco104, Prefixo)
{
    struct Caso {
        const char* carteira;
        const char* prefixo;
    };
    const Caso casos[] = {
        {"01", "14"}, {"1", "14"},   {"02", "24"}, {"SR", "24"}, {"", "24"},
        {" 1", "14"}, {"001", "14"}, {"11", "24"}, {"10", "24"},
    };
    for (const Caso& c : casos) {
        TTitulo t = apoio::titulo104(1);
        t.Carteira = QString::fromLatin1(c.carteira);
        EXPECT_EQ(TBanco104::Prefixo(t), QString::fromLatin1(c.prefixo)) << c.carteira;
    }
}

TEST(Banco104, DigitoDoCodigoDoBeneficiarioDeUmSoAlgarismo)
{
    for (const char* digito : {"", "78", "X"}) {
        TTitulo t = apoio::titulo104(1);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(digito);
        EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }),
                  QStringLiteral("O dígito do código do beneficiário da Caixa deve ser um só algarismo; o cadastro "
                                 "tem \"%1\".")
                      .arg(QString::fromLatin1(digito)));
    }
    EXPECT_EQ(apoio::titulo104(1).MontarCodigoBarras().Codigo.size(), 44);
}

// The beneficiary code has six digits on the slip and in the barcode: a longer
// one is refused instead of cut (cut, it names another beneficiary); zeros in
// front lose nothing.
TEST(Banco104, CodigoDoBeneficiarioDeSeisDigitos)
{
    TTitulo t = apoio::titulo104(1);
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    const QString recusa = QStringLiteral("O código do beneficiário 1234567 tem 7 dígitos; o código de barras do banco "
                                          "104 - Caixa Econ. Federal aceita no máximo 6 dígitos.");
    EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }), recusa);
    QString agencia, nosso, carteira, especie;
    EXPECT_EQ(erroDe([&] { ProcurarBanco(u"104")->FormatarBoleto(t, agencia, nosso, carteira, especie); }), recusa);

    t.Cedente.CodigoCedente = QStringLiteral("0123456");
    EXPECT_EQ(ProcurarBanco(u"104")->GetCampoLivreCodigoBarra(t).left(6), u"123456");
    ProcurarBanco(u"104")->FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0123/123456-7");
}

TEST(Banco104, TextosDoBoleto)
{
    TTitulo t = apoio::titulo104(1);
    t.NossoNumero = QStringLiteral("123");
    t.EspecieDocumento = edNotaPromissoria;
    QString agencia, nosso, carteira, especie;
    ProcurarBanco(u"104")->FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0123/123456-7");
    EXPECT_EQ(nosso, u"14/000000000000123-1");
    EXPECT_EQ(carteira, u"01");
    EXPECT_EQ(especie, u"NP");
    t.Carteira = QStringLiteral("02");
    ProcurarBanco(u"104")->FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(nosso, u"24/000000000000123-0");
}

// The CNAB 240 file of the two titles at its positions: test_posicoes_remessa240.cpp.

TEST(Banco104Remessa240, Recusas)
{
    apoio::Arquivos arq;
    TTitulo baixa = caixaPrimeiro();
    baixa.DataBaixa = baixa.DataVencimento.addDays(1000);
    EXPECT_EQ(erroDe([&] { arq.remessa({baixa}, laCNAB240); }),
              u"O título (Nosso Número: 1001 / Seu número: ALUGUEL 1) pede baixa 1000 dias após o vencimento; "
              u"o arquivo remessa aceita no máximo 999 dias.");
    TTitulo protesto = caixaSegundo();
    protesto.DataProtesto = protesto.DataVencimento.addDays(100);
    EXPECT_EQ(erroDe([&] { arq.remessa({protesto}, laCNAB240); }),
              u"O título (Nosso Número: 1002 / Seu número: ALUGUEL 2) pede protesto 100 dias após o vencimento; "
              u"o arquivo remessa aceita no máximo 99 dias.");
    TTitulo outro = caixaSegundo();
    outro.Cedente.ContaBancaria.Banco.setCodigo(u"001");
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({caixaPrimeiro(), outro}, laCNAB240);
              }),
              u"O título (Nosso Número: 1002) não pertence ao banco 104 (Caixa Econ. Federal)");
    // Numbers never cut: the nosso número has fifteen digits (after the
    // modality) and the beneficiary code six, in every record that names it.
    TTitulo longo = caixaPrimeiro();
    longo.NossoNumero = QStringLiteral("1234567890123456");
    EXPECT_EQ(erroDe([&] { arq.remessa({longo}, laCNAB240); }),
              u"O nosso número do título (Nosso número: 1234567890123456) tem 16 dígitos; o arquivo remessa aceita "
              u"no máximo 15 dígitos.");
    longo.NossoNumero = QStringLiteral("000123456789012345");
    const QStringList comZeros = arq.remessa({longo}, laCNAB240);
    ASSERT_EQ(comZeros.size(), 6);
    EXPECT_EQ(comZeros[2].mid(40, 17), u"14123456789012345");
    TTitulo codigoLongo = caixaPrimeiro();
    codigoLongo.Cedente.CodigoCedente = QStringLiteral("1234567");
    EXPECT_EQ(erroDe([&] { arq.remessa({codigoLongo}, laCNAB240); }),
              u"O código do beneficiário 1234567 tem 7 dígitos; o arquivo remessa do banco 104 - Caixa Econ. "
              u"Federal aceita no máximo 6 dígitos.");
    codigoLongo.Cedente.CodigoCedente = QStringLiteral("0123456");
    const QStringList codigoComZero = arq.remessa({codigoLongo}, laCNAB240);
    ASSERT_EQ(codigoComZero.size(), 6);
    EXPECT_EQ(codigoComZero[0].mid(58, 6), u"123456");
    EXPECT_EQ(codigoComZero[1].mid(33, 6), u"123456");
    EXPECT_EQ(codigoComZero[1].mid(59, 6), u"123456");
    EXPECT_EQ(codigoComZero[2].mid(23, 6), u"123456");
    EXPECT_TRUE(arq.remessa({caixaPrimeiro()}, laOutro).isEmpty());
    EXPECT_FALSE(arq.gerou());
}

// The CNAB 400 file of the two titles at its positions: test_posicoes_remessa400.cpp.

// The header and segments T and U read field by field, refused entries and
// instructions with their reasons: a row of test_posicoes_retorno240.cpp.
TEST(Banco104Retorno240, TresLinhasSaoUmRetornoVazio)
{
    apoio::Arquivos arq;
    TRemessa r;
    QStringList tres = retorno240({});
    tres.removeAt(2);
    EXPECT_EQ(erroDe([&] { arq.retorno(r, tres); }), u"O retorno está vazio. Não há dados para processar");
}

TEST(Banco104Retorno400, DetalhesEMotivos)
{
    LinhaFixa pago = detalhe400(u"21", u"1001");
    pago.campo(153, 13, Formato::Centavos, reais(123457))
        .campo(176, 13, Formato::Centavos, reais(250))
        .campo(215, 13, Formato::Centavos, reais(12))
        .campo(228, 13, Formato::Centavos, reais(200))
        .campo(241, 13, Formato::Centavos, reais(100))
        .campo(254, 13, Formato::Centavos, reais(123507))
        .campo(267, 13, Formato::Centavos, reais(50))
        .campo(280, 13, Formato::Centavos, reais(40))
        .poe(294, u"120324");
    LinhaFixa recusado = detalhe400(u"99", u"1002");
    recusado.poe(80, u"009").poe(294, u"000000");
    LinhaFixa semLinha = detalhe400(u"99", u"1003");
    semLinha.poe(80, u"123");
    LinhaFixa outroTipo = detalhe400(u"21", u"1004");
    outroTipo.poe(1, u"3");

    apoio::Arquivos arq;
    TRemessa r;
    arq.retorno(r, retorno400({pago, outroTipo, recusado, semLinha}, u"000000"));
    EXPECT_FALSE(r.DataArquivo.isValid()); // "000000": no date
    EXPECT_EQ(r.NumeroArquivo, 42);
    ASSERT_EQ(r.Titulos.Count(), 3);

    // The payment's detail, field by field: a row of test_posicoes_retorno400.cpp.
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, u"000000000001001");

    EXPECT_EQ(r.Titulos.Titulo(1).TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(r.Titulos.Titulo(1).MotivoRejeicaoComando, u"09 - Nosso Numero nao Pertence ao Cedente");
    EXPECT_FALSE(r.Titulos.Titulo(1).DataCredito.isValid());
    EXPECT_EQ(r.Titulos.Titulo(2).MotivoRejeicaoComando, u"123 - Outros motivos");
    // The report prints the returned number with the digit of its prefix 14
    // (over 14000000000001001: 1*2+1*5+4*9+1*2 = 45, remainder 1, digit 0).
    EXPECT_TRUE(r.MontarRelatorio().contains(QStringLiteral("Nosso número     : 000000000001001-0")));

    QStringList dois = retorno400({});
    EXPECT_EQ(erroDe([&] { ProcurarBanco(u"104")->LerRetorno(r, dois); }),
              u"O retorno está vazio. Não há dados para processar");
}

TEST(Banco104IdaEVolta, Cnab240ECnab400)
{
    // Both layouts register the slip's modality and fifteen digits: the
    // CNAB 240 segment P at 41-57, the CNAB 400 detail at 57-73.
    std::vector<TTitulo> titulos{caixaPrimeiro(), caixaSegundo(), apoio::titulo104(3), apoio::titulo104(4)};
    titulos[2].NossoNumero = QStringLiteral("12345678901");
    titulos[3].NossoNumero = QStringLiteral("123456789012345");
    for (TLayoutArquivo layout : {laCNAB240, laCNAB400}) {
        apoio::Arquivos arq;
        const QStringList remessa = arq.remessa(titulos, layout);
        ASSERT_TRUE(arq.gerou());
        for (std::size_t i = 0; i < titulos.size(); ++i) {
            TTitulo t = titulos[i];
            QString agencia, impresso, carteira, especie;
            ProcurarBanco(u"104")->FormatarBoleto(t, agencia, impresso, carteira, especie);
            const QString prefixoImpresso = impresso.section(u'/', 0, 0);
            const QString numeroImpresso = impresso.section(u'/', 1).section(u'-', 0, 0);
            TRemessa r;
            if (layout == laCNAB240) {
                // Segment P registers the slip's prefix and number (41-57);
                // the return gives them back at 40-56.
                const QString& p = remessa[2 + 2 * int(i)];
                EXPECT_EQ(p.mid(40, 2), prefixoImpresso);
                EXPECT_EQ(p.mid(42, 15), numeroImpresso);
                LinhaFixa seg = retornos240::linha(retornos240::segmentoT104(u"06", u""));
                seg.poe(40, p.mid(40, 17));
                arq.retorno(r, retorno240({seg, segmentoU(t.ValorDocumento)}));
            } else {
                // The detail registers them at 57-73; the return gives them
                // back there.
                const QString detalhe = remessa[1 + int(i)];
                EXPECT_EQ(detalhe.mid(56, 2), prefixoImpresso);
                EXPECT_EQ(detalhe.mid(58, 15), numeroImpresso);
                LinhaFixa d = detalhe400(u"21", u"");
                d.poe(57, detalhe.mid(56, 17)).campo(254, 13, Formato::Centavos, t.ValorDocumento);
                arq.retorno(r, retorno400({d}));
            }
            ASSERT_EQ(r.Titulos.Count(), 1);
            const QString lido = r.Titulos.Titulo(0).NossoNumero;
            EXPECT_EQ(lido, numeroImpresso);
            EXPECT_EQ(apoio::tituloLiquidado(titulos, lido), int(i));
            EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, t.ValorDocumento);
        }
    }
}
