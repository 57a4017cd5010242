// The updater's test bench: a program folder with a copy of migrel and its
// path.ali, a home folder (the engine configuration, the safety copies), and
// the agency's database on SQLite (a data folder) or on the PostgreSQL test
// cluster (an alias of the engine configuration); an old database built from
// the schema registry as earlier versions left it; and the comparisons of a
// database with the registry and with a new database.
#pragma once

#include "platform/db/database.h"
#include "platform/db/estrutura.h"
#include "tests/support/backends.h"
#include "tests/updater/layout_antigo.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace migrelteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

class Ambiente {
public:
    explicit Ambiente(bool pg);
    ~Ambiente();

    bool pg() const { return m_pg; }
    // A new connection to the agency's database (as Nivo would hold it).
    std::unique_ptr<db::Database> conectar() const;
    // Runs migrel as a process; its standard output, exit code in *codigo.
    QString rodarMigrel(int* codigo) const;
    QString pastaHome() const { return m_raiz.filePath(QStringLiteral("home")); }
    QString pastaDados() const { return m_raiz.filePath(QStringLiteral("dados")); }
    // Where migrel writes its lists: the SQLite data folder, or the program's
    // "Banco" folder for a server.
    QString pastaDoBanco() const { return m_pg ? m_raiz.filePath(QStringLiteral("programa/Banco")) : pastaDados(); }
    QString pastaPrograma() const { return m_raiz.filePath(QStringLiteral("programa")); }
    // The engine configuration of the test's home folder (the server's alias).
    QString arquivoMotor() const { return m_raiz.filePath(QStringLiteral("home/.config/nivo/motor.ini")); }
    // The folder of the copy migrel made before it changed anything (when it
    // made one copy); else the folder those copies go in.
    QString pastaCopia() const;
    // Writes path.ali naming `nome` instead.
    void apontarPara(const QString& nome) const;

private:
    bool m_pg;
    QTemporaryDir m_raiz;
    QString m_nomePg;
    QString m_programa;
};

// The registry's tables as an old database had them, created on `banco`,
// with some rows (see criarBancoAntigo in the source for which).
void criarBancoAntigo(db::Database& banco, const Antigo& antigo = {});

// A new database as Nivo creates it, on a scratch connection: SQLite in
// `pasta`; PostgreSQL in a new database of the cluster (its name in *nomePg).
std::unique_ptr<db::Database> bancoNovo(bool pg, const QString& pasta, QString* nomePg);

// Compares every table of the registry: same columns with the same types and
// widths, same indexes; the differences as readable lines (empty: equal).
QStringList diferencas(db::Database& atualizado, db::Database& novo);
// Compares with the registry itself: each stored field with the type the
// backend gives its declaration, each declared index and key.
QStringList diferencasDoRegistro(db::Database& banco);

// Every row of every registry table as text, for "nothing changed" checks.
QString retrato(db::Database& banco);

inline std::string s(const QString& t)
{
    return t.toStdString();
}

} // namespace migrelteste
