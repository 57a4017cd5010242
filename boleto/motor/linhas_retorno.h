// The lines of a return file as the bank readers see them, and cnab::Linha,
// one line of it being read.
//
// A return file read from disk stays as its bytes (Windows-1252, one byte per
// character): the lines are positions in those bytes, and a line becomes text
// only while a reader looks at it (cnab::Linha decodes it into a buffer of its
// own, on the stack). A file of 100,000 titles then costs its own size once,
// instead of a UTF-16 string per line.
//
// A list of decoded lines (QStringList) converts to LinhasRetorno without a
// copy, so a reader can still be handed the lines of a test or of another
// source as a list.
#pragma once

#include "platform/text/registro_valor.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

namespace cnab {

class LinhasRetorno {
public:
    // No default constructor: a reader called with `{}` then takes the empty
    // list, as before this class existed.
    // The lines of a list, used where they are (the list must outlive this).
    LinhasRetorno(const QStringList& lista) : m_lista(&lista) {} // NOLINT: converts on purpose

    // Lines kept as positions in `bytes`: each {first byte, byte count}.
    struct Trecho {
        std::uint32_t inicio;
        std::uint32_t tamanho;
    };
    LinhasRetorno(QByteArray bytes, std::vector<Trecho> trechos)
        : m_bytes(std::move(bytes)), m_trechos(std::move(trechos))
    {}

    qsizetype size() const { return m_lista ? m_lista->size() : qsizetype(m_trechos.size()); }
    bool isEmpty() const { return size() == 0; }
    // The number of characters of line `indice` (from 0).
    qsizetype tamanho(qsizetype indice) const
    {
        return m_lista ? m_lista->at(indice).size() : qsizetype(m_trechos[std::size_t(indice)].tamanho);
    }
    // Line `indice` decoded (a copy).
    QString at(qsizetype indice) const;
    QString first() const { return at(0); }
    QString operator[](qsizetype indice) const { return at(indice); }
    // Every line decoded (for a reader that needs a list).
    QStringList comoLista() const;

    // The list the lines came from, or nullptr when they are bytes.
    const QStringList* lista() const { return m_lista; }
    // The bytes of line `indice` (only when lista() is nullptr).
    QByteArrayView bytes(qsizetype indice) const
    {
        const Trecho& t = m_trechos[std::size_t(indice)];
        return QByteArrayView(m_bytes.constData() + t.inicio, t.tamanho);
    }

private:
    const QStringList* m_lista = nullptr;
    QByteArray m_bytes;
    std::vector<Trecho> m_trechos;
};

// One numbered line of a return file being read (registro::Linha, which the
// record tables read). Built from LinhasRetorno it decodes a line kept as
// bytes into its own buffer; over a list it looks at the list's string.
class Linha : public registro::Linha {
public:
    Linha(QStringView texto, int numero) : registro::Linha(texto, numero) {}
    Linha(const QStringList& linhas, qsizetype indice) : registro::Linha(linhas, indice) {}
    Linha(const LinhasRetorno& linhas, qsizetype indice);
    Linha(const Linha& outra);
    Linha& operator=(const Linha&) = delete;

    // The longest line decoded into the buffer: one past the longest layout
    // (a first line that long is kept so, to be refused by its length).
    static constexpr qsizetype Buffer = 401;

private:
    // Decodes `bytes` into the buffer (or m_longa) and looks at it.
    void decodificar(QByteArrayView bytes, int numero);

    bool m_proprio = false; // the text is in m_buffer / m_longa
    QString m_longa;        // a line longer than the buffer (never a bank's)
    char16_t m_buffer[Buffer];
};

} // namespace cnab
