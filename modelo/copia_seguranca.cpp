#include "modelo/copia_seguranca.h"

#include "modelo/atualiza_ambiente.h"
#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/falha_conexao.h"
#include "platform/os/arquivo_privado.h"
#include "platform/os/relogio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace copiaseguranca {

namespace {

const QString SufixoParcial = QStringLiteral(".parcial");
const QString ArquivoDump = QStringLiteral("nivo.dump");
// The station's own files in Banco under the program folder.
const QStringList ArquivosDaEstacao{QStringLiteral("atualiza.sqlite3")};

// Replaces `destino` by the complete file `parcial` in one step.
bool substituir(const QString& parcial, const QString& destino, QString* erro)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(parcial).toStdString(), QFile::encodeName(destino).toStdString(), ec);
    if (ec) {
        *erro = QString::fromLocal8Bit(ec.message().c_str());
        QFile::remove(parcial);
        return false;
    }
    return true;
}

QString parcialDe(const QString& destino)
{
    const QFileInfo f(destino);
    return f.dir().filePath(QLatin1Char('.') + f.fileName() + SufixoParcial);
}

class Copia {
public:
    Copia(const Opcoes& o, Resultado& r, db::Database* conexao) : m_opcoes(o), m_r(r), m_conexao(conexao)
    {
        if (m_conexao && !m_conexao->ehPostgres())
            m_arquivoConexao =
                QFileInfo(QSqlDatabase::database(m_conexao->nomeConexao(), false).databaseName()).canonicalFilePath();
    }

    void falha(const QString& texto)
    {
        const QString linha = QStringLiteral("Cópia de segurança: ") + texto;
        m_r.erros << linha;
        if (m_opcoes.registrarErro)
            m_opcoes.registrarErro(linha);
        else
            logerros::registrarErro(linha);
    }

