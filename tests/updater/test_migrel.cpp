// Migrel run as the clerk runs it (the program, offscreen) on an old database
// of each backend: the result has exactly the layout of a new database and of
// the schema registry, the data is kept, the counters continue, the seed rows
// come once, a second run changes nothing, a database in use is refused, and a
// table the update cannot finish stays as it was.
#include "tests/updater/ambiente_migrel.h"

#include "modelo/papel_relatorios.h"
#include "tests/support/dump_pg.h"
#include "tests/support/pg.h"
#include "tests/support/util.h"

#include "modelo/configuracao_banco.h"
#include "modelo/copia_seguranca.h"
#include "modelo/dm.h"

#include "modelo/dm_banco.h"
#include "modelo/log_acoes.h"
#include "modelo/sementes.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace migrelteste {
namespace {

template <typename B>
class Migrel : public ::testing::Test {
public:
    void SetUp() override { NIVOTEST_PULAR_SEM_PG(B::pg); }
    void TearDown() override
    {
        for (const QString& n : bancosPg)
            nivotest::apagarBancoPg(n);
    }

    // What differs from a new database and from the registry.
    QStringList comparar(db::Database& banco)
    {
        QString nomePg;
        QStringList r;
        {
            auto novo = bancoNovo(B::pg, pastaNovo.path(), &nomePg);
            r = diferencas(banco, *novo);
        }
        if (!nomePg.isEmpty())
            bancosPg << nomePg;
        r << diferencasDoRegistro(banco);
        return r;
    }

