/*
 * A rich-text editor with a toolbar, tied to a database field that is read and written as RTF. The
 * link's callbacks load the field into the QTextEdit's document and write the whole document back.
 * Typing and formatting both raise textChanged, which reports a change to the link unless
 * m_mostrando says the program is loading text. Toolbar buttons and the public actions go through
 * alinhar or mudarFormato, which refuse a read-only editor, and the buttons' pressed state is then
 * read back from the text.
 */
#include "platform/ui/editor_rtf.h"

#include "platform/db/field.h"
#include "platform/text/rtf_documento.h"
#include "platform/ui/vinculo_campo.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace ui {

namespace {

// Takes a plain int because callers pass codes; one outside the four gives nullopt, which
// AlinhaParagrafo turns into false.
std::optional<Qt::Alignment> alinhamentoQt(int codigo)
{
    switch (codigo) {
    case int(AlinhamentoParagrafo::Esquerda):
        return Qt::AlignLeft;
    case int(AlinhamentoParagrafo::Direita):
        return Qt::AlignRight;
    case int(AlinhamentoParagrafo::Centro):
        return Qt::AlignHCenter;
    case int(AlinhamentoParagrafo::Justificado):
        return Qt::AlignJustify;
    default:
        return std::nullopt;
    }
}

} // namespace

bool AlinhaParagrafo(QTextEdit& editor, bool todoTexto, int alinhamento)
{
    // The code is checked before the document is touched, so an unknown one, such as 5, leaves no
    // trace.
    const auto qt = alinhamentoQt(alinhamento);
    if (!qt)
        return false;
    // A copy of the editor's cursor: the clerk's selection stays as it was.
    QTextCursor c = editor.textCursor();
    if (todoTexto)
        c.select(QTextCursor::Document);
    // Only the alignment is set in this format, and merging changes only what is set: indents and
    // spacing of the paragraphs stay. With no selection the merge reaches the paragraph at the
    // cursor.
    QTextBlockFormat f;
    f.setAlignment(*qt);
    c.mergeBlockFormat(f);
    return true;
}

int alinhamentoAtual(const QTextEdit& editor)
{
    // The value is a set of flags, so each is tested by bit, and left is what remains. With
    // several paragraphs selected, the one holding the cursor's position decides.
    const Qt::Alignment a = editor.textCursor().blockFormat().alignment();
    if (a & Qt::AlignJustify)
        return int(AlinhamentoParagrafo::Justificado);
    if (a & Qt::AlignHCenter)
        return int(AlinhamentoParagrafo::Centro);
    if (a & Qt::AlignRight)
        return int(AlinhamentoParagrafo::Direita);
    return int(AlinhamentoParagrafo::Esquerda);
}

EditorRtf::EditorRtf(QWidget* parent) : QWidget(parent)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    // Creates m_barra, so it must run before the bar is added to the layout.
    criarBarra();
    coluna->addWidget(m_barra);
    m_texto = new QTextEdit(this);
    m_texto->setAcceptRichText(false); // pasted text comes in plain, in the memo's own format
    // Tab types a tab character instead of moving to the next control.
    m_texto->setTabChangesFocus(false);
    coluna->addWidget(m_texto, 1);
    setFocusProxy(m_texto);

    // Both choosers answer nullopt when the clerk cancels, and then no format is changed.
    escolherFonte = [this](const QFont& atual) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, atual, this);
        return ok ? std::optional<QFont>(f) : std::nullopt;
    };
    escolherCor = [this](const QColor& atual) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(atual, this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };

    VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) {
        // QTextEdit raises textChanged for the program's changes too, unlike the textEdited of a
        // line edit. Without this flag, showing a record would mark it as changed.
        m_mostrando = true;
        setRtf(campo ? campo->asString() : QString());
        m_mostrando = false;
    };
    f.escrever = [this](db::Field& campo) { campo.setAsString(rtf()); };
    f.permitir = [this](bool editavel) {
        m_texto->setReadOnly(!editavel);
        m_barra->setEnabled(editavel);
    };
    f.confirmaComEnter = false; // Enter is a new paragraph
    // The link is given the inner QTextEdit, the widget that receives the keys and the focus, not
    // this container.
    m_vinculo = std::make_unique<VinculoCampo>(m_texto, std::move(f));
    connect(m_texto, &QTextEdit::textChanged, this, [this] {
        if (!m_mostrando)
            m_vinculo->alterado();
    });
    // Both signals are needed: the format can change without a cursor move, and the cursor can
    // move into text of another format. The buttons must exist by now, since the slot uses them.
    connect(m_texto, &QTextEdit::cursorPositionChanged, this, &EditorRtf::atualizarBotoes);
    connect(m_texto, &QTextEdit::currentCharFormatChanged, this, &EditorRtf::atualizarBotoes);
}

