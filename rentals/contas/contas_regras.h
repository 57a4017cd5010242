// What the bills screen (TFrmContas) decides and writes, without a window:
// the split of a bill into monthly bills, the payment with its cash entry, the
// tabs' and the filter box's filters, and the report's rows.
//
// Payment: the cash entry (through the posting service, caixa::lancar) and
// the bill marked paid are one transaction: either both are written or
// neither, so there is never a cash entry against an unpaid bill. A paid bill
// is refused (nothing happens: it cannot be paid twice). Inside that
// transaction the bill is held against other stations and read again: one
// that another station paid while the clerk answered is refused with "Esta
// conta já foi paga em outra estação. Nada foi gravado." and nothing written.
//
// A bill whose box (`Caixa`) was deleted since it was typed is not posted:
// the payment with the cash entry is refused (MsgCaixaExcluido), nothing is
// written, and the clerk chooses an existing box on the bill, saves it and
// pays again.
//
// Split: every instalment keeps the typed bill's values, its document number
// (`NumDuplicata`) and subdivision (`Loteamento`) included; each due date is
// one month (imoveis::calculames) after the previous one.
#pragma once

#include "platform/db/filtro.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace db {
class Database;
class Table;
} // namespace db

namespace contas {

// ---- Split ------------------------------------------------------------------

// The due dates of n monthly bills from `primeiro`, each one month after the
// previous one (31/01 -> 28/02 -> 28/03; 29/02 and 29/03 in a leap year).
QList<QDate> vencimentosParcelas(const QDate& primeiro, int n);

// The bill being typed, as the split copies it.
struct ContaDigitada {
    QString descricao;
    bool tipo = true; // true: to receive
    Currency valor;   // of each instalment
    QDate vencimento; // the first due date
    QString categoria;
    std::optional<int> caixa;
    QString descreve;
    std::optional<int> fornecedor;
    std::optional<int> imovel; // none: 0, as the screen's combo writes it
    QString numDuplicata;
    std::optional<int> loteamento;
};
// Reads the pending bill of `contas` (inserting or editing).
ContaDigitada contaDigitada(db::Table& contas);

// Inserts n bills through `contas` (the data module's TblContas, every rule
// applies), unpaid. A bill that cannot be saved shows "Erro ao gerar o
// parcelamento" and the next one is tried. The number saved.
int gerarParcelas(db::Table& contas, const ContaDigitada& conta, int n);

// ---- Payment ----------------------------------------------------------------

enum class Pagamento {
    JaPaga,           // the bill was paid already: nothing done
    Desistiu,         // "Confirma Pagamento" answered No
    Paga,             // marked paid (and posted, when asked)
    Falhou,           // nothing written; the message was shown
    SemConta,         // no current bill
    CaixaInexistente, // the bill's box was deleted: nothing written, MsgCaixaExcluido shown
};

// The refusal of a payment posted to a deleted box; %1 is the box's number.
inline const QString MsgCaixaExcluido =
    QStringLiteral("O caixa nº %1 desta conta foi excluído: o lançamento não apareceria em nenhum caixa.  Nada foi "
                   "gravado.  Escolha um caixa existente no campo \"Caixa\" da conta, salve-a e realize o "
                   "pagamento de novo.");

// The payment (F2) of the current bill of `contas`: asks "Confirma
// Pagamento", then "Deseja realizar este lançamento no caixa"; Yes posts the
// entry (`Conta` the bill's property code as text, empty without one;
// `Descricao`, `Valor`, `Categoria`, `Descreve`, `Caixa`, `Fornecedor` of the
// bill; `Entrada` its `Tipo`; today) and the bill is saved paid, in one
// transaction. The bill keeps its own `Descricao` (the screen's account combo
// is not read during the payment).
Pagamento pagarConta(TdmDados& dm, db::Table& contas);

// ---- Filters ----------------------------------------------------------------

enum class Situacao { Todas, NaoPagas, Pagas, Vencidas };

struct FiltroContas {
    bool receber = true; // the tab: "Contas a Receber" or "Contas a Pagar"
    Situacao situacao = Situacao::Todas;
    QDate de, ate; // due dates, each optional
    std::optional<int> fornecedor;
    std::optional<int> loteamento;
    std::optional<int> imovel;
};
// The filter of the bills grid; "Vencidas" are the unpaid bills due before `hoje`.
db::Filtro filtroContas(const FiltroContas& f, const QDate& hoje);

// The heading of the report for a tab.
QString tituloAba(bool receber);

} // namespace contas
