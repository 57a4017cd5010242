// The main window of Nivo: the module panel (one button per module, enabled
// after a login), the tools panel, the login panel, the place of the
// information panel, and the routines the whole program shares.
//
// What it does when:
//   - created: caption, buttons, HabilitaModulos(false);
//   - first shown (iniciar): RegistraErro takes over the errors no code
//     catches, the clean-up of stored data runs, the update check's flag is
//     cleared, the information panel is built (montarPainel; its double clicks
//     go to the openers abrirControleAluguel and abrirParcelamento), and the
//     login panel asks for a user, or for the first user of a database
//     without any;
//   - a login (acessar) or a logoff (logoff): the user's values,
//     the buttons, the panels, the read-only switch;
//   - closed: the program ends (core/main.cpp then closes the data and makes
//     the safety copy).
// The data module is the global dmDados, created after this window.
#pragma once

#include "core/aberturas.h"

#include <QtCore/QTime>
#include <QtWidgets/QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TPainelInformacoes;
class VerificadorAtualizacao;

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The buttons of both panels are the rows registered at start-up
    // (core/aberturas.h), besides the window's own actions.
    explicit TFrmPrincipal(QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // "Nivo Profissional - Controle Imobiliário - Compilação de dd/mm/yyyy".
    static QString tituloJanela();

    // The update check (created by the start-up once the tables are open); the
    // window owns it. Its request to close the window is connected here.
    void definirVerificador(VerificadorAtualizacao* verificador);
    VerificadorAtualizacao* verificador() const { return m_verificador; }

    // Shared routines.
    static bool Permissao(const QString& modulo);
    static QString DiretoriodoExecutavel();
    static QString BuscaTroca(const QString& texto, const QString& busca, const QString& troca);
    // Opens a web address (given without its scheme: http:// is put in front)
    // in the desktop's browser.
    static void JumpTo(const QString& endereco);
    // Opens an existing document or an address with the desktop's program for
    // it; never runs a program. A failure shows its message; false then.
    bool ExecFile(const QString& arquivo);
    // Prints the lines as plain text on the default printer, one line each.
    void Memo_Print(const QStringList& linhas);
    [[noreturn]] static void Abortar();
    static QTime Hora();

    // Enables or disables the buttons of both panels (labels stay enabled); a
    // button whose form does not exist yet stays disabled.
    void HabilitaModulos(bool habilitar);

    // The login panel asks for the first user (Security has no row).
    bool pedindoPrimeiroUsuario() const { return m_primeiroUsuario; }
    // The button of a panel by its name ("Image8"); nullptr when none.
    QToolButton* botao(const QString& nome) const;

    // The login panel "Informe usuário e senha".
    QGroupBox* painelSenha() const { return m_painelSenha; }
    QLineEdit* campoUsuario() const { return m_usuario; }         // "Usuário"
    QLineEdit* campoSenha() const { return m_senha; }             // "Senha"
    QLineEdit* campoConfirmacao() const { return m_confirmacao; } // "Confirme a senha" (first user only)
    QLabel* avisoSenha() const { return m_aviso; }                // what the first-user panel is for
    QToolButton* botaoAcessar() const { return m_acessar; }       // "Acessar"
    QToolButton* botaoSair() const { return m_sair; }             // "Sair"
    QLabel* rotuloLogoff() const { return m_logoff; }             // "Logoff", while somebody is logged in
    QWidget* painelModulos() const { return m_modulos; }
    QWidget* painelFerramentas() const { return m_ferramentas; }
    QLabel* rotuloVersao() const { return m_rotuloVersao; } // "Versão"
    QLabel* versao() const { return m_versao; }             // "2.35"
    QAction* acaoErros() const { return m_acaoErros; }      // hidden item "Erro", Ctrl+E
    // Where the information panel goes (montarPainel).
    QWidget* areaPainel() const { return m_areaPainel; }

public Q_SLOTS:
    void acessar();          // "Acessar" (also Enter in the edits)
    void sair();             // "Sair"
    void logoff();           // "Logoff"
    void mostrarErros();     // "Controle de Erros"
    void mostrarSobre();     // "Sobre"
    void abrirConsultoria(); // "Tarvel Consultoria"
    void atualizar();        // "Atualizar"
    void abrirManual();      // "Manual"
    void abrirSeuSite();     // "Seu Site"
    void reajustar();        // "Reajustes"
    // A module button: its opener (the form, after the access check).
    void abrirModulo(const QString& botao);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Ctrl+E belongs to the hidden item "Erro" wherever the focus is in this
    // window: a text field does not take it for itself (end of line).
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void montarJanela();
    QWidget* montarPainelModulos();
    QWidget* montarFerramentas();
    QGroupBox* montarPainelSenha();
    QToolButton* novoBotao(QWidget* pai, const QString& nome, const QString& legenda, int icone);

    // The first showing: error handler, clean-up, panel, login.
    void iniciar();
    // The information panel: created and filled at start-up, its groups shown
    // after a login to the users the levels allow, hidden at a logoff.
    void montarPainel();
    void painelAposLogin();
    void painelNoLogoff();

    // The login panel's two forms: a user's login, or the first user.
    void definirModoSenha();
    void criarPrimeiroUsuario();
    void pedirSenhaNova(int codigoUsuario);
    // Login step 5, after every attempt.
    void aposTentativa();

    QList<aberturas::Botao> m_botoes;
    VerificadorAtualizacao* m_verificador = nullptr;
    TPainelInformacoes* m_painel = nullptr;
    bool m_mostrada = false;
    bool m_primeiroUsuario = false;

    QGroupBox* m_painelSenha = nullptr;
    QLineEdit* m_usuario = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_confirmacao = nullptr;
    QLabel* m_aviso = nullptr;
    QToolButton* m_acessar = nullptr;
    QToolButton* m_sair = nullptr;
    QLabel* m_logoff = nullptr;
    QWidget* m_modulos = nullptr;
    QWidget* m_ferramentas = nullptr;
    QLabel* m_rotuloVersao = nullptr;
    QLabel* m_versao = nullptr;
    QAction* m_acaoErros = nullptr;
    QWidget* m_areaPainel = nullptr;
};

// The main window (the latest created).
extern TFrmPrincipal* FrmPrincipal;
