// A writer of EFD-Contribuições files: registers as "|REG|field|...|field|",
// one a line, in the order the file carries them. The writer keeps the counts
// the layout asks for: closing a block writes its x990 register with the
// block's lines (its opener and the x990 included), and terminar() writes
// block 9: 9001, one 9900 for each kind of register with how many the file
// holds (9900, 9990 and 9999 included), 9990 with block 9's lines and 9999
// with the file's. Every field is cleaned (no "|", no line break, no control
// character or Windows-1252 glyph the validator reads as one: fiscal::textoPlano)
// and trimmed.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QStringList>

namespace sped {

// Field formats of the layout: amounts with two decimals and a decimal comma,
// no thousands separator ("1000,00"); rates with four ("0,6500"); quantities
// with three; dates ddmmyyyy (empty for no date).
QString valor(Currency v);
QString aliquota(Currency v);
QString quantidade(Currency v);
QString data(const QDate& d);

class Escritor {
public:
    // Adds a register. Its block is its first character ("0000" -> block 0).
    void registro(const QString& reg, const QStringList& campos);
    // Writes the block's x990 with the lines written in the block so far.
    void fecharBloco(QChar bloco);
    // Writes block 9 and returns every line of the file.
    QStringList terminar();

    const QStringList& linhas() const { return m_linhas; }

private:
    QStringList m_linhas;
    QStringList m_ordem; // kinds of register, first seen first
    QHash<QString, int> m_contagem;
    QHash<QChar, int> m_porBloco;
};

} // namespace sped
