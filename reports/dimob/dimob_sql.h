// The rows the DIMOB file is made of, read with bound values only: people by
// code, the properties of a status, the rents and agency fees received in a
// period summed by property and month of payment, the lots of a status with
// the instalments paid in a period summed by lot, and the properties sold in
// a period.
#pragma once

#include "reports/dimob/dimob_registros.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <initializer_list>
#include <optional>

namespace db {
class Database;
}

namespace dimobsql {

// `Clientes` by `Codigo`.
QHash<qint64, dimob::Pessoa> pessoas(db::Database& banco);

struct Imovel {
    qint64 codigo = 0;
    qint64 cliente = 0;      // tenant or buyer; 0: none
    qint64 proprietario = 0; // owner or seller; 0: none
    QString contrato;
    QDate inicio, alterado;
    Currency valorVenda;
    QString endereco, cep, cidade, uf;
};

// The properties whose `Status` is `status`, by code; with a period, only
// those whose `Alterado` lies in it (the sales).
QList<Imovel> imoveis(db::Database& banco, double status, const QDate& de = {}, const QDate& ate = {});

// Amounts by property and by month (1-12).
using PorMes = QHash<qint64, std::array<Currency, 12>>;

// What the landlords received: each rent paid in the period (`Dt_pagamento`
// in it) adds what was paid (`Pago`), less the tenant's charges the payment
// took with it (property tax, refuse tax, condominium, insurance, water,
// electricity, other debits: the record alugueis::oQueOPagamentoLevou reads), to the
// month it was paid. A rent never paid is not declared. Rents marked paid without a
// payment date, due in the period, are listed apart by property (their due
// dates): they cannot be placed in a month.
struct Pagamentos {
    PorMes porMes;
    QHash<qint64, QList<QDate>> semData;
};
Pagamentos alugueisPagos(db::Database& banco, const QDate& de, const QDate& ate);

// The agency's fee (`C_Debitos`.`Valor`) of each rent paid in the period, in
// the month the rent was paid: the agency takes its fee out of that payment.
PorMes comissoesRecebidas(db::Database& banco, const QDate& de, const QDate& ate);

struct Lote {
    double loteamento = 0;
    QString quadra;
    double lote = 0;
    qint64 cliente = 0;
    Currency valor;
    QString endereco;
    QString cep;  // the lot's own postal code
    QDate inicio; // the start of its sale (first instalment); invalid: none
};

// The lots of a status, of one subdivision or of every one (code >= 1), in
// block and lot order.
QList<Lote> lotes(db::Database& banco, double status, std::optional<double> loteamento);

// The lots of any other status, or of none, of one subdivision or of every
// one: their key (chaveLote) and status (nullopt: none).
struct LoteDeOutroStatus {
    QString chave;
    std::optional<double> status;
};
QList<LoteDeOutroStatus> lotesDeOutroStatus(db::Database& banco, double status, std::optional<double> loteamento);

// Where a subdivision lies: `Loteamento`.`Cidade` and `Estado` by `Codigo`.
struct Local {
    QString cidade, uf;
};
QHash<qint64, Local> locaisLoteamentos(db::Database& banco);

// A lot's sale contract (`Contrato` of the kind "Lote"): its number
// (`Codigo`), date (`Data`) and buyer (`Comprador`).
struct ContratoLote {
    qint64 codigo = 0;
    QDate data;
    qint64 comprador = 0;
};
// Every lot sale contract by the lot's key (chaveLote), the latest first (by
// date, then number). A contract whose lot is not a number names no lot.
QHash<QString, QList<ContratoLote>> contratosLotes(db::Database& banco);

// A lot's key among the instalments: subdivision, block (ignoring case and
// outer blanks) and lot.
QString chaveLote(double loteamento, const QString& quadra, double lote);

// The column list of a hand-written SELECT from the field constants, as the
// columns are stored ({campos::Clientes::Codigo, campos::Clientes::Nome}:
// "codigo, nome").
QString colunas(std::initializer_list<const char*> nomes);
// What each lot's buyer paid in the period (the amount paid in the year):
// the sum of `Pago` of the instalments whose `Dt_pagamento` lies in it, by
// lot; instalments marked paid without a date, due in the period, listed
// apart (their due dates).
struct PagamentosLotes {
    QHash<QString, Currency> pago;
    QHash<QString, QList<QDate>> semData;
};
PagamentosLotes parcelasPagasPorLote(db::Database& banco, const QDate& de, const QDate& ate);

} // namespace dimobsql

namespace dimobsql {

// The choices of the form's lookups: `Status` (Codigo, Status) and
// `Loteamento` (Codigo, Loteamento), by name.
struct Opcao {
    double codigo = 0;
    QString nome;
};
QList<Opcao> listaStatus(db::Database& banco);
QList<Opcao> listaLoteamentos(db::Database& banco);

} // namespace dimobsql
