// "Download em andamento...": fetches the installer of the partner's
// site-publishing program into the private folder, checks its signature, and
// starts it. The transfer begins three seconds after the form shows and ends
// when the transfer ends; a cut or refused transfer runs nothing. Closing the
// form cancels the transfer.
#pragma once

#include "platform/net/http.h"

#include <QtWidgets/QDialog>
#include <memory>

class QProgressBar;
class QTimer;

namespace rede {
class Tarefa;
}

class TFrmDownload_Portal : public QDialog {
    Q_OBJECT
public:
    // `endereco`: the installer's address; `chavePublica`: the maker's key
    // (base64) that signs it; `pasta`: the private folder it is kept in.
    TFrmDownload_Portal(const QString& endereco, const QString& chavePublica, const QString& pasta,
                        QWidget* parent = nullptr);
    ~TFrmDownload_Portal() override;

    rede::OpcoesHttp& opcoes() { return m_opcoes; }
    // How the transfer ended (meaningful once the form closed).
    const rede::Resultado& resultado() const { return m_resultado; }
    // Why nothing was started (empty after a start, or when the clerk closed the form).
    const QString& falha() const { return m_falha; }
    bool instaladorIniciado() const { return m_iniciado; }
    // "setup.exe" in the private folder.
    QString arquivoInstalador() const;

    QProgressBar* progresso() const { return m_progresso; }
    // 3 s after the form shows, the transfer begins.
    QTimer* temporizador() const { return m_temporizador; }

public Q_SLOTS:
    // Begins the transfer (the timer's tick).
    void baixar();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostrarProgresso(qint64 recebidos, qint64 total);
    void terminarTransferencia(const rede::Resultado& r);

    QProgressBar* m_progresso = nullptr;
    QTimer* m_temporizador = nullptr;

    QString m_endereco;
    QString m_chave;
    QString m_pasta;
    rede::OpcoesHttp m_opcoes;
    std::unique_ptr<rede::Tarefa> m_tarefa;
    rede::Resultado m_resultado;
    QString m_falha;
    bool m_iniciado = false;
    bool m_cancelado = false;
};
