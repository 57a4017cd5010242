// The people and property registers at an agency's size (10,000 people and
// 5,000 properties, made by the generator, with a small rent history): the
// property screen shown with its first property (target < 300 ms), the move
// to the next property with every tab's data (< 30 ms), a search with five
// criteria and an order (< 100 ms), the person's property and lot lists
// (< 50 ms), and one sheet per property for 100 found properties to PDF
// (< 3 s). On SQLite, and on PostgreSQL when NIVO_PG_HOST names a server.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/bench_cadastros
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "rentals/imoveis/imoveis.h"
#include "rentals/imoveis/imoveis_relatorios.h"
#include "rentals/imoveis/imoveis_sql.h"
#include "rentals/pessoas/clientes_sql.h"

#include <QtWidgets/QApplication>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);

gerador::Parametros tamanho()
{
    gerador::Parametros p = tamanhoDeImobiliaria(hoje);
    p.alugueis = 30000;
    p.caixa = 2000;
    p.contas = 500;
    p.parcelas = 5000;
    p.boletos = 200;
    p.log = 500;
    return p;
}

struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    OpcoesDm opcoes;
};

std::vector<std::unique_ptr<Ambiente>>& ambientes()
{
    static std::vector<std::unique_ptr<Ambiente>> l;
    return l;
}
std::unique_ptr<db::Database> admin;
QStringList bancosPg;

// The data module over the agency, every table open (dmDados names it).
std::unique_ptr<TdmDados> abrirDm(const Ambiente& a)
{
    auto dm = std::make_unique<TdmDados>(a.opcoes);
    dm->abrirTabelas();
    return dm;
}

void BM_TelaImoveisPrimeiro(benchmark::State& estado, Ambiente* a)
{
    auto dm = abrirDm(*a);
    for (auto _ : estado) {
        auto f = std::make_unique<TFrmImoveis>(nullptr, 0);
        f->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->status());
        estado.PauseTiming();
        f.reset();
        dm->TblImoveis->first();
        estado.ResumeTiming();
    }
}

void BM_ProximoImovel(benchmark::State& estado, Ambiente* a)
{
    auto dm = abrirDm(*a);
    TFrmImoveis f(nullptr, 0);
    f.show();
    QApplication::processEvents();
    db::Table& t = *dm->TblImoveis;
    t.first();
    for (auto _ : estado) {
        if (!t.next())
            t.first();
        QApplication::processEvents();
    }
}

void BM_Pesquisa5Criterios(benchmark::State& estado, Ambiente* a)
{
    auto dm = abrirDm(*a);
    imoveis::CriteriosPesquisa c;
    // Let properties (status 1, modality 1) of 1.000,00 to 3.000,00 with two
    // bedrooms or more in a district holding "a", by sale price.
    c.modalidade = 1;
    c.status = 1;
    c.aluguelMinimo = Currency::fromReais(1000);
    c.aluguelMaximo = Currency::fromReais(3000);
    c.bairro = QStringLiteral("a");
    c.dormitorios = 2;
    qint64 linhas = 0;
    for (auto _ : estado) {
        imoveis::pesquisar(*dm->SqlPesquisa, c, imoveis::Ordem::Venda);
        linhas = dm->SqlPesquisa->recordCount();
    }
    estado.counters["linhas"] = double(linhas);
}

void BM_ListasDaPessoa(benchmark::State& estado, Ambiente* a)
{
    auto dm = abrirDm(*a);
    QList<int> donos;
    {
        db::Query q(dm->banco(), QStringLiteral("SELECT DISTINCT proprietario FROM imoveis WHERE proprietario IS NOT "
                                                "NULL ORDER BY proprietario"));
        for (q.open(); !q.eof() && donos.size() < 200; q.next())
            donos << q.field(0).asInteger();
    }
    int i = 0;
    for (auto _ : estado) {
        const int p = donos.isEmpty() ? 1 : donos[i++ % donos.size()];
        clientes::abrirImoveisDoCliente(*dm->SqlImoveis, p);
        clientes::abrirLotesDoCliente(*dm->SqlLotes, p);
    }
}

void BM_Fichas100Pdf(benchmark::State& estado, Ambiente* a)
{
    auto dm = abrirDm(*a);
    imoveis::pesquisar(*dm->SqlPesquisa, {}, imoveis::Ordem::Codigo);
    const QList<int> codigos = imoveis::codigosDoResultado(*dm->SqlPesquisa).mid(0, 100);
    const QString pdf = a->pasta.filePath(QStringLiteral("fichas.pdf"));
    for (auto _ : estado) {
        auto r = imoveis::relatorioFichas(dm->banco(), codigos, true, QDateTime(hoje, QTime(10, 0)));
        QString erro;
        if (!r->gerarPdf(pdf, &erro))
            estado.SkipWithError(erro.toStdString().c_str());
    }
    estado.counters["fichas"] = double(codigos.size());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    try {
        {
            auto a = std::make_unique<Ambiente>();
            a->nome = "SQLite";
            a->opcoes = opcoesSqlite(a->pasta, hoje);
            const auto local =
                configbanco::resolver(a->opcoes.aliasBanco, a->opcoes.pastaPrograma, *a->opcoes.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            gerarImobiliaria(a->nome, *aberto.banco, tamanho());
            ambientes().push_back(std::move(a));
        }
        if (temServidorPg()) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            auto a = std::make_unique<Ambiente>();
            a->nome = "PostgreSQL";
            const QString banco = QStringLiteral("nivo_bench_cadastros");
            apagarBancoPg(*admin, banco);
            criarBancoPg(*admin, banco);
            bancosPg << banco;
            a->opcoes = opcoesPg(a->pasta, banco, hoje);
            auto b = db::Database::abrirPostgres(servidorPg(banco));
            gerarImobiliaria(a->nome, *b, tamanho());
            ambientes().push_back(std::move(a));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    for (auto& a : ambientes()) {
        const std::string n = "/" + a->nome;
        benchmark::RegisterBenchmark(("TelaImoveisPrimeiro" + n).c_str(), BM_TelaImoveisPrimeiro, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("ProximoImovel" + n).c_str(), BM_ProximoImovel, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pesquisa5Criterios" + n).c_str(), BM_Pesquisa5Criterios, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ListasDaPessoa" + n).c_str(), BM_ListasDaPessoa, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Fichas100Pdf" + n).c_str(), BM_Fichas100Pdf, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    const int r = rodar();
    ambientes().clear();
    if (admin)
        for (const QString& b : bancosPg)
            apagarBancoPg(*admin, b);
    admin.reset();
    return r;
}
