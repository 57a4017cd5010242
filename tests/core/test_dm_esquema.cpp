// A first start on an empty database: every table of the registry with its
// columns (names, order, types) and indexes, the seed rows, AutoInc codes that
// follow the seeded ones; a second start changes nothing.
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "modelo/esquema_ordem.h"
#include "modelo/sementes.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/support/dm_teste.h"

#include <QtCore/QFileInfo>

using namespace dmteste;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

// The base class depends on the backend type, so the tests have to reach dm, amb and criarDm
// through this->; a bare name would not be looked up there.
template <typename B>
class DmEsquemaTeste : public DmTeste<B> {};
TYPED_TEST_SUITE(DmEsquemaTeste, Backends, NomesBackends);

// The stored type a registry column must have, as the backend reports it.
QString tipoEsperado(const db::DefCampo& c, bool pg)
{
    using db::TipoCampo;
    // SQLite has no types for dates, times or money, so those columns are expected as TEXT or REAL
    // there, while PostgreSQL gets the exact type.
    switch (c.tipo) {
    case TipoCampo::String:
        return pg ? QStringLiteral("character varying(%1)").arg(c.tamanho)
                  : QStringLiteral("VARCHAR(%1)").arg(c.tamanho);
    case TipoCampo::Float:
        return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    // On PostgreSQL money is an exact decimal with four places; on SQLite it is floating point.
    case TipoCampo::Currency:
        return pg ? QStringLiteral("numeric(19,4)") : QStringLiteral("REAL");
    case TipoCampo::Date:
        return pg ? QStringLiteral("date") : QStringLiteral("TEXT");
    case TipoCampo::Time:
        return pg ? QStringLiteral("time without time zone") : QStringLiteral("TEXT");
    case TipoCampo::DateTime:
        return pg ? QStringLiteral("timestamp without time zone") : QStringLiteral("TEXT");
    case TipoCampo::Memo:
        return pg ? QStringLiteral("text") : QStringLiteral("TEXT");
    case TipoCampo::Boolean:
        return pg ? QStringLiteral("boolean") : QStringLiteral("INTEGER");
    // An AutoInc column looks like a plain integer here; how its codes are given out is checked by
    // CodigosAutomaticosSeguemOsSemeados.
    case TipoCampo::Integer:
    case TipoCampo::AutoInc:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case TipoCampo::Blob:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    // A lookup field has no column, so there is no type to expect. The caller filters these fields
    // out before asking.
    case TipoCampo::Lookup:
        break;
    }
    return {};
}

// Physical columns as "name type", in physical order.
QStringList colunasFisicas(db::Database& banco, const QString& tabela)
{
    db::Query q(banco);
    if (banco.ehPostgres()) {
        // COALESCE is needed because joining text to NULL gives NULL, which would lose the type of
        // a column without a length. Precision is added for numeric alone, as the catalogue
        // reports one for integers too: "integer" would otherwise read "integer(32,0)". A currency
        // column comes out as "numeric(19,4)", the form tipoEsperado returns.
        q.setSql(QStringLiteral(
            "SELECT column_name AS nome, data_type || COALESCE('(' || character_maximum_length || ')', '') "
            "|| CASE WHEN data_type = 'numeric' THEN '(' || numeric_precision || ',' || numeric_scale || ')' ELSE '' "
            "END AS tipo "
            "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ? "
            "ORDER BY ordinal_position"));
    } else {
        q.setSql(QStringLiteral("SELECT name AS nome, type AS tipo FROM pragma_table_info(?) ORDER BY cid"));
    }
    // The catalogue holds names as data, so the stored name is bound here and not the form that
    // may carry quotes in SQL text.
    q.addBindValue(db::nomeFisico(tabela));
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.campo(QStringLiteral("nome")).asString() + QLatin1Char(' ') + q.campo(QStringLiteral("tipo")).asString();
    return r;
}

bool existeIndice(db::Database& banco, const QString& nome)
{
    const QString sql =
        banco.ehPostgres()
            ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?")
            : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    // A match gives the value 1; with no row the value is invalid, which means that the index does
    // not exist.
    return banco.valor(sql, {nome}).isValid();
}

qint64 contar(db::Database& banco, const QString& tabela)
{
    // A table name cannot be a bound parameter, so it goes into the text through
    // db::identificador, which makes it fit for SQL.
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM ") + db::identificador(tabela)).toLongLong();
}

