// The instalment ledger at an agency's size (the generator's 50,000
// instalments, as `nivo-gerador --parcelas 50000`): the ledger shown on a lot
// (target under 100 ms), one payment with its cash entry and its receipt
// (under 20 ms on SQLite), a Price table of 360 months computed and shown
// (under 50 ms) and a multiple payment of 500 instalments (under 2 s). On
// SQLite, and on PostgreSQL when NIVO_PG_HOST names a server.
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "lots/parcelamento/parcelamento.h"
#include "lots/parcelamento/parcelamento_regras.h"
#include "lots/parcelamento/renegociacao_regras.h"
#include "modelo/dm_banco.h"
#include "modelo/sessao.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);
constexpr int LotePrice = 990001;    // a subdivision with one lot of 360 instalments
constexpr int LoteMultiplo = 990002; // one lot of 500 instalments

// Answers Yes to every question, gives each input's default, shows nothing.
class DialogosSim : public Dialogos {
public:
    void informacao(const QString&, const QString&) override {}
    void aviso(const QString&, const QString&) override {}
    void erro(const QString& texto, const QString&) override { ultimoErro = texto; }
    bool simNao(const QString& texto, const QString&, Icone, bool) override
    {
        return !texto.startsWith(QStringLiteral("Deseja imprimir"));
    }
    Resposta simNaoCancelar(const QString&, const QString&, Icone) override { return Resposta::Sim; }
    bool okCancelar(const QString&, const QString&, Icone) override { return true; }
    std::optional<QString> entrada(const QString&, const QString&, const QString& p) override { return p; }
    std::optional<QString> senha(const QString&, const QString&) override { return std::nullopt; }
    QString abrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString salvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherPasta(const QString&, const QString&) override { return {}; }
    DestinoImpressao destinoImpressao(const QString&) override { return DestinoImpressao::Cancelar; }
    QString ultimoErro;
};

class SeletorUm : public ISelecaoCaixa {
public:
    std::optional<int> escolher(std::optional<int>) override { return 1; }
};

struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    std::unique_ptr<TdmDados> dm;
    parcelamento::ChaveLote maiorLote; // the generated lot with the most instalments
};

std::vector<std::unique_ptr<Ambiente>>& ambientes()
{
    static std::vector<std::unique_ptr<Ambiente>> lista;
    return lista;
}

std::unique_ptr<db::Database> admin;
QString bancoPg;
DialogosSim* dialogosBench = nullptr;

void usar(Ambiente* a)
{
    dmDados = a->dm.get();
}

// The generated lot with the most instalments.
void BM_LivroNoLote(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    qint64 linhas = 0;
    const parcelamento::ChaveLote& l = a->maiorLote;
    for (auto _ : estado) {
        std::unique_ptr<TFrmParcelamento> f(novoFrmParcelamentoNoLote(nullptr, l.loteamento, l.quadra, l.lote));
        f->show();
        QApplication::processEvents();
        linhas = dmDados->TblParcelamento->recordCount();
        estado.PauseTiming();
        f.reset();
        estado.ResumeTiming();
    }
    estado.counters["parcelas"] = static_cast<double>(linhas);
}

// One unpaid instalment paid with its cash entry and receipt (questions
// answered Yes: fine, interest, cash entry).
void BM_Pagamento(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    db::Table& t = *dmDados->TblParcelamento;
    const parcelamento::ChaveLote lote{LoteMultiplo, QStringLiteral("M"), 1};
    for (auto _ : estado) {
        estado.PauseTiming();
        dmDados->banco().executar(
            QStringLiteral("UPDATE parcelamento SET pago = 0, dt_pagamento = NULL WHERE loteamento = ?"),
            {double(LoteMultiplo)});
        t.setFiltro(parcelamento::filtroLote(lote));
        t.refresh();
        t.first();
        estado.ResumeTiming();
        const auto r = parcelamento::pagarParcela(*dmDados, t, {hoje, hoje.toString(QStringLiteral("dd/MM/yyyy")), 1});
        if (r.estado != parcelamento::ResultadoPagamento::Estado::Pago)
            estado.SkipWithError(dialogosBench->ultimoErro.toStdString().c_str());
    }
}

