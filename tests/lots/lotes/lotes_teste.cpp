/*
 * Writes subdivisions, lots and instalments by SQL statement and reads the instalments of one lot
 * back as plain values for comparison. Because the writers bypass the data module's table objects,
 * a test must refresh those tables before a screen can be expected to show the rows. The reader
 * goes to the database as well, so it reports what was stored and not what a screen holds. The
 * money helpers turn literals into amounts and add up a plan.
 */
#include "tests/lots/lotes/lotes_teste.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <cmath>

namespace lotesteste {

// An instalment is found by subdivision, block and lot number, not by the lot's record code. A lot
// without instalments gives an empty list.
QList<Parcela> parcelasDoLote(db::Database& banco, qint64 loteamento, const QString& quadra, qint64 lote)
{
    db::Query q(banco, QStringLiteral("SELECT * FROM parcelamento WHERE loteamento = ? AND quadra = ? AND lote = ? "
                                      "ORDER BY codigo"));
    // The column types come from the schema's definition and are set before the query is opened
    // and its fields are read.
    q.setTipos(*esquema::porTabela(QStringLiteral("Parcelamento")));
    q.addBindValue(static_cast<double>(loteamento));
    q.addBindValue(quadra);
    q.addBindValue(static_cast<double>(lote));
    q.open();
    QList<Parcela> r;
    for (; !q.eof(); q.next()) {
        Parcela p;
        p.parcela = q.campo(campos::Parcelamento::Parcela).asString();
        p.ano = q.campo(campos::Parcelamento::Ano).asInteger();
        p.mes = q.campo(campos::Parcelamento::Mes).asString();
        p.vencimento = q.campo(campos::Parcelamento::Vencimento).asDate();
        p.pagar = q.campo(campos::Parcelamento::Pagar).asCurrency();
        // The key is stored as a floating-point number; rounding it to an integer first gives
        // plain digits such as 345712, without exponent or decimals.
        p.barras = QString::number(std::llround(q.campo(campos::Parcelamento::Barras).asFloat()));
        p.loteamento = std::llround(q.campo(campos::Parcelamento::Loteamento).asFloat());
        p.quadra = q.campo(campos::Parcelamento::Quadra).asString();
        p.lote = std::llround(q.campo(campos::Parcelamento::Lote).asFloat());
        p.dtCadastro = q.campo(campos::Parcelamento::Dt_Cadastro).asDate();
        r << p;
    }
    return r;
}

void criarLoteamento(db::Database& banco, qint64 codigo, const QString& nome)
{
    banco.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, ?)"), {codigo, nome});
}

void criarLote(db::Database& banco, qint64 codigo, qint64 loteamento, const QString& quadra, qint64 lote, int status)
{
    // Client 0 stands for a lot without a buyer.
    banco.executar(
        QStringLiteral("INSERT INTO lotes_ (codigo, loteamento, quadra, lote, cliente, status) "
                       "VALUES (?, ?, ?, ?, 0, ?)"),
        {codigo, static_cast<double>(loteamento), quadra, static_cast<double>(lote), static_cast<double>(status)});
}

void criarParcela(db::Database& banco, qint64 loteamento, const QString& quadra, qint64 lote, double barras,
                  const QDate& pagamento)
{
    // The amount 100, the due date and the label 1/1 are fixed. An invalid payment date is bound
    // as a null of type date, which leaves the instalment unpaid.
    banco.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, barras, pagar, vencimento, "
                                  "dt_pagamento, parcela) VALUES (?, ?, ?, ?, 100, ?, ?, '1/1')"),
                   {static_cast<double>(loteamento), quadra, static_cast<double>(lote), barras, QDate(2024, 1, 10),
                    pagamento.isValid() ? QVariant(pagamento) : QVariant(QMetaType(QMetaType::QDate))});
}

Currency reais(const char* texto)
{
    // The parse result is dereferenced unchecked, so the literal must be a valid amount.
    return *Currency::parse(QString::fromUtf8(texto));
}

Currency soma(const QList<Parcela>& parcelas)
{
    Currency s;
    for (const Parcela& p : parcelas)
        s = s + p.pagar;
    return s;
}

} // namespace lotesteste
