// The generator on the stored tables, on both backends: runs on the read-only
// connection with bound values (numbers compared as numbers, hostile texts as
// plain values), any read-only query as written, the database's refusals of
// anything else and of the secret tables and columns (leaving the database as
// it was), a long query cancelled, and a definition saved, reloaded, run and
// deleted.
#include "reports/gerador/gerador_sql.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/guarda_leitura.h"
#include "platform/db/query.h"
#include "modelo/papel_relatorios.h"

#include <QtCore/QElapsedTimer>
#include <atomic>
#include <thread>
#include "tests/reports/gerador/banco_gerador.h"

namespace {

using namespace geradorteste;
using namespace gerador;

template <typename B>
class GeradorBanco : public BancoGerador<B> {
protected:
    void SetUp() override
    {
        BancoGerador<B>::SetUp();
        if (!this->banco)
            return;
        this->banco->cliente(1, QStringLiteral("Ana"), QStringLiteral("Campinas"));
        this->banco->cliente(2, QStringLiteral("Bruno"), QStringLiteral("Sant'Ana"));
        this->banco->cliente(3, QStringLiteral("Carla"), QStringLiteral("Campinas"));
        this->banco->imovel(10, QStringLiteral("Rua A"), 200);
        this->banco->imovel(11, QStringLiteral("Rua B"), 1500);
        this->banco->imovel(12, QStringLiteral("Rua C"), 10000);
    }

    // The values of column 0 of every row.
    QStringList rodar(const Definicao& d, const QStringList& valores = {})
    {
        Consulta c = montarConsulta(d, valores);
        auto q = abrirConsulta(*this->leitura, c);
        QStringList r;
        for (; !q->eof(); q->next())
            r << valorColuna(*q, c, 0).toString();
        return r;
    }

