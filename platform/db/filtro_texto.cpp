// The parser of filter texts ("Quadra = 'A' and Lote = 3").
#include "platform/db/erro.h"
#include "platform/db/filtro.h"

namespace db {

namespace {

// Parses a filter text by recursive descent and builds a Filtro tree from it. avancar turns the
// characters into one token at a time, held in m_atual, and the grammar methods decide by that
// token alone, with no backtracking. expressao joins by "or", termo by "and", fator takes "not"
// and parentheses, and comparacao reads a single comparison, so the depth of the calls sets the
// precedence. Each of them expects its first token in m_atual and returns with m_atual on the
// token after its part. Bad syntax leaves through erro as an exception, so no partial filter comes
// back.
enum class Tok { Fim, Nome, Texto, Numero, Op, Abre, Fecha };

struct Token {
    Tok tipo = Tok::Fim;
    QString texto; // name, text value, number text, operator
    // Zero-based start of the token in the filter text; erro adds 1 when it shows the position.
    qsizetype pos = 0;
};

class Analisador {
public:
    // Reads the first token at once, because the grammar methods expect one in m_atual. A bad
    // first character therefore throws from the constructor.
    explicit Analisador(const QString& texto) : m_texto(texto) { avancar(); }

    // The loosest level: "A = 1 or B = 2 and C = 3" gives ou(A = 1, e(B = 2, C = 3)), since termo
    // takes the whole "and" chain before control returns here.
    Filtro expressao()
    {
        QList<Filtro> partes{termo()};
        while (palavra("or")) {
            avancar();
            partes << termo();
        }
        // A lone part is returned as it is, so a plain comparison is not wrapped in a one-part Ou.
        return partes.size() == 1 ? partes.first() : Filtro::ou(partes);
    }

    // expressao stops without complaint at the first token it cannot use. Without this check "A =
    // 1 B = 2" would pass as just "A = 1", and a stray ")" would be ignored.
    void exigirFim()
    {
        if (m_atual.tipo != Tok::Fim)
            erro(QStringLiteral("texto inesperado \"%1\"").arg(m_atual.texto));
    }

private:
    Filtro termo()
    {
        QList<Filtro> partes{fator()};
        while (palavra("and")) {
            avancar();
            partes << fator();
        }
        return partes.size() == 1 ? partes.first() : Filtro::e(partes);
    }

    // Each "not" and each "(" goes one level deeper; a text nested beyond
    // the limit is refused before the stack (here, and where the filter is
    // compiled and run) can run out.
    Filtro fator()
    {
        if (palavra("not")) {
            Nivel n(*this);
            avancar();
            // Recurses into fator, not expressao, so "not" binds tighter than "and": "not A = 1
            // and B = 2" is (not A = 1) and B = 2.
            return Filtro::nao(fator());
        }
        if (m_atual.tipo == Tok::Abre) {
            Nivel n(*this);
            avancar();
            Filtro f = expressao();
            if (m_atual.tipo != Tok::Fecha)
                erro(QStringLiteral("falta fechar o parêntese"));
            avancar();
            return f;
        }
        return comparacao();
    }

    // Counts one level for as long as the object lives, so the count follows open nesting and not
    // the total: "(A = 1) and (B = 2)" never goes above 1. When the constructor throws, the
    // destructor does not run and the count stays raised, but that exception ends the parse
    // anyway.
    struct Nivel {
        explicit Nivel(Analisador& a) : a(a)
        {
            if (++a.m_nivel > Filtro::ProfundidadeMaxima)
                a.erro(QStringLiteral("parênteses ou \"not\" encaixados em mais de %1 níveis")
                           .arg(Filtro::ProfundidadeMaxima));
        }
        ~Nivel() { --a.m_nivel; }
        Analisador& a;
    };