    QTemporaryDir pastaNovo;
    QStringList bancosPg;
};

TYPED_TEST_SUITE(Migrel, Backends, NomesBackends);

QString tipo(db::Database& banco, const QString& tabela, const QString& coluna)
{
    const db::EstruturaTabela t = db::lerEstrutura(banco).value(tabela);
    const db::EstruturaColuna* c = t.coluna(coluna);
    return c ? c->tipo : QStringLiteral("(ausente)");
}

QString texto(db::Database& b, const QString& sql, const QVariantList& v = {})
{
    return b.valor(sql, v).toString();
}

qint64 numero(db::Database& b, const QString& sql, const QVariantList& v = {})
{
    return b.valor(sql, v).toLongLong();
}

// Every table of the database with its columns and types, indexes and
// counters' triggers, as text.
QString estrutura(db::Database& banco)
{
    QString r;
    const auto e = db::lerEstrutura(banco);
    for (auto t = e.begin(); t != e.end(); ++t) {
        r += t.key() + QLatin1Char('\n');
        for (const db::EstruturaColuna& c : t->colunas)
            r += QStringLiteral("  %1 %2\n").arg(c.nome, c.tipo);
        for (const db::EstruturaIndice& i : t->indices)
            r += QStringLiteral("  índice %1 (%2)%3\n")
                     .arg(i.nome, i.definicao, i.unico ? QStringLiteral(" único") : QString());
        for (const QString& g : t->gatilhos)
            r += QStringLiteral("  gatilho %1\n").arg(g);
    }
    return r;
}

db::ConfigPostgres configPgDe(const QString& banco)
{
    const auto s = nivotest::servidorPg();
    db::ConfigPostgres c;
    c.host = s.host;
    c.porta = s.porta;
    c.usuario = s.usuario;
    c.banco = banco;
    return c;
}

TYPED_TEST(Migrel, AtualizaBancoAntigoAteOFormatoDeUmNovo)
{
    // The block of the contracts as text of 40 and as the Float the older steps'
    // order created: text of 255 either way.
    for (const bool quadraReal : {false, true}) {
        SCOPED_TRACE(quadraReal ? "Quadra real" : "Quadra texto de 40");
        Ambiente amb(TypeParam::pg);
        {
            auto b = amb.conectar();
            criarBancoAntigo(*b, {quadraReal});
        }
        int codigo = -1;
        const QString saida = amb.rodarMigrel(&codigo);
        EXPECT_EQ(codigo, 0) << s(saida);
        for (const char* linha : {"Cópia de segurança do banco feita em",
                                  "Alugueis: campo Descricao alargado de 80 para 255 caracteres.",
                                  "Clientes: campo Celular alargado de 40 para 255 caracteres.",
                                  "Alugueis: campo Credito incluído.",
                                  "Alugueis: índice IdxVencimento criado.",
                                  "Alugueis: índice PorEncargoNulo criado.",
                                  "Alugueis: índice PorAbertoVencimento criado.",
                                  "Fornecedores: índice IdxFornecedor criado.",
                                  "Alugueis: campo Boleto incluído.",
                                  "Parcelamento: campo Boleto incluído.",
                                  "Alugueis: índice PorBoleto criado.",
                                  "Parcelamento: índice PorBoleto criado.",
                                  "Contas: índice IdxVencimento criado.",
                                  "Parcelamento: índice IdxVencimento criado.",
                                  "Caixa: índice PorCaixa criado.",
                                  "Alugueis: índice PorCDebito criado.",
                                  "Alugueis: índice PorPeriodo criado.",
                                  "Tabela municipios criada.",
                                  "backup: campo Backup_servidor incluído.",
                                  "Boletos: campo DtPagamento incluído.",
                                  "Configuracoes: carta de cobrança padrão gravada.",
                                  "Nivel: nível de acesso do módulo Log incluído (1).",
                                  "Matricial: 5 posições do endereço do boleto matricial incluídas.",
                                  "Modalidade: lista vazia; entrada 1 \"Aluguel\" incluída.",
                                  "Status: lista vazia; entradas 1 \"Alugado\", 2 \"Vendido\", 3 \"Suspenso\", "
                                  "4 \"Vendendo\" incluídas.",
                                  "Banco de dados atualizado"})
            EXPECT_TRUE(saida.contains(QString::fromUtf8(linha))) << linha << "\n" << s(saida);
        // PostgreSQL: the action log's server function comes with the update.
        if (TypeParam::pg) {
            EXPECT_TRUE(
                saida.contains(QStringLiteral("Log de ações: função de gravação das linhas instalada no servidor.")))
                << s(saida);
        }
        // Following the older steps' order would leave the blocks as Float here.
        EXPECT_TRUE(saida.contains(quadraReal ? QStringLiteral("Contrato: campo Quadra mudado de")
                                              : QStringLiteral("Contrato: campo Quadra alargado de 40 para 255")))
            << s(saida);

        auto b = amb.conectar();
        const QStringList dif = this->comparar(*b);
        EXPECT_TRUE(dif.isEmpty()) << s(dif.join(QLatin1Char('\n')));
        EXPECT_EQ(tipo(*b, "contrato", "quadra"), QStringLiteral("VARCHAR(255)"));
        EXPECT_EQ(logacoes::instalada(*b), TypeParam::pg);

        // The data kept.
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM alugueis"), 2);
        const QString descricao = texto(*b, "SELECT descricao FROM alugueis WHERE codigo = 1");
        EXPECT_EQ(descricao.size(), 80);
        EXPECT_TRUE(descricao.startsWith(QStringLiteral("Aluguel de março, com desconto"))) << s(descricao);
        EXPECT_EQ(texto(*b, "SELECT descricao FROM alugueis WHERE codigo = 2"), QStringLiteral("curta 1"));
        EXPECT_EQ(texto(*b, "SELECT celular FROM clientes WHERE codigo = 1"), QStringLiteral("(11)98888-7777"));
        EXPECT_EQ(texto(*b, "SELECT nome FROM clientes WHERE codigo = 1"), QStringLiteral("Maria da Conceição"));
        EXPECT_EQ(texto(*b, "SELECT quadra FROM contrato"), quadraReal ? QStringLiteral("3") : QStringLiteral("B12"));
        EXPECT_EQ(texto(*b, "SELECT periodo FROM recibo"), QStringLiteral("01/03/2026 a 31/03/2026"));
        EXPECT_DOUBLE_EQ(b->valor("SELECT juros FROM configuracoes").toDouble(), 1.5);
        // The lots' code, added by the update, numbers the rows in order.
        EXPECT_EQ(numero(*b, "SELECT codigo FROM lotes_ WHERE lote = 1"), 1);
        EXPECT_EQ(numero(*b, "SELECT codigo FROM lotes_ WHERE lote = 2"), 2);

        // The counters continue above what was given out (code 3 was deleted).
        b->executar("INSERT INTO alugueis (imovel, descricao) VALUES (?, ?)", {2.0, QStringLiteral("nova")});
        EXPECT_EQ(numero(*b, "SELECT codigo FROM alugueis WHERE descricao = 'nova'"), 4);
        EXPECT_EQ(numero(*b, "SELECT nivo_rid FROM alugueis WHERE descricao = 'nova'"), 4);
        b->executar("INSERT INTO lotes_ (loteamento, quadra, lote) VALUES (?, ?, ?)", {1.0, QStringLiteral("A"), 3.0});
        EXPECT_EQ(numero(*b, "SELECT codigo FROM lotes_ WHERE lote = 3"), 3);

        // The seed rows, once.
        const QString carta = texto(*b, "SELECT instrucoescarta FROM configuracoes");
        EXPECT_EQ(carta, esquema::textoCartaCobranca());
        EXPECT_EQ(carta.size(), 347);
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM nivel WHERE modulo = 'Log'"), 1);
        EXPECT_EQ(numero(*b, "SELECT nivel FROM nivel WHERE modulo = 'Log'"), 1);
        EXPECT_EQ(numero(*b, "SELECT nivel FROM nivel WHERE modulo = 'log'"), 7);
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM matricial"), 5);
        EXPECT_EQ(numero(*b, "SELECT topo FROM matricial WHERE campo = ?", {QStringLiteral("Endereço")}), 70);
        EXPECT_EQ(numero(*b, "SELECT esquerdo FROM matricial WHERE campo = ?", {QStringLiteral("Endereço")}), 30);
        EXPECT_EQ(numero(*b, "SELECT esquerdo FROM matricial WHERE campo = 'Uf'"), 90);
        EXPECT_EQ(texto(*b, "SELECT modalidade FROM modalidade WHERE codigo = 1"), QStringLiteral("Aluguel"));
        EXPECT_EQ(texto(*b, "SELECT status FROM status WHERE codigo = 1"), QStringLiteral("Alugado"));
        EXPECT_EQ(texto(*b, "SELECT status FROM status WHERE codigo = 4"), QStringLiteral("Vendendo"));
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM modalidade"), 1);
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM status"), 4);

        // The safety copy holds the database as it was before.
        const QDir copia(amb.pastaCopia());
        if (TypeParam::pg) {
            EXPECT_GT(QFileInfo(copia.filePath("nivo.dump")).size(), 0) << s(copia.path());
        } else {
            ASSERT_TRUE(QFileInfo::exists(copia.filePath("nivo.sqlite3"))) << s(copia.path());
            auto antes = db::Database::abrirSqliteLeitura(copia.filePath("nivo.sqlite3"));
            EXPECT_EQ(tipo(*antes, "alugueis", "descricao"), QStringLiteral("VARCHAR(80)"));
        }
        EXPECT_TRUE(saida.contains(QDir::toNativeSeparators(copia.path()))) << s(saida);

        // A second run finds nothing to do and changes nothing.
        const QString antes = retrato(*b);
        b.reset();
        const QString saida2 = amb.rodarMigrel(&codigo);
        EXPECT_EQ(codigo, 0) << s(saida2);
        EXPECT_TRUE(saida2.contains(QStringLiteral("O banco de dados já está atualizado: nada foi alterado.")))
            << s(saida2);
        EXPECT_FALSE(saida2.contains(QStringLiteral("Cópia de segurança"))) << s(saida2);
        b = amb.conectar();
        EXPECT_EQ(retrato(*b), antes);
        EXPECT_TRUE(this->comparar(*b).isEmpty());
    }
}

// The copy that undoes an update outlives the day: after migrel, Nivo opens
// the updated database and closes (its copy of the day, made as the program
// makes it), and migrel's copy is still the database as it was before, in a
// folder of its own: the SQLite files put in a new data folder, or the
// server's dump restored with pg_restore into a new database, give back the
// older layout and every row.
TYPED_TEST(Migrel, CopiaDaAtualizacaoSobreviveAoFechamentoDoDia)
{
    if (TypeParam::pg && QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
        GTEST_SKIP() << "pg_restore não instalado";
    Ambiente amb(TypeParam::pg);
    QString antes;
    {
        auto b = amb.conectar();
        criarBancoAntigo(*b);
        antes = retrato(*b);
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    ASSERT_EQ(codigo, 0) << s(saida);
    const QString copia = amb.pastaCopia();
    const QString pastaDasCopias = copiaseguranca::pastaAntesDaAtualizacao(amb.pastaHome());
    ASSERT_TRUE(copia.startsWith(pastaDasCopias + QLatin1Char('/'))) << s(copia);
    ASSERT_TRUE(QFileInfo(copia).isDir()) << s(copia);
    // The window says where it is and that it stays.
    EXPECT_TRUE(saida.contains(QStringLiteral("Cópia de segurança do banco feita em \"%1\": com ela a atualização pode "
                                              "ser desfeita. Ela fica nessa pasta até alguém apagá-la; as cópias que o "
                                              "Nivo faz ao fechar não a substituem.")
                                   .arg(QDir::toNativeSeparators(copia))))
        << s(saida);
    const QString arquivoDoBanco = TypeParam::pg ? QStringLiteral("nivo.dump") : QStringLiteral("nivo.sqlite3");
    const QByteArray copiaDoBanco = nivotest::lerArquivo(QDir(copia).filePath(arquivoDoBanco));
    ASSERT_FALSE(copiaDoBanco.isEmpty());
    // Only the whole copy is there: no hidden folder of one being made.
    EXPECT_EQ(QDir(QFileInfo(copia).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(copia).fileName()});

    // Nivo opens the updated database, a row is written, and it closes: its
    // copy goes to the day's folder, twice.
    for (int vez = 1; vez <= 2; ++vez) {
        OpcoesDm op;
        op.pastaPrograma = amb.pastaPrograma();
        op.arquivosConfiguracao = configbanco::ArquivosConfiguracao{amb.arquivoMotor(), QString()};
        auto dm = std::make_unique<TdmDados>(op);
        ASSERT_TRUE(dm->conectado()) << s(dm->erroConexao());
        dm->banco().executar(QStringLiteral("INSERT INTO alugueis (imovel, descricao) VALUES (?, ?)"),
                             {3.0, QStringLiteral("depois da atualização %1").arg(vez)});
        const auto origem = copiaseguranca::origemDe(*dm);
        dm.reset();
        copiaseguranca::Opcoes o;
        o.pastaBase = amb.pastaHome();
        const auto doDia = copiaseguranca::copiar(origem, o);
        ASSERT_TRUE(doDia.erros.isEmpty()) << s(doDia.erros.join(QLatin1Char('|')));
        EXPECT_TRUE(doDia.pasta.startsWith(copiaseguranca::pastaDoDia(amb.pastaHome(), QDate::currentDate())))
            << s(doDia.pasta);
        EXPECT_TRUE(doDia.arquivos.contains(arquivoDoBanco));
    }
    EXPECT_EQ(amb.pastaCopia(), copia);
    EXPECT_EQ(nivotest::lerArquivo(QDir(copia).filePath(arquivoDoBanco)), copiaDoBanco);

    // Restored, it is the database as it was before the update.
    QTemporaryDir pastaAntigo;
    QString nomeAntigo;
    std::unique_ptr<db::Database> restaurado, antigo;
    if (TypeParam::pg) {
        const nivotest::Restauracao r = nivotest::restaurarDumpPg(QDir(copia).filePath(arquivoDoBanco));
        this->bancosPg << r.banco;
        ASSERT_EQ(r.codigo, 0) << s(r.erros);
        restaurado = db::Database::abrirPostgres(configPgDe(r.banco));
        nomeAntigo = nivotest::criarBancoPg();
        this->bancosPg << nomeAntigo;
        antigo = db::Database::abrirPostgres(configPgDe(nomeAntigo));
    } else {
        // The manual's steps: a new data folder with only the copy's files.
        const QDir banco(pastaAntigo.filePath(QStringLiteral("Banco")));
        ASSERT_TRUE(QDir().mkpath(banco.path()));
        for (const QString& n : QDir(copia).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(QDir(copia).filePath(n), banco.filePath(n)));
        restaurado = db::Database::abrirSqlite(banco.filePath(QStringLiteral("nivo.sqlite3")));
        antigo = db::Database::abrirSqlite(pastaAntigo.filePath(QStringLiteral("antigo.sqlite3")));
    }
    criarBancoAntigo(*antigo);
    EXPECT_EQ(s(estrutura(*restaurado)), s(estrutura(*antigo)));
    EXPECT_EQ(tipo(*restaurado, "alugueis", "descricao"), QStringLiteral("VARCHAR(80)"));
    EXPECT_EQ(tipo(*restaurado, "alugueis", "credito"), QStringLiteral("(ausente)"));
    EXPECT_EQ(retrato(*restaurado), antes);
}

// The conditions of the seed rows and of the indexes on a database that has
// its own letter, level, positions and modality list.
TYPED_TEST(Migrel, GuardaCartaNivelEPosicoesQueJaExistem)
{
    Ambiente amb(TypeParam::pg);
    {
        auto b = amb.conectar();
        dmbanco::criarSeVazio(*b);
        b->executar("UPDATE configuracoes SET instrucoescarta = ?", {QStringLiteral("Carta da casa")});
        b->executar("UPDATE nivel SET nivel = 5 WHERE modulo = 'Log'");
        b->executar("DELETE FROM matricial");
        b->executar("INSERT INTO matricial (campo, topo, esquerdo) VALUES (?, 1, 2)",
                    {QStringLiteral("ENDEREÇO DO SACADO")});
        // The agency's own modality list stays; an empty status list gets its entry.
        b->executar("DELETE FROM modalidade");
        b->executar("INSERT INTO modalidade (codigo, modalidade) VALUES (5, 'Venda')");
        b->executar("DELETE FROM status");
        // The key stays; the secondary indexes are missing.
        b->executar("DROP INDEX alugueis__idxvencimento");
        b->executar("DROP INDEX fornecedores__idxfornecedor");
        // The rents' code counter is gone.
        b->executar(TypeParam::pg ? "DROP TRIGGER alugueis__codigo__autoinc ON alugueis"
                                  : "DROP TRIGGER alugueis__codigo__autoinc");
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Alugueis: índice IdxVencimento criado."))) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Fornecedores: índice IdxFornecedor criado."))) << s(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("Nivel:"))) << s(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("Matricial:"))) << s(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("carta"))) << s(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("Modalidade:"))) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Status: lista vazia; entradas 1 \"Alugado\", 2 \"Vendido\", "
                                              "3 \"Suspenso\", 4 \"Vendendo\" incluídas.")))
        << s(saida);
    auto b = amb.conectar();
    EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM modalidade"), 1);
    EXPECT_EQ(texto(*b, "SELECT modalidade FROM modalidade"), QStringLiteral("Venda"));
    EXPECT_EQ(texto(*b, "SELECT status FROM status WHERE codigo = 1"), QStringLiteral("Alugado"));
    EXPECT_EQ(texto(*b, "SELECT instrucoescarta FROM configuracoes"), QStringLiteral("Carta da casa"));
    EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM nivel WHERE modulo = 'Log'"), 1);
    EXPECT_EQ(numero(*b, "SELECT nivel FROM nivel WHERE modulo = 'Log'"), 5);
    EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM matricial"), 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("Alugueis: numeração automática (alugueis__codigo__autoinc) refeita.")))
        << s(saida);
    b->executar("INSERT INTO alugueis (imovel) VALUES (?)", {5.0});
    EXPECT_EQ(numero(*b, "SELECT codigo FROM alugueis WHERE imovel = 5"), 1);
    const QStringList dif = this->comparar(*b);
    EXPECT_TRUE(dif.isEmpty()) << s(dif.join(QLatin1Char('\n')));
}

