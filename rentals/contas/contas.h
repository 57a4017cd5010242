// "Controle de Contas" (TFrmContas): the bills to receive and to pay. Entry of
// a bill ("Lançamento das Contas") with its account from the chart, split
// into monthly bills ("parcelamento"), the two tabs, the filter box, the
// payment (F2) with its cash entry, and the report.
//
// The form is the bills screen of the save rules (IContasTela): a bill saved
// here takes the account the "Conta" combo shows, except during a payment
// and while a split writes its instalments. The combo follows the current
// bill (its own account, or none), so that editing one bill never gives it
// the account chosen for another.
// Decisions and writes live in contas_regras.h, the report in
// contas_relatorios.h.
#pragma once

#include "modelo/telas.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "rentals/contas/contas_regras.h"
#include "rentals/contas/contas_tela.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QWidget;

namespace ui {
class ComboLookup;
class EditDados;
class FonteDados;
class GradeDados;
class MapaTeclas;
} // namespace ui

class TFrmContas : public ui::JanelaModulo, public IContasTela {
    Q_OBJECT
public:
    explicit TFrmContas(QWidget* pai = nullptr);
    ~TFrmContas() override;

    // IContasTela
    QString descricao() const override;

    // Role-named accessors.
    ui::ComboLookup* comboConta() const { return m_conta; }
    // The bound entry controls by field name (Valor, Tipo, Vencimento,
    // Categoria, NumDuplicata, Descreve, Caixa, Fornecedor, Loteamento).
    QWidget* controle(const QString& campo) const;
    QComboBox* comboImovel() const { return m_imovel; }
    QWidget* caixaParcelamento() const { return m_parcelamento; }
    QLineEdit* primeiroVencimento() const { return m_primeiro; }
    QLineEdit* valorParcelas() const { return m_valorParcelas; }
    QLineEdit* numeroParcelas() const { return m_numero; }
    int parcelasPendentes() const { return m_parcelas; }
    QTabBar* abas() const { return m_abas; }
    ui::GradeDados* grade() const { return m_grade; }
    QListWidget* situacao() const { return m_situacao; }
    QLineEdit* filtroDe() const { return m_de; }
    QLineEdit* filtroAte() const { return m_ate; }
    ui::ComboLookup* filtroFornecedor() const { return m_fFornecedor; }
    ui::ComboLookup* filtroLoteamento() const { return m_fLoteamento; }
    ui::ComboLookup* filtroImovel() const { return m_fImovel; }
    ui::MapaTeclas* teclas() const { return m_teclas; }
    QString tituloRelatorio() const;

public Q_SLOTS:
    void novo();                  // Image11Click
    void salvar();                // Image1Click
    void cancelar();              // Image2Click
    void excluir();               // Image3Click
    void atualizar();             // Image4Click
    void sair();                  // Image6Click
    void contaEscolhida();        // DBLookupComboBox2Exit
    void mostrarParcelamento();   // Label16Click
    void confirmarParcelamento(); // Button1Click
    void cancelarParcelamento();  // Button2Click
    void pagar();                 // Label5Click (F2)
    void trocarAba();             // PageControl1Change
    void filtrarSituacao();       // ListBox1Click
    void filtrar();               // Button3Click
    void limparFiltro();          // Button4Click
    void limparFornecedor();      // SpeedButton1Click
    void seguirImovel();          // DBGrid1CellClick
    void visualizar();            // Image5Click
    void imprimir();              // Image8Click

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    void aplicarFiltro(bool completo);
    void mostrarContaDaConta();
    void relatorio(bool visualizar);

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::ComboLookup* m_conta = nullptr;
    QHash<QString, QWidget*> m_controles;
    QComboBox* m_imovel = nullptr;
    QWidget* m_entrada = nullptr;
    QWidget* m_parcelamento = nullptr;
    QLineEdit* m_primeiro = nullptr;
    QLineEdit* m_valorParcelas = nullptr;
    QLineEdit* m_numero = nullptr;
    int m_parcelas = 0;
    QTabBar* m_abas = nullptr;
    ui::GradeDados* m_grade = nullptr;
    ui::MapaTeclas* m_teclas = nullptr;
    QListWidget* m_situacao = nullptr;
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    ui::ComboLookup* m_fFornecedor = nullptr;
    ui::ComboLookup* m_fLoteamento = nullptr;
    ui::ComboLookup* m_fImovel = nullptr;
    // The bill keeps its own description (a payment, the instalments of a split).
    bool m_contaPropria = false;
    telas::Registro<IContasTela> m_registro{this};
    ui::UltimaInstancia<TFrmContas> m_ultima;
};

extern TFrmContas* FrmContas;
