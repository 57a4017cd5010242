#include "netwizard/assistente_regras.h"

#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "modelo/log_erros.h"
#include "modelo/papel_relatorios.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/falha_conexao.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <unistd.h>

namespace diraroduzu {

namespace {

// The reason of a database failure for the wizard's message, written to the
// error log as well (the server's own text on a row of its own).
QString motivoRegistrado(const db::Erro& e)
{
    const QString motivo = dmbanco::motivoAbertura(e);
    logerros::registrarErro(QStringLiteral("Diraroduzu: ") + motivo);
    if (!e.detalhe().isEmpty())
        logerros::registrarErro(QStringLiteral("Diraroduzu: ") + e.detalhe());
    return motivo;
}

} // namespace

ErroAssistente::ErroAssistente(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{}

Destino destinoPadrao()
{
    const configbanco::ArquivosConfiguracao a = configbanco::arquivosPadrao();
    if (::geteuid() == 0)
        return {a.sistema.isEmpty() ? QStringLiteral("/etc/nivo/motor.ini") : a.sistema, false};
    return {a.usuario, true};
}

QString textoDestino(const Destino& destino)
{
    if (!destino.gravaSenha)
        return QStringLiteral("Atenção: executado como administrador (root), o assistente grava a configuração em %1, "
                              "que vale para todos os usuários deste computador. Nenhuma senha é guardada nesse "
                              "arquivo. Para configurar só o seu usuário, execute o assistente sem ser root.")
            .arg(destino.arquivo);
    return QStringLiteral("A configuração será gravada em %1 e vale só para o seu usuário neste computador.")
        .arg(destino.arquivo);
}

configbanco::EntradaAlias entradaServidorLocal(const QString& pastaPrograma)
{
    configbanco::EntradaAlias e;
    e.tipo = configbanco::TipoBanco::SQLite;
    e.pasta = QDir::cleanPath(QDir(pastaPrograma).absoluteFilePath(configbanco::PastaPadrao));
    return e;
}

configbanco::EntradaAlias entradaCliente(const DadosServidor& d, bool gravaSenha)
{
    configbanco::EntradaAlias e;
    e.tipo = configbanco::TipoBanco::PostgreSQL;
    e.servidor = d.servidor.trimmed();
    e.porta = d.porta;
    e.banco = d.banco.trimmed();
    e.usuario = d.usuario.trimmed();
    if (gravaSenha && !d.senha.isEmpty()) {
        try {
            e.senhaArmazenada = segredos::cifrar(d.senha, segredos::CriarChave::SeAusente);
        } catch (const std::exception& erro) {
            throw ErroAssistente(
                QStringLiteral("A senha não pôde ser guardada: %1").arg(QString::fromUtf8(erro.what())));
        }
    }
    return e;
}

bool nomeValido(const QString& nome)
{
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    return padrao.match(nome).hasMatch();
}

QString validarPorta(const QString& texto, int* porta)
{
    bool ok = false;
    const int p = texto.trimmed().toInt(&ok);
    if (!ok || p < 1 || p > 65535)
        return QStringLiteral("Informe uma porta entre 1 e 65535");
    if (porta)
        *porta = p;
    return {};
}

QString validarServidor(const DadosServidor& d)
{
    if (d.servidor.trimmed().isEmpty() || d.banco.trimmed().isEmpty() || d.usuario.trimmed().isEmpty())
        return QStringLiteral("Informe todos os campos");
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9._:-]+$"));
    const QString s = d.servidor.trimmed();
    if (s.startsWith(QLatin1Char('/'))) {
        // A socket folder of a server on this machine.
        if (!QFileInfo(s).isDir())
            return QStringLiteral("A pasta %1 não existe").arg(s);
    } else if (!host.match(s).hasMatch()) {
        return QStringLiteral("O nome do servidor \"%1\" não é válido").arg(s);
    }
    if (d.porta < 1 || d.porta > 65535)
        return QStringLiteral("Informe uma porta entre 1 e 65535");
    return {};
}

namespace {

// The server's own words of a failure ("<where> [code] text" in the layer's
// detail), without the statement that failed.
struct RespostaServidor {
    QString codigo;
    QString texto;
};

RespostaServidor respostaDe(const db::Erro& e)
{
    const QString linha = e.detalhe().section(QLatin1Char('\n'), 0, 0);
    const qsizetype abre = linha.indexOf(QLatin1Char('['));
    const qsizetype fecha = linha.indexOf(QLatin1String("] "));
    if (abre < 0 || fecha < abre)
        return {QString(), linha.simplified()};
    return {linha.mid(abre + 1, fecha - abre - 1), linha.mid(fecha + 2).simplified()};
}

// Logs a failure of the server page: the message and the server's words, never
// the statement (the password statement must not reach the log, and the others
// add nothing the technician needs).
QString registrado(const QString& mensagem, const db::Erro& e)
{
    logerros::registrarErro(QStringLiteral("Diraroduzu: ") + mensagem);
    const QString linha = e.detalhe().section(QLatin1Char('\n'), 0, 0).simplified();
    if (!linha.isEmpty())
        logerros::registrarErro(QStringLiteral("Diraroduzu: ") + linha);
    return mensagem;
}

// The Qt driver's libpq connection of a PostgreSQL Database.
PGconn* conexaoLibpq(db::Database& banco)
{
    const QVariant v = QSqlDatabase::database(banco.nomeConexao(), false).driver()->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(v.constData());
    return nullptr;
}

} // namespace

QString passoSenhaDoAdministrador()
{
    return QStringLiteral("Num PostgreSQL recém-instalado (Debian, Ubuntu), o administrador postgres ainda não tem "
                          "senha e só entra pelo soquete quando o programa roda como o usuário postgres do sistema "
                          "(autenticação \"peer\"). Dê uma senha a ele num terminal do servidor:\n"
                          "    sudo -u postgres psql -c '\\password postgres'\n"
                          "(como root, sem sudo: runuser -u postgres -- psql -c '\\password postgres')\n"
                          "e informe aqui o servidor localhost, o administrador postgres e essa senha.");
}

namespace {

QString verificadorSenha(db::Database& administrador, const QString& papel, const QString& senha)
{
    PGconn* con = conexaoLibpq(administrador);
    if (!con)
        throw ErroAssistente(QStringLiteral("A senha do usuário %1 não pôde ser preparada: a conexão com o servidor "
                                            "não é do PostgreSQL.")
                                 .arg(papel));
    // SCRAM-SHA-256, the method of every supported server: computed here,
    // as psql's \password does, from the password and a random salt.
    char* v = PQencryptPasswordConn(con, senha.toUtf8().constData(), papel.toUtf8().constData(), "scram-sha-256");
    if (!v)
        throw ErroAssistente(QStringLiteral("A senha do usuário %1 não pôde ser preparada: %2")
                                 .arg(papel, QString::fromUtf8(PQerrorMessage(con)).simplified()));
    const QString r = QString::fromLatin1(v);
    PQfreemem(v);
    return r;
}

} // namespace

void criarBancoPostgres(const db::ConfigPostgres& administrador, const QString& banco, const QString& papel,
                        const QString& senhaPapel)
{
    if (!nomeValido(banco))
        throw ErroAssistente(QStringLiteral("O nome do banco \"%1\" não é válido: use letras, números e \"_\", "
                                            "começando por uma letra")
                                 .arg(banco));
    if (!nomeValido(papel))
        throw ErroAssistente(QStringLiteral("O nome do usuário \"%1\" não é válido: use letras, números e \"_\", "
                                            "começando por uma letra")
                                 .arg(papel));
    db::ConfigPostgres c = administrador;
    c.banco = QStringLiteral("postgres");
    std::unique_ptr<db::Database> adm;
    try {
        adm = db::Database::abrirPostgres(c);
    } catch (const db::Erro& e) {
        QString m = QStringLiteral("O assistente não conseguiu entrar no servidor como administrador. ") + e.mensagem();
        switch (db::motivoConexao(e.detalhe())) {
        case db::MotivoConexao::AutenticacaoDoSistema:
        case db::MotivoConexao::SemSenha:
        case db::MotivoConexao::SenhaErrada:
            m += QStringLiteral("\n") + passoSenhaDoAdministrador();
            break;
        default:
            break;
        }
        throw ErroAssistente(registrado(m, e));
    }
    // PostgreSQL binds no values into CREATE ROLE or CREATE DATABASE: the
    // server itself quotes the names (format %I and %L).
    auto comando = [&adm](const QString& modelo, const QVariantList& valores) {
        adm->executar(
            adm->valor(
                   QStringLiteral("SELECT format('%1', %2)")
                       .arg(modelo, QStringList(valores.size(), QStringLiteral("?::text")).join(QStringLiteral(", "))),
                   valores)
                .toString());
    };
    // What the server refused, in its own words, and what to do.
    auto recusa = [&c](const db::Erro& e, const QString& permissao) {
        const RespostaServidor r = respostaDe(e);
        if (r.codigo == QLatin1String("42501"))
            return QStringLiteral("o administrador %1 não tem permissão para isso (%2). Informe um administrador que "
                                  "a tenha, por exemplo o superusuário postgres (o servidor respondeu: \"%3\").")
                .arg(c.usuario, permissao, r.texto.left(200));
        return QStringLiteral("o servidor respondeu: \"%1\".").arg(r.texto.left(300));
    };

    // The role, and its password as the server keeps it (a SCRAM verifier
    // computed here): the password itself is never part of a statement, so
    // it reaches neither the server's log nor this program's. Role and
    // password go in one transaction: a failure leaves no role behind.
    if (!adm->valor(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel}).isValid()) {
        try {
            db::Transacao tx(*adm);
            comando(QStringLiteral("CREATE ROLE %I LOGIN"), {papel});
            if (!senhaPapel.isEmpty())
                comando(QStringLiteral("ALTER ROLE %I PASSWORD %L"),
                        {papel, verificadorSenha(*adm, papel, senhaPapel)});
            tx.confirmar();
        } catch (const db::Erro& e) {
            throw ErroAssistente(registrado(QStringLiteral("O usuário %1 não pôde ser criado no servidor: %2 Nada foi "
                                                           "criado no servidor.")
                                                .arg(papel, recusa(e, QStringLiteral("criar usuários: CREATEROLE"))),
                                            e));
        }
    }
    if (!adm->valor(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {banco}).isValid()) {
        try {
            comando(QStringLiteral("CREATE DATABASE %I OWNER %I ENCODING ''UTF8'' TEMPLATE template0"), {banco, papel});
        } catch (const db::Erro& e) {
            throw ErroAssistente(registrado(
                QStringLiteral("O banco %1 não pôde ser criado no servidor: %2 O usuário %3 já existe no servidor e "
                               "será usado como está quando o assistente for executado de novo.")
                    .arg(banco, recusa(e, QStringLiteral("criar bancos: CREATEDB")), papel),
                e));
        }
    }
    // The role the report generator reads through, which the owner takes;
    // its privileges follow when the tables are made.
    try {
        papelrelatorios::criar(*adm, banco, papel);
    } catch (const db::Erro& e) {
        throw ErroAssistente(
            registrado(QStringLiteral("O usuário de relatórios %1 não pôde ser criado no servidor: %2")
                           .arg(papelrelatorios::nome(banco), recusa(e, QStringLiteral("criar usuários: CREATEROLE"))),
                       e));
    }
}

