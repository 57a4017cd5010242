// Remittance and return at an agency's size (the generator's agency with
// 5,000 properties and up to 50,000 slips, as `nivo-gerador --imoveis 5000
// --boletos 50000`): the remittance of 5,000 slips of one account as the
// billing form writes it (titles filled, file written, the bank's edits;
// target under 3 s), reading and matching a return of 10,000 titles (under
// 2 s) and settling it without receipts (under 5 s on SQLite). On SQLite, and
// on PostgreSQL when NIVO_PG_HOST names a server.
#include "bench/apoio_agencia.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/rotinas.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"

#include <QtCore/QCoreApplication>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);
constexpr int TitulosRetorno = 10000;
constexpr double PrimeiroRetorno = 700000;

struct Ambiente : Agencia {
    double inicial = 0, final = 0; // the range of 5,000 slips of account 1
    int contaItau = 0;
    QString retorno; // the return file of 10,000 titles
};

void BM_Remessa5000(benchmark::State& estado, Ambiente* a)
{
    int titulos = 0;
    for (auto _ : estado) {
        TTitulo titulo = boletos::tituloInicial();
        boletos::TitulosRemessa t =
            boletos::montarTitulosRemessa(a->dm->banco(), a->inicial, a->final, titulo, hoje, 1.0);
        if (!t.recusa.isEmpty() || !t.conta) {
            estado.SkipWithError(t.recusa.toStdString().c_str());
            break;
        }
        boletos::OpcoesRemessa o;
        o.layout = laCNAB240;
        o.numeroArquivo = 1;
        o.arquivo = a->pasta.filePath(QStringLiteral("remessa.rem"));
        o.agora = QDateTime(hoje, QTime(9, 0));
        const QString erro = boletos::gravarRemessa(t.titulos, *t.conta, o);
        if (!erro.isEmpty()) {
            estado.SkipWithError(erro.toStdString().c_str());
            break;
        }
        titulos = t.titulos.Count();
    }
    estado.counters["titulos"] = titulos;
}

void BM_LerRetorno10000(benchmark::State& estado, Ambiente* a)
{
    int titulos = 0;
    for (auto _ : estado) {
        const boletos::LeituraRetorno r = boletos::lerRetorno(a->dm->banco(), a->retorno);
        if (!r.valido || !r.conta) {
            estado.SkipWithError(r.erro.toStdString().c_str());
            break;
        }
        titulos = int(r.titulos.size());
    }
    estado.counters["titulos"] = titulos;
}

void BM_Baixa10000(benchmark::State& estado, Ambiente* a)
{
    int baixados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        a->dm->banco().executar(QStringLiteral("UPDATE boletos SET pago = ? WHERE banco = ?"),
                                {false, double(a->contaItau)});
        boletos::LeituraRetorno r = boletos::lerRetorno(a->dm->banco(), a->retorno);
        estado.ResumeTiming();
        const boletos::ResultadoBaixa b = boletos::baixarSemRecibos(*a->dm, r);
        if (!b.ok) {
            estado.SkipWithError(b.erro.toStdString().c_str());
            break;
        }
        baixados = b.baixados;
    }
    estado.counters["baixados"] = baixados;
}

QString campoEm(QString linha, int posicao, const QString& texto)
{
    linha.replace(posicao - 1, texto.size(), texto);
    return linha;
}

