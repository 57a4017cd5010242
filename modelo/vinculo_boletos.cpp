#include "modelo/vinculo_boletos.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <cmath>

namespace vinculoboletos {

namespace {

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

struct Boleto {
    qint64 codigo = 0;
    qint64 sacado = 0; // 0: none
};

// An untied row holding a number, with its tenant or buyer.
struct Linha {
    bool aluguel = true;
    qint64 codigo = 0;
    QString numero;
    QString chave;
    qint64 pessoa = 0; // 0: unknown, or more than one lot row names a buyer
};

qint64 codigoOuZero(const db::Field& f)
{
    return f.isNull() ? 0 : f.asLargeInt();
}

QHash<QString, QList<Boleto>> boletosPorNumero(db::Database& banco)
{
    QHash<QString, QList<Boleto>> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, nossonumero, sacado FROM boletos WHERE nossonumero IS NOT NULL "
                                      "ORDER BY codigo"));
    q.open();
    for (; !q.eof(); q.next())
        r[chaveNumero(q.field(1).asFloat())].append({q.field(0).asLargeInt(), codigoOuZero(q.field(2))});
    return r;
}

QSet<qint64> boletosComVinculo(db::Database& banco)
{
    QSet<qint64> r;
    for (const char* sql : {"SELECT boleto FROM alugueis WHERE boleto IS NOT NULL",
                            "SELECT boleto FROM parcelamento WHERE boleto IS NOT NULL"}) {
        db::Query q(banco, QString::fromLatin1(sql));
        q.open();
        for (; !q.eof(); q.next())
            r.insert(q.field(0).asLargeInt());
    }
    return r;
}

// The untied rows holding a number, rents first, each table in code order.
QList<Linha> semVinculo(db::Database& banco)
{
    QList<Linha> r;
    const struct {
        bool aluguel;
        const char* sql;
    } consultas[] = {
        {true, "SELECT a.codigo, a.nossonumero, i.cliente FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
               "WHERE a.boleto IS NULL AND a.nossonumero IS NOT NULL AND a.nossonumero <> '' ORDER BY a.codigo"},
        {false, "SELECT p.codigo, p.nossonumero, l.cliente FROM parcelamento p LEFT JOIN lotes_ l ON l.loteamento = "
                "p.loteamento AND l.quadra = p.quadra AND l.lote = p.lote WHERE p.boleto IS NULL AND p.nossonumero "
                "IS NOT NULL AND p.nossonumero <> '' ORDER BY p.codigo"},
    };
    for (const auto& c : consultas) {
        db::Query q(banco, QString::fromLatin1(c.sql));
        q.open();
        for (; !q.eof(); q.next()) {
            const qint64 codigo = q.field(0).asLargeInt();
            const qint64 pessoa = codigoOuZero(q.field(2));
            // A row joined to two lot rows (or property rows): its buyer is not known.
            if (!r.isEmpty() && r.last().aluguel == c.aluguel && r.last().codigo == codigo) {
                if (r.last().pessoa != pessoa)
                    r.last().pessoa = 0;
                continue;
            }
            const QString numero = q.field(1).asString().trimmed();
            const QString k = chaveNumero(numero);
            if (!k.isEmpty())
                r.append({c.aluguel, codigo, numero, k, pessoa});
        }
    }
    return r;
}

// Ties what the rule proves; with `gravar` false stops at the first row it
// would tie (the count is then 1) and lists nothing.
Resolucao resolver(db::Database& banco, bool gravar)
{
    Resolucao r;
    const QList<Linha> linhas = semVinculo(banco);
    if (linhas.isEmpty())
        return r;
    const QHash<QString, QList<Boleto>> boletos = boletosPorNumero(banco);
    QSet<qint64> comVinculo = boletosComVinculo(banco);
    QHash<QString, int> linhasDoNumero;
    for (const Linha& l : linhas)
        ++linhasDoNumero[l.chave];

    for (const Linha& l : linhas) {
        const QList<Boleto> carregam = boletos.value(l.chave);
        const int mesmoNumero = linhasDoNumero.value(l.chave);
        QString motivo;
        if (carregam.isEmpty()) {
            motivo = QStringLiteral("nenhum boleto tem este nosso número");
        } else if (carregam.size() > 1) {
            motivo =
                QStringLiteral("o nosso número está em %1 boletos e o registro não diz de qual é").arg(carregam.size());
        } else if (mesmoNumero > 1) {
            motivo = QStringLiteral("o nosso número está em %1 aluguéis e parcelas sem vínculo e o boleto não diz de "
                                    "qual é")
                         .arg(mesmoNumero);
        } else if (comVinculo.contains(carregam.first().codigo)) {
            motivo = QStringLiteral("o boleto deste nosso número já é de outro aluguel ou parcela");
        } else if (l.pessoa == 0 || carregam.first().sacado != l.pessoa) {
            motivo = l.aluguel ? QStringLiteral("o sacado do boleto não é o locatário do imóvel deste aluguel")
                               : QStringLiteral("o sacado do boleto não é o comprador do lote desta parcela");
        }
        if (!motivo.isEmpty()) {
            if (gravar)
                r.semVinculo.append({l.aluguel ? QStringLiteral("Alugueis") : QStringLiteral("Parcelamento"), l.codigo,
                                     l.numero, motivo});
            continue;
        }
        if (!gravar) {
            r.alugueis = 1;
            return r;
        }
        const qint64 boleto = carregam.first().codigo;
        const QString sql = QStringLiteral("UPDATE %1 SET boleto = ? WHERE codigo = ? AND boleto IS NULL")
                                .arg(l.aluguel ? QStringLiteral("alugueis") : QStringLiteral("parcelamento"));
        if (banco.executar(sql, {double(boleto), double(l.codigo)}) > 0) {
            comVinculo.insert(boleto);
            ++(l.aluguel ? r.alugueis : r.parcelas);
        }
    }
    return r;
}

} // namespace

QString chaveNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!soDigitos(t))
        return t.toUpper();
    qsizetype i = 0;
    while (i < t.size() - 1 && t[i] == u'0')
        ++i;
    return t.mid(i);
}

QString chaveNumero(double nossoNumero)
{
    return QString::number(std::llround(nossoNumero));
}

bool haVinculosAResolver(db::Database& banco)
{
    return resolver(banco, false).alugueis > 0;
}

Resolucao resolverVinculos(db::Database& banco)
{
    return resolver(banco, true);
}

QString motivoSemVinculo(const QString& numero, int alugueis, int parcelas)
{
    QStringList quem, onde;
    if (alugueis > 0) {
        quem << (alugueis == 1 ? QStringLiteral("um aluguel") : QStringLiteral("%1 aluguéis").arg(alugueis));
        onde << QStringLiteral("no controle de aluguéis");
    }
    if (parcelas > 0) {
        quem << (parcelas == 1 ? QStringLiteral("uma parcela") : QStringLiteral("%1 parcelas").arg(parcelas));
        onde << QStringLiteral("no controle de parcelas");
    }
    return QStringLiteral("o nosso número %1 está em %2 sem vínculo com este boleto (registro anterior ao vínculo ou "
                          "número digitado); nada foi pago com ele: registre o pagamento %3")
        .arg(numero, quem.join(QStringLiteral(" e ")), onde.join(QStringLiteral(" ou ")));
}

} // namespace vinculoboletos
