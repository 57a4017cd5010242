// Work on several instalments of one lot at once, without a window: the
// multiple payment of a range of due dates, the renegotiation of a range (a
// new amount, the difference spread over the later instalments) and the
// deletion of the lot's whole plan.
//
// - Instalments that already have a payment date are never changed by the
//   multiple payment or the renegotiation (neither their amount nor their
//   date), and a renegotiation spreads its difference over the later unpaid
//   instalments only.
// - Each operation is one transaction, written through the instalment table
//   object (its save rules and the action log run): a failure leaves every
//   row as it was.
// - A renegotiation never leaves a slip asking an amount its instalment no
//   longer owes: when an instalment whose amount it would change has an open
//   slip (tied to it, not paid), nothing is changed and the clerk is told
//   which instalments and slips, and what to do (remove the slip on the
//   billing form, or register its payment, then renegotiate and issue again).
//   The lot's unpaid instalments are held against the other stations while
//   this is decided and written.
// - The renegotiation's difference is spread in whole cents and adds up
//   exactly: 60,00 over nine instalments gives 6,67 to the first six and
//   6,66 to the last three.
// - The multiple payment's flow names, before anything is marked, every
//   instalment of the range that has an open slip (one warning each, as the
//   counter payment words it) and asks once whether to go on; "Não" marks
//   nothing.
// - The dialog flows (`pagamentoMultiplo`, `renegociacao`, `exclusaoDoPlano`)
//   ask through Dialogs and leave the table filtered on the lot alone.
#pragma once

#include "lots/parcelamento/parcelamento_regras.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

class TdmDados;

namespace db {
class Table;
}

namespace parcelamento {

inline constexpr char MsgConfirmaMultiplo[] = "Confirma o pagamento múltiplo de parcelas?";
inline constexpr char MsgVencimentoInicialBaixa[] = "Informe o vencimento inicial para a baixa";
inline constexpr char MsgVencimentoFinalBaixa[] = "Informe o vencimento final para a baixa";
inline constexpr char MsgDataInvalida[] = "Data informada é inválida.  Refaça a operação";
inline constexpr char MsgErroBaixa[] = "Houve um erro na baixa automática.  Refaça a operação";
inline constexpr char MsgConfirmaRenegociacao[] = "Confirma a renegociação do parcelamento?";
inline constexpr char MsgVencimentoInicialReneg[] = "Informe o vencimento inicial para a renegociaçao";
inline constexpr char MsgVencimentoFinalReneg[] = "Informe o vencimento final para a renegociação";
inline constexpr char MsgValorReneg[] = "Informe o valor a ser pago nas prestações do período";
inline constexpr char MsgValorInvalido[] = "Valor informado é inválido.  Refaça a operação";
inline constexpr char MsgErroCalculo[] = "Houve um erro no cálculo.  Refaça a operação";
inline constexpr char MsgConfirmaExclusao[] = "Confirma a exclusão de todos os registros deste lote";
inline constexpr char MsgSucesso[] = "Procedimento realizado com sucesso";
inline constexpr char MsgErroProcessar[] = "HOUVE UM ERRO AO PROCESSAR.";
inline constexpr char MsgSemPermissaoExcluir[] = "Usuário somente leitura: as parcelas não foram excluídas.";
inline constexpr char TituloParcelamento[] = "Parcelamento";

// "N parcela(s) baixada(s)" after a multiple payment.
QString mensagemMultiplo(int baixadas);

// Marks paid (Pago := Pagar, Dt_pagamento := hoje) the unpaid instalments of
// the lot due from `de` to `ate`. The number marked; nullopt when the write
// failed (nothing changed; the message was shown).
std::optional<int> baixarPeriodo(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& de,
                                 const QDate& ate, const QDate& hoje);

// The spread of `diferenca` over `parcelas` rows in whole cents, adding up
// to the difference taken to cents; the larger shares first.
QList<Currency> repartir(Currency diferenca, int parcelas);

// The unpaid instalments of the lot due from `de` to `ate` get `novoValor`;
// the difference is spread over the unpaid ones due after `ate`.
// BoletosEmAberto: nothing changed; `boletosAbertos` (when given) gets one
// line per instalment that would change while its slip is open.
enum class ResultadoRenegociacao { Feita, SemPosteriores, ValorNegativo, BoletosEmAberto, Falhou };
ResultadoRenegociacao renegociar(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& de,
                                 const QDate& ate, Currency novoValor, QStringList* boletosAbertos = nullptr);
// The refusal shown for those lines.
QString mensagemBoletosEmAberto(const QStringList& boletos);

// The dialog flows of the ledger's commands (`hoje` is the default date).
void pagamentoMultiplo(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& hoje);
void renegociacao(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& hoje);
// Deletes every instalment of the lot, paid ones included, after the warning;
// nothing for a read-only user.
void exclusaoDoPlano(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, bool somenteLeitura);

} // namespace parcelamento
