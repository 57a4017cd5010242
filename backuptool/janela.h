// The backup utility's main window: the destination, the chosen folder, the
// upload account, the daily schedule and the button for a backup now, with
// an icon in the notification area. The decisions and the work live in
// backup_regras.h; the settings row in configuracao_backup.h.
//
// With the schedule on, closing the window hides it to the notification area
// (or minimises it where the desktop has no notification area) and the
// program starts at logon; the schedule is stored, so it is on again after a
// restart. Every 60 seconds the window asks whether the day's backup is due.
#pragma once

#include "backuptool/backup_regras.h"
#include "backuptool/configuracao_backup.h"

#include <QtWidgets/QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;

namespace db {
class Database;
}

struct ContextoBackup {
    db::Database* banco = nullptr; // the agency's database (not owned)
    salvex::Ambiente ambiente;     // folders and the database in use
    QString programa;              // started at logon; empty: this program
    QString pastaAutostart;        // empty: the XDG autostart folder
    bool usarBandeja = true;       // tests turn the notification icon off
};

class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBackup(ContextoBackup contexto, QWidget* parent = nullptr);
    ~TFrmBackup() override;

    // The settings as the window holds them (after the last read or save).
    const salvex::Configuracao& configuracao() const { return m_cfg; }
    // The outcome of the last backup of this window.
    const salvex::ResultadoBackup& ultimoResultado() const { return m_ultimo; }

    QLineEdit* campoDiretorio() const { return m_diretorio; }
    QLineEdit* campoUsuario() const { return m_usuario; }
    QLineEdit* campoSenha() const { return m_senha; }
    QLineEdit* campoServidor() const { return m_servidor; }
    QLineEdit* campoHorario() const { return m_horario; }
    QCheckBox* opcaoFtpAberto() const { return m_ftpAberto; }
    void escolherDestino(salvex::Destino d);

public slots:
    void escolherDiretorio();    // "..."
    void ativarAgendamento();    // "Ativar o Agendamento"
    void desativarAgendamento(); // "Desativar o Agendamento"
    void realizarBackupAgora();  // "Realizar  o Backup Agora!"
    void verificarAgendamento(); // the 60-second tick
    void encerrar();             // tray menu "Encerrar"

signals:
    // "Encerrar" was confirmed while the window was hidden: the program ends.
    // (Closing the visible window for good ends it through finished().)
    void encerrado();

protected:
    void closeEvent(QCloseEvent* e) override;
    // Esc: hidden while the schedule is on, else the window closes.
    void reject() override;

private:
    void montar();
    void mostrarConfiguracao();
    // Takes the edits into the settings and stores them; false (and a message
    // shown) when that failed.
    bool salvar();
    void executar(bool manual);
    // The caption of the window's message boxes: its own title.
    QString titulo() const;
    QDateTime agora() const;
    bool ficaNaBandeja() const;
    void esconder();

    ContextoBackup m_ctx;
    salvex::Configuracao m_cfg;
    salvex::ResultadoBackup m_ultimo;
    bool m_executando = false;
    bool m_encerrando = false;

    QButtonGroup* m_destino = nullptr;
    QLineEdit* m_diretorio = nullptr;
    QLineEdit* m_usuario = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_servidor = nullptr;
    QCheckBox* m_ftpAberto = nullptr;
    QLineEdit* m_horario = nullptr;
    QPushButton* m_ativar = nullptr;
    QPushButton* m_desativar = nullptr;
    QSystemTrayIcon* m_bandeja = nullptr;
    QTimer* m_timer = nullptr;
};

// The latest backup window.
extern TFrmBackup* FrmBackup;
