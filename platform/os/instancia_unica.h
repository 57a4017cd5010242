// One running instance per user: the first start listens on a local socket named
// after the program; a later start asks it to come to the front and ends.
//
// The socket and its lock file live in the user's private runtime folder
// (pastaDeExecucao), never under a predictable name in the shared /tmp, where
// another user could hold the name and make every start end silently. A run
// with its own XDG_RUNTIME_DIR (a test) never meets the instance a person runs
// on the same machine.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

class QLocalServer;
class QLockFile;

// The user's private runtime folder: $XDG_RUNTIME_DIR when it names a folder
// of this user that nobody else may enter; else the folder "nivo-run" under
// the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), created with mode
// 0700 (and its mode put back to 0700 when found wider). Empty when none can
// be had.
QString pastaDeExecucao();

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // `nome` is scoped to the user ("NIVOAPP" for the main program).
    explicit InstanciaUnica(const QString& nome, QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // True when this process is now the running instance. False when another
    // instance was found and asked to come to the front: the caller should end
    // with exit code 0. A socket left behind by a crashed instance is removed.
    bool iniciar();

    // The socket's path actually used (in pastaDeExecucao()).
    QString nomeDoSocket() const { return m_nomeSocket; }

Q_SIGNALS:
    // Another start asked this instance to restore and raise its main window.
    void pedidoParaMostrar();

private:
    bool avisarInstanciaExistente();
    void aoConectar();

    QString m_nomeSocket;
    std::unique_ptr<QLockFile> m_trava;
    QLocalServer* m_servidor = nullptr;
};
