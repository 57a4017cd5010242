// An agency that grows from one machine to an office: the data of this
// machine's agency (its SQLite data folder) carried into the office's new
// PostgreSQL database by the server page of the wizard.
//
// Every table of the data model goes as it stands — every row with its codes
// and row id, and the counters, so that no code the agency ever gave is given
// again — in one transaction on the server:
// - a database without the data model's tables receives them first, as a new
//   database does; the rows a new database starts with (settings, company,
//   box 1 ...) give way to the agency's own;
// - a database that already holds an agency (a table with more rows than a new
//   database starts with; the reference list of municipalities aside) is
//   refused, with nothing written;
// - the agency's folder is held for the whole move (no station of this
//   machine writes meanwhile) and never written;
// - no other program of this computer may have the agency's database open,
//   at the start and again just before the commit (estacoes_abertas.h): a
//   nivo merely left open would go on writing to the folder afterwards; the
//   refusal names each program;
// - before the commit every table is compared, rows and content; any
//   difference, or any failure on the way, rolls the whole move back.
// The station's own table (`Atualiza`) is not part of the agency.
#pragma once

#include "modelo/configuracao_banco.h"
#include "netwizard/assistente_regras.h"

#include <QtCore/QList>
#include <functional>
#include <optional>

namespace diraroduzu {

// The SQLite data folder nivo opens on this machine (path.ali of the program
// folder, else the alias Nivo as `arquivos` define it, else the folder Banco),
// when its database file exists; nullopt otherwise (a machine already set up
// for a server, or without data).
std::optional<configbanco::LocalBanco> agenciaDestaMaquina(const QString& pastaPrograma,
                                                           const configbanco::ArquivosConfiguracao& arquivos);

struct TabelaLevada {
    QString tabela;    // declared name
    qint64 linhas = 0; // rows, the same in the folder and on the server
};

struct ResultadoLevar {
    QList<TabelaLevada> tabelas;
    qint64 linhas = 0;
    QString resumo() const; // for the clerk
};

// The table being carried (its declared name, its place and the count).
using ProgressoLevar = std::function<void(const QString& tabela, int indice, int total)>;

// Carries the agency of `origem` into `destino` as told above. Throws
// ErroAssistente with the reason (nothing written on the server).
ResultadoLevar levarDados(db::Database& origem, db::Database& destino, const ProgressoLevar& progresso = {});

} // namespace diraroduzu
