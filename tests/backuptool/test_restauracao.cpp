// A station died mid-session (a power cut): its data folder keeps the
// journal of the killed session (nivo.sqlite3-wal, -shm). The clerk restores
// salvex's copy with the manual's commands (salvex.html, "Restaurar uma
// cópia"): the data folder is then exactly what the copy holds, the killed
// session's journal never applied to it, and the data module opens it.
#include "backuptool/backup_regras.h"

#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace salvex;

namespace {

// Every row of every table of the data model, as text.
QMap<QString, QString> retrato(db::Database& b)
{
    QMap<QString, QString> r;
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        QStringList colunas;
        for (const QString& c : b.colunas(def.tabela))
            colunas << QStringLiteral("quote(%1)").arg(db::identificador(c));
        const QString sql =
            QStringLiteral("SELECT count(*) || ':' || COALESCE(group_concat(v, '|'), '') FROM (SELECT %1 AS v FROM %2 "
                           "ORDER BY nivo_rid)")
                .arg(colunas.join(QStringLiteral(" || ',' || ")), db::identificador(def.tabela));
        r.insert(db::nomeFisico(def.tabela), b.valor(sql).toString());
    }
    return r;
}

// The manual's commands, run by the shell in the program folder.
int comandosDoManual(const QString& pastaPrograma)
{
    QProcess sh;
    sh.setWorkingDirectory(pastaPrograma);
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-ec"), QStringLiteral("mv Banco Banco-antes-da-restauracao\n"
                                                    "mkdir Banco\n"
                                                    "cp -p Backup/Banco/* Banco/\n"
                                                    "cp -p Banco-antes-da-restauracao/bd_cep.mdb Banco/\n")});
    if (!sh.waitForFinished(60000))
        return -1;
    return sh.exitCode();
}

TEST(Restauracao, CopiaDoSalvexDepoisDeUmaSessaoInterrompida)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "sqlite3 não instalado";
    QTemporaryDir raiz;
    const QString programa = QDir(raiz.path()).filePath(QStringLiteral("Nivo"));
    const QString dados = QDir(programa).filePath(QStringLiteral("Banco"));
    ASSERT_TRUE(QDir().mkpath(dados));
    {
        QFile cep(QDir(dados).filePath(QStringLiteral("bd_cep.mdb")));
        ASSERT_TRUE(cep.open(QIODevice::WriteOnly));
        cep.write("cep");
    }
    OpcoesDm op;
    op.pastaPrograma = programa;
    op.aliasBanco = dados;
    op.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};

    // The day's data, and salvex's copy to the folder Backup.
    QMap<QString, QString> daCopia;
    {
        TdmDados dm(op);
        ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
        for (int i = 1; i <= 30; ++i)
            dm.banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                                {i, QStringLiteral("Cliente %1").arg(i)});
        dm.banco().executar(QStringLiteral("INSERT INTO recibo (nome) VALUES ('Recibo da manhã')"));
        Configuracao cfg;
        cfg.destino = Destino::PastaBackup;
        Ambiente a;
        a.pastaPrograma = programa;
        a.origem = copiaseguranca::origemDe(dm);
        a.hoje = QDate(2026, 12, 17);
        const ResultadoBackup r = executarBackup(cfg, a);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        ASSERT_EQ(r.pasta, QDir(programa).filePath(QStringLiteral("Backup/Banco")));
        daCopia = retrato(dm.banco());
    }

    // The afternoon's session writes and dies without closing the database.
    const QString arquivo = QDir(dados).filePath(QStringLiteral("nivo.sqlite3"));
    QProcess sessao;
    sessao.start(QStringLiteral("sqlite3"), {arquivo});
    ASSERT_TRUE(sessao.waitForStarted(10000));
    sessao.write("PRAGMA wal_autocheckpoint = 0;\n"
                 "INSERT INTO clientes (codigo, nome) VALUES (900, 'Sessão interrompida');\n"
                 "DELETE FROM clientes WHERE codigo <= 10;\n"
                 "UPDATE recibo SET nome = 'Mudado depois da cópia';\n"
                 "SELECT 'pronto';\n"
                 "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) SELECT count(*) FROM c;\n");
    QByteArray saida;
    while (!saida.contains("pronto") && sessao.waitForReadyRead(20000))
        saida += sessao.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("pronto")) << sessao.readAllStandardError().toStdString();
    sessao.kill(); // SIGKILL: no close, no checkpoint
    ASSERT_TRUE(sessao.waitForFinished(10000));
    ASSERT_GT(QFileInfo(arquivo + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-shm")));

    ASSERT_EQ(comandosDoManual(programa), 0);

    // The folder holds what the copy holds, and the postal-code file.
    QStringList naPasta = QDir(dados).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList esperado =
        QDir(QDir(programa).filePath(QStringLiteral("Backup/Banco"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    esperado << QStringLiteral("bd_cep.mdb");
    esperado.sort();
    EXPECT_EQ(naPasta, esperado);

    TdmDados dm(op);
    ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
    EXPECT_EQ(dm.banco().valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const QMap<QString, QString> depois = retrato(dm.banco());
    EXPECT_EQ(depois.size(), daCopia.size());
    for (auto it = daCopia.cbegin(); it != daCopia.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(dm.banco().valor(QStringLiteral("SELECT count(*) FROM clientes")).toInt(), 30);
    EXPECT_FALSE(dm.banco().valor(QStringLiteral("SELECT 1 FROM clientes WHERE codigo = 900")).isValid());
}

} // namespace
