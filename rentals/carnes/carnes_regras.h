// Rent payment booklets without a window: for one property and a range of due
// dates, the tenant's booklet (one coupon per rent of `Alugueis`, the rent's
// payment key `Barras` as the coupon's number and bar code) and the landlord's
// booklet (one coupon per agency-fee row of `C_Debitos`). The dates and the
// property code are bound values; a date that cannot be read is refused with a
// message naming its box.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace carnes {

// The amounts of a rent that a tenant's coupon adds up.
struct ValoresAluguel {
    Currency pagar = {}, agua = {}, luz = {}, taxaLixo = {}, debito = {}, credito = {}, iptu = {}, cond = {},
             seguro = {};
};

// Pagar + Agua + Luz + TaxaLixo + Debito - Credito + Iptu + Cond + Seguro.
Currency valorDoCupom(const ValoresAluguel& v);
// The line after "Cobrar adicionalmente:": "aluguel: 1.000,00 / " and each
// charge that is not zero, in the booklet's order; empty when all are zero.
QString linhaAdicional(const ValoresAluguel& v);

// The payment key as the rent ledger reads it back: the digits of `Barras`.
QString chaveDaBarra(double barras);

struct Periodo {
    QDate de;
    QDate ate;
};
// "Vencimento de" and "Vencimento até" as typed (dd/mm/yyyy); nothing and the
// message in `erro` when either is blank or not a date.
std::optional<Periodo> lerPeriodo(const QString& de, const QString& ate, QString* erro);

inline const QString SemCliente = QStringLiteral("Sem cliente cadastrado neste imóvel");

struct Cupom {
    QDate vencimento;
    QString documento; // "Nro. docto": the rent's key, or the agency row's Codigo
    QString imovel;    // the property code (with the rent's Parcela on the tenant's booklet)
    Currency valor;
    QString adicional; // the "Cobrar adicionalmente:" line, or empty
    QString barras;    // the key to print as a bar code (tenant's booklet), else empty
};

struct Carne {
    bool locatario = true;   // tenant's booklet; false: the landlord's
    bool semCliente = false; // no person readable for the property (SemCliente)
    QString localPagamento;  // the agency's Nome
    QString cliente;         // the person's Nome
    QString cpf;             // the person's CPF_CNPJ
    QString endereco;        // the property's Endereco, Bairro, Cidade
    QString instrucoes;      // the settings' Instrucoes (rich text)
    QImage logotipo;         // the agency's logo on the payer's stub (null: none)
    std::vector<Cupom> cupons;
};

// The tenant's booklet of property `imovel` for rents due in `periodo`, by due date. Throws db::Erro.
Carne carneLocatario(db::Database& banco, qint64 imovel, const Periodo& periodo);
// The landlord's booklet: the agency rows of the property due in `periodo`. Throws db::Erro.
Carne carneLocador(db::Database& banco, qint64 imovel, const Periodo& periodo);

} // namespace carnes
