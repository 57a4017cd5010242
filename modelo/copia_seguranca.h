// The safety copy made when the program closes: the agency's data copied into
// the day's folder <base>/Temp/Nivo/ddmmyyyy, a later close of the same day
// replacing that day's copy. It runs inside the program once the data module
// has closed the database: no batch file, no shell.
//
// - A SQLite data folder: each database file as a consistent snapshot (the
//   live file alone would miss what its -wal file holds), the other files of
//   the folder as they are; never the postal-code file bd_cep.mdb nor its
//   cache, nor the -wal/-shm/-journal files.
// - A PostgreSQL database: a dump by the server's client tool pg_dump
//   (nivo.dump, custom format) when it is installed; otherwise one line in
//   the error log. The password reaches the tool through its environment only.
// - The station's own files in Banco under the program folder (the installed
//   update's date) go along when they live apart from the data.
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
Origem origemDe(const TdmDados& dm);

// The base folder setting, and the day's folder under it.
QString pastaBase();
QString pastaDoDia(const QString& base, const QDate& dia);

struct Opcoes {
    QString pastaBase;      // empty: pastaBase()
    QDate dia;              // invalid: today
    QString programaPgDump; // empty: pg_dump found on the PATH
    int esperaPgDumpMs = 10 * 60 * 1000;
    // Where a failure goes (one line each); RegistraErro by default.
    std::function<void(const QString& mensagem)> registrarErro;
};

struct Resultado {
    QString pasta;        // the day's folder
    QStringList arquivos; // the names written there
    QStringList erros;    // what failed (also sent to registrarErro)
};

// Makes the copy. Never throws; nothing is shown.
Resultado copiar(const Origem& origem, const Opcoes& opcoes = {});

// Whether a file of a data folder belongs in the copy (by its name), and
// whether it is a SQLite database to snapshot rather than copy (by its first
// bytes).
bool entraNaCopia(const QString& nomeArquivo);
bool ehBancoSqlite(const QString& caminho);

} // namespace copiaseguranca
