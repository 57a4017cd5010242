// The database updater on the generated agency (10,000 people, 5,000
// properties, 300,000 rents ...) brought back to the oldest layout the tests
// build (bench/../tests/updater/layout_antigo.h): the full update (safety copy
// included) and a second run on the updated database. Targets: the full
// update under 60 s on each backend, the second run under 1 s. On SQLite, and
// on PostgreSQL when NIVO_PG_HOST names a server (the test cluster).
//
//   bench_migrel [--benchmark_filter=...]
#include "bench/apoio_imobiliaria.h"
#include "tests/updater/layout_antigo.h"

#include "updater/atualizacao.h"
#include "updater/exclusividade.h"

#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "platform/db/nomes.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2026, 12, 17);

QStringList linhas(db::Database& b, const QString& sql, const QVariantList& v = {})
{
    db::Query q(b, sql);
    for (const QVariant& x : v)
        q.addBindValue(x);
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << q.field(0).asString();
    return r;
}

// Brings a database of the current layout back to the old one, keeping its
// rows: each table is moved aside, made again in its old shape, filled with
// the columns both have, and the moved one dropped.
void envelhecer(db::Database& b)
{
    const migrelteste::Antigo antigo;
    if (!b.ehPostgres() && !migrel::tomarExclusividade(b).isEmpty())
        throw std::runtime_error("o banco está em uso");
    db::Transacao tx(b);
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        const QString nome = db::nomeFisico(def.tabela);
        const QString t = db::identificador(nome), novo = db::identificador(nome + QStringLiteral("__novo"));
        if (migrelteste::tabelasRecentes().contains(nome)) {
            b.executar(QStringLiteral("DROP TABLE %1").arg(t));
            continue;
        }
        if (b.ehPostgres()) {
            for (const QString& i : linhas(b,
                                           QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                                          "current_schema() AND tablename = ? AND indexname <> ?"),
                                           {nome, nome + QStringLiteral("_pkey")}))
                b.executar(QStringLiteral("DROP INDEX %1").arg(db::identificador(i)));
            for (const QString& g : linhas(b,
                                           QStringLiteral("SELECT tgname FROM pg_trigger WHERE tgrelid = ?::regclass "
                                                          "AND NOT tgisinternal"),
                                           {t}))
                b.executar(QStringLiteral("DROP TRIGGER %1 ON %2").arg(db::identificador(g), t));
            b.executar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(t, novo));
            b.executar(QStringLiteral("ALTER INDEX %1 RENAME TO %2")
                           .arg(db::identificador(nome + QStringLiteral("_pkey")),
                                db::identificador(nome + QStringLiteral("__novo_pkey"))));
        } else {
            for (const QString& tipo : {QStringLiteral("index"), QStringLiteral("trigger")})
                for (const QString& o : linhas(b,
                                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND "
                                                              "tbl_name = ? AND sql IS NOT NULL"),
                                               {tipo, nome}))
                    b.executar(QStringLiteral("DROP %1 %2").arg(tipo.toUpper(), db::identificador(o)));
            b.executar(QStringLiteral("PRAGMA legacy_alter_table = ON"));
            b.executar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(t, novo));
            b.executar(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        }
        const db::DefTabela velha = migrelteste::versaoAntiga(def, antigo);
        b.criarTabela(velha);
        b.criarIndices(velha);
        QStringList colunas{QStringLiteral("nivo_rid")}, valores{QStringLiteral("nivo_rid")};
        for (const db::DefCampo& c : velha.campos + velha.colunasExtras) {
            if (c.tipo == db::TipoCampo::Lookup || colunas.contains(db::identificador(c.nome)))
                continue;
            const db::DefCampo* atual = def.campo(c.nome);
            const QString id = db::identificador(c.nome);
            colunas << id;
            valores << (atual && atual->tipo == db::TipoCampo::String && c.tipo == db::TipoCampo::String &&
                                c.tamanho < atual->tamanho
                            ? QStringLiteral("substr(%1, 1, %2)").arg(id).arg(c.tamanho)
                        : c.tipo == db::TipoCampo::Float && atual && atual->tipo == db::TipoCampo::String
                            ? QStringLiteral("NULL")
                            : id);
        }
        b.executar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                       .arg(t, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), novo));
        b.executar(QStringLiteral("DROP TABLE %1").arg(novo));
        if (b.ehPostgres())
            b.executar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, 'nivo_rid'), MAX(nivo_rid)) FROM %1 "
                                      "HAVING MAX(nivo_rid) IS NOT NULL")
                           .arg(t),
                       {nome});
    }
    tx.confirmar();
}

struct Ambiente {
    std::string nome;
    bool pg = false;
    QTemporaryDir pasta; // program folder (path.ali), copies, the SQLite files
    QString modelo;      // SQLite: the old database to start from; PostgreSQL: the template database
    QString bancoPg;     // PostgreSQL: the database the update runs on
};

std::vector<std::unique_ptr<Ambiente>> ambientes;
std::unique_ptr<db::Database> admin;

QString dados(Ambiente& a)
{
    return QDir(a.pasta.path()).filePath(QStringLiteral("dados"));
}

