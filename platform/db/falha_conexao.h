// Why a PostgreSQL server refused or did not answer a connection, told to the
// clerk in Portuguese with what to do. The reason is read from the text libpq
// gives (its own text or the server's, in English or in the Portuguese of a
// server or client set to it): a failed connection carries no error code.
#pragma once

#include <QtCore/QString>

namespace db {

struct ConfigPostgres;

enum class MotivoConexao {
    SenhaErrada,           // the server refused the password
    SemSenha,              // the server asks a password and none was given
    AutenticacaoDoSistema, // peer/ident: the socket admits only the system user of the same name
    UsuarioInexistente,    // no such role on the server
    BancoInexistente,      // no such database on the server
    AcessoNaoPermitido,    // pg_hba.conf has no line for this station, user and database
    ServidorDesconhecido,  // the server's name is not found on the network
    SemResposta,           // nothing answers at that address, port or socket folder
    Outro,
};

MotivoConexao motivoConexao(const QString& textoServidor);

// The clerk's message: where it tried, the reason and what to do, e.g.
// "Não foi possível conectar ao servidor PostgreSQL /run/postgresql:5432
// (banco nivo, usuário ana): a senha do usuário ana foi recusada pelo
// servidor. ...". A refusal of no kind listed here is told in the server's
// own words.
QString mensagemFalhaConexao(const ConfigPostgres& config, const QString& textoServidor);

} // namespace db