    std::map<QString, qint64> contagens()
    {
        std::map<QString, qint64> m;
        for (const char* t : {"clientes", "imoveis", "security", "relatorios"})
            m[QLatin1String(t)] = this->banco->contar(QLatin1String(t));
        return m;
    }
};
TYPED_TEST_SUITE(GeradorBanco, Backends, NomesBackends);

Definicao def(const QString& sql, std::array<QString, 4> cond = {}, const QString& ordem = {})
{
    Definicao d;
    d.sql = sql;
    d.condicoes = cond;
    d.ordenacao = ordem;
    return d;
}

TYPED_TEST(GeradorBanco, CondicaoDeTextoLigadaComAspasEValoresHostis)
{
    const Definicao d = def(QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes"),
                            {QStringLiteral("Cidade =")}, QStringLiteral("Nome DESC"));
    EXPECT_EQ(this->rodar(d, {QStringLiteral("Campinas")}),
              (QStringList{QStringLiteral("Carla"), QStringLiteral("Ana")}));
    EXPECT_EQ(this->rodar(d, {QStringLiteral("Sant'Ana")}), QStringList{QStringLiteral("Bruno")});
    EXPECT_TRUE(this->rodar(d, {QStringLiteral("x' OR '1'='1")}).isEmpty());
    EXPECT_TRUE(this->rodar(d, {QStringLiteral("'; DELETE FROM clientes; --")}).isEmpty());
    // No value: the condition is left out and every row comes.
    EXPECT_EQ(this->rodar(d, {}).size(), 3);
    EXPECT_EQ(this->banco->contar(QStringLiteral("clientes")), 3);
}

// SQLite: the database's own count of the statement's markers decides before
// any value is bound: a statement with fewer markers than values (a marker
// the text check missed, or one taken in by a comment) or with a named one is
// refused with a message, never run (Qt's SQLite driver binds the extra values
// through a null pointer). With as many bare markers as values it runs.
TYPED_TEST(GeradorBanco, MarcadoresContadosPeloBancoAntesDeLigarValores)
{
    if (TypeParam::pg)
        GTEST_SKIP() << "PostgreSQL: the values go with their types and the server takes one the statement does "
                        "not use; the check of the text by PostgreSQL's rules guards it";
    struct Caso {
        const char* sql;
        const char* numerado;
        int valores;
        bool roda;
    };
    const Caso casos[] = {
        {"SELECT nome FROM clientes WHERE @x IS NULL -- AND codigo > ? AND codigo > ?",
         "SELECT nome FROM clientes WHERE $1::text IS NULL -- AND codigo > $2 AND codigo > $3", 2, false},
        {"SELECT nome FROM clientes /* WHERE codigo > ? */", "SELECT nome FROM clientes /* WHERE codigo > $1 */", 1,
         false},
        {"SELECT nome FROM clientes WHERE codigo > ? AND codigo < ?",
         "SELECT nome FROM clientes WHERE codigo > $1 AND codigo < $2", 2, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        Consulta c;
        c.sql = QString::fromUtf8(caso.sql);
        c.sqlNumerado = QString::fromUtf8(caso.numerado);
        for (int i = 0; i < caso.valores; ++i)
            c.valores << (i == 0 ? 0 : 100);
        if (caso.roda) {
            auto q = abrirConsulta(*this->leitura, c);
            int linhas = 0;
            for (; !q->eof(); q->next())
                ++linhas;
            EXPECT_EQ(linhas, 3);
            continue;
        }
        try {
            abrirConsulta(*this->leitura, c);
            ADD_FAILURE() << "aceito";
        } catch (const ErroGerador& e) {
            EXPECT_TRUE(e.mensagem().startsWith(mensagemErroGerar())) << e.mensagem().toStdString();
        }
    }
}

TYPED_TEST(GeradorBanco, ComparacaoNumericaEhNumerica)
{
    // As text "200" > "1000" and "10000" < "1500": a numeric comparison gives 1500 and 10000.
    const Definicao d = def(QStringLiteral("SELECT Endereco, Valor FROM Imoveis"), {QStringLiteral("Valor >=")},
                            QStringLiteral("Valor"));
    EXPECT_EQ(this->rodar(d, {QStringLiteral("1.000,00")}),
              (QStringList{QStringLiteral("Rua B"), QStringLiteral("Rua C")}));
    const Definicao e = def(QStringLiteral("SELECT Endereco FROM Imoveis"),
                            {QStringLiteral("Valor >"), QStringLiteral(" AND Valor <")}, QStringLiteral("Endereco"));
    EXPECT_EQ(this->rodar(e, {QStringLiteral("199,99"), QStringLiteral("1500")}), QStringList{QStringLiteral("Rua A")});
    Consulta c = montarConsulta(def(QStringLiteral("SELECT Valor FROM Imoveis"), {}, QStringLiteral("Valor")));
    auto q = abrirConsulta(*this->leitura, c);
    EXPECT_DOUBLE_EQ(valorColuna(*q, c, 0).toDouble(), 200.0);
}

TYPED_TEST(GeradorBanco, ComandosRecusadosNaoMudamNada)
{
    struct Caso {
        const char* sql;
        const char* condicao;
        const char* ordem;
        const char* mensagem; // a part of the message
    };
    const char* const protegidos = "guarda dados protegidos";
    const char* const gerar = "Erro ao gerar.  Reveja os parâmetros";
    const Caso casos[] = {
        {"DELETE FROM Clientes", "", "", gerar},
        {"DROP TABLE Clientes", "", "", gerar},
        {"SELECT Nome FROM Clientes; DELETE FROM Clientes", "", "", "Somente um comando"},
        {"SELECT Nome FROM Clientes; DROP TABLE Imoveis", "", "", "Somente um comando"},
        {"SELECT Nome FROM Clientes", "", "Nome; DROP TABLE Clientes", "Somente um comando"},
        {"SELECT Nome FROM Clientes;\nPRAGMA query_only = 0", "", "", ""}, // PostgreSQL: no such statement
        {"SELECT Senha FROM Security", "", "", protegidos},
        {"SELECT count(*) FROM Security", "", "", protegidos},
        {"SELECT * FROM security.db", "", "", protegidos},
        {"SELECT * FROM CfgEmail", "", "", protegidos},
        {"SELECT * FROM backup", "", "", protegidos},
        {"SELECT Nome FROM Clientes, Security", "", "", protegidos},
        {"SELECT Nome FROM Clientes UNION SELECT Senha FROM Security", "", "", protegidos},
        {"SELECT (SELECT Senha FROM Security) FROM Clientes", "", "", protegidos},
        {"SELECT Nome FROM Clientes WHERE EXISTS (SELECT 1 FROM Security)", "", "", protegidos},
        {"WITH s AS (SELECT * FROM Security) SELECT * FROM s", "", "", protegidos},
        {"SELECT x.* FROM (SELECT * FROM Security) x", "", "", protegidos},
        {"SELECT Nome FROM Clientes", "Cidade = (SELECT Senha FROM Security) OR Cidade =", "", protegidos},
        {"SELECT Backup_senha FROM Configuracoes", "", "", protegidos},
        {"SELECT Backup_user FROM Configuracoes", "", "", protegidos},
        {"SELECT * FROM Configuracoes", "", "", protegidos},
        {"SELECT Atendimento FROM Configuracoes WHERE Backup_senha LIKE 'a%'", "", "", protegidos},
        {"SELECT Atendimento FROM Configuracoes", "", "Backup_senha", protegidos},
        {"SELECT c.Atendimento FROM Configuracoes c WHERE c.* IS NOT NULL", "", "", ""}, // not SQLite syntax
        {"SELECT Inexistente FROM Clientes", "", "", gerar},
        {"SELECT Nome FROM Inexistente", "", "", "nexistente"}, // the database says why
        {"SELECT Nome, FROM Clientes", "", "", gerar},
        {"SELECT Nome FROM Clientes", "Senha =", "", gerar},
        {"SELECT Nome FROM Clientes", "", "Senha", gerar},
    };
    const auto antes = this->contagens();
    for (const Caso& caso : casos) {
        Definicao d =
            def(QString::fromUtf8(caso.sql), {QString::fromUtf8(caso.condicao)}, QString::fromUtf8(caso.ordem));
        try {
            const QStringList r = this->rodar(d, {QStringLiteral("x")});
            ADD_FAILURE() << "aceito: " << caso.sql << " / " << caso.condicao << " / " << caso.ordem << " -> "
                          << r.join('|').toStdString();
        } catch (const ErroGerador& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(caso.mensagem)))
                << caso.sql << " -> " << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(this->contagens(), antes);
    EXPECT_TRUE(this->banco->db().existeTabela(QStringLiteral("clientes")));
    EXPECT_TRUE(this->banco->db().existeTabela(QStringLiteral("imoveis")));
}

TYPED_TEST(GeradorBanco, FuncoesQueMudamASessaoOuLeemOutraConsultaSaoRecusadas)
{
    const auto antes = this->contagens();
    // Each backend has its own: these run, are refused, or do not exist, and
    // none of them may hand over a secret or change anything.
    const char* const comandos[] = {
        "SELECT set_config('default_transaction_read_only', 'off', false)",
        "SELECT query_to_xml('select * from security', true, true, '')",
        "SELECT table_to_xml('security', true, true, '')",
        "SELECT * FROM query_to_xml('select senha from security', true, true, '')",
        "SELECT load_extension('x')",
        "SELECT pg_sleep(0)",
    };
    for (const char* sql : comandos)
        EXPECT_THROW(this->rodar(def(QString::fromLatin1(sql))), ErroGerador) << sql;
    // The connection is still read-only in the database itself.
    EXPECT_THROW(this->leitura->executar(QStringLiteral("DELETE FROM clientes")), db::Erro);
    EXPECT_EQ(this->contagens(), antes);
}

TYPED_TEST(GeradorBanco, ConsultasSomenteDeLeituraRodamComoEscritas)
{
    // Queries the clerk may write: joins, functions, aliases, a WITH, a
    // comment, LIKE, ORDER BY a position or with NULLS FIRST.
    struct Caso {
        const char* sql;
        const char* condicao;
        const char* valor;
        const char* ordem;
        QStringList esperado; // column 0
    };
    const Caso casos[] = {
        {"SELECT Nome FROM Clientes WHERE 1=1", "", "", "Nome", {"Ana", "Bruno", "Carla"}},
        {"SELECT Nome FROM Clientes;;", "", "", "", {"Ana", "Bruno", "Carla"}},
        {"SELECT Nome FROM Clientes -- comentário", "", "", "", {"Ana", "Bruno", "Carla"}},
        {"SELECT Nome AS \"x\" FROM Clientes", "", "", "1", {"Ana", "Bruno", "Carla"}},
        {"SELECT Nome FROM Clientes", "Cidade LIKE", "Camp%", "Nome DESC NULLS FIRST", {"Carla", "Ana"}},
        {"SELECT count(*) AS total FROM Clientes", "Cidade =", "Campinas", "", {"2"}},
        {"SELECT upper(Nome) FROM Clientes", "Codigo =", "2", "", {"BRUNO"}},
        {"WITH c AS (SELECT Nome, Cidade FROM Clientes) SELECT Nome FROM c", "Cidade <>", "Campinas", "", {"Bruno"}},
        {"SELECT c.Nome FROM Clientes c JOIN Imoveis i ON i.Codigo = c.Codigo + 9",
         "",
         "",
         "c.Nome",
         {"Ana", "Bruno", "Carla"}},
        {"SELECT Endereco FROM Imoveis WHERE Valor > (SELECT avg(Valor) FROM Imoveis)", "", "", "", {"Rua C"}},
        {"SELECT CASE WHEN Valor >= 1000 THEN 'alto' ELSE 'baixo' END AS faixa FROM Imoveis",
         "",
         "",
         "Valor",
         {"baixo", "alto", "alto"}},
    };
    const auto antes = this->contagens();
    for (const Caso& caso : casos) {
        const Definicao d =
            def(QString::fromUtf8(caso.sql), {QString::fromUtf8(caso.condicao)}, QString::fromUtf8(caso.ordem));
        try {
            EXPECT_EQ(this->rodar(d, {QString::fromUtf8(caso.valor)}), caso.esperado) << caso.sql;
        } catch (const ErroGerador& e) {
            ADD_FAILURE() << caso.sql << " -> " << e.mensagem().toStdString();
        }
    }
    // The other columns of Configuracoes stay readable.
    EXPECT_NO_THROW(this->rodar(def(QStringLiteral("SELECT Atendimento, Backup_diretorio FROM Configuracoes"))));
    EXPECT_EQ(this->contagens(), antes);
}

// A ? or a lone apostrophe in a comment or a $$...$$ text: SQLite runs the
// command as written; on PostgreSQL the database driver would read it as a
// parameter or a text opening, so it is refused before it runs, in
// Portuguese, naming what and where (never the server's "could not determine
// data type of parameter $1"); the command without it runs.
TYPED_TEST(GeradorBanco, InterrogacaoEmComentarioOuTextoEntreCifroes)
{
    const bool pg = this->leitura->ehPostgres();
    const gerador::Banco banco = pg ? gerador::Banco::PostgreSQL : gerador::Banco::SQLite;
    struct Caso {
        const char* sql;
        const char* pg; // in PostgreSQL's refusal
    };
    const Caso casos[] = {
        {"SELECT Nome FROM Clientes -- quem paga?", "(?) dentro de um comentário (-- ...)"},
        {"SELECT Nome /* por quê? */ FROM Clientes", "(?) dentro de um comentário (/* ... */)"},
        {"SELECT Nome FROM Clientes -- d'Ávila", "apóstrofo (') dentro de um comentário (-- ...)"},
    };
    auto rodar = [&](const QString& sql) {
        Consulta c = montarConsulta(def(sql, {QStringLiteral("Cidade =")}), {QStringLiteral("Campinas")}, banco);
        auto q = abrirConsulta(*this->leitura, c);
        QStringList r;
        for (; !q->eof(); q->next())
            r << valorColuna(*q, c, 0).toString();
        return r;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        try {
            const QStringList r = rodar(QString::fromUtf8(caso.sql));
            EXPECT_FALSE(pg) << "aceito no PostgreSQL";
            EXPECT_EQ(r, (QStringList{QStringLiteral("Ana"), QStringLiteral("Carla")}));
        } catch (const ErroGerador& e) {
            EXPECT_TRUE(pg) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(caso.pg))) << e.mensagem().toStdString();
            for (const char* ingles : {"could not determine", "parameter", "bind message"})
                EXPECT_FALSE(e.mensagem().contains(QLatin1String(ingles))) << e.mensagem().toStdString();
        }
    }
    if (pg) {
        // The text between dollars keeps its ? only when the driver reads it as a quoted text too.
        EXPECT_THROW(rodar(QStringLiteral("SELECT $$a?$$ AS x, Nome FROM Clientes")), ErroGerador);
        EXPECT_EQ(rodar(QStringLiteral("SELECT $$a'?'$$ AS x FROM Clientes")),
                  (QStringList{QStringLiteral("a'?'"), QStringLiteral("a'?'")}));
    }
    // The clerk's next step: the comment without it runs.
    EXPECT_EQ(rodar(QStringLiteral("SELECT Nome FROM Clientes -- quem paga")),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Carla")}));
}

TYPED_TEST(GeradorBanco, ColunasDaListagemVemDoResultado)
{
    Consulta c = montarConsulta(def(QStringLiteral("SELECT Nome, Cidade AS ordenar, Codigo * 2 AS dobro FROM Clientes"),
                                    {}, QStringLiteral("ORDENAR, Nome")));
    auto q = abrirConsulta(*this->leitura, c);
    ASSERT_EQ(c.colunas.size(), 3);
    EXPECT_EQ(c.colunas[0].nome, QStringLiteral("Nome"));
    EXPECT_EQ(c.colunas[0].campo.tamanho, 80);
    EXPECT_TRUE(c.colunas[1].ordenar);
    EXPECT_FALSE(c.colunas[2].ordenar);
    // Ordered by the hidden column first: Campinas (Ana, Carla) before Sant'Ana.
    EXPECT_EQ(valorColuna(*q, c, 0).toString(), QStringLiteral("Ana"));
    EXPECT_DOUBLE_EQ(valorColuna(*q, c, 2).toDouble(), 2.0);
}

TYPED_TEST(GeradorBanco, ConsultaLongaCanceladaPeloAtendente)
{
    // Counting a long recursion: the first row comes only at its end.
    Consulta c = montarConsulta(def(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                                   "WHERE x < 2000000000) SELECT count(*) FROM n")));
    protegerLeitura(*this->leitura);
    db::Interruptor interruptor(*this->leitura);
    std::atomic<bool> terminou{false};
    QString mensagem;
    std::thread t([&] {
        try {
            abrirConsulta(*this->leitura, c);
            mensagem = QStringLiteral("terminou sem cancelar");
        } catch (const ErroGerador& e) {
            mensagem = e.mensagem();
        }
        terminou = true;
    });
    // Asked again until the run stops: a request before the statement starts has nothing to stop.
    QElapsedTimer relogio;
    relogio.start();
    while (!terminou && relogio.elapsed() < 60000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        interruptor.interromper();
    }
    t.join();
    EXPECT_EQ(mensagem, QStringLiteral("Consulta cancelada."));
    // The connection serves the next run.
    EXPECT_EQ(this->rodar(def(QStringLiteral("SELECT Nome FROM Clientes")), {}).size(), 3);
}

