// The office server is lost: the copy salvex or the close made (nivo.dump) is
// restored on a new server that has none of the old server's users, as the
// manual says (rede.html, salvex.html): the wizard's "Servidor para o
// escritório" first, then the one pg_restore command, then migrel. Every table
// comes back as it was, the numbering goes on, and a restore done another way
// is refused with its reason instead of "Erro no banco de dados.".
#include "modelo/configuracao_banco.h"
#include "modelo/copia_seguranca.h"
#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "modelo/log_erros.h"
#include "modelo/papel_relatorios.h"
#include "netwizard/assistente_regras.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"
#include "platform/os/relogio.h"
#include "tests/support/pg.h"
#include "updater/atualizacao.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <gtest/gtest.h>

using namespace diraroduzu;

namespace {

// The command the manual gives, with the server, user and database of the
// new server and the copy's file.
QStringList comandoDoManual(const nivotest::ServidorPg& pg, const QString& usuario, const QString& banco,
                            const QString& dump)
{
    return {QStringLiteral("--clean"),
            QStringLiteral("--if-exists"),
            QStringLiteral("--no-owner"),
            QStringLiteral("--no-privileges"),
            QStringLiteral("-h"),
            pg.host,
            QStringLiteral("-p"),
            QString::number(pg.porta),
            QStringLiteral("-U"),
            usuario,
            QStringLiteral("-d"),
            banco,
            dump};
}

struct Saida {
    int codigo = -1;
    QString erros;
};

Saida pgRestore(const QStringList& argumentos)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"PGPASSWORD", "PGDATABASE", "PGHOST", "PGPORT", "PGUSER"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.start(QStandardPaths::findExecutable(QStringLiteral("pg_restore")), argumentos);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// One row into every table of the data model, each column given a value of
// its type (the AutoInc codes by the table's own numbering).
void preencherTodas(db::Database& b)
{
    db::Transacao tx(b);
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        QStringList colunas, marcas;
        QVariantList valores;
        for (const db::DefCampo& c : def.campos) {
            QVariant v;
            switch (c.tipo) {
            case db::TipoCampo::String:
                v = QStringLiteral("Restaurado %1").arg(def.tabela).left(c.tamanho > 0 ? c.tamanho : 20);
                break;
            case db::TipoCampo::Memo:
                v = QStringLiteral("Memorando de %1").arg(def.tabela);
                break;
            case db::TipoCampo::Float:
            case db::TipoCampo::Currency:
                v = 987654.25;
                break;
            case db::TipoCampo::Integer:
                v = 98765;
                break;
            case db::TipoCampo::Boolean:
                v = true;
                break;
            case db::TipoCampo::Date:
                // Today: the action log keeps 90 days when the data module opens.
                v = relogio::hoje();
                break;
            case db::TipoCampo::Time:
                v = QTime(9, 30);
                break;
            case db::TipoCampo::DateTime:
                v = QDateTime(relogio::hoje(), QTime(9, 30));
                break;
            case db::TipoCampo::Blob:
                v = QByteArray("\x01\x02\x03", 3);
                break;
            case db::TipoCampo::AutoInc:
            case db::TipoCampo::Lookup:
                continue;
            }
            if (colunas.contains(db::identificador(c.nome)))
                continue;
            colunas << db::identificador(c.nome);
            marcas << QStringLiteral("?");
            valores << v;
        }
        b.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::identificador(def.tabela), colunas.join(QStringLiteral(", ")),
                            marcas.join(QStringLiteral(", "))),
                   valores);
    }
    tx.confirmar();
}

// Every row of every table of the data model, as the server writes it.
QMap<QString, QString> retrato(db::Database& b)
{
    QMap<QString, QString> r;
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        const QString t = db::identificador(def.tabela);
        r.insert(db::nomeFisico(def.tabela),
                 b.valor(QStringLiteral("SELECT count(*)::text || E'\\n' || COALESCE(string_agg(x::text, E'\\n' "
                                        "ORDER BY x.nivo_rid), '') FROM %1 AS x")
                             .arg(t))
                     .toString());
    }
    return r;
}

class Restauracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!nivotest::pgDisponivel())
            GTEST_SKIP() << "sem servidor PostgreSQL de teste";
        if (QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
            GTEST_SKIP() << "pg_restore não instalado";
        pg = nivotest::servidorPg();
        adm = db::ConfigPostgres{pg.host, pg.porta, QString(), pg.usuario, QString()};
        sufixo = QUuid::createUuid().toString(QUuid::Id128).left(10);
        programa = pasta.filePath(QStringLiteral("Nivo"));
        QDir().mkpath(programa);
        configAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta.filePath(QStringLiteral("config"))));
        config = configbanco::arquivosPadrao().usuario;
    }
    void TearDown() override
    {
        if (configAnterior.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configAnterior);
        if (pg.host.isEmpty())
            return;
        auto a = db::Database::abrirPostgres({pg.host, pg.porta, QStringLiteral("postgres"), pg.usuario, {}});
        for (const QString& b : bancos)
            a->executar(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(b));
        for (const QString& p : papeis)
            a->executar(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(p));
    }

    // The wizard's "Servidor para o escritório" on this server: the user, the
    // database, its tables; the station's alias pointing there.
    void servidorDoAssistente(const QString& banco, const QString& papel)
    {
        bancos << banco;
        papeis << papelrelatorios::nome(banco) << papel;
        criarBancoPostgres(adm, banco, papel, QString());
        aplicarAlias(config, AliasPadrao, entradaCliente({pg.host, pg.porta, banco, papel, QString()}, false),
                     [this](const QString& provisorio) { testarConexao(provisorio, AliasPadrao, programa); });
    }

    OpcoesDm opcoes() const
    {
        OpcoesDm o;
        o.pastaPrograma = programa;
        o.aliasBanco = AliasPadrao;
        o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{config, QString()};
        return o;
    }

    // The old server: its database filled, its copy made as the close makes
    // it, then the server gone with its users.
    QString copiaDoServidorPerdido(QMap<QString, QString>* antes)
    {
        const QString banco = QStringLiteral("antigo_") + sufixo;
        const QString papel = QStringLiteral("pantigo_") + sufixo;
        servidorDoAssistente(banco, papel);
        QString dump;
        {
            TdmDados dm(opcoes());
            EXPECT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
            if (!dm.conectado())
                return {};
            preencherTodas(dm.banco());
            *antes = retrato(dm.banco());
            copiaseguranca::Opcoes o;
            o.pastaBase = pasta.filePath(QStringLiteral("copias"));
            o.dia = QDate(2026, 12, 17);
            QStringList erros;
            o.registrarErro = [&](const QString& m) { erros << m; };
            const copiaseguranca::Resultado r = copiaseguranca::copiar(copiaseguranca::origemDe(dm), o);
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
            dump = QDir(r.pasta).filePath(QStringLiteral("nivo.dump"));
        }
        // Private like every other copy, whatever the umask.
        EXPECT_EQ(QFileInfo(dump).permissions() & 0x0077, QFileDevice::Permissions());
        auto a = db::Database::abrirPostgres({pg.host, pg.porta, QStringLiteral("postgres"), pg.usuario, {}});
        a->executar(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(banco));
        a->executar(QStringLiteral("DROP ROLE \"%1\"").arg(papelrelatorios::nome(banco)));
        a->executar(QStringLiteral("DROP ROLE \"%1\"").arg(papel));
        return dump;
    }

    nivotest::ServidorPg pg;
    db::ConfigPostgres adm;
    QString sufixo;
    QTemporaryDir pasta;
    QString programa;
    QString config;
    QByteArray configAnterior;
    QStringList bancos, papeis;
};