// A status list the agency filled before "Gerar Lotes" wrote status 4 with
// no entry for it: every code and name the agency gave stays, code 4 gets a
// name (its own when the seeded one is already another code's), and a second
// run adds nothing. A list that has code 4 is left as it is.
TYPED_TEST(Migrel, StatusDosLotesGeradosSemMudarOsNomesDaImobiliaria)
{
    struct Caso {
        QList<std::pair<int, const char*>> lista;
        const char* nome4; // the name code 4 has afterwards
        bool incluido;
    };
    const Caso casos[] = {
        {{{1, "Alugado"}, {2, "Vendido"}, {3, "À venda"}}, "Vendendo", true},
        {{{1, "Locado"}, {3, "vendendo"}}, "Vendendo (lotes gerados)", true},
        {{{1, "Alugado"}, {4, "Disponível"}}, "Disponível", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome4);
        Ambiente amb(TypeParam::pg);
        {
            auto b = amb.conectar();
            dmbanco::criarSeVazio(*b);
            b->executar("DELETE FROM status");
            for (const auto& [codigo, nome] : c.lista)
                b->executar("INSERT INTO status (codigo, status) VALUES (?, ?)", {codigo, QString::fromUtf8(nome)});
        }
        int codigo = -1;
        const QString saida = amb.rodarMigrel(&codigo);
        EXPECT_EQ(codigo, 0) << s(saida);
        EXPECT_EQ(saida.contains(QStringLiteral("Status: entrada 4 \"%1\" incluída").arg(QString::fromUtf8(c.nome4))),
                  c.incluido)
            << s(saida);
        auto b = amb.conectar();
        for (const auto& [cod, nome] : c.lista)
            EXPECT_EQ(texto(*b, "SELECT status FROM status WHERE codigo = ?", {cod}), QString::fromUtf8(nome));
        EXPECT_EQ(texto(*b, "SELECT status FROM status WHERE codigo = 4"), QString::fromUtf8(c.nome4));
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM status"), c.lista.size() + (c.incluido ? 1 : 0));
        // The next entry the clerk adds takes a code of its own.
        b->executar("INSERT INTO status (status) VALUES (?)", {QStringLiteral("Nova")});
        EXPECT_EQ(numero(*b, "SELECT codigo FROM status WHERE status = 'Nova'"), 5);
        b->executar("DELETE FROM status WHERE status = 'Nova'");
        b.reset();
        const QString saida2 = amb.rodarMigrel(&codigo);
        EXPECT_FALSE(saida2.contains(QStringLiteral("Status:"))) << s(saida2);
    }
}

