// Reading an export file back: the statements it holds, parsed, never run as
// SQL. Only the two forms the export writes are understood:
//
//   INSERT INTO tabela (Col1,Col2,...) VALUES (valor1,valor2,...);
//   UPDATE tabela SET Col1 = valor1,Col2=valor2,... WHERE Coluna = texto;
//
// A value is a quoted text ('O''Brien', spanning lines when a memo held line
// breaks; no control character but line breaks and tabs), a number (1234.5, -3, 1E20) or a word (null, True, False). The
// UPDATE's condition is kept as its raw text up to the ";" that ends its line.
// Keywords ignore letter case; spaces and line breaks between the parts are
// free; empty lines are skipped.
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <stdexcept>

namespace importacao {

struct Literal {
    enum class Tipo { Texto, Numero, Palavra };
    Tipo tipo = Tipo::Palavra;
    QString texto; // the text without its quotes, the number or the word as written
};

struct Comando {
    enum class Tipo { Insert, Update };
    Tipo tipo = Tipo::Insert;
    int linha = 0;          // the line where the statement starts (from 1)
    QString tabela;         // as written
    QStringList colunas;    // INSERT: the column list; UPDATE: the assigned columns
    QList<Literal> valores; // one for each column
    QString colunaCondicao; // UPDATE: the column of the WHERE
    QString valorCondicao;  // UPDATE: its text, trimmed
};

// A file that does not read as such statements: the line and why.
class ErroLeitura : public std::runtime_error {
public:
    ErroLeitura(int linha, const QString& motivo);
    int linha() const { return m_linha; }
    const QString& motivo() const { return m_motivo; }

private:
    int m_linha;
    QString m_motivo;
};

// Every statement of the text, in order. Throws ErroLeitura at the first part
// that is not one of the two forms (a DELETE, a truncated line ...).
QList<Comando> lerComandos(const QString& texto);

} // namespace importacao
