// The receipt form (`TFrmRecibo`, caption "Recibo"): the automatic receipts
// the money operations wrote (`Recibo`), a filter by the payer's name, the
// deletion of one receipt or of all ("Excluir Todos"), and the print of the
// current one. The print is also what the payment screens call right after
// writing a receipt row (aberturas::imprimirRecibo, imprimirRecibo below).
// The decisions and the print are in recibos_regras.h and recibos_relatorios.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class QPushButton;

namespace ui {
class ComboLookup;
class FonteDados;
class GradeDados;
} // namespace ui

class TFrmRecibo : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmRecibo(QWidget* pai = nullptr);
    ~TFrmRecibo() override;

    ui::GradeDados* lista() const { return m_lista; }
    ui::ComboLookup* filtroNome() const { return m_nome; }
    QPushButton* botaoFiltrar() const { return m_filtrar; }
    QPushButton* botaoLimpar() const { return m_limpar; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    QPushButton* botaoExcluir() const { return m_excluir; }
    QPushButton* botaoExcluirTodos() const { return m_excluirTodos; }
    QPushButton* botaoSair() const { return m_sair; }

    // Set by a caller that wrote the cheque sentence (ReciboComCheque);
    // cleared whenever the form is shown.
    bool ReciboComCheque = false;
    QString cheque;

public slots:
    void filtrar();
    void limparFiltro();
    // Prints the current receipt; false when nothing was printed.
    bool imprimir();
    void excluir();
    void excluirTodos();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_lista = nullptr;
    ui::ComboLookup* m_nome = nullptr;
    QPushButton* m_filtrar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_excluir = nullptr;
    QPushButton* m_excluirTodos = nullptr;
    QPushButton* m_sair = nullptr;
    ui::UltimaInstancia<TFrmRecibo> m_ultima;
};

extern TFrmRecibo* FrmRecibo;

// Prints receipt `codigo`: asks "Confirme a data do recibo" (the receipt's
// date, or today), builds both copies (the cheque sentence on both when
// `comCheque`) and sends them where the clerk chooses. False when the
// receipt cannot be read (the message is shown) or nothing was printed.
bool imprimirRecibo(QWidget* pai, qint64 codigo, bool comCheque, const QString& cheque);