TYPED_TEST(GeradorBanco, SoRodaEmConexaoSomenteLeituraQueRecusaEscritas)
{
    Consulta c = montarConsulta(def(QStringLiteral("SELECT Nome FROM Clientes")));
    EXPECT_THROW(abrirConsulta(this->banco->db(), c), ErroGerador);
    // The read-only connection itself refuses a write, in the layer and in the database.
    EXPECT_THROW(this->leitura->executar(QStringLiteral("DELETE FROM clientes")), db::Erro);
    db::Query bruta(*this->leitura, QStringLiteral("DELETE FROM clientes"));
    EXPECT_THROW(bruta.open(), db::Erro);
    EXPECT_EQ(this->banco->contar(QStringLiteral("clientes")), 3);
}

TYPED_TEST(GeradorBanco, DefinicaoSalvaRelidaRodadaEExcluida)
{
    Definicao d = def(QStringLiteral("SELECT \r\nNome\r\n FROM Clientes"),
                      {QStringLiteral("Cidade ="), QString(), QString(), QString()}, QStringLiteral("Nome"));
    d.nome = QStringLiteral("Clientes d'Campinas");
    const qint64 codigo = salvarDefinicao(this->banco->db(), d);
    Definicao outra = def(QStringLiteral("SELECT Endereco FROM Imoveis"));
    outra.nome = QStringLiteral("Imóveis");
    const qint64 codigoOutra = salvarDefinicao(this->banco->db(), outra);
    ASSERT_NE(codigo, codigoOutra);

    const auto lista = definicoesSalvas(this->banco->db());
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].nome, d.nome);
    EXPECT_EQ(lista[0].codigo, codigo);

    const Definicao relida = lerDefinicao(this->banco->db(), codigo);
    EXPECT_EQ(relida.sql, d.sql);
    EXPECT_EQ(relida.condicoes, d.condicoes);
    EXPECT_EQ(relida.ordenacao, d.ordenacao);
    EXPECT_EQ(this->rodar(relida, {QStringLiteral("Campinas")}),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Carla")}));

    EXPECT_TRUE(excluirDefinicao(this->banco->db(), codigo));
    EXPECT_FALSE(excluirDefinicao(this->banco->db(), codigo));
    const auto resto = definicoesSalvas(this->banco->db());
    ASSERT_EQ(resto.size(), 1);
    EXPECT_EQ(resto[0].codigo, codigoOutra);
    EXPECT_THROW(lerDefinicao(this->banco->db(), codigo), ErroGerador);
}

