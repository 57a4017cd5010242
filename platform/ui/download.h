// The download form "Atualizando o software", shared by Nivo (the update list
// and the updater) and Salvex (the host line of the backup servers): it fetches
// the address into the target file as soon as it is shown, reports
// the bytes received, and closes itself two seconds after the transfer ended.
//
// The file is written to a private temporary file beside the target and moved
// into place only when the transfer is complete (and, when a signature is
// required, when its detached signature verifies): a failed download leaves the
// previous file as it was. "Download concluído" appears only after a complete,
// accepted transfer; otherwise the label says why, and resultado() tells the
// caller. The user cannot close the form while it works.
#pragma once

#include "platform/net/http.h"

#include <QtWidgets/QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace rede {
class Tarefa;
}

class TFrmDownload : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDownload(QWidget* parent = nullptr);
    ~TFrmDownload() override;

    // Sets the address and the target, shows the form modally and returns how
    // the transfer ended.
    rede::Resultado baixar(const QString& endereco, const QString& destino);

    // Accept the file only with a valid detached signature (address + ".sig")
    // of this public key (base64); an empty key refuses every file.
    void exigirAssinatura(const QString& chavePublicaBase64);
    // Accept the file as the (verified TLS, when https) server delivers it.
    void dispensarAssinatura();
    bool assinaturaExigida() const { return m_chave.has_value(); }

    // Limits of the transfer and the mode of the file once in place.
    rede::OpcoesHttp& opcoes() { return m_opcoes; }

    // "Almost transparent" (on, value 1) while it only checks for updates in
    // the background; fully visible (off, 255) while the clerk waits for it.
    void setAlphaBlend(bool ligado);
    void setAlphaBlendValue(int valor);
    bool alphaBlend() const { return m_alphaBlend; }
    int alphaBlendValue() const { return m_alphaBlendValue; }

    // How the last transfer ended (meaningful once the form closed).
    const rede::Resultado& resultado() const { return m_resultado; }
    bool emAndamento() const;

    // "Baixando: 1.234 de 56.789 total de bytes".
    static QString textoProgresso(qint64 recebidos, qint64 total);

    QLineEdit* campoEndereco() const { return m_endereco; }   // address (hidden)
    QLineEdit* campoDestino() const { return m_destino; }     // target file (hidden)
    QPushButton* botaoDownload() const { return m_download; } // "Download" (hidden)
    QProgressBar* progresso() const { return m_progresso; }   // hidden
    QLabel* rotuloProgresso() const { return m_rotulo; }
    // Closes the form 2 s after the end.
    QTimer* temporizador() const { return m_temporizador; }

public Q_SLOTS:
    // "Download": fetches the address into the target (nothing while a
    // transfer is under way).
    void iniciarTransferencia();
    // The end of the pause after the transfer: the form closes with its outcome.
    void fechar();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void agendarInicio();
    void aoProgredir(qint64 recebidos, qint64 total);
    void aoTerminar(const rede::Resultado& r);
    void aplicarOpacidade();

    std::unique_ptr<rede::Tarefa> m_tarefa;
    rede::Resultado m_resultado;
    rede::OpcoesHttp m_opcoes;
    std::optional<QString> m_chave;
    bool m_alphaBlend = true;
    int m_alphaBlendValue = 1;
    bool m_fechando = false;
    QLineEdit* m_endereco = nullptr;
    QLineEdit* m_destino = nullptr;
    QPushButton* m_download = nullptr;
    QProgressBar* m_progresso = nullptr;
    QLabel* m_rotulo = nullptr;
    QTimer* m_temporizador = nullptr;
};

// The latest download form (the one the program created at start).
extern TFrmDownload* FrmDownload;