    Filtro comparacao()
    {
        if (m_atual.tipo != Tok::Nome || ehReservada(m_atual.texto))
            erro(m_atual.tipo == Tok::Fim ? QStringLiteral("falta o nome de um campo")
                                          : QStringLiteral("esperado o nome de um campo em \"%1\"").arg(m_atual.texto));
        // Copied before avancar, which overwrites m_atual.
        const QString campo = m_atual.texto;
        avancar();

        if (palavra("is")) {
            avancar();
            bool negado = false;
            if (palavra("not")) {
                negado = true;
                avancar();
            }
            if (!palavra("null"))
                erro(QStringLiteral("esperado \"null\" depois de \"is\""));
            avancar();
            return negado ? Filtro::naoNulo(campo) : Filtro::nulo(campo);
        }
        bool negado = false;
        // Here "not" can only introduce "like"; "Nome not like 'Jo%'" becomes nao(como(...)). A
        // "not" ahead of the field name was already taken by fator.
        if (palavra("not")) {
            negado = true;
            avancar();
            if (!palavra("like"))
                erro(QStringLiteral("esperado \"like\" depois de \"not\""));
        }
        if (palavra("like")) {
            avancar();
            if (m_atual.tipo != Tok::Texto)
                erro(QStringLiteral("esperado um texto entre aspas depois de \"like\""));
            const Filtro f = Filtro::como(campo, m_atual.texto);
            avancar();
            return negado ? Filtro::nao(f) : f;
        }

        if (m_atual.tipo != Tok::Op)
            erro(QStringLiteral("esperado um operador (=, <>, <, <=, >, >=) depois de \"%1\"").arg(campo));
        const QString op = m_atual.texto;
        avancar();

        QVariant valor;
        bool nulo = false;
        bool curinga = false;
        if (m_atual.tipo == Tok::Texto) {
            QString t = m_atual.texto;
            // A trailing * asks for the texts that start with the rest, as the
            // original engine's partial comparison did.
            if (t.endsWith(QLatin1Char('*')) && (op == QLatin1String("=") || op == QLatin1String("<>"))) {
                t.chop(1);
                curinga = true;
            }
            valor = t;
        } else if (m_atual.tipo == Tok::Numero) {
            valor = numero(m_atual.texto);
        } else if (m_atual.tipo == Tok::Op && m_atual.texto == QLatin1String("-")) {
            // The lexer gives the sign as an operator token of its own, so "-5" arrives as "-" and
            // "5" and is joined again here; blanks between the two are accepted.
            avancar();
            if (m_atual.tipo != Tok::Numero)
                erro(QStringLiteral("esperado um número depois de \"-\""));
            valor = numero(QLatin1Char('-') + m_atual.texto);
        } else if (palavra("true")) {
            valor = true;
        } else if (palavra("false")) {
            valor = false;
        } else if (palavra("null")) {
            nulo = true;
        } else {
            erro(m_atual.tipo == Tok::Fim ? QStringLiteral("falta o valor depois de \"%1\"").arg(op)
                                          : QStringLiteral("valor inválido \"%1\"").arg(m_atual.texto));
        }
        // Every branch above leaves m_atual on the last token of the value, so this single step
        // moves past it for all of them.
        avancar();

        if (nulo) {
            if (op == QLatin1String("="))
                return Filtro::nulo(campo);
            if (op == QLatin1String("<>"))
                return Filtro::naoNulo(campo);
            erro(QStringLiteral("\"null\" só pode ser comparado com = ou <>"));
        }
        if (curinga) {
            const Filtro f = Filtro::comecaCom(campo, valor.toString());
            return op == QLatin1String("=") ? f : Filtro::nao(f);
        }
        // "-" is also a Tok::Op, so "A - 5" gets as far as this chain and is refused by its last
        // branch.
        Filtro::Op o = Filtro::Op::Igual;
        if (op == QLatin1String("<>"))
            o = Filtro::Op::Diferente;
        else if (op == QLatin1String("<"))
            o = Filtro::Op::Menor;
        else if (op == QLatin1String("<="))
            o = Filtro::Op::MenorIgual;
        else if (op == QLatin1String(">"))
            o = Filtro::Op::Maior;
        else if (op == QLatin1String(">="))
            o = Filtro::Op::MaiorIgual;
        else if (op != QLatin1String("="))
            erro(QStringLiteral("operador inválido \"%1\"").arg(op));
        return Filtro::comparar(campo, o, valor);
    }

    // Takes a comma or a point as the decimal mark: "3,5" gives the double 3.5, while "12" gives
    // the integer 12. A whole number too large for qlonglong falls through to double. The
    // parameter is a copy because the comma is replaced in it.
    static QVariant numero(QString t)
    {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!t.contains(QLatin1Char('.'))) {
            bool ok = false;
            const qlonglong n = t.toLongLong(&ok);
            if (ok)
                return n;
        }
        return t.toDouble();
    }

    // Only a Nome token can match, so the quoted text 'and' is a value and not a keyword.
    bool palavra(const char* p) const
    {
        return m_atual.tipo == Tok::Nome && m_atual.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }

