// Runs one blocking network operation (a download, a mail, an upload) on a
// worker thread and reports back on the thread that owns the task, so that a
// window keeps repainting and its timers fire while the transfer runs.
#pragma once

#include "platform/net/resultado.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>

class QThread;

namespace rede {

class Tarefa : public QObject {
    Q_OBJECT
public:
    // The operation to run; it receives the task's Controle (progress,
    // attempts, cancel) and runs on the worker thread.
    using Trabalho = std::function<Resultado(Controle&)>;

    explicit Tarefa(Trabalho trabalho, QObject* parent = nullptr);
    // A task still running is cancelled and waited for (libcurl notices the
    // cancel within about a second).
    ~Tarefa() override;

    // Starts the operation; a second call does nothing.
    void iniciar();
    // Asks the operation to stop; it ends with Resultado::cancelado.
    void cancelar();
    bool emAndamento() const;
    bool concluida() const { return m_concluida; }
    // Meaningful once concluida().
    const Resultado& resultado() const { return m_resultado; }

    // Starts the task when needed and waits for its end in a local event loop
    // that repaints windows and runs timers but holds the user's input back
    // until the end, so no handler is entered again meanwhile.
    Resultado aguardar();

Q_SIGNALS:
    // Bytes done and the total (0 while unknown); coalesced, never flooding.
    void progresso(qint64 feito, qint64 total);
    // An attempt begins (mail); counts from 0.
    void tentativa(int numero);
    // Emitted once, after the last progresso.
    void terminou(const rede::Resultado& resultado);

private:
    struct Estado;
    void emitirProgresso();
    void aoTerminarThread();

    Trabalho m_trabalho;
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<QThread> m_thread;
    Resultado m_resultado;
    qint64 m_feitoEmitido = -1;
    qint64 m_totalEmitido = -1;
    bool m_iniciada = false;
    bool m_concluida = false;
};

// Runs `trabalho` on a worker thread and waits for it as Tarefa::aguardar does;
// the callbacks run on the calling thread.
Resultado executar(Tarefa::Trabalho trabalho, std::function<void(qint64 feito, qint64 total)> aoProgresso = {},
                   std::function<void(int numero)> aoTentar = {});

} // namespace rede