QString conselhoTabelasDeOutroDono(const db::ConfigPostgres& c)
{
    const QString porta = QString::number(c.porta);
    // The administrator reaches the server's own socket as the system's
    // postgres user; the database's user, by the address the stations use.
    const QString socket = c.host.startsWith(QLatin1Char('/')) ? QStringLiteral("-h %1 ").arg(c.host) : QString();
    const QString servidor = c.host.isEmpty() ? QStringLiteral("localhost") : c.host;
    return QStringLiteral("As tabelas do banco %1 não são do usuário %2, e ele não consegue restaurar uma cópia por "
                          "cima delas. Para restaurar a cópia neste banco, com o Nivo fechado em todas as estações, "
                          "num terminal do servidor:\n"
                          "1. como administrador, apague o banco (ele só tem a restauração que não serviu):\n"
                          "    sudo -u postgres dropdb %3-p %4 %1\n"
                          "2. execute de novo este assistente, \"Servidor\" com o banco %1 e o usuário %2: ele cria "
                          "o banco vazio para o usuário %2;\n"
                          "3. restaure a cópia com o usuário do banco:\n"
                          "    pg_restore --clean --if-exists --no-owner --no-privileges -h %5 -p %4 -U %2 -d %1 "
                          "nivo.dump\n"
                          "4. execute o migrel.\n"
                          "Para não apagar este banco, informe no assistente um banco novo e restaure a cópia nele "
                          "do mesmo modo.")
        .arg(c.banco, c.usuario, socket, porta, servidor);
}