// A database from before rents and instalments were tied to their slip: a
// row is tied only to a slip provably its own, told apart by its number and
// its payer (the one slip with the number whose payer is the row's tenant or
// buyer, the one untied row with the number of that tenant or buyer); every
// other row holding a number stays untied and is listed with its table, code,
// number and reason, in the window and in a text file of the data folder; a
// second run has nothing to do.
TYPED_TEST(Migrel, VinculaSoOBoletoComprovadamenteDoRegistroEListaOsOutros)
{
    Ambiente amb(TypeParam::pg);
    {
        auto b = amb.conectar();
        dmbanco::criarSeVazio(*b);
        for (const char* t : {"alugueis", "parcelamento"}) {
            b->executar(QStringLiteral("DROP INDEX %1__porboleto").arg(QLatin1String(t)));
            b->executar(QStringLiteral("ALTER TABLE %1 DROP COLUMN boleto").arg(QLatin1String(t)));
        }
        const char* pessoa = "INSERT INTO clientes (codigo, nome) VALUES (?, ?)";
        b->executar(pessoa, {1.0, QStringLiteral("Tiago Inquilino")});
        b->executar(pessoa, {2.0, QStringLiteral("Helena Compradora")});
        b->executar(pessoa, {3.0, QStringLiteral("Rita Inquilina")});
        const char* imovel = "INSERT INTO imoveis (codigo, cliente) VALUES (?, ?)";
        b->executar(imovel, {71.0, 1.0});
        b->executar(imovel, {72.0, 3.0});
        b->executar("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)",
                    {3.0, QStringLiteral("B"), 12.0, 2.0});
        const char* boleto = "INSERT INTO boletos (banco, nossonumero, pago, sacado) VALUES (?, ?, ?, ?)";
        b->executar(boleto, {1.0, 7.0, false, 1.0}); // Tiago's, tied; Helena's instalment holds 007 too
        b->executar(boleto, {1.0, 8.0, false, 1.0}); // 8 is on Tiago's slips of two accounts
        b->executar(boleto, {2.0, 8.0, false, 1.0});
        b->executar(boleto, {1.0, 5.0, false, 1.0}); // 5: Tiago's on account 1, Helena's on account 2
        b->executar(boleto, {2.0, 5.0, false, 2.0});
        b->executar(boleto, {1.0, 10.0, false, 1.0}); // Tiago's, his rent alone holds it: tied
        b->executar(boleto, {1.0, 11.0, false, 1.0}); // Tiago's, held by Rita's rent
        b->executar(boleto, {2.0, 12.0, false, 2.0}); // Helena's, her instalment alone holds it: tied
        const char* aluguel = "INSERT INTO alugueis (codigo, imovel, nossonumero) VALUES (?, ?, ?)";
        b->executar(aluguel, {1.0, 71.0, QStringLiteral("7")});
        b->executar(aluguel, {2.0, 71.0, QStringLiteral("8")});
        b->executar(aluguel, {3.0, 71.0, QStringLiteral("9")});
        b->executar(aluguel, {4.0, 71.0, QStringLiteral("10")});
        b->executar(aluguel, {5.0, 72.0, QStringLiteral("11")});
        b->executar(aluguel, {6.0, 71.0, QStringLiteral("5")});
        const char* parcela =
            "INSERT INTO parcelamento (codigo, loteamento, quadra, lote, nossonumero) VALUES (?, ?, ?, ?, ?)";
        b->executar(parcela, {1.0, 3.0, QStringLiteral("B"), 12.0, QStringLiteral("007")});
        b->executar(parcela, {2.0, 3.0, QStringLiteral("B"), 12.0, QStringLiteral("0012")});
        b->executar(parcela, {3.0, 3.0, QStringLiteral("B"), 12.0, QStringLiteral("5")});
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida);
    const QStringList esperadas{
        QStringLiteral("Boletos: 3 aluguel(éis) e 2 parcela(s) vinculados ao seu boleto."),
        QStringLiteral("Boletos: 4 registro(s) com nosso número ficaram sem vínculo: nem a baixa do retorno nem o "
                       "\"Boleto Pago\" os pagam; registre o pagamento deles no controle de aluguéis ou no controle "
                       "de parcelas."),
        QStringLiteral("  Alugueis 2, nosso número 8: o nosso número está em 2 boletos do mesmo sacado e o registro "
                       "não diz de qual é"),
        QStringLiteral("  Alugueis 3, nosso número 9: nenhum boleto tem este nosso número"),
        QStringLiteral("  Alugueis 5, nosso número 11: o sacado do boleto não é o locatário do imóvel deste aluguel"),
        QStringLiteral("  Parcelamento 1, nosso número 007: o sacado do boleto não é o comprador do lote desta "
                       "parcela"),
    };
    QString lista;
    for (const QString& l : esperadas) {
        EXPECT_TRUE(saida.contains(l)) << l.toStdString() << "\n" << s(saida);
        lista += l + QLatin1Char('\n');
    }
    // The list, as the window shows it, in the data folder's text file that the window names.
    const QString arquivo = QDir(amb.pastaDoBanco()).filePath(QStringLiteral("BoletosSemVinculo.txt"));
    EXPECT_TRUE(saida.contains(
        QStringLiteral("Esta lista foi gravada no arquivo \"%1\".").arg(QDir::toNativeSeparators(arquivo))))
        << s(saida);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(arquivo);
    EXPECT_EQ(QString::fromUtf8(f.readAll()), lista);
    auto b = amb.conectar();
    // The number and the payer tell the rows apart: Tiago's rent 7 (Helena's instalment holds 007 too) and
    // both rows of 5, which two accounts gave to two customers.
    for (const auto& [sqlLinha, sqlBoleto] :
         {std::pair{"SELECT boleto FROM alugueis WHERE codigo = 1", "SELECT codigo FROM boletos WHERE nossonumero = 7"},
          {"SELECT boleto FROM alugueis WHERE codigo = 4", "SELECT codigo FROM boletos WHERE nossonumero = 10"},
          {"SELECT boleto FROM parcelamento WHERE codigo = 2", "SELECT codigo FROM boletos WHERE nossonumero = 12"},
          {"SELECT boleto FROM alugueis WHERE codigo = 6",
           "SELECT codigo FROM boletos WHERE nossonumero = 5 AND banco = 1"},
          {"SELECT boleto FROM parcelamento WHERE codigo = 3",
           "SELECT codigo FROM boletos WHERE nossonumero = 5 AND banco = 2"}})
        EXPECT_EQ(numero(*b, sqlLinha), numero(*b, sqlBoleto)) << sqlLinha;
    EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM alugueis WHERE boleto IS NULL"), 3);
    EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM parcelamento WHERE boleto IS NULL"), 1);
    // The numbers stay as the rows had them.
    EXPECT_EQ(texto(*b, "SELECT nossonumero FROM parcelamento WHERE codigo = 1"), QStringLiteral("007"));
    EXPECT_TRUE(this->comparar(*b).isEmpty());
    b.reset();
    const QString saida2 = amb.rodarMigrel(&codigo);
    EXPECT_TRUE(saida2.contains(QStringLiteral("O banco de dados já está atualizado: nada foi alterado.")))
        << s(saida2);
}

