/*
 * Line edits that show and edit one database field through a VinculoCampo. Each control hands its
 * link three callbacks: one draws the field, one writes the typed text back, one switches
 * read-only. Typing reaches the link through textEdited, which setText does not raise, so drawing
 * a record never counts as a change. The masked edit picks its mask anew at every draw, and its
 * write callback refuses bad text by throwing db::Erro before the field is touched; the date edit
 * is that control with a default mask. The number edit draws the same field in two forms,
 * depending on focus.
 */
#include "platform/ui/edit_dados.h"
#include "platform/ui/cursor_mascara.h"

#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/text/formato.h"
#include "platform/ui/vinculo_campo.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace ui {

namespace {

// QLineEdit's own limit when a column sets none.
constexpr int SemLimite = 32767;

// A String column without a positive size is limited to 20 characters: String(40) gives 40, size 0
// gives 20. No field, or a field of another type, gives SemLimite.
int limiteDe(const db::Field* f)
{
    if (!f || f->tipo() != db::TipoCampo::String)
        return SemLimite;
    return f->tamanho() > 0 ? f->tamanho() : 20;
}

} // namespace

// ---- EditDados -------------------------------------------------------------------

EditDados::EditDados(QWidget* parent) : QLineEdit(parent)
{
    VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) {
        // The limit is set before the text, because setText cuts to the limit in force and the
        // previous field's may be shorter.
        setMaxLength(limiteDe(campo));
        setText(campo ? campo->asString() : QString());
        setCursorPosition(0);
    };
    f.escrever = [this](db::Field& campo) { campo.setAsString(text()); };
    f.permitir = [this](bool editavel) { setReadOnly(!editavel); };
    m_vinculo = std::make_unique<VinculoCampo>(this, std::move(f));
    connect(this, &QLineEdit::textEdited, this, [this] { m_vinculo->alterado(); });
}

EditDados::EditDados(FonteDados& fonte, const QString& campo, QWidget* parent) : EditDados(parent)
{
    // The delegated constructor has already built m_vinculo, which ligar dereferences.
    ligar(&fonte, campo);
}

// Defined here, where VinculoCampo is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
EditDados::~EditDados() = default;

void EditDados::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

// ---- EditMascara -----------------------------------------------------------------

EditMascara::EditMascara(QWidget* parent) : QLineEdit(parent)
{
    // A click into the empty part of the mask leaves the cursor where typing goes.
    acompanharMascaras();
    VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) { mostrar(campo); };
    f.escrever = [this](db::Field& campo) {
        if (m_mascara.vazia()) {
            campo.setAsString(text());
            return;
        }
        // A phone has no input mask, so the typed text is normalised here. No result means it is
        // not a phone and is refused; an empty result stores null.
        if (m_mascara.ehTelefone()) {
            const auto fone = Mascara::formatarTelefone(text());
            if (!fone)
                throw db::Erro(db::TipoErro::ValorInvalido,
                               QStringLiteral("O campo %1 não é um telefone: informe o DDD e o número, de 8 ou 9 "
                                              "dígitos.")
                                   .arg(campo.nome()));
            if (fone->isEmpty())
                campo.clear();
            else
                campo.setAsString(*fone);
            return;
        }
        // displayText keeps the blank positions of the mask, while text() drops them and would
        // shift the characters that follow.
        const QString mostrado = displayText();
        // Tested before the value is taken, so a half-typed entry throws and the field keeps what
        // it had.
        if (m_mascara.incompleto(mostrado))
            throw db::Erro(db::TipoErro::ValorInvalido,
                           QStringLiteral("O campo %1 está incompleto: preencha todas as posições.").arg(campo.nome()));
        const QVariant v = m_mascara.valor(mostrado);
        if (v.isNull())
            campo.clear();
        else
            campo.setAsString(v.toString());
    };
    f.permitir = [this](bool editavel) { setReadOnly(!editavel); };
    m_vinculo = std::make_unique<VinculoCampo>(this, std::move(f));
    connect(this, &QLineEdit::textEdited, this, [this] { m_vinculo->alterado(); });
}

