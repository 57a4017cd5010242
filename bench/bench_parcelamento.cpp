// The instalment ledger at an agency's size (the generator's 50,000
// instalments, as `nivo-gerador --parcelas 50000`): the ledger shown on a lot
// (target under 100 ms), one payment with its cash entry and its receipt
// (under 20 ms on SQLite), a Price table of 360 months computed and shown
// (under 50 ms) and a multiple payment of 500 instalments (under 2 s). On
// SQLite, and on PostgreSQL when NIVO_PG_HOST names a server.
#include "bench/apoio_agencia.h"
#include "lots/parcelamento/parcelamento.h"
#include "lots/parcelamento/parcelamento_regras.h"
#include "lots/parcelamento/renegociacao_regras.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);
constexpr int LotePrice = 990001;    // a subdivision with one lot of 360 instalments
constexpr int LoteMultiplo = 990002; // one lot of 500 instalments

// Answers Yes to every question but the print's.
class DialogosSemImpressao : public DialogosSim {
public:
    bool simNao(const QString& texto, const QString&, Icone, bool) override
    {
        return !texto.startsWith(QStringLiteral("Deseja imprimir"));
    }
};

struct Ambiente : Agencia {
    parcelamento::ChaveLote maiorLote; // the generated lot with the most instalments
};

DialogosSemImpressao* dialogosBench = nullptr;

// The generated lot with the most instalments.
void BM_LivroNoLote(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    const parcelamento::ChaveLote& l = a->maiorLote;
    medirTela(
        estado,
        [&l] {
            return std::unique_ptr<TFrmParcelamento>(
                novoFrmParcelamentoNoLote(nullptr, l.loteamento, l.quadra, l.lote));
        },
        [] { return dmDados->TblParcelamento->recordCount(); }, "parcelas");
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

void preparar(Ambiente* a)
{
    a->dm->definirSelecaoCaixa(std::make_unique<CaixaUm>());
    const QVariantList maior = a->dm->banco().linha(
        QStringLiteral("SELECT loteamento, quadra, lote FROM parcelamento GROUP BY loteamento, quadra, lote "
                       "ORDER BY COUNT(*) DESC, loteamento, quadra, lote"));
    a->maiorLote = {maior.value(0).toInt(), maior.value(1).toString(), maior.value(2).toInt()};
    db::Transacao t(a->dm->banco());
    plano(a->dm->banco(), LotePrice, QStringLiteral("P"), 360, 1);
    plano(a->dm->banco(), LoteMultiplo, QStringLiteral("M"), 500, 0);
    t.confirmar();
}

} // namespace

int main(int argc, char** argv)
{
    semTela();
    QApplication app(argc, argv);
    iniciar(argc, argv);
    DialogosSemImpressao dlg;
    dialogosBench = &dlg;
    instalarDialogos(&dlg);
    Agencias<Ambiente> agencias(QStringLiteral("nivo_bench_parcelamento"));
    if (!agencias.montar(tamanhoDeImobiliaria(hoje), preparar))
        return 1;
    for (Ambiente* a : agencias.lista()) {
        medir("LivroNoLote", BM_LivroNoLote, a);
        medir("Pagamento", BM_Pagamento, a);
        medir("Price360", BM_Price360, a);
        medir("PagamentoMultiplo500", BM_PagamentoMultiplo500, a)->Iterations(3);
    }
    const int r = rodar();
    agencias.fechar();
    instalarDialogos(nullptr);
    return r;
}
