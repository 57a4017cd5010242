#include "lots/loteamentos/mapeamento_regras.h"

#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QHash>
#include <cmath>

namespace mapeamento {

Mapa CarregaMapa(TdmDados& dm, int loteamento)
{
    db::Database& banco = dm.banco();
    QHash<qint64, QString> status;
    {
        db::Query s(banco, QStringLiteral("SELECT codigo, status FROM status"));
        s.open();
        for (; !s.eof(); s.next())
            status.insert(std::llround(s.field(0).asFloat()), s.field(1).asString());
    }
    Mapa m;
    m.colunas = dm.TotalLotesMaiorQuadra(QString::number(loteamento)) + 1;
    db::Query q(banco, QStringLiteral("SELECT quadra, lote, status FROM lotes_ WHERE loteamento = ? ORDER BY quadra, "
                                      "lote"));
    q.addBindValue(static_cast<double>(loteamento));
    q.open();
    bool primeiro = true;
    QString anterior;
    for (; !q.eof(); q.next()) {
        const QString quadra = q.field(0).asString();
        if (primeiro || quadra != anterior) {
            primeiro = false;
            anterior = quadra;
            m.linhas << QStringList{QStringLiteral("Quadra ") + quadra};
        }
        const QString numero = QString::number(std::llround(q.field(1).asFloat()));
        const db::Field& st = q.field(2);
        const auto achado = st.isNull() ? status.cend() : status.constFind(std::llround(st.asFloat()));
        m.linhas.last() << (achado != status.cend() ? numero + QStringLiteral("  (") + *achado + QLatin1Char(')')
                                                    : numero);
    }
    return m;
}

Cor corDaCelula(const QString& texto)
{
    if (!texto.contains(QLatin1Char('(')))
        return Cor::BrancoPreto;
    Cor c = Cor::Padrao;
    if (texto.contains(QLatin1String("Vendido")))
        c = Cor::Verde;
    if (texto.contains(QLatin1String("Vendendo")))
        c = Cor::Azul;
    if (texto.contains(QLatin1String("Suspenso")))
        c = Cor::Vermelho;
    return c;
}

std::optional<LoteDoMapa> loteDaCelula(const QString& colunaZero, const QString& celula, int coluna,
                                       const QStringList& nomesStatus)
{
    QString quadra = colunaZero;
    const qsizetype i = quadra.indexOf(QLatin1String("Quadra "));
    if (i >= 0)
        quadra.remove(i, 7);
    if (coluna == 0 || quadra.trimmed().isEmpty() || celula.trimmed().isEmpty())
        return std::nullopt;
    QString lote = celula;
    for (const QString& nome : nomesStatus) {
        const QString marca = QLatin1Char('(') + nome + QLatin1Char(')');
        const qsizetype p = lote.indexOf(marca);
        if (p >= 0)
            lote.remove(p, marca.size());
    }
    return LoteDoMapa{quadra, lote.trimmed()};
}

QStringList nomesDosStatus(db::Database& banco)
{
    QStringList r;
    db::Query s(banco, QStringLiteral("SELECT status FROM status ORDER BY codigo"));
    s.open();
    for (; !s.eof(); s.next())
        r << s.field(0).asString();
    return r;
}

} // namespace mapeamento
