// The rents and instalments a slip bills, found through their tie to the
// slip (modelo/vinculo_boletos.h: the row's Boleto column, or, for a row of
// an older database that holds only the number, the unambiguous slip of that
// number). Settlement, "Boleto Pago", deletion and issuing use these, never
// the number alone.
#pragma once

#include "modelo/vinculo_boletos.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace boletos {

struct Vinculados {
    QList<qint64> alugueis; // Alugueis.Codigo
    QList<qint64> parcelas; // Parcelamento.Codigo
    // Not empty: rows hold the slip's number without a tie and the number is
    // ambiguous (their reason); those rows are not in the lists.
    QString ambiguo;
    bool vazio() const { return alugueis.isEmpty() && parcelas.isEmpty(); }
};

// The rows tied to slip `codigo`. Throws db::Erro.
Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo);

// Unties the rows tied to slip `codigo` (Boleto and NossoNumero cleared), in
// the caller's transaction, before the slip is deleted. Throws db::Erro.
void desvincularBoleto(db::Database& banco, qint64 codigo);

} // namespace boletos