EditMascara::EditMascara(FonteDados& fonte, const QString& campo, QWidget* parent) : EditMascara(parent)
{
    ligar(&fonte, campo);
}

EditMascara::~EditMascara() = default;

void EditMascara::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

void EditMascara::setMascara(const QString& mascara)
{
    // Only the text is kept here; m_mascara itself changes in aplicarMascara, which mostrar calls
    // when the field is drawn.
    m_mascaraTela = mascara;
    m_vinculo->recarregar();
}

void EditMascara::setMascaraPadrao(const QString& mascara)
{
    m_mascaraPadrao = mascara;
    m_vinculo->recarregar();
}

QVariant EditMascara::valor() const
{
    // Unlike the write callback this does not throw: text that is not a phone comes back as typed,
    // so a half-typed number is not mistaken for an empty control.
    if (m_mascara.ehTelefone()) {
        const auto fone = Mascara::formatarTelefone(text());
        if (!fone)
            return text();
        return fone->isEmpty() ? QVariant() : QVariant(*fone);
    }
    if (m_mascara.vazia()) {
        const QString t = text();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    return m_mascara.valor(displayText());
}

// Picks the mask by precedence: the screen's, then the field's, then the default. A date edit on a
// field with no mask of its own ends with "99/99/9999".
void EditMascara::aplicarMascara()
{
    QString texto = m_mascaraTela;
    const db::Field* campo = m_vinculo->campo();
    if (texto.isEmpty() && campo)
        texto = campo->definicao().mascara;
    if (texto.isEmpty())
        texto = m_mascaraPadrao;
    // Nothing to do when the mask is the same and already installed. A phone mask leaves
    // inputMask() empty, so it passes here every time and is set up again, with the same
    // validator.
    if (texto == m_mascara.texto() && (texto.isEmpty() || !inputMask().isEmpty()))
        return;
    m_mascara = Mascara(texto);
    if (m_mascara.ehTelefone()) {
        // Free typing: 8 or 9 digits after the area code, formatted when stored.
        setInputMask(QString());
        // Set after the input mask is cleared, since QLineEdit takes its length from a mask while
        // it has one. "(11) 98765-4321", with the space, is 15 characters and fits.
        setMaxLength(16);
        if (!m_validadorTelefone)
            m_validadorTelefone =
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9()\\- ]*")), this);
        setValidator(m_validadorTelefone);
        return;
    }
    // The phone validator must go first: it would refuse the slashes of a date.
    setValidator(nullptr);
    setInputMask(m_mascara.mascaraQt());
    // Wide enough for every position of the mask: a date never shows ".2025".
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QMargins m = textMargins();
    // One spare digit is measured: a mask of 10 positions gets the width of 11 zeros, and the
    // style then adds its frame.
    const int largura = fontMetrics().horizontalAdvance(QString(m_mascara.tamanho() + 1, QLatin1Char('0')));
    setMinimumWidth(style()
                        ->sizeFromContents(QStyle::CT_LineEdit, &opcao,
                                           QSize(largura + m.left() + m.right() + 4, fontMetrics().height()), this)
                        .width());
}

void EditMascara::mostrar(const db::Field* campo)
{
    // Must come first: the time format and the branch that sets the text both depend on m_mascara.
    aplicarMascara();
    QString valor;
    if (campo && !campo->isNull()) {
        switch (campo->tipo()) {
        case db::TipoCampo::Date:
            valor = formato::data(campo->asDate());
            break;
        case db::TipoCampo::Time:
            // Six entry positions, as in 99:99:99, show the seconds; four show hours and minutes
            // only.
            valor = campo->asTime().toString(m_mascara.posicoesDeEntrada() >= 6 ? QStringLiteral("HH:mm:ss")
                                                                                : QStringLiteral("HH:mm"));
            break;
        default:
            valor = campo->asString();
            break;
        }
    }
    if (m_mascara.vazia()) {
        setMaxLength(limiteDe(campo));
        setText(valor);
    } else if (m_mascara.ehTelefone()) {
        setText(valor);
    } else {
        // A null field arrives here as an empty text, so the control shows what the mask gives for
        // no value.
        setText(m_mascara.textoControle(valor));
    }
    setCursorPosition(0);
}

