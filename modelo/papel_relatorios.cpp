#include "modelo/papel_relatorios.h"

#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"

#include <QtCore/QStringList>

namespace papelrelatorios {

namespace {

// An identifier in PostgreSQL's quoting (the names are the catalogue's own;
// identifiers cannot travel as bound values).
QString citar(const QString& nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The tables (and views) of the schema the connection works in.
QStringList tabelas(db::Database& banco)
{
    QStringList r;
    const QVariant lista = banco.valor(
        QStringLiteral("SELECT string_agg(c.relname, E'\\n' ORDER BY c.relname) FROM pg_catalog.pg_class c JOIN "
                       "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
                       "c.relkind IN ('r', 'p', 'v', 'm')"));
    if (lista.isValid())
        r = lista.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

// The columns the role may read of a table that is not protected as a whole.
QStringList colunasLiberadas(db::Database& banco, const QString& tabela)
{
    QStringList r;
    for (const QString& c : banco.colunas(tabela))
        if (!esquema::colunaProtegida(tabela, c))
            r << c;
    return r;
}

bool verdade(db::Database& banco, const QString& sql, const QVariantList& valores)
{
    return banco.valor(sql, valores).toBool();
}

} // namespace

QString nome(const QString& banco)
{
    return (banco.left(51) + QStringLiteral("_relatorios")).toLower();
}

QString nomeDoBanco(db::Database& banco)
{
    return nome(banco.valor(QStringLiteral("SELECT current_database()")).toString());
}

void criar(db::Database& administrador, const QString& banco, const QString& dono)
{
    const QString papel = nome(banco);
    if (!administrador.valor(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = ?"), {papel}).isValid())
        administrador.executar(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(citar(papel)));
    if (!verdade(administrador, QStringLiteral("SELECT pg_catalog.pg_has_role(?, ?, 'MEMBER')"), {dono, papel}))
        administrador.executar(QStringLiteral("GRANT %1 TO %2").arg(citar(papel), citar(dono)));
}

bool existe(db::Database& banco)
{
    return banco.valor(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = ?"), {nomeDoBanco(banco)})
        .isValid();
}

void ajustar(db::Database& banco)
{
    const QString papel = citar(nomeDoBanco(banco));
    banco.executar(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2")
                       .arg(citar(banco.valor(QStringLiteral("SELECT current_schema()")).toString()), papel));
    for (const QString& t : tabelas(banco)) {
        if (esquema::tabelaProtegida(t))
            continue;
        if (esquema::colunasProtegidas(t).isEmpty()) {
            banco.executar(QStringLiteral("GRANT SELECT ON TABLE %1 TO %2").arg(citar(t), papel));
            continue;
        }
        QStringList colunas;
        for (const QString& c : colunasLiberadas(banco, t))
            colunas << citar(c);
        if (!colunas.isEmpty())
            banco.executar(QStringLiteral("GRANT SELECT (%1) ON TABLE %2 TO %3")
                               .arg(colunas.join(QStringLiteral(", ")), citar(t), papel));
    }
}

bool preparar(db::Database& banco)
{
    if (!existe(banco)) {
        const bool podeCriar = verdade(banco,
                                       QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_catalog.pg_roles "
                                                      "WHERE rolname = current_user"),
                                       {});
        if (!podeCriar)
            return false;
        criar(banco, banco.valor(QStringLiteral("SELECT current_database()")).toString(),
              banco.valor(QStringLiteral("SELECT current_user")).toString());
    }
    ajustar(banco);
    return true;
}

bool emDia(db::Database& banco)
{
    if (!existe(banco))
        return false;
    const QString papel = nomeDoBanco(banco);
    if (!verdade(banco, QStringLiteral("SELECT pg_catalog.pg_has_role(current_user, ?, 'MEMBER')"), {papel}))
        return false;
    const QString outros = QStringLiteral("INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER");
    for (const QString& t : tabelas(banco)) {
        const QString tabela = citar(t);
        if (verdade(banco, QStringLiteral("SELECT has_table_privilege(?, ?, ?)"), {papel, tabela, outros}))
            return false;
        const bool inteira = verdade(banco, QStringLiteral("SELECT has_table_privilege(?, ?, 'SELECT')"),
                                     {papel, tabela});
        if (esquema::tabelaProtegida(t)) {
            if (verdade(banco, QStringLiteral("SELECT has_any_column_privilege(?, ?, 'SELECT')"), {papel, tabela}))
                return false;
            continue;
        }
        if (esquema::colunasProtegidas(t).isEmpty()) {
            if (!inteira)
                return false;
            continue;
        }
        if (inteira)
            return false;
        for (const QString& c : banco.colunas(t)) {
            const bool pode =
                verdade(banco, QStringLiteral("SELECT has_column_privilege(?, ?, ?, 'SELECT')"), {papel, tabela, c});
            if (pode == esquema::colunaProtegida(t, c))
                return false;
        }
    }
    return true;
}

void assumir(db::Database& leitura)
{
    const QString papel = nomeDoBanco(leitura);
    try {
        leitura.executar(QStringLiteral("SET ROLE %1").arg(citar(papel)));
    } catch (const db::Erro& e) {
        throw db::Erro(db::TipoErro::Conexao,
                       QStringLiteral("O servidor não tem o usuário de relatórios \"%1\" (ou este usuário não pode "
                                      "usá-lo): os relatórios do gerador não podem rodar. Peça ao administrador que "
                                      "execute o Migrel neste banco, ou o Diraroduzu como administrador do servidor.")
                           .arg(papel),
                       e.detalhe());
    }
}

} // namespace papelrelatorios
