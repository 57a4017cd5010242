#include "platform/db/copia.h"

#include "platform/db/database.h"
#include "platform/db/database_p.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/text/currency.h"

#include <cmath>

namespace db {

namespace {

// The row id as the copy selects it (a column named nivo_rid is never a field).
constexpr char ColunaRidCopia[] = "nivo_rid_copia";

// Bound values per statement: some hundreds of rows of a narrow table, a few
// dozen of the widest, far below the limits of both backends.
constexpr int ValoresPorComando = 4000;

QList<DefCampo> camposCopiados(const DefTabela& def)
{
    QList<DefCampo> r;
    for (const DefCampo& c : def.campos)
        if (c.tipo != TipoCampo::Lookup)
            r << c;
    for (const DefCampo& c : def.colunasExtras)
        if (c.tipo != TipoCampo::Lookup)
            r << c;
    return r;
}

// Every copied column of the table with the row id first, in row-id order.
std::unique_ptr<Query> lerLinhas(Database& banco, const DefTabela& def, const QList<DefCampo>& campos)
{
    QStringList colunas{QStringLiteral("%1 AS %2")
                            .arg(identificador(QString::fromLatin1(ColunaRid)), QString::fromLatin1(ColunaRidCopia))};
    for (const DefCampo& c : campos)
        colunas << banco.impl().dialeto->selecao(c, identificador(c.nome));
    auto q = std::make_unique<Query>(banco, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                .arg(colunas.join(QStringLiteral(", ")), identificador(def.tabela),
                                                     identificador(QString::fromLatin1(ColunaRid))));
    for (const DefCampo& c : campos)
        q->setTipo(nomeFisico(c.nome), c);
    q->setEmLotes(true);
    return q;
}

bool mesmoValor(const QVariant& a, const QVariant& b)
{
    const bool nuloA = !a.isValid() || a.isNull(), nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<Currency>())
        return a.value<Currency>() == b.value<Currency>();
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a == b;
}

qint64 contar(Database& banco, const DefTabela& def)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(identificador(def.tabela))).toLongLong();
}

} // namespace

QStringList colunasCopiadas(const DefTabela& def)
{
    QStringList r;
    for (const DefCampo& c : camposCopiados(def))
        r << nomeFisico(c.nome);
    return r;
}

ContadoresTabela lerContadores(Database& banco, const DefTabela& def)
{
    const interno::Dialeto& d = *banco.impl().dialeto;
    ContadoresTabela c;
    c.rid = banco.valor(d.sqlUltimoRid(def.tabela)).toLongLong();
    for (const DefCampo& campo : def.campos)
        if (campo.tipo == TipoCampo::AutoInc)
            c.autoInc.insert(campo.nome, banco.valor(d.sqlUltimoAutoInc(def.tabela, campo.nome)).toLongLong());
    return c;
}

void avancarContadores(Database& banco, const DefTabela& def, const ContadoresTabela& c)
{
    const interno::Dialeto& d = *banco.impl().dialeto;
    const auto avancar = [&banco](const QStringList& comandos, qint64 valor) {
        if (valor < 1)
            return;
        for (const QString& sql : comandos)
            banco.executar(sql, sql.contains(QLatin1Char('?')) ? QVariantList{valor} : QVariantList{});
    };
    avancar(d.comandosAvancarRid(def.tabela), c.rid);
    for (auto it = c.autoInc.constBegin(); it != c.autoInc.constEnd(); ++it)
        avancar(d.comandosAvancarAutoInc(def.tabela, it.key()), it.value());
}

qint64 copiarTabela(Database& origem, Database& destino, const DefTabela& def,
                    const std::function<void(qint64)>& linhaCopiada)
{
    const QList<DefCampo> campos = camposCopiados(def);
    QStringList colunas{identificador(QString::fromLatin1(ColunaRid))};
    for (const DefCampo& c : campos)
        colunas << identificador(c.nome);
    const QString inicio = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(identificador(def.tabela), colunas.join(QStringLiteral(", ")));
    const QString marcas = QLatin1Char('(') +
                           QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                           QLatin1Char(')');
    const int porComando = std::max<int>(1, ValoresPorComando / int(colunas.size()));

    qint64 copiadas = 0;
    QVariantList valores;
    int linhasNoLote = 0;
    const auto gravar = [&] {
        if (linhasNoLote == 0)
            return;
        QStringList todas(linhasNoLote, marcas);
        destino.executar(inicio + todas.join(QStringLiteral(", ")), valores);
        copiadas += linhasNoLote;
        valores.clear();
        linhasNoLote = 0;
        if (linhaCopiada)
            linhaCopiada(copiadas);
    };
    try {
        auto q = lerLinhas(origem, def, campos);
        for (q->open(); !q->eof(); q->next()) {
            for (int i = 0; i < q->fieldCount(); ++i)
                valores << q->field(i).value();
            if (++linhasNoLote == porComando)
                gravar();
        }
        gravar();
        avancarContadores(destino, def, lerContadores(origem, def));
    } catch (const Erro& e) {
        throw Erro(e.tipo(), QStringLiteral("A tabela %1 não pôde ser copiada: %2").arg(def.tabela, e.mensagem()),
                   e.detalhe());
    }
    return copiadas;
}

Comparacao compararTabela(Database& origem, Database& destino, const DefTabela& def)
{
    Comparacao r;
    r.linhasOrigem = contar(origem, def);
    r.linhasDestino = contar(destino, def);
    if (r.linhasOrigem != r.linhasDestino) {
        r.diferenca = QStringLiteral("%1 linhas na origem e %2 no destino").arg(r.linhasOrigem).arg(r.linhasDestino);
        return r;
    }
    const QList<DefCampo> campos = camposCopiados(def);
    auto a = lerLinhas(origem, def, campos);
    auto b = lerLinhas(destino, def, campos);
    a->open();
    b->open();
    for (; !a->eof() && !b->eof(); a->next(), b->next()) {
        const QVariant ridA = a->field(0).value(), ridB = b->field(0).value();
        if (ridA.toLongLong() != ridB.toLongLong()) {
            r.diferenca = QStringLiteral("a linha %1 da origem não está no destino").arg(ridA.toLongLong());
            return r;
        }
        for (int i = 1; i < a->fieldCount(); ++i) {
            if (!mesmoValor(a->field(i).value(), b->field(i).value())) {
                r.diferenca =
                    QStringLiteral("a linha %1 difere na coluna %2").arg(ridA.toLongLong()).arg(campos.at(i - 1).nome);
                return r;
            }
        }
    }
    if (!a->eof() || !b->eof())
        r.diferenca = QStringLiteral("as linhas da origem e do destino não correspondem");
    return r;
}

} // namespace db
