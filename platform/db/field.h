// One field of a table or query: its declaration and typed access to the value
// of the current record (or of the record being edited).
//
// Getters of a null value give the type's zero ("", 0, a null QDate, false);
// isNull() tells null apart. Setters need the table in edit or insert state
// and convert as valores.h says: a bad date or number text, or a text longer
// than a String(n), throws db::Erro with a Portuguese message and leaves the
// value unchanged.
#pragma once

#include "platform/db/definicao.h"
#include "platform/db/valores.h"
#include "platform/text/currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

namespace db {

// What a Field reads and writes through (Table and Query implement it).
class FonteCampos {
public:
    virtual ~FonteCampos() = default;
    virtual QVariant valorCampo(int indice) const = 0;
    virtual QVariant valorAntigoCampo(int indice) const = 0;
    // `valor` is already in the field's in-memory form.
    virtual void definirCampo(int indice, const QVariant& valor) = 0;
    virtual bool campoSomenteLeitura(int indice) const = 0;
};

class Field {
public:
    Field(FonteCampos& fonte, int indice, DefCampo def);

    const QString& nome() const { return m_def.nome; } // declared spelling ("Proprietário")
    TipoCampo tipo() const { return m_def.tipo; }
    int tamanho() const { return m_def.tamanho; }
    int indice() const { return m_indice; } // position in declared order
    const DefCampo& definicao() const { return m_def; }
    // AutoInc and Lookup fields, and every field of a query.
    bool somenteLeitura() const;

    bool isNull() const;
    void clear();

    // The value in its in-memory form (valores.h); invalid when null.
    QVariant value() const;
    void setValue(const QVariant& valor, Excesso excesso = Excesso::Recusar);
    // The value when the edit began (the stored value while browsing).
    QVariant oldValue() const;

    QString asString() const;
    void setAsString(const QString& texto, Excesso excesso = Excesso::Recusar);
    double asFloat() const;
    void setAsFloat(double valor);
    int asInteger() const;
    void setAsInteger(int valor);
    qint64 asLargeInt() const;
    Currency asCurrency() const;
    void setAsCurrency(const Currency& valor);
    QDate asDate() const;
    void setAsDate(const QDate& valor);
    QTime asTime() const;
    void setAsTime(const QTime& valor);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& valor);
    bool asBoolean() const;
    void setAsBoolean(bool valor);
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray& valor);

    // What a grid shows: dd/mm/yyyy, money "1.234,56", the shown boolean text.
    QString displayText() const;
    // A boolean's shown texts ("Sim", "Não").
    std::pair<QString, QString> textosMostrados() const { return textosBooleanos(m_def); }

private:
    void definir(const QVariant& valor, Excesso excesso);

    FonteCampos* m_fonte;
    int m_indice;
    DefCampo m_def;
};

} // namespace db
