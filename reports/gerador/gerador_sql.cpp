#include "reports/gerador/gerador_sql.h"

#include "modelo/campos.h"
#include "modelo/configuracao_banco.h"
#include "modelo/esquema.h"
#include "modelo/papel_relatorios.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/guarda_leitura.h"
#include "platform/db/query.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace gerador {

namespace R = campos::Relatorios;

namespace {

constexpr int LarguraTexto = 255;

void exigirLargura(const QString& texto, const QString& legenda)
{
    if (texto.size() > LarguraTexto)
        throw ErroGerador(QStringLiteral("O texto de \"%1\" passa de %2 caracteres.").arg(legenda).arg(LarguraTexto));
}

[[noreturn]] void recusarDado(const QString& fisica, const QString& coluna)
{
    const db::DefTabela* def = esquema::porTabela(fisica);
    const QString tabela = def ? def->tabela : fisica;
    if (coluna.isEmpty() || tabelaSecreta(tabela))
        throw ErroGerador(
            QStringLiteral("A tabela %1 guarda dados protegidos e não pode ser usada em relatórios.").arg(tabela));
    throw ErroGerador(
        QStringLiteral("O campo %1 guarda dados protegidos e não pode ser usado em relatórios.").arg(coluna));
}

[[noreturn]] void recusarComando(const QString& motivo)
{
    throw ErroGerador(mensagemErroGerar() + QStringLiteral("\n\n") + motivo);
}

// The declared spelling of a protected column, for the message.
QString colunaSecretaDeclarada(const QString& fisica)
{
    for (const esquema::DadoProtegido& d : esquema::dadosProtegidos())
        if (d.coluna.compare(fisica, Qt::CaseInsensitive) == 0)
            return d.coluna;
    return fisica;
}

// A refusal of the guard ("tabela" or "tabela.coluna") as the clerk reads it.
[[noreturn]] void recusarLeitura(const QString& recusa)
{
    const QString tabela = recusa.section(QLatin1Char('.'), 0, 0);
    const QString coluna = recusa.section(QLatin1Char('.'), 1);
    recusarDado(tabela, colunaSecreta(tabela, coluna) && !tabelaSecreta(tabela) ? colunaSecretaDeclarada(coluna)
                                                                                : QString());
}

// Every text of a plan node (expressions, outputs, keys), nested nodes apart.
void textosDoNo(const QJsonObject& no, QStringList& textos)
{
    for (auto it = no.begin(); it != no.end(); ++it) {
        if (it.key() == QLatin1String("Plans"))
            continue;
        if (it.value().isString())
            textos << it.value().toString();
        else if (it.value().isArray())
            for (const QJsonValue& v : it.value().toArray())
                if (v.isString())
                    textos << v.toString();
    }
}

struct LeituraPlano {
    QSet<QString> relacoes;
    QSet<QString> funcoes;
    QStringList textos;
    bool escreve = false;
};

void lerNo(const QJsonObject& no, LeituraPlano& l)
{
    static const QRegularExpression chamada(QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)\\s*\\("));
    if (no.value(QLatin1String("Node Type")).toString() == QLatin1String("ModifyTable"))
        l.escreve = true;
    const QString relacao = no.value(QLatin1String("Relation Name")).toString();
    if (!relacao.isEmpty())
        l.relacoes.insert(relacao.toLower());
    const QString funcao = no.value(QLatin1String("Function Name")).toString();
    if (!funcao.isEmpty())
        l.funcoes.insert(funcao.toLower());
    QStringList textos;
    textosDoNo(no, textos);
    for (const QString& t : textos) {
        for (auto it = chamada.globalMatch(t); it.hasNext();)
            l.funcoes.insert(it.next().captured(1).toLower());
    }
    l.textos << textos;
    for (const QJsonValue& filho : no.value(QLatin1String("Plans")).toArray())
        lerNo(filho.toObject(), l);
}

// The database's own words of a refusal ("no such column: X"), without the
// connection's description or the statement.
QString textoDoBanco(const db::Erro& e)
{
    const QString linha = e.detalhe().section(QLatin1Char('\n'), 0, 0);
    const int i = linha.indexOf(QLatin1String("] "));
    return i < 0 ? e.mensagem() : linha.mid(i + 2).trimmed();
}

// PostgreSQL: the reports role was refused a table ("permission denied for
// table configuracoes"): the protected table, or the protected column of it
// that the statement names (else the first), as the clerk is told.
void recusarPermissao(const db::Erro& e, const QString& sql)
{
    static const QRegularExpression negado(QStringLiteral("permission denied for (?:table|relation) \"?(\\w+)"));
    const auto m = negado.match(e.detalhe());
    if (!m.hasMatch())
        return;
    const QString tabela = m.captured(1);
    if (tabelaSecreta(tabela))
        recusarDado(tabela, {});
    const QStringList protegidas = esquema::colunasProtegidas(tabela);
    if (protegidas.isEmpty())
        return;
    for (const QString& c : protegidas)
        if (sql.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(c), QRegularExpression::CaseInsensitiveOption)))
            recusarDado(tabela, c);
    recusarDado(tabela, protegidas.first());
}