// Boleto accounts saved with the kind list's older spelling ("Divida Ativa
// Estado", "Duplicata Servico") get the accented spelling; an account with a
// kind already spelt right, or the agency's own text, stays; a second run has
// nothing to do.
TYPED_TEST(Migrel, EspeciesDosBoletosGanhamAcentos)
{
    Ambiente amb(TypeParam::pg);
    {
        auto b = amb.conectar();
        dmbanco::criarSeVazio(*b);
        const char* conta = "INSERT INTO cfgboleto (codigo, banconome, especie) VALUES (?, ?, ?)";
        b->executar(conta, {1.0, QStringLiteral("Estado"), QStringLiteral("Divida Ativa Estado")});
        b->executar(conta, {2.0, QStringLiteral("Município"), QStringLiteral("Divida Ativa Município")});
        b->executar(conta, {3.0, QStringLiteral("União"), QStringLiteral("Divida Ativa União")});
        b->executar(conta, {4.0, QStringLiteral("Serviço"), QStringLiteral("Duplicata Servico")});
        b->executar(conta, {5.0, QStringLiteral("Indicação"), QStringLiteral("Duplicata Servico Indicação")});
        b->executar(conta, {6.0, QStringLiteral("Recibo"), QStringLiteral("Recibo")});
        b->executar(conta, {7.0, QStringLiteral("Já certa"), QStringLiteral("Duplicata Serviço")});
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Cfgboleto: espécie de 5 conta(s) de boleto gravada com acentos")))
        << s(saida);
    auto b = amb.conectar();
    const struct {
        double codigo;
        const char* especie;
    } esperado[] = {{1, "Dívida Ativa Estado"}, {2, "Dívida Ativa Município"},      {3, "Dívida Ativa União"},
                    {4, "Duplicata Serviço"},   {5, "Duplicata Serviço Indicação"}, {6, "Recibo"},
                    {7, "Duplicata Serviço"}};
    for (const auto& e : esperado)
        EXPECT_EQ(texto(*b, "SELECT especie FROM cfgboleto WHERE codigo = ?", {e.codigo}), QString::fromUtf8(e.especie))
            << e.codigo;
    b.reset();
    const QString saida2 = amb.rodarMigrel(&codigo);
    EXPECT_TRUE(saida2.contains(QStringLiteral("O banco de dados já está atualizado: nada foi alterado.")))
        << s(saida2);
}

TYPED_TEST(Migrel, RecusaOBancoEmUsoSemMudarNada)
{
    Ambiente amb(TypeParam::pg);
    auto b = amb.conectar();
    criarBancoAntigo(*b);
    // A station's Nivo: the connection stays open, idle after a read.
    auto nivo = amb.conectar();
    EXPECT_EQ(numero(*nivo, "SELECT COUNT(*) FROM alugueis"), 2);
    b.reset();

    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 3) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("em uso"))) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Nada foi alterado."))) << s(saida);
    EXPECT_FALSE(QFileInfo::exists(amb.pastaCopia()));
    EXPECT_EQ(tipo(*nivo, "alugueis", "descricao"), QStringLiteral("VARCHAR(80)"));
    EXPECT_EQ(tipo(*nivo, "alugueis", "credito"), QStringLiteral("(ausente)"));

    nivo.reset();
    const QString saida2 = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida2);
}

