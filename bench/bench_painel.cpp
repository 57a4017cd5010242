// The information panel at an agency's size (10,000 people, 5,000 properties,
// 300,000 rents, 50,000 instalments, 10,000 bills, made by the generator): the
// panel's rebuild (counts, late rents and lots, anniversaries, lot notices),
// the accounts panel, the late-rent list of that agency written to PDF, and a
// 2,000-row late list written to PDF (target under 2 s). On SQLite, and on
// PostgreSQL when NIVO_PG_HOST names a server (the test cluster).
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "core/painel.h"
#include "core/painel_relatorios.h"
#include "platform/report/relatorio.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <memory>

namespace {

const QDate hoje(2025, 6, 30);
const QDateTime agora(hoje, QTime(10, 0));

// The agency of the other benches with a smaller cash book and log, which the
// panel does not read.
gerador::Parametros tamanhoDeImobiliaria()
{
    gerador::Parametros p = apoiobench::tamanhoDeImobiliaria(hoje);
    p.caixa = 10000;
    p.log = 1000;
    return p;
}

QTemporaryDir* pasta = nullptr;

void preparar(const std::string& nome, db::Database& banco)
{
    apoiobench::gerarImobiliaria(nome, banco, tamanhoDeImobiliaria());
    // The first rebuild makes the lot notices of the month; the measured ones
    // find them made, as every rebuild after the first of the day does.
    const painel::Painel p = painel::montar(banco, hoje);
    std::cerr << "  painel: " << p.imoveisAtrasados.size() << " imóveis com aluguel atrasado, "
              << p.lotesAtrasados.size() << " lotes atrasados, " << p.avisosCriados << " avisos de lote"
              << (p.erro.isEmpty() ? "" : ", erro: ") << p.erro.toStdString() << std::endl;
}

void BM_PreencherPainel(benchmark::State& estado, db::Database* banco)
{
    int atrasados = 0;
    for (auto _ : estado) {
        const painel::Painel p = painel::montar(*banco, hoje);
        if (!p.erro.isEmpty())
            estado.SkipWithError(p.erro.toStdString().c_str());
        atrasados = static_cast<int>(p.imoveisAtrasados.size());
    }
    estado.counters["imoveis_atrasados"] = atrasados;
}

void BM_ControleDeContas(benchmark::State& estado, db::Database* banco)
{
    qsizetype linhas = 0;
    for (auto _ : estado)
        linhas = painel::contas(*banco, hoje).size();
    estado.counters["linhas"] = static_cast<double>(linhas);
}

void BM_AlugueisAtrasadosEmPdf(benchmark::State& estado, db::Database* banco)
{
    const QString pdf = pasta->filePath(QStringLiteral("atrasados.pdf"));
    int linhas = 0;
    for (auto _ : estado) {
        auto r = painel::relatorioAtrasados(*banco, painel::ModoAtraso::Imoveis, agora);
        QString erro;
        if (!r->gerarPdf(pdf, &erro))
            estado.SkipWithError(erro.toStdString().c_str());
        linhas = static_cast<relatorio::LinhasDados*>(r->dados())->quantidade();
    }
    estado.counters["linhas"] = linhas;
}

std::unique_ptr<relatorio::LinhasDados> linhas(int n)
{
    auto d = std::make_unique<relatorio::LinhasDados>(QStringList{QStringLiteral("Nome"), QStringLiteral("Fax"),
                                                                  QStringLiteral("Vencimento"), QStringLiteral("Mes"),
                                                                  QStringLiteral("Ano"), QStringLiteral("Pagar")});
    for (int i = 0; i < n; ++i)
        d->adicionar({QStringLiteral("Locatário %1 de Oliveira Santos").arg(i / 4, 4, 10, QChar(u'0')),
                      QStringLiteral("(62)9%1-0000").arg(8000 + i % 1000), QDate(2024, 1 + i % 12, 10),
                      QStringLiteral("Março"), QStringLiteral("2024"),
                      QVariant::fromValue(Currency::fromCentavos(95000 + (i * 137) % 50000))});
    return d;
}

void BM_Lista2000LinhasEmPdf(benchmark::State& estado)
{
    const QString logo = pasta->filePath(QStringLiteral("logo.png"));
    QImage img(600, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(60, 60, 480, 480, QColor(20, 80, 160));
    img.save(logo);
    relatorio::DadosEmpresa empresa;
    empresa.endereco = QStringLiteral("Av. Goiás, 1500 - sala 3");
    empresa.bairro = QStringLiteral("Centro");
    empresa.cidade = QStringLiteral("Goiânia");
    empresa.uf = QStringLiteral("GO");
    empresa.telefone = QStringLiteral("(62)3222-0000");
    empresa.site = QStringLiteral("www.horizonte.com.br");
    empresa.logotipo = logo;
    const QString pdf = pasta->filePath(QStringLiteral("lista2000.pdf"));
    for (auto _ : estado) {
        auto r = painel::relatorioAtrasados(empresa, painel::ModoAtraso::Imoveis, linhas(2000), agora);
        QString erro;
        if (!r->gerarPdf(pdf, &erro))
            estado.SkipWithError(erro.toStdString().c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The modules' save rules, buttons and openers, as the program registers them.
    registrarModulos();
    QTemporaryDir dir;
    pasta = &dir;
    apoiobench::Bancos bancos(dir.filePath(QStringLiteral("nivo.sqlite3")), QStringLiteral("nivo_bench_painel"));
    if (!bancos.montar(preparar))
        return 1;

    for (const auto& a : bancos.lista()) {
        benchmark::RegisterBenchmark(("PreencherPainel/" + a.nome).c_str(), BM_PreencherPainel, a.banco.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ControleDeContas/" + a.nome).c_str(), BM_ControleDeContas, a.banco.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("AlugueisAtrasadosEmPdf/" + a.nome).c_str(), BM_AlugueisAtrasadosEmPdf,
                                     a.banco.get())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Lista2000LinhasEmPdf", BM_Lista2000LinhasEmPdf)->Unit(benchmark::kMillisecond);
    const int r = apoiobench::rodar();
    return r;
}
