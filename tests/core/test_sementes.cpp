// The rows of a new database name existing tables and columns with values of
// the columns' types, insert on both backends, and give every module a level.
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include "modelo/esquema.h"
#include "modelo/esquema_consultas.h"
#include "modelo/sementes.h"
#include "tests/core/banco_registro.h"
#include "tests/support/backends.h"
#include "tests/support/pg.h"

namespace {

using nivotest::Backend;

std::string s(const QString& t)
{
    return t.toStdString();
}

// Keeps the order in which the seeds are declared, which the test of the print positions relies on
// for its first row. The table name must match in case too; a table without seeds gives an empty
// list.
QList<esquema::LinhaSemente> linhasDe(const QString& tabela)
{
    QList<esquema::LinhaSemente> l;
    for (const auto& linha : esquema::sementes())
        if (linha.tabela == tabela)
            l << linha;
    return l;
}

// An unseeded column gives an invalid value, which reads as 0, false or an empty string. The
// checks for values above zero therefore also fail when the column is missing.
QVariant valor(const esquema::LinhaSemente& linha, const QString& coluna)
{
    for (const auto& v : linha.valores)
        if (v.coluna == coluna)
            return v.valor;
    return {};
}

TEST(Sementes, NomeiamTabelasEColunasComValoresDoTipo)
{
    // Without this an empty seed list would pass, since the loop would check nothing.
    ASSERT_FALSE(esquema::sementes().isEmpty());
    for (const auto& linha : esquema::sementes()) {
        SCOPED_TRACE(s(linha.tabela));
        const db::DefTabela* t = esquema::porTabela(linha.tabela);
        // Ends the test here, because the definition is dereferenced below.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->tabela, linha.tabela);
        EXPECT_FALSE(linha.valores.isEmpty());
        QSet<QString> colunas;
        for (const auto& v : linha.valores) {
            SCOPED_TRACE(s(v.coluna));
            const db::DefCampo* c = t->campo(v.coluna);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->nome, v.coluna);
            // An INSERT that names a column twice is refused by the database.
            EXPECT_FALSE(colunas.contains(v.coluna));
            colunas.insert(v.coluna);
            // The stored type is compared, not what the value could be converted to: a seed of 2
            // for a Float column is an Int and fails, so it must be written 2.0.
            const auto tipo = v.valor.typeId();
            switch (c->tipo) {
            case db::TipoCampo::String:
                ASSERT_EQ(tipo, QMetaType::QString);
                // The width limit applies to String columns; Memo columns below are checked for
                // their type alone.
                EXPECT_LE(v.valor.toString().size(), c->tamanho);
                break;
            case db::TipoCampo::Memo:
                EXPECT_EQ(tipo, QMetaType::QString);
                break;
            case db::TipoCampo::Float:
                EXPECT_EQ(tipo, QMetaType::Double);
                break;
            case db::TipoCampo::Integer:
            case db::TipoCampo::AutoInc:
                EXPECT_EQ(tipo, QMetaType::Int);
                break;
            case db::TipoCampo::Boolean:
                EXPECT_EQ(tipo, QMetaType::Bool);
                break;
            // A seed for a column type not listed above fails instead of passing unchecked; a new
            // type needs its own case here.
            default:
                ADD_FAILURE() << "tipo de coluna sem semente prevista";
            }
        }
    }
}

TEST(Sementes, UmaLinhaDeParametrosEUmaDeDadosDaImobiliaria)
{
    EXPECT_EQ(linhasDe(QStringLiteral("Configuracoes")).size(), 1);
    EXPECT_EQ(linhasDe(QStringLiteral("Dados")).size(), 1);
    // No user is built in: the first start asks for one.
    EXPECT_TRUE(linhasDe(QStringLiteral("Security")).isEmpty());
}