TYPED_TEST(DmEsquemaTeste, BancoNovoTemCadaTabelaComAsColunasDoRegistro)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->conectado()) << s(this->dm->erroConexao());
    EXPECT_TRUE(this->dm->bancoCriado());
    db::Database& banco = this->dm->banco();
    int tabelas = 0;
    for (const db::DefTabela& t : esquema::tabelas()) {
        SCOPED_TRACE(s(t.tabela));
        // A local table lives in the station's file, whose backend may differ from that of the
        // shared database. The expected types therefore follow the database that holds the table,
        // not the backend under test.
        const bool local = dmbanco::ehTabelaLocal(t);
        db::Database& onde = local ? this->dm->bancoLocal() : banco;
        const bool pg = onde.ehPostgres();
        // Every table starts with this column, which the registry does not list among the fields.
        QStringList esperadas{pg ? QStringLiteral("nivo_rid bigint") : QStringLiteral("nivo_rid INTEGER")};
        // The extra columns come after the declared fields. The order counts, because the whole
        // list is compared position by position.
        for (const auto& lista : {t.campos, t.colunasExtras})
            for (const db::DefCampo& c : lista)
                if (c.tipo != db::TipoCampo::Lookup)
                    esperadas << db::nomeFisico(c.nome) + QLatin1Char(' ') + tipoEsperado(c, pg);
        // Joined into one text with a column per line, so that a failure shows which line differs.
        EXPECT_EQ(s(colunasFisicas(onde, t.tabela).join(QLatin1Char('\n'))), s(esperadas.join(QLatin1Char('\n'))));
        // `Atualiza` is the station's own, never in the shared database.
        EXPECT_EQ(banco.existeTabela(t.tabela), !local);
        ++tabelas;
    }
    EXPECT_EQ(tabelas, esquema::tabelas().size());
}

TYPED_TEST(DmEsquemaTeste, BancoNovoTemOsIndicesDeclaradosEOsDeDesempenho)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->conectado());
    int desempenho = 0;
    for (const db::DefTabela& t : esquema::tabelas()) {
        // The checks below look in the shared database, where a local table does not exist.
        if (dmbanco::ehTabelaLocal(t))
            continue;
        SCOPED_TRACE(s(t.tabela));
        // A table without a key has no "chave" index to look for.
        if (!t.chave.isEmpty()) {
            EXPECT_TRUE(existeIndice(this->dm->banco(), db::nomeIndice(t.tabela, QStringLiteral("chave"))));
        }
        for (const db::DefIndice& i : t.indices) {
            EXPECT_TRUE(existeIndice(this->dm->banco(), db::nomeIndice(t.tabela, i.nome))) << s(i.nome);
            // Counted to make sure that the registry declares at least one performance index; with
            // none, the loop would pass without having checked that kind.
            desempenho += i.desempenho ? 1 : 0;
        }
    }
    EXPECT_GT(desempenho, 0);
    // The key's unique index refuses a repeated person code.
    auto outra = this->amb->conectar();
    // Both inserts go over a separate connection, past the data module's tables, so the refusal of
    // the second one comes from the database's own index.
    outra->executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"), {7.0, QStringLiteral("Ana")});
    EXPECT_THROW(outra->executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                                 {7.0, QStringLiteral("Bia")}),
                 db::Erro);
}

