#include "cobranca/boletos/vinculo_boleto_regras.h"

#include "modelo/campos.h"
#include "modelo/vinculo_boletos.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/trava.h"

#include <QtCore/QStringList>
#include <cmath>

namespace boletos {

namespace {

QList<qint64> codigos(db::Database& banco, const QString& sql, const QVariantList& valores)
{
    QList<qint64> r;
    db::Query q(banco, sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.open();
    for (; !q.eof(); q.next())
        r.append(q.field(0).asLargeInt());
    return r;
}

QString inteiro(const db::Field& f)
{
    return f.isNull() ? QString() : QString::number(std::llround(f.asFloat()));
}

QString mes(const QDate& d)
{
    return d.isValid() ? QStringLiteral("de ") + d.toString(QStringLiteral("MM/yyyy"))
                       : QStringLiteral("sem vencimento");
}

// The untied rows holding a number; only those of key `chave` when given.
QHash<QString, QList<RegistroSemVinculo>> lerRegistros(db::Database& banco, const QString& chave)
{
    QHash<QString, QList<RegistroSemVinculo>> r;
    const QString filtro = chave.isEmpty() ? QString() : QStringLiteral(" AND nossonumero LIKE ?");
    // Leading zeros and blanks aside, the text ends with the number's digits.
    const QVariantList valores =
        chave.isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("%") + chave + QStringLiteral("%")};
    // Each table's untied rows: code, number, due date, payment date, then
    // the columns that name the row to the clerk.
    const auto ler = [&](const QString& tabela, const QString& colunas, bool aluguel, auto&& nomeDaLinha) {
        db::Query q(banco, QStringLiteral("SELECT codigo, nossonumero, vencimento, dt_pagamento, %1 FROM %2 WHERE "
                                          "boleto IS NULL AND nossonumero IS NOT NULL AND nossonumero <> ''")
                                   .arg(colunas, tabela) +
                               filtro + QStringLiteral(" ORDER BY codigo"));
        for (const QVariant& v : valores)
            q.addBindValue(v);
        q.open();
        for (; !q.eof(); q.next()) {
            const QString k = vinculoboletos::chaveNumero(q.field(1).asString());
            if (k.isEmpty() || (!chave.isEmpty() && k != chave))
                continue;
            r[k].append({aluguel, q.field(0).asLargeInt(), nomeDaLinha(q) + QLatin1Char(' ') + mes(q.field(2).asDate()),
                         q.field(3).asDate()});
        }
    };
    ler(QStringLiteral("alugueis"), QStringLiteral("imovel"), true,
        [](db::Query& q) { return QStringLiteral("aluguel do imóvel %1").arg(inteiro(q.field(4))); });
    ler(QStringLiteral("parcelamento"), QStringLiteral("loteamento, quadra, lote"), false, [](db::Query& q) {
        return QStringLiteral("parcela do loteamento %1, quadra %2, lote %3")
            .arg(inteiro(q.field(4)), q.field(5).asString().trimmed(), inteiro(q.field(6)));
    });
    return r;
}

QString situacao(const RegistroSemVinculo& r)
{
    if (!r.pagoEm.isValid())
        return QStringLiteral("em aberto");
    return (r.aluguel ? QStringLiteral("pago em %1") : QStringLiteral("paga em %1"))
        .arg(r.pagoEm.toString(QStringLiteral("dd/MM/yyyy")));
}

QString lista(const QList<RegistroSemVinculo>& registros)
{
    QStringList l;
    for (const RegistroSemVinculo& r : registros)
        l << QStringLiteral("%1 (%2)").arg(r.onde, situacao(r));
    return l.join(QStringLiteral("; "));
}

} // namespace

QString motivoVariosVinculos(const QString& numero, int alugueis, int parcelas)
{
    QStringList onde;
    if (alugueis > 0)
        onde << QStringLiteral("no controle de aluguéis");
    if (parcelas > 0)
        onde << QStringLiteral("no controle de parcelas");
    return QStringLiteral("o boleto de nosso número %1 está vinculado a %2 aluguéis e parcelas, e um boleto paga um "
                          "só; nada foi pago com ele: registre o pagamento %3")
        .arg(numero)
        .arg(alugueis + parcelas)
        .arg(onde.join(QStringLiteral(" ou ")));
}

QHash<QString, QList<RegistroSemVinculo>> registrosSemVinculo(db::Database& banco)
{
    return lerRegistros(banco, QString());
}

QString motivoSemVinculo(const QString& numero, const QString& sacado, const QList<RegistroSemVinculo>& registros)
{
    bool aluguel = false, parcela = false;
    for (const RegistroSemVinculo& r : registros)
        if (!r.pagoEm.isValid())
            (r.aluguel ? aluguel : parcela) = true;
    if (!aluguel && !parcela)
        return {};
    QStringList onde;
    if (aluguel)
        onde << QStringLiteral("no controle de aluguéis");
    if (parcela)
        onde << QStringLiteral("no controle de parcelas");
    const QString deQuem = sacado.trimmed().isEmpty() ? QString() : QStringLiteral(", de %1,").arg(sacado.trimmed());
    return QStringLiteral("o boleto de nosso número %1%2 não está vinculado a nenhum aluguel ou parcela, e o nosso "
                          "número está sem vínculo em: %3; nada foi pago com ele: registre o pagamento %4; depois "
                          "disso o \"Boleto Pago\" ou o retorno fecham este boleto sem novo lançamento no caixa")
        .arg(numero, deQuem, lista(registros), onde.join(QStringLiteral(" ou ")));
}

QString textoFechamento(const QString& numero, const QList<RegistroSemVinculo>& registros)
{
    return QStringLiteral("o boleto não está vinculado a nenhum aluguel ou parcela e o nosso número %1 está em: %2; "
                          "esse pagamento foi mantido, o boleto foi fechado sem pagar nada e nada foi lançado no caixa "
                          "por ele")
        .arg(numero, lista(registros));
}

Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo)
{
    Vinculados r;
    r.alugueis = codigos(banco, QStringLiteral("SELECT codigo FROM alugueis WHERE boleto = ? ORDER BY codigo"),
                         {double(codigo)});
    r.parcelas = codigos(banco, QStringLiteral("SELECT codigo FROM parcelamento WHERE boleto = ? ORDER BY codigo"),
                         {double(codigo)});
    const QVariantList boleto =
        banco.linha(QStringLiteral("SELECT b.nossonumero, c.nome FROM boletos b LEFT JOIN clientes c ON c.codigo = "
                                   "b.sacado WHERE b.codigo = ?"),
                    {double(codigo)});
    const QVariant numero = boleto.value(0);
    const QString chave =
        numero.isValid() && !numero.isNull() ? vinculoboletos::chaveNumero(numero.toDouble()) : QString();
    if (r.alugueis.size() + r.parcelas.size() > 1) {
        r.recusa = motivoVariosVinculos(chave, int(r.alugueis.size()), int(r.parcelas.size()));
    } else if (r.vazio() && !chave.isEmpty()) {
        r.semVinculo = lerRegistros(banco, chave).value(chave);
        r.recusa = motivoSemVinculo(chave, boleto.value(1).toString(), r.semVinculo);
    }
    return r;
}

Vinculados vinculadosAoBoletoTravados(db::Database& banco, qint64 codigo)
{
    const Vinculados antes = vinculadosAoBoleto(banco, codigo);
    for (const RegistroSemVinculo& r : antes.semVinculo)
        db::travarLinhas(
            banco, QString::fromLatin1(r.aluguel ? campos::Alugueis::TABELA : campos::Parcelamento::TABELA),
            QString::fromLatin1(r.aluguel ? campos::Alugueis::Codigo : campos::Parcelamento::Codigo), double(r.codigo));
    return antes.semVinculo.isEmpty() ? antes : vinculadosAoBoleto(banco, codigo);
}

void desvincularBoleto(db::Database& banco, qint64 codigo)
{
    const Vinculados v = vinculadosAoBoleto(banco, codigo);
    for (const qint64 a : v.alugueis)
        banco.executar(QStringLiteral("UPDATE alugueis SET boleto = NULL, nossonumero = NULL WHERE codigo = ?"),
                       {double(a)});
    for (const qint64 p : v.parcelas)
        banco.executar(QStringLiteral("UPDATE parcelamento SET boleto = NULL, nossonumero = NULL WHERE codigo = ?"),
                       {double(p)});
}

} // namespace boletos