TEST(Sementes, CaixaECondominioUmProtegidos)
{
    const auto caixas = linhasDe(QStringLiteral("Caixas"));
    // The size is asserted first because the row is then read by index.
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(valor(caixas[0], QStringLiteral("Codigo")), QVariant(1));
    EXPECT_FALSE(valor(caixas[0], QStringLiteral("Nome")).toString().isEmpty());
    const auto condominios = linhasDe(QStringLiteral("Condominios"));
    ASSERT_EQ(condominios.size(), 1);
    EXPECT_EQ(valor(condominios[0], QStringLiteral("Codigo")), QVariant(1));
    // The settings screen guards this name against deletion.
    EXPECT_EQ(valor(condominios[0], QStringLiteral("Nome")), QVariant(QStringLiteral("Nenhum")));
}

TEST(Sementes, ParametrosDeMultaEJurosSensatos)
{
    // value(0) gives an empty row when there is no seed, so the rates read as 0 and the checks
    // fail without an access outside the list.
    const auto linha = linhasDe(QStringLiteral("Configuracoes")).value(0);
    const double multa = valor(linha, QStringLiteral("Multa")).toDouble();
    const double juros = valor(linha, QStringLiteral("Juros")).toDouble();
    const double diaria = valor(linha, QStringLiteral("Multa_diaria")).toDouble();
    const double maximo = valor(linha, QStringLiteral("Diaria_maximo")).toDouble();
    // Rates are percentages (2 means 2 %), never fractions of one.
    EXPECT_GE(multa, 1.0);
    EXPECT_LT(multa, 100.0);
    EXPECT_GE(juros, 0.1);
    EXPECT_LT(juros, 100.0);
    // The daily rate over a month stays within the monthly rate.
    EXPECT_GT(diaria, 0.0);
    // The small tolerance absorbs floating-point error. With a monthly rate of 1, a daily 0.033
    // gives 0.99 and passes, while 0.034 gives 1.02 and fails.
    EXPECT_LE(diaria * 30, juros + 1e-9);
    EXPECT_GT(maximo, 0.0);
    // Only its presence is checked, so zero days is accepted.
    EXPECT_TRUE(valor(linha, QStringLiteral("Multa_dias")).isValid());
}

TEST(Sementes, CartaDeCobrancaComoOAtualizadorGrava)
{
    const QString carta = esquema::textoCartaCobranca();
    // The length counts each carriage return as one character; any edit of the letter's text has
    // to be repeated in this number.
    EXPECT_EQ(carta.size(), 347);
    EXPECT_EQ(carta.count(QLatin1Char('\r')), 2);
    // The lines are parted by a lone carriage return, never by a line feed.
    EXPECT_FALSE(carta.contains(QLatin1Char('\n')));
    EXPECT_TRUE(carta.endsWith(QStringLiteral("cadastros.Atenciosamente,")));
    const auto linha = linhasDe(QStringLiteral("Configuracoes")).value(0);
    EXPECT_EQ(valor(linha, QStringLiteral("InstrucoesCarta")).toString(), carta);
}

TEST(Sementes, PosicoesDoBoletoMatricial)
{
    const auto linhas = linhasDe(QStringLiteral("Matricial"));
    ASSERT_EQ(linhas.size(), 5);
    // The updater seeds them only when no row begins with "Endereço": the first
    // row is that one, so a later updater run adds nothing.
    EXPECT_TRUE(valor(linhas[0], QStringLiteral("Campo")).toString().startsWith(QStringLiteral("Endereço")));
    for (const auto& l : linhas) {
        // A position column missing from a row reads as 0 and fails here as well.
        EXPECT_GT(valor(l, QStringLiteral("Topo")).toInt(), 0);
        EXPECT_GT(valor(l, QStringLiteral("Esquerdo")).toInt(), 0);
    }
}

// The module names the screens ask the access check for, as the login and the
// screens name them.
const char* const kModulosDasTelas[] = {
    "Clientes",
    "Imóveis",
    "Aluguéis",
    "Caixa",
    "Contas",
    "Recibos",
    "Recibos Manuais",
    "Contratos",
    "Agenda",
    "Divulgar Lista",
    "Comissões",
    "Carnês",
    "Loteamentos",
    "Lotes",
    "Parcelamentos",
    "Promissórias",
    "Boletos",
    "Relatórios",
    "Configurações",
    "Importar",
    "Log",
    "Painel de Informações",
    "Atualizar",
    "Manual",
};

