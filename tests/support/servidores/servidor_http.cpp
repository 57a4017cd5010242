#include "tests/support/servidores/servidor_http.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

bool Resposta::enviar(const QByteArray& bytes)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        if (m_parando.load())
            return false;
        const ssize_t n = ::send(m_fd, bytes.constData() + feito, size_t(bytes.size() - feito), MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

bool Resposta::cabecalho(int status, qint64 tamanho, const QByteArray& extras)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + " Resposta\r\nConnection: close\r\n";
    if (tamanho >= 0)
        h += "Content-Length: " + QByteArray::number(tamanho) + "\r\n";
    h += extras;
    h += "\r\n";
    return enviar(h);
}

bool Resposta::esperar(int ms)
{
    for (int passado = 0; passado < ms; passado += 20) {
        if (m_parando.load())
            return false;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, qMin(20, ms - passado)) > 0) {
            char c;
            if (::recv(m_fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
                return false; // the client closed its side
        }
    }
    return !m_parando.load();
}

ServidorHttp::ServidorHttp()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int sim = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 16) != 0)
        qFatal("servidor de teste: não abriu a porta");
    socklen_t t = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &t);
    m_porta = ntohs(a.sin_port);
    m_aceitador = std::thread([this] { aceitar(); });
}

ServidorHttp::~ServidorHttp()
{
    m_parando.store(true);
    ::shutdown(m_fd, SHUT_RDWR);
    m_aceitador.join();
    ::close(m_fd);
    std::vector<std::thread> conexoes;
    {
        std::lock_guard trava(m_mutex);
        conexoes.swap(m_conexoes);
    }
    for (auto& t : conexoes)
        t.join();
}

void ServidorHttp::rota(const QByteArray& caminho, Manipulador m)
{
    std::lock_guard trava(m_mutex);
    m_rotas.insert(caminho, std::move(m));
}

void ServidorHttp::arquivo(const QByteArray& caminho, const QByteArray& corpo, int status)
{
    rota(caminho, [corpo, status](Resposta& r) {
        if (r.cabecalho(status, corpo.size(), "Content-Type: application/octet-stream\r\n"))
            r.enviar(corpo);
    });
}

QString ServidorHttp::url(const QByteArray& caminho) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_porta).arg(QString::fromLatin1(caminho));
}

int ServidorHttp::pedidos(const QByteArray& caminho) const
{
    std::lock_guard trava(m_mutex);
    return m_pedidos.value(caminho);
}

void ServidorHttp::aceitar()
{
    while (!m_parando.load()) {
        const int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0) {
            if (m_parando.load())
                return;
            continue;
        }
        std::lock_guard trava(m_mutex);
        m_conexoes.emplace_back([this, c] {
            atender(c);
            ::close(c);
        });
    }
}

void ServidorHttp::atender(int fd)
{
    // The request line and headers, up to the blank line.
    QByteArray pedido;
    char buf[4096];
    while (!pedido.contains("\r\n\r\n") && pedido.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (m_parando.load() || ::poll(&p, 1, 100) < 0)
            return;
        if (!(p.revents & (POLLIN | POLLHUP)))
            continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        pedido.append(buf, n);
    }
    const QList<QByteArray> linha = pedido.left(pedido.indexOf("\r\n")).split(' ');
    const QByteArray caminho = linha.size() >= 2 ? linha[1] : QByteArray("/");
    Manipulador m;
    {
        std::lock_guard trava(m_mutex);
        m_pedidos[caminho] += 1;
        m = m_rotas.value(caminho);
    }
    Resposta r(fd, m_parando);
    if (m) {
        m(r);
    } else {
        const QByteArray corpo = "nao encontrado";
        if (r.cabecalho(404, corpo.size()))
            r.enviar(corpo);
    }
}

} // namespace nettest
