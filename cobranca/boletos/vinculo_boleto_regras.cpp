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

// The untied rows holding a number, with their tenant or buyer; only those of
// key `chave` when given.
QHash<QString, QList<RegistroSemVinculo>> lerRegistros(db::Database& banco, const QString& chave)
{
    QHash<QString, QList<RegistroSemVinculo>> r;
    const QString filtro = chave.isEmpty() ? QString() : QStringLiteral(" AND x.nossonumero LIKE ?");
    // Leading zeros and blanks aside, the text ends with the number's digits.
    const QVariantList valores =
        chave.isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("%") + chave + QStringLiteral("%")};
    // Each table's untied rows: code, number, due date, payment date, the
    // tenant or buyer and the name, then the columns that name the row to the
    // clerk. `junta` joins the property or the lot (x is the row).
    const auto ler = [&](const QString& tabela, const QString& junta, const QString& colunas, bool aluguel,
                         auto&& nomeDaLinha) {
        db::Query q(banco, QStringLiteral("SELECT x.codigo, x.nossonumero, x.vencimento, x.dt_pagamento, d.cliente, "
                                          "c.nome, %1 FROM %2 x %3 LEFT JOIN clientes c ON c.codigo = d.cliente "
                                          "WHERE x.boleto IS NULL AND x.nossonumero IS NOT NULL AND "
                                          "x.nossonumero <> ''")
                                   .arg(colunas, tabela, junta) +
                               filtro + QStringLiteral(" ORDER BY x.codigo"));
        for (const QVariant& v : valores)
            q.addBindValue(v);
        q.open();
        for (; !q.eof(); q.next()) {
            const QString k = vinculoboletos::chaveNumero(q.field(1).asString());
            if (k.isEmpty() || (!chave.isEmpty() && k != chave))
                continue;
            const qint64 codigo = q.field(0).asLargeInt();
            const qint64 pessoa = q.field(4).isNull() ? 0 : q.field(4).asLargeInt();
            QList<RegistroSemVinculo>& doNumero = r[k];
            // A row joined to two lot rows naming different buyers: its buyer is not known.
            if (!doNumero.isEmpty() && doNumero.last().aluguel == aluguel && doNumero.last().codigo == codigo) {
                if (doNumero.last().pessoa != pessoa) {
                    doNumero.last().pessoa = 0;
                    doNumero.last().nome.clear();
                }
                continue;
            }
            doNumero.append({aluguel, codigo, nomeDaLinha(q) + QLatin1Char(' ') + mes(q.field(2).asDate()),
                             q.field(3).asDate(), pessoa, q.field(5).asString().simplified()});
        }
    };
    ler(QStringLiteral("alugueis"), QStringLiteral("LEFT JOIN imoveis d ON d.codigo = x.imovel"),
        QStringLiteral("x.imovel"), true,
        [](db::Query& q) { return QStringLiteral("aluguel do imóvel %1").arg(inteiro(q.field(6))); });
    ler(QStringLiteral("parcelamento"),
        QStringLiteral("LEFT JOIN lotes_ d ON d.loteamento = x.loteamento AND d.quadra = x.quadra AND d.lote = "
                       "x.lote"),
        QStringLiteral("x.loteamento, x.quadra, x.lote"), false, [](db::Query& q) {
            return QStringLiteral("parcela do loteamento %1, quadra %2, lote %3")
                .arg(inteiro(q.field(6)), q.field(7).asString().trimmed(), inteiro(q.field(8)));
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

// Rows of other people, each with whose it is.
QString listaDeOutros(const QList<RegistroSemVinculo>& registros)
{
    QStringList l;
    for (const RegistroSemVinculo& r : registros) {
        const QString deQuem = !r.nome.isEmpty() ? QStringLiteral("de ") + r.nome
                               : r.aluguel       ? QStringLiteral("sem um locatário certo no cadastro")
                                                 : QStringLiteral("sem um comprador certo no cadastro");
        l << QStringLiteral("%1, %2 (%3)").arg(r.onde, deQuem, situacao(r));
    }
    return l.join(QStringLiteral("; "));
}

// The rows of other people holding the number, named as theirs.
QString deOutraPessoa(const QList<RegistroSemVinculo>& deOutros)
{
    if (deOutros.isEmpty())
        return {};
    return QStringLiteral("; o nosso número também está, sem vínculo, em registro de outra pessoa, que este boleto "
                          "não paga: ") +
           listaDeOutros(deOutros);
}

QString ondeRegistrar(const QList<RegistroSemVinculo>& registros, bool soEmAberto)
{
    bool aluguel = false, parcela = false;
    for (const RegistroSemVinculo& r : registros)
        if (!soEmAberto || !r.pagoEm.isValid())
            (r.aluguel ? aluguel : parcela) = true;
    QStringList onde;
    if (aluguel)
        onde << QStringLiteral("no controle de aluguéis");
    if (parcela)
        onde << QStringLiteral("no controle de parcelas");
    return onde.join(QStringLiteral(" ou "));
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

RegistrosDoNumero separarPorSacado(const QList<RegistroSemVinculo>& registros, qint64 sacado)
{
    RegistrosDoNumero r;
    for (const RegistroSemVinculo& x : registros)
        (sacado != 0 && x.pessoa == sacado ? r.doSacado : r.deOutros).append(x);
    return r;
}

QString motivoSemVinculo(const QString& numero, const QString& sacado, const QList<RegistroSemVinculo>& doSacado,
                         const QList<RegistroSemVinculo>& deOutros)
{
    const QString onde = ondeRegistrar(doSacado, true);
    if (onde.isEmpty())
        return {};
    const QString deQuem = sacado.trimmed().isEmpty() ? QString() : QStringLiteral(", de %1,").arg(sacado.simplified());
    return QStringLiteral("o boleto de nosso número %1%2 não está vinculado a nenhum aluguel ou parcela, e o nosso "
                          "número está sem vínculo em: %3; nada foi pago com ele: registre o pagamento %4; depois "
                          "disso o \"Boleto Pago\" ou o retorno fecham este boleto sem novo lançamento no caixa")
               .arg(numero, deQuem, lista(doSacado), onde) +
           deOutraPessoa(deOutros);
}

QString textoFechamento(const QString& numero, const QList<RegistroSemVinculo>& doSacado,
                        const QList<RegistroSemVinculo>& deOutros)
{
    return QStringLiteral("o boleto não está vinculado a nenhum aluguel ou parcela e o nosso número %1 está em: %2; "
                          "esse pagamento foi mantido, o boleto foi fechado sem pagar nada e nada foi lançado no caixa "
                          "por ele")
               .arg(numero, lista(doSacado)) +
           deOutraPessoa(deOutros);
}

QString textoSemRegistro(const QString& numero, const QList<RegistroSemVinculo>& deOutros)
{
    const QString nada = QStringLiteral("nenhum aluguel ou parcela foi pago com este boleto, que não está vinculado "
                                        "a nenhum");
    if (deOutros.isEmpty())
        return nada;
    return nada + QStringLiteral("; o nosso número %1 está, sem vínculo, em registro de outra pessoa: %2; se este "
                                 "boleto pagou um deles, registre o pagamento %3")
                      .arg(numero, listaDeOutros(deOutros), ondeRegistrar(deOutros, false));
}

Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo)
{
    Vinculados r;
    r.alugueis = codigos(banco, QStringLiteral("SELECT codigo FROM alugueis WHERE boleto = ? ORDER BY codigo"),
                         {double(codigo)});
    r.parcelas = codigos(banco, QStringLiteral("SELECT codigo FROM parcelamento WHERE boleto = ? ORDER BY codigo"),
                         {double(codigo)});
    const QVariantList boleto =
        banco.linha(QStringLiteral("SELECT b.nossonumero, c.nome, b.sacado FROM boletos b LEFT JOIN clientes c ON "
                                   "c.codigo = b.sacado WHERE b.codigo = ?"),
                    {double(codigo)});
    const QVariant numero = boleto.value(0);
    const QString chave =
        numero.isValid() && !numero.isNull() ? vinculoboletos::chaveNumero(numero.toDouble()) : QString();
    if (r.alugueis.size() + r.parcelas.size() > 1) {
        r.recusa = motivoVariosVinculos(chave, int(r.alugueis.size()), int(r.parcelas.size()));
    } else if (r.vazio() && !chave.isEmpty()) {
        const QVariant sacado = boleto.value(2);
        RegistrosDoNumero registros = separarPorSacado(lerRegistros(banco, chave).value(chave),
                                                       sacado.isValid() && !sacado.isNull() ? sacado.toLongLong() : 0);
        r.semVinculo = std::move(registros.doSacado);
        r.deOutros = std::move(registros.deOutros);
        r.recusa = motivoSemVinculo(chave, boleto.value(1).toString(), r.semVinculo, r.deOutros);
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
