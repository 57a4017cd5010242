// The instalment ledger without a window: the lot it shows, the late charges
// of one instalment, the payment of an instalment (the row paid, its cash
// entry and its receipt in one transaction) and the payment key typed or
// scanned at the counter.
//
// Payment contract:
// - Everything the clerk decides (fine, interest, cash entry, box) is asked
//   and checked before anything is written; a cash date that is not a date
//   writes nothing and says so.
// - The instalment row (Pago, Dt_pagamento), the cash entry (caixa::lancar)
//   and the receipt row (recibos::gravarRecibo) are written in one
//   transaction: a failure of any of them leaves the instalment unpaid.
// - An instalment that already has a payment date only gets a zero Pago set
//   to Pagar; no entry, no receipt, no message.
// - Inside the transaction that writes, the instalment is held against other
//   stations and read again: when another station paid it while the clerk
//   answered, nothing is written (JaPago) and the counter payment says so
//   ("Esta parcela já foi paga em outra estação. Nada foi gravado.").
// - Before any question, when the instalment has an open slip (tied to it,
//   not paid) the clerk is told which one and asked whether to take the
//   payment at the counter all the same (the buyer could pay the slip at the
//   bank too); No takes nothing (Desistiu).
// - registrarPagamento is the core without questions, for the bank-return
//   settlement with the bank's date and amount.
#pragma once

#include "modelo/vinculo_boletos.h"
#include "rentals/encargos.h"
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