TYPED_TEST(DmEsquemaTeste, BancoNovoRecebeAsLinhasIniciais)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->conectado());
    db::Database& b = this->dm->banco();
    // Counts the seed rows by table, and each table must then hold exactly that many. A table
    // without seeds does not appear in the map.
    QMap<QString, int> porTabela;
    for (const auto& l : esquema::sementes())
        ++porTabela[l.tabela];
    for (auto it = porTabela.cbegin(); it != porTabela.cend(); ++it)
        EXPECT_EQ(contar(b, it.key()), it.value()) << s(it.key());
    // Written out as numbers because the loop above takes its counts from the seed list and would
    // accept a mistake made there.
    EXPECT_EQ(contar(b, QStringLiteral("Configuracoes")), 1);
    EXPECT_EQ(contar(b, QStringLiteral("Dados")), 1);
    EXPECT_EQ(contar(b, QStringLiteral("Security")), 0); // no built-in user

    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    // From here on the seeds are read through the data module's tables, which shows that the
    // values, and not just the row counts, arrived.
    EXPECT_EQ(this->dm->TblConfiguracoes->campo(QStringLiteral("InstrucoesCarta")).asString(),
              esquema::textoCartaCobranca());
    EXPECT_DOUBLE_EQ(this->dm->TblConfiguracoes->campo(QStringLiteral("Multa")).asFloat(), 2.0);
    ASSERT_TRUE(this->dm->TblCondominios->locate(QStringLiteral("Codigo"), 1));
    EXPECT_EQ(this->dm->TblCondominios->campo(QStringLiteral("Nome")).asString(), QStringLiteral("Nenhum"));
    // The list entries the rent schedule, the landlord statement and the rent ledger read.
    ASSERT_TRUE(this->dm->TblModalidade->locate(QStringLiteral("Codigo"), 1));
    EXPECT_EQ(this->dm->TblModalidade->campo(campos::Modalidade::Modalidade).asString(), QStringLiteral("Aluguel"));
    // The status list: a name for every code the program writes or reads (4: the lots "Gerar Lotes" makes).
    const std::pair<int, const char*> status[] = {{1, "Alugado"}, {2, "Vendido"}, {3, "Suspenso"}, {4, "Vendendo"}};
    // The exact count rules out a fifth status; the next code given must be 5, as
    // CodigosAutomaticosSeguemOsSemeados expects.
    EXPECT_EQ(contar(b, QStringLiteral("Status")), 4);
    for (const auto& [codigo, nome] : status) {
        ASSERT_TRUE(this->dm->TblStatus->locate(QString::fromLatin1(campos::Status::Codigo), codigo)) << codigo;
        EXPECT_EQ(this->dm->TblStatus->campo(campos::Status::Status).asString(), QString::fromUtf8(nome));
    }
    // The module name is accented, so the text must come through seeding and search unchanged on
    // both backends.
    ASSERT_TRUE(this->dm->TblAcesso->locate(QStringLiteral("Modulo"), QStringLiteral("Configurações")));
    EXPECT_DOUBLE_EQ(this->dm->TblAcesso->campo(QStringLiteral("Nivel")).asFloat(), 10.0);
    ASSERT_TRUE(this->dm->TblAcesso->locate(QStringLiteral("Modulo"), QStringLiteral("Log")));
    EXPECT_DOUBLE_EQ(this->dm->TblAcesso->campo(QStringLiteral("Nivel")).asFloat(), 1.0);
}

// The seeds already occupy the first codes. If numbering did not continue after them, a new row in
// Caixas would ask for code 1 again instead of 2, and one in Status would clash with codes 1 to 4
// instead of getting 5.
TYPED_TEST(DmEsquemaTeste, CodigosAutomaticosSeguemOsSemeados)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    struct Caso {
        db::Table* tabela;
        const char* chave; // the table's AutoInc key
        const char* campo;
        const char* valor;
        int codigo; // past the seeded ones
    };
    const Caso casos[] = {
        {this->dm->TblCaixas, campos::Caixas::Codigo, campos::Caixas::Nome, "Cofre", 2},
        {this->dm->TblCondominios, campos::Condominios::Codigo, campos::Condominios::Nome, "Edifício Aurora", 2},
        {this->dm->TblDados, campos::Dados::Codigo, campos::Dados::Nome, "Outra", 2},
        {this->dm->TblModalidade, campos::Modalidade::Codigo, campos::Modalidade::Modalidade, "Venda", 2},
        {this->dm->TblStatus, campos::Status::Codigo, campos::Status::Status, "Disponível",
         5}, // codes 1 to 4 are seeded
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(s(c.tabela->tableName()));
        ASSERT_TRUE(c.tabela->append());
        c.tabela->campo(QString::fromLatin1(c.campo)).setAsString(QString::fromUtf8(c.valor));
        ASSERT_TRUE(c.tabela->post());
        // The code is read after post(), from the row just written; the test never sets it.
        EXPECT_EQ(c.tabela->campo(QString::fromLatin1(c.chave)).asInteger(), c.codigo);
    }
}

TYPED_TEST(DmEsquemaTeste, SegundaAberturaNaoRecriaNemDuplica)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->bancoCriado());
    // The first data module is destroyed before the second one is built, so the second start has
    // to find the database as it was stored.
    this->dm.reset();
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->conectado());
    EXPECT_FALSE(this->dm->bancoCriado());
    // Seeding a second time would show here as 2 rows instead of 1, and 10 instead of 5 below.
    EXPECT_EQ(contar(this->dm->banco(), QStringLiteral("Caixas")), 1);
    EXPECT_EQ(contar(this->dm->banco(), QStringLiteral("Matricial")), 5);
}