TEST_F(Restauracao, DumpNumServidorNovoSemOsUsuariosAntigosDevolveTodasAsTabelas)
{
    QMap<QString, QString> antes;
    const QString dump = copiaDoServidorPerdido(&antes);
    ASSERT_TRUE(QFileInfo::exists(dump));

    // The new server: the wizard, other names for the user and the database.
    const QString banco = QStringLiteral("novo_") + sufixo;
    const QString papel = QStringLiteral("pnovo_") + sufixo;
    servidorDoAssistente(banco, papel);

    const Saida s = pgRestore(comandoDoManual(pg, papel, banco, dump));
    EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
    EXPECT_TRUE(s.erros.isEmpty()) << s.erros.toStdString();

    // Migrel, as the manual says next: the report generator's user reads again.
    QStringList linhas;
    migrel::OpcoesAtualizacao om;
    om.pastaPrograma = programa;
    om.pastaCopia = pasta.filePath(QStringLiteral("copias-migrel"));
    EXPECT_EQ(migrel::atualizar(om, {[&](const QString& l) { linhas << l; }, {}}), migrel::Sucesso)
        << linhas.join(QLatin1Char('\n')).toStdString();

    TdmDados dm(opcoes());
    ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
    db::Database& b = dm.banco();
    const QMap<QString, QString> depois = retrato(b);
    EXPECT_EQ(depois.size(), antes.size());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_TRUE(papelrelatorios::emDia(b));
    // Every table belongs to the new server's user.
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                                     "tableowner <> ?"),
                      {papel})
                  .toInt(),
              0);
    // The numbering goes on after the restored rows.
    const int ultimo = b.valor(QStringLiteral("SELECT max(codigo) FROM recibo")).toInt();
    b.executar(QStringLiteral("INSERT INTO recibo (nome) VALUES ('Depois da restauração')"));
    EXPECT_EQ(b.valor(QStringLiteral("SELECT codigo FROM recibo WHERE nome = 'Depois da restauração'")).toInt(),
              ultimo + 1);
}