// Something in the database the update cannot get past (here a table under
// the name the rents' index needs): the rents stay exactly as they were, the
// other tables are updated, the exit code says it failed.
TYPED_TEST(Migrel, FalhaNumaTabelaDeixaEssaTabelaComoEstava)
{
    Ambiente amb(TypeParam::pg);
    QString antes;
    {
        auto b = amb.conectar();
        criarBancoAntigo(*b);
        b->executar("CREATE TABLE alugueis__idxvencimento (x INTEGER)");
        antes = texto(*b, "SELECT descricao FROM alugueis WHERE codigo = 1");
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 1) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Alugueis: FALHOU"))) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("A tabela ficou como estava."))) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("A atualização terminou com falhas em: Alugueis."))) << s(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("Alugueis: campo"))) << s(saida);
    {
        auto b = amb.conectar();
        EXPECT_EQ(tipo(*b, "alugueis", "descricao"), QStringLiteral("VARCHAR(80)"));
        EXPECT_EQ(tipo(*b, "alugueis", "credito"), QStringLiteral("(ausente)"));
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM alugueis"), 2);
        EXPECT_EQ(texto(*b, "SELECT descricao FROM alugueis WHERE codigo = 1"), antes);
        EXPECT_EQ(tipo(*b, "clientes", "celular"), QStringLiteral("VARCHAR(255)"));
        EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM matricial"), 5);
        b->executar("DROP TABLE alugueis__idxvencimento");
    }
    // Once the cause is gone, the next run finishes the rents.
    const QString saida2 = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida2);
    auto b = amb.conectar();
    EXPECT_TRUE(this->comparar(*b).isEmpty());
    EXPECT_EQ(texto(*b, "SELECT descricao FROM alugueis WHERE codigo = 1"), antes);
}