// The old database in place again.
void restaurar(Ambiente& a)
{
    if (a.pg) {
        apagarBancoPg(*admin, a.bancoPg);
        admin->executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(a.bancoPg, a.modelo));
    } else {
        QDir(dados(a)).removeRecursively();
        QDir().mkpath(dados(a));
        QFile::copy(a.modelo, QDir(dados(a)).filePath(QStringLiteral("nivo.sqlite3")));
    }
    QDir(a.pasta.filePath(QStringLiteral("copias"))).removeRecursively();
}

// One run of the updater; *linhas counts what it told.
migrel::CodigoSaida rodar(Ambiente& a, int* linhas = nullptr)
{
    migrel::OpcoesAtualizacao o;
    o.pastaPrograma = a.pasta.path();
    o.pastaCopia = a.pasta.filePath(QStringLiteral("copias"));
    migrel::Relato r;
    r.linha = [&](const QString&) {
        if (linhas)
            ++*linhas;
    };
    return migrel::atualizar(o, r);
}

void BM_AtualizacaoCompleta(benchmark::State& estado, Ambiente* a)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        restaurar(*a);
        estado.ResumeTiming();
        int linhas = 0;
        if (rodar(*a, &linhas) != migrel::Sucesso)
            estado.SkipWithError("a atualização falhou");
        // The lines told: one per change made, a handful of others.
        estado.counters["linhas"] = linhas;
    }
}

void BM_SegundaExecucao(benchmark::State& estado, Ambiente* a)
{
    if (rodar(*a) != migrel::Sucesso) {
        estado.SkipWithError("a atualização falhou");
        return;
    }
    for (auto _ : estado)
        if (rodar(*a) != migrel::Sucesso)
            estado.SkipWithError("a segunda execução falhou");
}

void prepararSqlite()
{
    auto a = std::make_unique<Ambiente>();
    a->nome = "SQLite";
    const QString mestre = a->pasta.filePath(QStringLiteral("mestre.sqlite3"));
    {
        auto b = db::Database::abrirSqlite(mestre);
        dmbanco::criarSeVazio(*b);
        gerarImobiliaria(a->nome, *b, tamanhoDeImobiliaria(hoje));
        std::cerr << "  levando ao formato antigo..." << std::endl;
        envelhecer(*b);
    }
    a->modelo = a->pasta.filePath(QStringLiteral("antigo.sqlite3"));
    {
        auto b = db::Database::abrirSqlite(mestre);
        b->copiarPara(a->modelo);
    }
    QFile::remove(mestre);
    QDir().mkpath(dados(*a));
    QFile f(a->pasta.filePath(QStringLiteral("path.ali")));
    f.open(QIODevice::WriteOnly);
    f.write(dados(*a).toUtf8() + "\n");
    ambientes.push_back(std::move(a));
}

void prepararPg()
{
    // Listed at once, so that the exit drops its databases however far this gets.
    ambientes.push_back(std::make_unique<Ambiente>());
    Ambiente* a = ambientes.back().get();
    a->nome = "PostgreSQL";
    a->pg = true;
    a->modelo = QStringLiteral("nivo_bench_migrel_antigo");
    a->bancoPg = QStringLiteral("nivo_bench_migrel");
    admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
    criarBancoPg(*admin, a->modelo);
    {
        auto b = db::Database::abrirPostgres(servidorPg(a->modelo));
        dmbanco::criarSeVazio(*b);
        gerarImobiliaria(a->nome, *b, tamanhoDeImobiliaria(hoje));
        std::cerr << "  levando ao formato antigo..." << std::endl;
        envelhecer(*b);
    }
    const auto c = servidorPg(a->bancoPg);
    configbanco::EntradaAlias e;
    e.tipo = configbanco::TipoBanco::PostgreSQL;
    e.servidor = c.host;
    e.porta = c.porta;
    e.banco = c.banco;
    e.usuario = c.usuario;
    // The engine configuration the updater reads: the bench's own.
    const QString config = a->pasta.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    configbanco::gravarAlias(QDir(config).filePath(QStringLiteral("nivo/motor.ini")), QStringLiteral("Bench"), e);
    QFile f(a->pasta.filePath(QStringLiteral("path.ali")));
    f.open(QIODevice::WriteOnly);
    f.write("Bench\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Connections and temporary folders end while the application still
    // lives (a Qt SQL driver torn down after it crashes the exit), also when
    // the preparation fails half-way.
    const apoiobench::AoSair fechar([] {
        try {
            if (admin)
                for (const auto& a : ambientes)
                    if (a->pg) {
                        apagarBancoPg(*admin, a->bancoPg);
                        apagarBancoPg(*admin, a->modelo);
                    }
        } catch (const std::exception& e) {
            std::cerr << "limpeza: " << e.what() << std::endl;
        }
        ambientes.clear();
        admin.reset();
    });
    benchmark::Initialize(&argc, argv);
    try {
        prepararSqlite();
        if (temServidorPg())
            prepararPg();
    } catch (const std::exception& e) {
        std::cerr << "preparação: " << e.what() << std::endl;
        return 1;
    }
    for (const auto& a : ambientes) {
        benchmark::RegisterBenchmark(("BM_AtualizacaoCompleta/" + a->nome).c_str(), BM_AtualizacaoCompleta, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_SegundaExecucao/" + a->nome).c_str(), BM_SegundaExecucao, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return apoiobench::rodar();
}
