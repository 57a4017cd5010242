// Where the agency's data lives: what the database name of the run
// (`AliasBanco`, from path.ali or the default alias "Nivo") means.
//
// - A name with a path separator ("/", "\"), or starting with "~" or ".", is a
//   SQLite data folder: the file nivo.sqlite3 in it. A relative folder is taken
//   from the program folder.
// - Any other name is an alias, looked up in the engine configuration: first in
//   the user's file, then in the system-wide one. The network set-up wizard
//   writes it. An alias defined in the user's file hides the system's entry.
// - The alias "Nivo" without an entry is the folder Banco under the program
//   folder: the embedded default that needs no set-up.
//
// The engine configuration, an INI file (UTF-8):
//   user:   $XDG_CONFIG_HOME/nivo/motor.ini  (~/.config/nivo/motor.ini)
//   system: /etc/nivo/motor.ini
//
//   [Nivo]                      ; one section per alias, names compared ignoring case
//   Tipo=SQLite                 ; SQLite or PostgreSQL
//   Pasta=/srv/nivo/Banco       ; SQLite: the data folder, on a local disk
//
//   [Escritorio]
//   Tipo=PostgreSQL
//   Servidor=192.168.0.10       ; host name, address or socket folder
//   Porta=5432                  ; 5432 when absent
//   Banco=nivo                  ; the database on that server
//   Usuario=nivo
//   Senha=nivo1:...             ; encrypted by the secret store (platform/os/segredos.h);
//                               ; absent or empty: no password (local socket, .pgpass)
//
// Every station that reads an encrypted password needs the office's key file.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QString>
#include <stdexcept>

namespace configbanco {

// An alias that cannot be resolved: not configured, incomplete, a password that
// cannot be read. what() is the Portuguese message (UTF-8).
class ErroConfiguracao : public std::runtime_error {
public:
    explicit ErroConfiguracao(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

enum class TipoBanco { SQLite, PostgreSQL };

// The file of a SQLite data folder.
inline const QString ArquivoDados = QStringLiteral("nivo.sqlite3");
// The embedded default data folder under the program folder.
inline const QString PastaPadrao = QStringLiteral("Banco");

struct LocalBanco {
    QString nome; // the database name as given ("Nivo", "/srv/nivo")
    TipoBanco tipo = TipoBanco::SQLite;
    QString pasta;               // SQLite: absolute data folder, without trailing separator
    db::ConfigPostgres postgres; // PostgreSQL, password in clear (never logged)
    bool padrao = false;         // the embedded default (the folder may be created)

    // SQLite: pasta + "/nivo.sqlite3".
    QString arquivo() const;
    // For messages: "pasta /x/Banco" or "servidor h:5432, banco b" (never the password).
    QString descricao() const;
};

struct ArquivosConfiguracao {
    QString usuario; // empty: no user file
    QString sistema; // empty: no system file
};

// The standard places of the engine configuration.
ArquivosConfiguracao arquivosPadrao();

// True when the name is a folder path rather than an alias.
bool ehPasta(const QString& nome);

// What `nome` means for a program in `pastaPrograma`. Throws ErroConfiguracao.
LocalBanco resolver(const QString& nome, const QString& pastaPrograma,
                    const ArquivosConfiguracao& arquivos = arquivosPadrao());

// One alias entry as stored.
struct EntradaAlias {
    TipoBanco tipo = TipoBanco::SQLite;
    QString pasta;
    QString servidor;
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senhaArmazenada; // already in the secret store's form (segredos::cifrar)
};

// Writes (or replaces) one alias in an engine configuration file, readable only
// by its owner; the other aliases stay. Throws ErroConfiguracao.
void gravarAlias(const QString& arquivo, const QString& alias, const EntradaAlias& entrada);

} // namespace configbanco
