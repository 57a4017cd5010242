// The connection: schema from declarations, nested transactions, read-only
// mode, durability, AutoInc.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/estrutura.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/platform/db/banco_teste.h"

#include <QtCore/QTemporaryDir>
#include <optional>

using namespace dbteste;

namespace {

template <typename B>
class DatabaseTeste : public BancoTeste<B> {};
TYPED_TEST_SUITE(DatabaseTeste, Backends, NomesBackends);

qint64 contar(db::Database& banco, const char* tabela)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(tabela))).toLongLong();
}

TYPED_TEST(DatabaseTeste, CriaTabelasEmMinusculasComIdOcultoDeFormaIdempotente)
{
    auto def = clientes();
    criar(this->db(), def);
    criar(this->db(), def); // again: nothing changes, nothing fails
    EXPECT_TRUE(this->db().existeTabela(QStringLiteral("CLIENTES")));
    const QStringList cols = this->db().colunas(QStringLiteral("Clientes"));
    EXPECT_EQ(cols.first(), QStringLiteral("nivo_rid"));
    EXPECT_TRUE(cols.contains(QStringLiteral("proprietário")));
    EXPECT_TRUE(cols.contains(QStringLiteral("cpf_cnpj")));

    // A declared column the table lacks is added; the rows stay.
    this->db().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                        {1.0, QStringLiteral("Ana")});
    def.campos << campo(QStringLiteral("Celular"), db::TipoCampo::String, 14);
    criar(this->db(), def);
    EXPECT_TRUE(this->db().colunas(QStringLiteral("clientes")).contains(QStringLiteral("celular")));
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT nome FROM clientes")).toString(), QStringLiteral("Ana"));

    // The key's unique index refuses a second row with the same code.
    try {
        this->db().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                            {1.0, QStringLiteral("Bia")});
        FAIL() << "chave duplicada aceita";
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::ChaveDuplicada);
    }
}

// A row the database refuses by a rule of the table is said as such, with the
// rule and the database's words, on both backends: never as a lost connection.
TYPED_TEST(DatabaseTeste, LinhaRecusadaPorRegraDaTabelaDizOQueFalhou)
{
    db::Database& b = this->db();
    b.executar(QStringLiteral("CREATE TABLE recusas (codigo INTEGER NOT NULL, valor INTEGER CHECK (valor > 0))"));
    struct Caso {
        QVariantList valores;
        QString motivo;
    };
    const Caso casos[] = {
        {{QVariant(), 1}, QStringLiteral("um campo obrigatório ficou vazio")},
        {{1, -5}, QStringLiteral("um valor não atende a uma regra da tabela")},
    };
    for (const Caso& c : casos) {
        for (const bool emTransacao : {false, true}) {
            SCOPED_TRACE(c.motivo.toStdString() + (emTransacao ? " (transação)" : ""));
            std::optional<db::Transacao> t;
            if (emTransacao)
                t.emplace(b);
            try {
                b.executar(QStringLiteral("INSERT INTO recusas (codigo, valor) VALUES (?, ?)"), c.valores);
                ADD_FAILURE() << "linha aceita";
            } catch (const db::Erro& e) {
                EXPECT_EQ(e.tipo(), db::TipoErro::Gravacao);
                EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O banco de dados recusou gravar o registro (") +
                                                    c.motivo + QStringLiteral("): ")))
                    << e.mensagem().toStdString();
                EXPECT_FALSE(e.mensagem().contains(QStringLiteral("conexão"))) << e.mensagem().toStdString();
            }
            if (t) {
                t.reset(); // rolled back
                continue;
            }
            // The connection goes on: a valid row is written.
            b.executar(QStringLiteral("INSERT INTO recusas (codigo, valor) VALUES (?, ?)"), {2, 3});
        }
    }
    EXPECT_EQ(contar(b, "recusas"), 2);
}