EditorRtf::EditorRtf(FonteDados& fonte, const QString& campo, QWidget* parent) : EditorRtf(parent)
{
    ligar(&fonte, campo);
}

EditorRtf::~EditorRtf() = default;

void EditorRtf::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

// Builds the bar from a table with one row for each BotaoEditor value. A value without a row would
// leave a null pointer in m_botoes, and botao() would return it.
void EditorRtf::criarBarra()
{
    m_barra = new QWidget(this);
    auto* linha = new QHBoxLayout(m_barra);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    struct Def {
        BotaoEditor b;
        const char* texto;
        const char* dica;
        bool marcavel;
    };
    static const Def defs[] = {
        {BotaoEditor::Fonte, "Fonte", "Fonte", false},
        {BotaoEditor::Negrito, "N", "Negrito", true},
        {BotaoEditor::Italico, "I", "Itálico", true},
        {BotaoEditor::Sublinhado, "S", "Sublinhado", true},
        {BotaoEditor::Cor, "Cor", "Cor do texto", false},
        {BotaoEditor::Esquerda, "À Esquerda", "Alinhar à esquerda", false},
        {BotaoEditor::Centro, "Centralizar", "Centralizar", false},
        {BotaoEditor::Direita, "À Direita", "Alinhar à direita", false},
        {BotaoEditor::Justificar, "Justificar", "Justificar", false},
    };
    for (const Def& d : defs) {
        auto* b = new QToolButton(m_barra);
        b->setText(QString::fromUtf8(d.texto));
        b->setToolTip(QString::fromUtf8(d.dica));
        b->setCheckable(d.marcavel);
        b->setFocusPolicy(Qt::NoFocus); // the text keeps its selection
        b->setAutoRaise(true);
        // Indexed by the enum value, not by the row, so the order of the table decides only the
        // order on screen.
        m_botoes[size_t(d.b)] = b;
        linha->addWidget(b);
    }
    linha->addStretch(1);
    // The font is read again from each button before its one change, so the bold of the first does
    // not carry over to the next.
    QFont f = botao(BotaoEditor::Negrito)->font();
    f.setBold(true);
    botao(BotaoEditor::Negrito)->setFont(f);
    f = botao(BotaoEditor::Italico)->font();
    f.setItalic(true);
    botao(BotaoEditor::Italico)->setFont(f);
    f = botao(BotaoEditor::Sublinhado)->font();
    f.setUnderline(true);
    botao(BotaoEditor::Sublinhado)->setFont(f);

    connect(botao(BotaoEditor::Fonte), &QToolButton::clicked, this, &EditorRtf::formatarFonte);
    connect(botao(BotaoEditor::Cor), &QToolButton::clicked, this, &EditorRtf::escolherCorTexto);
    // clicked carries the new pressed state and is not raised by setChecked, so atualizarBotoes
    // can set the buttons without formatting the text.
    connect(botao(BotaoEditor::Negrito), &QToolButton::clicked, this, [this](bool ligado) {
        mudarFormato([ligado](QTextCharFormat& f) { f.setFontWeight(ligado ? QFont::Bold : QFont::Normal); });
    });
    connect(botao(BotaoEditor::Italico), &QToolButton::clicked, this,
            [this](bool ligado) { mudarFormato([ligado](QTextCharFormat& f) { f.setFontItalic(ligado); }); });
    connect(botao(BotaoEditor::Sublinhado), &QToolButton::clicked, this,
            [this](bool ligado) { mudarFormato([ligado](QTextCharFormat& f) { f.setFontUnderline(ligado); }); });
    const std::pair<BotaoEditor, AlinhamentoParagrafo> alinhamentos[] = {
        {BotaoEditor::Esquerda, AlinhamentoParagrafo::Esquerda},
        {BotaoEditor::Centro, AlinhamentoParagrafo::Centro},
        {BotaoEditor::Direita, AlinhamentoParagrafo::Direita},
        {BotaoEditor::Justificar, AlinhamentoParagrafo::Justificado},
    };
    for (const auto& [b, a] : alinhamentos) {
        // Copied to an int for the lambda to keep, since the table is local and gone once this
        // function returns.
        const int codigo = int(a);
        connect(botao(b), &QToolButton::clicked, this, [this, codigo] {
            // The signal goes out only when the alignment was applied; a click on a read-only
            // editor emits nothing.
            if (alinhar(codigo))
                emit alinhamentoEscolhido(codigo);
        });
    }
}