void EditMascara::focusInEvent(QFocusEvent* evento)
{
    // The base class goes first, because on focus it may select the text or move the cursor and
    // would undo the move below.
    QLineEdit::focusInEvent(evento);
    // An empty mask is typed from its first position, wherever the click fell.
    if (!m_mascara.vazia() && !m_mascara.ehTelefone() && m_mascara.valor(displayText()).isNull())
        setCursorPosition(0);
}

// ---- EditData --------------------------------------------------------------------

EditData::EditData(QWidget* parent) : EditMascara(parent)
{
    setMascaraPadrao(QStringLiteral("99/99/9999"));
}

EditData::EditData(FonteDados& fonte, const QString& campo, QWidget* parent) : EditData(parent)
{
    ligar(&fonte, campo);
}

QDate EditData::data() const
{
    // Nothing typed and a text that is no real date both give a null QDate; vazia() tells the two
    // apart.
    const QVariant v = valor();
    if (!v.isValid())
        return {};
    return formato::lerData(v.toString()).value_or(QDate());
}

void EditData::setData(const QDate& data)
{
    // setText does not raise textEdited, so the link is not told of a date set by the program.
    setText(mascara().textoControle(formato::data(data)));
    setCursorPosition(0);
}

// ---- EditNumero ------------------------------------------------------------------

EditNumero::EditNumero(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VinculoCampo::Funcoes f;
    // A reload while the control has focus keeps the editing form, so the text does not gain
    // thousands separators under the cursor.
    f.mostrar = [this](const db::Field* campo) { mostrar(campo, hasFocus()); };
    f.escrever = [this](db::Field& campo) { campo.setAsString(text()); };
    f.permitir = [this](bool editavel) { setReadOnly(!editavel); };
    m_vinculo = std::make_unique<VinculoCampo>(this, std::move(f));
    connect(this, &QLineEdit::textEdited, this, [this] { m_vinculo->alterado(); });
}

EditNumero::EditNumero(FonteDados& fonte, const QString& campo, QWidget* parent) : EditNumero(parent)
{
    ligar(&fonte, campo);
}

EditNumero::~EditNumero() = default;

void EditNumero::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

void EditNumero::setCasas(int casas)
{
    m_casas = casas;
    m_vinculo->recarregar();
}

// An explicit setCasas wins, and -2 returns to the choice by field. Then Currency fields and those
// displayed as money give 2; anything else, or no field, gives -1.
int EditNumero::casas() const
{
    if (m_casas != -2)
        return m_casas;
    const db::Field* f = m_vinculo->campo();
    if (f && (f->tipo() == db::TipoCampo::Currency || f->definicao().exibicao == db::Exibicao::Dinheiro))
        return 2;
    return -1;
}

void EditNumero::mostrar(const db::Field* campo, bool editando)
{
    if (!campo || campo->isNull()) {
        setText(QString());
        return;
    }
    const int n = casas();
    if (editando || n < 0) {
        setText(campo->asString());
    } else if (campo->tipo() == db::TipoCampo::Currency && n == 2) {
        // Money with 2 decimals is formatted from asCurrency. A Currency field with setCasas(3)
        // takes the other branch and goes through asFloat with 3 decimals.
        setText(formato::moeda(campo->asCurrency()));
    } else {
        setText(formato::numero(campo->asFloat(), n));
    }
}

void EditNumero::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    // With a change pending, drawing from the field would overwrite what was typed.
    if (!m_vinculo->pendente())
        mostrar(m_vinculo->campo(), true);
}

void EditNumero::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    // Switching windows or opening a popup, such as the context menu, is not leaving the field, so
    // the editing form stays. A pending text also stays as typed.
    if (!m_vinculo->pendente() && evento->reason() != Qt::ActiveWindowFocusReason &&
        evento->reason() != Qt::PopupFocusReason)
        mostrar(m_vinculo->campo(), false);
}

} // namespace ui
