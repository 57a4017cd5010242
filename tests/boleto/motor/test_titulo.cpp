// The title and its parts as values, the bank code rules, and the bank registry
// as the title reaches it.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/titulo.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/banco_exemplo.h"
#include "tests/boleto/motor/titulos_teste.h"

#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

namespace {

using apoio_bancos::erroDe;

// A bank that offers no operation at all: the engine's messages for a missing one.
class BancoSemOperacoes : public TBancoBase {
public:
    BancoSemOperacoes() : TBancoBase(QStringLiteral("901")) {}
};

// Answers the free field of the worked example under code 001.
class BancoCampoFixo : public TBancoBase {
public:
    BancoCampoFixo() : TBancoBase(QStringLiteral("001")) {}
    QString GetCampoLivreCodigoBarra(const TTitulo&) const override
    {
        return QStringLiteral("1234567890123456789012345");
    }
};

TEST(Titulo, ValoresIniciais)
{
    const TTitulo t;
    EXPECT_EQ(t.BoletoLayout, blPadrao);
    EXPECT_TRUE(t.PrintDialog);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.LayoutNN, lnN11);
    EXPECT_EQ(TTitulo::Versao(), u"1.0.0");
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_TRUE(t.ValorDocumento.isZero());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    EXPECT_EQ(t.Tag, 0);
    EXPECT_EQ(t.ImagemEmpresa, nullptr);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.Codigo().isEmpty());
}

TEST(Titulo, EnumeracoesNaOrdem)
{
    EXPECT_EQ(int(tiOutro), 2);
    EXPECT_EQ(int(ebBancoNaoReemite), 3);
    EXPECT_EQ(int(lnC6_N5), 5);
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(tmOutro), 4);
    EXPECT_EQ(int(laOutro), 2);
}

TEST(Titulo, TextosLimitados)
{
    TEndereco e;
    e.Estado = "SPX";
    e.CEP = "013101009";
    EXPECT_EQ(e.Estado, u"SP");
    EXPECT_EQ(e.CEP, u"01310100");
    TTitulo t;
    t.Referencia = QString(300, u'r');
    EXPECT_EQ(t.Referencia.size(), 255);
}

TEST(Banco, CodigoComTresDigitos)
{
    struct {
        const char* entrada;
        const char* codigo;
        const char* digito;
    } casos[] = {
        {"1", "001", "9"},  {"104", "104", "0"}, {"341", "341", "7"}, {"237", "237", "2"},
        {"33", "033", "7"}, {"399", "399", "9"}, {"748", "748", "X"}, {"1234", "234", ""},
        {"0", "", ""},      {"00", "", ""},      {"000", "", ""},     {"", "", ""},
    };
    for (const auto& c : casos) {
        TBanco b;
        b.setCodigo(QString::fromLatin1(c.entrada));
        EXPECT_EQ(b.Codigo(), QString::fromLatin1(c.codigo)) << c.entrada;
        if (QByteArray(c.entrada) != "1234") {
            EXPECT_EQ(b.Digito(), QString::fromLatin1(c.digito)) << c.entrada;
        }
    }
}

TEST(Banco, NomeELogoPeloRegistro)
{
    TBanco vazio; // the empty code reaches the fallback rules of "000"
    EXPECT_EQ(vazio.Nome(), QString());
    EXPECT_EQ(vazio.ImagemBanco(), 0);

    TBancoExemplo exemplo;
    RegistroTemporarioBanco reg(exemplo);
    TBanco b;
    b.setCodigo(u"900");
    EXPECT_EQ(b.ImagemBanco(), 0);
    EXPECT_EQ(b.Nome(), u"BANCO EXEMPLO");
    EXPECT_EQ(b.ImagemBanco(), 3); // refreshed when the name is read

    TBanco semClasse;
    semClasse.setCodigo(u"123");
    EXPECT_EQ(erroDe([&] { semClasse.Nome(); }), u"O banco 123 não está disponível");
}