TEST(Sementes, CadaModuloTemSeuNivel)
{
    QSet<QString> semeados;
    for (const auto& l : linhasDe(QStringLiteral("Nivel"))) {
        const QString modulo = valor(l, QStringLiteral("Modulo")).toString();
        // Compared in lower case, so "caixa" and "Caixa" count as the same module seeded twice.
        EXPECT_FALSE(semeados.contains(modulo.toLower())) << s(modulo);
        semeados.insert(modulo.toLower());
        const double nivel = valor(l, QStringLiteral("Nivel")).toDouble();
        const bool restrito = modulo == QStringLiteral("Configurações") || modulo == QStringLiteral("Importar");
        // Level 1 keeps everybody out before a login (level 0).
        EXPECT_EQ(nivel, restrito ? 10.0 : 1.0) << s(modulo);
    }
    QSet<QString> telas;
    for (const char* m : kModulosDasTelas)
        telas.insert(QString::fromUtf8(m).toLower());
    // Equality works both ways: a screen without a seeded level fails, and so does a level for a
    // module that no screen asks for. A new screen needs both its seed and its entry in the list
    // above.
    EXPECT_EQ(semeados, telas);
    // The updater looks the action log's row up by exactly this name.
    bool log = false;
    for (const auto& l : linhasDe(QStringLiteral("Nivel")))
        log = log || valor(l, QStringLiteral("Modulo")).toString() == QStringLiteral("Log");
    // The set above was built in lower case and cannot show this, hence the second pass with the
    // exact spelling.
    EXPECT_TRUE(log);
}

// The typed suite runs its test once for each backend type, whose pg constant picks the database.
template <typename B>
class SementesNoBanco : public ::testing::Test {
public:
    static Backend backend() { return B::pg ? Backend::Postgres : Backend::Sqlite; }
};
TYPED_TEST_SUITE(SementesNoBanco, nivotest::Backends, nivotest::NomesBackends);

TYPED_TEST(SementesNoBanco, InseremComValoresLigados)
{
    // Skipping keeps the SQLite run useful on a machine without a PostgreSQL server.
    if (this->backend() == Backend::Postgres && !nivotest::pgDisponivel())
        GTEST_SKIP() << "sem cluster PostgreSQL de teste (NIVO_PG_HOST)";
    nivotest::BancoRegistro banco(this->backend());
    ASSERT_TRUE(banco.erro().isEmpty()) << s(banco.erro());
    for (const auto& linha : esquema::sementes()) {
        // Column names and marks grow in step: a row with two values gives "(a,b) VALUES (?,?)".
        QStringList colunas, marcas;
        for (const auto& v : linha.valores) {
            colunas << esquema::identificadorSql(v.coluna);
            marcas << QStringLiteral("?");
        }
        QSqlQuery q(banco.db());
        // The three texts are passed to one arg() call, so a percent sign inside a name is not
        // taken for another placeholder.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(esquema::identificadorSql(linha.tabela), colunas.join(QLatin1Char(',')),
                                       marcas.join(QLatin1Char(',')))));
        // Marks are filled by position, so the values must be bound in the same order in which the
        // columns were listed.
        for (const auto& v : linha.valores)
            q.addBindValue(v.valor);
        ASSERT_TRUE(q.exec()) << s(linha.tabela) << ": " << s(q.lastError().text());
    }
    QSqlQuery q(banco.db());
    // Read back from the database to show that the bound text, number and boolean survive storage
    // on this backend.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT instrucoescarta, multa, aluguelAdiantado FROM configuracoes")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), esquema::textoCartaCobranca());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2.0);
    EXPECT_FALSE(q.value(2).toBool());
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT nivel FROM nivel WHERE modulo = ?")));
    // The accented module name must be found by the same spelling after a round trip through the
    // database.
    q.addBindValue(QStringLiteral("Configurações"));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 10.0);
}

} // namespace
