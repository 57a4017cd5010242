// The manual receipt form (`TFrmReciboManual`, caption "Recibo Manual"):
// free-form receipts typed by the clerk (`ReciboM`) with the record toolbar,
// the amount in words filled on entering "Extenso", today's date on entering
// "Data", a person's name taken from "Buscar em Clientes", and the print in
// two copies (one "Via única" for a long description).
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class QPushButton;
class QWidget;

namespace ui {
class BarraRegistro;
class ComboLookup;
class FonteDados;
class PainelCampos;
} // namespace ui

class TFrmReciboManual : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmReciboManual(QWidget* pai = nullptr);
    ~TFrmReciboManual() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    // The bound control of a field of `ReciboM` ("Nome", "Valor", "Extenso",
    // "Descricao", "Cidade", "Data").
    QWidget* controle(const QString& campo) const;
    ui::ComboLookup* buscarCliente() const { return m_clientes; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    // The search panel ("Pesquisar"): the navigator and a receipt by name.
    QWidget* pesquisa() const { return m_pesquisa; }
    ui::ComboLookup* buscarRecibo() const { return m_busca; }

public slots:
    // Entering "Extenso" while editing: the amount in words.
    void preencherExtenso();
    // Entering "Data": today.
    void preencherData();
    // "Buscar em Clientes": the name field takes the chosen name.
    void usarCliente();
    // Prints the current receipt; false when nothing was printed.
    bool imprimir();
    // The search panel's lookup: moves to the receipt chosen.
    void irParaRecibo();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    ui::ComboLookup* m_clientes = nullptr;
    QPushButton* m_imprimir = nullptr;
    QWidget* m_pesquisa = nullptr;
    ui::ComboLookup* m_busca = nullptr;
    ui::UltimaInstancia<TFrmReciboManual> m_ultima;
};

extern TFrmReciboManual* FrmReciboManual;
