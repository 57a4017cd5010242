// The lots module at an agency's size (the generator's agency, with its
// 10,000 people and 50,000 instalments): the lot register shown (target under
// 200 ms) and a 2,000-lot subdivision chosen in it, a 360-instalment plan generated and saved (under 300 ms), the bulk
// creation of 40 blocks × 50 lots (under 3 s) and the lot map of that
// 2,000-lot subdivision drawn (under 300 ms). On SQLite, the database of a
// single station, offscreen; on PostgreSQL instead when NIVO_BENCH_LOTES_PG=1
// and NIVO_PG_HOST names a server (the test cluster), in a database made for
// the run and dropped after it.
#include "bench/apoio_agencia.h"
#include "core/main_modulos.h"
#include "lots/loteamentos/loteamentos_regras.h"
#include "lots/loteamentos/mapeamento.h"
#include "lots/lotes/gerador_parcelas.h"
#include "lots/lotes/lotes.h"
#include "modelo/campos.h"
#include "modelo/dm_banco.h"
#include "modelo/sessao.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);

QTemporaryDir* pasta = nullptr;
DialogosSim* dialogosBench = nullptr;
constexpr int Grande = 900001; // the bench's 40 × 50 subdivision
constexpr int Plano = 900002;  // the subdivision of the plan's lot

// As the main window's button opens it: no subdivision chosen yet.
void BM_TelaDeLotesMostrada(benchmark::State& estado)
{
    for (auto _ : estado) {
        auto f = std::make_unique<TFrmLotes>();
        f->show();
        QCoreApplication::processEvents();
        estado.PauseTiming();
        f.reset();
        estado.ResumeTiming();
    }
}

// Choosing a subdivision: its 2,000 lots, the buyers' list (the agency's
// 10,000 people), the panel shown.
void BM_LoteamentoEscolhido(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        auto f = std::make_unique<TFrmLotes>();
        f->show();
        QCoreApplication::processEvents();
        estado.ResumeTiming();
        f->escolherLoteamento(Grande);
        QCoreApplication::processEvents();
        estado.PauseTiming();
        f.reset();
        estado.ResumeTiming();
    }
}

// The buyers' list alone, as the lot panel's combo reads it: the agency's
// 10,000 people (part of choosing a subdivision, measured apart).
void BM_ListaDeCompradores(benchmark::State& estado)
{
    ui::ComboLookup combo;
    for (auto _ : estado) {
        combo.setLista(*dmDados->TblCliente, QString::fromLatin1(campos::Clientes::Codigo),
                       QString::fromLatin1(campos::Clientes::Nome));
        benchmark::DoNotOptimize(combo.count());
    }
    estado.counters["pessoas"] = combo.count();
}

void BM_Plano360Parcelas(benchmark::State& estado)
{
    db::Table& lotes = *dmDados->TblLotes;
    for (auto _ : estado) {
        estado.PauseTiming();
        dmDados->banco().executar(QStringLiteral("DELETE FROM parcelamento WHERE loteamento = ?"), {double(Plano)});
        lotes.setFiltro(db::Filtro::igual(QStringLiteral("Loteamento"), Plano));
        lotes.first();
        lotes.edit();
        lotes.campo(campos::Lotes_::Inicio).setAsDate(QDate(2025, 1, 10));
        lotes.campo(campos::Lotes_::Termino).setAsDate(QDate(2054, 12, 10));
        lotes::EntradaPlano e;
        e.loteamento = Plano;
        e.total = Currency::fromReais(360000);
        e.numero = 360;
        e.valor = Currency::fromReais(1000);
        e.dia = 10;
        e.hoje = hoje;
        estado.ResumeTiming();
        if (lotes::GerarParcelamento({lotes, *dmDados->TblParcelamento}, e) != lotes::ResultadoPlano::Gerado)
            estado.SkipWithError(dialogosBench->ultimoErro.toStdString().c_str());
    }
}

