// A whole backup run on a real SQLite data folder: the three destinations, the
// snapshot of a database another process is writing, the archive of a second
// run of the day, and the upload to a real FTP server on 127.0.0.1 (TLS
// demanded unless plain FTP is allowed) with the host named by a signed file.
#include "backuptool/arquivo_backup.h"
#include "backuptool/backup_regras.h"

#include "tests/support/disco_cheio.h"
#include "tests/support/dump_pg.h"
#include "tests/support/pg.h"
#include "tests/support/servidores/servidor_http.h"
#include "tests/support/servidores/servidores.h"

#include "platform/db/database.h"
#include "platform/net/assinatura.h"
#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

using namespace salvex;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

void escrever(const QString& caminho, const QByteArray& dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(caminho);
    f.write(dados);
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The integrity check and the row count of a SQLite file.
std::pair<QString, qint64> conferir(const QString& arquivo, const QString& tabela)
{
    std::pair<QString, qint64> r{QStringLiteral("<não abriu>"), -1};
    const QString nome = QStringLiteral("conferir");
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        c.setDatabaseName(arquivo);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (QFileInfo::exists(arquivo) && c.open()) {
            QSqlQuery q(c);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                r.first = q.value(0).toString();
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) && q.next())
                r.second = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return r;
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(raiz.isValid());
        pastaPrograma = QDir(raiz.path()).filePath(QStringLiteral("Nivo"));
        dados = QDir(pastaPrograma).filePath(QStringLiteral("Banco"));
        ASSERT_TRUE(QDir().mkpath(dados));
        {
            auto banco = db::Database::abrirSqlite(QDir(dados).filePath(QStringLiteral("nivo.sqlite3")));
            banco->executar(QStringLiteral("CREATE TABLE clientes (codigo INTEGER, nome VARCHAR(80))"));
            for (int i = 1; i <= 50; ++i)
                banco->executar(QStringLiteral("INSERT INTO clientes VALUES (?, ?)"),
                                {i, QStringLiteral("Cliente %1").arg(i)});
        }
        escrever(QDir(dados).filePath(QStringLiteral("bd_cep.mdb")), "cep");
        escrever(QDir(dados).filePath(QStringLiteral("bd_cep.sqlite3")), "cache");
        escrever(QDir(dados).filePath(QStringLiteral("logotipo.png")), "png");

        ambiente.pastaPrograma = pastaPrograma;
        ambiente.origem.pastaDados = dados;
        ambiente.origem.pastaLocal = dados;
        ambiente.hoje = QDate(2026, 12, 17);
        ambiente.conexao.conexaoSegundos = 5;
        ambiente.conexao.semDadosSegundos = 5;
        backupDir = QDir(pastaPrograma).filePath(QStringLiteral("Backup"));
    }

    void confereCopia(const QString& pasta, qint64 linhas = 50)
    {
        const auto [integridade, n] =
            conferir(QDir(pasta).filePath(QStringLiteral("nivo.sqlite3")), QStringLiteral("clientes"));
        EXPECT_EQ(s(integridade), "ok");
        EXPECT_EQ(n, linhas);
        EXPECT_EQ(ler(QDir(pasta).filePath(QStringLiteral("logotipo.png"))), QByteArray("png"));
        EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("bd_cep.mdb"))));
        EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("bd_cep.sqlite3"))));
        for (const QString& n : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(n.endsWith(QLatin1String("-wal")) || n.endsWith(QLatin1String("-shm"))) << s(n);
    }

    QTemporaryDir raiz;
    QString pastaPrograma, dados, backupDir;
    Ambiente ambiente;
    Configuracao cfg;
};

TEST_F(Backup, PastaBackupRecebeCopiasComNomesNovos)
{
    cfg.destino = Destino::PastaBackup;
    const ResultadoBackup r1 = executarBackup(cfg, ambiente);
    ASSERT_TRUE(r1.ok) << s(r1.mensagem);
    EXPECT_EQ(s(r1.mensagem), s(MensagemSucesso));
    EXPECT_EQ(s(r1.pasta), s(QDir(backupDir).filePath(QStringLiteral("Banco"))));
    confereCopia(r1.pasta);
    const ResultadoBackup r2 = executarBackup(cfg, ambiente);
    ASSERT_TRUE(r2.ok) << s(r2.mensagem);
    EXPECT_EQ(s(r2.pasta), s(QDir(backupDir).filePath(QStringLiteral("Banco (2)"))));
    confereCopia(r2.pasta);
}

