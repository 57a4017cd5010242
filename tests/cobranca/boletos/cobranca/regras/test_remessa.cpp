// The remittance of a range of slips: the typed numbers, one account per file,
// the fixed edits of Santander, Banco do Brasil and Caixa checked at their
// positions, the file written whole or not at all, and the file's extension.
#include "cobranca/boletos/remessa_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/rotinas.h"
#include "tests/cobranca/boletos/cobranca/regras/boletos_teste.h"
#include "tests/support/util.h"
#include "tests/support/disco_cheio.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace boletos;

namespace {

const QDate hoje(2025, 6, 30);

QString trecho(const QString& linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

TEST(Remessa, NumerosDigitadosSaoNumerosInteiros)
{
    EXPECT_EQ(lerNossoNumero(QStringLiteral(" 1234 ")), 1234.0);
    EXPECT_EQ(lerNossoNumero(QStringLiteral("0")), 0.0);
    for (const char* t : {"", "12a", "1,5", "-3", "1 2", "'; DROP TABLE boletos; --"})
        EXPECT_FALSE(lerNossoNumero(QString::fromUtf8(t)).has_value()) << t;
    EXPECT_EQ(lerNumeroArquivo(QStringLiteral("15")), 15);
    EXPECT_FALSE(lerNumeroArquivo(QStringLiteral("1.5")).has_value());
    EXPECT_FALSE(lerNumeroArquivo(QStringLiteral("")).has_value());
}

TEST(Remessa, ExtensaoEscolhidaOuRem)
{
    const struct {
        const char *nome, *esperado;
    } casos[] = {
        {"/tmp/cobranca", "/tmp/cobranca.rem"},
        {"/tmp/cobranca.rem", "/tmp/cobranca.rem"},
        {"/tmp/COBRANCA.REM", "/tmp/COBRANCA.REM"},
        {"/tmp/cb.txt", "/tmp/cb.txt"},
        {"/tmp/cb.crm", "/tmp/cb.crm"},
        {"/tmp/cb.pdf", "/tmp/cb.pdf.rem"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comExtensaoRemessa(QString::fromUtf8(c.nome)), QString::fromUtf8(c.esperado));
}

TEST(Remessa, SubstituirNaLinhaMantemOTamanhoERecusaOQueNaoCabe)
{
    QString l = QStringLiteral("ABCDEFGHIJ");
    substituirNaLinha(l, 3, QStringLiteral("xy"));
    EXPECT_EQ(l, u"ABxyEFGHIJ");
    substituirNaLinha(l, 10, QStringLiteral("z"));
    EXPECT_EQ(l, u"ABxyEFGHIz");
    EXPECT_THROW(substituirNaLinha(l, 10, QStringLiteral("zz")), ErroBoleto);
    EXPECT_THROW(substituirNaLinha(l, 0, QStringLiteral("z")), ErroBoleto);
    EXPECT_EQ(l.size(), 10);
}

// A CNAB 240 file of `p` segments P (each followed by a Q) with `numeros` at 45-57.
QStringList arquivo240(const QStringList& numeros)
{
    QStringList r{QString(240, u'0'), QString(240, u'1')};
    for (const QString& n : numeros) {
        QString p(240, u' ');
        p[13] = u'P';
        p.replace(44, 13, n);
        QString q(240, u' ');
        q[13] = u'Q';
        r << p << q;
    }
    r << QString(240, u'5') << QString(240, u'9');
    return r;
}

TTitulo titulo033(const QString& nossoNumero)
{
    TTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"033");
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("101");
    t.NossoNumero = nossoNumero;
    return t;
}

TEST(Remessa, Santander033AcrescentaODigitoEm45a57E5Em58)
{
    TTituloList titulos;
    titulos.AdicionarCopia(titulo033(QStringLiteral("1234")));
    titulos.AdicionarCopia(titulo033(QStringLiteral("999999999999"))); // beyond 32 bits with its digit
    const QString d1 = titulos.Titulo(0).DigitoNossoNumero();
    const QString d2 = titulos.Titulo(1).DigitoNossoNumero();
    ASSERT_EQ(d1.size(), 1);
    const QStringList antes = arquivo240({QStringLiteral("0000000001234"), QStringLiteral("0999999999999")});
    const QStringList depois = editarRemessa033(antes, titulos);
    ASSERT_EQ(depois.size(), antes.size());
    EXPECT_EQ(trecho(depois[2], 45, 57), QStringLiteral("000000001234") + d1);
    EXPECT_EQ(trecho(depois[2], 58, 58), u"5");
    EXPECT_EQ(trecho(depois[4], 45, 57), QStringLiteral("999999999999") + d2);
    EXPECT_EQ(trecho(depois[4], 58, 58), u"5");
    // Only segments P change, and every line keeps 240 characters.
    EXPECT_EQ(depois[0], antes[0]);
    EXPECT_EQ(depois[3], antes[3]);
    for (const QString& l : depois)
        EXPECT_EQ(l.size(), 240);

    // A number that leaves no room for its digit refuses the file.
    TTituloList grande;
    grande.AdicionarCopia(titulo033(QStringLiteral("1")));
    EXPECT_THROW(editarRemessa033(arquivo240({QStringLiteral("1234567890123")}), grande), ErroBoleto);
    // CNAB 400 is not edited here.
    EXPECT_THROW(editarRemessa033(QStringList{QString(400, u' ')}, grande), ErroBoleto);
}

TEST(Remessa, Caixa104TrocaOsBrancosDepoisDaDataDeEmissaoDosTitulos)
{
    TTituloList titulos;
    for (const QDate& d : {QDate(2024, 2, 5), QDate(2024, 3, 5)}) {
        TTitulo t;
        t.DataDocumento = d;
        titulos.AdicionarCopia(t);
    }
    const QStringList antes{QStringLiteral("xxN050224    yyN050324    "), QStringLiteral("N040324    N050324   x")};
    const QStringList depois = editarRemessa104(antes, titulos);
    EXPECT_EQ(depois[0], u"xxN0502240200yyN0503240200");
    EXPECT_EQ(depois[1], u"N040324    N050324   x"); // no title of that day, or three blanks: unchanged
}

template <typename B>
class RemessaBanco : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    int conta = 0;
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        boletoteste::gravarEmpresa(this->banco());
    }
    int pagador() { return boletoteste::gravarPagador(this->banco(), boletoteste::pagador()); }
};
TYPED_TEST_SUITE(RemessaBanco, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(RemessaBanco, BancoDoBrasilDeDoisBoletosTemOitoLinhasEditadas)
{
    db::Database& banco = this->banco();
    const int conta = boletoteste::gravarConta(banco, boletoteste::conta001());
    const int sacado = this->pagador();
    boletoteste::gravarBoleto(banco, conta, sacado, 101, 11, Currency::fromCentavos(50000), QDate(2025, 7, 10));
    boletoteste::gravarBoleto(banco, conta, sacado, 102, 12, Currency::fromCentavos(60000), QDate(2025, 8, 10));
    boletoteste::gravarBoleto(banco, conta, sacado, 300, 13, Currency::fromCentavos(70000), QDate(2025, 8, 10));

    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 100, 102, titulo, hoje);
    ASSERT_EQ(t.recusa, QString());
    ASSERT_EQ(t.titulos.Count(), 2);
    EXPECT_EQ(t.titulos.Titulo(0).NossoNumero, u"101");
    EXPECT_EQ(t.titulos.Titulo(1).NossoNumero, u"102");
    // The slips' own issue dates (saved 30 days before the due date), not the file's day.
    EXPECT_EQ(t.titulos.Titulo(0).DataDocumento, QDate(2025, 6, 10));
    EXPECT_EQ(t.titulos.Titulo(1).DataDocumento, QDate(2025, 7, 11));

    OpcoesRemessa o;
    o.layout = laCNAB240;
    o.numeroArquivo = 7;
    o.arquivo = this->pasta.filePath(QStringLiteral("bb.rem"));
    o.agora = QDateTime(hoje, QTime(10, 0));
    o.blocoConvenio001 = QStringLiteral("00123456700141701900");
    ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
    const QStringList l = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_EQ(l.size(), 8);
    for (const QString& x : l)
        ASSERT_EQ(x.size(), 240);
    EXPECT_EQ(trecho(l[2], 14, 14), u"P");
    EXPECT_EQ(trecho(l[3], 14, 14), u"Q");
    // Headers: a CNPJ account, right-aligned and zero-filled; the agreement block.
    EXPECT_EQ(trecho(l[0], 18, 18), u"2");
    EXPECT_EQ(trecho(l[0], 19, 32), u"12345678000190");
    EXPECT_EQ(trecho(l[0], 33, 52), o.blocoConvenio001);
    EXPECT_EQ(trecho(l[1], 18, 18), u"2");
    EXPECT_EQ(trecho(l[1], 19, 33), u"012345678000190");
    EXPECT_EQ(trecho(l[1], 34, 53), o.blocoConvenio001);
    EXPECT_EQ(trecho(l[1], 200, 207), u"00000000");
    for (int i : {2, 4}) {
        // The nosso número as the slip carries it (the agreement and N(10))
        // stays where the bank reads it back.
        EXPECT_EQ(trecho(l[i], 38, 57), i == 2 ? u"12345670000000101   " : u"12345670000000102   ");
        EXPECT_EQ(trecho(l[i], 61, 62), u"11");
        EXPECT_EQ(trecho(l[i], 118, 118), u"1");
        EXPECT_EQ(trecho(l[i], 224, 227), u"1090");
        EXPECT_EQ(trecho(l[i], 230, 239), u"0000000000");
        EXPECT_EQ(trecho(l[i + 1], 111, 113), u"   ");
        EXPECT_EQ(trecho(l[i + 1], 210, 212), u"000");
    }
    EXPECT_EQ(trecho(l[6], 24, 115), QString(92, u'0'));
    EXPECT_EQ(trecho(l[7], 24, 29), u"000008");
    EXPECT_EQ(trecho(l[7], 36, 240), QString(205, u' '));
    // No temporary file stays behind.
    EXPECT_EQ(QDir(this->pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bb.rem")});
}

TYPED_TEST(RemessaBanco, BancoDoBrasilCpfECnab400SemEdicao)
{
    db::Database& banco = this->banco();
    ContaBoleto c = boletoteste::conta001();
    c.cnpjCpf = QStringLiteral("123.456.789-09");
    c.inscricao = QStringLiteral("Pessoa Física");
    const int conta = boletoteste::gravarConta(banco, c);
    const int sacado = this->pagador();
    boletoteste::gravarBoleto(banco, conta, sacado, 5, 1, Currency::fromCentavos(50000), QDate(2025, 7, 10));
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 5, 5, titulo, hoje);
    ASSERT_EQ(t.recusa, QString());

    OpcoesRemessa o;
    o.arquivo = this->pasta.filePath(QStringLiteral("bb240.rem"));
    o.agora = QDateTime(hoje, QTime(10, 0));
    TTituloList copia = t.titulos;
    ASSERT_EQ(gravarRemessa(copia, *t.conta, o), QString());
    QStringList l = cnab::LerLinhasArquivo(o.arquivo);
    EXPECT_EQ(trecho(l[0], 18, 32), u"100012345678909");
    EXPECT_EQ(trecho(l[1], 18, 33), u"1000012345678909");

    // CNAB 400: exactly what the bank writer writes.
    o.layout = laCNAB400;
    o.arquivo = this->pasta.filePath(QStringLiteral("bb400.rem"));
    copia = t.titulos;
    ASSERT_EQ(gravarRemessa(copia, *t.conta, o), QString());
    l = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first().size(), 400);
    TRemessa direto;
    direto.LayoutArquivo = laCNAB400;
    direto.TipoMovimento = tmRemessa;
    direto.DataArquivo = o.agora;
    direto.NomeArquivo = this->pasta.filePath(QStringLiteral("direto.rem"));
    direto.Titulos = t.titulos;
    ASSERT_TRUE(direto.GerarArquivoRemessa());
    EXPECT_EQ(l, cnab::LerLinhasArquivo(direto.NomeArquivo));
}