// Without its safety copy the update does not start: the copy's folder
// cannot be made (its parent is a file).
TYPED_TEST(Migrel, SemCopiaDeSegurancaNadaMuda)
{
    Ambiente amb(TypeParam::pg);
    {
        auto b = amb.conectar();
        criarBancoAntigo(*b);
    }
    const QString arquivo = QDir(amb.pastaHome()).filePath(QStringLiteral("um-arquivo"));
    nivotest::escreverArquivo(arquivo, "x");
    nivotest::escreverArquivo(QDir(amb.pastaHome()).filePath(QStringLiteral(".config/nivo/nivo.ini")),
                              "[CopiaSeguranca]\nPasta=" + arquivo.toUtf8() + "/copias\n");
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 4) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("A cópia de segurança falhou: nada foi alterado."))) << s(saida);
    auto b = amb.conectar();
    EXPECT_EQ(tipo(*b, "alugueis", "descricao"), QStringLiteral("VARCHAR(80)"));
    EXPECT_EQ(tipo(*b, "alugueis", "credito"), QStringLiteral("(ausente)"));
    EXPECT_EQ(numero(*b, "SELECT COUNT(*) FROM matricial"), 0);
}

// Without a database there is nothing to update, and nothing is created; a
// data folder that does not exist is an error.
// PostgreSQL: a database whose reports role may read a protected table and
// misses a column it may read (a database of an older version, or a grant
// made by hand) is brought back to the registry's list, told in one line; the
// next run has nothing to do.
TYPED_TEST(Migrel, PapelDeRelatoriosVoltaAoQueORegistroDiz)
{
    if (!TypeParam::pg)
        GTEST_SKIP() << "PostgreSQL only";
    Ambiente amb(TypeParam::pg);
    QString papel;
    {
        auto b = amb.conectar();
        dmbanco::criarSeVazio(*b);
        papel = papelrelatorios::nomeDoBanco(*b);
        EXPECT_TRUE(papelrelatorios::emDia(*b));
        b->executar(QStringLiteral("GRANT SELECT ON security TO \"%1\"").arg(papel));
        b->executar(QStringLiteral("REVOKE SELECT ON clientes FROM \"%1\"").arg(papel));
        EXPECT_FALSE(papelrelatorios::emDia(*b));
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Usuário de relatórios %1: leitura liberada").arg(papel))) << s(saida);
    {
        auto b = amb.conectar();
        EXPECT_TRUE(papelrelatorios::emDia(*b));
        EXPECT_FALSE(b->valor(QStringLiteral("SELECT has_table_privilege(?, 'security', 'SELECT')"), {papel}).toBool());
        EXPECT_TRUE(b->valor(QStringLiteral("SELECT has_table_privilege(?, 'clientes', 'SELECT')"), {papel}).toBool());
        EXPECT_FALSE(b->valor(QStringLiteral("SELECT has_column_privilege(?, 'configuracoes', 'backup_senha', "
                                             "'SELECT')"),
                              {papel})
                         .toBool());
        EXPECT_TRUE(
            b->valor(QStringLiteral("SELECT has_column_privilege(?, 'configuracoes', 'juros', 'SELECT')"), {papel})
                .toBool());
    }
    const QString saida2 = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida2);
    EXPECT_TRUE(saida2.contains(QStringLiteral("O banco de dados já está atualizado"))) << s(saida2);
}

