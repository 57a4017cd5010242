// Promissory notes without a window: dates and amounts in words, the numbered
// series made from one note, the notes' filter, the deletion of the filtered
// notes and the range of internal codes a print takes.
//
// - DataPorExtenso(5/3/2015) is "Cinco dia(s) do mês de Março do ano de Dois
//   Mil e Quinze": the day word (1 is "Primeiro"), the month, and the year in
//   words built like amounts ("Dois Mil e Vinte e Um", "Dois Mil Cento e
//   Cinco"), so a note of any year gets its words.
// - A series turns the current note into "1/N" and adds notes 2/N to N/N with
//   the current note's values, each due a fixed day of the following months
//   (cut to the month's last day, the next month starting again from the day)
//   or a number of days after the previous one. The whole series is written in
//   one transaction: a note that cannot be saved writes nothing of it and the
//   outcome names it.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

class TdmDados;

namespace db {
class Filtro;
class Table;
} // namespace db

namespace promissorias {

// The due date (or any date) in words; empty for an invalid date.
QString DataPorExtenso(const QDate& data);
// The year in words ("Dois Mil e Quinze"); empty for a year below 1.
QString AnoPorExtenso(int ano);
// TFrmPromissoria.PorExtenso: the amount in words of ValorPorExtenso, nothing else.
QString PorExtenso(const Currency& valor);

// Messages of the series, as the clerk reads them.
inline const QString MsgNumeroInvalido = QStringLiteral("O número informado é inválido.  Refaça a operação");
inline const QString MsgDiaInvalido = QStringLiteral("Dia informada é inválido.  Refaça a operação");
inline const QString MsgPeriodoInvalido = QStringLiteral("Período informado é inválido.  Refaça a operação");

// The number of notes typed (with the current one): a whole number of at
// least 1, else nothing.
std::optional<int> lerQuantidade(const QString& texto);
// The fixed due day typed: 1 to 30, else nothing.
std::optional<int> lerDia(const QString& texto);
// The interval in days typed: at least 1, else nothing.
std::optional<int> lerIntervalo(const QString& texto);

struct RegraSerie {
    bool diaFixo = true;
    int dia = 1;       // fixed day: 1 to 30
    int intervalo = 0; // days between notes
};

// The due dates of notes 2 to n after the current note's due date d0.
std::vector<QDate> vencimentosSerie(const QDate& d0, int n, const RegraSerie& regra);

struct ResultadoSerie {
    bool gravada = false;
    int notas = 0;    // notes of the series, the current one included
    QString mensagem; // what to tell the clerk
};

// Makes the series from the current note of `notas` (TblPromissoria, posted,
// with a due date) in one transaction through the table object, so its save
// rules and the action log apply. `notas` is left on the current note.
ResultadoSerie gerarSerie(TdmDados& dm, db::Table& notas, int n, const RegraSerie& regra);

// The notes' filter of "Filtrar": "Pago" ("" any, "Sim", "Não") and the due
// dates typed (blank or the empty mask: no bound). Nothing and the message
// when a typed date cannot be read.
std::optional<db::Filtro> filtroNotas(const QString& pago, const QString& de, const QString& ate, QString* erro);

// Deletes every note the table shows (its filter, or all without one) in one
// transaction; returns how many. Throws db::Erro (nothing deleted).
int excluirTodas(TdmDados& dm, db::Table& notas);

// The range print's "Do código interno" and "Até o código interno": whole numbers.
struct FaixaCodigos {
    qint64 de = 0;
    qint64 ate = 0;
};
std::optional<FaixaCodigos> lerFaixa(const QString& de, const QString& ate);

} // namespace promissorias
