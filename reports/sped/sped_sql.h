// The rows of the SPED export, read with bound values only: the agency's row
// of `Dados`, the lots with their buyer, the sums of each lot's instalments
// by the date they were received, the first instalment received in the
// period of each lot, and the subdivisions' names.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace spedsql {

struct Empresa {
    QString nome, cnpj, uf, ie, cidade;
};
// The first row of `Dados` (an empty one when the table has none).
Empresa empresa(db::Database& banco);

struct Lote {
    double loteamento = 0;
    QString quadra;
    double lote = 0;
    qint64 cliente = 0;
};
// The lots with a subdivision, a lot number and a block, in block and lot order.
QList<Lote> lotes(db::Database& banco);

struct Somas {
    Currency totalVenda;   // Pagar of every instalment of the lot
    Currency acumulado;    // Pago of those paid before the start
    Currency recebido;     // Pago of those paid within the period
    QDate vencimento;      // the first instalment paid in the period (by payment date)
    QDate pagamento;       // its payment date
    double loteamento = 0; // its subdivision
    bool temPagas = false; // some instalment was paid in the period
    QList<QDate> pagasSemData; // due in the period, marked paid, no payment date (their due dates)
};
// By dimobsql::chaveLote.
QHash<QString, Somas> somasPorLote(db::Database& banco, const QDate& de, const QDate& ate);

// `Loteamento`.`Loteamento` by `Codigo`.
QHash<qint64, QString> nomesLoteamentos(db::Database& banco);
// `Clientes`.`CPF_CNPJ` by `Codigo`.
QHash<qint64, QString> documentos(db::Database& banco);

} // namespace spedsql
