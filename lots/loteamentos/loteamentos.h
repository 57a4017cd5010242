// The subdivision register (TFrmLoteamentos, caption "Loteamentos"): the rows
// of Loteamento with the record toolbar, the check of its two numbers
// (LabelValida), the total of lots, the owners' list, the lot map, and the
// bulk creation of the lots ("Gerar Lotes": from the register's numbers or
// from the block grid). Its decisions are in loteamentos_regras.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class BarraRegistro;
class ComboLookup;
class FonteDados;
class PainelCampos;
} // namespace ui

class TFrmLoteamentos : public ui::JanelaModulo {
    Q_OBJECT
public:
    // The help table's row of this screen (`Codigo` of `Ajuda`).
    static constexpr int LinhaAjuda = 15;

    explicit TFrmLoteamentos(QWidget* pai = nullptr);
    ~TFrmLoteamentos() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    QWidget* controle(const QString& campo) const;
    QLabel* labelValida() const { return m_valida; }
    QGroupBox* painelLoteamento() const { return m_grupo; }
    QGroupBox* painelLotes() const { return m_dadosLotes; }
    QGroupBox* painelPesquisa() const { return m_pesquisa; }
    ui::ComboLookup* pesquisaNome() const { return m_pesquisaNome; }
    // Section 1: "Valor Padrão", "Frente Padrão", "Lateral Padrão", "Metragem".
    QLineEdit* valor1() const { return m_valor1; }
    QLineEdit* frente1() const { return m_frente1; }
    QLineEdit* lateral1() const { return m_lateral1; }
    QLineEdit* metragem1() const { return m_metragem1; }
    // Section 2: the block grid and its defaults.
    QTableWidget* gradeQuadras() const { return m_blocos; }
    QLineEdit* valor2() const { return m_valor2; }
    QLineEdit* frente2() const { return m_frente2; }
    QLineEdit* lateral2() const { return m_lateral2; }
    QLineEdit* metragem2() const { return m_metragem2; }

public slots:
    // SalvaLoteamento: the check (LabelValida), then the post.
    bool salvarLoteamento();
    // DBEdit8Enter: Lotes := Quadras × LotesxQuadras.
    void calcularTotal();
    // Label17Click, Label24Click.
    void mostrarGeracao();
    void cancelarGeracao();
    // CurrencyEdit1Exit, CurrencyEdit5Exit.
    void metragemPadrao1();
    void metragemPadrao2();
    // Label23Click, Label35Click.
    void gerarLotesDoCadastro();
    void gerarLotesDaGrade();
    // Image7Click, Label131Click.
    void abrirMapa();
    void adicionarProprietarios();

protected:
    // FormShow: the help table on this screen's row.
    void showEvent(QShowEvent* evento) override;

private:
    void montarGeracao();
    void gerar(bool daGrade);

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    QGroupBox* m_grupo = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    QLabel* m_valida = nullptr;
    QGroupBox* m_pesquisa = nullptr;
    ui::ComboLookup* m_pesquisaNome = nullptr;
    QGroupBox* m_dadosLotes = nullptr;
    QLineEdit *m_valor1 = nullptr, *m_frente1 = nullptr, *m_lateral1 = nullptr, *m_metragem1 = nullptr;
    QLineEdit *m_valor2 = nullptr, *m_frente2 = nullptr, *m_lateral2 = nullptr, *m_metragem2 = nullptr;
    QTableWidget* m_blocos = nullptr;
    QPushButton* m_mapa = nullptr;
    ui::UltimaInstancia<TFrmLoteamentos> m_ultima;
};

// The latest subdivision register still open.
extern TFrmLoteamentos* FrmLoteamentos;