    void pasta(const QString& origem)
    {
        const QDir dir(origem);
        if (!dir.exists())
            return;
        const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& f : arquivos) {
            if (!entraNaCopia(f.fileName()) || m_feitos.contains(f.fileName()))
                continue;
            arquivo(f);
        }
    }

    // Only the files named, of those the folder holds.
    void arquivos(const QString& origem, const QStringList& nomes)
    {
        for (const QString& nome : nomes) {
            const QFileInfo f(QDir(origem).filePath(nome));
            if (f.isFile() && !m_feitos.contains(f.fileName()))
                arquivo(f);
        }
    }

    void arquivo(const QFileInfo& f)
    {
        const QString destino = QDir(m_r.pasta).filePath(f.fileName());
        const QString parcial = parcialDe(destino);
        QFile::remove(parcial);
        QString erro;
        if (ehBancoSqlite(f.absoluteFilePath())) {
            try {
                if (!m_arquivoConexao.isEmpty() && f.canonicalFilePath() == m_arquivoConexao) {
                    m_conexao->copiarPara(parcial);
                } else {
                    auto banco = db::Database::abrirSqlite(f.absoluteFilePath(), db::PastaDeRede::Avisar);
                    banco->copiarPara(parcial);
                }
            } catch (const db::Erro& e) {
                QFile::remove(parcial);
                falha(QStringLiteral("%1: %2").arg(f.fileName(), e.textoCompleto()));
                return;
            }
        } else if (!QFile::copy(f.absoluteFilePath(), parcial)) {
            QFile::remove(parcial);
            falha(QStringLiteral("%1: não foi possível copiar o arquivo.").arg(f.fileName()));
            return;
        }
        if (!substituir(parcial, destino, &erro)) {
            falha(QStringLiteral("%1: %2").arg(f.fileName(), erro));
            return;
        }
        m_feitos.insert(f.fileName());
        m_r.arquivos << f.fileName();
    }

    void postgres(const db::ConfigPostgres& c)
    {
        const QString programa = m_opcoes.programaPgDump.isEmpty()
                                     ? QStandardPaths::findExecutable(QStringLiteral("pg_dump"))
                                     : m_opcoes.programaPgDump;
        if (programa.isEmpty() || !QFileInfo(programa).isExecutable()) {
            falha(QStringLiteral("o programa pg_dump (cliente do PostgreSQL) não está instalado; "
                                 "o banco do servidor não foi copiado."));
            return;
        }
        const QString destino = QDir(m_r.pasta).filePath(ArquivoDump);
        const QString parcial = parcialDe(destino);
        QFile::remove(parcial);
        // The dump holds the agency's data: private like every other copy. The
        // tool writes into a file made here in the folder's mode (it keeps the
        // mode of a file it overwrites), and under a umask that lets nothing
        // else read what it creates.
        QString erroCriacao;
        if (!privado::criarArquivo(parcial, &erroCriacao)) {
            recusarDump(QStringLiteral("o arquivo não pôde ser criado (%1)").arg(erroCriacao));
            return;
        }

        // The connection goes by the environment of the tool alone: a database
        // name is then never read as a connection string, and the password
        // appears on no command line.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"PGPASSWORD", "PGDATABASE", "PGHOST", "PGHOSTADDR", "PGPORT", "PGUSER", "PGSERVICE"})
            env.remove(QString::fromLatin1(v));
        if (!c.host.isEmpty())
            env.insert(QStringLiteral("PGHOST"), c.host);
        env.insert(QStringLiteral("PGPORT"), QString::number(c.porta));
        if (!c.usuario.isEmpty())
            env.insert(QStringLiteral("PGUSER"), c.usuario);
        env.insert(QStringLiteral("PGDATABASE"), c.banco);
        if (!c.senha.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), c.senha);
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));

        const Execucao dump = executar(
            programa,
            {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + parcial},
            env);
        if (!dump.iniciado) {
            QFile::remove(parcial);
            falha(QStringLiteral("o pg_dump não pôde ser iniciado."));
            return;
        }
        if (!dump.terminou) {
            QFile::remove(parcial);
            falha(QStringLiteral("o pg_dump não terminou a tempo; a cópia do banco do servidor foi interrompida."));
            return;
        }
        if (!dump.ok()) {
            // A connection refused says why as the program says it elsewhere;
            // anything else is told by the folder, the tool's own words after.
            const bool gravacao = dump.erros.contains(QLatin1String("output file"), Qt::CaseInsensitive) ||
                                  dump.erros.contains(QLatin1String("arquivo de saída"), Qt::CaseInsensitive);
            if (!gravacao && db::motivoConexao(dump.erros) != db::MotivoConexao::Outro) {
                QFile::remove(parcial);
                falha(QStringLiteral("a cópia do banco do servidor não foi feita. %1")
                          .arg(db::mensagemFalhaConexao(c, dump.erros)));
                return;
            }
            recusarIncompleto(parcial, QStringLiteral("o pg_dump parou com erro"), dump.erros);
            return;
        }

        // The exit status says nothing of the last writes: the dump is read
        // back to its end before it counts.
        const Execucao leitura = lerDeVolta(programa, parcial);
        if (!leitura.iniciado) {
            QFile::remove(parcial);
            recusarDump(QStringLiteral("o programa pg_restore (cliente do PostgreSQL), que confere a cópia, não está "
                                       "instalado ou não pôde ser iniciado; a cópia não conferida foi descartada"));
            return;
        }
        if (!leitura.terminou) {
            QFile::remove(parcial);
            recusarDump(QStringLiteral("a conferência da cópia pelo pg_restore não terminou a tempo; a cópia não "
                                       "conferida foi descartada"));
            return;
        }
        if (!leitura.ok()) {
            recusarIncompleto(parcial,
                              QStringLiteral("o arquivo gravado pelo pg_dump está incompleto e foi descartado"),
                              leitura.erros);
            return;
        }
        privado::proteger(parcial);
        QString erro;
        if (!substituir(parcial, destino, &erro)) {
            falha(QStringLiteral("%1: %2").arg(ArquivoDump, erro));
            return;
        }
        m_feitos.insert(ArquivoDump);
        m_r.arquivos << ArquivoDump;
    }

    // The folder the clerk is told of (the copy may be written in a hidden
    // one renamed at the end).
    void nomearPasta(const QString& pasta) { m_pastaNomeada = pasta; }

