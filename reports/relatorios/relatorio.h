// "Relatório" (TFrmRelatorio): the report form. Twenty-one tabs, each with the
// filter inputs of one report (or two) and a "Visualizar" button that checks
// the inputs, builds the report (relatorios_relatorios.h) and sends it to the
// preview; the tabs "DIMOB", "Gerador" and "SPED" open those screens. Missing
// or impossible inputs get a message naming what is missing; a failure while
// building a report is shown as "Erro ao gerar o relatório" with its cause.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <QtCore/QHash>
#include <functional>
#include <memory>
#include <stdexcept>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace relatorio {
class Relatorio;
}

class TFrmRelatorio : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmRelatorio(QWidget* pai = nullptr);
    ~TFrmRelatorio() override;

    QTabWidget* abas() const { return m_abas; }
    // Inputs by role, e.g. "anoIR", "mesAlugueis", "anoAlugueis", "previsaoDe",
    // "extratoDe", "quadraComprador" (see the tab builders in relatorio.cpp).
    QLineEdit* entrada(const QString& papel) const { return m_campos.value(papel); }
    // Lists by role: months, people, subdivisions, properties, statuses.
    QComboBox* lista(const QString& papel) const { return m_listas.value(papel); }
    // Radio choices by role ("pagoAlugueis", "vencidoLotes", "pendentes" ...).
    QRadioButton* opcao(const QString& papel) const { return m_opcoes.value(papel); }
    QPlainTextEdit* termo() const { return m_termo; }
    // The "Visualizar" (or "Acessar") button of a report by role ("controleAlugueis" ...).
    QPushButton* botao(const QString& papel) const { return m_botoes.value(papel); }

    // A missing or impossible input: its message is shown and nothing is built.
    struct Falta : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Where a built report goes; the preview by default. Tests write it to PDF.
    using Saida = std::function<void(relatorio::Relatorio&)>;
    void definirSaida(Saida saida) { m_saida = std::move(saida); }

public Q_SLOTS:
    void sair(); // Image6Click

private:
    void montar();
    QWidget* novaAba(const QString& titulo);
    QLineEdit* novoCampo(const QString& papel, int largura = 110);
    QComboBox* novaLista(const QString& papel, bool vazio);
    QPushButton* novoBotao(const QString& papel, const QString& objeto, const QString& texto,
                           std::function<void()> acao);
    void preencherListas();
    // Builds and shows one report; false when an input is missing.
    void gerar(const std::function<std::unique_ptr<relatorio::Relatorio>()>& montarRelatorio);

    QTabWidget* m_abas = nullptr;
    QPlainTextEdit* m_termo = nullptr;
    QHash<QString, QLineEdit*> m_campos;
    QHash<QString, QComboBox*> m_listas;
    QHash<QString, QRadioButton*> m_opcoes;
    QHash<QString, QPushButton*> m_botoes;
    Saida m_saida;
    ui::UltimaInstancia<TFrmRelatorio> m_ultima;
};

extern TFrmRelatorio* FrmRelatorio;
