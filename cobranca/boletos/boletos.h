// "Emissão de Boleto Bancário" (TFrmBoletos): the agency's issued slips.
//
// The list ("Boletos Emitidos") over the data module's TblBoletos with its
// filters ("Exibir": Todos, Vencidos, A Vencer, Pagos; by payer; a nosso
// número or document typed moves to that slip), the record panel ("Dados do
// Boleto") with its navigator, "Boleto Pago" with its cash entry, preview,
// PDF by e-mail, the monthly issuing for every rent or lot instalment of a
// period (after "Escolha o Cedente"), the dot-matrix print, and the bank
// remittance and return.
//
// Each command ends with the form in front, whatever it showed on the way.
//
// Its decisions live in boletos_regras.h (filters, settlement, removal),
// emissao_regras.h (issuing) and matricial_relatorios.h (dot-matrix page).
#pragma once

#include "boleto/motor/titulo.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class ComboPessoas;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class ComboLookup;
class FonteDados;
class GradeDados;
class Navegador;
class PainelCampos;
} // namespace ui

class TFrmBoletos : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmBoletos(QWidget* pai = nullptr);
    ~TFrmBoletos() override;

    // Role-named accessors.
    ui::GradeDados* grade() const { return m_grade; }
    QLineEdit* pesquisaNossoNumero() const { return m_pesquisaNosso; }
    QLineEdit* pesquisaDocumento() const { return m_pesquisaDocumento; }
    ComboPessoas* filtroSacado() const { return m_filtroSacado; }
    QListWidget* listaExibir() const { return m_exibir; }
    ui::Navegador* navegador() const { return m_navegador; }
    QWidget* controle(const QString& campo) const;
    ui::ComboLookup* comboCaixa() const { return m_caixa; }
    QComboBox* comboLayout() const { return m_layout; }
    QPushButton* botaoBoletoPago() const { return m_pago; }
    QPushButton* botaoVisualizar() const { return m_visualizar; }
    QPushButton* botaoEmail() const { return m_email; }
    QPushButton* botaoMatricial() const { return m_matricial; }
    QPushButton* botaoAlugueis() const { return m_alugueis; }
    QPushButton* botaoLotes() const { return m_lotes; }
    QPushButton* botaoRemessa() const { return m_remessa; }
    QPushButton* botaoRetorno() const { return m_retorno; }
    // The title the form fills for each preview and mail.
    TTitulo& titulo() { return m_titulo; }
    // Fills the title from the current slip and writes it as "Boleto.PDF" in
    // `pasta`; its path, or "" after the message when it cannot.
    QString gerarPdfParaEmail(const QString& pasta);

public Q_SLOTS:
    void exibir(const QString& item); // ListBox1Click
    void filtrarSacado();             // DBLookupComboBox4Click
    void localizarNossoNumero();      // JvDBLookupCombo1
    void localizarDocumento();        // JvDBLookupCombo2
    void escolherBanco();             // DBLookupComboBox2Click
    void pagar();                     // SpeedButton1Click
    void visualizar();                // Image7Click
    void enviarEmail();               // Image4Click
    void gerarBoletosAlugueis();      // JvXPButton3Click
    void gerarBoletosLotes();         // JvXPButton4Click
    void imprimirMatricial();         // Image3Click
    void gerarRemessa();              // JvXPButton1Click
    void recepcionarRetorno();        // JvXPButton2Click

protected:
    // A slip being typed is saved, dropped or kept before the form closes
    // ("Deseja salvar o registro atual?"), so the shared slip table is never
    // left in edit by a closed form.
    void closeEvent(QCloseEvent* evento) override;

private:
    // A slip being typed: "Deseja salvar o registro atual?" (Sim saves, Não
    // drops it); false when the clerk cancels or the save fails.
    bool resolverEdicao();
    // Slips written by another screen (a rent paid, a settlement): the list is
    // read again once control returns to the clerk, unless a slip is being typed.
    void agendarReleitura();
    bool m_releituraAgendada = false;
    // "Layout" offers the layouts the current slip's bank writes.
    void atualizarLayouts();
    bool antesDaAcao(int botao);
    void depoisDaAcao(int botao);
    void gerarDoPeriodo(bool lotes);
    bool preencherTituloAtual();
    // The form back in front, raised and active, while it is shown. Every
    // command ends with it: the window system may hand the front to another
    // window of the program (the rent ledger, the main window) when a box,
    // the account chooser or a preview the command showed closes.
    void voltarAFrente();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
    QLineEdit* m_pesquisaNosso = nullptr;
    QLineEdit* m_pesquisaDocumento = nullptr;
    ComboPessoas* m_filtroSacado = nullptr;
    QListWidget* m_exibir = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    ui::Navegador* m_navegador = nullptr;
    QPushButton* m_pago = nullptr;
    ui::ComboLookup* m_caixa = nullptr;
    QComboBox* m_layout = nullptr;
    QPushButton* m_visualizar = nullptr;
    QPushButton* m_email = nullptr;
    QPushButton* m_matricial = nullptr;
    QPushButton* m_alugueis = nullptr;
    QPushButton* m_lotes = nullptr;
    QPushButton* m_remessa = nullptr;
    QPushButton* m_retorno = nullptr;
    TTitulo m_titulo;
    ui::UltimaInstancia<TFrmBoletos> m_ultima;
};

extern TFrmBoletos* FrmBoletos;
