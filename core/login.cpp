#include "core/login.h"

#include "modelo/campos.h"
#include "modelo/log_erros.h"
#include "modelo/senha_usuario.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/os/senhas.h"

namespace login {

namespace {

void abrir(db::Table& t)
{
    if (!t.active())
        t.open();
}

// A stored value the login replaces by a fresh protected form.
bool precisaRegravar(const QString& armazenada)
{
    if (armazenada.isEmpty())
        return false;
    return SenhaNaFormaAntiga(armazenada) || senhas::precisaRefazer(armazenada);
}

bool regravar(db::Table& t, const QString& senha)
{
    try {
        if (!t.edit())
            return false;
        t.campo(campos::Security::Senha).setAsString(ProtegeSenha(senha));
        if (t.post())
            return true;
    } catch (const std::exception& e) {
        logerros::registrarIgnorado(QStringLiteral("Login: gravar a senha"), e);
    }
    try {
        if (t.state() != db::Estado::Navegacao && t.state() != db::Estado::Inativo)
            t.cancel();
    } catch (const std::exception& e) {
        logerros::registrarIgnorado(QStringLiteral("Login: cancelar a gravação da senha"), e);
    }
    return false;
}

} // namespace

Tentativa entrar(db::Table& t, const QString& usuario, const QString& senha)
{
    abrir(t);
    Tentativa r;
    if (!t.locate(campos::Security::Usuario, usuario)) {
        r.resultado = Resultado::UsuarioNaoExiste;
        return r;
    }
    const QString armazenada = t.campo(campos::Security::Senha).asString();
    if (!ConfereSenha(senha, armazenada)) {
        r.resultado = Resultado::SenhaIncorreta;
        return r;
    }
    r.resultado = Resultado::Entrou;
    r.usuario.codigo = t.campo(campos::Security::Codigo).asInteger();
    r.usuario.nome = t.campo(campos::Security::Usuario).asString();
    r.usuario.nivel = t.campo(campos::Security::Nivel).asInteger();
    r.usuario.somenteLeitura = t.campo(campos::Security::Leitura).asBoolean();
    r.semSenha = armazenada.isEmpty();
    if (precisaRegravar(armazenada))
        r.senhaRegravada = regravar(t, senha);
    sessao::entrar(r.usuario);
    return r;
}

bool semUsuarios(db::Database& banco)
{
    return banco.valor(QStringLiteral("SELECT count(*) FROM security")).toLongLong() == 0;
}

QString validarNovaSenha(const QString& senha, const QString& confirmacao)
{
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha.");
    if (senha != confirmacao)
        return QStringLiteral("As senhas não conferem.");
    return {};
}

QString validarNovoUsuario(const QString& usuario, const QString& senha, const QString& confirmacao)
{
    if (usuario.trimmed().isEmpty())
        return QStringLiteral("Informe o nome do usuário.");
    if (usuario != usuario.trimmed())
        return QStringLiteral("O nome do usuário não pode começar nem terminar com espaços.");
    return validarNovaSenha(senha, confirmacao);
}

bool criarPrimeiroUsuario(db::Table& t, const QString& usuario, const QString& senha)
{
    abrir(t);
    db::Database& banco = t.banco();
    db::Transacao tx(banco);
    // Two stations of a new office database creating their first user at the
    // same moment: the second waits here and then finds the first one's row.
    if (banco.ehPostgres())
        banco.executar(QStringLiteral("LOCK TABLE security IN SHARE ROW EXCLUSIVE MODE"));
    if (!semUsuarios(banco))
        return false;
    if (!t.append())
        return false;
    // Nobody is logged in yet: the action-log row of this save names the user
    // being created, who is the one doing it.
    struct AutorDoLog {
        QString antes = NomeUsuario;
        explicit AutorDoLog(const QString& nome) { NomeUsuario = nome; }
        ~AutorDoLog() { NomeUsuario = antes; }
    } autor(usuario);
    try {
        t.campo(campos::Security::Usuario).setAsString(usuario);
        t.campo(campos::Security::Senha).setAsString(ProtegeSenha(senha));
        t.campo(campos::Security::Nivel).setAsInteger(10);
        t.campo(campos::Security::Leitura).setAsBoolean(false);
        t.campo(campos::Security::Impressao).setAsBoolean(false);
        t.campo(campos::Security::Exclusivo).setAsBoolean(false);
        if (!t.post()) {
            t.cancel();
            return false;
        }
    } catch (...) {
        if (t.state() == db::Estado::Insercao)
            t.cancel();
        throw;
    }
    tx.confirmar();
    t.refresh();
    return true;
}

bool gravarSenha(db::Table& t, int codigo, const QString& senha)
{
    abrir(t);
    if (!t.locate(campos::Security::Codigo, codigo))
        return false;
    return regravar(t, senha);
}

} // namespace login
