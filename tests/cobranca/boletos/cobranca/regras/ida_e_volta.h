// A month of rents and instalments billed through one bank account, for the
// round trips: slips written with their rents and instalments tied to them
// (Boleto, the number kept as text), the remittance written, and the bank's return built field by field
// from the bank's return layout.
#pragma once

#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "tests/cobranca/boletos/cobranca/regras/boletos_teste.h"

#include <QtCore/QTemporaryDir>
#include <utility>

namespace boletoteste {

// A fixed-width line with `campos` written at their positions (from 1).
QString linha(int tamanho, std::initializer_list<std::pair<int, QString>> campos, QChar fundo = u' ');
// Writes the lines with CR LF, Windows-1252.
void gravarRetorno(const QString& arquivo, const QStringList& linhas);

// The billed month: two rents of one property (tenant "Ana Locatária") and
// one instalment of a lot (buyer "Bruno Comprador"), each with its slip of
// the account, numbers `primeiro`, +1, +2; a fourth slip tied to nothing.
struct Mes {
    int conta = 0;
    double primeiro = 0;
    qint64 aluguel1 = 0, aluguel2 = 0, parcela = 0;
    qint64 boleto[4] = {};
};
Mes faturarMes(db::Database& banco, const boletos::ContaBoleto& conta, double primeiro);

// A rent's or instalment's payment as stored.
struct Pagamento {
    QDate data;
    double pago = 0;
    bool operator==(const Pagamento&) const = default;
};
Pagamento pagamentoAluguel(db::Database& banco, qint64 codigo);
Pagamento pagamentoParcela(db::Database& banco, qint64 codigo);
bool boletoPago(db::Database& banco, qint64 codigo);
void PrintTo(const Pagamento& p, std::ostream* os);

QString ddmmaa(const QDate& d);
QString centavos(qint64 c, int largura = 13);
// Itaú's return (CNAB 400): one detail line, and a file of details between
// its header and trailer (account 0057 / 12345-6 of conta341()).
QString detalhe341(const QString& nossoNumero, const char* ocorrencia, const QDate& data, qint64 pago,
                   const QDate& credito, const QString& agencia = QStringLiteral("0057"));
QStringList retorno341(const QStringList& detalhes);

// Sicredi's account (748: agency 1234, post 05, account 12345) and its return
// (CNAB 400) as the bank writes it: blanks at 103-110 of the header and the
// file's number at 111-117; the detail's nosso número at 48-56 (year, byte,
// sequence, check digit) with 63-78 blank, the credit date at 329-336.
boletos::ContaBoleto conta748();
QString detalhe748(const QString& nossoNumero, const char* ocorrencia, const QDate& data, qint64 pago,
                   const QDate& credito);
QStringList retorno748(const QStringList& detalhes);

} // namespace boletoteste