private:
    const Opcoes& m_opcoes;
    Resultado& m_r;
    db::Database* m_conexao = nullptr;
    QString m_arquivoConexao;
    QString m_pastaNomeada;
    QSet<QString> m_feitos;

    struct Execucao {
        bool iniciado = false;
        bool terminou = false;
        bool normal = false;
        int codigo = -1;
        QString erros; // what the tool wrote on its error output, on one line
        bool ok() const { return iniciado && terminou && normal && codigo == 0; }
    };

    Execucao executar(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& env)
    {
        Execucao e;
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProgram(programa);
        p.setArguments(argumentos);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setChildProcessModifier([] { ::umask(0077); });
        p.start();
        e.iniciado = p.waitForStarted(30000);
        if (!e.iniciado)
            return e;
        e.terminou = p.waitForFinished(m_opcoes.esperaPgDumpMs);
        if (!e.terminou) {
            p.kill();
            p.waitForFinished(5000);
            return e;
        }
        e.normal = p.exitStatus() == QProcess::NormalExit;
        e.codigo = p.exitCode();
        e.erros = QString::fromLocal8Bit(p.readAllStandardError()).simplified().left(300);
        return e;
    }

    // The whole dump read by pg_restore into nothing: it stops with an error
    // at a cut or damaged part.
    Execucao lerDeVolta(const QString& pgDump, const QString& arquivo)
    {
        QString programa = m_opcoes.programaPgRestore;
        if (programa.isEmpty()) {
            const QString aoLado = QFileInfo(pgDump).dir().filePath(QStringLiteral("pg_restore"));
            programa = QFileInfo(aoLado).isExecutable() ? aoLado
                                                        : QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
        }
        if (programa.isEmpty() || !QFileInfo(programa).isExecutable())
            return {};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"PGPASSWORD", "PGDATABASE", "PGHOST", "PGHOSTADDR", "PGPORT", "PGUSER", "PGSERVICE"})
            env.remove(QString::fromLatin1(v));
        return executar(programa, {QStringLiteral("--file=") + QProcess::nullDevice(), arquivo}, env);
    }

    void recusarDump(const QString& motivo)
    {
        falha(QStringLiteral("a cópia do banco do servidor (%1) não foi gravada na pasta \"%2\": %3.")
                  .arg(ArquivoDump, QDir::toNativeSeparators(m_pastaNomeada.isEmpty() ? m_r.pasta : m_pastaNomeada),
                       motivo));
    }

    // A dump that did not come out whole: the folder is tried for room (the
    // cut file still there, so a full disk is still full), then the file goes.
    void recusarIncompleto(const QString& parcial, const QString& motivo, const QString& palavrasDaFerramenta)
    {
        const qint64 tamanho = QFileInfo(parcial).size();
        const bool semLugar = !cabeNaPasta(QFileInfo(parcial).absolutePath(), tamanho + 64 * 1024);
        QFile::remove(parcial);
        if (semLugar) {
            m_r.semEspaco = true;
            recusarDump(QStringLiteral("não há espaço no disco dessa pasta (ou o arquivo passou do tamanho que o "
                                       "sistema permite); libere espaço e faça a cópia de novo"));
            return;
        }
        recusarDump(palavrasDaFerramenta.isEmpty()
                        ? motivo
                        : QStringLiteral("%1 (mensagem do programa: \"%2\")").arg(motivo, palavrasDaFerramenta));
    }
};

