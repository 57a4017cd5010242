// The safety copy made when the program closes: the agency's data copied into
// the database's own folder under the day's folder,
// <base>/Temp/Nivo/ddmmyyyy/<database>, a later close of the same day with
// the same database replacing that copy. Copies of different databases never
// meet: each has its folder, named after the data folder's path or the
// server's host, port and database (nomeDaCopia). A session whose database
// never opened copies nothing, so a missing data folder can never put an empty
// database over the day's copy of the real one. It runs inside the program
// once the data module has closed the database: no batch file, no shell.
//
// - A SQLite data folder: each database file as a consistent snapshot (the
//   live file alone would miss what its -wal file holds), the other files of
//   the folder as they are; never the postal-code file bd_cep.mdb nor its
//   cache, nor the -wal/-shm/-journal files.
// - A PostgreSQL database: a dump by the server's client tool pg_dump
//   (nivo.dump, custom format) when it is installed; otherwise one line in
//   the error log. The password reaches the tool through its environment only.
//   The dump is as private as every other file of the copy (whatever the
//   umask). Its restore, with pg_restore, is the manual's (salvex.html).
// - The station's own file in Banco under the program folder (the installed
//   update's date, atualiza.sqlite3) goes along when it lives apart from the
//   data; nothing else of that folder does (an old database left there is not
//   the one in use).
// Every file is written under a temporary name and renamed when complete, so
// a failed copy never spoils the one of an earlier close.
//
// The base folder is the setting [CopiaSeguranca] Pasta of the program's INI
// file (atualizacao::arquivoConfiguracao()); by default the user's home
// folder.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class TdmDados;

namespace copiaseguranca {

// What to copy, read from the open data module before it closes.
struct Origem {
    QString pastaDados; // SQLite: the data folder; empty for a server
    bool postgres = false;
    db::ConfigPostgres postgresConfig; // the password in clear: never logged
    QString pastaLocal;                // Banco under the program folder
    // SQLite: a connection that holds its database file for itself (the
    // updater's exclusive lock, which no second connection can pass): that
    // file is copied through it. Null: each file through a connection of its own.
    db::Database* conexao = nullptr;
};
// Empty (no data folder, no server) when the session's database never opened.
Origem origemDe(const TdmDados& dm);

// The base folder setting, and the day's folder under it.
QString pastaBase();
QString pastaDoDia(const QString& base, const QDate& dia);
// The name of the database's folder under the day's folder: the data folder's
// absolute path or "host_porta_banco" of a server, reduced to letters, digits,
// ".", "-" and "_" ("/srv/dados/Nivo": "srv_dados_Nivo"). Empty for an empty
// origin.
QString nomeDaCopia(const Origem& origem);

struct Opcoes {
    QString pastaBase;      // empty: pastaBase()
    QDate dia;              // invalid: today
    QString programaPgDump; // empty: pg_dump found on the PATH
    int esperaPgDumpMs = 10 * 60 * 1000;
    // Where a failure goes (one line each); RegistraErro by default.
    std::function<void(const QString& mensagem)> registrarErro;
};

struct Resultado {
    QString pasta;        // the database's folder under the day's folder (empty: nothing to copy)
    QStringList arquivos; // the names written there
    QStringList erros;    // what failed (also sent to registrarErro)
};

// Makes the copy. Never throws; nothing is shown. An empty origin copies
// nothing and is no error.
Resultado copiar(const Origem& origem, const Opcoes& opcoes = {});

// Whether a file of a data folder belongs in the copy (by its name), and
// whether it is a SQLite database to snapshot rather than copy (by its first
// bytes).
bool entraNaCopia(const QString& nomeArquivo);
bool ehBancoSqlite(const QString& caminho);

} // namespace copiaseguranca
