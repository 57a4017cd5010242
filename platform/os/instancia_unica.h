// One running instance per user: the first start listens on a local socket named
// after the program; a later start asks it to come to the front and ends.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

class QLocalServer;
class QLockFile;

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

    // The socket name actually used (per user).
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

