// The rent ledger at an agency's size (300,000 rents made by the generator),
// on SQLite: the ledger shown on a property, the overdue panel (Calculo), a
// bar-code key look-up, and a payment with every question answered (fine,
// interest, discount, cash entry and receipt written).
//   build/bench/bench_alugueis
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/dm_banco.h"
#include "modelo/sessao.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/database.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/alugueis_regras.h"
#include "rentals/alugueis/alugueis_sql.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/pagamento_regras.h"

#include <QtWidgets/QApplication>
#include <memory>

namespace {

const QDate hoje(2025, 6, 30);

// Answers every question: Yes (fine, monthly interest, cash), the default of
// every input box, No to the print.
class Respostas : public Dialogos {
public:
    void informacao(const QString& t, const QString&) override { erros << t; }
    void aviso(const QString& t, const QString&) override { erros << t; }
    void erro(const QString& t, const QString&) override { erros << t; }
    bool simNao(const QString& t, const QString&, Icone, bool) override
    {
        return !t.contains(QLatin1String("imprimir"));
    }
    Resposta simNaoCancelar(const QString&, const QString&, Icone) override { return Resposta::Sim; }
    bool okCancelar(const QString&, const QString&, Icone) override { return true; }
    std::optional<QString> entrada(const QString&, const QString&, const QString& p) override { return p; }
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
    QTemporaryDir pasta;
    std::unique_ptr<TdmDados> dm;
    int imovel = 0;        // the property with the most late rents
    QString chave;         // a rent's key
    QList<qint64> abertos; // unpaid late rents to pay
};

Ambiente* amb = nullptr;

void BM_LivroDoImovel(benchmark::State& estado)
{
    qsizetype n = 0;
    for (auto _ : estado)
        n = alugueis::sql::alugueisDoImovel(amb->dm->banco(), amb->imovel).size();
    estado.counters["alugueis"] = double(n);
}

void BM_Calculo(benchmark::State& estado)
{
    int n = 0;
    for (auto _ : estado)
        n = alugueis::Calculo(*amb->dm, amb->imovel, true, encargos::TipoJuros::Mensais, hoje).parcelasEmAtraso;
    estado.counters["atrasados"] = n;
}

void BM_ChaveDeBarras(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(alugueis::alugueisDaChave(*amb->dm, amb->chave));
}

void BM_Pagamento(benchmark::State& estado)
{
    Respostas r;
    Dialogos* antes = instalarDialogos(&r);
    // Each run of the benchmark goes on with the next rents still open.
    static qsizetype i = 0;
    for (auto _ : estado) {
        if (i >= amb->abertos.size()) {
            estado.SkipWithError("sem aluguéis em aberto");
            break;
        }
        const auto res = alugueis::registrarPagamento(*amb->dm, amb->abertos[i++], {});
        if (res.situacao != alugueis::SituacaoPagamento::Pago)
            estado.SkipWithError(("pagamento não gravado: " + r.erros.join('|').toStdString()).c_str());
    }
    instalarDialogos(antes);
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
    Ambiente a;
    amb = &a;
    try {
        OpcoesDm o = apoiobench::opcoesSqlite(a.pasta, hoje);
        {
            const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            apoiobench::gerarImobiliaria("SQLite", *aberto.banco, apoiobench::tamanhoDeImobiliaria(hoje));
        }
        a.dm = std::make_unique<TdmDados>(o);
        if (!a.dm->abrirTabelas().isEmpty())
            throw std::runtime_error("tabelas que não abriram");
        a.dm->definirRelogio([] { return QDateTime(hoje, QTime(10, 0)); });
        a.dm->definirSelecaoCaixa(std::make_unique<CaixaUm>());
        db::Database& b = a.dm->banco();
        a.imovel = b.valor(QStringLiteral("SELECT imovel FROM alugueis WHERE dt_pagamento IS NULL AND vencimento < ? "
                                          "GROUP BY imovel ORDER BY COUNT(*) DESC"),
                           {hoje})
                       .toInt();
        a.chave = QString::number(
            qint64(b.valor(QStringLiteral("SELECT barras FROM alugueis WHERE barras IS NOT NULL")).toDouble()));
        db::Query q(b, QStringLiteral("SELECT codigo FROM alugueis WHERE dt_pagamento IS NULL AND vencimento < ?"));
        q.addBindValue(hoje);
        q.open();
        for (; !q.eof() && a.abertos.size() < 100000; q.next())
            a.abertos << q.campo(QStringLiteral("codigo")).asLargeInt();
        std::cerr << "  imóvel " << a.imovel << ", chave " << a.chave.toStdString() << ", " << a.abertos.size()
                  << " aluguéis em aberto" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    benchmark::RegisterBenchmark("LivroDoImovel/SQLite", BM_LivroDoImovel)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Calculo/SQLite", BM_Calculo)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChaveDeBarras/SQLite", BM_ChaveDeBarras)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pagamento/SQLite", BM_Pagamento)->Unit(benchmark::kMillisecond);
    const int r = apoiobench::rodar();
    a.dm.reset();
    return r;
}
