// Diraroduzu, the network set-up wizard (caption "Diraroduzu de Rede"): points
// the alias "Nivo" of this machine at the agency's data (assistente_regras.h).
//
// Pages, forward only, under the "Progresso" bar (10 after the welcome, 20
// after the role, 40 before a connection page, 100 at the end):
//   P1 "Bem Vindo" → P2 "Defina a função deste computador" (server or client)
//   → P10 "Tipo de compartilhamento":
//       server: the data folder of this computer (one station; set up at once)
//               or a PostgreSQL database of this computer for the office (page
//               "Servidor PostgreSQL": the database and role are created and,
//               when this computer holds an agency in a SQLite data folder and
//               the clerk keeps the option, its data is carried there and
//               compared table by table, levar_dados.h);
//       client: one line saying why no shared folder is used, then the page
//               "Cliente" (the server's PostgreSQL connection).
//   → "Finalizado" (`Servidor` or `FinalCliente`), "Finalizar" ends the program.
// Each set-up ends with a connection test through the data module; a failed
// one is shown with its cause and leaves the configuration as it was. The engine administration program of the older platform has no
// counterpart: nothing is started.
#pragma once

#include "netwizard/assistente_regras.h"
#include "netwizard/levar_dados.h"

#include <QtWidgets/QWizard>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTimer;

namespace diraroduzu {

struct AmbienteAssistente {
    QString pastaPrograma;  // empty: the running program's folder
    Destino destino;        // empty file: destinoPadrao()
    int atrasoPassoMs = 50; // the progress bar's step (Aumenta)
};

class TFrmPrincipal : public QWizard {
    Q_OBJECT
public:
    enum Pagina { PgP1, PgP2, PgP10, PgCliente, PgPostgres, PgServidor, PgFinalCliente };

    explicit TFrmPrincipal(const AmbienteAssistente& ambiente = {}, QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // The controls a clerk uses, for tests.
    QRadioButton* opcaoServidor() const { return m_servidor; }     // RadioButton1
    QRadioButton* opcaoCliente() const { return m_cliente; }       // RadioButton2
    QLabel* avisoDestino() const { return m_avisoDestino; }        // where the set-up is written
    QRadioButton* opcaoPastaLocal() const { return m_pasta; }      // RadioButton7
    QRadioButton* opcaoPostgres() const { return m_postgres; }     // RadioButton8
    QComboBox* campoServidor() const { return m_clienteServidor; } // ComboBox1
    QLineEdit* campoPorta() const { return m_clientePorta; }
    QLineEdit* campoBanco() const { return m_clienteBanco; }
    QLineEdit* campoUsuario() const { return m_clienteUsuario; }
    QLineEdit* campoSenha() const { return m_clienteSenha; }
    QLineEdit* campoAdmServidor() const { return m_admServidor; }
    QLineEdit* campoAdmPorta() const { return m_admPorta; }
    QLineEdit* campoAdmUsuario() const { return m_admUsuario; }
    QLineEdit* campoAdmSenha() const { return m_admSenha; }
    QLineEdit* campoNovoBanco() const { return m_novoBanco; }
    QLineEdit* campoNovoUsuario() const { return m_novoUsuario; }
    QLineEdit* campoNovaSenha() const { return m_novaSenha; }
    QWidget* quadroLevarDados() const { return m_quadroLevar; } // shown when this computer holds an agency
    QCheckBox* opcaoLevarDados() const { return m_levarDados; }
    QLineEdit* campoPastaDados() const { return m_pastaAgencia; } // the agency's folder
    QLabel* textoLevarDados() const { return m_textoLevar; }      // the move's progress, then its result
    QProgressBar* progresso() const { return m_progresso; }
    bool ehServidor() const { return m_ehServidor; }
    const AmbienteAssistente& ambiente() const { return m_ambiente; }

    int nextId() const override;
    bool validateCurrentPage() override;

private:
    void aumenta(int n);               // Aumenta
    bool avancarFuncao();              // SpeedButton2Click
    bool avancarCompartilhamento();    // BtnClick
    bool configurarServidorLocal();    // the server's data folder
    bool configurarServidorPostgres(); // the server's PostgreSQL database
    bool configurarCliente();          // SpeedButton4Click
    void proximoIcone();               // Timer1Timer
    void aplicar(const configbanco::EntradaAlias& entrada);
    configbanco::ArquivosConfiguracao arquivosDaEstacao() const;
    void mostrarAgencia(); // on entering the PostgreSQL page
    // This computer's agency carried into the database the page made. Throws ErroAssistente.
    ResultadoLevar levarDadosDaAgencia(const DadosServidor& acesso);

    AmbienteAssistente m_ambiente;
    bool m_ehServidor = false;
    int m_quadro = 0;
    QTimer* m_timerIcone = nullptr;
    QProgressBar* m_progresso = nullptr;
    QLabel* m_avisoCliente = nullptr;
    QLabel* m_avisoDestino = nullptr;
    QRadioButton* m_servidor = nullptr;
    QRadioButton* m_cliente = nullptr;
    QRadioButton* m_pasta = nullptr;
    QRadioButton* m_postgres = nullptr;
    QComboBox* m_clienteServidor = nullptr;
    QLineEdit* m_clientePorta = nullptr;
    QLineEdit* m_clienteBanco = nullptr;
    QLineEdit* m_clienteUsuario = nullptr;
    QLineEdit* m_clienteSenha = nullptr;
    QLineEdit* m_admServidor = nullptr;
    QLineEdit* m_admPorta = nullptr;
    QLineEdit* m_admUsuario = nullptr;
    QLineEdit* m_admSenha = nullptr;
    QLineEdit* m_novoBanco = nullptr;
    QLineEdit* m_novoUsuario = nullptr;
    QLineEdit* m_novaSenha = nullptr;
    QWidget* m_quadroLevar = nullptr;
    QCheckBox* m_levarDados = nullptr;
    QLineEdit* m_pastaAgencia = nullptr;
    QLabel* m_textoLevar = nullptr;
    QLabel* m_resultadoLevar = nullptr; // on the final page
};

} // namespace diraroduzu
