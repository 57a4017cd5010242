#include "platform/os/senhas.h"

#include <QtCore/QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace senhas {

namespace {

void iniciarSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("A biblioteca de criptografia não pôde ser iniciada.");
}

// The password's bytes, wiped when done with.
struct Bytes {
    explicit Bytes(const QString& s) : dados(s.toUtf8()) {}
    ~Bytes()
    {
        if (!dados.isEmpty())
            sodium_memzero(dados.data(), static_cast<std::size_t>(dados.size()));
    }
    QByteArray dados;
};

} // namespace

QString gerarHash(const QString& senha)
{
    iniciarSodium();
    Bytes bytes(senha);
    char saida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(saida, bytes.dados.constData(), static_cast<unsigned long long>(bytes.dados.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Memória insuficiente para proteger a senha.");
    return QString::fromLatin1(saida);
}

bool conferir(QStringView hash, const QString& senha)
{
    iniciarSodium();
    if (!ehHash(hash) || hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    const QByteArray texto = hash.toLatin1();
    Bytes bytes(senha);
    return crypto_pwhash_str_verify(texto.constData(), bytes.dados.constData(),
                                    static_cast<unsigned long long>(bytes.dados.size())) == 0;
}

bool precisaRefazer(QStringView hash)
{
    iniciarSodium();
    if (!ehHash(hash) || hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return true;
    const QByteArray texto = hash.toLatin1();
    return crypto_pwhash_str_needs_rehash(texto.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

bool ehHash(QStringView armazenado)
{
    return armazenado.startsWith(QLatin1String("$argon2"));
}

} // namespace senhas