TYPED_TEST(RemessaBanco, FaixaComDuasContasERecusada)
{
    db::Database& banco = this->banco();
    const int bb = boletoteste::gravarConta(banco, boletoteste::conta001());
    const int itau = boletoteste::gravarConta(banco, boletoteste::conta341());
    const int sacado = this->pagador();
    boletoteste::gravarBoleto(banco, bb, sacado, 10, 1, Currency::fromCentavos(100), QDate(2025, 7, 10));
    boletoteste::gravarBoleto(banco, itau, sacado, 11, 2, Currency::fromCentavos(100), QDate(2025, 7, 10));
    TTitulo titulo = tituloInicial();
    const TitulosRemessa t = montarTitulosRemessa(banco, 10, 11, titulo, hoje);
    EXPECT_TRUE(t.recusa.contains(u"mais de uma conta")) << t.recusa.toStdString();
    EXPECT_TRUE(t.titulos.isEmpty());
    // Limited to one account, the other account's slips in the range stay out.
    const TitulosRemessa soBb = montarTitulosRemessa(banco, 10, 11, titulo, hoje, double(bb));
    EXPECT_EQ(soBb.recusa, QString());
    ASSERT_EQ(soBb.titulos.Count(), 1);
    EXPECT_EQ(soBb.titulos.Titulo(0).Cedente.ContaBancaria.Banco.Codigo(), u"001");
    // Each account alone is fine.
    EXPECT_EQ(montarTitulosRemessa(banco, 10, 10, titulo, hoje).recusa, QString());
    EXPECT_EQ(montarTitulosRemessa(banco, 11, 11, titulo, hoje).recusa, QString());
    // An empty range says so.
    EXPECT_TRUE(montarTitulosRemessa(banco, 500, 600, titulo, hoje).recusa.contains(u"500"));
}

