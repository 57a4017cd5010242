#include "modelo/sementes_referencias.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace esquema {

QList<MunicipioReferencia> municipiosIbge()
{
    QList<MunicipioReferencia> l;
    l.reserve(detalhe::totalMunicipiosIbge);
    for (int i = 0; i < detalhe::totalMunicipiosIbge; ++i) {
        const auto& m = detalhe::municipiosIbge[i];
        l.append({QString::fromUtf8(reinterpret_cast<const char*>(m.nome)), QString::number(m.codigo)});
    }
    return l;
}

int instalarReferencias(db::Database& banco)
{
    namespace M = campos::Municipios_ibge;
    const QString tabela = db::identificador(QString::fromLatin1(M::TABELA));
    db::Transacao tx(banco);
    if (banco.valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong() > 0)
        return 0;
    const QList<MunicipioReferencia> lista = municipiosIbge();
    const QString inicio = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ")
                               .arg(tabela, db::identificador(QString::fromLatin1(M::Municipio)),
                                    db::identificador(QString::fromLatin1(M::CodMun)));
    // Some hundreds of rows a statement: few round trips to a server, and far
    // below the limits on bound values of both backends.
    constexpr int Lote = 400;
    for (qsizetype i = 0; i < lista.size(); i += Lote) {
        const qsizetype n = std::min<qsizetype>(Lote, lista.size() - i);
        QStringList marcas;
        QVariantList valores;
        for (qsizetype k = i; k < i + n; ++k) {
            marcas << QStringLiteral("(?, ?)");
            valores << lista[k].municipio << lista[k].codigo;
        }
        banco.executar(inicio + marcas.join(QStringLiteral(", ")), valores);
    }
    tx.confirmar();
    return int(lista.size());
}

} // namespace esquema