bool mesmaPasta(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

} // namespace

bool cabeNaPasta(const QString& pasta, qint64 bytes)
{
    QTemporaryFile f(QDir(pasta).filePath(QStringLiteral(".nivo-espaco-XXXXXX")));
    if (!f.open())
        return false;
    const QByteArray bloco(64 * 1024, '\0');
    bool ok = true;
    for (qint64 falta = bytes; falta > 0 && ok;) {
        const qint64 n = std::min<qint64>(falta, bloco.size());
        ok = f.write(bloco.constData(), n) == n;
        falta -= n;
    }
    return f.flush() && ok;
}

Origem origemDe(const TdmDados& dm)
{
    Origem o;
    o.pastaLocal = QDir(dm.pastaPrograma()).filePath(configbanco::PastaPadrao);
    if (!dm.conectado())
        return o;
    const QSqlDatabase con = QSqlDatabase::database(dm.banco().nomeConexao(), false);
    if (dm.banco().ehPostgres()) {
        o.postgres = true;
        o.postgresConfig.host = con.hostName();
        o.postgresConfig.porta = con.port() > 0 ? con.port() : 5432;
        o.postgresConfig.banco = con.databaseName();
        o.postgresConfig.usuario = con.userName();
        o.postgresConfig.senha = con.password();
    } else {
        o.pastaDados = QFileInfo(con.databaseName()).absolutePath();
    }
    return o;
}

QString pastaBase()
{
    QSettings ini(atualizacao::arquivoConfiguracao(), QSettings::IniFormat);
    const QString pasta = ini.value(QStringLiteral("CopiaSeguranca/Pasta")).toString().trimmed();
    return pasta.isEmpty() ? QDir::homePath() : pasta;
}

QString pastaDoDia(const QString& base, const QDate& dia)
{
    return QDir(base).filePath(QStringLiteral("Temp/Nivo/") + dia.toString(QStringLiteral("ddMMyyyy")));
}

QString pastaAntesDaAtualizacao(const QString& base)
{
    return QDir(base).filePath(QStringLiteral("Temp/Nivo/AntesDaAtualizacao"));
}

QString pastaDaAtualizacao(const QString& base, const QDateTime& quando)
{
    return QDir(pastaAntesDaAtualizacao(base)).filePath(quando.toString(QStringLiteral("ddMMyyyy-HHmmss")));
}

QString nomeDaCopia(const Origem& origem)
{
    QString bruto;
    if (!origem.pastaDados.isEmpty()) {
        const QFileInfo f(origem.pastaDados);
        const QString canonico = f.canonicalFilePath();
        bruto = canonico.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonico;
    } else if (origem.postgres) {
        const db::ConfigPostgres& c = origem.postgresConfig;
        bruto = QStringLiteral("%1_%2_%3")
                    .arg(c.host.isEmpty() ? QStringLiteral("local") : c.host, QString::number(c.porta), c.banco);
    } else {
        return {};
    }
    QString nome;
    for (const QChar ch : bruto) {
        const bool aceito = (ch.unicode() < 128 && ch.isLetterOrNumber()) || ch == QLatin1Char('.') ||
                            ch == QLatin1Char('-') || ch == QLatin1Char('_');
        if (aceito)
            nome += ch;
        else if (!nome.endsWith(QLatin1Char('_')))
            nome += QLatin1Char('_');
    }
    while (nome.startsWith(QLatin1Char('_')) || nome.startsWith(QLatin1Char('.')))
        nome.remove(0, 1);
    while (nome.endsWith(QLatin1Char('_')))
        nome.chop(1);
    return nome.isEmpty() ? QStringLiteral("banco") : nome;
}

bool entraNaCopia(const QString& nomeArquivo)
{
    const QString n = nomeArquivo.toLower();
    if (n.startsWith(QLatin1String("bd_cep.")))
        return false; // the postal-code file and its cache come with the program
    for (const char* s : {"-wal", "-shm", "-journal"})
        if (n.endsWith(QLatin1String(s)))
            return false;
    return !n.endsWith(SufixoParcial);
}

