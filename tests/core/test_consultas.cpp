// The data module's queries run on both backends against tables made from the
// registry, and give the fields their declarations name.
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

#include "modelo/esquema.h"
#include "modelo/esquema_consultas.h"
#include "tests/core/banco_registro.h"
#include "tests/support/backends.h"
#include "tests/support/pg.h"

namespace {

using nivotest::Backend;

std::string s(const QString& t)
{
    return t.toStdString();
}

// Lookup by name ignores case, so names must stay unique once lower-cased: two that differ in case
// alone would hide one another.
TEST(Consultas, NomesEFontesUnicos)
{
    QSet<QString> nomes, fontes;
    for (const auto& q : esquema::consultas()) {
        EXPECT_TRUE(q.nome.startsWith(QLatin1String("Sql"))) << s(q.nome);
        EXPECT_EQ(q.fonte, QStringLiteral("Ds") + q.nome);
        EXPECT_FALSE(nomes.contains(q.nome.toLower())) << s(q.nome);
        nomes.insert(q.nome.toLower());
        fontes.insert(q.fonte);
        // Compares addresses, so consulta() must return the registry's own element and not a copy.
        EXPECT_EQ(esquema::consulta(q.nome.toUpper()), &q);
        // Starts empty for each query: a field name may recur in another query but not within the
        // same one.
        QSet<QString> campos;
        for (const auto& c : q.campos) {
            EXPECT_FALSE(campos.contains(c.nome.toLower())) << s(q.nome) << "." << s(c.nome);
            campos.insert(c.nome.toLower());
        }
    }
    EXPECT_EQ(fontes.size(), nomes.size());
    EXPECT_EQ(esquema::consulta(QStringLiteral("SqlInexistente")), nullptr);
}

// Plain ASCII names are lower-cased and left bare. A name with accented letters is lower-cased
// here and quoted, because engines differ in how they fold such letters: SQLite folds ASCII alone,
// while in PostgreSQL it depends on the database's encoding and locale.
TEST(Consultas, IdentificadorPortavel)
{
    EXPECT_EQ(esquema::identificadorSql(QStringLiteral("Condominio_res")), QStringLiteral("condominio_res"));
    EXPECT_EQ(esquema::identificadorSql(QStringLiteral("Lotes_")), QStringLiteral("lotes_"));
    EXPECT_EQ(esquema::identificadorSql(QStringLiteral("SalãoFestas")), QStringLiteral("\"salãofestas\""));
    EXPECT_EQ(esquema::identificadorSql(QStringLiteral("Água")), QStringLiteral("\"água\""));
}

// The print of a property carries every stored column of the property and of the
// six tables it joins; a name repeated by a later table gets a numbered suffix.
TEST(Consultas, ImpressaoDoImovelNumeraOsNomesRepetidos)
{
    const auto* q = esquema::consulta(QStringLiteral("SqlImprimeImoveis"));
    ASSERT_NE(q, nullptr);
    // Counted from the registry rather than written out, so a column added to one of the seven
    // tables is expected in the print as well. Lookup fields are left out because no column stores
    // them.
    int esperados = 0;
    for (const char* t : {"Imoveis", "Status", "Modalidade", "Tipo", "Classificacao", "Corretores", "Condominios"})
        for (const auto& c : esquema::porTabela(QString::fromLatin1(t))->campos)
            esperados += c.tipo != db::TipoCampo::Lookup;
    EXPECT_EQ(q->campos.size(), esperados);
    QStringList nomes;
    for (const auto& c : q->campos)
        nomes << c.nome;
    // The property's own names come first and unchanged; the joined tables'
    // codes follow in join order.
    EXPECT_EQ(nomes.first(), QStringLiteral("Cliente"));
    // The property keeps the bare name and the six joined tables get Codigo_1 to Codigo_6, so
    // there must be no Codigo_7.
    EXPECT_EQ(nomes.count(QStringLiteral("Codigo")), 1);
    const int codigo1 = nomes.indexOf(QStringLiteral("Codigo_1"));
    const int codigo6 = nomes.indexOf(QStringLiteral("Codigo_6"));
    // indexOf() gives -1 for a missing name, so these two comparisons also show that both names
    // exist.
    EXPECT_GT(codigo1, nomes.indexOf(QStringLiteral("Codigo")));
    EXPECT_GT(codigo6, codigo1);
    EXPECT_EQ(nomes.indexOf(QStringLiteral("Codigo_7")), -1);
    // Each name has its own counter: the field after Codigo_1 is Status_1, not Status_2.
    EXPECT_EQ(nomes.at(codigo1 + 1), QStringLiteral("Status_1"));
    EXPECT_TRUE(nomes.contains(QStringLiteral("Tipo_2")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("SalãoFestas")));
}

template <typename B>
class ConsultasNoBanco : public ::testing::Test {
public:
    // Turns the type parameter into the value that BancoRegistro takes.
    static Backend backend() { return B::pg ? Backend::Postgres : Backend::Sqlite; }
};
TYPED_TEST_SUITE(ConsultasNoBanco, nivotest::Backends, nivotest::NomesBackends);

TYPED_TEST(ConsultasNoBanco, CadaConsultaRodaEDaOsCamposDeclarados)
{
    // Without a test server the PostgreSQL run is skipped, and the SQLite run still counts.
    if (this->backend() == Backend::Postgres && !nivotest::pgDisponivel())
        GTEST_SKIP() << "sem cluster PostgreSQL de teste (NIVO_PG_HOST)";
    nivotest::BancoRegistro banco(this->backend());
    ASSERT_TRUE(banco.erro().isEmpty()) << s(banco.erro());
    int executadas = 0;
    for (const auto& def : esquema::consultas()) {
        // A query without text has nothing to run, so it must not promise fields either.
        if (def.sql.isEmpty()) {
            EXPECT_TRUE(def.campos.isEmpty()) << s(def.nome);
            continue;
        }
        SCOPED_TRACE(s(def.nome));
        QSqlQuery q(banco.db());
        ASSERT_TRUE(q.exec(def.sql)) << s(q.lastError().text()) << "\n" << s(def.sql);
        ++executadas;
        // With text but no declared fields, it is enough that the query runs.
        if (def.campos.isEmpty())
            continue;
        // The record describes the result's columns even if no row comes back, so the tables need
        // no data.
        const QSqlRecord r = q.record();
        QSet<QString> obtidos, declarados;
        for (int i = 0; i < r.count(); ++i)
            obtidos.insert(r.fieldName(i).toLower());
        for (const auto& c : def.campos)
            declarados.insert(c.nome.toLower());
        // The sets alone would miss a column returned twice, since a set keeps one of the two.
        // Comparing the count closes that gap.
        EXPECT_EQ(r.count(), def.campos.size());
        EXPECT_EQ(obtidos, declarados);
    }
    // Fails if the loop skipped every query and so checked nothing.
    EXPECT_GT(executadas, 0);
}

// A visit is listed with the visitor's name.
TYPED_TEST(ConsultasNoBanco, VisitaTrazONomeDoCliente)
{
    if (this->backend() == Backend::Postgres && !nivotest::pgDisponivel())
        GTEST_SKIP() << "sem cluster PostgreSQL de teste (NIVO_PG_HOST)";
    nivotest::BancoRegistro banco(this->backend());
    ASSERT_TRUE(banco.erro().isEmpty()) << s(banco.erro());
    QSqlQuery q(banco.db());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (7, 'Maria')")));
    // The visit stores the client's code, 7, and the query must turn it into "Maria". The test
    // adds no property 3, so the visit has to be listed without one.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO visita (imovel, cliente, visitado) VALUES (3, 7, TRUE)")));
    ASSERT_TRUE(q.exec(esquema::consulta(QStringLiteral("SqlVisita"))->sql)) << s(q.lastError().text());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("cliente")).toString(), QStringLiteral("Maria"));
    EXPECT_EQ(q.value(QStringLiteral("imovel")).toInt(), 3);
    // One visit must give one row; a faulty join could repeat it.
    EXPECT_FALSE(q.next());
}

} // namespace
