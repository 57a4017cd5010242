// The property screen's "Financiamento" tab: the instalments of the current
// property (`financiamento`, TblFinanciamento, kept restricted to the
// property's rows while the screen is open) in a grid with its navigator, and
// the buttons "Gerar", "Pagar", "Amortizar", "Reajustar", "Reajustar Todos"
// and "Excluir todos os registros". What each button decides and writes is in
// financiamento_regras.h; the tab re-reads its rows after every command.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class QPushButton;

namespace db {
class Table;
}

namespace ui {
class FonteDados;
class GradeDados;
class Navegador;
} // namespace ui

class TFinanciamentoImovel : public QWidget {
    Q_OBJECT
public:
    explicit TFinanciamentoImovel(QWidget* pai = nullptr);
    ~TFinanciamentoImovel() override;

    // Shows the rows of property `codigo` (0: none).
    void mostrarImovel(int codigo);
    int imovel() const { return m_imovel; }

    db::Table& tabela() const;
    ui::GradeDados* grade() const { return m_grade; }
    ui::Navegador* navegador() const { return m_navegador; }
    QPushButton* botaoGerar() const { return m_gerar; }
    QPushButton* botaoPagar() const { return m_pagar; }
    QPushButton* botaoAmortizar() const { return m_amortizar; }
    QPushButton* botaoReajustar() const { return m_reajustar; }
    QPushButton* botaoReajustarTodos() const { return m_reajustarTodos; }
    QPushButton* botaoExcluirTodos() const { return m_excluirTodos; }

public slots:
    void gerar();
    void pagar();
    void amortizar();
    void reajustar();
    void reajustarTodos();
    void excluirTodos();

private:
    // Ends the row being typed; false when it could not be saved.
    bool terminarEdicao();
    void restringir();
    void preencherNovaLinha();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
    ui::Navegador* m_navegador = nullptr;
    QPushButton* m_gerar = nullptr;
    QPushButton* m_pagar = nullptr;
    QPushButton* m_amortizar = nullptr;
    QPushButton* m_reajustar = nullptr;
    QPushButton* m_reajustarTodos = nullptr;
    QPushButton* m_excluirTodos = nullptr;
    int m_imovel = 0;
};