TYPED_TEST(RemessaBanco, BoletoQueOBancoNaoAceitaFicaDeFora)
{
    db::Database& banco = this->banco();
    const int conta = boletoteste::gravarConta(banco, boletoteste::conta341());
    const int sacado = this->pagador();
    boletoteste::gravarBoleto(banco, conta, sacado, 20, 1, Currency::fromCentavos(100), QDate(2025, 7, 10));
    boletoteste::gravarBoleto(banco, conta, 9999, 21, 2, Currency::fromCentavos(100), QDate(2025, 7, 10));
    // A slip of R$ 100.000.000,00 has no barcode.
    boletoteste::gravarBoleto(banco, conta, sacado, 22, 3, Currency::fromReais(100000000), QDate(2025, 7, 10));
    TTitulo titulo = tituloInicial();
    const TitulosRemessa t = montarTitulosRemessa(banco, 20, 22, titulo, hoje);
    EXPECT_EQ(t.recusa, QString());
    ASSERT_EQ(t.titulos.Count(), 1);
    ASSERT_EQ(t.deixados.size(), 2);
    EXPECT_EQ(t.deixados[0].nossoNumero, u"21");
    EXPECT_TRUE(t.deixados[0].motivo.contains(u"9999"));
    EXPECT_EQ(t.deixados[1].nossoNumero, u"22");
    EXPECT_FALSE(t.deixados[1].motivo.isEmpty());
}