void BM_Criar40Quadras50Lotes(benchmark::State& estado)
{
    int n = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        const int codigo = 910000 + n++;
        dmDados->banco().executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, 'Bench')"),
                                  {codigo});
        estado.ResumeTiming();
        const auto r = loteamentos::criarLotes(*dmDados->TblLotes, codigo, loteamentos::blocosDoCadastro(40, 50),
                                               {Currency::fromReais(30000), 10, 25, 250});
        if (!r.gravado || r.criados != 2000)
            estado.SkipWithError(r.erro.toStdString().c_str());
    }
}

void BM_Mapa2000Lotes(benchmark::State& estado)
{
    dmDados->TblLoteamento->locate(QStringLiteral("Codigo"), Grande);
    TFrmMapeamento mapa;
    mapa.show();
    for (auto _ : estado) {
        if (!mapa.carregarMapa())
            estado.SkipWithError("o mapa falhou");
        mapa.grade()->viewport()->repaint();
    }
    estado.counters["celulas"] = mapa.grade()->rowCount() * mapa.grade()->columnCount();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    DialogosSim dlg;
    dialogosBench = &dlg;
    instalarDialogos(&dlg);
    std::unique_ptr<TdmDados> dm;
    std::unique_ptr<db::Database> admin;
    QString bancoPg;
    const apoiobench::AoSair fechar([&] {
        dm.reset();
        if (admin && !bancoPg.isEmpty())
            apagarBancoPg(*admin, bancoPg);
        admin.reset();
    });
    try {
        pasta = new QTemporaryDir;
        OpcoesDm o;
        if (qEnvironmentVariableIntValue("NIVO_BENCH_LOTES_PG") == 1) {
            if (!temServidorPg())
                throw std::runtime_error("NIVO_BENCH_LOTES_PG=1 sem NIVO_PG_HOST");
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            bancoPg = QStringLiteral("nivo_bench_lotes_%1").arg(QCoreApplication::applicationPid());
            criarBancoPg(*admin, bancoPg);
            o = opcoesPg(*pasta, bancoPg, hoje);
            auto banco = db::Database::abrirPostgres(servidorPg(bancoPg));
            gerarImobiliaria("PostgreSQL", *banco, tamanhoDeImobiliaria(hoje));
        } else {
            o = opcoesSqlite(*pasta, hoje);
            const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            gerarImobiliaria("SQLite", *aberto.banco, tamanhoDeImobiliaria(hoje));
        }
        dm = std::make_unique<TdmDados>(o);
        if (!dm->abrirTabelas().isEmpty())
            throw std::runtime_error("tabelas não abertas");
        sessao::entrar({0, QStringLiteral("bench"), 10, false});
        db::Database& b = dm->banco();
        b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, 'Grande'), (?, 'Plano')"),
                   {Grande, Plano});
        b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente, status) VALUES (?, 'A', 1, "
                                  "0, 1)"),
                   {double(Plano)});
        dm->TblLoteamento->refresh();
        const auto r = loteamentos::criarLotes(*dm->TblLotes, Grande, loteamentos::blocosDoCadastro(40, 50),
                                               {Currency::fromReais(30000), 10, 25, 250});
        if (!r.gravado)
            throw std::runtime_error(r.erro.toStdString());
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    benchmark::RegisterBenchmark("TelaDeLotesMostrada", BM_TelaDeLotesMostrada)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoteamentoEscolhido", BM_LoteamentoEscolhido)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListaDeCompradores", BM_ListaDeCompradores)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Plano360Parcelas", BM_Plano360Parcelas)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Criar40Quadras50Lotes", BM_Criar40Quadras50Lotes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Mapa2000Lotes", BM_Mapa2000Lotes)->Unit(benchmark::kMillisecond);
    const int rc = rodar();
    instalarDialogos(nullptr);
    dm.reset();
    delete pasta;
    return rc;
}
