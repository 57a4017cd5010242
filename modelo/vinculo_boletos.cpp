#include "modelo/vinculo_boletos.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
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

using PorNumero = QHash<QString, QList<BoletoDoNumero>>;

struct SemVinculo {
    qint64 codigo = 0;
    QString chave;
};

QList<SemVinculo> semVinculo(db::Database& banco, const QString& tabela)
{
    QList<SemVinculo> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, nossonumero FROM %1 WHERE boleto IS NULL AND nossonumero IS "
                                      "NOT NULL AND nossonumero <> ''")
                           .arg(tabela));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString k = chaveNumero(q.field(1).asString());
        if (!k.isEmpty())
            r.append({q.field(0).asLargeInt(), k});
    }
    return r;
}

// Ties the rows of one table; returns {tied, ambiguous}.
std::pair<int, int> resolverTabela(db::Database& banco, const QString& tabela, const PorNumero& boletos, bool gravar)
{
    int vinculados = 0, ambiguos = 0;
    const QString sql = QStringLiteral("UPDATE %1 SET boleto = ? WHERE codigo = ? AND boleto IS NULL").arg(tabela);
    for (const SemVinculo& s : semVinculo(banco, tabela)) {
        const auto it = boletos.constFind(s.chave);
        if (it == boletos.constEnd())
            continue; // no slip carries it: nothing to tie
        if (const auto b = boletoDoNumero(*it)) {
            if (!gravar)
                return {1, 0};
            vinculados += banco.executar(sql, {double(*b), double(s.codigo)});
        } else {
            ++ambiguos;
        }
    }
    return {vinculados, ambiguos};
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

std::optional<qint64> boletoDoNumero(const QList<BoletoDoNumero>& carregam)
{
    if (carregam.size() == 1)
        return carregam.first().codigo;
    if (carregam.isEmpty())
        return std::nullopt;
    std::optional<qint64> aberto;
    for (const BoletoDoNumero& b : carregam) {
        if (b.conta != carregam.first().conta)
            return std::nullopt; // slips of more than one account carry it
        if (!b.pago) {
            if (aberto)
                return std::nullopt; // two open slips of the account
            aberto = b.codigo;
        }
    }
    return aberto;
}

QString motivoAmbiguo(const QString& numero, const QList<BoletoDoNumero>& carregam)
{
    QSet<qint64> contas;
    for (const BoletoDoNumero& b : carregam)
        contas.insert(b.conta);
    if (contas.size() > 1)
        return QStringLiteral("o nosso número %1 está em boletos de %2 contas e o registro, anterior ao vínculo com o "
                              "boleto, não diz de qual é; registre o pagamento no controle de aluguéis ou de parcelas")
            .arg(numero)
            .arg(contas.size());
    return QStringLiteral("o nosso número %1 está em %2 boletos da mesma conta e o registro, anterior ao vínculo com o "
                          "boleto, não diz de qual é; registre o pagamento no controle de aluguéis ou de parcelas")
        .arg(numero)
        .arg(carregam.size());
}

PorNumero boletosPorNumero(db::Database& banco)
{
    PorNumero r;
    db::Query q(banco, QStringLiteral("SELECT codigo, nossonumero, banco, pago FROM boletos "
                                      "WHERE nossonumero IS NOT NULL"));
    q.open();
    for (; !q.eof(); q.next())
        r[chaveNumero(q.field(1).asFloat())].append(
            {q.field(0).asLargeInt(), q.field(2).isNull() ? 0 : q.field(2).asLargeInt(), q.field(3).asBoolean()});
    return r;
}

bool haVinculosAResolver(db::Database& banco)
{
    const PorNumero boletos = boletosPorNumero(banco);
    if (boletos.isEmpty())
        return false;
    return resolverTabela(banco, QStringLiteral("alugueis"), boletos, false).first > 0 ||
           resolverTabela(banco, QStringLiteral("parcelamento"), boletos, false).first > 0;
}

Resolucao resolverVinculos(db::Database& banco)
{
    Resolucao r;
    const PorNumero boletos = boletosPorNumero(banco);
    if (boletos.isEmpty())
        return r;
    std::tie(r.alugueis, r.ambiguosAlugueis) = resolverTabela(banco, QStringLiteral("alugueis"), boletos, true);
    std::tie(r.parcelas, r.ambiguosParcelas) = resolverTabela(banco, QStringLiteral("parcelamento"), boletos, true);
    return r;
}

} // namespace vinculoboletos
