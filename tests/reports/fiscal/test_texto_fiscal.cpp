// The clean-up of texts bound for a tax file, the plain characters of each
// file, the accent folding of the municipality look-ups, the ".txt"
// completion and the file written whole in Windows-1252 with CR LF, private,
// or not at all (a disk that fills on the last bytes included).
#include "reports/dimob/texto_fiscal.h"
#include "tests/support/disco_cheio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace fiscal;
using nivotest::LimiteDeTamanho;

TEST(TextoFiscal, LimparTiraQuebrasControlesESeparador)
{
    struct Caso {
        QString entrada, saida;
    };
    const Caso casos[] = {
        {"Silva | Filhos", "Silva / Filhos"},
        {"linha1\r\nlinha2", "linha1  linha2"},
        {QStringLiteral("tab\tfim"), "tab fim"},
        {QStringLiteral("São João d'Oeste"), QStringLiteral("São João d'Oeste")},
        {QStringLiteral("\u2028x"), " x"},
        {QStringLiteral("a\U0001F600b"), "a?b"},
        {QStringLiteral("\u4e2d"), "?"},
        {QStringLiteral("€ “aspas”"), QStringLiteral("€ “aspas”")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(limparTexto(c.entrada), c.saida) << c.entrada.toStdString();
}

TEST(TextoFiscal, TextoDaDimobSoTemAsciiImprimivelUmPorUm)
{
    struct Caso {
        QString entrada, saida;
    };
    const Caso casos[] = {
        {QStringLiteral("João Conceição"), "Joao Conceicao"},
        {QStringLiteral("ÁÉÍÓÚ ÂÊÔ ÃÕ Ç Ü àèìòù ñ"), "AEIOU AEO AO C U aeiou n"},
        {QStringLiteral("Rua 7º andar, 2ª"), "Rua 7o andar, 2a"},
        {QStringLiteral("D’Ávila – “Sala” €5…"), "D'Avila - \"Sala\" E5."},
        {QStringLiteral("a|b\tc"), "a/b c"},
        {QStringLiteral("\u4e2d\u00A0x\u0085"), "? x "},
    };
    for (const Caso& c : casos) {
        const QString r = textoAscii(c.entrada);
        EXPECT_EQ(r, c.saida) << c.entrada.toStdString();
        EXPECT_EQ(r.size(), limparTexto(c.entrada).size()) << "um caractere por caractere";
    }
}

TEST(TextoFiscal, TextoDoSpedSemGlifosDeControle)
{
    struct Caso {
        QString entrada, saida;
    };
    const Caso casos[] = {
        // Latin-1 letters stay; the Windows-1252 glyphs 0x80-0x9F do not.
        {QStringLiteral("São João – Conceição"), QStringLiteral("São João - Conceição")},
        {QStringLiteral("‘a’ “b” „c” €10 … •"), QStringLiteral("'a' \"b\" \"c\" E10 . -")},
        {QStringLiteral("Œuvre Šaro ž"), QStringLiteral("?uvre Saro z")},
        {QStringLiteral("x\u0081y\u009Fz\u0007"), "x y z "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoPlano(c.entrada), c.saida) << c.entrada.toStdString();
}

TEST(TextoFiscal, MascarasEDigitos)
{
    EXPECT_EQ(semMascara(QStringLiteral("12.345.678/0001-90")), "12345678000190");
    EXPECT_EQ(semMascara(QStringLiteral("123.456.789-01")), "12345678901");
    EXPECT_EQ(semMascara(QStringLiteral("1,2 a")), "12 a");
    EXPECT_EQ(soDigitos(QStringLiteral("(11) 9876-5432 x")), "1198765432");
}

TEST(TextoFiscal, TiraAcentosTrocaSoAsLetrasDaTabelaEMantemACaixa)
{
    EXPECT_EQ(TiraAcentos(QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ")),
              QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU"));
    EXPECT_EQ(TiraAcentos(QStringLiteral("São Paulo")), "Sao Paulo");
    EXPECT_EQ(TiraAcentos(QStringLiteral("sÃo paulo")), "sAo paulo");
    EXPECT_EQ(TiraAcentos(QStringLiteral("è ñ")), QStringLiteral("è ñ"));
}

TEST(TextoFiscal, ChaveDeMunicipioIgnoraCaixaAcentosEApostrofos)
{
    const QString sp = chaveMunicipio(QStringLiteral("São Paulo"));
    EXPECT_EQ(sp, "sao paulo");
    for (const char* v : {"SÃO PAULO", "sao paulo", "  São   Paulo ", "SAO PAULO"})
        EXPECT_EQ(chaveMunicipio(QString::fromUtf8(v)), sp) << v;
    EXPECT_EQ(chaveMunicipio(QStringLiteral("Santa Bárbara d’Oeste")), "santa barbara d'oeste");
    EXPECT_EQ(chaveMunicipio(QStringLiteral("SANTA BÁRBARA D'OESTE")), "santa barbara d'oeste");
    EXPECT_EQ(chaveMunicipio(QStringLiteral("Mãe d'Água")), "mae d'agua");
    EXPECT_NE(chaveMunicipio(QStringLiteral("Santos")), chaveMunicipio(QStringLiteral("Santo")));
}

TEST(TextoFiscal, ExtensaoTxtSoQuandoFalta)
{
    EXPECT_EQ(comExtensaoTxt(QStringLiteral("/tmp/dimob")), "/tmp/dimob.txt");
    EXPECT_EQ(comExtensaoTxt(QStringLiteral("/tmp/dimob.txt")), "/tmp/dimob.txt");
    EXPECT_EQ(comExtensaoTxt(QStringLiteral("/tmp/dimob.dat")), "/tmp/dimob.dat");
    EXPECT_EQ(comExtensaoTxt(QString()), QString());
}

TEST(TextoFiscal, ArquivoEmWindows1252ComCrLf)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
    ASSERT_TRUE(gravarArquivo(caminho, {QStringLiteral("São"), QStringLiteral("ção")}).isEmpty());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("S\xE3o\r\n\xE7\xE3o\r\n"));
    f.close();

    // Writing again replaces the file.
    ASSERT_TRUE(gravarArquivo(caminho, {QStringLiteral("x")}).isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x\r\n"));
}

TEST(TextoFiscal, FalhaNaoDeixaArquivoPelaMetade)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("nao-existe/saida.txt"));
    const QString erro = gravarArquivo(caminho, {QStringLiteral("linha")});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo"))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

QStringList linhasDeTeste(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("R02%1").arg(i, 794, 10, QChar(u'0'));
    return l;
}

TEST(TextoFiscal, DiscoQueEncheNosUltimosBytesNaoDaSucesso)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("dimob.txt"));
    const QStringList linhas = linhasDeTeste(50); // 50 x 799 bytes
    const qint64 total = 50 * 799;
    QString erro;
    {
        // The last bytes are still in the write buffer when the file is
        // closed: only they do not fit.
        nivotest::LimiteDeTamanho limite{rlim_t(total - 10)};
        erro = gravarArquivo(caminho, linhas);
    }
    EXPECT_TRUE(erro.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(QDir::toNativeSeparators(caminho))))
        << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nenhum temporário sobrou";

    // An earlier file of the same name stays as it was.
    ASSERT_TRUE(gravarArquivo(caminho, {QStringLiteral("anterior")}).isEmpty());
    {
        nivotest::LimiteDeTamanho limite{rlim_t(total - 10)};
        EXPECT_FALSE(gravarArquivo(caminho, linhas).isEmpty());
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
    f.close();

    // With room for every byte it is written whole.
    {
        nivotest::LimiteDeTamanho limite{rlim_t(total)};
        EXPECT_TRUE(gravarArquivo(caminho, linhas).isEmpty());
    }
    EXPECT_EQ(QFileInfo(caminho).size(), total);
}

TEST(TextoFiscal, ArquivoPrivadoQualquerQueSejaAUmask)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("sped.txt"));
    const mode_t anterior = ::umask(022);
    const QString erro = gravarArquivo(caminho, {QStringLiteral("|0000|")});
    ::umask(anterior);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
