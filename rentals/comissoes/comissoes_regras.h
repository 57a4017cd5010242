// What the commissions screen (TFrmComissoes) decides and writes, without a
// window: the split of a commission with the broker's share, the payment with
// its cash entry, the filter and the report's rows.
//
// A row with a broker (`Corretor`) is a payout to that broker (an outflow);
// a row without one is the agency's own share (an inflow).
//
// Money in cents: a commission is shown, printed, split and paid as its
// amount rounded to cents (half away from zero), as the grid shows it; a sale
// commission computed from a percentage may be stored with more decimals, and
// paying it stores the amount paid, in cents, on the row.
//
// Split: a percentage outside 0..100 is refused ("A porcentagem deve estar
// entre 0 e 100"); the broker's share is rounded to cents and the agency's
// row takes the rest, so the two add up to the whole. Both rows are written
// in one transaction.
//
// Payment: the box is chosen in a loop ("Informe um caixa válido" after each
// closing without a box) that the clerk may also cancel, which ends the
// payment with nothing posted and the commission left unpaid. The cash entry
// and the commission marked paid are one transaction.
//
// Several stations: inside the transaction that writes, the split and the
// payment hold the commission's row against other stations and read it again.
// One that another station paid, split, changed or deleted since this screen
// showed it is refused with the reason ("Esta comissão já foi paga em outra
// estação.", "... foi alterada em outra estação ...", "... foi excluída ...")
// and "Nada foi gravado."; the screen's table is read again, so the clerk
// sees the row as it stands and may act on it anew.
#pragma once

#include "platform/db/filtro.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

class TdmDados;

namespace db {
class Database;
class Table;
} // namespace db

namespace comissoes {

// A commission's amount as it is shown, printed and paid: in cents.
Currency valorEmCentavos(Currency valor);

// The two shares of `valor` at `percentual` per cent: the broker's rounded to
// cents, the rest to the agency; corretor + agencia == valor.
struct Divisao {
    Currency corretor, agencia;
};
Divisao dividirValor(Currency valor, double percentual);

enum class Resultado { Feito, Desistiu, Recusado, Falhou, SemRegistro, Cancelado };

// "Dividir Comissão" on the current row of `comissao` (TblComissao):
// "Este registro já foi pago" for a paid row; the question "Deseja realmente
// dividir esta comissão"; "A porcentagem não pode ser vazia" (nullopt); the
// range check; then the row keeps the broker's share and a new row without
// broker, unpaid, with the same date and property gets the rest.
Resultado dividir(db::Table& comissao, std::optional<double> percentual);

// What the box dialog (TFrmEscolheCaixa) answered.
struct EscolhaCaixa {
    enum class Tipo { Escolhido, SemCaixa, Cancelado };
    Tipo tipo = Tipo::SemCaixa;
    int caixa = 0;
};
using EscolherCaixa = std::function<EscolhaCaixa()>;

// "Comissão Paga" on the current row: "Pagamento já realizado" for a paid
// row; "Confirma o pagamento desta comissão"; "Deseja realizar este
// lançamento no caixa" (Yes: the box loop, then the entry "Lançamento de
// Comissão " + broker, account "Lançamentos Gerais", an outflow with a
// broker and an inflow without, dated today); the row marked paid.
Resultado pagar(TdmDados& dm, db::Table& comissao, const EscolherCaixa& escolher);

// "Filtrar Comissões": the dates (inclusive), "Paga" (empty: either), the
// broker and the property when chosen.
struct FiltroComissoes {
    QDate de, ate;
    std::optional<bool> paga;
    QString corretor;
    std::optional<int> imovel;
};
db::Filtro filtroComissoes(const FiltroComissoes& f);

// The percentage field's text ("30", "12,5"); nullopt when empty; a text that
// is no number gives NaN, which the range check refuses.
std::optional<double> lerPercentual(const QString& texto);

} // namespace comissoes
