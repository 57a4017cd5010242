#include "reports/gerador/gerador_sql.h"

#include "modelo/campos.h"
#include "modelo/configuracao_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace gerador {

namespace R = campos::Relatorios;

namespace {

constexpr int LarguraTexto = 255;

void exigirLargura(const QString& texto, const QString& legenda)
{
    if (texto.size() > LarguraTexto)
        throw ErroGerador(QStringLiteral("O texto de \"%1\" passa de %2 caracteres.").arg(legenda).arg(LarguraTexto));
}

} // namespace

QList<ItemLista> definicoesSalvas(db::Database& banco)
{
    QList<ItemLista> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, nome FROM relatorios ORDER BY nome, codigo"));
    for (q.open(); !q.eof(); q.next())
        r << ItemLista{q.field(0).asLargeInt(), q.field(1).asString()};
    return r;
}

Definicao lerDefinicao(db::Database& banco, qint64 codigo)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, nome, sql, condicao1, condicao2, condicao3, condicao4, "
                                      "ordenacao FROM relatorios WHERE codigo = ?"));
    q.addBindValue(codigo);
    q.open();
    if (q.eof())
        throw ErroGerador(QStringLiteral("O relatório escolhido não existe mais."));
    Definicao d;
    d.codigo = q.field(0).asLargeInt();
    d.nome = q.field(1).asString();
    d.sql = q.field(2).asString();
    for (int i = 0; i < 4; ++i)
        d.condicoes[i] = q.field(3 + i).asString();
    d.ordenacao = q.field(7).asString();
    return d;
}

qint64 salvarDefinicao(db::Database& banco, const Definicao& d)
{
    exigirLargura(d.nome, QStringLiteral("Nome"));
    for (int i = 0; i < 4; ++i)
        exigirLargura(d.condicoes[i], QStringLiteral("Condição %1").arg(i + 1));
    exigirLargura(d.ordenacao, QStringLiteral("Ordenar"));
    db::Query q(banco, QStringLiteral("INSERT INTO relatorios (nome, sql, condicao1, condicao2, condicao3, "
                                      "condicao4, ordenacao) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(d.nome);
    q.addBindValue(d.sql);
    for (const QString& c : d.condicoes)
        q.addBindValue(c);
    q.addBindValue(d.ordenacao);
    q.execSql();
    return banco.valor(QStringLiteral("SELECT MAX(codigo) FROM relatorios WHERE nome = ?"), {d.nome}).toLongLong();
}

bool excluirDefinicao(db::Database& banco, qint64 codigo)
{
    return banco.executar(QStringLiteral("DELETE FROM relatorios WHERE codigo = ?"), {codigo}) > 0;
}

std::unique_ptr<db::Database> abrirConexaoLeitura(const configbanco::LocalBanco& local)
{
    if (local.tipo == configbanco::TipoBanco::SQLite)
        return db::Database::abrirSqliteLeitura(local.arquivo());
    auto banco = db::Database::abrirPostgres(local.postgres);
    banco->setSomenteLeitura(true);
    return banco;
}

std::unique_ptr<db::Query> abrirConsulta(db::Database& leitura, const Consulta& c)
{
    if (!leitura.somenteLeitura())
        throw ErroGerador(QStringLiteral("Os relatórios do gerador só rodam numa conexão somente de leitura."));
    auto q = std::make_unique<db::Query>(leitura, c.sql);
    for (const Coluna& col : c.colunas) {
        db::DefCampo campo = col.campo;
        campo.nome = col.nome;
        q->setTipo(col.nome, campo);
    }
    for (const QVariant& v : c.valores)
        q->addBindValue(v);
    try {
        q->open();
    } catch (const db::Erro& e) {
        throw ErroGerador(mensagemErroGerar() + QStringLiteral("\n\n") + e.mensagem());
    }
    return q;
}

QVariant valorColuna(db::Query& q, const Consulta& c, int i)
{
    const db::Field& f = q.field(i);
    if (f.isNull())
        return {};
    switch (c.colunas[i].campo.tipo) {
    case db::TipoCampo::Integer:
    case db::TipoCampo::AutoInc:
        return f.asLargeInt();
    case db::TipoCampo::Float:
    case db::TipoCampo::Currency:
        return f.asFloat();
    case db::TipoCampo::Date:
        return f.asDate();
    case db::TipoCampo::DateTime:
        return f.asDateTime();
    default:
        return f.displayText();
    }
}

} // namespace gerador
