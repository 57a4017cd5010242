// The rent ledger (TFrmAlugueis, "Controle de Aluguéis"): the rents of one
// property month by month, coloured by state (alugueis_regras.h), the overdue
// panel, and the money operations on the selected rent — the payment (F3),
// the transfer to the owner (F4) and the reversal — which run in the rules
// units (pagamento_regras.h, repasse_regras.h) and print receipts through the
// receipts module's opener. The slips from rents: boletos_aluguel.h.
#pragma once

#include "modelo/telas.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "rentals/alugueis/alugueis_sql.h"
#include "rentals/alugueis/alugueis_tela.h"
#include "rentals/alugueis/movimentos_regras.h"

#include <optional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TFrmAlugueis : public ui::JanelaModulo, public IAlugueisTela {
    Q_OBJECT
public:
    explicit TFrmAlugueis(QWidget* pai = nullptr, int imovel = 0);
    ~TFrmAlugueis() override;

    // IAlugueisTela
    QString textoImovel() const override;

    // Role-named accessors.
    QLineEdit* campoImovel() const { return m_imovel; }
    QTableWidget* grade() const { return m_grade; }
    QLineEdit* dataCaixa() const { return m_dataCaixa; }
    QSpinBox* caixaEscolhido() const { return m_caixa; }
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
    QLineEdit* campoChave() const { return m_chave; }
    QLabel* rotuloAguardando() const { return m_aguardando; }
    // The rents shown, in the grid's order.
    const QList<alugueis::sql::LinhaLedger>& linhas() const { return m_linhas; }
    // The rent of the grid's current row; nullopt when none.
    std::optional<qint64> aluguelAtual() const;
    // Puts the grid on the rent of that code.
    bool irPara(qint64 codigo);

public Q_SLOTS:
    void carregarImovel();    // ComboBox1Change
    void calcular();          // Calculo
    void pagar();             // Label5Click: "F3 - Registrar Pagamento"
    void repassar();          // Label15Click: "F4 - Repasse para Locador"
    void estornar();          // Estornar1Click: "Estornar Pagamento"
    void pagarPelaChave();    // CurrencyEdit1KeyPress: Enter in the bar-code key field
    void pagamentoMultiplo(); // Label27Click: "Realizar pagamento múltiplo"
    void animarAguardando();  // Timer: "Aguardando entrada" ... "Aguardando entrada..."

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool teclaDoLivro(int tecla);
    void montar();
    void preencherGrade();
    alugueis::ContextoLedger contexto();

    QLineEdit* m_imovel = nullptr;
    QLabel *m_proprietario = nullptr, *m_inquilino = nullptr, *m_endereco = nullptr;
    QTableWidget* m_grade = nullptr;
    QLineEdit* m_dataCaixa = nullptr;
    QSpinBox* m_caixa = nullptr;
    QLabel *m_atrasado = nullptr, *m_devido = nullptr;
    QCheckBox* m_multa = nullptr;
    QRadioButton *m_mensais = nullptr, *m_diarios = nullptr;
    QPushButton *m_boleto = nullptr, *m_boletos = nullptr;
    QLineEdit* m_chave = nullptr;
    QLabel* m_aguardando = nullptr;
    int m_pontos = 0;
    std::optional<int> m_imovelCarregado;
    QList<alugueis::sql::LinhaLedger> m_linhas;
    telas::Registro<IAlugueisTela> m_registro{this};
    ui::UltimaInstancia<TFrmAlugueis> m_ultima; // last member
};

extern TFrmAlugueis* FrmAlugueis;
