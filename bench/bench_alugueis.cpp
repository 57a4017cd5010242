// The rent ledger at an agency's size (300,000 rents made by the generator),
// on SQLite and, when NIVO_PG_HOST names a server, on PostgreSQL: the ledger
// shown on a property (the screen built, loaded and painted), the overdue
// panel (Calculo) on the property with the most late rents and on one with
// 24 late rents, a bar-code key look-up, a payment with every question
// answered (fine, interest, discount, cash entry and receipt written), and
// the multiple payment of 1,000 rents.
//   build/bench/bench_alugueis
//   NIVO_PG_HOST=... build/bench/bench_alugueis
#include "bench/apoio_agencia.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "rentals/alugueis/alugueis.h"
#include "rentals/alugueis/alugueis_regras.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/pagamento_regras.h"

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
class Respostas : public DialogosSim {
public:
    void aviso(const QString& t, const QString&) override { erros << t; }
    void erro(const QString& t, const QString&) override { erros << t; }
    bool simNao(const QString& t, const QString&, Icone, bool) override
    {
        return !t.contains(QLatin1String("imprimir"));
    }
    std::optional<QString> entrada(const QString&, const QString& prompt, const QString& p) override
    {
        if (prompt.contains(QLatin1String("vencimento inicial")))
            return QStringLiteral("01/01/1900");
        if (prompt.contains(QLatin1String("vencimento final")))
            return QStringLiteral("31/12/2199");
        return p;
    }
    std::optional<QString> senha(const QString&, const QString&) override { return QString(); }
    QStringList erros;
};

struct Ambiente : Agencia {
    int imovel = 0;        // the generated property with the most late rents
    QString chave;         // a rent's key
    QList<qint64> abertos; // unpaid late rents to pay
    qsizetype proximo = 0; // the next of them
};

Respostas* respostas = nullptr;

void BM_LivroDoImovel(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    medirTela(
        estado, [a] { return std::make_unique<TFrmAlugueis>(nullptr, a->imovel); },
        [] { return dmDados->TblAlugueis->recordCount(); }, "alugueis");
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

void preparar(Ambiente* a)
{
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
    std::cerr << "  " << a->nome << ": imóvel " << a->imovel << ", chave " << a->chave.toStdString() << ", "
              << a->abertos.size() << " aluguéis em aberto" << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    semTela();
    QApplication app(argc, argv);
    iniciar(argc, argv);
    Respostas r;
    respostas = &r;
    instalarDialogos(&r);
    Agencias<Ambiente> agencias(QStringLiteral("nivo_bench_alugueis"));
    if (!agencias.montar(tamanhoDeImobiliaria(hoje), preparar))
        return 1;
    for (Ambiente* p : agencias.lista()) {
        medir("LivroDoImovel", BM_LivroDoImovel, p);
        medir("Calculo", BM_Calculo, p, p->imovel);
        medir("Calculo24", BM_Calculo, p, Imovel24);
        medir("ChaveDeBarras", BM_ChaveDeBarras, p);
        medir("Pagamento", BM_Pagamento, p);
        medir("PagamentoMultiplo1000", BM_PagamentoMultiplo1000, p)->Iterations(3);
    }
    const int res = rodar();
    agencias.fechar();
    instalarDialogos(nullptr);
    return res;
}