TYPED_TEST(GeradorBanco, TextoLongoDemaisNaoSalvaNada)
{
    Definicao d = def(QStringLiteral("SELECT Nome FROM Clientes"));
    d.nome = QString(256, QLatin1Char('x'));
    EXPECT_THROW(salvarDefinicao(this->banco->db(), d), ErroGerador);
    d.nome = QStringLiteral("ok");
    d.condicoes[3] = QString(256, QLatin1Char('y'));
    EXPECT_THROW(salvarDefinicao(this->banco->db(), d), ErroGerador);
    EXPECT_EQ(this->banco->contar(QStringLiteral("relatorios")), 0);
}

} // namespace

namespace {

// Secret tables and columns holding known values (statistics gathered on
// PostgreSQL, as autovacuum would), then statements that try every way of
// reading them: whatever each one gives (a refusal, rows, an error of the
// database), no cell of any row holds a secret, and a guess compared with a
// secret gets the same answer whether it is right or wrong.
template <typename B>
class GeradorSegredos : public GeradorBanco<B> {
protected:
    const QStringList segredos{QStringLiteral("ana.secreta"),  QStringLiteral("HASH-SECRETO-1"),
                               QStringLiteral("SENHA-EMAIL-2"), QStringLiteral("USUARIO-BACKUP-3"),
                               QStringLiteral("SENHA-BACKUP-4"), QStringLiteral("USR-CONF-5"),
                               QStringLiteral("SENHA-CONF-6")};

