#include "modelo/dm_banco.h"
#include "modelo/sementes_referencias.h"

#include "modelo/campos.h"
#include "modelo/configuracao_banco.h"
#include "modelo/esquema.h"
#include "modelo/log_acoes.h"
#include "modelo/esquema_ordem.h"
#include "modelo/log_erros.h"
#include "modelo/papel_relatorios.h"
#include "modelo/sementes.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/valores.h"
#include "platform/os/arquivo_privado.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <cmath>

namespace dmbanco {

namespace {

// The column a table numbers its rows in, whichever table it is.
constexpr char ColunaCodigo[] = "Codigo";

// Computed columns of the queries below.
namespace col {
constexpr char Total[] = "total";
} // namespace col

// Serialises work that must not run twice at once on a PostgreSQL database
// (held until the transaction ends). SQLite transactions already take the
// write lock when they begin.
void travar(db::Database& banco, const QString& chave)
{
    if (banco.ehPostgres())
        banco.valor(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {QStringLiteral("nivo:") + chave});
}

void inserirSementes(db::Database& banco)
{
    for (const esquema::LinhaSemente& linha : esquema::sementes()) {
        const db::DefTabela* def = esquema::porTabela(linha.tabela);
        if (!def)
            throw db::Erro(db::TipoErro::Comando,
                           QStringLiteral("Linha inicial para a tabela desconhecida %1.").arg(linha.tabela));
        QStringList colunas, marcas;
        QVariantList valores;
        for (const esquema::ValorSemente& v : linha.valores) {
            const db::DefCampo* campo = def->campo(v.coluna);
            if (!campo)
                throw db::Erro(db::TipoErro::CampoInexistente,
                               QStringLiteral("A tabela %1 não tem o campo %2.").arg(def->tabela, v.coluna));
            colunas << db::identificador(campo->nome);
            marcas << QStringLiteral("?");
            valores << db::converterValor(v.valor, *campo);
        }
        banco.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(db::identificador(def->tabela), colunas.join(QStringLiteral(", ")),
                                marcas.join(QStringLiteral(", "))),
                       valores);
    }
}

} // namespace

QString motivoAbertura(const db::Erro& e)
{
    // The layer's detail: "<where> [code] text", the statement on the next line.
    const QString linha = e.detalhe().section(QLatin1Char('\n'), 0, 0);
    const qsizetype abre = linha.indexOf(QLatin1Char('['));
    const qsizetype fecha = linha.indexOf(QLatin1String("] "));
    const QString codigo = abre < 0 || fecha < abre ? QString() : linha.mid(abre + 1, fecha - abre - 1);
    const QString banco = fecha < 0 ? QString() : linha.mid(fecha + 2).simplified();
    QString r = e.mensagem();
    if (e.tipo() != db::TipoErro::Conexao && !banco.isEmpty() && !r.contains(banco))
        r += QStringLiteral(" O banco respondeu: \"%1\"").arg(banco.left(300));
    if (codigo == QLatin1String("42501"))
        r += QStringLiteral(" As tabelas pertencem a outro usuário do servidor (a cópia foi restaurada pelo "
                            "administrador, ou sem a opção --no-owner), e o usuário do banco não consegue restaurar "
                            "por cima delas: o administrador do servidor apaga este banco (ou escolhe um banco novo), "
                            "cria-o de novo com o assistente de rede e só então restaura a cópia nele com o usuário "
                            "do banco, como o manual ensina (Backup dos dados, \"Restaurar uma cópia\", \"Quando as "
                            "tabelas são de outro usuário\").");
    return r;
}

