// The rent ledger (TFrmAlugueis, "Controle de Aluguéis"): the rents of one
// property month by month ("Locatário") and the agency's fee rows of the
// same property ("Imobiliária"), both in editable data grids over the data
// module's tables (edits post through its save rules), the rents coloured by
// state (alugueis_regras.h) with the legend, the overdue panel, and the money
// operations on the current rent — the payment (F3), the transfer to the
// owner (F4) and the reversal (grid menu) — which run in the rules units
// (pagamento_regras.h, repasse_regras.h) and print receipts through the
// receipts module's opener. The whole-schedule delete and the single-row
// delete live in exclusao_regras.h, the printed list in alugueis_relatorios.h.
//
// Keys on the rent grid: F1 insert (with the agency-fee row), F2 edit, F3
// payment, F4 transfer (only on a rent not transferred yet), F5 delete, Esc
// cancel; on the agency grid F1 and F2 only. Enter moves to the next column
// (from the last to the first column of the next row), Shift+Enter back.
#pragma once

#include "modelo/telas.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "rentals/alugueis/alugueis_regras.h"
#include "rentals/alugueis/alugueis_tela.h"
#include "rentals/alugueis/movimentos_regras.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace db {
class Table;
}
namespace ui {
class FonteDados;
class GradeDados;
class MapaTeclas;
} // namespace ui

class TFrmAlugueis : public ui::JanelaModulo, public IAlugueisTela {
    Q_OBJECT
public:
    explicit TFrmAlugueis(QWidget* pai = nullptr, int imovel = 0);
    ~TFrmAlugueis() override;

    // IAlugueisTela
    QString textoImovel() const override;

    // Role-named accessors.
    QLineEdit* campoImovel() const { return m_imovel; }
    QComboBox* listaImoveis() const { return m_comboImovel; }
    QTabWidget* abas() const { return m_abas; }
    ui::GradeDados* grade() const { return m_grade; }                // rents ("Locatário")
    ui::GradeDados* gradeImobiliaria() const { return m_gradeImob; } // agency rows ("Imobiliária")
    ui::MapaTeclas* teclas() const { return m_teclas; }
    QMenu* menuGrade() const { return m_menu; }
    QLineEdit* dataCaixa() const { return m_dataCaixa; }
    QComboBox* caixaEscolhido() const { return m_caixa; }
    QLabel* rotuloProprietario() const { return m_proprietario; }
    QLabel* rotuloInquilino() const { return m_inquilino; }
    QLabel* rotuloEndereco() const { return m_endereco; }
    QLabel* totalAtrasado() const { return m_atrasado; }
    QLabel* totalDevido() const { return m_devido; }
    QCheckBox* opcaoMulta() const { return m_multa; }
    QRadioButton* opcaoJurosMensais() const { return m_mensais; }
    QRadioButton* opcaoJurosDiarios() const { return m_diarios; }
    QPushButton* botaoBoleto() const { return m_boleto; }
    QPushButton* botaoBoletos() const { return m_boletos; }
    QPushButton* botaoLocalizar() const { return m_localizar; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    QPushButton* botaoExcluirTodos() const { return m_excluirTodos; }
    QLineEdit* campoChave() const { return m_chave; }
    QLabel* rotuloAguardando() const { return m_aguardando; }
    // The legend entry (colour square and caption) of a state.
    QWidget* legenda(alugueis::Situacao s) const;
    // The rent of the grid's current row; nullopt when none (or a new row).
    std::optional<qint64> aluguelAtual() const;
    // Puts the grid on the rent of that code.
    bool irPara(qint64 codigo);
    // The property loaded (nullopt before one is).
    std::optional<int> imovelCarregado() const { return m_imovelCarregado; }

public Q_SLOTS:
    void carregarImovel();    // ComboBox1Change
    void calcular();          // Calculo
    void inserir();           // Label1Click: "F1 - Inserir"
    void editar();            // Label2Click: "F2 - Editar"
    void pagar();             // Label5Click: "F3 - Registrar Pagamento"
    void repassar();          // Label15Click: "F4 - Repasse para Locador"
    void excluir();           // Label3Click: "F5 - Excluir"
    void cancelar();          // Label4Click: "Esc - Cancelar"
    void estornar();          // Estornar1Click: "Estornar Pagamento"
    void excluirTodos();      // Label19Click: "Excluir todos os registros"
    void localizar();         // Image2Click: "Localizar"
    void imprimir();          // Image7Click: "Imprimir"
    void pagarPelaChave();    // CurrencyEdit1KeyPress: Enter in the bar-code key field
    void pagamentoMultiplo(); // Label27Click: "Realizar pagamento múltiplo"
    void animarAguardando();  // Timer: "Aguardando entrada" ... "Aguardando entrada..."

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    QWidget* montarTopo();
    QWidget* montarAbas();
    QWidget* montarLegenda();
    QWidget* montarComandos();
    QWidget* montarRodape();
    void trocarAba(int aba); // PageControl1Change
    void posicionarMesAtual();
    // The table of the tab shown.
    db::Table& tabelaDaAba() const;
    bool abaLocatario() const;
    // Saves the rent row being edited before an operation; false: it stays.
    bool gravarPendente();
    // Rows written by another screen or operation (a bank settlement, a
    // payment elsewhere): the loaded property's rows are read again once
    // control returns to the clerk, unless a row is being edited.
    void agendarReleitura();
    // Re-reads both tables after an operation and goes back to the rent.
    void reler(std::optional<qint64> aluguel);
    alugueis::ContextoLedger contexto();
    // Reads the boxes into the box combo again (DBLookupComboBox2).
    void recarregarCaixas();

    std::unique_ptr<ui::FonteDados> m_dsAlugueis;
    std::unique_ptr<ui::FonteDados> m_dsDebitos;
    QComboBox* m_comboImovel = nullptr;
    QLineEdit* m_imovel = nullptr; // the combo's text field
    QLabel *m_proprietario = nullptr, *m_inquilino = nullptr, *m_endereco = nullptr;
    QTabWidget* m_abas = nullptr;
    ui::GradeDados* m_grade = nullptr;
    ui::GradeDados* m_gradeImob = nullptr;
    ui::MapaTeclas* m_teclas = nullptr;
    ui::MapaTeclas* m_teclasImob = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_legendas[5] = {};
    QLineEdit* m_dataCaixa = nullptr;
    QComboBox* m_caixa = nullptr;
    QLabel *m_atrasado = nullptr, *m_devido = nullptr;
    QCheckBox* m_multa = nullptr;
    QRadioButton *m_mensais = nullptr, *m_diarios = nullptr;
    QPushButton *m_boleto = nullptr, *m_boletos = nullptr;
    QPushButton *m_localizar = nullptr, *m_imprimir = nullptr, *m_excluirTodos = nullptr;
    QLineEdit* m_chave = nullptr;
    QLabel* m_aguardando = nullptr;
    int m_pontos = 0;
    std::optional<int> m_imovelCarregado;
    bool m_releituraAgendada = false;
    telas::Registro<IAlugueisTela> m_registro{this};
    ui::UltimaInstancia<TFrmAlugueis> m_ultima; // last member
};

extern TFrmAlugueis* FrmAlugueis;