    static bool ehReservada(const QString& t)
    {
        for (const char* p : {"and", "or", "not", "is", "null", "like", "true", "false"})
            if (t.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // One substitution pass: a "%1" in the clerk's text stays as typed.
    [[noreturn]] void erro(const QString& oque) const
    {
        throw Erro(TipoErro::Filtro, QStringLiteral("Filtro inválido \"%1\": %2 (posição %3).")
                                         .arg(m_texto, oque, QString::number(m_atual.pos + 1)));
    }

    void avancar()
    {
        const qsizetype n = m_texto.size();
        while (m_pos < n && m_texto.at(m_pos).isSpace())
            ++m_pos;
        // The fresh token has type Fim, so reaching the end of the text needs no assignment, and
        // further calls there keep giving Fim.
        m_atual = Token{};
        // Set before the token is scanned, so an error raised halfway, such as a missing final
        // quote, points to where the token starts.
        m_atual.pos = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_texto.at(m_pos);
        if (c == QLatin1Char('\'')) {
            QString valor;
            ++m_pos;
            while (true) {
                if (m_pos >= n)
                    erro(QStringLiteral("texto entre aspas sem a aspa final"));
                const QChar x = m_texto.at(m_pos++);
                if (x == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one inside the text: 'D''Ávila' yields
                    // D'Ávila. A quote followed by anything else closes it.
                    if (m_pos < n && m_texto.at(m_pos) == QLatin1Char('\'')) {
                        valor += x;
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                valor += x;
            }
            m_atual.tipo = Tok::Texto;
            m_atual.texto = valor;
            return;
        }
        // Delimited names may hold blanks or signs that a bare name cannot. The first closing mark
        // ends the name; there is no doubling as in texts.
        if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar fim = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            const qsizetype f = m_texto.indexOf(fim, m_pos + 1);
            if (f < 0)
                erro(QStringLiteral("nome de campo sem o fechamento"));
            m_atual.tipo = Tok::Nome;
            m_atual.texto = m_texto.mid(m_pos + 1, f - m_pos - 1);
            m_pos = f + 1;
            return;
        }
        if (c.isDigit()) {
            const qsizetype ini = m_pos;
            while (m_pos < n && m_texto.at(m_pos).isDigit())
                ++m_pos;
            // The mark belongs to the number only when a digit follows it. In "5." the number ends
            // at 5 and the point is refused as the next token.
            if (m_pos + 1 < n && (m_texto.at(m_pos) == QLatin1Char('.') || m_texto.at(m_pos) == QLatin1Char(',')) &&
                m_texto.at(m_pos + 1).isDigit()) {
                ++m_pos;
                while (m_pos < n && m_texto.at(m_pos).isDigit())
                    ++m_pos;
            }
            m_atual.tipo = Tok::Numero;
            m_atual.texto = m_texto.mid(ini, m_pos - ini);
            // Refuses "12abc" as a whole instead of splitting it into a number and a name.
            if (m_pos < n && (m_texto.at(m_pos).isLetter() || m_texto.at(m_pos) == QLatin1Char('_')))
                erro(QStringLiteral("número mal formado"));
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype ini = m_pos;
            // Combining marks are accepted so that a name whose accents are stored as separate
            // characters is not cut in the middle.
            while (m_pos < n && (m_texto.at(m_pos).isLetterOrNumber() || m_texto.at(m_pos) == QLatin1Char('_') ||
                                 m_texto.at(m_pos).isMark()))
                ++m_pos;
            m_atual.tipo = Tok::Nome;
            m_atual.texto = m_texto.mid(ini, m_pos - ini);
            return;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            m_atual.tipo = c == QLatin1Char('(') ? Tok::Abre : Tok::Fecha;
            m_atual.texto = c;
            ++m_pos;
            return;
        }
        // Two-character operators are tried first; otherwise "<=" would be read as "<" followed by
        // "=". "!=" is stored as "<>", so comparacao knows one spelling only.
        const QString dois = m_texto.mid(m_pos, 2);
        if (dois == QLatin1String("<>") || dois == QLatin1String("<=") || dois == QLatin1String(">=") ||
            dois == QLatin1String("!=")) {
            m_atual.tipo = Tok::Op;
            m_atual.texto = dois == QLatin1String("!=") ? QStringLiteral("<>") : dois;
            m_pos += 2;
            return;
        }
        if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('-')) {
            m_atual.tipo = Tok::Op;
            m_atual.texto = c;
            ++m_pos;
            return;
        }
        erro(QStringLiteral("caractere inesperado \"%1\"").arg(c));
    }

    QString m_texto;
    qsizetype m_pos = 0;
    Token m_atual;
    int m_nivel = 0;
};

} // namespace

Filtro Filtro::analisar(const QString& texto)
{
    // A blank text is not an error: it gives the empty filter, which takes every row.
    if (texto.trimmed().isEmpty())
        return {};
    Analisador a(texto);
    Filtro f = a.expressao();
    a.exigirFim();
    return f;
}

} // namespace db
