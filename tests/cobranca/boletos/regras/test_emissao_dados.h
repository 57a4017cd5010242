// Rows for the slip tests, written straight into the tables (no save rule):
// bank accounts, people, properties with their rents, lots with their
// instalments, and slips.
#pragma once

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace emissaoteste {

// Every row of a select, column values in order.
inline QList<QVariantList> linhas(db::Database& b, const QString& sql, const QVariantList& valores = {})
{
    db::Query q(b, sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.open();
    QList<QVariantList> r;
    for (; !q.eof(); q.next()) {
        QVariantList l;
        for (int i = 0; i < q.fieldCount(); ++i)
            l << q.field(i).value();
        r << l;
    }
    return r;
}

inline qint64 ultimo(db::Database& b, const char* tabela)
{
    return b.valor(QStringLiteral("SELECT MAX(codigo) FROM ") + QString::fromLatin1(tabela)).toLongLong();
}

inline int conta(db::Database& b, double nossoNumero, double documento, const QString& instrucoes = {})
{
    b.executar(QStringLiteral("INSERT INTO cfgboleto (banconome, banconumero, nossonumero, numerodocumento, "
                              "instrucoes) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("Banco do Brasil"), QStringLiteral("001"), nossoNumero, documento, instrucoes});
    return int(ultimo(b, "cfgboleto"));
}

// People and properties carry their code (no counter of the database).
inline qint64 pessoa(db::Database& b, const QString& nome)
{
    const qint64 codigo = ultimo(b, "clientes") + 1;
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"), {codigo, nome});
    return codigo;
}

inline qint64 imovel(db::Database& b, const QVariant& cliente, double desconto = 0)
{
    const qint64 codigo = ultimo(b, "imoveis") + 1;
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, desconto) VALUES (?, ?, ?)"),
               {codigo, cliente, desconto});
    return codigo;
}

struct Aluguel {
    qint64 imovel = 0;
    QDate vencimento;
    double pagar = 0, credito = 0, debito = 0, agua = 0, iptu = 0, taxaLixo = 0, cond = 0, seguro = 0, luz = 0;
    QVariant dtPagamento = QVariant(QMetaType(QMetaType::QDate));
    QVariant nossoNumero = QVariant(QMetaType(QMetaType::QString));
};

inline qint64 aluguel(db::Database& b, const Aluguel& a)
{
    b.executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, credito, debito, agua, iptu, "
                              "taxalixo, cond, seguro, luz, dt_pagamento, nossonumero) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {a.imovel, a.vencimento, a.pagar, a.credito, a.debito, a.agua, a.iptu, a.taxaLixo, a.cond, a.seguro,
                a.luz, a.dtPagamento, a.nossoNumero});
    return ultimo(b, "alugueis");
}

inline void lote(db::Database& b, int loteamento, const QString& quadra, int numero, const QVariant& cliente)
{
    b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
               {loteamento, quadra, numero, cliente});
}

inline qint64 parcela(db::Database& b, int loteamento, const QString& quadra, int lote, const QDate& vencimento,
                      double pagar, const QVariant& dtPagamento = QVariant(QMetaType(QMetaType::QDate)))
{
    b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, vencimento, pagar, dt_pagamento) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {loteamento, quadra, lote, vencimento, pagar, dtPagamento});
    return ultimo(b, "parcelamento");
}

inline qint64 boleto(db::Database& b, int conta, double nossoNumero, const QDate& vencimento, bool pago,
                     double valor = 100, const QVariant& sacado = {})
{
    b.executar(QStringLiteral("INSERT INTO boletos (banco, nossonumero, documento, vencimento, data, valor, pago, "
                              "sacado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {conta, nossoNumero, nossoNumero, vencimento, vencimento.addDays(-20), valor, pago, sacado});
    return ultimo(b, "boletos");
}

} // namespace emissaoteste
