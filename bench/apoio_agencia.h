// The frame of the benchmarks that run on a generated agency with the data
// module open (the ledgers, the cash book, the billing form, remittance and
// return): the program's start as far as they need it, the agency made on
// SQLite and, when NIVO_PG_HOST names a server, on PostgreSQL, each
// benchmark registered once per agency, and the screen-opening measure they
// share. Header only, as apoio_bench.h.
#pragma once

#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/dm_banco.h"
#include "modelo/sessao.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace apoiobench {

// Screens are measured offscreen unless the caller chose a platform; call
// before the application is made.
inline void semTela()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the application is made: the library reads its options, the modules
// register themselves as at the program's start, and a user of level 10 is
// logged in.
inline void iniciar(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    sessao::entrar({1, QStringLiteral("bench"), 10, false});
}

// The clerk of the benchmarks: shows nothing and agrees to everything (Yes,
// OK, each input's default), chooses no file, folder or printer, and keeps
// the last error shown. A benchmark overrides the answers it needs otherwise.
class DialogosSim : public Dialogos {
public:
    void informacao(const QString&, const QString&) override {}
    void aviso(const QString&, const QString&) override {}
    void erro(const QString& texto, const QString&) override { ultimoErro = texto; }
    bool simNao(const QString&, const QString&, Icone, bool) override { return true; }
    Resposta simNaoCancelar(const QString&, const QString&, Icone) override { return Resposta::Sim; }
    bool okCancelar(const QString&, const QString&, Icone) override { return true; }
    std::optional<QString> entrada(const QString&, const QString&, const QString& p) override { return p; }
    std::optional<QString> senha(const QString&, const QString&) override { return std::nullopt; }
    QString abrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString salvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherPasta(const QString&, const QString&) override { return {}; }
    DestinoImpressao destinoImpressao(const QString&) override { return DestinoImpressao::Cancelar; }
    QString ultimoErro;
};

// The money operations' cash box: always box 1.
class CaixaUm : public ISelecaoCaixa {
public:
    std::optional<int> escolher(std::optional<int>) override { return 1; }
};

// One agency a benchmark runs on, with the data module open on it. A
// benchmark derives its own to keep what its set-up found there.
struct Agencia {
    std::string nome; // "SQLite" or "PostgreSQL", the suffix of each benchmark's name
    QTemporaryDir pasta;
    std::unique_ptr<TdmDados> dm;
};

// The screens and rules measured read the global data module.
inline void usar(Agencia* a)
{
    dmDados = a->dm.get();
}

// The agencies of one run, freed (and the PostgreSQL database dropped) when
// it goes out of scope, before the application.
template <typename A>
class Agencias {
public:
    // `prefixoPg`: the database made on the server is named after it and the
    // process ("nivo_bench_caixa_4711"); the bench's own identifier.
    explicit Agencias(QString prefixoPg) : m_prefixo(std::move(prefixoPg)) {}
    ~Agencias() { fechar(); }
    Agencias(const Agencias&) = delete;
    Agencias& operator=(const Agencias&) = delete;

    // Generates agency `p` on each backend, opens the data module on it and
    // hands it to `preparar` for what the benchmark adds. False, with the
    // reason on the error output, when a step failed.
    bool montar(const gerador::Parametros& p, const std::function<void(A*)>& preparar = {})
    {
        try {
            {
                auto a = std::make_unique<A>();
                OpcoesDm o = opcoesSqlite(a->pasta, p.hoje);
                const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
                auto aberto = dmbanco::abrir(local);
                abrir("SQLite", std::move(a), o, *aberto.banco, p, preparar);
            }
            if (temServidorPg()) {
                m_admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
                m_bancoPg = QStringLiteral("%1_%2").arg(m_prefixo).arg(QCoreApplication::applicationPid());
                criarBancoPg(*m_admin, m_bancoPg);
                auto a = std::make_unique<A>();
                OpcoesDm o = opcoesPg(a->pasta, m_bancoPg, p.hoje);
                auto banco = db::Database::abrirPostgres(servidorPg(m_bancoPg));
                abrir("PostgreSQL", std::move(a), o, *banco, p, preparar);
            }
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
            return false;
        }
        return true;
    }

    // In the order they were made.
    std::vector<A*> lista() const
    {
        std::vector<A*> r;
        for (const auto& a : m_lista)
            r.push_back(a.get());
        return r;
    }

    // Closes the data modules, then drops the server's database.
    void fechar()
    {
        m_lista.clear();
        if (m_admin)
            apagarBancoPg(*m_admin, m_bancoPg);
        m_admin.reset();
    }

private:
    void abrir(const std::string& nome, std::unique_ptr<A> a, const OpcoesDm& o, db::Database& banco,
               const gerador::Parametros& p, const std::function<void(A*)>& preparar)
    {
        gerarImobiliaria(nome, banco, p);
        a->nome = nome;
        a->dm = std::make_unique<TdmDados>(o);
        if (!a->dm->abrirTabelas().isEmpty())
            throw std::runtime_error("tabelas que não abriram em " + nome);
        if (preparar)
            preparar(a.get());
        m_lista.push_back(std::move(a));
    }

    QString m_prefixo;
    std::vector<std::unique_ptr<A>> m_lista;
    std::unique_ptr<db::Database> m_admin;
    QString m_bancoPg;
};

// Registers `medida` on agency `a` as "<nome>/<agency>", in milliseconds;
// `args` follow the agency in its call.
template <typename F, typename A, typename... Args>
benchmark::internal::Benchmark* medir(const std::string& nome, F medida, A* a, Args... args)
{
    return benchmark::RegisterBenchmark((nome + "/" + a->nome).c_str(), medida, a, args...)
        ->Unit(benchmark::kMillisecond);
}

// Times a screen as the clerk opens it: each iteration builds it (`criar`
// gives a std::unique_ptr), shows it and lets it paint; `contar` then reads
// how many rows it shows, the last count going to counter `contador`. The
// screen is closed as the clerk closes it, then freed, neither timed.
template <typename Criar, typename Contar>
void medirTela(benchmark::State& estado, Criar criar, Contar contar, const char* contador)
{
    qint64 n = 0;
    for (auto _ : estado) {
        auto f = criar();
        f->show();
        QApplication::processEvents();
        n = contar();
        estado.PauseTiming();
        f->close();
        f.reset();
        estado.ResumeTiming();
    }
    estado.counters[contador] = static_cast<double>(n);
}

} // namespace apoiobench
