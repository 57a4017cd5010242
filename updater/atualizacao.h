// The whole run of the database updater, without a window: the database
// chosen by the path.ali rule, the refusal while another program holds it,
// the plan, the safety copy, one transaction per table, the seed rows, and
// the outcome. Every line told to the clerk goes through `linha` (the window
// shows it, standard output repeats it).
//
//   1. "Banco de dados: ..." — where the data is.
//   2. Refusal when the database is in use (exit 3), nothing changed.
//   3. Read the database and the layout a new one gets (and, on PostgreSQL,
//      the reports role's privileges); an up-to-date database ends here: "O banco de dados já está atualizado: nada foi alterado."
//   4. The safety copy (as Nivo makes it when it closes, but in a folder of
//      its own that no later copy replaces, kept until someone removes it:
//      copiaseguranca::copiarAntesDaAtualizacao); when it fails nothing is
//      changed (exit 4).
//   5. Each table in its own transaction: created, columns restructured,
//      columns added, indexes made; then read again and compared with the new
//      layout. A failure rolls that table back, is told with its reason, and
//      the next table runs.
//   6. The seed rows, each in its own transaction.
//   7. PostgreSQL: the report generator's role reads exactly what the registry
//      lets reports show (modelo/papel_relatorios.h); it is created when this
//      login may, else told as a failure (the wizard creates it).
//   8. The outcome line and the exit code.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace migrel {

enum CodigoSaida {
    Sucesso = 0,      // updated, or already up to date, or no database yet
    FalhaParcial = 1, // some table or row step failed (the others were done)
    SemConexao = 2,   // the database name does not resolve or the database does not open
    EmUso = 3,        // another program holds the database: nothing was changed
    SemCopia = 4,     // the safety copy failed: nothing was changed
};

struct Relato {
    std::function<void(const QString&)> linha;
    // Steps done of the total, as the update goes.
    std::function<void(int feito, int total)> progresso;
    // A list the clerk has to read was shown (rows left without their slip),
    // and written to the file given: the window stays open.
    std::function<void(const QString& arquivo)> lista;
};

struct OpcoesAtualizacao {
    QString pastaPrograma; // where path.ali is read; empty: the program's own folder
    QString pastaCopia;    // base folder of the safety copy; empty: the setting Nivo uses
};

// Runs the update; never throws.
CodigoSaida atualizar(const OpcoesAtualizacao& opcoes, const Relato& relato);

} // namespace migrel
