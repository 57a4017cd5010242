// Packing the backup archive: the generated agency's data folder packed by
// the archive writer, against gzip -9 on the same files in the same run
// (both compress each file with deflate at level 9), and the memory the
// writer needs for a folder of 1 GB (it streams, so it must stay flat).
//
//   bench_backup [--benchmark_filter=...]
//
// Counters: MB/s of input; "vs_gzip9" the writer's time over gzip's (the
// target is at most 1.3); "cresc_MB" the growth of the peak resident memory
// while packing 1 GB (the target is under 50).
#include "bench/apoio_imobiliaria.h"

#include "backuptool/arquivo_backup.h"
#include "modelo/dm_banco.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

using namespace apoiobench;

namespace {

const QDate hoje(2026, 12, 17);

struct Pasta {
    QTemporaryDir raiz;
    QString dados;
    QStringList arquivos;
    qint64 bytes = 0;
};

Pasta agencia;
Pasta grande;

qint64 somar(const QStringList& arquivos)
{
    qint64 n = 0;
    for (const QString& a : arquivos)
        n += QFileInfo(a).size();
    return n;
}

// gzip -9 of every file of the list, to /dev/null; seconds.
double tempoGzip(const QStringList& arquivos)
{
    QElapsedTimer t;
    t.start();
    for (const QString& a : arquivos) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("gzip"), {QStringLiteral("-9"), QStringLiteral("-c"), QStringLiteral("-n"), a});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            throw std::runtime_error("gzip falhou");
    }
    return t.nsecsElapsed() / 1e9;
}

// The resident memory now, in kB (VmRSS of /proc/self/status).
long residenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The highest resident memory seen while it lives, sampled every 5 ms (the
// process's own peak counter would keep the peak of the data generation).
class Amostrador {
public:
    Amostrador()
        : m_thread([this] {
              while (!m_parar.load()) {
                  m_pico = std::max(m_pico.load(), residenteKb());
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {}
    long parar()
    {
        m_parar = true;
        m_thread.join();
        return std::max(m_pico.load(), residenteKb());
    }

private:
    std::atomic<bool> m_parar{false};
    std::atomic<long> m_pico{0};
    std::thread m_thread;
};

void BM_EmpacotarPastaDaImobiliaria(benchmark::State& estado)
{
    const QString saida = QDir(agencia.raiz.path()).filePath(QStringLiteral("17122026.bkp"));
    double gzip = 0;
    double nosso = 0;
    int vezes = 0;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        arquivobackup::GravaArquivoBackup(agencia.arquivos, saida);
        nosso += t.nsecsElapsed() / 1e9;
        estado.PauseTiming();
        gzip += tempoGzip(agencia.arquivos);
        ++vezes;
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(agencia.bytes * vezes);
    estado.counters["vs_gzip9"] = nosso / gzip;
    estado.counters["arquivo_MB"] = QFileInfo(saida).size() / 1e6;
    estado.counters["dados_MB"] = agencia.bytes / 1e6;
}

void BM_MemoriaAoEmpacotar1GB(benchmark::State& estado)
{
    const QString saida = QDir(grande.raiz.path()).filePath(QStringLiteral("grande.bkp"));
    const long antes = residenteKb();
    Amostrador amostrador;
    for (auto _ : estado)
        arquivobackup::GravaArquivoBackup(grande.arquivos, saida);
    const long pico = amostrador.parar();
    estado.SetBytesProcessed(grande.bytes * estado.iterations());
    estado.counters["cresc_MB"] = (pico - antes) / 1024.0;
    estado.counters["entrada_MB"] = grande.bytes / 1e6;
    QFile::remove(saida);
}

// Four files of 256 MB: text-like rows with varying numbers, so that deflate
// works as on real data rather than on a run of zeros.
void criarPastaGrande()
{
    grande.dados = QDir(grande.raiz.path()).filePath(QStringLiteral("Banco"));
    QDir().mkpath(grande.dados);
    QByteArray bloco;
    quint32 x = 2025;
    while (bloco.size() < 4 * 1024 * 1024) {
        x = x * 1664525u + 1013904223u;
        bloco += "Aluguel;" + QByteArray::number(x % 100000) + ";17/12/2026;" + QByteArray::number(x % 997) +
                 ",50;Rua das Flores " + QByteArray::number(x % 3000) + "\n";
    }
    for (int i = 0; i < 4; ++i) {
        QFile f(QDir(grande.dados).filePath(QStringLiteral("tabela%1.db").arg(i)));
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("não foi possível criar a pasta de 1 GB");
        for (qint64 n = 0; n < 256LL * 1024 * 1024; n += bloco.size())
            f.write(bloco);
    }
    grande.arquivos = arquivobackup::ListFolderFiles(grande.dados);
    grande.bytes = somar(grande.arquivos);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        OpcoesDm o = opcoesSqlite(agencia.raiz, hoje);
        const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
        {
            auto aberto = dmbanco::abrir(local);
            gerarImobiliaria("SQLite", *aberto.banco, tamanhoDeImobiliaria(hoje));
        }
        agencia.dados = local.pasta;
        agencia.arquivos = arquivobackup::ListFolderFiles(agencia.dados);
        agencia.bytes = somar(agencia.arquivos);
        criarPastaGrande();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    benchmark::RegisterBenchmark("EmpacotarPastaDaImobiliaria", BM_EmpacotarPastaDaImobiliaria)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
    benchmark::RegisterBenchmark("MemoriaAoEmpacotar1GB", BM_MemoriaAoEmpacotar1GB)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    return rodar();
}