[[noreturn]] void recusarPeloBanco(const db::Erro& e, const QString& sql)
{
    throw ErroGerador(mensagemErroGerar() + QStringLiteral("\n\n") + e.mensagem() + QLatin1Char('\n') +
                      motivoDoBanco(textoDoBanco(e), sql));
}

bool passouDoTempo(const db::Erro& e)
{
    return e.detalhe().contains(QLatin1String("statement timeout"));
}

bool foiCancelada(const db::Erro& e)
{
    const QString d = e.detalhe();
    return d.contains(QLatin1String("interrupted")) || d.contains(QLatin1String("[57014]")) ||
           d.contains(QLatin1String("canceling statement due to user request"));
}

// PostgreSQL: the server plans the statement (nothing runs) and the plan is
// checked; see the header.
void verificarPlano(db::Database& leitura, const Consulta& c)
{
    QByteArray json;
    try {
        json = db::planoPostgres(leitura, c.sqlNumerado, c.valores);
    } catch (const db::Erro& e) {
        if (passouDoTempo(e))
            throw ErroGerador(mensagemTempoLimite());
        if (foiCancelada(e))
            throw ErroGerador(QStringLiteral("Consulta cancelada."));
        if (e.detalhe().contains(QLatin1String("multiple commands")))
            recusarComando(QStringLiteral("Somente um comando pode ser executado."));
        recusarPermissao(e, c.sql);
        recusarPeloBanco(e, c.sql);
    }
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        recusarComando(QStringLiteral("O servidor não descreveu o comando."));
    LeituraPlano l;
    for (const QJsonValue& v : doc.array())
        lerNo(v.toObject().value(QLatin1String("Plan")).toObject(), l);
    if (l.escreve)
        recusarComando(QStringLiteral("Somente consultas (SELECT) podem ser executadas."));
    for (const QString& r : l.relacoes)
        if (tabelaSecreta(r))
            recusarDado(r, {});
    for (const QString& r : l.relacoes) {
        const QStringList protegidas = esquema::colunasProtegidas(r);
        if (protegidas.isEmpty())
            continue;
        // A scan may output every column of the table (even for count(*)); a
        // protected column named anywhere, or a whole row, refuses the plan.
        QStringList nomes;
        for (const QString& c : protegidas)
            nomes << QRegularExpression::escape(c.toLower());
        const QRegularExpression secreta(QStringLiteral("\\b(%1)\\b").arg(nomes.join(QLatin1Char('|'))),
                                         QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression linhaInteira(QStringLiteral("[A-Za-z0-9_\"]\\.\\*"));
        const db::DefTabela* def = esquema::porTabela(r);
        const QString tabela = def ? def->tabela : r;
        for (const QString& t : std::as_const(l.textos)) {
            if (const auto m = secreta.match(t); m.hasMatch())
                recusarDado(tabela, colunaSecretaDeclarada(m.captured(1)));
            if (linhaInteira.match(t).hasMatch())
                recusarDado(tabela, protegidas.first());
        }
    }
    if (l.funcoes.isEmpty())
        return;
    // Functions that change the session or the server, read files, sleep or run
    // SQL text of their own are volatile or of the *_to_xml family; functions
    // outside the catalogue have bodies the plan does not show.
    QStringList marcas;
    QVariantList nomes;
    for (const QString& f : l.funcoes) {
        marcas << QStringLiteral("?");
        nomes << f;
    }
    const QVariant proibida = leitura.valor(
        QStringLiteral("SELECT p.proname FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = "
                       "p.pronamespace WHERE lower(p.proname) IN (%1) AND (p.provolatile = 'v' OR p.proname LIKE "
                       "'%to\\_xml%' OR (n.nspname <> 'pg_catalog' AND p.proname <> 'nivo_dobra')) LIMIT 1")
            .arg(marcas.join(QStringLiteral(", "))),
        nomes);
    if (proibida.isValid())
        recusarComando(QStringLiteral("A função %1 não pode ser usada em relatórios.").arg(proibida.toString()));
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
    auto banco = local.tipo == configbanco::TipoBanco::SQLite ? db::Database::abrirSqliteLeitura(local.arquivo())
                                                              : db::Database::abrirPostgres(local.postgres);
    if (banco->ehPostgres()) {
        // The server's own privileges decide what the statements may read,
        // and no statement works longer than the limit.
        papelrelatorios::assumir(*banco);
        banco->executar(QStringLiteral("SET statement_timeout = %1").arg(TempoLimiteSegundos * 1000));
    }
    banco->setSomenteLeitura(true);
    protegerLeitura(*banco);
    return banco;
}

void protegerLeitura(db::Database& leitura)
{
    db::GuardaLeitura::de(leitura, [](const QString& tabela, const QString& coluna) {
        return !tabelaSecreta(tabela) && !colunaSecreta(tabela, coluna);
    });
}

std::unique_ptr<db::Query> abrirConsulta(db::Database& leitura, Consulta& c)
{
    if (!leitura.somenteLeitura())
        throw ErroGerador(QStringLiteral("Os relatórios do gerador só rodam numa conexão somente de leitura."));
    auto* guarda = leitura.findChild<db::GuardaLeitura*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guarda) {
        protegerLeitura(leitura);
        guarda = leitura.findChild<db::GuardaLeitura*>(QString(), Qt::FindDirectChildrenOnly);
    }
    guarda->limpar();
    if (leitura.ehPostgres()) {
        try {
            verificarPlano(leitura, c);
        } catch (const db::Erro& e) {
            if (passouDoTempo(e))
                throw ErroGerador(mensagemTempoLimite());
            if (foiCancelada(e))
                throw ErroGerador(QStringLiteral("Consulta cancelada."));
            recusarPeloBanco(e, c.sql);
        }
    }
    if (guarda->maisDeUmComando(c.sql))
        recusarComando(QStringLiteral("Somente um comando pode ser executado."));
    // What the compiled program opens and reads, whatever the statement says.
    if (const QString lido = guarda->programaLeProtegido(c.sql); !lido.isEmpty()) {
        if (lido == QLatin1String("sqlite_schema"))
            recusarComando(QStringLiteral("Somente consultas às tabelas do sistema podem ser executadas."));
        recusarLeitura(lido);
    }
    // The values go only where the conditions put their markers: the
    // database's own count of the statement's parameters must be the values',
    // each a bare ?. (SQLite; PostgreSQL's server refuses a mismatch itself.)
    if (const auto marcadores = guarda->parametros(c.sql); marcadores) {
        const bool soAnonimos =
            std::all_of(marcadores->begin(), marcadores->end(), [](const QString& n) { return n.isEmpty(); });
        if (marcadores->size() != c.valores.size() || !soAnonimos)
            recusarComando(QStringLiteral("O banco de dados encontrou no comando %1 lugar(es) para valores, e as "
                                          "condições preenchidas têm %2 valor(es): confira as aspas, os colchetes "
                                          "e os comentários do \"Comando Final\" e das condições.")
                               .arg(marcadores->size())
                               .arg(c.valores.size()));
    }
    auto q = std::make_unique<db::Query>(leitura, c.sql);
    // PostgreSQL sends the rows as the listing reads them, not the whole result first.
    q->setEmLotes(true);
    if (const db::DefTabela* t = c.tabela.isEmpty() ? nullptr : esquema::porTabela(c.tabela))
        q->setTipos(*t);
    for (const QVariant& v : c.valores)
        q->addBindValue(v);
    try {
        q->open();
    } catch (const db::Erro& e) {
        const QString recusa = guarda->recusa();
        if (guarda->recusouDado())
            recusarLeitura(recusa);
        if (!recusa.isEmpty())
            recusarComando(
                QStringLiteral("Somente consultas (SELECT) podem ser executadas (recusado: %1).").arg(recusa));
        if (passouDoTempo(e))
            throw ErroGerador(mensagemTempoLimite());
        if (foiCancelada(e))
            throw ErroGerador(QStringLiteral("Consulta cancelada."));
        recusarPermissao(e, c.sql);
        recusarPeloBanco(e, c.sql);
    }
    c.colunas.clear();
    for (int i = 0; i < q->fieldCount(); ++i)
        c.colunas << colunaDoResultado(c.tabela, q->field(i).definicao());
    return q;
}

QString mensagemTempoLimite()
{
    return QStringLiteral("A consulta passou de %1 minutos e foi interrompida pelo banco de dados.")
        .arg(TempoLimiteSegundos / 60);
}

ErroGerador erroDaLeitura(const db::Erro& e, const QString& sql)
{
    if (passouDoTempo(e))
        return ErroGerador(mensagemTempoLimite());
    if (foiCancelada(e))
        return ErroGerador(QStringLiteral("Consulta cancelada."));
    return ErroGerador(mensagemErroGerar() + QStringLiteral("\n\n") + e.mensagem() + QLatin1Char('\n') +
                       motivoDoBanco(textoDoBanco(e), sql));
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