bool ehBancoSqlite(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

namespace {

void copiarTudo(Copia& copia, const Origem& origem)
{
    if (!origem.pastaDados.isEmpty())
        copia.pasta(origem.pastaDados);
    if (origem.postgres)
        copia.postgres(origem.postgresConfig);
    if (!origem.pastaLocal.isEmpty() && !mesmaPasta(origem.pastaLocal, origem.pastaDados))
        copia.arquivos(origem.pastaLocal, ArquivosDaEstacao);
}

} // namespace

Resultado copiar(const Origem& origem, const Opcoes& opcoes)
{
    Resultado r;
    try {
        // A database the session never opened has nothing to copy: above all
        // not the program folder's own Banco in its place.
        const QString nome = nomeDaCopia(origem);
        if (nome.isEmpty())
            return r;
        const QDate dia = opcoes.dia.isValid() ? opcoes.dia : relogio::hoje();
        r.pasta = QDir(pastaDoDia(opcoes.pastaBase.isEmpty() ? pastaBase() : opcoes.pastaBase, dia)).filePath(nome);
        Copia copia(opcoes, r, origem.conexao);
        if (!privado::criarPasta(r.pasta)) {
            copia.falha(QStringLiteral("não foi possível criar a pasta \"%1\".").arg(r.pasta));
            return r;
        }
        copiarTudo(copia, origem);
    } catch (const std::exception& e) {
        r.erros << QString::fromUtf8(e.what());
    } catch (...) {
        logerros::registrarIgnorado(QStringLiteral("Cópia de segurança"));
    }
    return r;
}

Resultado copiarAntesDaAtualizacao(const Origem& origem, const Opcoes& opcoes)
{
    Resultado r;
    QString parcial;
    try {
        const QString nome = nomeDaCopia(origem);
        if (nome.isEmpty())
            return r;
        const QDateTime quando = opcoes.dia.isValid() ? QDateTime(opcoes.dia, relogio::hora()) : relogio::agora();
        const QDir pai(pastaDaAtualizacao(opcoes.pastaBase.isEmpty() ? pastaBase() : opcoes.pastaBase, quando));
        // A copy already there is never written into: the next name.
        QString final = pai.filePath(nome);
        for (int i = 2; QFileInfo::exists(final) || QFileInfo(final).isSymLink(); ++i)
            final = pai.filePath(QStringLiteral("%1-%2").arg(nome).arg(i));
        parcial = pai.filePath(QLatin1Char('.') + QFileInfo(final).fileName() + SufixoParcial);
        QDir(parcial).removeRecursively();
        r.pasta = parcial;
        Copia copia(opcoes, r, origem.conexao);
        copia.nomearPasta(final);
        if (!privado::criarPasta(parcial)) {
            copia.falha(QStringLiteral("não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(final)));
        } else {
            copiarTudo(copia, origem);
            if (r.erros.isEmpty() && !QDir().rename(parcial, final))
                copia.falha(QStringLiteral("a cópia não pôde receber o nome da pasta \"%1\".")
                                .arg(QDir::toNativeSeparators(final)));
        }
        if (r.erros.isEmpty()) {
            r.pasta = final;
            return r;
        }
    } catch (const std::exception& e) {
        r.erros << QString::fromUtf8(e.what());
    } catch (...) {
        r.erros << QStringLiteral("Cópia de segurança: erro desconhecido");
        logerros::registrarIgnorado(QStringLiteral("Cópia de segurança"));
    }
    // Not whole: nothing of it stays.
    if (!parcial.isEmpty())
        QDir(parcial).removeRecursively();
    r.pasta.clear();
    r.arquivos.clear();
    return r;
}

} // namespace copiaseguranca
