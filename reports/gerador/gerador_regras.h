// The report generator's definitions and the query built from them, without
// widgets and without a connection.
//
// A definition holds the command text of the memo ("SELECT ", Nome, ",",
// Cidade, " FROM Clientes"), up to four conditions ("Cidade =", " AND Valor >=")
// and an order ("Nome, Cidade DESC"). montarConsulta() runs the command as
// written: the conditions present are appended to it on a new line, each
// followed by a `?` whose value is bound, then " ORDER BY " and the order:
// - the WHERE starts at the first condition present (one with a value); a
//   later condition without "AND"/"OR" is joined with AND;
// - a condition's value is bound in the type of the field before its operator,
//   looked up in the registry for the table after FROM (numbers and dates typed
//   as the clerk writes them: "1.234,56", "31/12/2025"); an unknown field binds
//   the text as typed;
// - a table named as the old data files were ("Clientes.DB") is read as the
//   table itself.
// What the command may do is not decided here: it runs only on a read-only
// connection whose database refuses anything but one query and any access to
// the tables holding secrets (Security, CfgEmail, backup) and to the backup
// login columns of Configuracoes (gerador_sql.h). Those tables and columns are
// not offered either.
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>
#include <stdexcept>

namespace gerador {

// The generator's refusals and failures, with the text for the clerk.
class ErroGerador : public std::runtime_error {
public:
    explicit ErroGerador(const QString& mensagem);
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// "Erro ao gerar.  Reveja os parâmetros", the message of every command or
// condition that cannot run.
QString mensagemErroGerar();
// "Sem dados para exibição".
QString mensagemSemDados();
// The database's refusal of the clerk's command in Portuguese, naming the
// field, table or word it is about as the command spells it: SQLite's "no
// such column: Nome" and PostgreSQL's 'column "nome" does not exist' both give
// "O campo "Nome" não existe na tabela consultada.". A refusal not foreseen
// here comes back as the database wrote it.
QString motivoDoBanco(const QString& textoDoBanco, const QString& sql);

// The listing's column kinds.
enum class Tipo { IN, NU, D2, DT, ST };
Tipo tipoCampo(db::TipoCampo tipo);

// Tables and columns that hold secrets: the registry's one list
// (esquema::dadosProtegidos), table names also in the old ".db" form.
bool tabelaSecreta(const QString& tabela);
bool colunaSecreta(const QString& tabela, const QString& coluna);

// Table names offered (registry order, secrets left out) and the columns of one
// (declared order, computed and secret columns left out; empty when unknown).
QStringList tabelasOferecidas();
QStringList camposOferecidos(const QString& tabela);

// The table name without any ".db" (any case).
QString semExtensao(const QString& tabela);

// The memo's lines for the chosen fields: "SELECT ", each field followed by ","
// except the last, then " FROM " + table. No field: only the " FROM " line.
QStringList linhasComando(const QString& tabela, const QStringList& campos);
// An operator button: text + " " + operator.
QString sinal(const QString& texto, const QString& operador);
// The "E" and "OU" buttons.
QString prefixoE(const QString& texto);
QString prefixoOu(const QString& texto);

struct Definicao {
    qint64 codigo = 0;
    QString nome;
    QString sql; // lines joined with CR LF
    std::array<QString, 4> condicoes;
    QString ordenacao;
};

// The command as the clerk reads it with the values typed: the command text,
// " WHERE " + first condition + 'value' (quotes doubled), then the other
// conditions present, then " ORDER BY " + the order; one per line. Shown only:
// the statement run is montarConsulta's.
QStringList textoComposto(const Definicao& d, const QStringList& valores);

struct Coluna {
    QString nome; // as printed: the declared name of a registry field, else as the result names it
    db::DefCampo campo;
    bool ordenar = false; // named ORDENAR: not printed
};

struct Consulta {
    QString sql;           // the command as run, values as `?`
    QString sqlNumerado;   // the same with $1, $2 ... (PostgreSQL's own placeholders)
    QVariantList valores;  // typed, in placeholder order
    QString tabela;        // the registry's table after FROM; empty when unknown
    QList<Coluna> colunas; // filled when the query opens (abrirConsulta)
};

// The database the command runs on: its quoting rules are the ones the
// command is read with.
enum class Banco { SQLite, PostgreSQL };

// Throws ErroGerador. `valores` are the values of conditions 1 to 4 (missing
// ones empty); a condition runs only with a non-empty value. What is added to
// the command (conditions, order) starts on a new line. Refused with a message
// saying where: a control character (NUL included; the command may hold line
// breaks and tabs); a parameter marker (?, :nome, @nome, $1) outside strings,
// quoted names and comments, read by the quoting rules of `banco` (SQLite's
// [...] and `...` names, PostgreSQL's E'...' and $$...$$ texts); a quote,
// quoted name or /* comment left open; a -- comment in a condition.
Consulta montarConsulta(const Definicao& d, const QStringList& valores = {}, Banco banco = Banco::SQLite);

// The listing's columns for the result's column names: a registry field of
// `tabela` keeps its declaration (type, size, declared spelling); any other
// column takes `doResultado`'s type.
Coluna colunaDoResultado(const QString& tabela, const db::DefCampo& doResultado);

} // namespace gerador