TYPED_TEST(DatabaseTeste, TransacoesAninhadasDesfazemSoOProprioNivel)
{
    criar(this->db(), configuracoes());
    auto inserir = [&](double m) {
        this->db().executar(QStringLiteral("INSERT INTO configuracoes (multa) VALUES (?)"), {m});
    };
    {
        db::Transacao externa(this->db());
        inserir(1);
        {
            db::Transacao interna(this->db());
            inserir(2);
            EXPECT_EQ(this->db().nivelTransacao(), 2);
        } // rolled back
        {
            db::Transacao interna(this->db());
            inserir(3);
            interna.confirmar();
        }
        // A failing statement the caller means to survive leaves it usable.
        EXPECT_THROW(
            this->db().tentar([&] { this->db().executar(QStringLiteral("INSERT INTO nao_existe VALUES (1)")); }),
            db::Erro);
        inserir(4);
        externa.confirmar();
    }
    EXPECT_EQ(this->db().nivelTransacao(), 0);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT SUM(multa) FROM configuracoes")).toDouble(), 8.0);

    {
        db::Transacao externa(this->db());
        inserir(100);
        db::Transacao interna(this->db());
        inserir(200);
        interna.confirmar();
    } // the outer level rolls back both
    EXPECT_EQ(contar(this->db(), "configuracoes"), 3);
}

// Only what runs through tentar() survives its failure inside a transaction on
// PostgreSQL; any other failure fails the whole transaction, whose commit is
// refused (SQLite undoes just the failed statement either way).
TYPED_TEST(DatabaseTeste, FalhaDentroDaTransacaoSoSobreviveComTentar)
{
    criar(this->db(), configuracoes());
    auto inserir = [&](double m) {
        this->db().executar(QStringLiteral("INSERT INTO configuracoes (multa) VALUES (?)"), {m});
    };
    const QString falha = QStringLiteral("INSERT INTO nao_existe VALUES (1)");

    // Through tentar: what the step wrote before failing goes, the rest stays.
    {
        db::Transacao tx(this->db());
        inserir(1);
        EXPECT_THROW(this->db().tentar([&] {
            inserir(50);
            this->db().executar(falha);
        }),
                     db::Erro);
        int passos = 0;
        this->db().tentar([&] {
            inserir(2);
            ++passos;
        });
        EXPECT_EQ(passos, 1);
        EXPECT_NO_THROW(tx.confirmar());
    }
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT SUM(multa) FROM configuracoes")).toDouble(), 3.0);

    // Without it: the commit is refused on PostgreSQL and nothing of the
    // transaction is written; SQLite goes on without the failed statement.
    {
        db::Transacao tx(this->db());
        inserir(10);
        EXPECT_THROW(this->db().executar(falha), db::Erro);
        if (this->pg()) {
            try {
                tx.confirmar();
                ADD_FAILURE() << "transação com um comando falho confirmada";
            } catch (const db::Erro& e) {
                EXPECT_EQ(e.tipo(), db::TipoErro::Gravacao);
            }
        } else {
            inserir(20);
            tx.confirmar();
        }
    }
    EXPECT_EQ(this->db().nivelTransacao(), 0);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT SUM(multa) FROM configuracoes")).toDouble(),
              this->pg() ? 3.0 : 33.0);

    // Outside a transaction tentar just runs the step, and its failure goes on.
    EXPECT_THROW(this->db().tentar([&] { this->db().executar(falha); }), db::Erro);
    this->db().tentar([&] { inserir(100); });
    EXPECT_EQ(contar(this->db(), "configuracoes"), this->pg() ? 3 : 5);
}