bool ehTabelaLocal(const db::DefTabela& tabela)
{
    for (const esquema::AberturaTabela& a : esquema::ordemAbertura())
        if (a.pastaDoPrograma && a.objeto.compare(tabela.objeto, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool semTabelas(db::Database& banco)
{
    for (const db::DefTabela& t : esquema::tabelas())
        if (!ehTabelaLocal(t) && banco.existeTabela(t.tabela))
            return false;
    return true;
}

bool criarSeVazio(db::Database& banco)
{
    if (!semTabelas(banco))
        return false;
    db::Transacao tx(banco);
    travar(banco, QStringLiteral("criar-banco"));
    // Another station may have created it while this one waited.
    if (!semTabelas(banco))
        return false;
    for (const db::DefTabela& t : esquema::tabelas()) {
        if (ehTabelaLocal(t))
            continue;
        banco.criarTabela(t);
        banco.criarIndices(t);
    }
    inserirSementes(banco);
    // PostgreSQL: the action log's rows go through its server function.
    logacoes::instalar(banco);
    // The reference lists the exports need (the IBGE municipality codes).
    esquema::instalarReferencias(banco);
    // PostgreSQL: the report generator's role reads what a report may show of
    // the new tables. A login that may not create the role leaves it to the
    // network wizard or the updater (the generator refuses to run without it).
    if (banco.ehPostgres()) {
        try {
            banco.tentar([&banco] { papelrelatorios::preparar(banco); });
        } catch (const db::Erro& e) {
            logerros::registrarIgnorado(QStringLiteral("papel de relatórios"), e);
        }
    }
    tx.confirmar();
    return true;
}

BancoAberto abrir(const configbanco::LocalBanco& local)
{
    BancoAberto r;
    if (local.tipo == configbanco::TipoBanco::PostgreSQL) {
        r.banco = db::Database::abrirPostgres(local.postgres);
    } else {
        if (local.padrao)
            privado::criarPasta(local.pasta);
        if (!QFileInfo(local.pasta).isDir())
            throw db::Erro(
                db::TipoErro::Conexao,
                QStringLiteral("A pasta de dados \"%1\" não existe. Ligue o disco onde ela fica, ou corrija a "
                               "pasta indicada (no arquivo path.ali da pasta do programa, ou com o assistente de "
                               "rede).")
                    .arg(QDir::toNativeSeparators(local.pasta)));
        r.banco = db::Database::abrirSqlite(local.arquivo());
    }
    r.criado = criarSeVazio(*r.banco);
    return r;
}

QString arquivoLocal(const QString& pastaPrograma)
{
    return QDir(QDir(pastaPrograma).filePath(configbanco::PastaPadrao)).filePath(QStringLiteral("atualiza.sqlite3"));
}

std::unique_ptr<db::Database> abrirLocal(const QString& pastaPrograma)
{
    const QString arquivo = arquivoLocal(pastaPrograma);
    privado::criarPasta(QFileInfo(arquivo).absolutePath());
    auto banco = db::Database::abrirSqlite(arquivo);
    for (const db::DefTabela& t : esquema::tabelas()) {
        if (ehTabelaLocal(t) && !banco->existeTabela(t.tabela)) {
            db::Transacao tx(*banco);
            banco->criarTabela(t);
            banco->criarIndices(t);
            tx.confirmar();
        }
    }
    return banco;
}

int purgarLog(db::Database& banco, const QDate& hoje)
{
    return banco.executar(QStringLiteral("DELETE FROM %1 WHERE %2 < ?")
                              .arg(db::identificador(campos::log::TABELA), db::identificador(campos::log::Data)),
                          {hoje.addDays(-90)});
}

void compactar(db::Database& banco, const QString& tabela)
{
    if (!banco.ehPostgres())
        return;
    if (banco.nivelTransacao() > 0)
        throw db::Erro(db::TipoErro::Estado,
                       QStringLiteral("A tabela %1 não pode ser compactada dentro de uma transação.").arg(tabela));
    banco.executar(QStringLiteral("VACUUM ") + db::identificador(tabela));
}

void CompactaTabela(db::Table& tabela)
{
    tabela.close();
    compactar(tabela.banco(), tabela.tableName());
}

bool limparLog(db::Database& banco, const QDate& hoje) noexcept
{
    try {
        purgarLog(banco, hoje);
        compactar(banco, campos::log::TABELA);
        return true;
    } catch (...) {
        return false;
    }
}

double proximoCodigo(db::Database& banco, const QString& tabela)
{
    if (banco.nivelTransacao() == 0)
        throw db::Erro(db::TipoErro::Estado,
                       QStringLiteral("O código novo de %1 deve ser tomado dentro da transação que grava o registro.")
                           .arg(tabela));
    const db::DefTabela* def = esquema::porTabela(tabela);
    const db::DefCampo* codigo = def ? def->campo(ColunaCodigo) : nullptr;
    if (!codigo || codigo->tipo == db::TipoCampo::AutoInc || codigo->tipo == db::TipoCampo::Lookup)
        throw db::Erro(db::TipoErro::CampoInexistente,
                       QStringLiteral("A tabela %1 não tem um código numerado pelo programa.").arg(tabela));
    travar(banco, QStringLiteral("codigo:") + db::nomeFisico(def->tabela));
    const QVariant maior = banco.valor(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(db::identificador(codigo->nome), db::identificador(def->tabela)));
    if (!maior.isValid() || maior.isNull())
        return 1.0;
    const double m = maior.toDouble();
    const double proximo = std::floor(m) + 1;
    if (!std::isfinite(m) || proximo > CodigoMaximo || proximo < 1)
        throw db::Erro(db::TipoErro::ValorInvalido,
                       QStringLiteral("A tabela %1 tem o código %2, maior do que o programa guarda (até %3): nenhum "
                                      "código novo pode ser dado. Corrija o código desse registro.")
                           .arg(tabela, QString::number(m, 'g', 17), QString::number(CodigoMaximo, 'f', 0)));
    return proximo;
}

int totalLotesMaiorQuadra(db::Database& banco, const QString& loteamento)
{
    bool ok = false;
    const double codigo = loteamento.trimmed().toDouble(&ok);
    if (!ok)
        throw db::Erro(db::TipoErro::ValorInvalido,
                       QStringLiteral("\"%1\" não é um código de loteamento válido.").arg(loteamento));
    db::Query q(banco, QStringLiteral("SELECT quadra, COUNT(*) AS %1 FROM lotes_ WHERE loteamento = ? "
                                      "GROUP BY quadra ORDER BY %1 DESC")
                           .arg(QLatin1String(col::Total)));
    q.addBindValue(codigo);
    q.open();
    if (q.eof())
        throw db::Erro(db::TipoErro::Comando,
                       QStringLiteral("O loteamento %1 não tem lotes cadastrados.").arg(loteamento.trimmed()));
    return q.campo(col::Total).asInteger();
}

} // namespace dmbanco
