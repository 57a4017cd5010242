/*
 * Parses an edit mask once into a list of positions, each a literal or an entry of some kind, and
 * does the other mask work by walking that list. mascaraQt rewrites it in Qt's mask language,
 * textoControle lays a stored value over it, and valor reads the shown text back into a value.
 * Text and positions are matched by index, so the shown text must hold one character per position.
 * The telephone formatting stands apart and works on the digits alone.
 */
#include "platform/ui/mascara.h"

#include <QtCore/QStringList>

namespace ui {

namespace {

// Splits "mask;guarda;branco" at the semicolons that no backslash escapes.
QStringList secoes(const QString& texto)
{
    // An escaped pair is copied with its backslash, which the constructor interprets later:
    // "00\;00;0;_" splits into "00\;00", "0" and "_". After two splits further semicolons stay in
    // the third part.
    QStringList partes;
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
            atual += c;
            atual += texto.at(++i);
        } else if (c == QLatin1Char(';') && partes.size() < 2) {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    partes << atual;
    return partes;
}

bool especialQt(QChar c)
{
    // A literal found here gets a backslash in mascaraQt; otherwise Qt would read it as an entry,
    // a case mark or the separator before the blank.
    static const QString especiais = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return especiais.contains(c);
}

} // namespace

Mascara::Mascara(const QString& mascara) : m_texto(mascara)
{
    const QStringList partes = secoes(mascara);
    // Only "0" turns the storing of literals off; another text, even an empty section, turns it
    // on.
    if (partes.size() > 1)
        m_guardaLiterais = partes.at(1).trimmed() != QLatin1String("0");
    if (partes.size() > 2 && !partes.at(2).isEmpty())
        m_branco = partes.at(2).at(0);

    const QString& m = partes.at(0);
    // The case in force is copied into each position that follows, until another mark changes it;
    // a pair "<>" or "><" ends the conversion.
    Caixa caixa = Caixa::Manter;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        Posicao p;
        switch (c.unicode()) {
        case '!':
            if (i == 0)
                continue; // blanks first: how a short value is shown, not how it is typed
            p.literal = c;
            break;
        case '>':
            if (i + 1 < m.size() && m.at(i + 1) == QLatin1Char('<')) {
                ++i;
                caixa = Caixa::Manter;
            } else {
                caixa = Caixa::Maiuscula;
            }
            continue;
        case '<':
            if (i + 1 < m.size() && m.at(i + 1) == QLatin1Char('>')) {
                ++i;
                caixa = Caixa::Manter;
            } else {
                caixa = Caixa::Minuscula;
            }
            continue;
        // The next character becomes a literal whatever it means elsewhere; a backslash that ends
        // the mask stands for itself.
        case '\\':
            if (i + 1 < m.size())
                p.literal = m.at(++i);
            else
                p.literal = c;
            break;
        case '0':
            p.tipo = Tipo::Digito;
            p.obrigatoria = true;
            break;
        case '9':
            p.tipo = Tipo::Digito;
            break;
        case '#':
            p.tipo = Tipo::DigitoSinal;
            break;
        case 'L':
            p.tipo = Tipo::Letra;
            p.obrigatoria = true;
            break;
        case 'l':
            p.tipo = Tipo::Letra;
            break;
        case 'A':
            p.tipo = Tipo::LetraDigito;
            p.obrigatoria = true;
            break;
        case 'a':
            p.tipo = Tipo::LetraDigito;
            break;
        case 'C':
            p.tipo = Tipo::Qualquer;
            p.obrigatoria = true;
            break;
        case 'c':
            p.tipo = Tipo::Qualquer;
            break;
        case '_':
            p.literal = QLatin1Char(' ');
            break;
        default:
            p.literal = c;
            break;
        }
        p.caixa = caixa;
        m_posicoes.push_back(p);
    }
}

int Mascara::posicoesDeEntrada() const
{
    int n = 0;
    for (const Posicao& p : m_posicoes)
        n += p.tipo != Tipo::Literal;
    return n;
}

QString Mascara::mascaraQt() const
{
    if (m_posicoes.empty())
        return {};
    QString qt;
    Caixa caixa = Caixa::Manter;
    for (const Posicao& p : m_posicoes) {
        // Qt's case marks hold until the next one, so a mark is written only where the case
        // changes. With "_" as the blank, ">LL<>00" becomes ">AA!99;_", where "!" ends the upper
        // case.
        if (p.caixa != caixa) {
            qt += p.caixa == Caixa::Maiuscula   ? QLatin1Char('>')
                  : p.caixa == Caixa::Minuscula ? QLatin1Char('<')
                                                : QLatin1Char('!');
            caixa = p.caixa;
        }
        switch (p.tipo) {
        case Tipo::Literal:
            if (especialQt(p.literal))
                qt += QLatin1Char('\\');
            qt += p.literal;
            break;
        case Tipo::Digito:
            // The two digit marks swap meaning between the languages: here "0" is the required
            // digit and "9" the optional one, while in Qt "9" is required and "0" optional.
            qt += p.obrigatoria ? QLatin1Char('9') : QLatin1Char('0');
            break;
        case Tipo::DigitoSinal:
            qt += QLatin1Char('#');
            break;
        case Tipo::Letra:
            qt += p.obrigatoria ? QLatin1Char('A') : QLatin1Char('a');
            break;
        case Tipo::LetraDigito:
            qt += p.obrigatoria ? QLatin1Char('N') : QLatin1Char('n');
            break;
        case Tipo::Qualquer:
            qt += p.obrigatoria ? QLatin1Char('X') : QLatin1Char('x');
            break;
        }
    }
    return qt + QLatin1Char(';') + m_branco;
}

