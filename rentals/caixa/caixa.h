// "Frente de Caixa" (TFrmCaixa): one day's entries of one cash box, typed and
// edited in the grid with the ledger keys (F1 insert, F2 edit, F3 save, F5
// delete, Esc cancel), the four balances, and the two period reports
// ("Detalhamento", "Movimentação"), previewed or printed.
//
// The form is the cash screen of the save rules (ICaixaTela) while it is
// open: an entry typed here takes the picked date and the chosen box; an
// entry still pending when the picker or the box moves is saved with the day
// and box it was typed on, and one that cannot be saved keeps the screen on
// them. The main window's "Caixa" brings the open screen to the front
// rather than opening a second one over the same cash cursor. Its
// computations (balances, pick lists, the chart's type and category, the
// reports) live in caixa_regras.h and caixa_relatorios.h. Money posted by
// other screens goes through the posting service (lancamento_regras.h) and
// never changes this screen's date or box.
#pragma once

#include "modelo/telas.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "rentals/caixa/caixa_regras.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/caixa/caixa_tela.h"

#include <array>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace ui {
class ComboLookup;
class FonteDados;
class GradeDados;
class MapaTeclas;
} // namespace ui

class TFrmCaixa : public ui::JanelaModulo, public ICaixaTela {
    Q_OBJECT
public:
    explicit TFrmCaixa(QWidget* pai = nullptr);
    ~TFrmCaixa() override;

    // ICaixaTela
    QDate data() const override;
    std::optional<int> caixa() const override;
    void carregaplano() override;
    void desabilitarFornecedor() override;
    void recalcularSaldos() override;
    // The cash cursor of the screen (the data module's TblCaixa).
    const db::Table* tabela() const override;

    // Role-named accessors.
    QDateEdit* seletorData() const { return m_data; }
    ui::ComboLookup* comboCaixa() const { return m_caixa; }
    ui::GradeDados* grade() const { return m_grade; }
    ui::ComboLookup* comboFornecedor() const { return m_fornecedor; }
    QToolButton* botaoTrocarFornecedor() const { return m_trocar; }
    // The balances: 0 day, 1 month of the box, 2 month of every box, 3 all time.
    QLabel* rotuloSaldo(int i) const { return m_saldos[size_t(i)]; }
    QLineEdit* relatorioDe() const { return m_de; }
    QLineEdit* relatorioAte() const { return m_ate; }
    QComboBox* relatorioTipo() const { return m_tipo; }
    ui::ComboLookup* relatorioCaixa() const { return m_caixaRelatorio; }
    ui::ComboLookup* relatorioFornecedor() const { return m_fornecedorRelatorio; }
    ui::MapaTeclas* teclas() const { return m_teclas; }
    // The pick lists of the "Conta" and "Categoria" columns.
    QStringList listaContas() const { return m_listaContas; }
    QStringList listaCategorias() const { return m_listaCategorias; }
    // The report's filter as the group shows it; nullopt (after the message)
    // when a date does not read.
    std::optional<caixa::FiltroRelatorio> filtroRelatorio() const;

public Q_SLOTS:
    void mudarData();                // DateTimePicker1Change
    void escolherCaixa();            // DBLookupComboBox1Click
    void inserir();                  // F1
    void alterar();                  // F2
    void salvar();                   // F3
    void excluir();                  // F5
    void cancelar();                 // Esc
    void trocarFornecedor();         // SpeedButton1Click
    void copiarDoPlano();            // DBGrid1ColExit
    void proximaColuna(bool voltar); // DBGrid1KeyPress: Enter, Shift+Enter
    void visualizarDetalhamento();
    void imprimirDetalhamento();
    void visualizarMovimentacao();
    void imprimirMovimentacao();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    void filtrarGrade();
    void atualizarSaldos();
    void agendarSaldos();
    // Saves the entry being typed, if any; false when it stays pending.
    bool salvarPendente();
    // The box the combo shows now (the screen's box changes only once a
    // pending entry is saved in the box it was typed in).
    std::optional<int> caixaDoCombo() const;
    void detalhamento(bool visualizar);
    void movimentacao(bool visualizar);

    std::unique_ptr<ui::FonteDados> m_ds;
    QDateEdit* m_data = nullptr;
    ui::ComboLookup* m_caixa = nullptr;
    ui::GradeDados* m_grade = nullptr;
    ui::MapaTeclas* m_teclas = nullptr;
    ui::ComboLookup* m_fornecedor = nullptr;
    QToolButton* m_trocar = nullptr;
    QTimer* m_timer = nullptr;
    std::array<QLabel*, 4> m_saldos{};
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    QComboBox* m_tipo = nullptr;
    ui::ComboLookup* m_caixaRelatorio = nullptr;
    ui::ComboLookup* m_fornecedorRelatorio = nullptr;
    QStringList m_listaContas, m_listaCategorias;
    // The day the grid shows and entries typed here are saved with.
    QDate m_diaMostrado;
    // The box the grid shows and entries typed here are saved in.
    std::optional<int> m_caixaMostrado;
    bool m_mostrada = false;
    bool m_saldosAgendados = false;
    telas::Registro<ICaixaTela> m_registro{this};
    ui::UltimaInstancia<TFrmCaixa> m_ultima;
};

extern TFrmCaixa* FrmCaixa;
