// The rents and instalments a slip bills: the rows tied to it by their Boleto
// column (modelo/vinculo_boletos.h), never a row that merely holds its
// number. Settlement, "Boleto Pago", deletion and issuing use these.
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
    // Not empty: the slip must pay nothing, and why (for the clerk). Either
    // the slip is tied to no row while untied rows hold its number (an older
    // row, a number left behind by a deleted slip, a number typed into a
    // ledger cell), or it is tied to more than one row (one slip pays at
    // most one row).
    QString recusa;
    bool vazio() const { return alugueis.isEmpty() && parcelas.isEmpty(); }
};

// The rows tied to slip `codigo`. Throws db::Erro.
Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo);

// The reason a slip tied to more than one row pays none of them.
QString motivoVariosVinculos(const QString& numero, int alugueis, int parcelas);

// Unties the rows tied to slip `codigo` (Boleto and NossoNumero cleared), in
// the caller's transaction, before the slip is deleted. Throws db::Erro.
void desvincularBoleto(db::Database& banco, qint64 codigo);

} // namespace boletos
