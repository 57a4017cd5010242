#include "netwizard/levar_dados.h"

#include "netwizard/estacoes_abertas.h"

#include "modelo/campos.h"
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "modelo/sementes.h"
#include "platform/db/copia.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"
#include "platform/os/programa.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtSql/QSqlDatabase>

namespace diraroduzu {

namespace {

QString numero(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// The tables of the agency: every table of the data model but the station's own.
QList<const db::DefTabela*> tabelasDaAgencia()
{
    QList<const db::DefTabela*> r;
    for (const db::DefTabela& t : esquema::tabelas())
        if (!dmbanco::ehTabelaLocal(t))
            r << &t;
    return r;
}

// The rows a new database starts with, by physical table name.
QHash<QString, qint64> linhasDeUmBancoNovo()
{
    QHash<QString, qint64> r;
    for (const esquema::LinhaSemente& l : esquema::sementes())
        if (const db::DefTabela* t = esquema::porTabela(l.tabela))
            ++r[db::nomeFisico(t->tabela)];
    return r;
}

// The reference list every database holds (and an administrator may replace):
// not an agency's data.
bool ehReferencia(const db::DefTabela& t)
{
    return db::nomeFisico(t.tabela) == db::nomeFisico(QString::fromLatin1(campos::Municipios_ibge::TABELA));
}

qint64 contar(db::Database& banco, const db::DefTabela& t)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::identificador(t.tabela))).toLongLong();
}

// The origin must hold every table and column of the data model: an older
// layout is brought up to date by the updater first.
void conferirOrigem(db::Database& origem, const QList<const db::DefTabela*>& tabelas)
{
    const QString atualize =
        QStringLiteral("Os dados deste computador estão num formato anterior (%1). Atualize-os com o Migrel e "
                       "execute o assistente de novo.");
    for (const db::DefTabela* t : tabelas) {
        if (!origem.existeTabela(t->tabela))
            throw ErroAssistente(atualize.arg(QStringLiteral("falta a tabela %1").arg(t->tabela)));
        const QStringList existentes = origem.colunas(t->tabela);
        for (const QString& c : db::colunasCopiadas(*t))
            if (!existentes.contains(c))
                throw ErroAssistente(atualize.arg(QStringLiteral("falta a coluna %1 da tabela %2").arg(c, t->tabela)));
    }
}

// Refuses the move while another program of this computer has the agency's
// database open: a nivo left open would go on writing to the folder after the
// move, where no other station sees it.
void conferirNinguemComAPasta(db::Database& origem)
{
    if (origem.ehPostgres())
        return;
    const QString arquivo = QSqlDatabase::database(origem.nomeConexao(), false).databaseName();
    const QList<ProgramaComOBanco> abertos = programasComOBanco(arquivo);
    if (abertos.isEmpty())
        return;
    QStringList nomes;
    for (const ProgramaComOBanco& p : abertos)
        nomes << p.descricao();
    throw ErroAssistente(
        QStringLiteral("Os dados da imobiliária (pasta %1) estão abertos neste computador em: %2. Feche esse "
                       "programa (no Nivo, \"Sair\") e clique em \"Próximo\" de novo: um Nivo aberto com a pasta "
                       "continuaria gravando nela depois da mudança, onde as outras estações não veem. Nada foi "
                       "levado ao servidor.")
            .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()), nomes.join(QStringLiteral("; "))));
}

} // namespace

std::optional<configbanco::LocalBanco> agenciaDestaMaquina(const QString& pastaPrograma,
                                                           const configbanco::ArquivosConfiguracao& arquivos)
{
    configbanco::LocalBanco local;
    try {
        local = configbanco::resolver(programa::lerAliasBanco(pastaPrograma), pastaPrograma, arquivos);
    } catch (const configbanco::ErroConfiguracao&) {
        return std::nullopt;
    }
    if (local.tipo != configbanco::TipoBanco::SQLite || !QFileInfo(local.arquivo()).isFile())
        return std::nullopt;
    return local;
}

QString ResultadoLevar::resumo() const
{
    return QStringLiteral("Os dados da imobiliária foram levados ao servidor e conferidos tabela por tabela: "
                          "%1 tabelas e %2 registros, iguais aos deste computador.")
        .arg(tabelas.size())
        .arg(numero(linhas));
}

ResultadoLevar levarDados(db::Database& origem, db::Database& destino, const ProgressoLevar& progresso)
{
    const QList<const db::DefTabela*> tabelas = tabelasDaAgencia();
    ResultadoLevar r;
    try {
        // The folder is held for the whole move: what is carried is the agency
        // as it stands, and nothing is written to it (the transaction is
        // never committed).
        conferirNinguemComAPasta(origem);
        std::optional<db::Transacao> leitura;
        try {
            leitura.emplace(origem);
        } catch (const db::Erro& e) {
            throw ErroAssistente(QStringLiteral("Os dados deste computador estão em uso: feche o Nivo e os outros "
                                                "programas do sistema neste computador e tente de novo.\n%1")
                                     .arg(e.mensagem()));
        }
        conferirOrigem(origem, tabelas);

        db::Transacao tx(destino);
        dmbanco::criarSeVazio(destino);
        const QHash<QString, qint64> novas = linhasDeUmBancoNovo();
        for (const db::DefTabela* t : tabelas) {
            if (ehReferencia(*t))
                continue;
            const qint64 n = contar(destino, *t);
            if (n > novas.value(db::nomeFisico(t->tabela)))
                throw ErroAssistente(
                    QStringLiteral("O banco do servidor já tem os dados de uma imobiliária (a tabela %1 tem %2 "
                                   "registros). Nada foi gravado nele. Para levar os dados deste computador, informe "
                                   "um banco novo; para usar os dados que já estão no servidor, desmarque a opção de "
                                   "levar os dados.")
                        .arg(t->tabela, numero(n)));
        }
        // The rows a new database starts with give way to the agency's own.
        for (const db::DefTabela* t : tabelas)
            destino.executar(QStringLiteral("DELETE FROM %1").arg(db::identificador(t->tabela)));
        for (int i = 0; i < tabelas.size(); ++i) {
            if (progresso)
                progresso(tabelas[i]->tabela, i, int(tabelas.size()));
            db::copiarTabela(origem, destino, *tabelas[i]);
        }
        // Compared before the commit: a difference leaves the server as it was.
        for (const db::DefTabela* t : tabelas) {
            const db::Comparacao c = db::compararTabela(origem, destino, *t);
            if (!c.igual())
                throw ErroAssistente(QStringLiteral("A tabela %1 não ficou igual no servidor (%2). Nada foi gravado "
                                                    "no servidor.")
                                         .arg(t->tabela, c.diferenca));
            r.tabelas << TabelaLevada{t->tabela, c.linhasDestino};
            r.linhas += c.linhasDestino;
        }
        // A program that opened the folder while the tables went: nothing is
        // kept on the server.
        conferirNinguemComAPasta(origem);
        tx.confirmar();
    } catch (const db::Erro& e) {
        throw ErroAssistente(QStringLiteral("Os dados não puderam ser levados ao servidor; nada foi gravado nele.\n") +
                             e.mensagem());
    }
    return r;
}

} // namespace diraroduzu
