// The settings form (`TFrmConfiguracoes`, caption "Configurações"): the four
// property lists, the parameters of `Configuracoes` and their tabs (contract
// templates, cash boxes, condominiums, boleto accounts, the e-mail account),
// the users and the module levels. Every control is data-aware on the data
// module's table objects, so what it writes is what the rest of the program
// reads.
//
// While the form is open the parameter row stays in edit state (a new row
// when the table is empty): "Ok" on a tab and closing the form post it, and a
// failure is shown. Closing with other records still being edited (a
// template, a box, a condominium, a boleto account, the e-mail account, a
// user or a level) asks once whether to save them.
//
// The main window checks the module "Configurações" before opening it. The
// buttons for other modules' screens ("Corretores", "Plano de Contas",
// "Fornecedores", "Modificar Margens do Boleto Matricial") run the named
// openers of core/aberturas.h (aberturas::nome), with their own level check;
// a button whose opener is absent is disabled.
#pragma once

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QTabWidget;
class QToolButton;
class QPushButton;
class QGroupBox;

namespace ui {
class FonteDados;
}

namespace configuracoes {

class PainelListas;
class AbaModelos;
class AbaCaixas;
class AbaCondominios;
class AbaBoleto;
class AbaEmail;
class PainelSenhas;
class PainelAcessos;
class GuardaUsuarios;
class Pendencia;

} // namespace configuracoes

class TFrmConfiguracoes : public QWidget {
    Q_OBJECT
public:
    // The tabs of the parameter panel, in their order.
    enum class Aba {
        Juros,
        MultaMoratoria,
        Instrucoes,
        Modelos,
        Caixa,
        Condominios,
        Diversos,
        Boleto,
        Margens,
        Carta,
        Email
    };

    explicit TFrmConfiguracoes(QWidget* pai = nullptr);
    ~TFrmConfiguracoes() override;

    // The panels: `Menu`, `Dados` (the lists), the group "Outras
    // Configurações", `PnParametros`, `PnSenha`, `PnAcesso`.
    QWidget* painelMenu() const { return m_menu; }
    configuracoes::PainelListas* painelDados() const { return m_listas; }
    QGroupBox* grupoOutras() const { return m_outras; }
    QWidget* painelParametros() const { return m_parametros; }
    configuracoes::PainelSenhas* painelSenhas() const { return m_senhas; }
    configuracoes::PainelAcessos* painelAcessos() const { return m_acessos; }
    QTabWidget* abas() const { return m_abas; }
    QWidget* aba(Aba a) const;
    // The "Ok" of a tab (nullptr for the tabs without one).
    QPushButton* botaoOk(Aba a) const;

    configuracoes::AbaModelos* abaModelos() const { return m_modelos; }
    configuracoes::AbaCaixas* abaCaixas() const { return m_caixas; }
    configuracoes::AbaCondominios* abaCondominios() const { return m_condominios; }
    configuracoes::AbaBoleto* abaBoleto() const { return m_boleto; }
    configuracoes::AbaEmail* abaEmail() const { return m_email; }
    // The data source of the parameter row.
    ui::FonteDados& fonteParametros() const { return *m_dsParametros; }

    // The form's buttons, as a click runs them.
    void atualizar();             // "Atualizar" (Image4Click)
    void mostrarParametros();     // "Parâmetros" (Image3Click)
    bool okParametros();          // "Ok" of any tab (Label5Click); false when the post failed
    void mostrarSenhas();         // "Senhas" (Image7Click)
    void mostrarAcessos();        // "Acessos" (Image9Click)
    void abrirDadosImobiliaria(); // "Dados da Imobiliária" (Image10Click)
    void abrirCorretores();       // "Corretores" (Image1Click)

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    QWidget* montarMenu();
    QGroupBox* montarOutras();
    QWidget* montarParametros();
    void adicionarAba(QWidget* conteudo, const QString& titulo, bool comOk);
    void painelLateral(bool aberto);
    bool resolverPendencias();

    std::unique_ptr<configuracoes::GuardaUsuarios> m_guarda;
    std::unique_ptr<ui::FonteDados> m_dsParametros;
    QWidget* m_menu = nullptr;
    configuracoes::PainelListas* m_listas = nullptr;
    QGroupBox* m_outras = nullptr;
    QWidget* m_parametros = nullptr;
    QTabWidget* m_abas = nullptr;
    QList<QPushButton*> m_oks;
    QList<configuracoes::Pendencia*> m_pendencias;
    configuracoes::AbaModelos* m_modelos = nullptr;
    configuracoes::AbaCaixas* m_caixas = nullptr;
    configuracoes::AbaCondominios* m_condominios = nullptr;
    configuracoes::AbaBoleto* m_boleto = nullptr;
    configuracoes::AbaEmail* m_email = nullptr;
    configuracoes::PainelSenhas* m_senhas = nullptr;
    configuracoes::PainelAcessos* m_acessos = nullptr;
};

// The latest settings form still open: the global other screens reach it by.
extern TFrmConfiguracoes* FrmConfiguracoes;