TEST_F(Backup, OutroDiretorio)
{
    cfg.destino = Destino::OutroDiretorio;
    const ResultadoBackup vazio = executarBackup(cfg, ambiente);
    EXPECT_FALSE(vazio.ok);
    EXPECT_EQ(s(vazio.mensagem), "Informe o diretório do backup.");

    cfg.diretorio = QDir(raiz.path()).filePath(QStringLiteral("pendrive/copias"));
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    EXPECT_EQ(s(r.pasta), s(QDir(cfg.diretorio).filePath(QStringLiteral("Banco"))));
    confereCopia(r.pasta);
}

TEST_F(Backup, DestinoSemPermissaoEhInformadoSemSucesso)
{
    cfg.destino = Destino::OutroDiretorio;
    cfg.diretorio = QStringLiteral("/proc/salvex-teste");
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(s(r.mensagem), s(MensagemSucesso));
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("/proc/salvex-teste"))) << s(r.mensagem);
}

TEST_F(Backup, PastaDeDadosAusenteEhInformada)
{
    ambiente.origem.pastaDados = QDir(raiz.path()).filePath(QStringLiteral("sumiu"));
    ambiente.origem.pastaLocal.clear();
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Nenhum arquivo de dados"))) << s(r.mensagem);
}

// The system's temporary folder full (the snapshot is made there first): the
// backup is refused naming that folder, in Portuguese; not the agency's
// database file nor SQLite's English.
TEST_F(Backup, PastaTemporariaCheiaEhNomeada)
{
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    const QByteArray anterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    const auto restaurar = qScopeGuard([&] {
        if (anterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", anterior);
    });
    cfg.destino = Destino::PastaBackup;
    ResultadoBackup r;
    {
        // A disk that takes no file larger than 4 KiB: the snapshot of the
        // database does not fit in the temporary folder.
        nivotest::LimiteDeTamanho disco{4096};
        r = executarBackup(cfg, ambiente);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(s(r.mensagem), s(mensagemTemporariaCheia(temporaria.path())));
    for (const char* nao : {"nivo.sqlite3", "disk", "full", "database", "Banco"})
        EXPECT_FALSE(r.mensagem.contains(QLatin1String(nao), Qt::CaseInsensitive)) << nao;
    // With room again the same backup is made.
    const ResultadoBackup depois = executarBackup(cfg, ambiente);
    ASSERT_TRUE(depois.ok) << s(depois.mensagem);
    confereCopia(depois.pasta);
}

TEST_F(Backup, ServidorSemEnderecoEmpacotaEGuarda)
{
    cfg.destino = Destino::Servidores;
    // Private whatever the umask (here none at all).
    const mode_t umaskAnterior = ::umask(0);
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    ::umask(umaskAnterior);
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    EXPECT_FALSE(r.enviado);
    auto modo = [](const QString& caminho) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << s(caminho);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(modo(r.arquivo), 0600u);
    EXPECT_EQ(modo(r.pasta), 0700u);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não está configurado"))) << s(r.mensagem);
    EXPECT_EQ(s(r.pasta), s(QDir(backupDir).filePath(QStringLiteral("17122026"))));
    EXPECT_EQ(s(r.arquivo), s(QDir(backupDir).filePath(QStringLiteral("17122026.bkp"))));
    confereCopia(r.pasta);

    // The archive holds exactly the files of the dated copy.
    QTemporaryDir fora;
    const auto entradas = arquivobackup::extrair(r.arquivo, fora.path());
    QStringList nomes;
    for (const auto& e : entradas)
        nomes << e.nome;
    EXPECT_EQ(nomes, QDir(r.pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name));
    for (const QString& n : nomes)
        EXPECT_TRUE(ler(QDir(fora.path()).filePath(n)) == ler(QDir(r.pasta).filePath(n))) << s(n);
}

// A backup folder shared by the office's group (several accounts of one
// station): the dated copy, its files and the archive take the folder's
// group and its mode, as every saved file there, so another account of the
// office can open them.
TEST_F(Backup, PastaDoGrupoRecebeACopiaDatadaNoModoDoGrupo)
{
    cfg.destino = Destino::Servidores;
    ASSERT_TRUE(QDir().mkpath(backupDir));
    ASSERT_EQ(::chmod(QFile::encodeName(backupDir).constData(), 0770), 0);
    const mode_t umaskAnterior = ::umask(077);
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    ::umask(umaskAnterior);
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    struct stat pasta {};
    ASSERT_EQ(::stat(QFile::encodeName(backupDir).constData(), &pasta), 0);
    auto confere = [&](const QString& caminho, unsigned esperado) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << s(caminho);
        EXPECT_EQ(st.st_mode & 07777, esperado) << s(caminho);
        EXPECT_EQ(st.st_gid, pasta.st_gid) << s(caminho);
    };
    confere(r.pasta, 0770u);
    confere(r.arquivo, 0660u);
    const QStringList arquivos = QDir(r.pasta).entryList(QDir::Files | QDir::Hidden);
    ASSERT_FALSE(arquivos.isEmpty());
    for (const QString& n : arquivos)
        confere(QDir(r.pasta).filePath(n), 0660u);
    confereCopia(r.pasta);
}

// An office whose data is on the PostgreSQL server: salvex copies it with
// pg_dump, whose exit status says nothing of its last writes. Under a
// file-size limit at every length around the dump's end, each backup to the
// "Pasta Backup" and to another folder is either whole (the copy restores to
// the same rows) or refused naming the temporary folder, in Portuguese, with
// nothing left in the destination and no "Sincronizado com sucesso!".
TEST(BackupServidor, DumpCortadoNaPastaTemporariaNuncaSincroniza)
{
    if (!nivotest::pgDisponivel())
        GTEST_SKIP() << "sem servidor PostgreSQL de teste";
    if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
        GTEST_SKIP() << "pg_dump/pg_restore não instalados";
    const nivotest::ServidorPg pg = nivotest::servidorPg();
    const QString banco = nivotest::criarBancoPg();
    const auto apagar = qScopeGuard([&] { nivotest::apagarBancoPg(banco); });
    db::ConfigPostgres config;
    config.host = pg.host;
    config.porta = pg.porta;
    config.usuario = pg.usuario;
    config.banco = banco;
    {
        auto b = db::Database::abrirPostgres(config);
        b->executar(QStringLiteral("CREATE TABLE clientes (codigo INTEGER, nome VARCHAR(80), obs TEXT)"));
        b->executar(QStringLiteral("INSERT INTO clientes SELECT g, 'Cliente ' || g, md5(g::text) || md5((g * 7)::text) "
                                   "FROM generate_series(1, 3000) AS g"));
    }
    const QMap<QString, QString> conteudo = nivotest::conteudoBancoPg(banco);

    QTemporaryDir raiz, temporaria;
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    const auto restaurarTmp = qScopeGuard([&] {
        if (tmpAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAnterior);
    });
    Ambiente ambiente;
    ambiente.pastaPrograma = QDir(raiz.path()).filePath(QStringLiteral("Nivo"));
    ambiente.origem.postgres = true;
    ambiente.origem.postgresConfig = config;
    ambiente.origem.pastaLocal = QDir(ambiente.pastaPrograma).filePath(QStringLiteral("Banco"));
    ambiente.hoje = QDate(2026, 12, 17);
    const QString backupDir = QDir(ambiente.pastaPrograma).filePath(QStringLiteral("Backup"));
    const QString outro = QDir(raiz.path()).filePath(QStringLiteral("Pendrive"));

    auto conferir = [&](const ResultadoBackup& r) {
        const nivotest::Restauracao rest =
            nivotest::restaurarDumpPg(QDir(r.pasta).filePath(QStringLiteral("nivo.dump")));
        EXPECT_EQ(rest.codigo, 0) << s(rest.erros);
        EXPECT_EQ(nivotest::conteudoBancoPg(rest.banco), conteudo);
        nivotest::apagarBancoPg(rest.banco);
    };

    // How long the dump is.
    Configuracao cfg;
    cfg.destino = Destino::PastaBackup;
    const ResultadoBackup medida = executarBackup(cfg, ambiente);
    ASSERT_TRUE(medida.ok) << s(medida.mensagem);
    const rlim_t tamanho = rlim_t(QFileInfo(QDir(medida.pasta).filePath(QStringLiteral("nivo.dump"))).size());
    ASSERT_GT(tamanho, rlim_t(70000));
    QDir(backupDir).removeRecursively();

    std::vector<rlim_t> limites = nivotest::limitesEmVolta(tamanho);
    for (const rlim_t falta : {511, 400, 256, 255, 128, 64, 32, 16, 8, 4, 3, 2})
        limites.push_back(tamanho - falta);
    std::sort(limites.begin(), limites.end());
    limites.erase(std::unique(limites.begin(), limites.end()), limites.end());
    int inteiros = 0, recusados = 0;
    for (std::size_t i = 0; i < limites.size(); ++i) {
        const rlim_t limite = limites[i];
        // Each cut length on one of the two destinations in turn; the whole
        // copies on both.
        std::vector<Destino> destinos{i % 2 ? Destino::OutroDiretorio : Destino::PastaBackup};
        if (limite >= tamanho)
            destinos = {Destino::PastaBackup, Destino::OutroDiretorio};
        for (const Destino destino : destinos) {
            SCOPED_TRACE(testing::Message()
                         << "limite " << limite << " de " << tamanho << ", destino " << int(destino));
            cfg.destino = destino;
            cfg.diretorio = outro;
            const QString pastaDestino = destino == Destino::PastaBackup ? backupDir : outro;
            QDir(pastaDestino).removeRecursively();
            ResultadoBackup r;
            {
                nivotest::LimiteDeTamanho disco{limite};
                r = executarBackup(cfg, ambiente);
            }
            if (limite >= tamanho) {
                ++inteiros;
                ASSERT_TRUE(r.ok) << s(r.mensagem);
                EXPECT_EQ(s(r.mensagem), s(MensagemSucesso));
                EXPECT_EQ(s(r.pasta), s(QDir(pastaDestino).filePath(QStringLiteral("Banco"))));
                conferir(r);
                continue;
            }
            ++recusados;
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(r.mensagem.contains(MensagemSucesso)) << s(r.mensagem);
            EXPECT_EQ(s(r.mensagem), s(mensagemTemporariaCheia(temporaria.path())));
            EXPECT_TRUE(QDir(pastaDestino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
                << "nothing left in " << s(pastaDestino);
            EXPECT_TRUE(
                QDir(temporaria.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
                << "nothing left in the temporary folder";
        }
    }
    EXPECT_EQ(inteiros, 6);
    EXPECT_GE(recusados, 20);

    // With room again the clerk's next backup is made whole.
    cfg.destino = Destino::OutroDiretorio;
    QDir(outro).removeRecursively();
    const ResultadoBackup depois = executarBackup(cfg, ambiente);
    ASSERT_TRUE(depois.ok) << s(depois.mensagem);
    conferir(depois);
}

TEST_F(Backup, SegundoBackupDoDiaEmpacotaANovaCopia)
{
    cfg.destino = Destino::Servidores;
    ASSERT_TRUE(executarBackup(cfg, ambiente).ok);
    {
        auto banco = db::Database::abrirSqlite(QDir(dados).filePath(QStringLiteral("nivo.sqlite3")));
        banco->executar(QStringLiteral("INSERT INTO clientes VALUES (51, 'Nova')"));
    }
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    EXPECT_EQ(s(r.pasta), s(QDir(backupDir).filePath(QStringLiteral("17122026 (2)"))));
    confereCopia(r.pasta, 51);
    QTemporaryDir fora;
    arquivobackup::extrair(r.arquivo, fora.path());
    EXPECT_EQ(conferir(QDir(fora.path()).filePath(QStringLiteral("nivo.sqlite3")), QStringLiteral("clientes")).second,
              51);
}

TEST_F(Backup, InstantaneoDeBancoSendoGravadoPorOutroProcesso)
{
    const QString arquivo = QDir(dados).filePath(QStringLiteral("nivo.sqlite3"));
    QByteArray script = ".timeout 10000\nPRAGMA journal_mode=WAL;\nCREATE TABLE carga (x BLOB);\n";
    for (int i = 0; i < 400; ++i)
        script += "BEGIN; WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i<300) "
                  "INSERT INTO carga SELECT randomblob(700) FROM c; UPDATE clientes SET nome = nome || '' "
                  "WHERE codigo = 1; COMMIT;\n";
    const QString arquivoScript = QDir(raiz.path()).filePath(QStringLiteral("carga.sql"));
    escrever(arquivoScript, script);
    QProcess gravador;
    gravador.start(QStringLiteral("sqlite3"), {arquivo, QStringLiteral(".read ") + arquivoScript});
    ASSERT_TRUE(gravador.waitForStarted(10000));
    // Let it be well under way.
    for (int i = 0; i < 200 && gravador.state() == QProcess::Running; ++i) {
        QThread::msleep(10);
        if (QFileInfo(arquivo + QStringLiteral("-wal")).size() > 1000000)
            break;
    }
    int vistosDurante = 0;
    for (int vez = 0; vez < 3; ++vez) {
        const bool durante = gravador.state() == QProcess::Running;
        cfg.destino = Destino::PastaBackup;
        const ResultadoBackup r = executarBackup(cfg, ambiente);
        ASSERT_TRUE(r.ok) << s(r.mensagem);
        const auto [integridade, n] =
            conferir(QDir(r.pasta).filePath(QStringLiteral("nivo.sqlite3")), QStringLiteral("carga"));
        EXPECT_EQ(s(integridade), "ok");
        EXPECT_EQ(n % 300, 0) << "só transações inteiras";
        EXPECT_GE(n, 0);
        vistosDurante += durante ? 1 : 0;
    }
    ASSERT_TRUE(gravador.waitForFinished(120000));
    EXPECT_EQ(gravador.exitCode(), 0) << gravador.readAllStandardError().toStdString();
    EXPECT_GT(vistosDurante, 0) << "o gravador terminou antes da cópia";
}

// The upload: a signed host file served over HTTP, an FTP server with or
// without TLS, the password in the secret store.
class Envio : public Backup {
protected:
    void SetUp() override
    {
        Backup::SetUp();
        segredos::definirCaminhoChave(QDir(raiz.path()).filePath(QStringLiteral("chave")));
        certificado = nettest::criarCertificado(pastaCert);
        ASSERT_TRUE(certificado.ok);
        ambiente.conexao.arquivoCA = certificado.cert;
        chaves = rede::gerarChaves();
        ambiente.chavePublica = QString::fromLatin1(chaves.publica);

        cfg.destino = Destino::Servidores;
        cfg.usuario = QStringLiteral("joao");
        cfg.senhaArmazenada = segredos::cifrar(Senha, segredos::CriarChave::SeAusente);
        cfg.enderecoServidor = http.url("/renovaip/ip.txt");
    }
    void TearDown() override { segredos::definirCaminhoChave({}); }

    void iniciarFtp(bool tls)
    {
        QStringList args{pastaScript(), remoto.path(), QStringLiteral("joao"), Senha};
        if (tls)
            args << QStringLiteral("--cert") << certificado.cert << QStringLiteral("--chave") << certificado.chave;
        ftp = std::make_unique<nettest::ServidorExterno>(nettest::python(), args);
        ASSERT_TRUE(ftp->pronto()) << s(ftp->erros());
        publicarHost(QStringLiteral("127.0.0.1:%1\n").arg(ftp->porta()).toUtf8());
    }
    void publicarHost(const QByteArray& linha, bool assinar = true)
    {
        http.arquivo("/renovaip/ip.txt", linha);
        http.arquivo("/renovaip/ip.txt.sig", assinar ? rede::assinar(linha, chaves.secreta) : QByteArray(64, 'x'));
    }
    static QString pastaScript() { return QStringLiteral(PASTA_TESTE_BACKUP "/servidor_ftps.py"); }

    const QString Senha = QStringLiteral("s3nh@-Backup");
    QTemporaryDir pastaCert, remoto;
    nettest::Certificado certificado;
    rede::ParDeChaves chaves;
    nettest::ServidorHttp http;
    std::unique_ptr<nettest::ServidorExterno> ftp;
};

TEST_F(Envio, EnviaPorFtpsEOServidorRecebeOArquivoInteiro)
{
    iniciarFtp(true);
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    EXPECT_TRUE(r.enviado);
    EXPECT_EQ(s(r.mensagem), s(MensagemSucesso));
    const QByteArray recebido = ler(QDir(remoto.path()).filePath(QStringLiteral("joao17122026.bkp")));
    EXPECT_TRUE(recebido == ler(r.arquivo));
    EXPECT_GT(recebido.size(), 100);
    EXPECT_EQ(ler(QDir(backupDir).filePath(ArquivoHost)), QStringLiteral("127.0.0.1:%1\n").arg(ftp->porta()).toUtf8());
}

TEST_F(Envio, ServidorSemTlsEhRecusadoSalvoSePermitido)
{
    iniciarFtp(false);
    const ResultadoBackup recusado = executarBackup(cfg, ambiente);
    EXPECT_FALSE(recusado.ok);
    EXPECT_FALSE(recusado.enviado);
    EXPECT_NE(s(recusado.mensagem), s(MensagemSucesso));
    EXPECT_FALSE(recusado.mensagem.isEmpty());
    EXPECT_FALSE(recusado.mensagem.contains(Senha));
    EXPECT_TRUE(QDir(remoto.path()).entryList(QDir::Files).isEmpty()) << "nada foi enviado em claro";

    cfg.ftpAberto = true;
    const ResultadoBackup permitido = executarBackup(cfg, ambiente);
    ASSERT_TRUE(permitido.ok) << s(permitido.mensagem);
    EXPECT_TRUE(ler(QDir(remoto.path()).filePath(QStringLiteral("joao17122026.bkp"))) == ler(permitido.arquivo));
}

TEST_F(Envio, FalhasDoEnvioSaoInformadasComACausa)
{
    iniciarFtp(true);
    // A wrong password: refused by the server.
    Configuracao errada = cfg;
    errada.senhaArmazenada = segredos::cifrar(QStringLiteral("outra"), segredos::CriarChave::Nao);
    ResultadoBackup r = executarBackup(errada, ambiente);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.mensagem.isEmpty());
    EXPECT_TRUE(QDir(remoto.path()).entryList(QDir::Files).isEmpty());

    // A host file whose signature does not verify, and no earlier one.
    QFile::remove(QDir(backupDir).filePath(ArquivoHost));
    publicarHost("127.0.0.1:1\n", false);
    r = executarBackup(cfg, ambiente);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível obter o endereço do servidor de backup")))
        << s(r.mensagem);
    EXPECT_FALSE(QFile::exists(QDir(backupDir).filePath(ArquivoHost)));

    // No user: nothing to name the remote file by.
    Configuracao semUsuario = cfg;
    semUsuario.usuario = QStringLiteral("  ");
    r = executarBackup(semUsuario, ambiente);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(s(r.mensagem), "Informe o usuário do servidor de backup.");
}

TEST_F(Envio, HostAnteriorVerificadoContinuaEmUsoQuandoODownloadFalha)
{
    iniciarFtp(true);
    ASSERT_TRUE(executarBackup(cfg, ambiente).ok);
    QFile::remove(QDir(remoto.path()).filePath(QStringLiteral("joao17122026.bkp")));
    publicarHost("127.0.0.1:1\n", false); // a forged line is not taken
    const ResultadoBackup r = executarBackup(cfg, ambiente);
    ASSERT_TRUE(r.ok) << s(r.mensagem);
    EXPECT_TRUE(QFile::exists(QDir(remoto.path()).filePath(QStringLiteral("joao17122026.bkp"))));
}

} // namespace
