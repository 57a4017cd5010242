// Internal to platform/db: what differs between SQLite and PostgreSQL, in one
// place (column types, transactions, null order, value binding, the support
// functions and the AutoInc counter).
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>

namespace db::interno {

// Whether a bound value goes to the database as NULL: an invalid or null
// variant, and also a null text, byte array, date or time held in a variant
// (Qt 6's QVariant::isNull() answers false for those; Qt's drivers bind them
// as NULL, and so does every path of ours).
bool valorNulo(const QVariant& valor);

class Dialeto {
public:
    virtual ~Dialeto() = default;
    virtual bool ehPostgres() const = 0;

    virtual QString tipoColuna(const DefCampo& campo) const = 0;
    virtual QString definicaoRid() const = 0;
    virtual QString comandoIniciar(bool somenteLeitura) const = 0;
    virtual QString comandoSomenteLeitura(bool ligado) const = 0;

    // Order suffixes that put nulls first in ascending order on both backends.
    virtual QString sufixoAsc() const = 0;
    virtual QString sufixoDesc() const = 0;
    // One column of an index over `expr`; whether indexes need the row id appended.
    virtual QString colunaIndice(const QString& expr) const = 0;
    virtual bool ridNoIndice() const = 0;

    // How a stored column is selected (PostgreSQL timestamps as text: the driver
    // would move them across time zones).
    virtual QString selecao(const DefCampo& campo, const QString& coluna) const { return coluna; }
    // A value in the in-memory form, as the driver binds it.
    virtual QVariant paraBanco(const QVariant& valor) const = 0;
    // INSERT ... RETURNING the row id (else the driver's last insert id).
    virtual bool usaReturning() const = 0;

    // The support objects (AutoInc counters, nivo_dobra), run by criarTabela.
    virtual QStringList comandosSuporte() const = 0;
    // The AutoInc counter of one column. PostgreSQL: `esquema` is the schema
    // the table lives in; the trigger functions name every object of theirs
    // with it, so that they run under any search path (a restore runs with an
    // empty one).
    virtual QStringList comandosAutoInc(const QString& tabela, const QString& coluna, const QString& esquema) const = 0;
    // The counters a copy of a table carries (copia.h): the last row id and the
    // last AutoInc code given, each the greater of the counter kept and the
    // highest value stored (a select without parameters); and the statements
    // that move one forward to the bound value (never back).
    virtual QString sqlUltimoRid(const QString& tabela) const = 0;
    virtual QStringList comandosAvancarRid(const QString& tabela) const = 0;
    virtual QString sqlUltimoAutoInc(const QString& tabela, const QString& coluna) const = 0;
    virtual QStringList comandosAvancarAutoInc(const QString& tabela, const QString& coluna) const = 0;
    // Statements with one bound parameter, the physical table name.
    virtual QString sqlExisteTabela() const = 0;
    virtual QString sqlColunas() const = 0; // name, type, length
};

std::unique_ptr<Dialeto> dialetoSqlite();
std::unique_ptr<Dialeto> dialetoPostgres();

// A value as the driver returned it, in the in-memory form of `tipo`.
QVariant deBanco(const QVariant& bruto, TipoCampo tipo);
// A text as a SQL string literal, for the DDL that cannot bind (our own names only).
QString literal(const QString& texto);

} // namespace db::interno
