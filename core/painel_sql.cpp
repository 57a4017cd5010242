#include "core/painel_sql.h"

#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"

#include <QtCore/QDate>
#include <cmath>

namespace painel::sql {

std::unique_ptr<db::Query> selecionar(db::Database& banco, const QString& texto, const QVariantList& valores,
                                      const QList<Tipo>& tipos)
{
    auto q = std::make_unique<db::Query>(banco, texto);
    for (const QVariant& v : valores)
        q->addBindValue(v);
    for (const Tipo& t : tipos) {
        const db::DefTabela* def = esquema::porTabela(t.tabela);
        const db::DefCampo* campo = def ? def->campo(t.campo) : nullptr;
        if (!campo)
            throw db::Erro(db::TipoErro::CampoInexistente,
                           QStringLiteral("O campo %1 da tabela %2 não existe.").arg(t.campo, t.tabela));
        q->setTipo(t.coluna, *campo);
    }
    q->open();
    return q;
}

qint64 contar(db::Database& banco, const QString& texto, const QVariantList& valores)
{
    const QVariant v = banco.valor(texto, valores);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

int inteiro(const db::Field& f)
{
    if (f.isNull())
        return 0;
    const double v = f.asFloat();
    return std::isfinite(v) ? static_cast<int>(std::llround(v)) : 0;
}

QString textoInteiro(const db::Field& f)
{
    return f.isNull() ? QString() : QString::number(inteiro(f));
}

QDate ultimoDia(int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    return primeiro.addDays(primeiro.daysInMonth() - 1);
}

} // namespace painel::sql
