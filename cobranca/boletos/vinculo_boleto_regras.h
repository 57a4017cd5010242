// The rents and instalments a slip bills: the rows tied to it by their Boleto
// column (modelo/vinculo_boletos.h), never a row that merely holds its
// number. Settlement, "Boleto Pago", deletion and issuing use these.
//
// A slip tied to no row whose number untied rows hold (rows of an older
// database, a number left behind by a deleted slip or typed into a ledger
// cell) pays none of them. Only the rows whose tenant (the property's
// Cliente) or buyer (the lot's Cliente) is the slip's payer (Sacado) count
// for it, the rule the updater ties by (modelo/vinculo_boletos.h):
//   - while one of the payer's rows is unpaid, the slip is refused, and the
//     reason names the slip's payer and each of those rows (property or lot,
//     month) and says to register the payment in the ledger; rows of other
//     people holding the number are named as theirs, never as rows to pay;
//   - once every one of the payer's rows is paid (the clerk took the money at
//     the counter), "Boleto Pago" or the bank's return closes the slip
//     without touching those rows and without a cash entry, and says so;
//   - when none of those rows is the payer's, the slip is a slip of no row,
//     whoever else's rows hold its number: "Boleto Pago" marks it paid and
//     asks about the cash book, the return settles it; both say that no rent
//     or instalment was paid and which rows hold the number.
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
    QString onde;      // "aluguel do imóvel 71 de 08/2025", "parcela do loteamento 3, quadra B, lote 12 de 08/2025"
    QDate pagoEm;      // null: unpaid
    qint64 pessoa = 0; // the tenant or buyer (0: none, or not one certain person)
    QString nome;      // that person's name
};

// The untied rows holding a slip's number: those of its payer, and the others.
struct RegistrosDoNumero {
    QList<RegistroSemVinculo> doSacado;
    QList<RegistroSemVinculo> deOutros;
};
// Splits `registros` by the slip's payer `sacado` (0: the slip has none, so
// no row is its payer's).
RegistrosDoNumero separarPorSacado(const QList<RegistroSemVinculo>& registros, qint64 sacado);

struct Vinculados {
    QList<qint64> alugueis; // Alugueis.Codigo
    QList<qint64> parcelas; // Parcelamento.Codigo
    // The slip is tied to no row: the untied rows of its payer holding its
    // number, and those of other people holding it.
    QList<RegistroSemVinculo> semVinculo;
    QList<RegistroSemVinculo> deOutros;
    // Not empty: the slip must pay nothing, and why (for the clerk). Either
    // some untied row of its payer holding its number is unpaid, or the slip
    // is tied to more than one row (one slip pays at most one row).
    QString recusa;
    bool vazio() const { return alugueis.isEmpty() && parcelas.isEmpty(); }
    // Tied to no row, and every untied row of its payer holding its number is
    // paid: the slip is closed without a payment of its own.
    bool soFechar() const { return vazio() && recusa.isEmpty() && !semVinculo.isEmpty(); }
};

// The rows tied to slip `codigo`. Throws db::Erro.
Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo);

// The same, inside the caller's transaction, read again after the untied rows
// of the slip's payer holding its number are locked (db::travarLinhas, in
// code order, rents first): what closing the slip decides on is what it
// writes on. Call it before the slip is touched: rows first, then the slip,
// the order every settlement and reversal holds them in. Throws db::Erro.
Vinculados vinculadosAoBoletoTravados(db::Database& banco, qint64 codigo);

// Every untied row holding a number, by the number's key
// (vinculoboletos::chaveNumero), rents first. Throws db::Erro.
QHash<QString, QList<RegistroSemVinculo>> registrosSemVinculo(db::Database& banco);

// The reason a slip tied to no row does not pay the untied rows of its payer
// holding its number `numero`, when one of them is unpaid; empty when all are
// paid. `sacado`: the slip's payer's name; `deOutros`: the rows of other
// people holding the number, named as theirs.
QString motivoSemVinculo(const QString& numero, const QString& sacado, const QList<RegistroSemVinculo>& doSacado,
                         const QList<RegistroSemVinculo>& deOutros = {});
// What closing such a slip did, once every one of its payer's rows is paid.
QString textoFechamento(const QString& numero, const QList<RegistroSemVinculo>& doSacado,
                        const QList<RegistroSemVinculo>& deOutros = {});
// What paying a slip tied to no row, none of whose number's rows is its
// payer's, paid: nothing; and which rows (of other people) hold the number.
QString textoSemRegistro(const QString& numero, const QList<RegistroSemVinculo>& deOutros);

// The reason a slip tied to more than one row pays none of them.
QString motivoVariosVinculos(const QString& numero, int alugueis, int parcelas);

// Unties the rows tied to slip `codigo` (Boleto and NossoNumero cleared), in
// the caller's transaction, before the slip is deleted. Throws db::Erro.
void desvincularBoleto(db::Database& banco, qint64 codigo);

} // namespace boletos
