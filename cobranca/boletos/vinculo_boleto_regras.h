// The rents and instalments a slip bills: the rows tied to it by their Boleto
// column (modelo/vinculo_boletos.h), never a row that merely holds its
// number. Settlement, "Boleto Pago", deletion and issuing use these.
//
// A slip tied to no row whose number untied rows hold (rows of an older
// database, a number left behind by a deleted slip or typed into a ledger
// cell) pays none of them:
//   - while one of those rows is unpaid, the slip is refused, and the reason
//     names the slip's payer and each row (property or lot, month) and says
//     to register the payment in the ledger;
//   - once every one of them is paid (the clerk took the money at the
//     counter), "Boleto Pago" or the bank's return closes the slip without
//     touching those rows and without a cash entry, and says so.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace boletos {

// An untied rent or instalment holding a number.
struct RegistroSemVinculo {
    bool aluguel = true;
    qint64 codigo = 0;
    QString onde; // "aluguel do imóvel 71 de 08/2025", "parcela do loteamento 3, quadra B, lote 12 de 08/2025"
    QDate pagoEm; // null: unpaid
};

struct Vinculados {
    QList<qint64> alugueis; // Alugueis.Codigo
    QList<qint64> parcelas; // Parcelamento.Codigo
    // The slip is tied to no row and untied rows hold its number.
    QList<RegistroSemVinculo> semVinculo;
    // Not empty: the slip must pay nothing, and why (for the clerk). Either
    // some untied row holding its number is unpaid, or the slip is tied to
    // more than one row (one slip pays at most one row).
    QString recusa;
    bool vazio() const { return alugueis.isEmpty() && parcelas.isEmpty(); }
    // Tied to no row, and every untied row holding its number is paid: the
    // slip is closed without a payment of its own.
    bool soFechar() const { return vazio() && recusa.isEmpty() && !semVinculo.isEmpty(); }
};

// The rows tied to slip `codigo`. Throws db::Erro.
Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo);

// The same, inside the caller's transaction, read again after the untied rows
// holding the slip's number are locked (db::travarLinhas): what closing the
// slip decides on is what it writes on. Throws db::Erro.
Vinculados vinculadosAoBoletoTravados(db::Database& banco, qint64 codigo);

// Every untied row holding a number, by the number's key
// (vinculoboletos::chaveNumero), rents first. Throws db::Erro.
QHash<QString, QList<RegistroSemVinculo>> registrosSemVinculo(db::Database& banco);

// The reason a slip tied to no row does not pay the untied rows holding its
// number `numero`, when one of them is unpaid; empty when all are paid.
// `sacado`: the slip's payer's name.
QString motivoSemVinculo(const QString& numero, const QString& sacado, const QList<RegistroSemVinculo>& registros);
// What closing such a slip did, once every one of those rows is paid.
QString textoFechamento(const QString& numero, const QList<RegistroSemVinculo>& registros);

// The reason a slip tied to more than one row pays none of them.
QString motivoVariosVinculos(const QString& numero, int alugueis, int parcelas);

// Unties the rows tied to slip `codigo` (Boleto and NossoNumero cleared), in
// the caller's transaction, before the slip is deleted. Throws db::Erro.
void desvincularBoleto(db::Database& banco, qint64 codigo);

} // namespace boletos
