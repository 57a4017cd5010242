// The program folder and the database name read from path.ali.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/os/programa.h"
#include "tests/support/util.h"

namespace {

struct CasoPathAli {
    const char* nome;
    std::optional<QByteArray> conteudo; // nullopt: no file
    QString esperado;
};

void PrintTo(const CasoPathAli& c, std::ostream* os)
{
    *os << c.nome;
}

class PathAli : public ::testing::TestWithParam<CasoPathAli> {};

TEST_P(PathAli, PrimeiraLinhaOuNivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const auto& c = GetParam();
    if (c.conteudo)
        nivotest::escreverArquivo(pasta.filePath(QStringLiteral("path.ali")), *c.conteudo);
    EXPECT_EQ(programa::lerAliasBanco(pasta.path()), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PathAli,
    ::testing::Values(
        CasoPathAli{"sem_arquivo", std::nullopt, QStringLiteral("Nivo")},
        CasoPathAli{"vazio", QByteArray(), QStringLiteral("Nivo")},
        CasoPathAli{"primeira_linha_vazia", QByteArray("\r\nOutro\r\n"), QStringLiteral("Nivo")},
        CasoPathAli{"alias", QByteArray("Escritorio\r\n"), QStringLiteral("Escritorio")},
        CasoPathAli{"pasta_sem_fim_de_linha", QByteArray("/srv/nivo/Banco"), QStringLiteral("/srv/nivo/Banco")},
        CasoPathAli{"so_a_primeira", QByteArray("/dados/Banco\nsegunda linha\n"), QStringLiteral("/dados/Banco")},
        CasoPathAli{"espacos_mantidos", QByteArray(" Meu Banco \n"), QStringLiteral(" Meu Banco ")},
        CasoPathAli{"ansi_do_windows", QByteArray("C:\\Im\xf3veis\\Banco\r\n"), QStringLiteral("C:\\Imóveis\\Banco")},
        CasoPathAli{"utf8", QByteArray("/home/joão/Banco\n"), QStringLiteral("/home/joão/Banco")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(PathAliLeitura, ArquivoIlegivelDaNivo)
{
    QTemporaryDir pasta;
    // A folder named path.ali cannot be read as a file.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("path.ali")));
    EXPECT_EQ(programa::lerAliasBanco(pasta.path()), QStringLiteral("Nivo"));
}

TEST(DiretorioPrograma, TerminaComSeparadorESegueADefinicao)
{
    const QString real = programa::DiretoriodoExecutavel();
    EXPECT_TRUE(real.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(real).isDir());

    QTemporaryDir pasta;
    programa::definirDiretorioPrograma(pasta.path());
    EXPECT_EQ(programa::DiretoriodoExecutavel(), QDir(pasta.path()).absolutePath() + QLatin1Char('/'));
    nivotest::escreverArquivo(pasta.filePath(QStringLiteral("path.ali")), "OutroAlias\n");
    EXPECT_EQ(programa::AliasBanco(), QStringLiteral("OutroAlias"));
    programa::definirDiretorioPrograma({});
    EXPECT_EQ(programa::DiretoriodoExecutavel(), real);
}

} // namespace
