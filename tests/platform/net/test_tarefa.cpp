// A download run as a task: the transfer happens on a worker thread while the
// window's thread keeps painting and running timers; progress, attempts and
// the end arrive on the window's thread; cancel and early destruction stop it.
#include "comum.h"
#include "tests/support/servidores/servidor_http.h"

#include "platform/net/http.h"
#include "platform/net/tarefa.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Counts real paint events. update() only asks for one, so the count grows only while the window's
// thread is processing events.
class Pintura : public QWidget {
public:
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pinturas; }
};

class TarefaDeDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        op.conexaoSegundos = 5;
        op.semDadosSegundos = 3;
        destino = pasta.filePath(QStringLiteral("setup"));
        // 8 pieces of 1000 bytes, 100 ms apart.
        srv.rota("/lento", [](Resposta& r) {
            // The pieces take about 800 ms in total, long enough for timers, painting and several
            // progress reports to happen meanwhile.
            if (!r.cabecalho(200, 8000))
                return;
            for (int i = 0; i < 8; ++i)
                if (!r.enviar(QByteArray(1000, char('a' + i))) || !r.esperar(100))
                    return;
        });
        // Trickles without end until the client leaves.
        srv.rota("/sem-fim", [](Resposta& r) {
            if (!r.cabecalho(200, 100000000))
                return;
            // Sends 100 bytes every 50 ms, so the limit of 3 seconds without data isn't reached,
            // and the announced size would take hours. Only the client leaving ends the loop in
            // practice, when a send or a wait returns false.
            while (r.enviar(QByteArray(100, 'x')) && r.esperar(50)) {
            }
        });
    }
    rede::Tarefa::Trabalho baixar(const QByteArray& caminho)
    {
        // The address is worked out now, on the caller's thread; the rest runs later on the
        // worker. It uses the fixture through this, so the task has to end before the fixture
        // does.
        return [this, url = srv.url(caminho)](rede::Controle& c) {
            threadDoTrabalho = QThread::currentThread();
            return rede::baixarArquivo(url, destino, op, &c);
        };
    }

    QTemporaryDir pasta;
    ServidorHttp srv;
    rede::OpcoesHttp op;
    QString destino;
    QThread* threadDoTrabalho = nullptr;
};

TEST_F(TarefaDeDownload, JanelaContinuaViva)
{
    Pintura janela;
    janela.resize(200, 50);
    janela.show();
    QTimer relogio;
    int tiques = 0;
    // Each tick needs the event loop, and so does the repaint it requests. If aguardar() blocked
    // the thread, both counters would stand still.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++tiques;
        janela.update();
    });
    relogio.start(20);

    rede::Tarefa t(baixar("/lento"));
    std::vector<std::pair<qint64, qint64>> progresso;
    bool foraDaJanela = false;
    int fins = 0;
    QObject::connect(&t, &rede::Tarefa::progresso, [&](qint64 f, qint64 total) {
        // The |= keeps the flag set once a single report has arrived on another thread, whatever
        // the later ones do.
        foraDaJanela |= QThread::currentThread() != qApp->thread();
        progresso.push_back({f, total});
    });
    QObject::connect(&t, &rede::Tarefa::terminou, [&](const rede::Resultado& r) {
        ++fins;
        EXPECT_TRUE(r.ok);
        // Checked inside the handler, because after aguardar() returns the order of progress and
        // end could no longer be told.
        EXPECT_FALSE(progresso.empty()) << "o fim chegou antes do progresso";
    });
    const int pinturasAntes = janela.pinturas;
    const rede::Resultado r = t.aguardar();

    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(t.concluida());
    EXPECT_FALSE(t.emAndamento());
    EXPECT_EQ(fins, 1);
    EXPECT_NE(threadDoTrabalho, qApp->thread());
    EXPECT_FALSE(foraDaJanela);
    // About 40 ticks fit into the 800 ms. Asking for more than 5 leaves room for a slow machine
    // and still fails if the window froze.
    EXPECT_GT(tiques, 5);
    EXPECT_GT(janela.pinturas, pinturasAntes + 2);
    ASSERT_FALSE(progresso.empty());
    EXPECT_EQ(progresso.back(), (std::pair<qint64, qint64>{8000, 8000}));
    EXPECT_GT(progresso.size(), 1u);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 8000);
}

