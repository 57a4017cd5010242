// The record actions that the bills and the commissions ledgers share:
// "Cancelar" drops the changes of the current record, "Excluir" asks and
// deletes it. Each screen adds its own steps around them (the bills screen
// clears its property box).
#pragma once

#include <QtCore/QString>

namespace db {
class Table;
}

namespace livro {

// The record's changes dropped. A failure goes to the error log and the
// screen carries on as it was.
void cancelar(db::Table& tabela);

enum class Exclusao {
    NadaFeito, // an empty table, or "Não" to the question
    Excluido,
    Recusado, // tried: a veto, or the table's message was shown
};

// Nothing on an empty table; otherwise asks `pergunta` (Sim/Não) and, on
// "Sim", deletes the current record; a refusal shows its message.
Exclusao excluir(db::Table& tabela, const QString& pergunta);

} // namespace livro