namespace parcelamento {

// A lot as the ledger names it: subdivision code, block text, lot number.
struct ChaveLote {
    int loteamento = 0;
    QString quadra;
    int lote = 0;
    bool operator==(const ChaveLote&) const = default;
};

// "Loteamento = x and Quadra = 'y' and Lote = z" as a structured filter.
db::Filtro filtroLote(const ChaveLote& lote);

// The lot's buyer (Lotes_.Cliente) and his name; 0 and "" when none.
struct Comprador {
    qint64 codigo = 0;
    QString nome;
    QString endereco; // the lot's Endereco
};
Comprador compradorDoLote(db::Database& banco, const ChaveLote& lote);
// The subdivision's name (Loteamento.Loteamento), "" when unknown.
QString nomeDoLoteamento(db::Database& banco, int loteamento);

// The late charges of one instalment of `pagar` due on `vencimento`, paid
// `hoje`: the fine when `comMulta`, the interest of the chosen kind.
struct Encargos {
    Currency multa;
    Currency juros;
    Currency total(Currency pagar) const { return pagar + multa + juros; }
};
Encargos encargosDaParcela(Currency pagar, const QDate& vencimento, const QDate& hoje, bool comMulta,
                           encargos::TipoJuros juros, const encargos::Regras& regras);

// How the ledger paints a row: late (white on red), paid (white on green),
// else white or light grey by the parity of its Codigo (odd white).
enum class EstadoParcela { Atrasada, Paga, Impar, Par };
EstadoParcela estadoParcela(qint64 codigo, const QDate& vencimento, const QDate& dataPagamento, const QDate& hoje,
                            double carenciaDias);

// The overdue panel of a lot (late rows summed, fine on the sum, interest per row).
QList<encargos::Parcela> parcelasDoLote(TdmDados& dm, const ChaveLote& lote);
encargos::Painel painelDoLote(TdmDados& dm, const ChaveLote& lote, bool comMulta, encargos::TipoJuros juros,
                              const encargos::Regras& regras, const QDate& hoje);

// Messages of the payment.
inline constexpr char MsgPerguntaMulta[] = "Pagamento atrasado.  Aplicar multa moratória?";
inline constexpr char MsgMultaAplicada[] = "Multa moratória aplicada";
inline constexpr char MsgPerguntaJurosMensais[] = "Deseja aplicar juros mensais";
inline constexpr char MsgPerguntaJurosDiarios[] = "Deseja aplicar os juros diários";
inline constexpr char MsgPerguntaCaixa[] = "Deseja efetuar o lançamento deste pagamento no caixa?";
inline constexpr char MsgCaixaPadrao[] = "Caixa não selecionado.  Lançado no caixa Padrão";
inline constexpr char MsgDataCaixaInvalida[] =
    "A data para lançamento no caixa é inválida.  Corrija a data e registre o pagamento novamente.";
inline constexpr char MsgNenhumRegistro[] = "Nenhum registro encontrado";
inline constexpr char MsgJaPagaOutraEstacao[] = "Esta parcela já foi paga em outra estação. Nada foi gravado.";
inline constexpr char ContaCaixa[] = "Parcela de Loteamento";

// The core of a payment: instalment `codigo` gets Pago := `pago` and
// Dt_pagamento := `data`; with `caixa` an income entry on that box dated
// `dataCaixa`; then its receipt row. One transaction. Written through
// `parcelas` (TblParcelamento: its save rules and action log run) and the
// data module's TblRecibo.
struct Pagamento {
    qint64 codigo = 0;
    Currency pago;
    QDate data;
    std::optional<int> caixa; // no entry when empty
    QDate dataCaixa;
    // Work that must stand or fall with the payment (the bank-return
    // settlement marks its slip paid here): run inside the transaction after
    // the receipt; a db::Erro it throws rolls the whole payment back.
    std::function<void()> dentroDaTransacao;
};
struct ResultadoPagamento {
    enum class Estado { Pago, JaPago, SemRegistro, Desistiu, DataInvalida, Falhou };
    Estado estado = Estado::Falhou;
    Currency pago;
    qint64 recibo = 0; // the receipt written, when Pago
    qint64 lancamento = 0;
};
ResultadoPagamento registrarPagamento(TdmDados& dm, db::Table& parcelas, const Pagamento& p);

// The counter payment of the current row of `parcelas` ("F3 - Registrar
// Pagamento"), asking through Dialogs. `caixaProposto` is the box the screen
// proposes; the data module's box chooser (TdmDados::SelecionaCaixa) is
// shown preselected with it (closed without a choice: nothing is written).
// `dataCaixa` is the typed cash date ("dd/mm/yyyy").
struct EntradaPagamento {
    QDate hoje;
    QString dataCaixa;
    std::optional<int> caixaProposto;
};
ResultadoPagamento pagarParcela(TdmDados& dm, db::Table& parcelas, const EntradaPagamento& e);
// The counter's question about an open slip of instalment `parcela` ("5/12").
QString mensagemBoletoEmAberto(const QString& parcela, const QDate& vencimento,
                               const vinculoboletos::BoletoEmAberto& boleto);
// That warning without the question (the multiple payment lists one per
// instalment and asks once).
QString avisoBoletoEmAberto(const QString& parcela, const QDate& vencimento,
                            const vinculoboletos::BoletoEmAberto& boleto);

// The instalments a typed or scanned payment key names, paid ones included,
// in due-date order, read as the lot booklet prints its keys
// (carnelote::chavesLidas): 13 digits with a valid EAN-13 check digit and
// leading zeros are the padded key only (the first 12 digits without the
// zeros); any other digits are the key as typed (13 digits without a leading
// zero whose check digit fits may be either, and both are looked up). Empty
// for a text that is no key.
struct ParcelaDaChave {
    qint64 codigo = 0;
    ChaveLote lote;
    bool paga = false;
};
QList<ParcelaDaChave> parcelasDaChave(TdmDados& dm, const QString& chave);
// Whether a 13-digit text carries a valid EAN-13 check digit.
bool ean13Valido(const QString& digitos);

// Of the instalments a key named, the one to pay: the first unpaid when all
// unpaid ones belong to one lot; `escolherLote` picks among several lots
// (texts "Lote: subdivision / block / lot"; nullopt: cancelled); the first
// when none is unpaid. nullopt when the list is empty or the clerk cancelled.
std::optional<qint64> parcelaAPagar(db::Database& banco, const QList<ParcelaDaChave>& parcelas,
                                    const std::function<std::optional<int>(const QStringList& lotes)>& escolherLote);

} // namespace parcelamento