void BM_Price360(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    TFrmParcelamento f;
    f.escolherLoteamento(LotePrice);
    f.editQuadra()->setText(QStringLiteral("P"));
    f.editLote()->setText(QStringLiteral("1"));
    f.show();
    QApplication::processEvents();
    for (auto _ : estado) {
        f.calcularPrice();
        f.gradePrice()->viewport()->repaint();
    }
    estado.counters["linhas"] = f.gradePrice()->rowCount();
}

void BM_PagamentoMultiplo500(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    db::Table& t = *dmDados->TblParcelamento;
    const parcelamento::ChaveLote lote{LoteMultiplo, QStringLiteral("M"), 1};
    int baixadas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        dmDados->banco().executar(
            QStringLiteral("UPDATE parcelamento SET pago = 0, dt_pagamento = NULL WHERE loteamento = ?"),
            {double(LoteMultiplo)});
        estado.ResumeTiming();
        const auto n = parcelamento::baixarPeriodo(*dmDados, t, lote, QDate(2000, 1, 1), QDate(2100, 1, 1), hoje);
        if (!n)
            estado.SkipWithError(dialogosBench->ultimoErro.toStdString().c_str());
        else
            baixadas = *n;
    }
    estado.counters["baixadas"] = baixadas;
}

void plano(db::Database& b, int loteamento, const QString& quadra, int n, double percentual)
{
    b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, 'Bench')"), {loteamento});
    b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente, status, percentual, quitacao) "
                              "VALUES (?, ?, 1, 1, 3, ?, 0)"),
               {double(loteamento), quadra, percentual});
    for (int k = 1; k <= n; ++k)
        b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, pagar, pago, vencimento, "
                                  "parcela, dt_cadastro, barras) VALUES (?, ?, 1, 1000, 0, ?, ?, ?, ?)"),
                   {double(loteamento), quadra, QDate(2010, 1, 10).addMonths(k - 1),
                    QStringLiteral("%1/%2").arg(k).arg(n), QDate(2009, 12, 1), double(loteamento) * 1000 + k});
}

void preparar(const std::string& nome, std::unique_ptr<Ambiente> a, OpcoesDm o, db::Database& banco)
{
    gerarImobiliaria(nome, banco, tamanhoDeImobiliaria(hoje));
    a->nome = nome;
    a->dm = std::make_unique<TdmDados>(o);
    if (!a->dm->abrirTabelas().isEmpty())
        throw std::runtime_error("tabelas que não abriram em " + nome);
    a->dm->definirSelecaoCaixa(std::make_unique<SeletorUm>());
    const QVariantList maior = a->dm->banco().linha(
        QStringLiteral("SELECT loteamento, quadra, lote FROM parcelamento GROUP BY loteamento, quadra, lote "
                       "ORDER BY COUNT(*) DESC, loteamento, quadra, lote"));
    a->maiorLote = {maior.value(0).toInt(), maior.value(1).toString(), maior.value(2).toInt()};
    db::Transacao t(a->dm->banco());
    plano(a->dm->banco(), LotePrice, QStringLiteral("P"), 360, 1);
    plano(a->dm->banco(), LoteMultiplo, QStringLiteral("M"), 500, 0);
    t.confirmar();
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
    DialogosSim dlg;
    dialogosBench = &dlg;
    instalarDialogos(&dlg);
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
            bancoPg = QStringLiteral("nivo_bench_parcelamento_%1").arg(QCoreApplication::applicationPid());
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
        benchmark::RegisterBenchmark(("LivroNoLote/" + a->nome).c_str(), BM_LivroNoLote, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pagamento/" + a->nome).c_str(), BM_Pagamento, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Price360/" + a->nome).c_str(), BM_Price360, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PagamentoMultiplo500/" + a->nome).c_str(), BM_PagamentoMultiplo500, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    const int r = rodar();
    ambientes().clear();
    instalarDialogos(nullptr);
    if (admin)
        apagarBancoPg(*admin, bancoPg);
    admin.reset();
    return r;
}
