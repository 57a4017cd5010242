// The fiscal files at an agency's size (the generator's agency: 10,000 people,
// 5,000 properties, 300,000 rents, 50,000 instalments): a year's DIMOB file
// with its leases, lots and sales (target under 5 s), and a month's SPED
// EFD-Contribuições file (target under 5 s), each built and written to disk;
// the process's peak memory is reported (target under 300 MB). On SQLite, and
// on PostgreSQL when NIVO_PG_HOST names a server (the test cluster).
//
//   build/bench/bench_fiscal [--benchmark_repetitions=3]
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/campos.h"
#include "modelo/sementes_referencias.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/dimob/dimob_regras.h"
#include "reports/dimob/texto_fiscal.h"
#include "reports/sped/sped_regras.h"

#include <QtCore/QCoreApplication>
#include <memory>
#include <sys/resource.h>

namespace {

const QDate hoje(2025, 6, 30);

QTemporaryDir* pasta = nullptr;

double picoMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The reference data an agency has: the IBGE list shipped with the program,
// and a DIMOB municipality list holding the agency's cities; the sold
// properties get the date of their sale.
void completar(db::Database& banco)
{
    esquema::instalarReferencias(banco);
    db::Query q(banco, QStringLiteral("SELECT DISTINCT cidade FROM imoveis WHERE cidade IS NOT NULL"));
    q.open();
    int codigo = 1000;
    for (; !q.eof(); q.next())
        banco.executar(QStringLiteral("INSERT INTO municipios (municipio, cod_municipio) VALUES (?, ?)"),
                       {q.campo(campos::Imoveis::Cidade).asString(), QString::number(codigo++)});
    banco.executar(QStringLiteral("UPDATE imoveis SET alterado = ? WHERE status = ?"), {QDate(2024, 8, 15), 2.0});
}

double statusMaisComum(db::Database& banco, const char* tabela)
{
    return banco
        .valor(
            QStringLiteral("SELECT status FROM %1 GROUP BY status ORDER BY COUNT(*) DESC").arg(QLatin1String(tabela)))
        .toDouble();
}

void preparar(const std::string& nome, db::Database& banco)
{
    apoiobench::gerarImobiliaria(nome, banco, apoiobench::tamanhoDeImobiliaria(hoje));
    completar(banco);
}

void BM_DimobDoAno(benchmark::State& estado, db::Database* banco)
{
    dimob::Parametros p;
    p.declarante.cnpj = QStringLiteral("12345678000190");
    p.declarante.ano = QStringLiteral("2024");
    p.declarante.nome = QStringLiteral("Imobiliária Horizonte Ltda.");
    p.declarante.uf = QStringLiteral("SP");
    p.declarante.municipio = QStringLiteral("1000"); // the first city of the list completar() writes
    auto secao = [](double status) {
        dimob::Secao s;
        s.exportar = true;
        s.de = QDate(2024, 1, 1);
        s.ate = QDate(2024, 12, 31);
        s.status = status;
        return s;
    };
    p.locacao = secao(2);
    p.loteamentos = secao(statusMaisComum(*banco, "lotes_"));
    p.vendas = secao(3);
    dimob::Interacao in;
    in.comissao = [](qint64) { return std::optional<Currency>(Currency::fromReais(1500)); };
    const QString arquivo = pasta->filePath(QStringLiteral("dimob.txt"));
    dimob::Resultado r;
    for (auto _ : estado) {
        r = dimob::gerar(*banco, p, in);
        if (r.recusado)
            estado.SkipWithError(r.erros.join(u' ').toStdString().c_str());
        const QString erro = fiscal::gravarArquivo(arquivo, r.linhas);
        if (!erro.isEmpty())
            estado.SkipWithError(erro.toStdString().c_str());
    }
    estado.counters["locacoes"] = r.locacoes;
    estado.counters["lotes"] = r.lotes;
    estado.counters["vendas"] = r.vendas;
    estado.counters["erros"] = double(r.erros.size());
    estado.counters["pico_MB"] = picoMb();
}

void BM_SpedDoMes(benchmark::State& estado, db::Database* banco)
{
    sped::Parametros p;
    p.de = QDate(2025, 5, 1);
    p.ate = QDate(2025, 5, 31);
    p.concordo = true;
    p.contador.nome = QStringLiteral("Contador");
    p.contador.municipio = QStringLiteral("3509502");
    const QString arquivo = pasta->filePath(QStringLiteral("sped.txt"));
    sped::Resultado r;
    for (auto _ : estado) {
        r = sped::gerar(*banco, p);
        if (!r.impedimento.isEmpty())
            estado.SkipWithError(r.impedimento.toStdString().c_str());
        const QString erro = fiscal::gravarArquivo(arquivo, r.linhas);
        if (!erro.isEmpty())
            estado.SkipWithError(erro.toStdString().c_str());
    }
    estado.counters["operacoes"] = r.operacoes;
    estado.counters["linhas"] = double(r.linhas.size());
    estado.counters["pico_MB"] = picoMb();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    QTemporaryDir dir;
    pasta = &dir;
    apoiobench::Bancos bancos(dir.filePath(QStringLiteral("nivo.sqlite3")), QStringLiteral("nivo_bench_fiscal"));
    if (!bancos.montar(preparar))
        return 1;
    for (const auto& a : bancos.lista()) {
        benchmark::RegisterBenchmark(("DimobDoAno/" + a.nome).c_str(), BM_DimobDoAno, a.banco.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SpedDoMes/" + a.nome).c_str(), BM_SpedDoMes, a.banco.get())
            ->Unit(benchmark::kMillisecond);
    }
    const int r = apoiobench::rodar();
    return r;
}
