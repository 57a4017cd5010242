// "Parcelamento" (TFrmParcelamento): the instalments of one lot in a grid,
// the overdue panel, the counter payment (F3) with fine, interest, cash entry
// and receipt, the payment by typed or scanned key, the multiple payment, the
// renegotiation, the deletion of the plan and the Price table with its export.
// The lot is chosen by subdivision, block and lot number; the screen is the
// lot context the instalment save rules read (IParcelamentoTela) for the rows
// it inserts or edits itself. Decisions and writes live in
// parcelamento_regras.h, renegociacao_regras.h and tabela_price_regras.h.
// The boletos from instalments: boletos_parcelamento.h.
#pragma once

#include "lots/parcelamento/parcelamento_tela.h"
#include "lots/parcelamento/tabela_price_regras.h"
#include "modelo/telas.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace ui {
class FonteDados;
class GradeDados;
class MapaTeclas;
} // namespace ui

class TFrmParcelamento : public ui::JanelaModulo, public IParcelamentoTela {
    Q_OBJECT
public:
    explicit TFrmParcelamento(QWidget* pai = nullptr);
    ~TFrmParcelamento() override;

    // IParcelamentoTela: the lot the inputs name.
    std::optional<int> loteamento() const override;
    QString quadra() const override;
    std::optional<int> lote() const override;

    QComboBox* comboLoteamento() const { return m_loteamento; }
    QLineEdit* editQuadra() const { return m_quadra; }
    QLineEdit* editLote() const { return m_lote; }
    QLabel* rotuloCliente() const { return m_cliente; }
    QTabWidget* abas() const { return m_abas; }
    ui::GradeDados* grade() const { return m_grade; }
    QLineEdit* dataCaixa() const { return m_dataCaixa; }
    QComboBox* comboCaixa() const { return m_caixa; }
    QLineEdit* totalAtrasado() const { return m_atrasado; }
    QLineEdit* totalDevido() const { return m_devido; }
    QCheckBox* multa() const { return m_multa; }
    QRadioButton* jurosMensais() const { return m_mensais; }
    QRadioButton* jurosDiarios() const { return m_diarios; }
    QLineEdit* chave() const { return m_chave; }
    QLineEdit* percentual() const { return m_percentual; }
    QLineEdit* entrada() const { return m_entrada; }
    QTableWidget* gradePrice() const { return m_price; }
    const QList<parcelamento::LinhaPrice>& linhasPrice() const { return m_linhasPrice; }
    QPlainTextEdit* lotesConjugados() const { return m_conjugados; }
    QPushButton* botaoBoletos() const { return m_boletos; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    ui::MapaTeclas* teclas() const { return m_teclas; }

    // Chooses the subdivision by its code (no reload by itself).
    void escolherLoteamento(int codigo);
    // Which lot, when a key names unpaid instalments of several lots; tests
    // put their own (the index of the text chosen, nullopt: cancelled).
    void definirEscolhaLote(std::function<std::optional<int>(const QStringList&)> escolher)
    {
        m_escolherLote = std::move(escolher);
    }
    // Opens the exported file (the desktop's program for it by default);
    // false when it could not be opened.
    void definirAbrirArquivo(std::function<bool(const QString&)> abrir) { m_abrirArquivo = std::move(abrir); }

public Q_SLOTS:
    void carregar();          // Button1Click
    void calcular();          // Calculo
    void inserir();           // Label1Click
    void editar();            // Label2Click
    void pagar();             // Label5Click
    void excluir();           // Label3Click
    void cancelar();          // Label4Click
    void pagarPorChave();     // CurrencyEdit1KeyPress (Enter)
    void pagamentoMultiplo(); // Label24Click
    void renegociar();        // Label23Click
    void excluirTodos();      // Label21Click
    void calcularPrice();     // Button2Click
    void exportarEvolucao();  // Image2Click
    void imprimir();          // Image7Click

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    QWidget* montarLote();
    QWidget* montarPainel();
    QWidget* montarComandos();
    QWidget* montarPrice();
    void mostrarPrice(); // the table of the inputs shown, nothing written
    void imprimirRecibo(qint64 recibo);
    bool loteCompleto() const;
    // The header set to a lot (subdivision, block, lot and buyer), without loading it.
    void mostrarLote(const parcelamento::ChaveLote& lote);

    std::unique_ptr<ui::FonteDados> m_ds;
    QComboBox* m_loteamento = nullptr;
    QLineEdit* m_quadra = nullptr;
    QLineEdit* m_lote = nullptr;
    QLabel* m_cliente = nullptr;
    QTabWidget* m_abas = nullptr;
    ui::GradeDados* m_grade = nullptr;
    ui::MapaTeclas* m_teclas = nullptr;
    QLineEdit* m_dataCaixa = nullptr;
    QComboBox* m_caixa = nullptr;
    QLineEdit* m_atrasado = nullptr;
    QLineEdit* m_devido = nullptr;
    QCheckBox* m_multa = nullptr;
    QRadioButton* m_mensais = nullptr;
    QRadioButton* m_diarios = nullptr;
    QLineEdit* m_chave = nullptr;
    QLineEdit* m_percentual = nullptr;
    QLineEdit* m_entrada = nullptr;
    QTableWidget* m_price = nullptr;
    QPlainTextEdit* m_conjugados = nullptr;
    QPushButton* m_boletos = nullptr;
    QPushButton* m_imprimir = nullptr;
    QList<parcelamento::LinhaPrice> m_linhasPrice;
    std::function<std::optional<int>(const QStringList&)> m_escolherLote;
    std::function<bool(const QString&)> m_abrirArquivo;
    bool m_carregando = false;
    telas::Registro<IParcelamentoTela> m_registro{this};
    ui::UltimaInstancia<TFrmParcelamento> m_ultima;
};

extern TFrmParcelamento* FrmParcelamento;

// A new ledger on a lot, loaded (the openers' factory).
TFrmParcelamento* novoFrmParcelamentoNoLote(QWidget* pai, int loteamento, const QString& quadra, int lote);
