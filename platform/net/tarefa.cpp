/*
 * Runs a blocking job on its own thread and brings its reports back to the task's thread. The job
 * writes to atomics in Estado, which posts queued calls; emitirProgresso and aoTerminarThread turn
 * these into signals. m_resultado is written by the worker and read once the thread has ended, so
 * it needs no lock.
 */
#include "platform/net/tarefa.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <atomic>

namespace rede {

// The worker's side: stores what it reports and posts one notice at a time to
// the task's thread.
struct Tarefa::Estado : Controle {
    explicit Estado(Tarefa* d) : dono(d) {}

    bool cancelado() const override { return cancelar.load(); }

    void progresso(qint64 f, qint64 t) override
    {
        feito.store(f);
        total.store(t);
        // Posts a notice only when none is waiting: a thousand reports made while the window is
        // busy cost one queued call.
        if (!pendente.exchange(true))
            QMetaObject::invokeMethod(
                dono,
                [this] {
                    // Cleared before the figures are read, so a report arriving in between posts a
                    // new notice instead of being lost.
                    pendente.store(false);
                    dono->emitirProgresso();
                },
                Qt::QueuedConnection);
    }

    void tentativa(int numero) override
    {
        QMetaObject::invokeMethod(
            dono, [d = dono, numero] { Q_EMIT d->tentativa(numero); }, Qt::QueuedConnection);
    }

    Tarefa* dono; // outlives the worker: the task waits for it
    std::atomic<bool> cancelar{false};
    std::atomic<qint64> feito{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> pendente{false};
};

Tarefa::Tarefa(Trabalho trabalho, QObject* parent)
    : QObject(parent), m_trabalho(std::move(trabalho)), m_estado(std::make_shared<Estado>(this))
{
    static const int registro = qRegisterMetaType<rede::Resultado>();
    (void)registro;
}

Tarefa::~Tarefa()
{
    // The worker uses this object's fields, so it must end before they are destroyed.
    if (m_thread) {
        m_estado->cancelar.store(true);
        m_thread->wait();
    }
}

void Tarefa::iniciar()
{
    if (m_iniciada)
        return;
    m_iniciada = true;
    m_thread.reset(QThread::create([this] {
        Resultado r = m_trabalho(*m_estado);
        m_resultado = std::move(r);
    }));
    // Queued, so that it runs on the task's thread, after the notices posted earlier.
    connect(m_thread.get(), &QThread::finished, this, &Tarefa::aoTerminarThread, Qt::QueuedConnection);
    m_thread->start();
}

void Tarefa::cancelar()
{
    m_estado->cancelar.store(true);
}

bool Tarefa::emAndamento() const
{
    return m_iniciada && !m_concluida;
}

void Tarefa::emitirProgresso()
{
    const qint64 f = m_estado->feito.load();
    const qint64 t = m_estado->total.load();
    if (f == m_feitoEmitido && t == m_totalEmitido)
        return;
    m_feitoEmitido = f;
    m_totalEmitido = t;
    Q_EMIT progresso(f, t);
}

void Tarefa::aoTerminarThread()
{
    // Without an application object, aguardar calls this directly, and the queued call may still
    // arrive later.
    if (m_concluida)
        return;
    if (m_estado->feito.load() > 0 || m_estado->total.load() > 0)
        emitirProgresso();
    m_concluida = true;
    Q_EMIT terminou(m_resultado);
}

Resultado Tarefa::aguardar()
{
    iniciar();
    if (!m_concluida) {
        if (QCoreApplication::instance()) {
            QEventLoop laco;
            connect(this, &Tarefa::terminou, &laco, &QEventLoop::quit);
            if (!m_concluida)
                laco.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            // No event loop can deliver the queued end, so it is done by hand.
            m_thread->wait();
            aoTerminarThread();
        }
    }
    return m_resultado;
}

Resultado executar(Tarefa::Trabalho trabalho, std::function<void(qint64, qint64)> aoProgresso,
                   std::function<void(int)> aoTentar)
{
    Tarefa t(std::move(trabalho));
    // An empty callback is left unconnected, as calling it would throw.
    if (aoProgresso)
        QObject::connect(&t, &Tarefa::progresso, &t, aoProgresso);
    if (aoTentar)
        QObject::connect(&t, &Tarefa::tentativa, &t, aoTentar);
    return t.aguardar();
}

} // namespace rede
