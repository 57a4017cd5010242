// The boleto engine at volume: barcode and digitable line for a million titles,
// a remittance of 100,000 titles written to disk, and a return file of 100,000
// detail lines read back. The bank is the engine tests' example bank (CNAB 400),
// built on the same toolkit as the real ones.
//
// Each of the three has a floor beside it (the *_Piso benchmarks): plain C
// doing the same arithmetic or the same I/O on the same sizes, so that the
// ratio of the two is taken in one run, whatever the machine's load. Targets:
// bar code and line at least 70 % of its floor's rate, the remittance within
// 1.5 times its floor's time and the return within 2 times; the return's
// memory (pico_MB, the resident growth while reading) at most twice the file
// (arquivo_MB), measured in a process of its own. The return and its floor are
// also timed each in a fresh process (novo_ms, piso_novo_ms, piso_pico_MB):
// there every page touched is new, which the warm loops do not show.
//
//   build/bench/bench_motorboleto --benchmark_time_unit=ms
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/banco_exemplo.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

const TBancoExemplo Exemplo;
const RegistroTemporarioBanco Registro(Exemplo);

std::vector<TTitulo> titulos(int n)
{
    std::vector<TTitulo> v;
    v.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        TTitulo t = tituloDeTeste(i);
        t.DataVencimento = QDate(2024, 1, 1).addDays(i % 800);
        t.ValorDocumento = Currency::fromCentavos(10000 + i * 7);
        v.push_back(std::move(t));
    }
    return v;
}

void BM_CodigoBarrasELinhaDigitavel(benchmark::State& state)
{
    const std::vector<TTitulo> ts = titulos(1000);
    const int n = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const TCodigoBarras cb = ts[std::size_t(i % 1000)].MontarCodigoBarras();
            QString linha = MontarLinhaDigitavel(cb);
            benchmark::DoNotOptimize(linha);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavel)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same for real banks whose free fields differ most (the banks' own
// digits inside them): 001, 033, 104, 748 and 756, with 237 beside them.
std::vector<TTitulo> titulosDoBanco(int banco, int n)
{
    const QString codigo = QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0'));
    std::vector<TTitulo> v;
    v.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        TTitulo t = tituloDeTeste(i, codigo);
        t.DataVencimento = QDate(2024, 1, 1).addDays(i % 800);
        t.DataProcessamento = QDate(2024, 3, 5);
        t.ValorDocumento = Currency::fromCentavos(10000 + i * 7);
        if (banco == 1)
            t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
        if (banco == 33)
            t.Carteira = QStringLiteral("101");
        if (banco == 104) {
            t.Cedente.CodigoCedente = QStringLiteral("123456");
            t.Carteira = QStringLiteral("01");
        }
        if (banco == 756)
            t.Carteira = QStringLiteral("01");
        v.push_back(std::move(t));
    }
    return v;
}

void BM_CodigoBarrasELinhaDigitavel_Banco(benchmark::State& state)
{
    const std::vector<TTitulo> ts = titulosDoBanco(int(state.range(0)), 1000);
    const int n = 200'000;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const TCodigoBarras cb = ts[std::size_t(i % 1000)].MontarCodigoBarras();
            QString linha = MontarLinhaDigitavel(cb);
            benchmark::DoNotOptimize(linha);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavel_Banco)
    ->Arg(1)
    ->Arg(33)
    ->Arg(104)
    ->Arg(748)
    ->Arg(756)
    ->Arg(237)
    ->Unit(benchmark::kMillisecond);

