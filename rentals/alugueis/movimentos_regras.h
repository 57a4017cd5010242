// What the money operations of the rent ledger share (the payment, the
// transfer to the owner and the reversal): the rent row with its property,
// tenant, owner and neighbouring rents read in one go; the ledger's cash date;
// the receipt periods; table objects of their own carrying the data module's
// save rules (so that each write is logged as a clerk's would be, and the
// ledger's cursor is left alone); and the movement rows (MovimentosAluguel)
// that record what a payment or a transfer wrote, for the reversal.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

class TdmDados;

namespace db {
class Table;
}

namespace alugueis {

// What the ledger passes to an operation besides the rent.
struct ContextoLedger {
    QString dataCaixa;                  // the cash-date box as typed ("  /  /    " or "": today)
    std::optional<int> caixa;           // the cash-box combo (nothing or 0: box 1 is offered)
    std::optional<QDate> dataPagamento; // the payment date offered (a bank return's); none: today
    // Prints receipt `codigo` with the cheque sentence (empty: no cheque). The
    // screen passes aberturas::imprimirRecibo; none: nothing printed.
    std::function<void(qint64 codigo, const QString& cheque)> imprimir;
    // Work that must stand or fall with the payment (the bank-return
    // settlement marks its slip paid here): run inside the payment's
    // transaction after its last write; a db::Erro it throws rolls the whole
    // payment back. None: nothing more.
    std::function<void()> dentroDaTransacao;
};

// The rent row and everything the operations read around it.
struct DadosAluguel {
    qint64 codigo = 0;
    qint64 imovel = 0;
    QString mes;
    int ano = 0;
    Currency pagar;
    std::optional<Currency> pago;
    QDate vencimento, dtPagamento, dtRepasse;
    bool repasse = false;
    Currency credito, debito, iptu, taxaLixo, cond, seguro, agua, luz, irpj;
    QString descricao, parcela;
    std::optional<qint64> codCDebito;
    // The property (found: imovelEncontrado).
    bool imovelEncontrado = false;
    Currency multaImovel, desconto;
    double porcentagem = 0;
    QString endereco, bairro, cidade, contrato, proprietariosAdd;
    QDate inicio, fim;
    bool adiantado = false;
    std::optional<qint64> inquilino, proprietario;
    QString nomeInquilino, nomeProprietario;
    // The neighbouring rents of the property, in due-date order, whose due
    // date differs from this one's.
    std::optional<QDate> vencimentoAnterior, vencimentoSeguinte;
    QString parcelaAnterior;
};

// Reads rent `codigo`; nullopt when there is none. Throws db::Erro.
std::optional<DadosAluguel> lerAluguel(TdmDados& dm, qint64 codigo);

// Inside the operation's own transaction, after the clerk's last answer: holds
// rent `codigo` against every other station until the transaction ends (a
// second station doing the same waits here) and reads it again as it now
// stands. Throws db::Erro.
std::optional<DadosAluguel> lerAluguelTravado(TdmDados& dm, qint64 codigo);
// Whether the rent row itself (amounts, dates, flags, texts) is as it was read
// before the questions: what an operation computed from it still holds.
bool mesmaLinha(const DadosAluguel& antes, const DadosAluguel& agora);
// What a station is told when another one changed the rent while its clerk
// answered the questions; `operacao` is "o pagamento", "o repasse" ...
QString textoAlteradoPorOutraEstacao(const QString& operacao);

// The ledger's cash date: blank (only the mask's spaces, underscores and slashes) gives
// `hoje`; a date typed dd/mm/yyyy gives that date; anything else nullopt.
std::optional<QDate> dataDoCaixa(const QString& texto, const QDate& hoje);

// Settings the operations read: the late-charge rules and AluguelAdiantado.
bool aluguelAdiantadoGeral(TdmDados& dm);

// The receipt periods (dates dd/mm/yyyy).
QString periodoInquilino(const DadosAluguel& a, bool adiantado);
QString periodoProprietario(const DadosAluguel& a, bool adiantado);

// "Imóvel: 15 - Rua A - Centro - Cidade" + line break + `rotulo` + name.
QString consideracoes(const DadosAluguel& a, const QString& rotulo, const QString& nome);

// A table object of the operation's own over the table of data-module object
// `objeto` ("TblAlugueis"), with that object's rules and read-only switch,
// open. Throws db::Erro.
std::unique_ptr<db::Table> tabelaPropria(TdmDados& dm, const QString& objeto);

// A number typed with a decimal comma ("2", "1,5", "1.000,00"); nullopt otherwise.
std::optional<double> lerTaxa(const QString& texto);
std::optional<Currency> lerValor(const QString& texto);

// A number written as the default of an input box: up to four decimals, no
// trailing zeros, decimal comma ("5", "2,5", "0,1234").
QString textoNumero(double v);

// The movement rows.
inline const QString OperacaoPagamento = QStringLiteral("Pagamento");
inline const QString OperacaoRepasse = QStringLiteral("Repasse");
// A rent settled by "Boleto Pago" on the billing form (the slip it is tied
// to), with the compensation entry when one was posted.
// A movement of it with no cash entry and no commission, on a rent paid at
// the counter before, records that the slip was closed on that payment.
inline const QString OperacaoBoleto = QStringLiteral("Boleto Pago");
// A rent settled by a bank return without receipts, with the commission the
// settlement added to the fee row (the slip stays paid: the bank has the money).
inline const QString OperacaoRetorno = QStringLiteral("Retorno do Banco");
// A rent marked paid with its plain rent by the multiple payment.
inline const QString OperacaoMultiplo = QStringLiteral("Pagamento Múltiplo");
// What a payment took, as the operation that settled the rent knew it: the
// rent's own part (Pagar less the credits and the discount, or less what a
// bank granted below the slip), the fine and interest, each charge the tenant
// paid with it and the other debits. Its parts add up to the rent's Pago.
// A slip carries one too, as issued (the same parts adding up to its Valor).
struct Composicao {
    Currency aluguel, multaJuros, iptu, taxaLixo, cond, seguro, agua, luz, debito;
    // The six charges and the other debits.
    Currency encargos() const { return iptu + taxaLixo + cond + seguro + agua + luz + debito; }
    Currency total() const { return aluguel + multaJuros + encargos(); }
    bool operator==(const Composicao&) const = default;
};
// What a slip received `recebido` for a slip of composition `boleto` took: the
// slip's parts; what the bank credited beyond the slip is fine and interest,
// what it credited below the slip (the slip's discount for paying on time, an
// abatement) came off the rent's own part.
Composicao composicaoDoRecebido(const Composicao& boleto, Currency recebido);

struct Movimento {
    QString operacao;
    std::optional<qint64> lancamento; // cash entry (Caixa.Codigo)
    std::optional<qint64> recibo;     // receipt (Recibo.Codigo)
    std::optional<qint64> cDebito;    // the fee row that received `comissao`
    Currency comissao;
    bool anterior = false; // credito and descricao hold the rent's values before the operation
    Currency credito;
    QString descricao;
    // On the row of the operation that settled the rent: what the payment took.
    std::optional<Composicao> recebido;
};
// Writes one movement row of rent `aluguel` (inside the caller's transaction).
void gravarMovimento(TdmDados& dm, qint64 aluguel, const Movimento& m);
QList<Movimento> lerMovimentos(TdmDados& dm, qint64 aluguel);
void apagarMovimentos(TdmDados& dm, qint64 aluguel);

} // namespace alugueis