// An Itaú account with 10,000 unpaid slips, and its return paying them all.
void prepararRetorno(Ambiente& a)
{
    db::Database& banco = a.dm->banco();
    db::Transacao t(banco);
    banco.executar(
        QStringLiteral("INSERT INTO cfgboleto (codigo, banconumero, banconome, agencia, conta, codigoconta, "
                       "codigocedente, carteira, nomecedente, cnpjcpf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {900.0, QStringLiteral("341"), QStringLiteral("Itaú"), QStringLiteral("0057"), QStringLiteral("12345"),
         QStringLiteral("6"), QStringLiteral("12345"), QStringLiteral("109"), QStringLiteral("Imobiliária Horizonte"),
         QStringLiteral("12.345.678/0001-95")});
    a.contaItau = 900;
    const int base = banco.valor(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) FROM boletos")).toInt();
    for (int i = 0; i < TitulosRetorno; ++i)
        banco.executar(
            QStringLiteral("INSERT INTO boletos (codigo, sacado, vencimento, data, documento, valor, pago, "
                           "nossonumero, banco) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {base + i + 1, 1.0, hoje, hoje.addDays(-10), double(i + 1), 150.0, false, PrimeiroRetorno + i, 900.0});
    t.confirmar();

    QStringList l;
    l << campoEm(
        campoEm(campoEm(QString(400, u' '), 1, QStringLiteral("02RETORNO01COBRANCA")), 77, QStringLiteral("341")), 95,
        hoje.toString(u"ddMMyy"));
    const QString zeros(13, u'0');
    for (int i = 0; i < TitulosRetorno; ++i) {
        QString d(400, u' ');
        const struct {
            int p;
            QString t;
        } campos[] = {{1, QStringLiteral("102")},
                      {4, QStringLiteral("12345678000195")},
                      {18, QStringLiteral("0057")},
                      {22, QStringLiteral("00")},
                      {24, QStringLiteral("12345")},
                      {29, QStringLiteral("6")},
                      {63, CampoN(QString::number(qint64(PrimeiroRetorno) + i), 8)},
                      {108, QStringLiteral("I")},
                      {109, QStringLiteral("06")},
                      {111, hoje.toString(u"ddMMyy")},
                      {147, hoje.toString(u"ddMMyy")},
                      {153, QStringLiteral("0000000015000")},
                      {174, QStringLiteral("05")},
                      {176, zeros},
                      {215, zeros},
                      {228, zeros},
                      {241, zeros},
                      {254, QStringLiteral("0000000015000")},
                      {267, zeros},
                      {280, zeros},
                      {296, hoje.addDays(1).toString(u"ddMMyy")}};
        for (const auto& c : campos)
            d.replace(c.p - 1, c.t.size(), c.t);
        l << d;
    }
    l << campoEm(QString(400, u' '), 1, QStringLiteral("9201341"));
    a.retorno = a.pasta.filePath(QStringLiteral("itau.ret"));
    cnab::GravarLinhasArquivo(a.retorno, l);
}

gerador::Parametros tamanho()
{
    gerador::Parametros p = tamanhoDeImobiliaria(hoje);
    p.imoveis = 5000;
    p.boletos = 50000;
    return p;
}

void preparar(Ambiente* a)
{
    db::Database& b = a->dm->banco();
    a->inicial = b.valor(QStringLiteral("SELECT MIN(nossonumero) FROM boletos WHERE banco = 1")).toDouble();
    const QVariant final = b.valor(
        QStringLiteral("SELECT nossonumero FROM boletos WHERE banco = 1 ORDER BY nossonumero LIMIT 1 OFFSET 4999"));
    a->final = final.isValid()
                   ? final.toDouble()
                   : b.valor(QStringLiteral("SELECT MAX(nossonumero) FROM boletos WHERE banco = 1")).toDouble();
    std::cerr << "  boletos da conta 1 na faixa: "
              << b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE banco = 1 AND nossonumero BETWEEN ? AND ?"),
                         {a->inicial, a->final})
                     .toInt()
              << std::endl;
    prepararRetorno(*a);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    iniciar(argc, argv);
    Agencias<Ambiente> agencias(QStringLiteral("nivo_bench_cobranca"));
    if (!agencias.montar(tamanho(), preparar))
        return 1;
    for (Ambiente* a : agencias.lista()) {
        medir("Remessa5000", BM_Remessa5000, a)->Iterations(3);
        medir("LerRetorno10000", BM_LerRetorno10000, a)->Iterations(3);
        medir("Baixa10000", BM_Baixa10000, a)->Iterations(3);
    }
    const int r = rodar();
    agencias.fechar();
    return r;
}