TYPED_TEST(RemessaBanco, RecusaNaoDeixaArquivoNemApagaOAnterior)
{
    db::Database& banco = this->banco();
    ContaBoleto c = boletoteste::conta341();
    c.bancoNumero = QStringLiteral("033");
    c.codigoCedente = QStringLiteral("1234567");
    c.carteira = QStringLiteral("101");
    c.agencia = QStringLiteral("1234");
    c.conta = QStringLiteral("12345678");
    const int conta = boletoteste::gravarConta(banco, c);
    const int sacado = this->pagador();
    boletoteste::gravarBoleto(banco, conta, sacado, 1, 1, Currency::fromCentavos(100), QDate(2025, 7, 10));
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 1, 1, titulo, hoje);
    ASSERT_EQ(t.recusa, QString());
    // The bank writes 13 digits; a number that needs all 13 leaves no room for its digit.
    t.titulos.Titulo(0).NossoNumero = QStringLiteral("1234567890123");

    const QString arquivo = this->pasta.filePath(QStringLiteral("santander.rem"));
    nivotest::escreverArquivo(arquivo, "antigo");
    OpcoesRemessa o;
    o.arquivo = arquivo;
    o.agora = QDateTime(hoje, QTime(9, 0));
    const QString erro = gravarRemessa(t.titulos, *t.conta, o);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(nivotest::lerArquivo(arquivo), QByteArray("antigo"));
    EXPECT_EQ(QDir(this->pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("santander.rem")});

    // A bank that writes CNAB 400 only says so for CNAB 240.
    const int itau = boletoteste::gravarConta(banco, boletoteste::conta341());
    boletoteste::gravarBoleto(banco, itau, sacado, 50, 1, Currency::fromCentavos(100), QDate(2025, 7, 10));
    TitulosRemessa i = montarTitulosRemessa(banco, 50, 50, titulo, hoje);
    ASSERT_EQ(i.recusa, QString());
    o.arquivo = this->pasta.filePath(QStringLiteral("itau.rem"));
    EXPECT_FALSE(gravarRemessa(i.titulos, *i.conta, o).isEmpty());
    EXPECT_FALSE(QFile::exists(o.arquivo));
}

