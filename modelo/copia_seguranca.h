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
//   The tool's exit status is not trusted alone: when the disk fills (or a
//   file-size limit is reached) during its last writes it still ends without
//   error, leaving a cut file. So the dump is read back whole by pg_restore
//   (into nothing) before it takes its name; a dump that does not read to its
//   end is refused, and the refusal says in Portuguese which folder and why
//   (no room there, when a file as large as the cut one plus a margin does not
//   fit beside it either).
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
//
// The copy the updater makes before it changes anything (the one that undoes
// an update) is kept apart: <base>/Temp/Nivo/AntesDaAtualizacao/
// ddmmyyyy-hhmmss/<database>, a folder of its own that no later copy writes
// into, kept until someone removes it. It is made in a hidden folder beside
// that place and renamed when every file is whole, so it is there whole or
// not at all.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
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
// The folder of the copies made before an update, and the one of an update
// made at `quando` (the database's folder is under it).
QString pastaAntesDaAtualizacao(const QString& base);
QString pastaDaAtualizacao(const QString& base, const QDateTime& quando);
// The name of the database's folder under the day's folder: the data folder's
// absolute path or "host_porta_banco" of a server, reduced to letters, digits,
// ".", "-" and "_" ("/srv/dados/Nivo": "srv_dados_Nivo"). Empty for an empty
// origin.
QString nomeDaCopia(const Origem& origem);

struct Opcoes {
    QString pastaBase;      // empty: pastaBase()
    QDate dia;              // invalid: today
    QString programaPgDump; // empty: pg_dump found on the PATH
    // The tool that reads the dump back: empty, pg_restore beside pg_dump or
    // else on the PATH.
    QString programaPgRestore;
    int esperaPgDumpMs = 10 * 60 * 1000;
    // Where a failure goes (one line each); RegistraErro by default.
    std::function<void(const QString& mensagem)> registrarErro;
};

struct Resultado {
    QString pasta;        // the database's folder under the day's folder (empty: nothing to copy)
    QStringList arquivos; // the names written there
    QStringList erros;    // what failed (also sent to registrarErro)
    // A file could not be written whole for want of room in the folder (a
    // full disk, a quota or a file-size limit).
    bool semEspaco = false;
};

// Makes the copy. Never throws; nothing is shown. An empty origin copies
// nothing and is no error.
Resultado copiar(const Origem& origem, const Opcoes& opcoes = {});

// The copy made before an update, kept apart (above): Resultado::pasta is the
// new folder, left only when every file was copied whole (opcoes.dia with the
// time of day, or now, names it). Never throws; nothing is shown.
Resultado copiarAntesDaAtualizacao(const Origem& origem, const Opcoes& opcoes = {});

// Whether a file of a data folder belongs in the copy (by its name), and
// whether it is a SQLite database to snapshot rather than copy (by its first
// bytes).
bool entraNaCopia(const QString& nomeArquivo);
bool ehBancoSqlite(const QString& caminho);

// Whether a file of `bytes` can be written in `pasta` now (written, flushed
// and removed): the space a copy needs, asked of the folder itself.
bool cabeNaPasta(const QString& pasta, qint64 bytes);

} // namespace copiaseguranca
