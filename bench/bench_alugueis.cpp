// The rent ledger at an agency's size (300,000 rents made by the generator),
// on SQLite and, when NIVO_PG_HOST names a server, on PostgreSQL: the ledger
// shown on a property (the screen built, loaded and painted), the overdue
// panel (Calculo) on the property with the most late rents and on one with
// 24 late rents, a bar-code key look-up, a payment with every question
// answered (fine, interest, discount, cash entry and receipt written), and
// the multiple payment of 1,000 rents.
//   build/bench/bench_alugueis
//   NIVO_PG_HOST=... build/bench/bench_alugueis
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/campos.h"
#include "modelo/dm_banco.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/alugueis.h"
#include "rentals/alugueis/alugueis_regras.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/pagamento_regras.h"

#include <QtWidgets/QApplication>
#include <memory>

using namespace apoiobench;

namespace {

const QDate hoje(2025, 6, 30);
// Properties the bench adds beside the generated ones.
constexpr int Imovel24 = 9000001;  // 24 late rents
constexpr int ImovelMil = 9000002; // 1,000 unpaid rents
constexpr int RentsDoMultiplo = 1000;

// Answers every question: Yes (fine, monthly interest, cash, the multiple
// payment), the default of every input box but the multiple payment's range
// (every due date), No to the print.
class Respostas : public Dialogos {
public:
    void informacao(const QString&, const QString&) override {}
    void aviso(const QString& t, const QString&) override { erros << t; }
    void erro(const QString& t, const QString&) override { erros << t; }
    bool simNao(const QString& t, const QString&, Icone, bool) override
    {
        return !t.contains(QLatin1String("imprimir"));
    }
    Resposta simNaoCancelar(const QString&, const QString&, Icone) override { return Resposta::Sim; }
    bool okCancelar(const QString&, const QString&, Icone) override { return true; }
    std::optional<QString> entrada(const QString&, const QString& prompt, const QString& p) override
    {
        if (prompt.contains(QLatin1String("vencimento inicial")))
            return QStringLiteral("01/01/1900");
        if (prompt.contains(QLatin1String("vencimento final")))
            return QStringLiteral("31/12/2199");
        return p;
    }
    std::optional<QString> senha(const QString&, const QString&) override { return QString(); }
    QString abrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString salvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherPasta(const QString&, const QString&) override { return {}; }
    DestinoImpressao destinoImpressao(const QString&) override { return DestinoImpressao::Cancelar; }
    QStringList erros;
};

class CaixaUm : public ISelecaoCaixa {
public:
    std::optional<int> escolher(std::optional<int>) override { return 1; }
};

struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    std::unique_ptr<TdmDados> dm;
    int imovel = 0;        // the generated property with the most late rents
    QString chave;         // a rent's key
    QList<qint64> abertos; // unpaid late rents to pay
    qsizetype proximo = 0; // the next of them
};

std::vector<std::unique_ptr<Ambiente>>& ambientes()
{
    static std::vector<std::unique_ptr<Ambiente>> lista;
    return lista;
}

std::unique_ptr<db::Database> admin;
QString bancoPg;
Respostas* respostas = nullptr;

void usar(Ambiente* a)
{
    dmDados = a->dm.get();
}

void BM_LivroDoImovel(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    qint64 n = 0;
    for (auto _ : estado) {
        auto f = std::make_unique<TFrmAlugueis>(nullptr, a->imovel);
        f->show();
        QApplication::processEvents();
        n = dmDados->TblAlugueis->recordCount();
        estado.PauseTiming();
        f.reset();
        estado.ResumeTiming();
    }
    estado.counters["alugueis"] = double(n);
}

void BM_Calculo(benchmark::State& estado, Ambiente* a, int imovel)
{
    usar(a);
    int n = 0;
    for (auto _ : estado)
        n = alugueis::Calculo(*a->dm, imovel, true, encargos::TipoJuros::Mensais, hoje).parcelasEmAtraso;
    estado.counters["atrasados"] = n;
}

void BM_ChaveDeBarras(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    for (auto _ : estado)
        benchmark::DoNotOptimize(alugueis::alugueisDaChave(*a->dm, a->chave));
}

void BM_Pagamento(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    // Each run of the benchmark goes on with the next rents still open.
    for (auto _ : estado) {
        if (a->proximo >= a->abertos.size()) {
            estado.SkipWithError("sem aluguéis em aberto");
            break;
        }
        const auto res = alugueis::registrarPagamento(*a->dm, a->abertos[a->proximo++], {});
        if (res.situacao != alugueis::SituacaoPagamento::Pago)
            estado.SkipWithError(("pagamento não gravado: " + respostas->erros.join('|').toStdString()).c_str());
    }
}

