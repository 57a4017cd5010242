// The lot payment booklet without a window: for one lot and a range of due
// dates, one coupon per instalment of `Parcelamento` (paid or not, by due
// date), each carrying the instalment's payment key `Barras` as its "Nro.
// docto" and as a bar code; and the reading of a scanned key back to its
// instalments, as the instalment ledger's bar-code payment does.
//
// Bar codes. A key of up to 12 digits prints as EAN-13 (the key padded with
// zeros on the left to 12 digits, then the check digit); a longer key cannot
// be an EAN-13 and prints as Code 128 of its digits. A scan reads back either:
// 13 digits whose last is a valid EAN-13 check digit may be an EAN-13 (the key
// is the first 12 without the leading zeros), and digits that do not start
// with a zero may be a key as they are (a Code 128 or a key typed by hand);
// the instalments of every candidate key are found.
#pragma once

#include "platform/text/currency.h"
#include "rentals/carnes/carnes_regras.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace db {
class Database;
}

namespace carnelote {

struct CupomLote {
    qint64 codigo = 0; // Parcelamento.Codigo
    QDate vencimento;
    Currency pagar;
    QString quadra;
    QString lote;
    QString parcela;
    QString barras; // the key as digits ("Nro. docto" and the bar code)
};

struct CarneLote {
    QString localPagamento; // the agency's Nome
    QString cliente;        // the buyer's Nome
    QString cpf;            // the buyer's CPF_CNPJ
    QString endereco;       // the lot's Endereco
    QString bairro;         // the subdivision's Bairro
    QString cidade;         // the subdivision's Cidade
    QString instrucoes;     // the settings' Instrucoes (rich text)
    std::vector<CupomLote> cupons;
};

// The booklet of lot `codigoLote` (Lotes_.Codigo) for instalments due in
// `periodo` (both ends counted). A lot that is not found gives an empty
// booklet. Throws db::Erro.
CarneLote carneDoLote(db::Database& banco, qint64 codigoLote, const carnes::Periodo& periodo);

// Whether the key prints as EAN-13 (1 to 12 digits).
bool imprimeEan13(const QString& chave);
// The EAN-13 check digit of 12 digits.
int digitoEan13(const QString& dozeDigitos);

// The keys a scanned text may stand for (see above), without repeats.
QStringList chavesLidas(const QString& lido);
// The instalments (Parcelamento.Codigo) whose key is one of the scanned
// text's candidate keys, by due date. Throws db::Erro.
std::vector<qint64> parcelasDaLeitura(db::Database& banco, const QString& lido);

} // namespace carnelote
