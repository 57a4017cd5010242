#include "updater/reestruturacao.h"

#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/estrutura.h"
#include "platform/db/nomes.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

namespace migrel {

namespace {

struct ObjetoSqlite {
    QString tipo; // "index", "trigger" or "view"
    QString nome;
    QString sql;
};

QList<ObjetoSqlite> objetosDaTabela(db::Database& banco, const QString& tabela)
{
    QList<ObjetoSqlite> r;
    db::Query q(banco, QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? "
                                      "AND type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY type, name"));
    q.addBindValue(tabela);
    q.open();
    for (; !q.eof(); q.next())
        r.append({q.field(0).asString(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

// The final type of a field after its change.
QString tipoNovo(const db::EstruturaColuna& atual, const FieldChangeRecord& m)
{
    if (!m.tipo.isEmpty())
        return m.tipo.toUpper();
    if (m.tamanho > 0) {
        if (db::familiaTipo(atual.tipo) != QLatin1String("VARCHAR"))
            throw db::Erro(
                db::TipoErro::Comando,
                QStringLiteral("O campo %1 não é de texto: a largura não pode ser mudada sozinha.").arg(atual.nome));
        return QStringLiteral("VARCHAR(%1)").arg(m.tamanho);
    }
    return atual.tipo;
}

bool ehNumero(const QString& tipo)
{
    const QString f = db::familiaTipo(tipo);
    return f == QLatin1String("REAL") || f == QLatin1String("INTEGER") || f == QLatin1String("NUMERIC") ||
           f == QLatin1String("DOUBLE PRECISION") || f == QLatin1String("BIGINT");
}

bool ehTexto(const QString& tipo)
{
    const QString f = db::familiaTipo(tipo);
    return f == QLatin1String("VARCHAR") || f == QLatin1String("TEXT");
}

// SQLite: the value of `coluna` as the new column receives it. A whole number
// kept as REAL becomes "3", not "3.0", as PostgreSQL converts it.
QString expressaoCopia(const QString& coluna, const QString& de, const QString& para)
{
    if (ehTexto(para) && ehNumero(de))
        return QStringLiteral("CASE WHEN typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER) "
                              "AND abs(%1) < 1e15 THEN CAST(CAST(%1 AS INTEGER) AS TEXT) ELSE %1 END")
            .arg(coluna);
    return coluna;
}

void reconstruirSqlite(db::Database& banco, const db::EstruturaTabela& tabela,
                       const QHash<QString, QString>& tiposNovos)
{
    const QString t = db::identificador(tabela.nome);
    const QString temporaria = tabela.nome + QStringLiteral("__reconstrucao");
    const QList<ObjetoSqlite> objetos = objetosDaTabela(banco, tabela.nome);
    const QVariant sequencia =
        banco.valor(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {tabela.nome});

    QStringList definicoes, colunas, copias;
    for (const db::EstruturaColuna& c : tabela.colunas) {
        const QString id = db::identificador(c.nome);
        colunas << id;
        if (c.nome == QLatin1String(db::ColunaRid)) {
            definicoes << id + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
            copias << id;
            continue;
        }
        const QString tipo = tiposNovos.value(c.nome, c.tipo);
        definicoes << id + QLatin1Char(' ') + tipo;
        copias << expressaoCopia(id, c.tipo, tipo);
    }
    if (!colunas.contains(db::identificador(QLatin1String(db::ColunaRid))))
        throw db::Erro(db::TipoErro::Comando, QStringLiteral("A tabela %1 não tem a coluna de identificação %2.")
                                                  .arg(tabela.nome, QLatin1String(db::ColunaRid)));

    banco.executar(QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::identificador(temporaria)));
    banco.executar(QStringLiteral("CREATE TABLE %1 (%2)")
                       .arg(db::identificador(temporaria), definicoes.join(QStringLiteral(", "))));
    banco.executar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                       .arg(db::identificador(temporaria), colunas.join(QStringLiteral(", ")),
                            copias.join(QStringLiteral(", ")), t));
    banco.executar(QStringLiteral("DROP TABLE %1").arg(t));
    // The views and triggers of other tables that name this one keep naming
    // it: the rename must not try to rewrite them (the table is missing for a
    // moment).
    banco.executar(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        banco.executar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db::identificador(temporaria), t));
    } catch (...) {
        banco.executar(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    banco.executar(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const ObjetoSqlite& o : objetos)
        banco.executar(o.sql);
    // The hidden row id's counter never goes back: a row deleted at the end
    // keeps its number used.
    if (sequencia.isValid()) {
        if (banco.executar(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                           {sequencia, tabela.nome}) == 0)
            banco.executar(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                           {tabela.nome, sequencia});
    }
}

} // namespace

bool conexaoExclusiva(db::Database& banco)
{
    if (banco.ehPostgres())
        return true;
    return banco.valor(QStringLiteral("PRAGMA locking_mode"))
               .toString()
               .compare(QLatin1String("exclusive"), Qt::CaseInsensitive) == 0;
}

void reestruturar(db::Database& banco, const QString& tabela, const QList<MudancaCampo>& mudancas)
{
    if (!conexaoExclusiva(banco))
        throw db::Erro(
            db::TipoErro::Estado,
            QStringLiteral("A tabela %1 deve estar aberta com exclusividade para ser reestruturada.").arg(tabela));
    const QString nome = db::nomeFisico(tabela);
    const auto estrutura = db::lerEstrutura(banco);
    const auto it = estrutura.constFind(nome);
    if (it == estrutura.constEnd())
        throw db::Erro(
            db::TipoErro::Comando,
            QStringLiteral("Só tabelas do banco de dados podem ser reestruturadas: %1 não é uma tabela.").arg(tabela));

    db::Transacao tx(banco);
    QHash<QString, QString> tiposNovos;
    QList<QPair<QString, QString>> renomear;
    for (const MudancaCampo& m : mudancas) {
        const db::EstruturaColuna* c = it->coluna(m.campo);
        if (!c || c->nome == QLatin1String(db::ColunaRid))
            throw db::Erro(db::TipoErro::CampoInexistente,
                           QStringLiteral("A tabela %1 não tem o campo %2.").arg(tabela, m.campo));
        const QString tipo = tipoNovo(*c, m.mudanca);
        if (tipo != c->tipo)
            tiposNovos.insert(c->nome, tipo);
        if (!m.mudanca.novoNome.isEmpty() && db::nomeFisico(m.mudanca.novoNome) != c->nome)
            renomear.append({c->nome, db::nomeFisico(m.mudanca.novoNome)});
    }

    const QString t = db::identificador(nome);
    if (banco.ehPostgres()) {
        for (auto m = tiposNovos.constBegin(); m != tiposNovos.constEnd(); ++m) {
            const QString c = db::identificador(m.key());
            banco.executar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%3").arg(t, c, m.value()));
        }
    } else if (!tiposNovos.isEmpty()) {
        reconstruirSqlite(banco, *it, tiposNovos);
    }
    for (const auto& [de, para] : renomear)
        banco.executar(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                           .arg(t, db::identificador(de), db::identificador(para)));
    tx.confirmar();
    db::esquecerEstrutura(banco, nome);
}

void RestructureField(db::Database& banco, const QString& tabela, const QString& campo,
                      const FieldChangeRecord& mudanca)
{
    reestruturar(banco, tabela, {{campo, mudanca}});
}

} // namespace migrel
