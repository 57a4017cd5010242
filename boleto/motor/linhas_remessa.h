// cnab::LinhasRemessa: where a bank's remittance writer puts its lines, in
// order, as it makes them. Handed to the writer by value, it is a small handle
// on one of two places:
//
// - a QStringList the caller holds (a QStringList converts to it, so a bank's
//   tests pass their list and read the lines back), or
// - a cnab::DestinoLinhas, such as the file writer of arquivo_cnab.h, which
//   writes each line out as it comes: a remittance of any size then costs the
//   memory of one buffer, never a copy of the whole file.
//
// The writer sees the same few operations either way: append, size, isEmpty,
// clear and reserve before the first line, and assignment of a whole list.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

namespace cnab {

// A receiver of remittance lines, written once and in order.
class DestinoLinhas {
public:
    virtual ~DestinoLinhas() = default;
    // Takes the next line (without its line end).
    virtual void linha(QStringView texto) = 0;
    // Lines taken so far.
    virtual qsizetype quantidade() const = 0;
    // Forgets the lines taken so far (a writer that starts over).
    virtual void recomecar() = 0;
};

class LinhasRemessa {
public:
    // Collects into `lista`.
    LinhasRemessa(QStringList& lista) : m_lista(&lista) {}
    explicit LinhasRemessa(DestinoLinhas& destino) : m_destino(&destino) {}
    LinhasRemessa(const LinhasRemessa&) = default;
    LinhasRemessa& operator=(const LinhasRemessa&) = delete;

    void append(const QString& linha)
    {
        if (m_lista)
            m_lista->append(linha);
        else
            m_destino->linha(linha);
    }
    // A line made in a buffer of the writer's: the file takes it as it stands,
    // a list gets a string of it.
    void append(QStringView linha)
    {
        if (m_lista)
            m_lista->append(linha.toString());
        else
            m_destino->linha(linha);
    }
    LinhasRemessa& operator<<(const QString& linha)
    {
        append(linha);
        return *this;
    }
    // Replaces the lines written so far with `linhas`.
    LinhasRemessa& operator=(const QStringList& linhas)
    {
        clear();
        for (const QString& l : linhas)
            append(l);
        return *this;
    }

    qsizetype size() const { return m_lista ? m_lista->size() : m_destino->quantidade(); }
    bool isEmpty() const { return size() == 0; }
    void clear()
    {
        if (m_lista)
            m_lista->clear();
        else if (m_destino->quantidade() > 0)
            m_destino->recomecar();
    }
    void reserve(qsizetype n)
    {
        if (m_lista)
            m_lista->reserve(n);
    }

private:
    QStringList* m_lista = nullptr;
    DestinoLinhas* m_destino = nullptr;
};

} // namespace cnab