void EditorRtf::setBarraVisivel(bool visivel)
{
    m_barra->setVisible(visivel);
}

QString EditorRtf::rtf() const
{
    return rtf::escreverDocumento(*m_texto->document());
}

void EditorRtf::setRtf(const QString& rtfOuTexto)
{
    // The earlier value is restored instead of false, because the link's callback calls this with
    // the flag already on and must find it still on.
    const bool antes = m_mostrando;
    m_mostrando = true;
    rtf::lerDocumento(rtfOuTexto, *m_texto->document());
    // Without this, undo could bring back the text shown before, which may belong to another
    // record.
    m_texto->document()->clearUndoRedoStacks();
    m_texto->document()->setModified(false);
    m_mostrando = antes;
    atualizarBotoes();
}

QString EditorRtf::textoPlano() const
{
    return m_texto->toPlainText();
}

bool EditorRtf::alinhar(int alinhamento)
{
    // Read-only stops the clerk's typing, not changes made through a cursor, so it has to be
    // checked here.
    if (m_texto->isReadOnly())
        return false;
    const bool ok = AlinhaParagrafo(*m_texto, false, alinhamento);
    atualizarBotoes();
    return ok;
}

// The caller's function fills an empty format, and merging applies only what it set: bold over a
// partly italic selection keeps the italics. The merge raises textChanged, which tells the link.
void EditorRtf::mudarFormato(const std::function<void(QTextCharFormat&)>& mudar)
{
    if (m_texto->isReadOnly())
        return;
    QTextCursor c = m_texto->textCursor();
    // The word is selected on a copy of the cursor, so the clerk sees no selection appear.
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    QTextCharFormat f;
    mudar(f);
    c.mergeCharFormat(f);
    // Also sets the format for what is typed next, which matters where there is no word at the
    // cursor.
    m_texto->mergeCurrentCharFormat(f);
    atualizarBotoes();
}

void EditorRtf::aplicarFonte(const QFont& fonte)
{
    mudarFormato([&fonte](QTextCharFormat& f) {
        f.setFontFamilies({fonte.family()});
        // A font sized in pixels reports -1 points; the text then keeps the size it has.
        if (fonte.pointSizeF() > 0)
            f.setFontPointSize(fonte.pointSizeF());
        // The weight is reduced to two values: a demi-bold font counts as bold() and is applied as
        // Bold.
        f.setFontWeight(fonte.bold() ? QFont::Bold : QFont::Normal);
        f.setFontItalic(fonte.italic());
        f.setFontUnderline(fonte.underline());
        f.setFontStrikeOut(fonte.strikeOut());
    });
}

void EditorRtf::aplicarCor(const QColor& cor)
{
    mudarFormato([&cor](QTextCharFormat& f) { f.setForeground(cor); });
}

void EditorRtf::formatarFonte()
{
    // Checked before the dialog opens, so the clerk is not asked for a font that could not be
    // applied. The second test covers an emptied chooser, since calling an empty std::function
    // throws.
    if (m_texto->isReadOnly() || !escolherFonte)
        return;
    if (const auto f = escolherFonte(m_texto->currentCharFormat().font()))
        aplicarFonte(*f);
}

void EditorRtf::escolherCorTexto()
{
    if (m_texto->isReadOnly() || !escolherCor)
        return;
    // Text with no colour of its own has a default brush, so the chooser starts at black.
    if (const auto c = escolherCor(m_texto->currentCharFormat().foreground().color()))
        aplicarCor(*c);
}

void EditorRtf::atualizarBotoes()
{
    const QTextCharFormat f = m_texto->currentCharFormat();
    // Weights below Bold, demi-bold included, leave the button up. A selection of mixed formats
    // shows the current format of the cursor only.
    botao(BotaoEditor::Negrito)->setChecked(f.fontWeight() >= QFont::Bold);
    botao(BotaoEditor::Italico)->setChecked(f.fontItalic());
    botao(BotaoEditor::Sublinhado)->setChecked(f.fontUnderline());
}

} // namespace ui
