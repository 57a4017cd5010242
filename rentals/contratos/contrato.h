// The contract form (`TFrmContrato`, caption "Contrato"): rental, property
// sale and lot sale contracts on three tabs, their parties chosen by person,
// the clauses copied from a template of `Modelos` and edited as rich text,
// the record toolbar, the search by number, and the print with its margins
// and signatures questions. Closing with unsaved changes asks "Salvar as
// alterações?". The decisions and the prints are in contratos_regras.h and
// contratos_relatorios.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <QtCore/QMarginsF>
#include <memory>
#include <optional>

class QCompleter;
class QPushButton;
class QTabWidget;
class QWidget;

namespace ui {
class BarraRegistro;
class ComboLookup;
class EditorRtf;
class FonteDados;
class PainelCampos;
} // namespace ui

class TFrmContrato : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmContrato(QWidget* pai = nullptr);
    ~TFrmContrato() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    QTabWidget* abas() const { return m_abas; }
    // The bound control of a field on tab `aba` (0 rental, 1 property sale, 2 lot sale).
    QWidget* controle(int aba, const QString& campo) const;
    ui::ComboLookup* modelo() const { return m_modelo; }
    ui::ComboLookup* numero() const { return m_numero; }
    ui::EditorRtf* clausulas() const { return m_clausulas; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    QPushButton* botaoJustificar() const { return m_justificar; }
    QStringList quadras() const;
    QStringList lotes() const;

public slots:
    // "Modelo do contrato": the template's clauses into the contract.
    void usarModelo();
    // Leaving "Término em": the duration in months.
    void calcularDuracao();
    // "Loteamento" chosen: its blocks and lots offered to "Quadra" and "Lote".
    void carregarQuadrasELotes();
    // The tabs: the contracts of the tab's kind.
    void filtrarPelaAba(int aba);
    // "Contrato de Número": moves to the contract and its tab.
    void irParaContrato();
    // "Justificar" / the editor's alignments: Justificado follows.
    void justificar();
    void alinhamentoEscolhido(int alinhamento);
    // "Imprimir": false when nothing was printed.
    bool imprimir();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarAbaDoContrato();
    void associarAoImovel();
    bool emEdicao() const;

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    QTabWidget* m_abas = nullptr;
    ui::PainelCampos* m_paineis[3] = {};
    ui::ComboLookup* m_modelo = nullptr;
    ui::ComboLookup* m_numero = nullptr;
    ui::ComboLookup* m_loteamento = nullptr;
    ui::EditorRtf* m_clausulas = nullptr;
    QWidget* m_localizar = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_justificar = nullptr;
    QCompleter* m_completaQuadra = nullptr;
    QCompleter* m_completaLote = nullptr;
    bool m_mudandoAba = false;
    // Margins typed for this form's prints (millimetres), kept for the next ones.
    std::optional<QMarginsF> m_margens;
    ui::UltimaInstancia<TFrmContrato> m_ultima;
};

extern TFrmContrato* FrmContrato;