// The disk fills while the remittance is written, in its last bytes: the
// clerk reads why in Portuguese with the path, no file nor temporary is left,
// and an earlier file of the same name stays as it was. Itaú's file goes
// straight to its name; Caixa's is written, read back, edited and written
// again.
TYPED_TEST(RemessaBanco, DiscoCheioDizPorQueEmPortugues)
{
    db::Database& banco = this->banco();
    const ContaBoleto caixa = boletoteste::conta104();
    const int sacado = this->pagador();
    struct Caso {
        ContaBoleto conta;
        double primeiro;
        const char* arquivo;
    };
    const Caso casos[] = {{boletoteste::conta341(), 70, "itau.rem"}, {caixa, 80, "caixa.rem"}};
    for (const Caso& c : casos) {
        const int conta = boletoteste::gravarConta(banco, c.conta);
        for (int i = 0; i < 3; ++i)
            boletoteste::gravarBoleto(banco, conta, sacado, c.primeiro + i, 1 + i, Currency::fromCentavos(10000),
                                      QDate(2025, 7, 10));
        TTitulo titulo = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, c.primeiro, c.primeiro + 2, titulo, hoje);
        ASSERT_EQ(t.recusa, QString()) << c.arquivo;
        OpcoesRemessa o;
        o.layout = laCNAB400;
        o.arquivo = this->pasta.filePath(QString::fromLatin1(c.arquivo));
        o.agora = QDateTime(hoje, QTime(9, 0));
        TTituloList copia = t.titulos;
        ASSERT_EQ(gravarRemessa(copia, *t.conta, o), QString()) << c.arquivo;
        const qint64 inteiro = QFileInfo(o.arquivo).size();
        ASSERT_GT(inteiro, 1000) << c.arquivo;

        nivotest::escreverArquivo(o.arquivo, "antigo");
        QString erro;
        {
            nivotest::LimiteDeTamanho limite{rlim_t(inteiro - 10)};
            copia = t.titulos;
            erro = gravarRemessa(copia, *t.conta, o);
        }
        EXPECT_EQ(erro,
                  QStringLiteral("Não foi possível gravar o arquivo %1: falha de gravação no disco").arg(o.arquivo));
        EXPECT_EQ(nivotest::lerArquivo(o.arquivo), QByteArray("antigo")) << c.arquivo;
        QDir::root().remove(o.arquivo);
        EXPECT_TRUE(QDir(this->pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << c.arquivo << " nenhum temporário sobrou";
    }
}

TYPED_TEST(RemessaBanco, Caixa104EscritaEm05032024MantemADataInteira)
{
    db::Database& banco = this->banco();
    const int conta = boletoteste::gravarConta(banco, boletoteste::conta104());
    const int sacado = this->pagador();
    boletoteste::gravarBoleto(banco, conta, sacado, 31, 1, Currency::fromCentavos(50000), QDate(2024, 3, 10));
    boletoteste::gravarBoleto(banco, conta, sacado, 32, 2, Currency::fromCentavos(50000), QDate(2024, 4, 10));
    const QDate dia(2024, 3, 5);
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 31, 32, titulo, dia);
    ASSERT_EQ(t.recusa, QString());
    OpcoesRemessa o;
    o.arquivo = this->pasta.filePath(QStringLiteral("caixa.rem"));
    o.agora = QDateTime(dia, QTime(9, 0));
    ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
    // The bank writer puts the acceptance and the slip's full issue date
    // (09/02/2024, 30 days before the due date) at 109-117 of segment P; the
    // edit, made for a short date followed by blanks, finds nothing to change
    // there and leaves the date whole.
    const QStringList l = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_GE(l.size(), 4);
    ASSERT_EQ(l[2].mid(13, 1), u"P");
    EXPECT_EQ(trecho(l[2], 109, 117), u"N09022024");
    EXPECT_EQ(trecho(l[4], 109, 117), u"N11032024");
    EXPECT_EQ(editarRemessa104(l, t.titulos), l);
    EXPECT_FALSE(l.join(u'\n').contains(u"N090224    "));

    // In CNAB 400 each detail carries the acceptance and its slip's issue
    // date at 150-156, and the edit fills the instruction codes after it.
    o.layout = laCNAB400;
    o.arquivo = this->pasta.filePath(QStringLiteral("caixa400.rem"));
    TTituloList copia = t.titulos;
    ASSERT_EQ(gravarRemessa(copia, *t.conta, o), QString());
    const QStringList l400 = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_EQ(l400.size(), 4);
    EXPECT_EQ(trecho(l400[1], 150, 160), u"N0902240200");
    EXPECT_EQ(trecho(l400[2], 150, 160), u"N1103240200");
}

} // namespace
