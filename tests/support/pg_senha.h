// A second throw-away PostgreSQL cluster that asks a password (scram-sha-256
// on its Unix socket), started by the test that needs it in a temporary
// folder, for the refusals a trust cluster never gives (a wrong or missing
// password). Stopped when the object goes. As root the server runs as the
// unprivileged `postgres` user, as scripts/pg-test-cluster does.
#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace nivotest {

// The newest installed PostgreSQL server programs' folder
// (/usr/lib/postgresql/<version>/bin), empty when none has initdb.
QString pastaBinariosPostgres();

class ServidorPgComSenha {
public:
    // Starts the cluster; ok() false (and motivo() why) when PostgreSQL's
    // server programs are not installed or the server did not start.
    explicit ServidorPgComSenha(const QString& senha);
    ~ServidorPgComSenha();
    ServidorPgComSenha(const ServidorPgComSenha&) = delete;
    ServidorPgComSenha& operator=(const ServidorPgComSenha&) = delete;

    bool ok() const { return m_ok; }
    QString motivo() const { return m_motivo; }
    QString host() const; // the socket folder
    int porta() const { return 5432; }
    QString usuario() const { return m_usuario; } // the superuser, with the password given
    QString senha() const { return m_senha; }

private:
    QStringList comoDono(const QString& programa, const QStringList& argumentos) const;
    bool rodar(const QString& programa, const QStringList& argumentos, QString* saida = nullptr) const;

    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_bin;
    QString m_usuario;
    QString m_senha;
    bool m_ok = false;
    QString m_motivo;
};

} // namespace nivotest
