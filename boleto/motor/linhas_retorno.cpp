#include "boleto/motor/linhas_retorno.h"

#include "platform/text/win1252.h"

#include <array>
#include <cstring>

namespace cnab {

namespace {

// Widens `n` bytes to `destino`; false (and `destino` partly written) when a
// byte is beyond ASCII, which only the code page decodes.
bool ascii(char16_t* destino, const char* p, qsizetype n)
{
    unsigned char bits = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        destino[k] = char16_t(b);
        bits |= b;
    }
    return bits < 0x80;
}

// Bytes 0x80 to 0x9F as the code page reads them (from 0xA0 on it is
// Latin-1), taken once from the code page's own decoder.
char16_t faixa80(unsigned char b)
{
    static const auto tabela = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        for (int k = 0; k < 32; ++k)
            bytes[k] = char(0x80 + k);
        const QString s = win1252::decodificar(bytes);
        std::array<char16_t, 32> t{};
        for (int k = 0; k < 32 && k < s.size(); ++k)
            t[std::size_t(k)] = s[k].unicode();
        return t;
    }();
    return tabela[b - 0x80];
}

// The code page, one character per byte: `destino` gets n characters.
void codigoPagina(char16_t* destino, const char* p, qsizetype n)
{
    for (qsizetype k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        destino[k] = (b >= 0x80 && b < 0xA0) ? faixa80(b) : char16_t(b);
    }
}

} // namespace

QString LinhasRetorno::at(qsizetype indice) const
{
    if (m_lista)
        return m_lista->at(indice);
    const QByteArrayView b = bytes(indice);
    QString s(b.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    if (!ascii(d, b.data(), b.size()))
        codigoPagina(d, b.data(), b.size());
    return s;
}

QStringList LinhasRetorno::comoLista() const
{
    if (m_lista)
        return *m_lista;
    QStringList l;
    l.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        l.append(at(i));
    return l;
}

Linha::Linha(const LinhasRetorno& linhas, qsizetype indice) : registro::Linha(QStringView(), int(indice) + 1)
{
    if (const QStringList* lista = linhas.lista())
        static_cast<registro::Linha&>(*this) = registro::Linha(*lista, indice);
    else
        decodificar(linhas.bytes(indice), int(indice) + 1);
}

Linha::Linha(const Linha& outra) : registro::Linha(outra)
{
    if (!outra.m_proprio)
        return;
    m_proprio = true;
    const QStringView texto = outra.texto();
    if (!outra.m_longa.isNull()) {
        m_longa = outra.m_longa;
        static_cast<registro::Linha&>(*this) = registro::Linha(m_longa, outra.numero());
    } else {
        memcpy(m_buffer, texto.utf16(), size_t(texto.size()) * sizeof(char16_t));
        static_cast<registro::Linha&>(*this) = registro::Linha(QStringView(m_buffer, texto.size()), outra.numero());
    }
}

void Linha::decodificar(QByteArrayView bytes, int numero)
{
    m_proprio = true;
    const qsizetype n = bytes.size();
    if (n <= Buffer) {
        // Nearly always plain ASCII; a payer's name with an accent goes
        // through the code page (one character per byte either way, so
        // positions stay the layout's).
        if (!ascii(m_buffer, bytes.data(), n))
            codigoPagina(m_buffer, bytes.data(), n);
        static_cast<registro::Linha&>(*this) = registro::Linha(QStringView(m_buffer, n), numero);
        return;
    }
    // Longer than any layout: a string of its own.
    m_longa = QString(n, Qt::Uninitialized);
    codigoPagina(reinterpret_cast<char16_t*>(m_longa.data()), bytes.data(), n);
    static_cast<registro::Linha&>(*this) = registro::Linha(m_longa, numero);
}

} // namespace cnab