TYPED_TEST(DmEsquemaTeste, TabelasAbremNaOrdemDeclaradaComSeusIndices)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    // Compares the data module with the registry: each object that has a table must be open, know
    // its own object name and use the index the registry gives as its order.
    for (const auto& o : esquema::objetosTabela()) {
        SCOPED_TRACE(s(o.objeto));
        db::Table* t = this->dm->tabela(o.objeto);
        if (!o.temTabela) {
            EXPECT_EQ(t, nullptr); // TblCampos waits for the report generator
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->active());
        EXPECT_EQ(t->objeto(), o.objeto);
        EXPECT_EQ(t->indexName(), esquema::porObjeto(o.objeto)->ordem);
    }
    // Fixed names as well, because the loop would also pass if the registry itself held the wrong
    // order.
    EXPECT_EQ(this->dm->TblAlugueis->indexName(), QStringLiteral("IdxVencimento"));
    EXPECT_EQ(this->dm->TblLotes->indexName(), QStringLiteral("IdxQuadra"));
    EXPECT_EQ(this->dm->TblCliente->indexName(), QStringLiteral("IdxNome"));
}

TYPED_TEST(DmEsquemaTeste, TabelasQueNaoAbremSaoListadasNaOrdemDeAbertura)
{
    {
        // The block creates the database and then lets go of the data module, so that its open
        // tables do not stand in the way of the DROP statements.
        auto dm = this->criarDm();
        ASSERT_TRUE(dm->conectado());
    }
    auto outra = this->amb->conectar();
    // Dropped in the reverse of the opening order: the list below must still give "Imóveis" before
    // "Log".
    outra->executar(QStringLiteral("DROP TABLE log"));
    outra->executar(QStringLiteral("DROP TABLE imoveis"));
    outra.reset();
    // The database is no longer new, so this start must not create the two tables again but report
    // them as failed.
    this->dm = this->criarDm();
    EXPECT_EQ(this->dm->abrirTabelas(), (QStringList{QStringLiteral("Imóveis"), QStringLiteral("Log")}));
    // One table that fails must not keep the others from opening.
    EXPECT_TRUE(this->dm->TblCliente->active());
    EXPECT_FALSE(this->dm->TblImoveis->active());
}

TYPED_TEST(DmEsquemaTeste, CorretorNomeVemDoCadastroDeCorretores)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    TdmDados& dm = *this->dm;
    ASSERT_TRUE(dm.TblCorretores->append());
    dm.TblCorretores->campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Márcia Lopes"));
    ASSERT_TRUE(dm.TblCorretores->post());
    // The broker's code is given when the row is posted, so it can be read just now; the client
    // below refers to it.
    const int corretor = dm.TblCorretores->campo(QStringLiteral("Codigo")).asInteger();

    ASSERT_TRUE(dm.TblCliente->append());
    dm.TblCliente->campo(QStringLiteral("Codigo")).setAsFloat(1);
    dm.TblCliente->campo(QStringLiteral("Nome")).setAsString(QStringLiteral("João"));
    dm.TblCliente->campo(QStringLiteral("Corretor")).setAsInteger(corretor);
    ASSERT_TRUE(dm.TblCliente->post());
    // The name was not entered with the client. Reading the rows again is what brings it in from
    // the brokers' table.
    dm.TblCliente->refresh();
    EXPECT_EQ(dm.TblCliente->campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Márcia Lopes"));
    // The value belongs to the broker's record, so it must not be editable from the client.
    EXPECT_TRUE(dm.TblCliente->campo(QStringLiteral("CorretorNome")).somenteLeitura());
}

TYPED_TEST(DmEsquemaTeste, FiltrosDeLotesIgnoramMaiusculas)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    db::Table& lotes = *this->dm->TblLotes;
    // One lower-case and one upper-case block in the same development. The filter asks for 'A': an
    // exact comparison would find 0 rows, a filter without effect 2, and the right one finds just
    // "a".
    for (const char* quadra : {"a", "B"}) {
        ASSERT_TRUE(lotes.append());
        lotes.campo(QStringLiteral("Loteamento")).setAsFloat(1);
        lotes.campo(QStringLiteral("Quadra")).setAsString(QString::fromLatin1(quadra));
        lotes.campo(QStringLiteral("Lote")).setAsFloat(1);
        ASSERT_TRUE(lotes.post());
    }
    lotes.setFilter(QStringLiteral("Loteamento = 1 and Quadra = 'A'"));
    // setFilter() gives the condition and this call puts it to use; the cursor must then stand on
    // a matching row, as the last check reads it directly.
    lotes.setFiltered(true);
    EXPECT_EQ(lotes.recordCount(), 1);
    EXPECT_EQ(lotes.campo(QStringLiteral("Quadra")).asString(), QStringLiteral("a"));
}

