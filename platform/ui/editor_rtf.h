// The rich-text memo: a text editor with its own small toolbar (font, bold,
// italic, underline, colour, the four paragraph alignments) over a Memo field
// that holds RTF (platform/text/rtf.h). Bound like the other data-aware
// controls (edit_dados.h): it shows the field's RTF, or a memo that is still
// plain text, and the clerk's first change (typing or formatting) puts the
// table into edit state and writes the whole text back as RTF. Showing a
// record writes nothing.
//
//   ui::EditorRtf instrucoes(ds, "Instrucoes", this);
//   instrucoes.botao(ui::BotaoEditor::Fonte)->setText("Formatar Fonte");
//
// Unbound it is a plain rich-text editor: rtf() and setRtf().
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace ui {

class FonteDados;
class VinculoCampo;

// The paragraph alignments by the numbers the agency's rich-edit controls
// used: 1 left, 2 right, 3 centre, 4 justify.
enum class AlinhamentoParagrafo { Esquerda = 1, Direita = 2, Centro = 3, Justificado = 4 };

// Sets the paragraph alignment (code 1 to 4) of the paragraphs the selection
// touches, or of every paragraph when `todoTexto`; the selection is kept.
// Any other code changes nothing and answers false.
bool AlinhaParagrafo(QTextEdit& editor, bool todoTexto, int alinhamento);
// The alignment code of the paragraph at the cursor (1 to 4).
int alinhamentoAtual(const QTextEdit& editor);

enum class BotaoEditor { Fonte, Negrito, Italico, Sublinhado, Cor, Esquerda, Centro, Direita, Justificar };

class EditorRtf : public QWidget {
    Q_OBJECT
public:
    explicit EditorRtf(QWidget* parent = nullptr);
    EditorRtf(FonteDados& fonte, const QString& campo, QWidget* parent = nullptr);
    ~EditorRtf() override;

    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

    QTextEdit* texto() const { return m_texto; }
    QToolButton* botao(BotaoEditor b) const { return m_botoes[size_t(b)]; }
    // Hides the whole toolbar (a screen that has buttons of its own).
    void setBarraVisivel(bool visivel);

    // The text as RTF, and a text to show (RTF or plain).
    QString rtf() const;
    void setRtf(const QString& rtfOuTexto);
    QString textoPlano() const;

    // The toolbar's actions, for a screen's own buttons. Each applies to the
    // selection (the word at the cursor when nothing is selected) and counts
    // as the clerk's change.
    bool alinhar(int alinhamento);
    void formatarFonte();    // font chooser: family, size, bold, italic, underline, strike-out
    void escolherCorTexto(); // colour chooser
    void aplicarFonte(const QFont& fonte);
    void aplicarCor(const QColor& cor);

    // The choosers (the Qt font and colour dialogs by default; tests set their own).
    std::function<std::optional<QFont>(const QFont& atual)> escolherFonte;
    std::function<std::optional<QColor>(const QColor& atual)> escolherCor;

signals:
    // After one of the alignment buttons (code 1 to 4).
    void alinhamentoEscolhido(int alinhamento);

private:
    void criarBarra();
    void atualizarBotoes();
    void mudarFormato(const std::function<void(QTextCharFormat&)>& mudar);

    QTextEdit* m_texto = nullptr;
    QWidget* m_barra = nullptr;
    std::array<QToolButton*, 9> m_botoes{};
    std::unique_ptr<VinculoCampo> m_vinculo;
    bool m_mostrando = false;
};

} // namespace ui