// A partial index holds only the rows where one of its fields is null; a
// statement with the same condition reads it instead of the table, and the
// catalog reads it back with its condition.
TYPED_TEST(DatabaseTeste, IndiceParcialDeCamposNulos)
{
    db::DefTabela def = cDebitos();
    db::DefIndice parcial;
    parcial.nome = QStringLiteral("PorValorNulo");
    parcial.campos = {QStringLiteral("Codigo")};
    parcial.desempenho = true;
    parcial.seNulo = {QStringLiteral("Valor"), QStringLiteral("Vencimento")};
    def.indices << parcial;
    criar(this->db(), def);
    criar(this->db(), def); // again: nothing changes, nothing fails

    const QString condicao = db::condicaoAlgumNulo(parcial.seNulo);
    EXPECT_EQ(condicao, QStringLiteral("\"valor\" IS NULL OR \"vencimento\" IS NULL"));

    const auto estrutura = db::lerEstrutura(this->db());
    const db::EstruturaIndice* lido =
        estrutura.value(QStringLiteral("c_debitos")).indice(db::nomeIndice(def.tabela, parcial.nome));
    ASSERT_NE(lido, nullptr);
    EXPECT_TRUE(lido->definicao.contains(QStringLiteral(" where valor is null or vencimento is null")))
        << lido->definicao.toStdString();

    // A field the table does not declare is refused.
    db::DefTabela errada = def;
    errada.indices.last().seNulo = {QStringLiteral("NaoExiste")};
    errada.indices.last().nome = QStringLiteral("Outro");
    EXPECT_THROW(this->db().criarIndices(errada), db::Erro);

    for (int i = 1; i <= 40; ++i)
        this->db().executar(QStringLiteral("INSERT INTO c_debitos (codigo, valor, vencimento) VALUES (?, ?, ?)"),
                            {i, i == 7 ? QVariant() : QVariant(10.0 * i), QDate(2024, 1, 1).addDays(i)});
    const QString atualizar = QStringLiteral("UPDATE c_debitos SET valor = COALESCE(valor, 0) WHERE ") + condicao;
    QString plano;
    if (this->pg()) {
        db::Transacao tx(this->db());
        // Whether the index can serve the statement, not whether a table this
        // small is worth it.
        this->db().executar(QStringLiteral("SET LOCAL enable_seqscan = off"));
        const QString sql = QStringLiteral("EXPLAIN ") + atualizar;
        db::Query q(this->db(), sql);
        q.open();
        for (; !q.eof(); q.next())
            plano += q.field(0).asString() + QLatin1Char('\n');
    } else {
        db::Query q(this->db(), QStringLiteral("EXPLAIN QUERY PLAN ") + atualizar);
        q.open();
        for (; !q.eof(); q.next())
            plano += q.field(3).asString() + QLatin1Char('\n');
    }
    EXPECT_TRUE(plano.contains(QStringLiteral("c_debitos__porvalornulo"))) << plano.toStdString();
    EXPECT_EQ(this->db().executar(atualizar), 1);
    EXPECT_EQ(this->db().executar(atualizar), 0);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT valor FROM c_debitos WHERE codigo = 7")).toDouble(), 0.0);
}

TYPED_TEST(DatabaseTeste, SomenteLeituraRecusaTodaEscrita)
{
    criar(this->db(), configuracoes());
    this->db().executar(QStringLiteral("INSERT INTO configuracoes (multa) VALUES (2)"));
    db::Table t(this->db(), configuracoes());
    t.open();

    this->db().setSomenteLeitura(true);
    auto recusado = [](auto&& f) {
        try {
            f();
            return false;
        } catch (const db::Erro& e) {
            return e.tipo() == db::TipoErro::SomenteLeitura &&
                   e.mensagem().contains(QStringLiteral("somente para leitura"));
        }
    };
    EXPECT_TRUE(recusado([&] { this->db().executar(QStringLiteral("UPDATE configuracoes SET multa = 3")); }));
    EXPECT_TRUE(recusado([&] { this->db().executar(QStringLiteral("DELETE FROM configuracoes")); }));
    // A write hidden behind WITH passes the layer's first look; the database refuses it.
    EXPECT_TRUE(recusado(
        [&] { this->db().executar(QStringLiteral("WITH x AS (SELECT 1 AS a) UPDATE configuracoes SET multa = 9")); }));
    EXPECT_TRUE(recusado([&] { t.insert(); }));
    EXPECT_TRUE(recusado([&] { t.edit(); }));
    EXPECT_TRUE(recusado([&] { t.remove(); }));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_TRUE(recusado([&] { this->db().criarTabela(cDebitos()); }));
    // Reading goes on.
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT multa FROM configuracoes")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(t.campo(QStringLiteral("Multa")).asFloat(), 2.0);

    this->db().setSomenteLeitura(false);
    EXPECT_TRUE(t.edit());
    t.campo(QStringLiteral("Multa")).setAsFloat(5);
    EXPECT_TRUE(t.post());
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT multa FROM configuracoes")).toDouble(), 5.0);
}

TYPED_TEST(DatabaseTeste, UmPostEstaGravadoQuandoRetorna)
{
    criar(this->db(), corretores());
    auto outra = this->banco->outraConexao();
    db::Table t(this->db(), corretores());
    t.open();
    t.insert();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(contar(*outra, "corretores"), 1); // the second station sees it at once

    // Inside a transaction the post commits with it.
    {
        db::Transacao tx(this->db());
        t.insert();
        t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Bia"));
        ASSERT_TRUE(t.post());
        EXPECT_EQ(contar(this->db(), "corretores"), 2);
        EXPECT_EQ(contar(*outra, "corretores"), 1);
        tx.confirmar();
    }
    EXPECT_EQ(contar(*outra, "corretores"), 2);
}