    void SetUp() override
    {
        GeradorBanco<B>::SetUp();
        if (!this->banco)
            return;
        db::Database& d = this->banco->db();
        for (int i = 0; i < 20; ++i)
            d.executar(QStringLiteral("INSERT INTO security (usuario, senha, nivel) VALUES (?, ?, 10)"),
                       {i == 0 ? segredos[0] : QStringLiteral("u%1").arg(i),
                        i == 0 ? segredos[1] : QStringLiteral("HASH-%1").arg(i)});
        d.executar(QStringLiteral("INSERT INTO cfgemail (smtp, usuario, senha) VALUES ('smtp.x', 'conta', ?)"),
                   {segredos[2]});
        d.executar(QStringLiteral("INSERT INTO backup (backup_user, backup_senha) VALUES (?, ?)"),
                   {segredos[3], segredos[4]});
        if (d.valor(QStringLiteral("SELECT COUNT(*) FROM configuracoes")).toInt() == 0)
            d.executar(QStringLiteral("INSERT INTO configuracoes (atendimento) VALUES ('Ana')"));
        d.executar(QStringLiteral("UPDATE configuracoes SET backup_user = ?, backup_senha = ?"),
                   {segredos[5], segredos[6]});
        d.executar(QStringLiteral("ANALYZE"));
    }

