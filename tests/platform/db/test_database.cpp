// The connection: schema from declarations, nested transactions, read-only
// mode, durability, AutoInc.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/platform/db/banco_teste.h"

#include <QtCore/QTemporaryDir>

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
        // A failing statement inside the transaction leaves it usable.
        EXPECT_THROW(this->db().executar(QStringLiteral("INSERT INTO nao_existe VALUES (1)")), db::Erro);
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

} // namespace
