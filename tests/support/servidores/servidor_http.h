// A small HTTP/1.1 server on 127.0.0.1 for the download tests. Each path has a
// handler that writes the answer byte by byte as it likes: a normal file, a
// slow trickle, a connection cut half-way, silence. It runs on its own
// threads, so blocking downloads may call it from the test's thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nettest {

// The answering side of one connection.
class Resposta {
public:
    Resposta(int fd, const std::atomic<bool>& parando) : m_fd(fd), m_parando(parando) {}
    // Sends bytes; false once the client has gone.
    bool enviar(const QByteArray& bytes);
    // The status line and headers. `tamanho` < 0 leaves Content-Length out.
    bool cabecalho(int status, qint64 tamanho, const QByteArray& extras = {});
    // Waits, returning false early when the server stops or the client left.
    bool esperar(int ms);

private:
    int m_fd;
    const std::atomic<bool>& m_parando;
};

class ServidorHttp {
public:
    using Manipulador = std::function<void(Resposta&)>;

    ServidorHttp();
    ~ServidorHttp();

    void rota(const QByteArray& caminho, Manipulador m);
    // A complete answer with Content-Length.
    void arquivo(const QByteArray& caminho, const QByteArray& corpo, int status = 200);
    QString url(const QByteArray& caminho) const;
    int porta() const { return m_porta; }
    // Requests received for a path.
    int pedidos(const QByteArray& caminho) const;

private:
    void aceitar();
    void atender(int fd);

    int m_fd = -1;
    int m_porta = 0;
    std::atomic<bool> m_parando{false};
    mutable std::mutex m_mutex;
    QHash<QByteArray, Manipulador> m_rotas;
    QHash<QByteArray, int> m_pedidos;
    std::thread m_aceitador;
    std::vector<std::thread> m_conexoes;
};

} // namespace nettest
