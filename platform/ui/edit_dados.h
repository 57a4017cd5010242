// Data-aware line edits bound to a field of a data source (fonte_dados.h):
//
//   EditDados    text as the field shows it for editing; a String(n) column
//                limits the typing to n characters.
//   EditMascara  typing through the field's edit mask (mascara.h): what is
//                stored is the text typed through the mask, literals included
//                unless the mask says ";0"; a Date field takes the typed
//                dd/mm/yyyy, a Time field hh:mm. A phone mask takes the number
//                freely, an 8-digit line or a 9-digit mobile number with or
//                without the area code, stored as "(11)3456-7890" or
//                "(11)98765-4321" (Mascara::formatarTelefone).
//   EditData     a date typed dd/mm/yyyy ("99/99/9999" unless the field has
//                its own mask); a non-date is refused with a Portuguese message.
//   EditNumero   numbers and money with the decimal comma, right-aligned; the
//                edit text ("1234,5") while focused, "1.234,50" otherwise.
//
// All of them: the first keystroke puts the table into edit state (auto edit);
// a value that does not convert stays in the control and is refused with a
// message at the commit (focus out, Enter, or the toolbar's "Salvar"), and
// nothing is written.
#pragma once

#include "platform/ui/mascara.h"

#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>
#include <memory>

namespace db {
class Field;
}

namespace ui {

class FonteDados;
class VinculoCampo;

class EditDados : public QLineEdit {
    Q_OBJECT
public:
    explicit EditDados(QWidget* parent = nullptr);
    EditDados(FonteDados& fonte, const QString& campo, QWidget* parent = nullptr);
    ~EditDados() override;

    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

private:
    std::unique_ptr<VinculoCampo> m_vinculo;
};

class EditMascara : public QLineEdit {
    Q_OBJECT
public:
    explicit EditMascara(QWidget* parent = nullptr);
    EditMascara(FonteDados& fonte, const QString& campo, QWidget* parent = nullptr);
    ~EditMascara() override;

    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

    // A mask other than the field's (the CPF/CNPJ switch); empty: the field's.
    void setMascara(const QString& mascara);
    const Mascara& mascara() const { return m_mascara; }
    // The value the control holds as it would be stored (null: nothing typed).
    QVariant valor() const;

protected:
    // The mask when neither the screen nor the field gives one.
    void setMascaraPadrao(const QString& mascara);
    void focusInEvent(QFocusEvent* evento) override;

private:
    void aplicarMascara();
    void mostrar(const db::Field* campo);

    std::unique_ptr<VinculoCampo> m_vinculo;
    QString m_mascaraTela, m_mascaraPadrao;
    Mascara m_mascara;
    QValidator* m_validadorTelefone = nullptr;
};

class EditData : public EditMascara {
    Q_OBJECT
public:
    explicit EditData(QWidget* parent = nullptr);
    EditData(FonteDados& fonte, const QString& campo, QWidget* parent = nullptr);

    // Unbound, as a filter input: the date typed (null when none or not a
    // real date), and whether only the blank mask shows ("  /  /    ").
    QDate data() const;
    bool vazia() const { return !valor().isValid(); }
    void setData(const QDate& data);
};

class EditNumero : public QLineEdit {
    Q_OBJECT
public:
    explicit EditNumero(QWidget* parent = nullptr);
    EditNumero(FonteDados& fonte, const QString& campo, QWidget* parent = nullptr);
    ~EditNumero() override;

    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

    // Decimals shown while not focused: 2 for money by default, -1 shows the
    // number as stored.
    void setCasas(int casas);
    int casas() const;

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void mostrar(const db::Field* campo, bool editando);

    std::unique_ptr<VinculoCampo> m_vinculo;
    int m_casas = -2; // -2: by the field's type
};

} // namespace ui