TEST_F(TarefaDeDownload, CancelarInterrompeENadaFica)
{
    rede::Tarefa t(baixar("/sem-fim"));
    // Waits for the first bytes, so the cancellation falls in the middle of the transfer, when
    // there is a partial file to remove.
    QObject::connect(&t, &rede::Tarefa::progresso, &t, [&](qint64 f, qint64) {
        if (f > 0)
            t.cancelar();
    });
    const rede::Resultado r = t.aguardar();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Transferência cancelada."));
    // No previous file was written here, so the folder must be completely empty.
    EXPECT_TRUE(conteudo(pasta.path()).isEmpty()) << conteudo(pasta.path()).join(u' ').toStdString();
}

TEST_F(TarefaDeDownload, DestruirNoMeioParaATransferencia)
{
    // Allocated by hand so that it can be destroyed while its work is still running.
    auto* t = new rede::Tarefa(baixar("/sem-fim"));
    bool terminou = false;
    QObject::connect(t, &rede::Tarefa::terminou, [&] { terminou = true; });
    t->iniciar();
    EXPECT_TRUE(t->emAndamento());
    // Processes events for 300 ms, enough for the transfer to start; the body can't finish in that
    // time.
    QTest::qWait(300);
    delete t;
    // Lets pending events run, so an end signal still queued at destruction would be delivered now
    // and set the flag.
    QTest::qWait(50);
    EXPECT_FALSE(terminou);
    EXPECT_TRUE(conteudo(pasta.path()).isEmpty());
}

TEST_F(TarefaDeDownload, ExecutarComRetornos)
{
    qint64 ultimo = -1;
    // Runs the same work in one call, with a callback in place of signals. ultimo starts at -1, so
    // a callback that isn't called can't pass for progress.
    const rede::Resultado r = rede::executar(baixar("/lento"), [&](qint64 f, qint64) { ultimo = f; });
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(ultimo, 8000);
}

// The plumbing without a network: attempts in order, progress coalesced but
// monotonic and complete, the result handed back.
TEST(Tarefa, TentativasEProgressoChegamEmOrdem)
{
    rede::Tarefa t([](rede::Controle& c) {
        for (int n = 0; n < 3; ++n)
            c.tentativa(n);
        // Makes 5001 reports in a tight loop, much faster than they need to be shown, so that
        // several may be merged into one.
        for (qint64 i = 0; i <= 5000; ++i)
            c.progresso(i, 5000);
        rede::Resultado r = rede::Resultado::falha(QStringLiteral("falhou de propósito"));
        r.tentativas = 3;
        return r;
    });
    std::vector<int> tentativas;
    std::vector<qint64> feitos;
    QObject::connect(&t, &rede::Tarefa::tentativa, [&](int n) { tentativas.push_back(n); });
    QObject::connect(&t, &rede::Tarefa::progresso, [&](qint64 f, qint64) { feitos.push_back(f); });
    const rede::Resultado r = t.aguardar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("falhou de propósito"));
    EXPECT_EQ(r.tentativas, 3);
    EXPECT_EQ(tentativas, (std::vector<int>{0, 1, 2}));
    ASSERT_FALSE(feitos.empty());
    EXPECT_TRUE(std::is_sorted(feitos.begin(), feitos.end()));
    EXPECT_EQ(feitos.back(), 5000);
    // Merging may deliver fewer reports than were made but must not invent extra ones. The last
    // one has to survive, or a progress bar would stop short of the end.
    EXPECT_LE(feitos.size(), 5001u);
    // A second wait returns the same result at once.
    EXPECT_EQ(t.aguardar().mensagem, r.mensagem);
}

} // namespace
