// The posting service: the one way money reaches the cash book (`Caixa`) from
// the screens that move it — rent payment, transfer to the owner, bill
// payment, commission payment, financing and lot instalments, slips settled on
// the billing form, promissory notes. No window is involved.
//
// Contract:
// - One call writes one entry with the poster's own texts: `Conta` (the
//   account text of the poster: "Recebimento de Aluguel", "Repasse para
//   Locador" ...), `Descricao` (what it is: "Imóvel 12 locado por: Ana"),
//   `Valor`, `Entrada`, the box, and any of `Categoria`, `Descreve`,
//   `Fornecedor`. The posting date is the one given (invalid: today by the
//   data module's clock).
// - The entry goes through the cash table's save rules exactly as an entry
//   typed on the cash screen (caixa_gravacao.h): the box rule, the type rule,
//   the commit and the action-log row "Salvar". While it is posted, a cash
//   screen stands for this posting (CaixaDePostagem: this date, no box of its
//   own, so the entry's box stands); an open cash screen keeps its date, its
//   box, its filter and any entry the clerk is typing: the posting uses a
//   table object of its own with the same rules, never the screen's cursor.
// - Inside the caller's transaction (db::Transacao on dm.banco()) the entry
//   and its log row commit or roll back with it; without one they are
//   committed when lancar() returns. Either way the entry and its log row
//   stand or fall together.
// - A refused or failed posting writes nothing, shows what failed through
//   Dialogs (the rule's message: "Informe o caixa a ser lançado", "Informe um
//   caixa válido"; or the database's message) and returns an outcome whose
//   `gravado` is false: the caller rolls back its own transaction.
// - Texts the poster composes longer than their columns (`Conta` and
//   `Descricao` 80, `Categoria` 50, `Descreve` 255) are cut to fit, so that a
//   long tenant's name never stops a payment. A negative amount is refused
//   ("O valor do lançamento no caixa não pode ser negativo"): the amount is
//   always positive and `entrada` says the direction.
//
//   db::Transacao t(dm.banco());
//   ... the caller's own writes ...
//   if (!caixa::lancar(dm, {.data = hoje, .caixa = 2, .conta = "Recebimento de Aluguel",
//                           .descricao = texto, .valor = pago, .entrada = true}))
//       return;                       // nothing written, the message was shown
//   t.confirmar();
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace caixa {

struct Lancamento {
    QDate data;                    // posting date; invalid: today (TdmDados::agora)
    std::optional<int> caixa;      // box (`Codigo` of `Caixas`); none: refused by the box rule
    QString conta;                 // `Conta`
    QString descricao;             // `Descricao`
    Currency valor;                // `Valor`, not negative
    bool entrada = true;           // `Entrada`: true money in, false money out
    QString categoria;             // `Categoria`, optional
    QString descreve;              // `Descreve`, optional
    std::optional<int> fornecedor; // `Fornecedor`, optional
};

struct ResultadoLancamento {
    bool gravado = false;
    qint64 codigo = 0; // `Codigo` of the new entry when gravado
    explicit operator bool() const { return gravado; }
};

// Posts one entry (see the contract above). Never throws for a refused or
// failed posting: the outcome says it.
ResultadoLancamento lancar(TdmDados& dm, const Lancamento& lancamento);

} // namespace caixa
