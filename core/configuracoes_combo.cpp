#include "core/configuracoes_combo.h"

#include "platform/db/field.h"
#include "platform/text/formato.h"
#include "platform/ui/vinculo_campo.h"

#include <QtWidgets/QLineEdit>

namespace configuracoes {

ComboDados::ComboDados(const QStringList& itens, bool editavel, QWidget* parent) : QComboBox(parent)
{
    setEditable(editavel);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(itens);
    ui::VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) {
        // Typing stops at the column's width: nothing is cut when it is saved.
        if (isEditable() && campo && campo->tipo() == db::TipoCampo::String)
            lineEdit()->setMaxLength(campo->tamanho() > 0 ? campo->tamanho() : 20);
        mostrar(campo ? campo->asString() : QString());
    };
    f.escrever = [this](db::Field& campo) {
        const QString texto = currentText();
        if (texto.isEmpty())
            campo.clear();
        else
            campo.setAsString(texto);
    };
    f.permitir = [this](bool editavel) { setEnabled(editavel); };
    m_vinculo = std::make_unique<ui::VinculoCampo>(this, std::move(f));
    connect(this, &QComboBox::activated, this, [this](int indice) {
        if (m_mostrando)
            return;
        m_vinculo->alterado();
        emit escolhido(itemText(indice));
    });
    if (editavel) {
        // Typing writes through; it commits on focus out or Enter, like an edit.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!m_mostrando)
                m_vinculo->alterado();
        });
    }
}

ComboDados::ComboDados(ui::FonteDados& fonte, const QString& campo, const QStringList& itens, bool editavel,
                       QWidget* parent)
    : ComboDados(itens, editavel, parent)
{
    ligar(&fonte, campo);
}

ComboDados::~ComboDados() = default;

void ComboDados::ligar(ui::FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

void ComboDados::mostrar(const QString& texto)
{
    m_mostrando = true;
    int i = findText(texto);
    // A value stored before the list's spelling was corrected (without its
    // accents) shows as the list's entry it names.
    for (int j = 0; i < 0 && j < count() && !texto.isEmpty(); ++j)
        if (formato::semAcentos(itemText(j)) == formato::semAcentos(texto))
            i = j;
    if (i >= 0)
        setCurrentIndex(i);
    else if (isEditable()) {
        setCurrentIndex(-1);
        setEditText(texto);
    } else
        setCurrentIndex(-1);
    m_mostrando = false;
}

void ComboDados::escolher(const QString& texto)
{
    const int i = findText(texto);
    if (i < 0)
        return;
    setCurrentIndex(i);
    emit activated(i);
}

} // namespace configuracoes
