// "Enviar e-mail": one e-mail with a boleto attached, through the agency's
// account in `CfgEmail`. The billing form writes the boleto to a private
// temporary file, hands its path (definirAnexo), puts the payer's address in
// "Destinatário" and shows this form modally; the clerk may change recipient,
// subject and text, look at the document, and send.
//
// The form is made once at start-up (abrirEnviarEmail makes it when missing)
// and keeps the last recipient and subject between showings; each showing
// reloads the body from `CfgEmail`.
#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TFrmEnviarRmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnviarRmail(QWidget* parent = nullptr);
    ~TFrmEnviarRmail() override;

    QLineEdit* campoDestinatario() const { return m_destinatario; }   // "Destinatário"
    QLineEdit* campoAssunto() const { return m_assunto; }             // "Assunto"
    QPlainTextEdit* campoMensagem() const { return m_mensagem; }      // "Mensagem"
    QPushButton* botaoVerDocumento() const { return m_verDocumento; } // "Ver Documento"
    QPushButton* botaoEnviar() const { return m_enviar; }             // "Enviar" (default button)
    QStatusBar* barraStatus() const { return m_barraStatus; }
    QLabel* painelStatus() const { return m_painelStatus; }       // first panel (300 px)
    QLabel* painelTentativa() const { return m_painelTentativa; } // second panel (50 px): the attempt under way

    // The file attached as "Boleto.PDF" and opened by "Ver Documento" (the
    // billing form's temporary file); empty or missing: no attachment.
    void definirAnexo(const QString& caminho);
    QString anexo() const { return m_anexo; }

    // Sends the message with up to six attempts, the second panel showing
    // "Trying #n". Success: "E-mail enviado com sucesso". After the sixth
    // failure the clerk is told why and the billing form's failure mark is
    // called. True when sent.
    bool enviarEmail(const QString& destinatario, const QString& assunto, const QStringList& corpo);

public Q_SLOTS:
    // On showing: the body from `CfgEmail` (empty when it cannot be read).
    void carregarMensagem();
    // "Ver Documento": opens the attachment in the desktop's viewer.
    void verDocumento();
    // "Enviar": sends what the form holds.
    void enviar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool falhou(const QString& motivo);

    QString m_anexo;
    QLineEdit* m_destinatario = nullptr;
    QLineEdit* m_assunto = nullptr;
    QPlainTextEdit* m_mensagem = nullptr;
    QPushButton* m_verDocumento = nullptr;
    QPushButton* m_enviar = nullptr;
    QStatusBar* m_barraStatus = nullptr;
    QLabel* m_painelStatus = nullptr;
    QLabel* m_painelTentativa = nullptr;
};

// The form of the run (the latest made).
extern TFrmEnviarRmail* FrmEnviarRmail;

// The billing form's way in: the form of the run (made when missing, child of
// `parent`), its attachment set to `anexo` and its recipient to
// `destinatario`, shown modally.
void abrirEnviarEmail(QWidget* parent, const QString& anexo, const QString& destinatario);
