#include "platform/os/segredos.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStandardPaths>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace segredos {

namespace {

const QString Prefixo = QStringLiteral("nivo1:");
constexpr std::size_t TamanhoChave = crypto_secretbox_KEYBYTES;
constexpr std::size_t TamanhoNonce = crypto_secretbox_NONCEBYTES;
constexpr std::size_t TamanhoTag = crypto_secretbox_MACBYTES;

QMutex g_mutex;
QString g_caminho; // empty: the default

// The key in memory, wiped when it goes out of scope.
class Chave {
public:
    Chave() = default;
    ~Chave() { sodium_memzero(m_bytes.data(), m_bytes.size()); }
    Chave(const Chave&) = delete;
    Chave& operator=(const Chave&) = delete;
    unsigned char* dados() { return m_bytes.data(); }
    const unsigned char* dados() const { return m_bytes.data(); }

private:
    std::array<unsigned char, TamanhoChave> m_bytes{};
};

// A byte buffer wiped when it goes out of scope (clear secrets pass through it).
struct BufferLimpo {
    QByteArray bytes;
    ~BufferLimpo()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
};

void iniciarSodium()
{
    if (sodium_init() < 0)
        throw ErroSegredo(QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// The key must be its owner's alone: a key file of another user, or one that
// others could read or change, is refused with what to do about it.
void conferirDono(const QString& caminho, const struct stat& st)
{
    if (st.st_uid != ::geteuid())
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 pertence a outro usuário e por isso não foi usado. "
                                         "Ele deve pertencer ao usuário que usa o programa (comando chown) e só "
                                         "ele pode lê-lo.")
                              .arg(nativo(caminho)));
    if ((st.st_mode & 077) != 0)
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 pode ser lido ou alterado por outros usuários "
                                         "(permissões %2) e por isso não foi usado. Deixe-o só para o seu dono com o "
                                         "comando: chmod 600 %1")
                              .arg(nativo(caminho), QString::number(st.st_mode & 0777, 8).rightJustified(3, u'0')));
}

// Reads the key file; false when it does not exist. Throws when it cannot be
// read, is not its owner's alone, or does not hold a key.
bool lerChave(const QString& caminho, Chave& chave)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 não pôde ser lido: %2")
                              .arg(nativo(caminho), QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 não pôde ser lido: %2")
                              .arg(nativo(caminho), QString::fromLocal8Bit(std::strerror(e))));
    }
    try {
        conferirDono(caminho, st);
    } catch (...) {
        ::close(fd);
        throw;
    }
    std::array<char, TamanhoChave + 1> lido{};
    qint64 n = 0;
    while (n < qint64(lido.size())) {
        const ssize_t r = ::read(fd, lido.data() + n, lido.size() - std::size_t(n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        n += r;
    }
    ::close(fd);
    std::memcpy(chave.dados(), lido.data(), TamanhoChave);
    sodium_memzero(lido.data(), lido.size());
    if (n != static_cast<qint64>(TamanhoChave))
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 está danificado.").arg(nativo(caminho)));
    return true;
}

// Creates the key file with a new random key, readable only by its owner. The
// file appears complete or not at all; when another process created one
// meanwhile, that one is kept and read.
void criarChave(const QString& caminho, Chave& chave)
{
    const QFileInfo info(caminho);
    const QString pasta = info.absolutePath();
    if (!QFileInfo::exists(pasta)) {
        QDir().mkpath(QFileInfo(pasta).absolutePath());
        ::mkdir(QFile::encodeName(pasta).constData(), 0700);
    }
    QByteArray modelo = QFile::encodeName(pasta + QStringLiteral("/.chave-nova-XXXXXX"));
    const int fd = ::mkstemp(modelo.data()); // created 0600
    if (fd < 0)
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 não pôde ser criado: %2")
                              .arg(nativo(caminho), QString::fromLocal8Bit(std::strerror(errno))));
    randombytes_buf(chave.dados(), TamanhoChave);
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t escritos = 0;
    while (ok && escritos < TamanhoChave) {
        const ssize_t n = ::write(fd, chave.dados() + escritos, TamanhoChave - escritos);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            escritos += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int erroEscrita = errno;
    ::close(fd);
    const QByteArray destino = QFile::encodeName(caminho);
    if (!ok) {
        ::unlink(modelo.constData());
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 não pôde ser gravado: %2")
                              .arg(nativo(caminho), QString::fromLocal8Bit(std::strerror(erroEscrita))));
    }
    // link() never replaces an existing file: a key created meanwhile wins.
    const int ligou = ::link(modelo.constData(), destino.constData());
    const int erroLigacao = errno;
    ::unlink(modelo.constData());
    if (ligou != 0) {
        if (erroLigacao == EEXIST && lerChave(caminho, chave))
            return;
        throw ErroSegredo(QStringLiteral("O arquivo de chave %1 não pôde ser criado: %2")
                              .arg(nativo(caminho), QString::fromLocal8Bit(std::strerror(erroLigacao))));
    }
}

