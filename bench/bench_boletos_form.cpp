// The billing form at an agency's size (`nivo-gerador --imoveis 5000
// --boletos 50000`): the monthly issuing of 5,000 rents on one account
// (target under 10 s; every round bills all 5,000, or the benchmark fails
// with the issuing's message) and the billing form shown on 50,000 slips (under
// 300 ms). On SQLite, and on PostgreSQL when NIVO_PG_HOST names a server.
#include "bench/apoio_agencia.h"
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/emissao_regras.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"

#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);
// The month the issuing bills: 5,000 rents of the rented properties, due on
// days 1 to 28, apart from the generated history.
const QDate inicioMes(2031, 1, 1);
const QDate fimMes(2031, 1, 31);
constexpr int AlugueisDoMes = 5000;
constexpr int TotalBoletos = 50000;

struct Ambiente : Agencia {
    int conta = 0;
};

// Takes the month's slips back: the rents untied, the slips removed.
void desfazerMes(TdmDados& dm)
{
    db::Transacao t(dm.banco());
    dm.banco().executar(QStringLiteral("DELETE FROM boletos WHERE vencimento >= ? AND vencimento <= ?"),
                        {inicioMes, fimMes});
    dm.banco().executar(QStringLiteral("UPDATE alugueis SET nossonumero = NULL, boleto = NULL WHERE vencimento >= ? "
                                       "AND vencimento <= ?"),
                        {inicioMes, fimMes});
    t.confirmar();
}

void BM_EmissaoMensal(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    qint64 gerados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        desfazerMes(*a->dm);
        estado.ResumeTiming();
        const auto r = boletos::emitirBoletosAlugueis(*a->dm, a->conta, inicioMes, fimMes);
        gerados = r.boletos.size();
        // Every round bills the whole month, or its time is no 5,000-slip time.
        if (!r.ok() || gerados != AlugueisDoMes) {
            estado.SkipWithError((QStringLiteral("%1 de %2 boletos gerados. ").arg(gerados).arg(AlugueisDoMes) +
                                  boletos::resumoEmissao(r))
                                     .toStdString()
                                     .c_str());
            break;
        }
    }
    estado.counters["boletos"] = static_cast<double>(gerados);
}

void BM_FormularioBoletos(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    medirTela(
        estado, [] { return std::make_unique<TFrmBoletos>(); }, [] { return dmDados->TblBoletos->recordCount(); },
        "boletos");
}

gerador::Parametros tamanho()
{
    gerador::Parametros p = tamanhoDeImobiliaria(hoje);
    p.alugueis = 30000;
    p.caixa = 10000;
    p.imoveis = 5000;
    p.boletos = 50000;
    return p;
}

void preparar(Ambiente* a)
{
    db::Database& b = a->dm->banco();
    a->conta = b.valor(QStringLiteral("SELECT MIN(codigo) FROM cfgboleto")).toInt();
    // The month's rents, spread over the rented properties.
    QList<int> alugados, inquilinos;
    db::Query q(b, QStringLiteral("SELECT codigo, cliente FROM imoveis WHERE cliente IS NOT NULL ORDER BY codigo"));
    q.open();
    for (; !q.eof(); q.next()) {
        alugados << q.field(0).asInteger();
        inquilinos << q.field(1).asInteger();
    }
    if (alugados.isEmpty())
        throw std::runtime_error("nenhum imóvel alugado em " + a->nome);
    db::Transacao t(b);
    // The generator writes slips only for the rents and instalments near
    // today: the list is filled up to 50,000 slips of earlier years.
    const int existentes = b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos")).toInt();
    const double nosso = b.valor(QStringLiteral("SELECT MAX(nossonumero) FROM boletos")).toDouble();
    for (int k = existentes; k < TotalBoletos; ++k)
        b.executar(QStringLiteral("INSERT INTO boletos (sacado, vencimento, data, documento, valor, instrucoes, pago, "
                                  "nossonumero, banco) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {double(inquilinos.at(k % inquilinos.size())), QDate(2015, 1, 10).addDays(k % 3000),
                    QDate(2015, 1, 1).addDays(k % 3000), double(k + 1), 900.0 + k % 500,
                    QStringLiteral("Não receber após 30 dias"), k % 10 != 0, nosso + k + 1, double(a->conta)});
    for (int k = 0; k < AlugueisDoMes; ++k)
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, credito, iptu, pago) "
                                  "VALUES (?, ?, ?, ?, ?, 0)"),
                   {double(alugados.at(k % alugados.size())), inicioMes.addDays(k % 28), 1000.0 + k % 300,
                    k % 7 == 0 ? 50.0 : 0.0, k % 5 == 0 ? 80.0 : 0.0});
    // The account's counter past every number it gave, as an agency's is.
    b.executar(QStringLiteral("UPDATE cfgboleto SET nossonumero = (SELECT MAX(nossonumero) FROM boletos WHERE banco = "
                              "?) + 1 WHERE codigo = ?"),
               {double(a->conta), double(a->conta)});
    t.confirmar();
    // A server's statistics after such a load, as its autovacuum would leave them.
    if (b.ehPostgres())
        b.executar(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char** argv)
{
    semTela();
    QApplication app(argc, argv);
    iniciar(argc, argv);
    DialogosSim dlg;
    instalarDialogos(&dlg);
    Agencias<Ambiente> agencias(QStringLiteral("nivo_bench_boletos"));
    if (!agencias.montar(tamanho(), preparar))
        return 1;
    for (Ambiente* a : agencias.lista()) {
        medir("EmissaoMensal5000", BM_EmissaoMensal, a)->Iterations(2);
        medir("FormularioBoletos", BM_FormularioBoletos, a);
    }
    const int r = rodar();
    agencias.fechar();
    instalarDialogos(nullptr);
    return r;
}
