// The data module's private state, shared by its source files (dm.cpp,
// dm_log.cpp); no other unit includes it.
#pragma once

#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/os/relogio.h"

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TdmDados::Impl {
    QString pastaPrograma;
    QString alias;
    std::optional<configbanco::LocalBanco> local;
    QString erro;
    bool criado = false;

    // Connections first: the table objects and queries below go before them.
    std::unique_ptr<QTemporaryDir> pastaSubstituta;
    std::unique_ptr<db::Database> substituto; // empty, read-only stand-in
    std::unique_ptr<db::Database> banco;
    std::unique_ptr<db::Database> bancoLocal;
    std::unique_ptr<db::Database> cep;

    std::vector<std::unique_ptr<db::Table>> tabelas;
    std::vector<std::unique_ptr<db::Query>> consultas;
    std::unique_ptr<db::Table> campos;
    std::unique_ptr<db::Query> sqlCep;
    std::unique_ptr<ISelecaoCaixa> selecaoCaixa;

    // The read-only switch as the last Leitura() left it (TblCampos, made
    // later, follows it).
    bool somenteLeitura = false;
    // Whether the connection `bancoFuncaoLog` has the action log's server
    // function (log_acoes.h), asked once per connection.
    const db::Database* bancoFuncaoLog = nullptr;
    bool funcaoLog = false;
    // The clock the tests set through definirRelogio, in force while the data
    // module lives.
    std::unique_ptr<relogio::Substituto> relogioDefinido;
    // Last: its handlers refer to the table objects above.
    std::unique_ptr<RegrasGravacao> regras;

    db::Database& substitutoVazio()
    {
        if (!substituto) {
            pastaSubstituta = std::make_unique<QTemporaryDir>();
            substituto = db::Database::abrirSqlite(pastaSubstituta->filePath(QStringLiteral("vazio.sqlite3")));
            substituto->setSomenteLeitura(true);
        }
        return *substituto;
    }
    db::Database& principal() { return banco ? *banco : substitutoVazio(); }
    db::Database& doPrograma() { return bancoLocal ? *bancoLocal : substitutoVazio(); }
};