namespace {

// The tables of the database belong to a role other than the login's (a
// copy restored by the administrator): the restore's way out, with the names.
QString diagnosticoDono(const QString& arquivo, const QString& alias, const QString& pastaPrograma)
{
    try {
        const configbanco::LocalBanco local =
            configbanco::resolver(alias, pastaPrograma, configbanco::ArquivosConfiguracao{arquivo, QString()});
        if (local.tipo != configbanco::TipoBanco::PostgreSQL)
            return {};
        auto b = db::Database::abrirPostgres(local.postgres);
        const int outros = b->valor(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = "
                                                   "current_schema() AND tableowner <> current_user"))
                               .toInt();
        return outros > 0 ? conselhoTabelasDeOutroDono(local.postgres) : QString();
    } catch (const configbanco::ErroConfiguracao&) {
        return {};
    } catch (const db::Erro&) {
        return {};
    }
}

} // namespace

void testarConexao(const QString& arquivo, const QString& alias, const QString& pastaPrograma)
{
    OpcoesDm o;
    o.pastaPrograma = pastaPrograma;
    o.aliasBanco = alias;
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{arquivo, QString()};
    auto comConselho = [&](const QString& motivo) {
        const QString conselho = diagnosticoDono(arquivo, alias, pastaPrograma);
        return conselho.isEmpty() ? motivo : motivo + QLatin1Char('\n') + conselho;
    };
    try {
        TdmDados dm(o);
        if (!dm.conectado())
            throw ErroAssistente(comConselho(dm.erroConexao()));
        db::Table& t = *dm.TblConfiguracoes;
        t.open();
        t.first();
        if (t.isEmpty())
            throw ErroAssistente(QStringLiteral("O banco não tem a linha de configurações."));
        t.close();
    } catch (const ErroAssistente&) {
        throw;
    } catch (const db::Erro& e) {
        throw ErroAssistente(comConselho(motivoRegistrado(e)));
    } catch (const std::exception& e) {
        throw ErroAssistente(QString::fromUtf8(e.what()));
    }
}

