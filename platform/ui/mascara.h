// Edit masks of the data model's columns ("99.999-999", "(99)99999-9999",
// "99.999.999/9999-99", "999.999.999-99", "99/99/9999", "99:99"), in the
// notation the schema writes them:
//
//   mask[;guarda[;branco]]
//   0 digit, required        9 digit, optional        # digit or sign, optional
//   L letter, required       l letter, optional
//   A letter or digit, req.  a letter or digit, opt.
//   C any character, req.    c any character, optional
//   > upper case from here   < lower case from here   <> no case change
//   \x the literal x         ! (leading) blanks first: shown only, typing is unchanged
//   anything else is a literal ("." "-" "/" "(" ")" ":" " ").
//   guarda "0": the stored value holds no literal characters; otherwise (and
//   when missing) the literals are stored with the typed characters.
//   branco: the character shown for an empty position ("_" when missing).
//
// The stored value is the text typed through the mask: input positions left
// empty are stored as blanks (spaces), trailing blanks are dropped, and a mask
// with nothing typed stores nothing (null). So "99.999-999" stores "12.345-678"
// and "!000\.000;0; " stores "123456". Reading a stored value back places its
// characters on the input positions in order; a literal in the value jumps to
// that literal of the mask, so a value stored under an older mask still shows.
//
// Pure logic: the masked edits (edit_mascara.h) and the grid's in-place editor
// use it; Qt's input mask does the typing.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>
#include <vector>

namespace ui {

class Mascara {
public:
    Mascara() = default;
    explicit Mascara(const QString& mascara);

    bool vazia() const { return m_posicoes.empty(); }
    const QString& texto() const { return m_texto; }
    bool guardaLiterais() const { return m_guardaLiterais; }
    QChar branco() const { return m_branco; }
    int tamanho() const { return int(m_posicoes.size()); } // positions shown
    int posicoesDeEntrada() const;

    // The mask for QLineEdit::setInputMask.
    QString mascaraQt() const;

    // What the control shows for a stored value: every position, literals in
    // place, spaces where nothing is typed (QLineEdit::setText takes it as is).
    QString textoControle(const QString& valor) const;
    // The stored value for what the control shows (QLineEdit::displayText()):
    // null when no input position holds a character.
    QVariant valor(const QString& textoMostrado) const;
    // True when some character is typed but a required position is empty.
    bool incompleto(const QString& textoMostrado) const;

    // A phone number's mask, "(99)9999-9999" or "(99)99999-9999": the edit
    // then takes the number freely, 8-digit lines and the 9-digit mobile
    // numbers alike, and stores it through formatarTelefone.
    bool ehTelefone() const;
    // The phone number typed (any of digits, parentheses, hyphens, blanks) in
    // the stored form: "(11)3456-7890" for 10 digits, "(11)98765-4321" for
    // 11, "3456-7890" and "98765-4321" without the area code. An empty text
    // for no digit at all; nullopt for any other count of digits.
    static std::optional<QString> formatarTelefone(const QString& digitado);

private:
    enum class Tipo { Literal, Digito, DigitoSinal, Letra, LetraDigito, Qualquer };
    enum class Caixa { Manter, Maiuscula, Minuscula };
    struct Posicao {
        Tipo tipo = Tipo::Literal;
        bool obrigatoria = false;
        QChar literal;
        Caixa caixa = Caixa::Manter;
    };

    bool aceita(const Posicao& p, QChar c) const;
    // The typed character at position i of a shown text, or a null QChar.
    QChar digitado(const QString& mostrado, int i) const;

    QString m_texto;
    std::vector<Posicao> m_posicoes;
    bool m_guardaLiterais = true;
    QChar m_branco = QLatin1Char('_');
};

} // namespace ui