void BM_PagamentoMultiplo1000(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    int marcados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        a->dm->banco().executar(
            QStringLiteral("UPDATE alugueis SET pago = NULL, dt_pagamento = NULL, repasse = ? WHERE imovel = ?"),
            {false, double(ImovelMil)});
        estado.ResumeTiming();
        const auto r = alugueis::pagamentoMultiplo(*a->dm, ImovelMil);
        marcados = r.marcados;
        if (!r.feito || r.marcados != RentsDoMultiplo)
            estado.SkipWithError(
                ("pagamento múltiplo incompleto: " + respostas->erros.join('|').toStdString()).c_str());
    }
    estado.counters["marcados"] = marcados;
}

// A property of the bench's own with `n` unpaid rents due monthly from `primeiro`.
void imovelComAlugueis(db::Database& b, int codigo, int n, const QDate& primeiro)
{
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, status, porcentagem) VALUES (?, 'Bench', 1, 10)"),
               {double(codigo)});
    for (int k = 0; k < n; ++k) {
        const QDate v = primeiro.addMonths(k);
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento, repasse, parcela) "
                                  "VALUES (?, ?, ?, 1000, ?, ?, ?)"),
                   {double(codigo), QString::number(v.month()), double(v.year()), v, false,
                    QStringLiteral("%1/%2").arg(k + 1).arg(n)});
    }
}

void preparar(const std::string& nome, std::unique_ptr<Ambiente> a, OpcoesDm o, db::Database& banco)
{
    gerarImobiliaria(nome, banco, tamanhoDeImobiliaria(hoje));
    a->nome = nome;
    a->dm = std::make_unique<TdmDados>(o);
    if (!a->dm->abrirTabelas().isEmpty())
        throw std::runtime_error("tabelas que não abriram em " + nome);
    a->dm->definirRelogio([] { return QDateTime(hoje, QTime(10, 0)); });
    a->dm->definirSelecaoCaixa(std::make_unique<CaixaUm>());
    db::Database& b = a->dm->banco();
    a->imovel = b.valor(QStringLiteral("SELECT imovel FROM alugueis WHERE dt_pagamento IS NULL AND vencimento < ? "
                                       "GROUP BY imovel ORDER BY COUNT(*) DESC, imovel"),
                        {hoje})
                    .toInt();
    a->chave = QString::number(qint64(
        b.valor(QStringLiteral("SELECT barras FROM alugueis WHERE barras IS NOT NULL ORDER BY codigo")).toDouble()));
    {
        db::Query q(b, QStringLiteral("SELECT codigo FROM alugueis WHERE dt_pagamento IS NULL AND vencimento < ? "
                                      "ORDER BY codigo"));
        q.addBindValue(hoje);
        q.open();
        for (; !q.eof() && a->abertos.size() < 100000; q.next())
            a->abertos << q.campo(campos::Alugueis::Codigo).asLargeInt();
    }
    db::Transacao t(b);
    imovelComAlugueis(b, Imovel24, 24, hoje.addMonths(-24).addDays(-20));
    imovelComAlugueis(b, ImovelMil, RentsDoMultiplo, QDate(1950, 1, 10));
    t.confirmar();
    std::cerr << "  " << nome << ": imóvel " << a->imovel << ", chave " << a->chave.toStdString() << ", "
              << a->abertos.size() << " aluguéis em aberto" << std::endl;
    ambientes().push_back(std::move(a));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    sessao::entrar({1, QStringLiteral("bench"), 10, false});
    Respostas r;
    respostas = &r;
    instalarDialogos(&r);
    try {
        {
            auto a = std::make_unique<Ambiente>();
            OpcoesDm o = opcoesSqlite(a->pasta, hoje);
            const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            preparar("SQLite", std::move(a), o, *aberto.banco);
        }
        if (temServidorPg()) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            bancoPg = QStringLiteral("nivo_bench_alugueis_%1").arg(QCoreApplication::applicationPid());
            criarBancoPg(*admin, bancoPg);
            auto a = std::make_unique<Ambiente>();
            OpcoesDm o = opcoesPg(a->pasta, bancoPg, hoje);
            auto banco = db::Database::abrirPostgres(servidorPg(bancoPg));
            preparar("PostgreSQL", std::move(a), o, *banco);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    for (auto& a : ambientes()) {
        Ambiente* p = a.get();
        benchmark::RegisterBenchmark(("LivroDoImovel/" + p->nome).c_str(), BM_LivroDoImovel, p)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Calculo/" + p->nome).c_str(), BM_Calculo, p, p->imovel)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Calculo24/" + p->nome).c_str(), BM_Calculo, p, Imovel24)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ChaveDeBarras/" + p->nome).c_str(), BM_ChaveDeBarras, p)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pagamento/" + p->nome).c_str(), BM_Pagamento, p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PagamentoMultiplo1000/" + p->nome).c_str(), BM_PagamentoMultiplo1000, p)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    const int res = rodar();
    ambientes().clear();
    instalarDialogos(nullptr);
    if (admin)
        apagarBancoPg(*admin, bancoPg);
    admin.reset();
    return res;
}