// The floor of the above: the same 44 digits and 47-digit line (bank, factor,
// amount, a 25-digit free field, the modulo 11 digit and the three modulo 10
// digits) in plain C on char arrays.
namespace piso {

int modulo10(const char* d, int n)
{
    int soma = 0, peso = 2;
    for (int k = n - 1; k >= 0; --k) {
        int v = (d[k] - '0') * peso;
        soma += v > 9 ? v - 9 : v;
        peso = peso == 2 ? 1 : 2;
    }
    const int r = soma % 10;
    return r ? 10 - r : 0;
}

int modulo11(const char* d, int n)
{
    int soma = 0, peso = 2;
    for (int k = n - 1; k >= 0; --k) {
        soma += (d[k] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = 11 - soma % 11;
    return (r == 0 || r == 10 || r == 11) ? 1 : r;
}

void digitos(char* p, int n, unsigned long long v)
{
    for (int k = n - 1; k >= 0; --k) {
        p[k] = char('0' + v % 10);
        v /= 10;
    }
}

// 44-digit code and the 54-character line with its blanks and dots.
void montar(char* codigo, char* linha, int fator, long long centavos, long long nosso)
{
    memcpy(codigo, "9009", 4);
    digitos(codigo + 5, 4, unsigned(fator));
    digitos(codigo + 9, 10, (unsigned long long)centavos);
    digitos(codigo + 19, 4, 1234);
    digitos(codigo + 23, 8, 12345678);
    digitos(codigo + 31, 11, (unsigned long long)nosso);
    digitos(codigo + 42, 2, 17);
    char semDv[43];
    memcpy(semDv, codigo, 4);
    memcpy(semDv + 4, codigo + 5, 39);
    codigo[4] = char('0' + modulo11(semDv, 43));
    char c1[9], c2[10], c3[10];
    memcpy(c1, codigo, 4);
    memcpy(c1 + 4, codigo + 19, 5);
    memcpy(c2, codigo + 24, 10);
    memcpy(c3, codigo + 34, 10);
    char* p = linha;
    memcpy(p, c1, 5), p[5] = '.', memcpy(p + 6, c1 + 5, 4), p[10] = char('0' + modulo10(c1, 9)), p[11] = ' ';
    p += 12;
    memcpy(p, c2, 5), p[5] = '.', memcpy(p + 6, c2 + 5, 5), p[11] = char('0' + modulo10(c2, 10)), p[12] = ' ';
    p += 13;
    memcpy(p, c3, 5), p[5] = '.', memcpy(p + 6, c3 + 5, 5), p[11] = char('0' + modulo10(c3, 10)), p[12] = ' ';
    p += 13;
    p[0] = codigo[4], p[1] = ' ';
    memcpy(p + 2, codigo + 5, 14);
}

} // namespace piso

void BM_CodigoBarrasELinhaDigitavel_Piso(benchmark::State& state)
{
    const int n = int(state.range(0));
    char codigo[44], linha[54];
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const int k = i % 1000;
            piso::montar(codigo, linha, 9600 + k % 800, 10000 + k * 7, k);
            benchmark::DoNotOptimize(linha);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavel_Piso)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_GerarRemessa(benchmark::State& state)
{
    QTemporaryDir dir;
    TRemessa r;
    r.NomeArquivo = dir.filePath(QStringLiteral("remessa.rem"));
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    r.NumeroArquivo = 1;
    for (TTitulo& t : titulos(int(state.range(0))))
        r.Titulos.Adicionar(std::move(t));
    for (auto _ : state) {
        r.LayoutArquivo = laCNAB400;
        benchmark::DoNotOptimize(r.GerarArquivoRemessa());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GerarRemessa)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The floor of the remittance: as many 400-byte lines with CR LF, each with a
// few fields formatted into it, written through a buffer with write(2) into a
// new file, synced once and renamed into place.
void BM_GerarRemessa_Piso(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray nome = QFile::encodeName(dir.filePath(QStringLiteral("piso.rem")));
    const QByteArray temporario = nome + ".tmp";
    const int n = int(state.range(0));
    std::vector<char> buffer(256 * 1024);
    for (auto _ : state) {
        const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        size_t usado = 0;
        for (int i = 0; i < n + 2; ++i) {
            if (usado + 402 > buffer.size()) {
                if (::write(fd, buffer.data(), usado) != ssize_t(usado))
                    state.SkipWithError("escrita");
                usado = 0;
            }
            char* l = buffer.data() + usado;
            memset(l, ' ', 400);
            l[0] = '1';
            piso::digitos(l + 3, 14, 12345678000195ULL);
            piso::digitos(l + 54, 11, unsigned(i));
            piso::digitos(l + 79, 6, 100324);
            piso::digitos(l + 85, 13, 10000ULL + unsigned(i) * 7);
            memcpy(l + 157, "JOSE DA SILVA ARAUJO", 20);
            piso::digitos(l + 394, 6, unsigned(i + 1));
            l[400] = '\r';
            l[401] = '\n';
            usado += 402;
        }
        if (::write(fd, buffer.data(), usado) != ssize_t(usado) || ::fsync(fd) != 0)
            state.SkipWithError("escrita");
        ::close(fd);
        ::rename(temporario.constData(), nome.constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GerarRemessa_Piso)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Resident memory of the process now and at its peak since the last reset, in MB.
double residenteMb(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(int(strlen(campo))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString arquivoRetorno(const QString& nome, int n)
{
    QStringList linhas{cnab::LinhaFixa(linharetorno::cabecalho400(u"900"))
                           .campo(47, 30, cnab::Formato::A, "IMOBILIARIA")
                           .campo(95, 6, cnab::Formato::DDMMAA, QDate(2024, 3, 12))
                           .campo(107, 7, cnab::Formato::N, 1)};
    for (int i = 0; i < n; ++i) {
        TTitulo t;
        t.NossoNumero = QString::number(i);
        t.SeuNumero = QStringLiteral("ALUGUEL %1").arg(i);
        t.OcorrenciaOriginal = QStringLiteral("06");
        t.DataOcorrencia = QDate(2024, 3, 11);
        t.DataVencimento = QDate(2024, 3, 10);
        t.ValorDocumento = Currency::fromCentavos(150000 + i);
        t.ValorRecebido = Currency::fromCentavos(150000 + i);
        t.DataCredito = QDate(2024, 3, 12);
        linhas << cnab::Escrever(exemplo::DetalheRetorno, t);
    }
    linhas << linharetorno::trailer400();
    linharetorno::gravar(nome, linhas);
    return nome;
}

QString arquivoRetorno(const QTemporaryDir& dir, int n)
{
    return arquivoRetorno(dir.filePath(QStringLiteral("retorno.ret")), n);
}

// The floor of the return: the file read whole, split at its line ends, and
// from each detail line the nosso número, the occurrence, two dates and two
// amounts taken into a plain record. Returns the number of records (-1: the
// file could not be read).
long lerRetornoPiso(const char* nome)
{
    struct Registro {
        long long nosso, valor, recebido;
        int ocorrencia, dataOcorrencia, vencimento, credito;
        char seuNumero[26];
    };
    auto numero = [](const char* p, int largura) {
        long long v = 0;
        for (int k = 0; k < largura && p[k] >= '0' && p[k] <= '9'; ++k)
            v = v * 10 + (p[k] - '0');
        return v;
    };
    FILE* f = ::fopen(nome, "rb");
    if (!f)
        return -1;
    ::fseek(f, 0, SEEK_END);
    const long tamanho = ::ftell(f);
    ::fseek(f, 0, SEEK_SET);
    std::vector<char> bytes(size_t(tamanho) + 1);
    const bool lido = ::fread(bytes.data(), 1, size_t(tamanho), f) == size_t(tamanho);
    ::fclose(f);
    if (!lido)
        return -1;
    std::vector<Registro> registros;
    const char* p = bytes.data();
    const char* fim = p + tamanho;
    while (p < fim) {
        const char* q = static_cast<const char*>(memchr(p, '\n', size_t(fim - p)));
        if (!q)
            q = fim;
        if (q - p >= 400 && p[0] == '1') {
            Registro& r = registros.emplace_back();
            r.nosso = numero(p + 62, 11);
            memcpy(r.seuNumero, p + 73, 25);
            r.seuNumero[25] = 0;
            r.ocorrencia = int(numero(p + 108, 2));
            r.dataOcorrencia = int(numero(p + 110, 6));
            r.vencimento = int(numero(p + 146, 6));
            r.valor = numero(p + 152, 13);
            r.recebido = numero(p + 253, 13);
            r.credito = int(numero(p + 295, 6));
        }
        p = q + 1;
    }
    benchmark::DoNotOptimize(registros.data());
    return long(registros.size());
}

// A reading of `arquivo` in a process of its own (this program started again
// with `modo`, --pico-retorno or --piso-retorno): its resident growth in MB
// and its time in ms. A fresh process has no freed heap to reuse, so it pays
// for every page it touches, as the clerk's program does on its first return;
// the benchmarks' own loops run on a heap warmed by the rounds before.
struct ProcessoNovo {
    double picoMb = -1;
    double ms = -1;
};

ProcessoNovo emProcessoNovo(const char* modo, const QString& arquivo)
{
    ProcessoNovo r;
    char programa[4096] = {};
    if (::readlink("/proc/self/exe", programa, sizeof programa - 1) <= 0)
        return r;
    const QByteArray comando = "'" + QByteArray(programa) + "' " + modo + " '" + QFile::encodeName(arquivo) + "'";
    FILE* p = ::popen(comando.constData(), "r");
    if (!p)
        return r;
    if (::fscanf(p, "%lf %lf", &r.picoMb, &r.ms) != 2)
        r = ProcessoNovo();
    ::pclose(p);
    return r;
}

// Counters of both readings in fresh processes, three rounds each taken
// alternately (the machine's load moves under them), the smallest time kept.
void contarProcessosNovos(benchmark::State& state, const QString& arquivo)
{
    ProcessoNovo nivo, piso;
    for (int rodada = 0; rodada < 3; ++rodada) {
        const ProcessoNovo a = emProcessoNovo("--pico-retorno", arquivo);
        const ProcessoNovo b = emProcessoNovo("--piso-retorno", arquivo);
        if (nivo.ms < 0 || (a.ms >= 0 && a.ms < nivo.ms))
            nivo = a;
        if (piso.ms < 0 || (b.ms >= 0 && b.ms < piso.ms))
            piso = b;
    }
    state.counters["pico_MB"] = nivo.picoMb;
    state.counters["novo_ms"] = nivo.ms;
    state.counters["piso_pico_MB"] = piso.picoMb;
    state.counters["piso_novo_ms"] = piso.ms;
    state.counters["titulo_bytes"] = double(sizeof(TTitulo));
}

void BM_LerRetorno(benchmark::State& state)
{
    QTemporaryDir dir;
    const int n = int(state.range(0));
    TRemessa r;
    r.NomeArquivo = arquivoRetorno(dir, n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.LerArquivoRetorno());
        if (r.Titulos.Count() != n)
            state.SkipWithError("títulos faltando");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["arquivo_MB"] = double(QFile(r.NomeArquivo).size()) / (1024.0 * 1024.0);
    contarProcessosNovos(state, r.NomeArquivo);
}

BENCHMARK(BM_LerRetorno)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_LerRetorno_Piso(benchmark::State& state)
{
    QTemporaryDir dir;
    const int n = int(state.range(0));
    const QByteArray nome = QFile::encodeName(arquivoRetorno(dir, n));
    for (auto _ : state) {
        if (lerRetornoPiso(nome.constData()) != n)
            state.SkipWithError("títulos faltando");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LerRetorno_Piso)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

// Started as `bench_motorboleto --pico-retorno FILE` (or --piso-retorno FILE,
// the floor's reading): reads the return file once and prints the resident
// growth in MB (peak minus the size before) and the time in ms.
// `bench_motorboleto --gerar-retorno FILE N` writes the benchmark's return file
// of N titles, to profile the reading alone (perf, /usr/bin/time).
int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "--gerar-retorno") == 0) {
        arquivoRetorno(QFile::decodeName(argv[2]), atoi(argv[3]));
        return 0;
    }
    if (argc == 3 && (strcmp(argv[1], "--pico-retorno") == 0 || strcmp(argv[1], "--piso-retorno") == 0)) {
        const bool piso = strcmp(argv[1], "--piso-retorno") == 0;
        TRemessa r;
        r.NomeArquivo = QFile::decodeName(argv[2]);
        const double antes = residenteMb("VmRSS:");
        QElapsedTimer relogio;
        relogio.start();
        if (piso)
            lerRetornoPiso(argv[2]);
        else
            r.LerArquivoRetorno();
        printf("%.1f %.1f\n", residenteMb("VmHWM:") - antes, double(relogio.nsecsElapsed()) / 1e6);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
