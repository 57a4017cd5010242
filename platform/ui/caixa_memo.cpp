/*
 * Binds a check box and a plain-text editor to a table field through a VinculoCampo that each
 * control owns. The plain constructors hand it three functions: one shows the field, one writes
 * the control's content back, one opens or closes the control to editing. A change by the clerk
 * goes the other way, through alterado(). The constructors that take a source delegate to the
 * plain ones first, because ligar() needs the binding to exist.
 */
#include "platform/ui/caixa_memo.h"

#include "platform/db/field.h"
#include "platform/ui/vinculo_campo.h"

#include <QtGui/QTextCursor>

namespace ui {

CaixaMarcarDados::CaixaMarcarDados(const QString& texto, QWidget* parent) : QCheckBox(texto, parent)
{
    VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) { setChecked(campo && campo->asBoolean()); };
    f.escrever = [this](db::Field& campo) { campo.setAsBoolean(isChecked()); };
    f.permitir = [this](bool editavel) { setEnabled(editavel); };
    m_vinculo = std::make_unique<VinculoCampo>(this, std::move(f));
    // clicked() comes from the clerk only (mouse or space bar), never from setChecked().
    connect(this, &QCheckBox::clicked, this, [this] { m_vinculo->alterado(); });
}

CaixaMarcarDados::CaixaMarcarDados(FonteDados& fonte, const QString& campo, const QString& texto, QWidget* parent)
    : CaixaMarcarDados(texto, parent)
{
    ligar(&fonte, campo);
}

// Defined here, where VinculoCampo is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CaixaMarcarDados::~CaixaMarcarDados() = default;

void CaixaMarcarDados::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

MemoDados::MemoDados(QWidget* parent) : QPlainTextEdit(parent)
{
    VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) {
        // setPlainText() emits textChanged just as typing does; the flag keeps a record being
        // shown from counting as an edit.
        m_mostrando = true;
        setPlainText(campo ? campo->asString() : QString());
        m_mostrando = false;
    };
    f.escrever = [this](db::Field& campo) { campo.setAsString(toPlainText()); };
    f.permitir = [this](bool editavel) { setReadOnly(!editavel); };
    f.confirmaComEnter = false; // Enter is a new line
    m_vinculo = std::make_unique<VinculoCampo>(this, std::move(f));
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_mostrando)
            return;
        limitarAoCampo();
        m_vinculo->alterado();
    });
}

void MemoDados::limitarAoCampo()
{
    const db::Field* campo = m_vinculo->campo();
    if (!campo || campo->tipo() != db::TipoCampo::String)
        return;
    // A String column whose size is zero or less is held to 20 characters.
    const int limite = campo->tamanho() > 0 ? campo->tamanho() : 20;
    const int excesso = int(toPlainText().size()) - limite;
    if (excesso <= 0)
        return;
    // What was just typed past the column's width does not get in.
    m_mostrando = true;
    // Deleting backward from the cursor removes the new characters, not the old tail: with a limit
    // of 5, typing X into "abcde" after b gives "abXcde", and X goes.
    QTextCursor cursor = textCursor();
    for (int i = 0; i < excesso && cursor.position() > 0; ++i)
        cursor.deletePreviousChar();
    // If the cursor reached the start with text still over the limit, the remainder comes off the
    // end.
    if (toPlainText().size() > limite) {
        cursor.movePosition(QTextCursor::End);
        while (toPlainText().size() > limite && cursor.position() > 0)
            cursor.deletePreviousChar();
    }
    setTextCursor(cursor);
    m_mostrando = false;
}

MemoDados::MemoDados(FonteDados& fonte, const QString& campo, QWidget* parent) : MemoDados(parent)
{
    ligar(&fonte, campo);
}

MemoDados::~MemoDados() = default;

void MemoDados::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

} // namespace ui