TYPED_TEST(DatabaseTeste, AutoIncNuncaRepeteEPassaDosValoresDados)
{
    criar(this->db(), corretores());
    db::Table t(this->db(), corretores());
    t.open();
    QList<int> codigos;
    for (const char* nome : {"A", "B", "C"}) {
        t.append();
        t.campo(QStringLiteral("Corretor")).setAsString(QString::fromUtf8(nome));
        t.post();
        codigos << t.campo(QStringLiteral("Codigo")).asInteger();
    }
    EXPECT_EQ(codigos, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(t.campo(QStringLiteral("Codigo")).somenteLeitura());
    t.remove(); // the row with 3
    t.append();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("D"));
    t.post();
    EXPECT_EQ(t.campo(QStringLiteral("Codigo")).asInteger(), 4); // 3 is not reused
    // A value given by hand (an import) is kept, and later ones follow it.
    this->db().executar(QStringLiteral("INSERT INTO corretores (codigo, corretor) VALUES (100, 'E')"));
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('F')"));
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'F'")).toInt(), 101);
    // A code changed by hand to a higher one: later codes follow it too.
    this->db().executar(QStringLiteral("UPDATE corretores SET codigo = 500 WHERE corretor = 'F'"));
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('G')"));
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'G'")).toInt(), 501);
}

// An import writes a whole file in one transaction: 20,000 rows, some with
// codes given by hand, each gets its own code, and the codes keep rising past
// the hand-given ones; a database of an older version keeps its counter.
TYPED_TEST(DatabaseTeste, AutoIncDeMuitasLinhasNumaTransacaoEContadorAntigo)
{
    criar(this->db(), corretores());
    const QString inserir = QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)");
    const QString inserirCodigo = QStringLiteral("INSERT INTO corretores (codigo, corretor) VALUES (?, ?)");
    {
        db::Transacao tx(this->db());
        for (int i = 1; i <= 20000; ++i) {
            if (i == 5000)
                this->db().executar(inserirCodigo, {90000, QStringLiteral("manual")});
            else
                this->db().executar(inserir, {QStringLiteral("c%1").arg(i)});
        }
        tx.confirmar();
    }
    EXPECT_EQ(contar(this->db(), "corretores"), 20000);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(DISTINCT codigo) FROM corretores")).toLongLong(), 20000);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'c4999'")).toInt(), 4999);
    // After the hand-given 90000 every code follows it, in insertion order.
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'c5001'")).toInt(),
              90001);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'c20000'")).toInt(),
              105000);

    // A rolled-back insert leaves no row; the next code still follows the last.
    {
        db::Transacao tx(this->db());
        this->db().executar(inserir, {QStringLiteral("desfeito")});
    }
    this->db().executar(inserir, {QStringLiteral("depois")});
    EXPECT_GE(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'depois'")).toInt(),
              105001);

    // An older database's counter (its last code given, 200000, with those
    // rows deleted since) is honoured when the table is set up again.
    this->db().executar(QStringLiteral("DELETE FROM corretores WHERE codigo > 100000"));
    this->db().executar(QStringLiteral("DELETE FROM nivo_autoinc"));
    this->db().executar(
        QStringLiteral("INSERT INTO nivo_autoinc (tabela, coluna, ultimo) VALUES ('corretores', 'codigo', 200000)"));
    if (this->pg())
        this->db().executar(QStringLiteral("DROP SEQUENCE corretores__codigo__seq"));
    criar(this->db(), corretores());
    this->db().executar(inserir, {QStringLiteral("migrado")});
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'migrado'")).toInt(),
              200001);
}

