// What the network set-up wizard decides and writes, without a window.
//
// The wizard points the alias "Nivo" of this machine at the agency's data, in
// the engine configuration (modelo/configuracao_banco.h):
// - a server for one station: the SQLite data folder "Banco" under the program
//   folder;
// - a server for the office: a database and a role created on a PostgreSQL
//   server of this machine (the administrator's user and password are used once
//   and never stored), which the data model is loaded into;
// - a client: the office server's PostgreSQL database.
// A SQLite folder on a network share is never offered: several stations
// writing one SQLite file over a share corrupt it.
//
// A set-up writes the new alias into a copy of the configuration file, opens
// the database through the data module with that copy and reads the settings
// row, and only then puts the copy in place of the file: a failed set-up
// leaves the previous configuration byte for byte.
#pragma once

#include "modelo/configuracao_banco.h"

#include <QtCore/QString>
#include <functional>

namespace diraroduzu {

// The alias the wizard writes: the one every program reads by default.
inline const QString AliasPadrao = QStringLiteral("Nivo");

// A set-up that could not be done; mensagem() says why, in Portuguese.
class ErroAssistente : public std::runtime_error {
public:
    explicit ErroAssistente(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Where this run writes: the user's motor.ini (the password encrypted with the
// user's key), or, run as root, the system's /etc/nivo/motor.ini (never a
// password: the stations then use ~/.pgpass or peer authentication).
struct Destino {
    QString arquivo;
    bool gravaSenha = true;
};
Destino destinoPadrao();
// What the wizard says, before anything is written, about where this run
// writes and whom it serves: run as root the system's file, which every user
// of the machine reads.
QString textoDestino(const Destino& destino);

// The server for one station: the data folder "Banco" under the program folder
// (with or without its trailing separator).
configbanco::EntradaAlias entradaServidorLocal(const QString& pastaPrograma);

// A client of the office server (or the server itself using its PostgreSQL
// database). The password, when given and `gravaSenha`, is stored encrypted.
struct DadosServidor {
    QString servidor; // name, address or socket folder
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senha;
};
configbanco::EntradaAlias entradaCliente(const DadosServidor& dados, bool gravaSenha);

// Checks typed values before anything is written; the message for the clerk,
// empty when they are good.
QString validarServidor(const DadosServidor& dados);
QString validarPorta(const QString& texto, int* porta);
// A name for a database or role the wizard creates: letters, digits and "_",
// starting with a letter.
bool nomeValido(const QString& nome);

// Creates the role and the database owned by it on a PostgreSQL server,
// through the administrator's connection, and the report generator's role of
// that database with the owner as its member (modelo/papel_relatorios.h). An
// existing role or database of that name is used as it is. The new role's
// password is set from a SCRAM verifier computed here: the password itself is
// never part of a statement, so neither the server's log nor LogErros.txt can
// hold it. Throws ErroAssistente saying which step failed and why (and, when
// the administrator could not log in, how a newly installed server's
// administrator gets a password: passoSenhaDoAdministrador()).
void criarBancoPostgres(const db::ConfigPostgres& administrador, const QString& banco, const QString& papel,
                        const QString& senhaPapel);

// The step that gives the administrator of a newly installed server (peer
// authentication on the socket, no password) a password, for the wizard's
// message and the manual.
QString passoSenhaDoAdministrador();

// Opens the database the alias names in `arquivo` through the data module and
// reads the settings row (a new database gets every table first). Throws
// ErroAssistente with the reason.
// When the database's tables belong to another role than the login (a copy
// restored by the server's administrator), the reason carries what works:
// conselhoTabelasDeOutroDono().
void testarConexao(const QString& arquivo, const QString& alias, const QString& pastaPrograma);

// What a technician does when the tables of the database `c` names belong to
// another role than `c.usuario`: drop the database as the administrator, make
// it again for the user with the wizard, restore with the user, run migrel
// (or all of it under a new database name). The commands with the names.
QString conselhoTabelasDeOutroDono(const db::ConfigPostgres& c);

// Writes `alias` into a copy of `destino`, runs `teste` on the copy's path,
// then renames the copy over `destino`. On any failure the copy goes and
// `destino` is untouched; the failure is rethrown as ErroAssistente.
void aplicarAlias(const QString& destino, const QString& alias, const configbanco::EntradaAlias& entrada,
                  const std::function<void(const QString& arquivoProvisorio)>& teste);

} // namespace diraroduzu