// A database of an earlier version: its AutoInc trigger functions call the
// counter routine and the sequence without their schema, so that a restore
// (pg_restore runs with an empty search path) cannot load a row into a table
// the triggers are already on. Migrel makes them again, schema-qualified.
TYPED_TEST(Migrel, NumeracaoAutomaticaComEsquemaParaARestauracao)
{
    if (!TypeParam::pg)
        GTEST_SKIP() << "PostgreSQL only";
    Ambiente amb(TypeParam::pg);
    auto inserirSemCaminho = [](db::Database& b) {
        db::Transacao tx(b);
        b.executar(QStringLiteral("SET LOCAL search_path TO ''"));
        const QString esquema = b.valor(QStringLiteral("SELECT nspname FROM pg_namespace n JOIN pg_class c ON "
                                                       "c.relnamespace = n.oid WHERE c.relname = 'recibo'"))
                                    .toString();
        b.executar(QStringLiteral("INSERT INTO \"%1\".recibo (nome) VALUES ('Sem caminho')").arg(esquema));
        tx.confirmar();
    };
    {
        auto b = amb.conectar();
        dmbanco::criarSeVazio(*b);
        // The functions as the earlier version wrote them.
        for (const QString& f :
             {QStringLiteral("recibo__codigo__autoinc"), QStringLiteral("alugueis__codigo__autoinc")}) {
            const QString tabela = f.section(QStringLiteral("__"), 0, 0);
            b->executar(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                       "IF NEW.codigo IS NOT NULL THEN PERFORM nivo_autoinc_avancar('%2__codigo__seq', "
                                       "NEW.codigo); RETURN NEW; END IF; NEW.codigo := nextval('%2__codigo__seq'); "
                                       "RETURN NEW; END $f$")
                            .arg(f, tabela));
        }
        EXPECT_THROW(inserirSemCaminho(*b), db::Erro);
    }
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Recibo: numeração automática (recibo__codigo__autoinc) refeita.")))
        << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("Alugueis: numeração automática (alugueis__codigo__autoinc) refeita.")))
        << s(saida);
    {
        auto b = amb.conectar();
        inserirSemCaminho(*b);
        EXPECT_EQ(numero(*b, QStringLiteral("SELECT codigo FROM recibo WHERE nome = 'Sem caminho'")), 1);
        b->executar(QStringLiteral("INSERT INTO recibo (nome) VALUES ('Depois')"));
        EXPECT_EQ(numero(*b, QStringLiteral("SELECT codigo FROM recibo WHERE nome = 'Depois'")), 2);
    }
    const QString saida2 = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida2);
    EXPECT_TRUE(saida2.contains(QStringLiteral("O banco de dados já está atualizado"))) << s(saida2);
}

TYPED_TEST(Migrel, SemBancoNaoCriaNada)
{
    Ambiente amb(TypeParam::pg);
    int codigo = -1;
    const QString saida = amb.rodarMigrel(&codigo);
    EXPECT_EQ(codigo, 0) << s(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("nada a atualizar"))) << s(saida);
    if (TypeParam::pg) {
        auto b = amb.conectar();
        EXPECT_TRUE(dmbanco::semTabelas(*b));
    } else {
        EXPECT_TRUE(QDir(amb.pastaDados()).isEmpty());
        amb.apontarPara(QDir(amb.pastaDados()).filePath(QStringLiteral("nao-existe")));
        const QString saida2 = amb.rodarMigrel(&codigo);
        EXPECT_EQ(codigo, 2) << s(saida2);
        EXPECT_TRUE(saida2.contains(QStringLiteral("não existe"))) << s(saida2);
    }
}

} // namespace
} // namespace migrelteste