TYPED_TEST(DatabaseTeste, ValoresSempreLigadosNuncaColadosAoTexto)
{
    criar(this->db(), corretores());
    const QString malicioso = QStringLiteral("x'); DELETE FROM corretores; --");
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {malicioso});
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (:nome)"),
                        QVariantMap{{QStringLiteral("nome"), QStringLiteral("D'Ávila")}});
    EXPECT_EQ(contar(this->db(), "corretores"), 2);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT corretor FROM corretores WHERE codigo = ?"), {1}).toString(),
              malicioso);
    EXPECT_EQ(
        this->db()
            .valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = ?"), {QStringLiteral("D'Ávila")})
            .toInt(),
        2);
}

TEST(Database, PastaDeDadosInexistenteOuBancoDoServidorIndisponivel)
{
    try {
        db::Database::abrirSqlite(QStringLiteral("/nao/existe/nivo.sqlite3"));
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::Conexao);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não existe")));
    }
    QTemporaryDir pasta;
    db::ConfigPostgres c;
    c.host = pasta.path(); // no server listens here
    c.banco = QStringLiteral("nivo");
    c.usuario = QStringLiteral("nivo");
    c.senha = QStringLiteral("segredo-que-nao-aparece");
    try {
        db::Database::abrirPostgres(c);
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::Conexao);
        EXPECT_FALSE(e.textoCompleto().contains(c.senha));
    }
}

TEST(Database, CopiaConsistenteDoArquivoSqlite)
{
    QTemporaryDir pasta;
    auto banco = db::Database::abrirSqlite(pasta.filePath(QStringLiteral("nivo.sqlite3")));
    criar(*banco, corretores());
    for (int i = 0; i < 50; ++i)
        banco->executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {QStringLiteral("C%1").arg(i)});
    const QString copia = pasta.filePath(QStringLiteral("copia.sqlite3"));
    banco->copiarPara(copia);
    EXPECT_THROW(banco->copiarPara(copia), db::Erro); // never over an existing file
    auto outro = db::Database::abrirSqlite(copia);
    EXPECT_EQ(outro->valor(QStringLiteral("SELECT COUNT(*) FROM corretores")).toInt(), 50);
    outro->executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('D')"));
    EXPECT_EQ(outro->valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = 'D'")).toInt(), 51);
}

// A full disk is told as such, in Portuguese, with the database's path (here
// the database's own page limit makes SQLite report it full).
TEST(Database, DiscoCheioDitoComoTal)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nivo.sqlite3"));
    auto banco = db::Database::abrirSqlite(arquivo);
    criar(*banco, corretores());
    const int paginas = banco->valor(QStringLiteral("PRAGMA page_count")).toInt();
    banco->valor(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas + 1));
    try {
        db::Transacao tx(*banco);
        for (int i = 0; i < 2000; ++i)
            banco->executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"),
                            {QString(200, QLatin1Char('x'))});
        tx.confirmar();
        FAIL() << "o banco não encheu";
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::Gravacao);
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não há espaço em disco para gravar no banco de dados (%1). Libere "
                                               "espaço no disco e tente de novo; nada desta operação foi gravado.")
                                    .arg(QFileInfo(arquivo).absoluteFilePath()));
    }
    EXPECT_EQ(contar(*banco, "corretores"), 0);
}

TEST(Database, SqliteEmWalComGravacaoCompleta)
{
    QTemporaryDir pasta;
    auto banco = db::Database::abrirSqlite(pasta.filePath(QStringLiteral("nivo.sqlite3")));
    EXPECT_EQ(banco->valor(QStringLiteral("PRAGMA journal_mode")).toString().toLower(), QStringLiteral("wal"));
    EXPECT_EQ(banco->valor(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
    EXPECT_TRUE(banco->avisoRede().isEmpty());
    // Two connections get distinct names.
    auto outro = db::Database::abrirSqlite(pasta.filePath(QStringLiteral("nivo.sqlite3")));
    EXPECT_NE(banco->nomeConexao(), outro->nomeConexao());
}

// A PostgreSQL connection of the program compiles no statement to machine
// code (a year's report spent longer compiling than running), on every
// connection it opens.
TYPED_TEST(DatabaseTeste, PostgresSemCompilacaoDeComandos)
{
    if (!this->db().ehPostgres())
        GTEST_SKIP() << "só no PostgreSQL";
    const auto outra = this->banco->outraConexao();
    for (db::Database* b : {&this->db(), outra.get()}) {
        EXPECT_EQ(b->valor(QStringLiteral("SELECT current_setting('jit', true)")).toString(), QStringLiteral("off"));
    }
}

} // namespace