TEST(Banco, MensagensDeClasseOuOperacaoAusente)
{
    TTitulo semClasse;
    semClasse.Cedente.ContaBancaria.Banco.setCodigo(u"902");
    EXPECT_EQ(erroDe([&] { semClasse.DigitoNossoNumero(); }), u"Os boletos para o banco 902 não estão disponíveis");
    EXPECT_EQ(erroDe([&] { semClasse.MontarCodigoBarras(); }), u"Os boletos para o banco 902 não estão disponíveis");

    BancoSemOperacoes banco;
    RegistroTemporarioBanco reg(banco);
    TTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"901");
    EXPECT_EQ(erroDe([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), u"O nome do banco 901 não está disponível");
    EXPECT_EQ(erroDe([&] { t.DigitoNossoNumero(); }),
              u"O cálculo do dígito do nosso número para o banco 901 não está disponível");
    EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }),
              u"A geração de código de barras para títulos do banco 901 não está disponível");
    QString a = QStringLiteral("a"), n = QStringLiteral("n"), c = QStringLiteral("c"), e = QStringLiteral("e");
    banco.FormatarBoleto(t, a, n, c, e); // missing: the texts stay
    EXPECT_EQ(a + n + c + e, u"ance");
}

// Writes its free field in the parts it is given, into the barcode's room.
class BancoCampoEmPartes : public TBancoBase {
public:
    BancoCampoEmPartes() : TBancoBase(QStringLiteral("903")) {}
    QStringList partes;
    void MontarCampoLivre(const TTitulo&, TCampoLivre& campo) const override
    {
        for (const QString& p : partes)
            campo << p;
    }
};

// A free field written in parts is what the parts add up to: the barcode
// takes 25 digits, and refuses any other length or a non-digit exactly as it
// refuses a string of it; the string entry gives the same text. A bank with
// neither answer gives the missing operation's message through both entries.
TEST(Banco, CampoLivreEscritoEmPartes)
{
    BancoCampoEmPartes banco;
    RegistroTemporarioBanco reg(banco);
    TTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"903");
    t.DataVencimento = QDate(2010, 9, 23);
    t.ValorDocumento = Currency::fromCentavos(12345);
    const struct {
        QStringList partes;
        const char16_t* erro; // nullptr: the barcode is made
    } casos[] = {
        {{QStringLiteral("1234567890"), QStringLiteral("123456789012345")}, nullptr},
        {{QStringLiteral("1234567890123456789012345")}, nullptr},
        {{QStringLiteral("123456789012"), QStringLiteral("3456789012345"), QStringLiteral("6")},
         u"Não é possível montar o código de barras: o campo livre do banco 903 tem 26 caracteres, e são exigidos 25 "
         u"dígitos."},
        {{QStringLiteral("12345678901234567890"), QStringLiteral("12345678")},
         u"Não é possível montar o código de barras: o campo livre do banco 903 tem 28 caracteres, e são exigidos 25 "
         u"dígitos."},
        {{QStringLiteral("123456789012345678901234")},
         u"Não é possível montar o código de barras: o campo livre do banco 903 tem 24 caracteres, e são exigidos 25 "
         u"dígitos."},
        {{QStringLiteral("1234567890"), QStringLiteral("12345678901234X")},
         u"Não é possível montar o código de barras: o campo livre do banco 903 (\"123456789012345678901234X\") "
         u"contém caracteres que não são dígitos."},
        {{}, u"Não é possível montar o código de barras: o campo livre do banco 903 tem 0 caracteres, e são exigidos "
             u"25 dígitos."},
    };
    for (const auto& c : casos) {
        banco.partes = c.partes;
        const QString juntas = c.partes.join(QString());
        EXPECT_EQ(banco.GetCampoLivreCodigoBarra(t), juntas) << juntas.toStdString();
        if (c.erro) {
            EXPECT_EQ(erroDe([&] { t.MontarCodigoBarras(); }), QString::fromUtf16(c.erro)) << juntas.toStdString();
            EXPECT_EQ(erroDe([&] { MontarCodigoBarras(u"903", t.DataVencimento, t.ValorDocumento, juntas); }),
                      QString::fromUtf16(c.erro));
        } else {
            EXPECT_EQ(t.MontarCodigoBarras().Codigo,
                      MontarCodigoBarras(u"903", t.DataVencimento, t.ValorDocumento, juntas).Codigo);
            EXPECT_EQ(t.MontarCodigoBarras().Codigo.mid(19), juntas);
        }
    }

    BancoSemOperacoes semCampo;
    EXPECT_EQ(erroDe([&] { semCampo.GetCampoLivreCodigoBarra(t); }),
              u"A geração de código de barras para títulos do banco 901 não está disponível");
}

