// The clean-up of texts bound for a tax file, the accent folding of the
// municipality look-ups, the ".txt" completion and the file written whole in
// Windows-1252 with CR LF, or not at all.
#include "reports/dimob/texto_fiscal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace fiscal;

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

} // namespace
