#include "netwizard/assistente_regras.h"

#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "modelo/log_erros.h"
#include "modelo/papel_relatorios.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    try {
        auto adm = db::Database::abrirPostgres(c);
        // PostgreSQL binds no values into CREATE ROLE or CREATE DATABASE: the
        // server itself quotes the names and the password (format %I and %L).
        if (!adm->valor(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel}).isValid()) {
            const QString sql =
                senhaPapel.isEmpty()
                    ? adm->valor(QStringLiteral("SELECT format('CREATE ROLE %I LOGIN', ?::text)"), {papel}).toString()
                    : adm->valor(QStringLiteral("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', ?::text, ?::text)"),
                                 {papel, senhaPapel})
                          .toString();
            adm->executar(sql);
        }
        if (!adm->valor(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {banco}).isValid()) {
            const QString sql = adm->valor(QStringLiteral("SELECT format('CREATE DATABASE %I OWNER %I "
                                                          "ENCODING ''UTF8'' TEMPLATE template0', ?::text, ?::text)"),
                                           {banco, papel})
                                    .toString();
            adm->executar(sql);
        }
        // The role the report generator reads through, which the owner takes;
        // its privileges follow when the tables are made.
        papelrelatorios::criar(*adm, banco, papel);
    } catch (const db::Erro& e) {
        throw ErroAssistente(QStringLiteral("O banco não pôde ser criado no servidor: %1").arg(motivoRegistrado(e)));
    }
}

void testarConexao(const QString& arquivo, const QString& alias, const QString& pastaPrograma)
{
    OpcoesDm o;
    o.pastaPrograma = pastaPrograma;
    o.aliasBanco = alias;
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{arquivo, QString()};
    try {
        TdmDados dm(o);
        if (!dm.conectado())
            throw ErroAssistente(dm.erroConexao());
        db::Table& t = *dm.TblConfiguracoes;
        t.open();
        t.first();
        if (t.isEmpty())
            throw ErroAssistente(QStringLiteral("O banco não tem a linha de configurações."));
        t.close();
    } catch (const ErroAssistente&) {
        throw;
    } catch (const db::Erro& e) {
        throw ErroAssistente(motivoRegistrado(e));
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