TEST_F(Restauracao, MesmoServidorPorCimaDoBancoEmUso)
{
    // The same server: the copy goes back over the database it came from,
    // changed since, with the same command.
    const QString banco = QStringLiteral("mesmo_") + sufixo;
    const QString papel = QStringLiteral("pmesmo_") + sufixo;
    servidorDoAssistente(banco, papel);
    QMap<QString, QString> antes;
    QString dump;
    {
        TdmDados dm(opcoes());
        ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
        preencherTodas(dm.banco());
        antes = retrato(dm.banco());
        copiaseguranca::Opcoes o;
        o.pastaBase = pasta.filePath(QStringLiteral("copias"));
        o.registrarErro = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        dump =
            QDir(copiaseguranca::copiar(copiaseguranca::origemDe(dm), o).pasta).filePath(QStringLiteral("nivo.dump"));
        dm.banco().executar(QStringLiteral("DELETE FROM alugueis"));
        dm.banco().executar(QStringLiteral("INSERT INTO recibo (nome) VALUES ('Depois da cópia')"));
    }
    const Saida s = pgRestore(comandoDoManual(pg, papel, banco, dump));
    EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
    EXPECT_TRUE(s.erros.isEmpty()) << s.erros.toStdString();
    TdmDados dm(opcoes());
    ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
    const QMap<QString, QString> depois = retrato(dm.banco());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

// The administrator restored the copy into the database the wizard made, as
// the server's superuser and keeping the old owners: the tables are the
// superuser's. The wizard says why the user cannot read them and what works;
// the manual's restore with the user over those tables does not (the reason
// the advice is not "restore again"); the advised commands, run as written,
// bring every table back to the user.
TEST_F(Restauracao, RestauradoPorOutroUsuarioOAssistenteDizPorqueEOQueFunciona)
{
    QMap<QString, QString> antes;
    const QString dump = copiaDoServidorPerdido(&antes);
    ASSERT_TRUE(QFileInfo::exists(dump));
    const QString banco = QStringLiteral("errado_") + sufixo;
    const QString papel = QStringLiteral("perrado_") + sufixo;
    bancos << banco;
    papeis << papelrelatorios::nome(banco) << papel;
    criarBancoPostgres(adm, banco, papel, QString());
    const Saida s = pgRestore({QStringLiteral("-h"), pg.host, QStringLiteral("-p"), QString::number(pg.porta),
                               QStringLiteral("-U"), pg.usuario, QStringLiteral("-d"), banco, dump});
    EXPECT_NE(s.codigo, 0); // the old owners do not exist here
    logerros::definirPastas(pasta.path(), pasta.path());
    const db::ConfigPostgres doBanco{pg.host, pg.porta, banco, papel, QString()};
    auto apontar = [&] {
        aplicarAlias(config, AliasPadrao, entradaCliente({pg.host, pg.porta, banco, papel, QString()}, false),
                     [this](const QString& provisorio) { testarConexao(provisorio, AliasPadrao, programa); });
    };
    try {
        apontar();
        ADD_FAILURE() << "o assistente aceitou um banco que o usuário não lê";
    } catch (const ErroAssistente& e) {
        EXPECT_NE(e.mensagem(), QStringLiteral("Erro no banco de dados."));
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("As tabelas pertencem a outro usuário do servidor")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Restaurar uma cópia"))) << e.mensagem().toStdString();
        // What works, with this database's names.
        EXPECT_TRUE(e.mensagem().endsWith(conselhoTabelasDeOutroDono(doBanco))) << e.mensagem().toStdString();
        EXPECT_TRUE(
            e.mensagem().contains(QStringLiteral("dropdb -h %1 -p %2 %3").arg(pg.host).arg(pg.porta).arg(banco)))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("pg_restore --clean --if-exists --no-owner --no-privileges -h "
                                                         "%1 -p %2 -U %3 -d %4 nivo.dump")
                                              .arg(pg.host)
                                              .arg(pg.porta)
                                              .arg(papel, banco)))
            << e.mensagem().toStdString();
    }
    // The reason and the server's words reach the error log.
    QStringList log;
    for (const logerros::Linha& l : logerros::ler(QDir(pasta.path()).filePath(logerros::NomeArquivo)))
        log << l.mensagem;
    logerros::definirPastas(QString(), QString());
    EXPECT_FALSE(log.filter(QStringLiteral("O servidor recusou ao usuário do banco de dados")).isEmpty())
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.filter(QStringLiteral("[42501]")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();

    // Restoring again with the database's user over those tables fails.
    const Saida porCima = pgRestore(comandoDoManual(pg, papel, banco, dump));
    EXPECT_NE(porCima.codigo, 0);
    EXPECT_TRUE(porCima.erros.contains(QStringLiteral("must be owner"))) << porCima.erros.toStdString();

    // The advice, step by step: the administrator drops the database (here
    // the test cluster's superuser, by its name: the test does not run as the
    // system's postgres user), the wizard makes it again for the user, the
    // user restores with the manual's command, migrel runs.
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("dropdb")),
                {QStringLiteral("-h"), pg.host, QStringLiteral("-p"), QString::number(pg.porta), QStringLiteral("-U"),
                 pg.usuario, banco});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    criarBancoPostgres(adm, banco, papel, QString());
    apontar();
    const Saida restaurado = pgRestore(comandoDoManual(pg, papel, banco, dump));
    EXPECT_EQ(restaurado.codigo, 0) << restaurado.erros.toStdString();
    EXPECT_TRUE(restaurado.erros.isEmpty()) << restaurado.erros.toStdString();
    QStringList linhas;
    migrel::OpcoesAtualizacao om;
    om.pastaPrograma = programa;
    om.pastaCopia = pasta.filePath(QStringLiteral("copias-migrel"));
    EXPECT_EQ(migrel::atualizar(om, {[&](const QString& l) { linhas << l; }, {}}), migrel::Sucesso)
        << linhas.join(QLatin1Char('\n')).toStdString();
    TdmDados dm(opcoes());
    ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
    const QMap<QString, QString> depois = retrato(dm.banco());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(dm.banco()
                  .valor(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                                        "tableowner <> ?"),
                         {papel})
                  .toInt(),
              0);
    EXPECT_TRUE(papelrelatorios::emDia(dm.banco()));
}

} // namespace
