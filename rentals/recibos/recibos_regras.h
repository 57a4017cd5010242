// Receipts (`Recibo`, `ReciboM`) without a window: the row writer the money
// operations call right after a payment or a transfer, what a receipt prints
// (the payer's CPF line, the signer, the owner block, the cheque lines), the
// date question's default and "Excluir Todos".
//
// Two kinds of automatic receipt, told apart by `Nome`:
//   - owner receipts: `Nome` is the agency's own `Nome` (Dados), or empty on
//     a transfer written before the agency had a name (no `Pagador`, the
//     owner's property code in `Contrato`; it prints the agency's name of
//     now); the agency pays the owner, the box reads "Valor" (the gross,
//     `Valor` + `Multa`), "Taxa de Administração" (`Multa`, the agency's fee)
//     and "Total" (the net), and the signer is the owner (`Proprietario`) or
//     the co-owner named in `Alternativo`;
//   - tenant receipts (tenants and buyers): the signer is the agency's
//     `Representante`.
// The payer's CPF line comes from a person's code, never from a name that
// merely begins the same way: the payer written in `Pagador` (rent payments);
// else, when the person in `Proprietario` bears the receipt's name, that
// person (instalment receipts hold the buyer there); else the one person whose
// `Nome` equals the receipt's `Nome` ignoring case; else blank. An owner
// receipt prints the agency's `Cnpj`.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

class Dialogos;

namespace db {
class Database;
class Table;
} // namespace db

namespace recibos {

// One automatic receipt as a money operation writes it.
struct NovoRecibo {
    QDate data;
    QString nome; // the payer (the agency's name for an owner receipt)
    QString endereco;
    Currency valor;
    Currency multa;
    Currency total;
    QString periodo;
    QString descricao;
    QString consideracoes; // rich text or plain
    QString parcela;
    QString contrato;
    std::optional<qint64> proprietario; // a person's Codigo
    std::optional<qint64> pagador;      // the tenant who paid (Clientes.Codigo)
    QString alternativo;                // the co-owner of a fractioned transfer
};

// Appends the row through `recibo` (TblRecibo: its save rule and the action
// log run) and gives its Codigo. The texts are copies of what the operation
// composed or read elsewhere (a rent's `Parcela`, a long description), so
// each is cut to its column: a text never stops a payment or a transfer.
// Throws db::Erro when the database fails; a save rule's silent veto gives 0
// and writes nothing.
qint64 gravarRecibo(db::Table& recibo, const NovoRecibo& r);

// What the receipt prints besides the row's own values.
struct ReciboImpresso {
    qint64 codigo = 0;
    QDate data;
    bool deProprietario = false; // owner receipt
    QString nome;
    QString endereco;
    Currency valor; // the "Valor" box: Valor, or Valor + Multa on an owner receipt
    Currency multa;
    Currency total;
    QString legendaMulta; // "Multa" or "Taxa de Administração"
    QString extenso;      // Total in words
    QString periodo;
    QString descricao;
    QString consideracoes;
    QString cpfPagador;  // "CPF/CNPJ: ..." or empty (the line stays hidden)
    QString assinante;   // the signer's name
    QString creci;       // "Creci: ..." under a tenant receipt's signer, else empty
    QString legendaDono; // " Proprietário:", or "Locador: X" / "Comprador: X"
    QString cpfDono;     // the owner block's CPF/CNPJ value
    QString cheque;      // the cheque line of both copies
    QString localData;   // the place-and-date line, as typed
};

struct OpcoesImpressao {
    // Set by a caller that wrote the cheque sentence (ReciboComCheque); without
    // it the cheque lines start empty.
    bool comCheque = false;
    QString cheque;
    QString localData; // the answer to "Confirme a data do recibo"
};

// Reads receipt `codigo` and what it prints. Throws db::Erro when the receipt
// does not exist or the database fails.
ReciboImpresso montarRecibo(db::Database& banco, qint64 codigo, const OpcoesImpressao& opcoes);

// The payer's CPF line of receipt `codigo` (see above): "CPF/CNPJ: ..." or "".
QString cpfDoPagador(db::Database& banco, qint64 codigo);

// The cheque sentence both copies print: "Pagamento realizado com cheque Nº
// 123456, Banco do Brasil.  Este recibo somente terá validade após a
// compensação do cheque mencionado."; without a bank's name the number ends
// the first sentence ("... cheque Nº 123456.  Este recibo ...").
QString textoCheque(const QString& numero, const QString& banco);

// The cheque's number for the receipt, asked in the box "Cheque" / "Número do
// cheque", which starts empty: a text that is no cheque number (empty, only
// zeros, or with anything but digits, blanks, ".", "-" and "/") is refused
// with MsgNumeroChequeInvalido and asked again. nullopt: the clerk cancelled.
inline const QString MsgNumeroChequeInvalido =
    QStringLiteral("Informe o número do cheque como está impresso nele (somente algarismos, por exemplo 004512).");
std::optional<QString> perguntarNumeroCheque(Dialogos& d);
// Whether a typed text is a cheque number (as above).
bool numeroChequeValido(const QString& texto);

// What follows "referente" on a receipt: copy 1 " referente a(o) " + the
// period; copy 2 " referente ao período " + the period, or " referente ao " +
// the period when the period already says "período de ..." (rent and owner
// receipts).
QString referente(int copia, const QString& periodo);

// The default answer of "Confirme a data do recibo": the receipt's date, or
// today when it has none, dd/mm/yyyy.
QString dataPadrao(const QDate& dataRecibo, const QDate& hoje);

// "Excluir Todos": every receipt, whatever the list shows; nothing for a
// read-only user (false). Throws db::Erro.
bool excluirTodos(db::Database& banco, bool somenteLeitura);

// The manual receipt: a description this long or longer prints one copy
// ("Via única") on a page of its own.
inline constexpr int LimiteDescricaoDuasVias = 650;
bool viaUnica(const QString& descricao);

} // namespace recibos
