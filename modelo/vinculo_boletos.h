// The tie between a rent (Alugueis) or a lot instalment (Parcelamento) and
// the slip (Boletos) that bills it: the row's Boleto column holds the slip's
// Codigo. NossoNumero keeps the slip's number as text for the screens and the
// prints, but numbers are counters of each bank account and repeat across
// accounts, so the number alone never says whose a payment is.
//
// Rows written before the tie existed hold only the number. Such a row is
// taken as tied to a slip only when the number is unambiguous:
//   - exactly one slip carries the number, or
//   - every slip carrying it belongs to one account and exactly one of them
//     is still open (the bank can only pay that one);
// otherwise the row is ambiguous and is never guessed: the settlement lists
// it as rejected with the reason, "Boleto Pago" leaves it as it is and says
// so. The database updater writes the tie of every unambiguous row once
// (resolverVinculos); the billing rules apply the same rule to whatever is
// still untied.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace vinculoboletos {

// The key of a number written as text: its digits without leading zeros
// ("000123" -> "123"); a text that is not all digits, trimmed and upper-cased.
QString chaveNumero(const QString& texto);
// The key of a slip's stored number.
QString chaveNumero(double nossoNumero);

// A slip carrying a given number.
struct BoletoDoNumero {
    qint64 codigo = 0;
    qint64 conta = 0; // Boletos.Banco
    bool pago = false;
};

// The slip an untied row holding the number belongs to, by the rule above;
// nullopt when no slip or more than one could be it.
std::optional<qint64> boletoDoNumero(const QList<BoletoDoNumero>& carregam);

// Every slip with a number, by the number's key. Throws db::Erro.
QHash<QString, QList<BoletoDoNumero>> boletosPorNumero(db::Database& banco);

// Why an untied row holding `numero` is ambiguous, for the clerk.
QString motivoAmbiguo(const QString& numero, const QList<BoletoDoNumero>& carregam);

struct Resolucao {
    int alugueis = 0;         // rents tied now
    int parcelas = 0;         // instalments tied now
    int ambiguosAlugueis = 0; // left untied: ambiguous
    int ambiguosParcelas = 0;
};

// Whether some untied row holding a number could be tied by the rule. Throws db::Erro.
bool haVinculosAResolver(db::Database& banco);
// Ties every untied row whose number is unambiguous; in the caller's
// transaction (one statement per row tied). Throws db::Erro.
Resolucao resolverVinculos(db::Database& banco);

} // namespace vinculoboletos