TYPED_TEST(DmEsquemaTeste, ConsultasTrazemOsCamposDeclarados)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    auto outra = this->amb->conectar();
    // The rows are inserted over a second connection after the data module has opened its tables;
    // the queries see them because they run when open() is called below.
    outra->executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"), {5.0, QStringLiteral("Rita")});
    outra->executar(QStringLiteral("INSERT INTO visita (imovel, cliente, data, hora, visitado) VALUES (?, ?, ?, ?, ?)"),
                    {10.0, 5.0, QDate(2024, 3, 9), QTime(14, 30), true});
    outra->executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, inicio) VALUES (?, ?, ?)"),
                    {10.0, QStringLiteral("Rua A, 1"), QDate(2024, 1, 2)});

    db::Query& visita = *this->dm->SqlVisita;
    visita.open();
    ASSERT_FALSE(visita.eof());
    // The visit holds code 5; the query's field of that name gives the client's name instead.
    EXPECT_EQ(visita.campo(QStringLiteral("Cliente")).asString(), QStringLiteral("Rita"));
    EXPECT_EQ(visita.campo(QStringLiteral("Data")).asDate(), QDate(2024, 3, 9));
    EXPECT_EQ(visita.campo(QStringLiteral("Hora")).asTime(), QTime(14, 30));
    // The stored value is true, and the text for display is "Sim" on both backends.
    EXPECT_EQ(visita.campo(QStringLiteral("Visitado")).displayText(), QStringLiteral("Sim"));

    // "SELECT * FROM imoveis" takes the property's field types.
    db::Query& pesquisa = *this->dm->SqlPesquisa;
    pesquisa.open();
    ASSERT_FALSE(pesquisa.eof());
    // SQLite keeps the date as text, so its type has to come from the field definitions and not
    // from the driver.
    EXPECT_EQ(pesquisa.campo(QStringLiteral("Inicio")).value(), QVariant(QDate(2024, 1, 2)));

    // Every query with a text of its own runs on an empty database.
    for (db::Query* q : {this->dm->SqlFotos, this->dm->SqlImoveis, this->dm->SqlVideos, this->dm->SqlLotes,
                         this->dm->SqlImprimeImoveis, this->dm->SqlFotosLotes}) {
        SCOPED_TRACE(s(q->objectName()));
        EXPECT_NO_THROW(q->open());
        q->close();
    }
    // These queries start without text, so they are left out of the opening loop above: there is
    // nothing to run.
    for (db::Query* q : {this->dm->SqlGeral, this->dm->SqlGeral2, this->dm->SqlImporta, this->dm->SqlPotencial,
                         this->dm->SqlRelatorio})
        EXPECT_TRUE(q->sql().isEmpty()) << s(q->objectName());
    // The lookup ignores case and returns the same object as the member, not another query with
    // the same text.
    EXPECT_EQ(this->dm->consulta(QStringLiteral("sqlvisita")), this->dm->SqlVisita);
}

TYPED_TEST(DmEsquemaTeste, TblCamposApontaParaATabelaEscolhida)
{
    this->dm = this->criarDm();
    // No table is chosen at the start, so code that uses TblCampos must call definirTblCampos
    // first.
    EXPECT_EQ(this->dm->TblCampos, nullptr);
    // Sets the member and returns the same table, but does not open it for the caller, hence the
    // open() below. Caixas then shows its single seed row.
    db::Table& campos = this->dm->definirTblCampos(QStringLiteral("Caixas"));
    EXPECT_EQ(this->dm->TblCampos, &campos);
    campos.open();
    EXPECT_EQ(campos.recordCount(), 1);
    // An unknown table name must fail at this call, not later when the table is opened.
    EXPECT_THROW(this->dm->definirTblCampos(QStringLiteral("naoexiste")), db::Erro);
}

} // namespace
