// A throw-away PostgreSQL cluster set up as Debian's package sets one up:
// peer authentication on the Unix socket, scram-sha-256 on TCP (127.0.0.1,
// a free port), and the administrator `postgres` without a password. The
// server runs as the system user `postgres` when the test runs as root (the
// package's owner of the cluster); otherwise as the test's own user, whose
// superuser role bears its name, with a superuser role `postgres` made beside
// it — in both cases the test's own process is not the system user of the
// role `postgres`, so the peer refusal is the server's real one. The server
// writes its log to a file the test reads. Stopped when the object goes.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace nivotest {

class ServidorDebian {
public:
    // `opcoes`: further server settings ("-c log_statement=all").
    explicit ServidorDebian(const QStringList& opcoes = {});
    ~ServidorDebian();
    ServidorDebian(const ServidorDebian&) = delete;
    ServidorDebian& operator=(const ServidorDebian&) = delete;

    bool ok() const { return m_ok; }
    QString motivo() const { return m_motivo; }
    QString soquete() const; // the socket folder
    int porta() const { return m_porta; }

    // A command run in a terminal of the server by the cluster's owner
    // (`sudo -u postgres …`: as root through runuser -u postgres), with no
    // controlling terminal (a password prompt reads `entrada`), PGHOST and
    // PGPORT naming this cluster. Returns the exit code (-1 when it did not
    // run); `saida` receives what it wrote.
    int comoDono(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {},
                 QString* saida = nullptr) const;

    // Everything the server has logged so far.
    QString log() const;

private:
    QStringList linhaComoDono(const QString& programa, const QStringList& argumentos) const;

    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_bin;
    QString m_dono; // the system user running the server
    int m_porta = 0;
    bool m_ok = false;
    QString m_motivo;
};

} // namespace nivotest
