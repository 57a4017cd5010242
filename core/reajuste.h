// The yearly adjustments of rents and lot instalments and the monthly
// adjustment of a subdivision's instalments, without a window. Each runs in one
// transaction: every row changes or none does, and a failure comes back as the
// clerk's message. New amounts are old + old x percentage / 100, rounded to
// cents as the agency rounds (imoveis::Arredondar to 2 decimals).
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace db {
class Database;
}

namespace reajuste {

// The percentage as typed in a money edit: "7,5", "1.234,5", " 3 " (every "."
// dropped, "," as the decimal point); std::nullopt for an empty or non-numeric text.
std::optional<double> lerPercentual(const QString& texto);

// valor + valor x percentual / 100, rounded to cents.
Currency reajustar(Currency valor, double percentual);

// The rent half's property choice: the codes of the properties whose contract
// ends (`Fim`) between `de` and `ate`, both included, with status `status`.
// Throws db::Erro.
QList<int> imoveisPorFim(db::Database& banco, const QDate& de, const QDate& ate, int status);

struct Resultado {
    bool ok = false;
    QString erro;      // the clerk's message when !ok; nothing was changed
    int alteradas = 0; // rents or instalments changed
    int debitos = 0;   // agency rows (C_Debitos) changed
    int avisos = 0;    // lot notices marked done
};

// The rent adjustment: every unpaid rent of the property due today or later
// (`Vencimento` >= hoje, `Dt_pagamento` null), in due-date order, and the
// agency row each points at (`Cod_CDebito`), through the data module's table
// objects (their save rules apply). A rent without its agency row fails the
// whole adjustment. The table objects' filters are removed afterwards.
Resultado reajustarAlugueis(TdmDados& dm, int imovel, double percentual, const QDate& hoje);

// The lot adjustment: every unpaid instalment of the lot, whatever its due
// date, through the data module's `TblParcelamento`; then the lot's open
// notices in `Reajuste` are marked done. The filter is removed afterwards.
Resultado reajustarLote(TdmDados& dm, int loteamento, const QString& quadra, int lote, double percentual);

// The monthly adjustment (TFrmReajustes): the unpaid instalments of the
// subdivision due between `de` and `ate`, both included, written directly
// (no save rule, nothing logged). Invalid dates or `de` after `ate` fail.
Resultado reajusteMensal(db::Database& banco, int loteamento, double percentual, const QDate& de, const QDate& ate);

} // namespace reajuste
