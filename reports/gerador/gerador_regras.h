// The report generator's definitions and the query built from them, without
// widgets and without a connection.
//
// A definition holds the command text of the memo ("SELECT ", Nome, ",",
// Cidade, " FROM Clientes"), up to four conditions ("Cidade =", " AND Valor >=")
// and an order ("Nome, Cidade DESC"). None of these texts ever reaches the
// database: montarConsulta() reads them against the schema registry and writes
// a new statement from the registry's own names:
// - the command must be one "SELECT <fields> FROM <table>" (a trailing ";" is
//   allowed), each field a column of that table, "*" for all, optionally with
//   "AS <name>" (a column named ORDENAR orders the listing without printing);
// - a condition is an optional "AND"/"OR", a column and one operator of
//   = >= <= > < <>; its value is bound with the column's type (numbers and
//   dates typed as the clerk writes them: "1.234,56", "31/12/2025");
// - the WHERE starts at the first condition present (one with a value);
// - the order is a list of columns (or aliases), each optionally ASC or DESC.
// Tables holding secrets (Security, CfgEmail, backup) are never offered nor
// read, nor are the backup login columns of Configuracoes.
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

// The listing's column kinds.
enum class Tipo { IN, NU, D2, DT, ST };
Tipo tipoCampo(db::TipoCampo tipo);

// Tables and columns that hold secrets.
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
    QString nome; // as printed: the declared name or the alias
    db::DefCampo campo;
    bool ordenar = false; // named ORDENAR: not printed
};

struct Consulta {
    QString sql;          // registry names only, values as `?`
    QVariantList valores; // typed, in placeholder order
    QList<Coluna> colunas;
    QString tabela; // declared name
};

// Throws ErroGerador. `valores` are the values of conditions 1 to 4 (missing
// ones empty); a condition runs only with a non-empty value.
Consulta montarConsulta(const Definicao& d, const QStringList& valores = {});

} // namespace gerador