void aplicarAlias(const QString& destino, const QString& alias, const configbanco::EntradaAlias& entrada,
                  const std::function<void(const QString& arquivoProvisorio)>& teste)
{
    const QFileInfo info(destino);
    if (!QDir().mkpath(info.absolutePath()))
        throw ErroAssistente(QStringLiteral("A pasta %1 não pôde ser criada.").arg(info.absolutePath()));
    const QString provisorio = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.novo").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    struct Limpeza {
        QString caminho;
        bool manter = false;
        ~Limpeza()
        {
            if (!manter)
                QFile::remove(caminho);
        }
    } limpeza{provisorio};
    if (info.exists() && !QFile::copy(destino, provisorio))
        throw ErroAssistente(QStringLiteral("O arquivo %1 não pôde ser copiado.").arg(destino));
    QFile::setPermissions(provisorio, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        configbanco::gravarAlias(provisorio, alias, entrada);
    } catch (const configbanco::ErroConfiguracao& e) {
        throw ErroAssistente(e.mensagem());
    }
    if (teste)
        teste(provisorio);
    // rename(2) replaces the file in one step: readers see the old or the new one.
    if (::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(destino).constData()) != 0)
        throw ErroAssistente(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                                 .arg(destino, QString::fromLocal8Bit(strerror(errno))));
    limpeza.manter = true;
}

} // namespace diraroduzu
