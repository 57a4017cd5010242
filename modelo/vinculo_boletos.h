// The tie between a rent (Alugueis) or a lot instalment (Parcelamento) and
// the slip (Boletos) that bills it: the row's Boleto column holds the slip's
// Codigo. NossoNumero keeps the slip's number as text for the screens and the
// prints, but numbers are counters of each bank account, repeat across
// accounts, stay behind on rows after their slip is deleted and can be typed
// into a ledger cell, so the number alone never says whose a payment is.
//
// Rows written before the tie existed hold only the number. The database
// updater (resolverVinculos) ties such a row to a slip only when the slip is
// provably its own:
//   - exactly one slip carries the number,
//   - exactly one untied row carries it (rents and instalments together),
//   - that slip bills no other row yet (one slip pays at most one row), and
//   - the slip's payer (Sacado) is the row's tenant (the property's Cliente)
//     or buyer (the lot's Cliente).
// Every other untied row holding a number stays untied and is listed with the
// reason. Nothing at run time ties a row by its number: the settlement and
// "Boleto Pago" pay only the rows tied to the slip, and a slip whose number
// sits on untied rows is refused with the reason (motivoSemVinculo).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace vinculoboletos {

// The key of a number written as text: its digits without leading zeros
// ("000123" -> "123"); a text that is not all digits, trimmed and upper-cased.
QString chaveNumero(const QString& texto);
// The key of a slip's stored number.
QString chaveNumero(double nossoNumero);

// An untied row holding a number, left untied.
struct SemVinculo {
    QString tabela; // "Alugueis" or "Parcelamento"
    qint64 codigo = 0;
    QString numero; // as the row holds it
    QString motivo;
};

struct Resolucao {
    int alugueis = 0; // rents tied now
    int parcelas = 0; // instalments tied now
    QList<SemVinculo> semVinculo;
};

// Whether some untied row could be tied by the rule. Throws db::Erro.
bool haVinculosAResolver(db::Database& banco);
// Ties every untied row the rule proves, lists the others; in the caller's
// transaction (one statement per row tied). Throws db::Erro.
Resolucao resolverVinculos(db::Database& banco);

// Why a slip does not pay the untied rows holding its number, and where the
// clerk registers their payment: "registre o pagamento no controle de
// aluguéis" / "... de parcelas". `alugueis` and `parcelas` count those rows.
QString motivoSemVinculo(const QString& numero, int alugueis, int parcelas);

} // namespace vinculoboletos
