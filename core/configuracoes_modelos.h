// The settings tab "Modelos de Contrato": the contract clause templates of
// `Modelos` (name, rich-text clauses, and `Justificado`, which the contract
// screen reads to print the clauses justified).
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

class QPushButton;

namespace ui {
class ComboLookup;
class EditDados;
class EditorRtf;
class FonteDados;
} // namespace ui

namespace configuracoes {

inline const QString PerguntaExcluirModelo =
    QStringLiteral("Deseja realmente excluir este registro? [operação sem volta]");

class AbaModelos : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit AbaModelos(QWidget* pai = nullptr);
    ~AbaModelos() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::ComboLookup* localizar() const { return m_localizar; }
    ui::EditDados* nome() const { return m_nome; }
    ui::EditorRtf* clausulas() const { return m_clausulas; }

    // The buttons, as a click runs them.
    void novo();    // "Novo" (Button1Click)
    bool salvar();  // "Salvar" (Button2Click): a failure is shown
    void excluir(); // "Excluir" (Button3Click)
    // "À Esquerda", "Centralizar", "À Direita", "Justificar": the alignment
    // code 1 to 4 on the selected paragraphs; `Justificado` true only for 4.
    void alinhar(int alinhamento);
    void fonteClausulas(); // "Fonte" (JvXPButton3Click)
    // A template located by name (DBLookupComboBox1Click): a justified
    // template gets the paragraph at the cursor justified when it is not.
    void localizado();
    void localizar(const QString& nomeModelo);

    bool pendente() const override;
    bool salvarPendente() override { return salvar(); }
    void descartarPendente() override;

private:
    void mostrarNome();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::ComboLookup* m_localizar = nullptr;
    ui::EditDados* m_nome = nullptr;
    ui::EditorRtf* m_clausulas = nullptr;
};

} // namespace configuracoes