bool Mascara::aceita(const Posicao& p, QChar c) const
{
    // Digits are limited to ASCII 0 to 9, while the letter kinds take any Unicode letter, accented
    // ones included.
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    switch (p.tipo) {
    case Tipo::Literal:
        return false;
    case Tipo::Digito:
        return digito;
    case Tipo::DigitoSinal:
        return digito || c == QLatin1Char('+') || c == QLatin1Char('-');
    case Tipo::Letra:
        return c.isLetter();
    case Tipo::LetraDigito:
        return c.isLetter() || digito;
    case Tipo::Qualquer:
        return !c.isSpace();
    }
    return false;
}

// Starts from the literals with spaces at the entries, then places the value from left to right,
// with or without its literals: on "00/00/0000" both "0102" and "01/02" give "01/02/" and four
// spaces.
QString Mascara::textoControle(const QString& valor) const
{
    const int n = tamanho();
    QString saida(n, QLatin1Char(' '));
    for (int i = 0; i < n; ++i)
        if (m_posicoes[size_t(i)].tipo == Tipo::Literal)
            saida[i] = m_posicoes[size_t(i)].literal;
    auto proximaEntrada = [&](int de) {
        while (de < n && m_posicoes[size_t(de)].tipo == Tipo::Literal)
            ++de;
        return de;
    };
    int cursor = 0; // the position after the last one the value filled or passed
    for (QChar c : valor) {
        const int i = proximaEntrada(cursor);
        // Once the entry positions are used up, the rest of the value is dropped.
        if (i >= n)
            break;
        const Posicao& p = m_posicoes[size_t(i)];
        if (c == QLatin1Char(' ') || c == m_branco) {
            cursor = i + 1; // an empty position kept by the value
            continue;
        }
        if (aceita(p, c)) {
            saida[i] = p.caixa == Caixa::Maiuscula ? c.toUpper() : p.caixa == Caixa::Minuscula ? c.toLower() : c;
            cursor = i + 1;
            continue;
        }
        // A character the entry refuses may be a literal ahead, which then moves the cursor past
        // it: in "1/2" on "00/00" the slash skips the second digit and the 2 lands after the
        // slash. The search starts at cursor, not at i, because i already lies beyond the literals
        // in between. A character found nowhere is ignored and the cursor stays.
        for (int k = cursor; k < n; ++k) {
            if (m_posicoes[size_t(k)].tipo == Tipo::Literal && m_posicoes[size_t(k)].literal == c) {
                cursor = k + 1;
                break;
            }
        }
    }
    return saida;
}

QChar Mascara::digitado(const QString& mostrado, int i) const
{
    // A null QChar means nothing typed: the blank, a space and an index past the end of the text
    // all count as empty.
    if (i >= mostrado.size())
        return {};
    const QChar c = mostrado.at(i);
    if (c == m_branco || c == QLatin1Char(' '))
        return {};
    return c;
}

// Builds the value from the typed characters, taking literals from the mask rather than from the
// text. With "_" as the blank, "1_/__" on "00/00" gives "1 /" when literals are kept and "1" when
// they are not.
QVariant Mascara::valor(const QString& textoMostrado) const
{
    QString saida;
    bool algum = false;
    for (int i = 0; i < tamanho(); ++i) {
        const Posicao& p = m_posicoes[size_t(i)];
        if (p.tipo == Tipo::Literal) {
            if (m_guardaLiterais)
                saida += p.literal;
            continue;
        }
        const QChar c = digitado(textoMostrado, i);
        algum = algum || !c.isNull();
        // A gap is kept as a space, so that characters after it return to their own positions in
        // textoControle.
        saida += c.isNull() ? QLatin1Char(' ') : c;
    }
    // Tested on entries only; otherwise an untouched field would yield its literals as a value
    // instead of a null QVariant.
    if (!algum)
        return {};
    while (saida.endsWith(QLatin1Char(' ')))
        saida.chop(1);
    return saida;
}

bool Mascara::incompleto(const QString& textoMostrado) const
{
    bool algum = false, falta = false;
    for (int i = 0; i < tamanho(); ++i) {
        const Posicao& p = m_posicoes[size_t(i)];
        if (p.tipo == Tipo::Literal)
            continue;
        const bool tem = !digitado(textoMostrado, i).isNull();
        algum = algum || tem;
        falta = falta || (p.obrigatoria && !tem);
    }
    // A wholly empty field is not incomplete: on "00/00" the text "1_/__" gives true and "__/__"
    // gives false.
    return algum && falta;
}

bool Mascara::ehTelefone() const
{
    // Only the first section is compared, and exactly, so the storing and blank sections make no
    // difference.
    const QString desenho = m_texto.section(QLatin1Char(';'), 0, 0);
    return desenho == QLatin1String("(99)9999-9999") || desenho == QLatin1String("(99)99999-9999");
}

std::optional<QString> Mascara::formatarTelefone(const QString& digitado)
{
    QString d;
    for (const QChar c : digitado)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    // The number of ASCII digits alone picks the layout, whatever punctuation was typed: "11
    // 98765-4321" has 11 digits and becomes "(11)98765-4321". No digits give an empty string,
    // which is a valid result; a count that fits no layout gives nullopt, so callers must tell the
    // two apart.
    switch (d.size()) {
    case 0:
        return QString();
    case 8:
        return d.left(4) + QLatin1Char('-') + d.mid(4);
    case 9:
        return d.left(5) + QLatin1Char('-') + d.mid(5);
    case 10:
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 4) + QLatin1Char('-') + d.mid(6);
    case 11:
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.mid(7);
    default:
        return std::nullopt;
    }
}

} // namespace ui
