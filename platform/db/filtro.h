// A filter over a table's fields: comparisons joined by and/or/not, compiled
// to SQL with every value bound (never glued into the text).
//
//   auto f = db::Filtro::igual("Quadra", "A") && db::Filtro::igual("Lote", 3);
//   auto g = db::Filtro::analisar("Pago <> True and Vencimento < '17/12/2026'");
//
// Values are converted to the field's type as a clerk's text would be
// ("17/12/2026" for a Date, "True"/"Sim" for a Boolean, 5 or "5" for numbers).
// Blank rules, which the stored filters and the screens' searches rely on:
// - "Campo <> v" also takes the rows where Campo is null (a blank differs from
//   every value); "=", "<", "<=", ">", ">=" never take a null.
// - For text fields an empty text and null are the same blank: "Nome = ''" and
//   "Nome is null" take both, "Nome <> ''" and "Nome is not null" neither.
// - "Campo = null" is "Campo is null"; "Campo <> null" is "is not null".
// Text comparisons ignore case (and the accents of Portuguese letters) when the
// table's filters are case-insensitive (DefTabela::filtroSemCaixa).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {

class Filtro {
public:
    enum class Op {
        Tudo, // the empty filter: every row
        Igual,
        Diferente,
        Menor,
        MenorIgual,
        Maior,
        MaiorIgual,
        Como,      // SQL LIKE with % and _ ("Nome like 'Jo%'")
        ComecaCom, // text starting with the value ("Nome = 'Jo*'" in filter texts)
        Nulo,
        NaoNulo,
        E,
        Ou,
        Nao,
    };

    Filtro() = default;

    static Filtro comparar(const QString& campo, Op op, const QVariant& valor);
    static Filtro igual(const QString& campo, const QVariant& valor) { return comparar(campo, Op::Igual, valor); }
    static Filtro diferente(const QString& campo, const QVariant& valor)
    {
        return comparar(campo, Op::Diferente, valor);
    }
    static Filtro menor(const QString& campo, const QVariant& valor) { return comparar(campo, Op::Menor, valor); }
    static Filtro menorIgual(const QString& campo, const QVariant& valor)
    {
        return comparar(campo, Op::MenorIgual, valor);
    }
    static Filtro maior(const QString& campo, const QVariant& valor) { return comparar(campo, Op::Maior, valor); }
    static Filtro maiorIgual(const QString& campo, const QVariant& valor)
    {
        return comparar(campo, Op::MaiorIgual, valor);
    }
    static Filtro como(const QString& campo, const QString& padrao) { return comparar(campo, Op::Como, padrao); }
    static Filtro comecaCom(const QString& campo, const QString& prefixo)
    {
        return comparar(campo, Op::ComecaCom, prefixo);
    }
    static Filtro nulo(const QString& campo) { return comparar(campo, Op::Nulo, {}); }
    static Filtro naoNulo(const QString& campo) { return comparar(campo, Op::NaoNulo, {}); }
    static Filtro e(const QList<Filtro>& partes);
    static Filtro ou(const QList<Filtro>& partes);
    static Filtro nao(const Filtro& parte);

    Filtro operator&&(const Filtro& outro) const { return e({*this, outro}); }
    Filtro operator||(const Filtro& outro) const { return ou({*this, outro}); }
    Filtro operator!() const { return nao(*this); }

    // Parses a filter text as the screens and the stored settings write them: "Codigo = 5",
    // "Quadra = 'A' and Lote = 3", "Pago <> True", "Nome = 'D''Ávila'",
    // "Data = '17/12/2026'", "Dt_pagamento is null", "not (A = 1 or B = 2)".
    // Names are checked when the filter is applied to a table. Throws
    // db::Erro (Filtro) on bad syntax, and on a text whose parentheses and
    // "not" nest deeper than ProfundidadeMaxima.
    static Filtro analisar(const QString& texto);
    static constexpr int ProfundidadeMaxima = 100;

    bool vazio() const { return m_op == Op::Tudo; }
    Op op() const { return m_op; }
    const QString& campo() const { return m_campo; }
    const QVariant& valor() const { return m_valor; }
    const QList<Filtro>& partes() const { return m_partes; }

    // A readable form, for messages and tests: (Quadra = "A" AND Lote = 3).
    QString descrever() const;

private:
    Op m_op = Op::Tudo;
    QString m_campo;
    QVariant m_valor;
    QList<Filtro> m_partes;
};

} // namespace db