QString mensagemChaveAusente(const QString& caminho)
{
    return QStringLiteral(
               "O arquivo de chave das senhas guardadas (%1) não foi encontrado neste computador. "
               "Copie-o de uma estação onde as senhas funcionam; todas as estações precisam do mesmo arquivo.")
        .arg(nativo(caminho));
}

} // namespace

ErroSegredo::ErroSegredo(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

QString caminhoChavePadrao()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/nivo/chave-segredos");
}

QString caminhoChave()
{
    QMutexLocker trava(&g_mutex);
    return g_caminho.isEmpty() ? caminhoChavePadrao() : g_caminho;
}

void definirCaminhoChave(const QString& caminho)
{
    QMutexLocker trava(&g_mutex);
    g_caminho = caminho;
}

bool existeChave()
{
    return QFileInfo::exists(caminhoChave());
}

bool ehCifrado(QStringView armazenado)
{
    if (!armazenado.startsWith(QLatin1String("nivo")))
        return false;
    qsizetype i = 4;
    while (i < armazenado.size() && armazenado[i].isDigit() && armazenado[i].unicode() < 128)
        ++i;
    return i > 4 && i < armazenado.size() && armazenado[i] == QLatin1Char(':');
}

QString cifrar(const QString& segredo, CriarChave criar)
{
    iniciarSodium();
    const QString caminho = caminhoChave();
    Chave chave;
    if (!lerChave(caminho, chave)) {
        if (criar == CriarChave::Nao)
            throw ErroSegredo(mensagemChaveAusente(caminho));
        criarChave(caminho, chave);
    }

    BufferLimpo claro;
    claro.bytes = segredo.toUtf8();
    const std::size_t n = static_cast<std::size_t>(claro.bytes.size());
    QByteArray caixa(static_cast<qsizetype>(TamanhoNonce + TamanhoTag + n), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(caixa.data());
    randombytes_buf(nonce, TamanhoNonce);
    crypto_secretbox_easy(nonce + TamanhoNonce, reinterpret_cast<const unsigned char*>(claro.bytes.constData()), n,
                          nonce, chave.dados());
    return Prefixo + QString::fromLatin1(caixa.toBase64());
}

QString decifrar(QStringView armazenado)
{
    iniciarSodium();
    if (!ehCifrado(armazenado))
        throw ErroSegredo(QStringLiteral("A senha guardada não está cifrada."));
    if (!armazenado.startsWith(Prefixo))
        throw ErroSegredo(QStringLiteral("A senha guardada foi cifrada por uma versão mais nova do sistema; "
                                         "atualize este computador."));

    const QStringView base64 = armazenado.mid(Prefixo.size());
    const auto decodificado =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool asciiValido = true;
    for (QChar c : base64)
        if (c.unicode() > 127)
            asciiValido = false;
    if (!asciiValido || !decodificado ||
        static_cast<std::size_t>(decodificado.decoded.size()) < TamanhoNonce + TamanhoTag)
        throw ErroSegredo(QStringLiteral("A senha guardada está danificada e não pôde ser lida."));

    const QString caminho = caminhoChave();
    Chave chave;
    if (!lerChave(caminho, chave))
        throw ErroSegredo(mensagemChaveAusente(caminho));

    const QByteArray& caixa = decodificado.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(caixa.constData());
    const std::size_t tamanhoCifra = static_cast<std::size_t>(caixa.size()) - TamanhoNonce;
    BufferLimpo claro;
    claro.bytes = QByteArray(static_cast<qsizetype>(tamanhoCifra - TamanhoTag), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.bytes.data()), nonce + TamanhoNonce,
                                   tamanhoCifra, nonce, chave.dados()) != 0)
        throw ErroSegredo(QStringLiteral("A senha guardada não pôde ser decifrada: o arquivo de chave deste computador "
                                         "(%1) não é o que a cifrou, ou o texto guardado foi alterado. "
                                         "Todas as estações precisam do mesmo arquivo de chave.")
                              .arg(nativo(caminho)));
    return QString::fromUtf8(claro.bytes);
}

QString lerArmazenado(QStringView armazenado)
{
    return ehCifrado(armazenado) ? decifrar(armazenado) : armazenado.toString();
}

} // namespace segredos