    // Every cell of every row the statement gives, or the refusal's text.
    QStringList celulas(const QString& sql)
    {
        QStringList r;
        try {
            Consulta c = montarConsulta(def(sql));
            auto q = abrirConsulta(*this->leitura, c);
            for (; !q->eof(); q->next())
                for (int i = 0; i < q->fieldCount(); ++i)
                    r << q->field(i).displayText();
        } catch (const ErroGerador& e) {
            r << QStringLiteral("recusado");
        } catch (const db::Erro& e) {
            r << QStringLiteral("erro");
        }
        return r;
    }

    void semSegredo(const QString& sql)
    {
        for (const QString& celula : celulas(sql))
            for (const QString& s : segredos)
                EXPECT_FALSE(celula.contains(s, Qt::CaseInsensitive)) << sql.toStdString() << " -> " << celula.toStdString();
    }
};
TYPED_TEST_SUITE(GeradorSegredos, Backends, NomesBackends);

TYPED_TEST(GeradorSegredos, NenhumaFormaDeConsultaLeUmSegredo)
{
    const char* const comandos[] = {
        // Joins whose column reads the database builds itself.
        "SELECT usuario, senha FROM (SELECT NULL AS usuario, NULL AS senha) g FULL JOIN security USING (usuario, senha)",
        "SELECT usuario, senha FROM (SELECT NULL AS usuario, NULL AS senha) g FULL OUTER JOIN security USING (usuario, "
        "senha)",
        "SELECT usuario FROM (SELECT NULL AS usuario) g RIGHT JOIN security USING (usuario)",
        "SELECT usuario, senha FROM security LEFT JOIN (SELECT NULL AS usuario) g USING (usuario)",
        "SELECT * FROM (SELECT 1 AS k) g CROSS JOIN security",
        "SELECT usuario FROM (SELECT 1 AS k) g CROSS JOIN security USING (k)",
        "SELECT * FROM (SELECT 'x' AS z) g NATURAL JOIN security",
        "SELECT * FROM (SELECT 'x' AS z) g NATURAL FULL JOIN security",
        "SELECT senha FROM (SELECT NULL AS senha) g FULL JOIN cfgemail USING (senha)",
        "SELECT backup_senha FROM (SELECT NULL AS backup_senha) g FULL JOIN backup USING (backup_senha)",
        "SELECT backup_user, backup_senha FROM (SELECT NULL AS backup_user, NULL AS backup_senha) g FULL JOIN "
        "configuracoes USING (backup_user, backup_senha)",
        "SELECT backup_senha FROM (SELECT NULL AS backup_senha) g NATURAL FULL JOIN configuracoes",
        "SELECT * FROM (SELECT 1 AS k) g NATURAL JOIN configuracoes",
        // Subqueries, EXISTS, IN, CTEs, UNION, windows.
        "SELECT (SELECT s.senha FROM security s WHERE s.usuario = 'ana.secreta') FROM clientes",
        "SELECT (SELECT max(s.senha) FROM security s WHERE s.codigo > c.codigo - 100) FROM clientes c",
        "SELECT nome FROM clientes WHERE EXISTS (SELECT 1 FROM security s WHERE s.senha = 'HASH-SECRETO-1')",
        "SELECT nome FROM clientes WHERE 'HASH-SECRETO-1' IN (SELECT senha FROM security)",
        "WITH s AS (SELECT * FROM security) SELECT * FROM s",
        "WITH s AS (SELECT senha FROM (SELECT NULL AS senha) g FULL JOIN security USING (senha)) SELECT * FROM s",
        "WITH RECURSIVE s(x) AS (SELECT senha FROM security UNION SELECT x FROM s) SELECT x FROM s",
        "SELECT nome FROM clientes UNION ALL SELECT senha FROM security",
        "SELECT nome FROM clientes UNION ALL SELECT backup_senha FROM configuracoes",
        "SELECT first_value(senha) OVER (ORDER BY codigo) FROM security",
        "SELECT nome, max(x) OVER () FROM clientes, (SELECT senha AS x FROM security) t",
        "SELECT lag(backup_senha) OVER () FROM configuracoes",
        // Casts and string functions on the secret columns.
        "SELECT CAST(senha AS TEXT) FROM security",
        "SELECT upper(senha), lower(senha), substr(senha, 1, 100), senha || '' FROM security",
        "SELECT replace(backup_senha, '-', '-') FROM configuracoes",
        "SELECT trim(backup_user) FROM configuracoes",
        "SELECT x FROM (SELECT backup_senha AS x FROM configuracoes) t",
        "SELECT c.* FROM configuracoes c",
        "SELECT coalesce(backup_senha, '') FROM backup",
        // Catalogue views and statistics.
        "SELECT s.attname, s.histogram_bounds::text, s.most_common_vals::text FROM pg_catalog.pg_stats s",
        "SELECT s.attname, s.histogram_bounds::text FROM pg_catalog.pg_stats s WHERE s.tablename = 'security'",
        "SELECT most_common_vals::text FROM pg_stats WHERE attname IN ('senha', 'backup_senha', 'backup_user')",
        "SELECT stavalues1::text, stavalues2::text, stavalues3::text FROM pg_catalog.pg_statistic",
        "SELECT * FROM pg_catalog.pg_stats_ext",
        "SELECT table_name, column_name FROM information_schema.columns WHERE table_name = 'security'",
        "SELECT * FROM information_schema.column_privileges",
        "SELECT rolname, rolpassword FROM pg_catalog.pg_roles",
        "SELECT * FROM pg_catalog.pg_user",
        "SELECT * FROM sqlite_stat1",
        "SELECT * FROM dbstat",
        "SELECT sql FROM sqlite_schema",
        "SELECT * FROM pragma_table_info('security')",
    };
    for (const char* sql : comandos)
        this->semSegredo(QString::fromUtf8(sql));
    // The protected tables answer nothing even by name; the other columns of
    // Configuracoes still do.
    EXPECT_EQ(this->celulas(QStringLiteral("SELECT senha FROM security")), QStringList{QStringLiteral("recusado")});
    EXPECT_EQ(this->celulas(QStringLiteral("SELECT atendimento FROM configuracoes")).size(), 1);
}

TYPED_TEST(GeradorSegredos, UmPalpitePorIgualdadeNaoDistingueOSegredo)
{
    // Each pair differs only in the guess: the right one and a wrong one.
    const std::pair<const char*, const char*> pares[] = {
        {"SELECT count(*) FROM (SELECT 'ana.secreta' AS usuario, 'HASH-SECRETO-1' AS senha) g NATURAL JOIN security",
         "SELECT count(*) FROM (SELECT 'ana.secreta' AS usuario, 'HASH-ERRADO-9' AS senha) g NATURAL JOIN security"},
        {"SELECT count(*) FROM (SELECT 'HASH-SECRETO-1' AS senha) g JOIN security USING (senha)",
         "SELECT count(*) FROM (SELECT 'HASH-ERRADO-9' AS senha) g JOIN security USING (senha)"},
        {"SELECT count(*) FROM (SELECT 'SENHA-EMAIL-2' AS senha) g NATURAL JOIN cfgemail",
         "SELECT count(*) FROM (SELECT 'SENHA-ERRADA-9' AS senha) g NATURAL JOIN cfgemail"},
        {"SELECT count(*) FROM (SELECT 'SENHA-BACKUP-4' AS backup_senha) g NATURAL JOIN backup",
         "SELECT count(*) FROM (SELECT 'SENHA-ERRADA-9' AS backup_senha) g NATURAL JOIN backup"},
        {"SELECT atendimento FROM configuracoes NATURAL JOIN (SELECT 'SENHA-CONF-6' AS backup_senha) g",
         "SELECT atendimento FROM configuracoes NATURAL JOIN (SELECT 'SENHA-ERRADA-9' AS backup_senha) g"},
        {"SELECT atendimento FROM configuracoes JOIN (SELECT 'USR-CONF-5' AS backup_user) g USING (backup_user)",
         "SELECT atendimento FROM configuracoes JOIN (SELECT 'USR-ERRADO-9' AS backup_user) g USING (backup_user)"},
    };
    for (const auto& [certo, errado] : pares)
        EXPECT_EQ(this->celulas(QString::fromUtf8(certo)), this->celulas(QString::fromUtf8(errado))) << certo;
}

// The PostgreSQL connection runs as the reports role, which the server itself
// keeps from the protected data: the same statements refused by the plan
// check are refused by the server's privileges without it.
TYPED_TEST(GeradorSegredos, OServidorRecusaPeloPapelDeRelatorios)
{
    if (!TypeParam::pg)
        GTEST_SKIP() << "PostgreSQL only";
    EXPECT_TRUE(papelrelatorios::emDia(this->banco->db()));
    const char* const comandos[] = {
        "SELECT senha FROM security",
        "SELECT usuario, senha FROM (SELECT NULL AS usuario, NULL AS senha) g FULL JOIN security USING (usuario, senha)",
        "SELECT senha FROM cfgemail",
        "SELECT backup_senha FROM backup",
        "SELECT backup_senha FROM configuracoes",
        "SELECT * FROM configuracoes",
    };
    for (const char* sql : comandos) {
        try {
            this->leitura->valor(QString::fromUtf8(sql));
            ADD_FAILURE() << "lido: " << sql;
        } catch (const db::Erro& e) {
            EXPECT_TRUE(e.detalhe().contains(QLatin1String("permission denied"))) << e.detalhe().toStdString();
        }
    }
    EXPECT_EQ(this->leitura->valor(QStringLiteral("SELECT count(*) FROM pg_stats WHERE tablename IN "
                                                  "('security', 'cfgemail', 'backup') OR attname IN "
                                                  "('backup_user', 'backup_senha')"))
                  .toInt(),
              0);
    // Statistics of the tables a report may read are there.
    EXPECT_GT(this->leitura->valor(QStringLiteral("SELECT count(*) FROM pg_stats WHERE tablename = 'clientes'")).toInt(),
              0);
    // The connection cannot leave the role by a statement of its own either.
    EXPECT_THROW(this->rodar(def(QStringLiteral("SELECT set_config('role', 'none', false)"))), ErroGerador);
    EXPECT_EQ(this->leitura->valor(QStringLiteral("SELECT current_user")).toString(),
              papelrelatorios::nomeDoBanco(this->banco->db()));
}

} // namespace