TEST(Titulo, CodigoDeBarrasPeloBancoDoCedente)
{
    BancoCampoFixo banco;
    RegistroTemporarioBanco reg(banco);
    TTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"1");
    t.DataVencimento = QDate(2010, 9, 23);
    t.ValorDocumento = Currency::fromCentavos(12345);
    EXPECT_EQ(t.MontarCodigoBarras().Codigo, u"00196473400000123451234567890123456789012345");

    TBancoExemplo exemplo;
    RegistroTemporarioBanco reg2(exemplo);
    const TTitulo te = tituloDeTeste(1);
    const QString b = te.MontarCodigoBarras().Codigo;
    EXPECT_EQ(b.left(4), u"9009");
    EXPECT_EQ(b.mid(19), exemplo.GetCampoLivreCodigoBarra(te));
    EXPECT_EQ(te.DigitoNossoNumero(), Modulo11(u"1700000001001"));
}

TEST(Titulo, CopiaIndependenteMantemLayout)
{
    TTitulo original = tituloDeTeste(7);
    original.Instrucoes << QStringLiteral("Não receber após 30 dias");
    original.BoletoLayout = blCarne;
    original.Tag = 4;
    original.ValorMoraJuros = Currency::fromCentavos(33);

    TTitulo copia;
    copia.CopiarDe(original);
    EXPECT_EQ(copia.BoletoLayout, blPadrao); // keeps its own
    EXPECT_EQ(copia.Tag, 4);
    EXPECT_EQ(copia.NossoNumero, original.NossoNumero);
    EXPECT_EQ(copia.ValorMoraJuros, original.ValorMoraJuros);
    EXPECT_EQ(copia.Sacado.Endereco.Cidade, u"São Paulo");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), u"900");
    EXPECT_EQ(copia.Instrucoes, original.Instrucoes);

    copia.Sacado.Endereco.Cidade = QStringLiteral("Campinas");
    copia.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1");
    copia.Cedente.ContaBancaria.Banco.setCodigo(u"104");
    copia.Instrucoes[0] = QStringLiteral("outra");
    EXPECT_EQ(original.Sacado.Endereco.Cidade, u"São Paulo");
    EXPECT_EQ(original.Cedente.ContaBancaria.NumeroConta, u"98765");
    EXPECT_EQ(original.Cedente.ContaBancaria.Banco.Codigo(), u"900");
    EXPECT_EQ(original.Instrucoes[0], u"Não receber após 30 dias");
}

TEST(Registro, CadaClasseRespondePeloProprioCodigo)
{
    const QStringList codigos = BancosRegistrados();
    ASSERT_TRUE(codigos.contains(u"000"));
    for (const QString& c : codigos) {
        const TBancoBase* b = ProcurarBanco(c);
        ASSERT_NE(b, nullptr) << c.toStdString();
        EXPECT_EQ(b->Codigo(), c);
        EXPECT_NO_THROW(b->GetNomeBanco()) << c.toStdString();
    }
}

TEST(Registro, CodigoNaoEFormatadoNaBusca)
{
    EXPECT_EQ(ProcurarBanco(u"999"), nullptr);
    EXPECT_EQ(ProcurarBanco(u"0"), nullptr);
    EXPECT_EQ(ProcurarBanco(u""), nullptr);
    EXPECT_EQ(ProcurarBanco(u"0A1"), nullptr);
    EXPECT_NE(ProcurarBanco(u"000"), nullptr);
    EXPECT_EQ(CodigoBancoFormatado(u"1"), u"001");
    EXPECT_EQ(CodigoBancoFormatado(u""), u"000");
    EXPECT_EQ(CodigoBancoFormatado(u"1234"), u"234");
}

TEST(Registro, RegistroTemporarioNaFrenteEDepoisSai)
{
    const TBancoBase* original = ProcurarBanco(u"000");
    {
        class Outro000 : public TBancoBase {
        public:
            Outro000() : TBancoBase(QStringLiteral("000")) {}
        } outro;
        RegistroTemporarioBanco reg(outro);
        EXPECT_EQ(ProcurarBanco(u"000"), &outro);
    }
    EXPECT_EQ(ProcurarBanco(u"000"), original);
}

} // namespace
