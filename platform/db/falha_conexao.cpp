#include "platform/db/falha_conexao.h"

#include "platform/db/database.h"

#include <QtCore/QStringList>

namespace db {

namespace {

bool contem(const QString& texto, std::initializer_list<const char*> trechos)
{
    for (const char* t : trechos)
        if (texto.contains(QString::fromUtf8(t), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

MotivoConexao motivoConexao(const QString& texto)
{
    // The server's refusals first: a text may also carry libpq's line
    // "connection to server ... failed" before the server's reason.
    if (contem(texto, {"password authentication failed", "autenticação do tipo password falhou",
                       "autenticação por senha falhou", "falha na autenticação por senha"}))
        return MotivoConexao::SenhaErrada;
    if (contem(texto, {"no password supplied", "nenhuma senha foi fornecida", "senha não foi fornecida"}))
        return MotivoConexao::SemSenha;
    if (contem(texto, {"Peer authentication failed", "Ident authentication failed", "autenticação do tipo peer falhou",
                       "autenticação do tipo ident falhou"}))
        return MotivoConexao::AutenticacaoDoSistema;
    if (contem(texto, {"no pg_hba.conf entry", "nenhuma entrada no pg_hba.conf", "nenhum registro no pg_hba.conf"}))
        return MotivoConexao::AcessoNaoPermitido;
    if ((contem(texto, {"role \""}) && contem(texto, {"does not exist", "não existe"})))
        return MotivoConexao::UsuarioInexistente;
    if ((contem(texto, {"database \"", "banco de dados \""}) && contem(texto, {"does not exist", "não existe"})))
        return MotivoConexao::BancoInexistente;
    if (contem(texto, {"could not translate host name", "não pôde traduzir nome da máquina",
                       "Name or service not known", "Temporary failure in name resolution"}))
        return MotivoConexao::ServidorDesconhecido;
    if (contem(texto, {"Connection refused", "Conexão recusada", "No such file or directory",
                       "Arquivo ou diretório inexistente", "Arquivo ou diretório não encontrado", "timeout expired",
                       "tempo de espera esgotado", "Connection timed out", "No route to host", "Network is unreachable",
                       "Sem rota para o host", "A rede está fora de alcance", "server closed the connection",
                       "the database system is starting up", "the database system is shutting down",
                       "could not connect to server", "não pôde conectar ao servidor"}))
        return MotivoConexao::SemResposta;
    return MotivoConexao::Outro;
}

QString mensagemFalhaConexao(const ConfigPostgres& c, const QString& textoServidor)
{
    const QString servidor = c.host.isEmpty() ? QStringLiteral("local") : c.host;
    QString motivo;
    switch (motivoConexao(textoServidor)) {
    case MotivoConexao::SenhaErrada:
        motivo = QStringLiteral("a senha do usuário %1 foi recusada pelo servidor (senha errada, ou um usuário que o "
                                "servidor não tem). Confira o usuário e a senha com o responsável pela rede e "
                                "grave-os de novo com o assistente de rede (diraroduzu).")
                     .arg(c.usuario);
        break;
    case MotivoConexao::SemSenha:
        motivo = QStringLiteral("o servidor pede a senha do usuário %1 e nenhuma senha foi informada. Informe a senha "
                                "no assistente de rede (diraroduzu).")
                     .arg(c.usuario);
        break;
    case MotivoConexao::AutenticacaoDoSistema:
        motivo = QStringLiteral("pelo soquete local, o servidor só aceita o usuário %1 para o usuário do sistema de "
                                "mesmo nome (autenticação \"peer\"). Informe o servidor pelo nome ou por localhost, "
                                "com a senha do usuário, no assistente de rede (diraroduzu).")
                     .arg(c.usuario);
        break;
    case MotivoConexao::UsuarioInexistente:
        motivo = QStringLiteral("o usuário %1 não existe no servidor. Crie-o com o assistente de rede (diraroduzu, "
                                "\"Servidor para o escritório\") ou informe o usuário certo.")
                     .arg(c.usuario);
        break;
    case MotivoConexao::BancoInexistente:
        motivo = QStringLiteral("o banco %1 não existe no servidor. Confira o nome do banco, ou crie-o com o "
                                "assistente de rede (diraroduzu, \"Servidor para o escritório\").")
                     .arg(c.banco);
        break;
    case MotivoConexao::AcessoNaoPermitido:
        motivo = QStringLiteral("o servidor não aceita conexões deste computador para o usuário %1 e o banco %2. O "
                                "responsável pela rede inclui uma linha para a rede do escritório no arquivo "
                                "pg_hba.conf do servidor.")
                     .arg(c.usuario, c.banco);
        break;
    case MotivoConexao::ServidorDesconhecido:
        motivo = QStringLiteral("o servidor %1 não foi encontrado na rede. Confira o nome ou o endereço do servidor.")
                     .arg(servidor);
        break;
    case MotivoConexao::SemResposta:
        motivo = QStringLiteral("o servidor não responde (desligado, endereço ou porta errados, ou rede fora do ar). "
                                "Confira se o servidor está ligado e alcançável por esta estação.");
        break;
    case MotivoConexao::Outro:
        motivo = QStringLiteral("o servidor respondeu \"%1\".").arg(textoServidor.simplified().left(300));
        break;
    }
    return QStringLiteral("Não foi possível conectar ao servidor PostgreSQL %1:%2 (banco %3, usuário %4): %5")
        .arg(servidor, QString::number(c.porta), c.banco, c.usuario, motivo);
}

} // namespace db
