// The dataset layer on a rent-like table of 200,000 rows and 25 columns:
// opening and reading the first rows, a filtered walk over one property, a
// search by key, and 10,000 posts each with an after-post event and its own
// transaction. SQLite always (WAL, full synchronous commits, in a temporary
// folder); PostgreSQL when NIVO_PG_HOST names a server (NIVO_PG_PORT,
// NIVO_PG_USER), in a database made for the run and dropped after it.
#include "bench/apoio_bench.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <random>

namespace {

constexpr int Linhas = 200000;
constexpr int Imoveis = 1667; // about 120 rents per property

db::DefCampo campo(const char* nome, db::TipoCampo tipo, int tamanho = 0)
{
    db::DefCampo c;
    c.nome = QString::fromUtf8(nome);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

db::DefTabela alugueis()
{
    using T = db::TipoCampo;
    db::DefTabela t;
    t.objeto = QStringLiteral("TblAlugueis");
    t.tabela = QStringLiteral("Alugueis");
    t.campos = {campo("Codigo", T::AutoInc),    campo("Imovel", T::Float),      campo("Mes", T::String, 10),
                campo("Ano", T::Float),         campo("Vencimento", T::Date),   campo("Valor", T::Currency),
                campo("Pagar", T::Currency),    campo("Dt_pagamento", T::Date), campo("Pago", T::Boolean),
                campo("Repasse", T::Boolean),   campo("Multa", T::Currency),    campo("Juros", T::Currency),
                campo("Desconto", T::Currency), campo("Iptu", T::Currency),     campo("Condominio", T::Currency),
                campo("Agua", T::Currency),     campo("Luz", T::Currency),      campo("Seguro", T::Currency),
                campo("Lixo", T::Currency),     campo("Barras", T::String, 60), campo("Nossonumero", T::String, 20),
                campo("Cod_CDebito", T::Float), campo("Obs", T::Memo),          campo("Dt_Cadastro", T::Date),
                campo("Usuario", T::String, 30)};
    t.chave = {QStringLiteral("Codigo")};
    db::DefIndice venc;
    venc.nome = QStringLiteral("IdxVencimento");
    venc.campos = {QStringLiteral("Vencimento")};
    venc.semCaixa = true;
    db::DefIndice imovel;
    imovel.nome = QStringLiteral("IdxImovel");
    imovel.campos = {QStringLiteral("Imovel"), QStringLiteral("Vencimento")};
    t.indices = {venc, imovel};
    return t;
}

struct Backend {
    std::string nome;
    std::unique_ptr<db::Database> banco;
};

std::vector<Backend>& backends()
{
    static std::vector<Backend> b;
    return b;
}

void povoar(db::Database& banco)
{
    const db::DefTabela def = alugueis();
    banco.criarTabela(def);
    // One statement builds the rows in the database.
    const QString cols = QStringLiteral(
        "codigo, imovel, mes, ano, vencimento, valor, pagar, dt_pagamento, pago, repasse, multa, juros, desconto, "
        "iptu, "
        "condominio, agua, luz, seguro, lixo, barras, nossonumero, cod_cdebito, obs, dt_cadastro, usuario");
    const QString venc = banco.ehPostgres()
                             ? QStringLiteral("DATE '2010-01-10' + ((n / %1) * INTERVAL '1 month')").arg(Imoveis)
                             : QStringLiteral("date('2010-01-10', '+' || (n / %1) || ' months')").arg(Imoveis);
    const QString verdadeiro = banco.ehPostgres() ? QStringLiteral("(n % 2 = 0)") : QStringLiteral("(n % 2)");
    const QString sql =
        QStringLiteral(
            "INSERT INTO alugueis (%1) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %2) "
            "SELECT n, n %% %3, 'Janeiro', 2010 + n / %3 / 12, %4, 1200.50, 1250.75, %4, %5, %5, 10, 2.5, 0, 35.10, "
            "320, 45.3, 80.25, 12, 9.9, '8364000000' || n, 'NN' || n, n, 'Observação do aluguel ' || n, %4, 'balcao' "
            "FROM s")
            .arg(cols)
            .arg(Linhas)
            .arg(Imoveis)
            .arg(venc, verdadeiro)
            .replace(QStringLiteral("%%"), QStringLiteral("%"));
    banco.executar(sql);
    banco.criarIndices(def);
    if (banco.ehPostgres())
        banco.executar(QStringLiteral("ANALYZE alugueis"));
    else
        banco.executar(QStringLiteral("ANALYZE"));
}

void lerLinha(db::Table& t, benchmark::State& estado)
{
    for (int i = 0; i < t.fieldCount(); ++i)
        benchmark::DoNotOptimize(t.field(i).value());
    (void)estado;
}

void BM_AbrirELer50(benchmark::State& estado, db::Database* banco)
{
    const db::DefTabela def = alugueis();
    for (auto _ : estado) {
        db::Table t(*banco, def);
        t.setIndexName(QStringLiteral("IdxVencimento"));
        t.open();
        for (int i = 0; i < 50 && !t.eof(); ++i) {
            lerLinha(t, estado);
            t.next();
        }
    }
}

void BM_FiltrarImovelEPercorrer(benchmark::State& estado, db::Database* banco)
{
    db::Table t(*banco, alugueis());
    t.setIndexName(QStringLiteral("IdxVencimento"));
    t.open();
    std::mt19937 sorteio(7);
    qint64 linhas = 0;
    for (auto _ : estado) {
        t.setFilter(QStringLiteral("Imovel = %1").arg(sorteio() % Imoveis));
        t.setFiltered(true);
        t.first();
        while (!t.eof()) {
            lerLinha(t, estado);
            ++linhas;
            t.next();
        }
    }
    estado.counters["linhas/filtro"] = benchmark::Counter(static_cast<double>(linhas) / estado.iterations());
}

void BM_LocalizarPorChave(benchmark::State& estado, db::Database* banco)
{
    db::Table t(*banco, alugueis());
    t.setIndexName(QStringLiteral("IdxVencimento"));
    t.open();
    std::mt19937 sorteio(11);
    for (auto _ : estado) {
        const int codigo = static_cast<int>(sorteio() % Linhas) + 1;
        if (!t.locate(QStringLiteral("Codigo"), codigo))
            estado.SkipWithError("registro não encontrado");
        benchmark::DoNotOptimize(t.campo(QStringLiteral("Pagar")).asCurrency());
    }
}

void BM_Inserir10000Posts(benchmark::State& estado, db::Database* banco)
{
    db::Table t(*banco, alugueis());
    t.open();
    int depoisDoPost = 0;
    t.eventos().afterPost = [&](db::Table& x) { depoisDoPost += x.campo(QStringLiteral("Codigo")).asInteger() > 0; };
    for (auto _ : estado) {
        for (int i = 0; i < 10000; ++i) {
            t.append();
            t.campo(QStringLiteral("Imovel")).setAsFloat(i % Imoveis);
            t.campo(QStringLiteral("Mes")).setAsString(QStringLiteral("Dezembro"));
            t.campo(QStringLiteral("Ano")).setAsFloat(2026);
            t.campo(QStringLiteral("Vencimento")).setAsDate(QDate(2026, 12, 10));
            t.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromCentavos(120050));
            t.campo(QStringLiteral("Pagar")).setAsCurrency(Currency::fromCentavos(125075));
            t.campo(QStringLiteral("Pago")).setAsBoolean(false);
            t.campo(QStringLiteral("Usuario")).setAsString(QStringLiteral("balcao"));
            t.campo(QStringLiteral("Obs")).setAsString(QStringLiteral("Lançamento manual"));
            t.post();
        }
    }
    estado.counters["afterPost"] = depoisDoPost;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    std::unique_ptr<db::Database> admin;
    QString bancoPg;
    try {
        backends().push_back({"SQLite", db::Database::abrirSqlite(pasta.filePath(QStringLiteral("nivo.sqlite3")))});
        if (apoiobench::temServidorPg()) {
            admin = db::Database::abrirPostgres(apoiobench::servidorPg(QStringLiteral("postgres")));
            bancoPg = QStringLiteral("nivo_bench_%1").arg(QCoreApplication::applicationPid());
            apoiobench::criarBancoPg(*admin, bancoPg);
            backends().push_back({"PostgreSQL", db::Database::abrirPostgres(apoiobench::servidorPg(bancoPg))});
        }
        for (Backend& b : backends()) {
            std::cerr << "Preparando " << b.nome << " (" << Linhas << " linhas)..." << std::endl;
            povoar(*b.banco);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    for (Backend& b : backends()) {
        db::Database* banco = b.banco.get();
        benchmark::RegisterBenchmark(("AbrirELer50/" + b.nome).c_str(), BM_AbrirELer50, banco)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FiltrarImovelEPercorrer/" + b.nome).c_str(), BM_FiltrarImovelEPercorrer, banco)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LocalizarPorChave/" + b.nome).c_str(), BM_LocalizarPorChave, banco)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Inserir10000Posts/" + b.nome).c_str(), BM_Inserir10000Posts, banco)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    const int r = apoiobench::rodar();
    backends().clear();
    if (admin && !bancoPg.isEmpty())
        apoiobench::apagarBancoPg(*admin, bancoPg);
    return r;
}
