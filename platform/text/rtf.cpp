// The model's helpers and the RTF writer (the reader is rtf_leitor.cpp).
#include "platform/text/rtf.h"
#include "platform/text/win1252.h"

#include <QtCore/QList>
#include <cmath>

namespace rtf {

// Joins the runs with nothing between them, since a word may be split across runs by a change of
// format; a paragraph without runs gives an empty string.
QString Paragrafo::texto() const
{
    QString s;
    for (const Trecho& t : trechos)
        s += t.texto;
    return s;
}

// Maps the model's special characters back to plain ones, one line per paragraph. An empty
// paragraph still gives its empty line, and no "\n" follows the last one.
QString Texto::textoPlano() const
{
    QStringList linhas;
    linhas.reserve(qsizetype(paragrafos.size()));
    for (const Paragrafo& p : paragrafos) {
        QString s = p.texto();
        s.replace(QChar(0x2028), u'\n');
        s.replace(QChar(0x00A0), u' ');
        s.replace(QChar(0x2011), u'-');
        linhas.append(s);
    }
    return linhas.join(u'\n');
}

// Looks for a run with text, so a memo of several paragraphs without any counts as empty, while a
// single blank or tab makes it non-empty.
bool Texto::vazio() const
{
    for (const Paragrafo& p : paragrafos)
        for (const Trecho& t : p.trechos)
            if (!t.texto.isEmpty())
                return false;
    return true;
}

namespace {

// Builds the body first and collects the fonts and colours it meets; escrever() then puts the
// header with those tables in front. The members below mirror what a reader would hold at the end
// of m_corpo, so that a run writes only what changes. This state is not reset, so one object
// serves one document.
class Escritor {
public:
    explicit Escritor(const Texto& t) : m_t(t) {}
    QString escrever();

private:
    int indiceFonte(const QString& nome);
    int indiceCor(std::optional<unsigned> cor);
    void paragrafo(const Paragrafo& p);
    void trecho(const Trecho& t);
    // The space that ends a control word is not written here but left pending: only the next
    // output shows whether it is needed.
    void palavra(const QString& w)
    {
        m_corpo += w;
        m_pendenteEspaco = true;
    }
    void texto(QStringView s);

    // A reference, so the text must outlive the writer.
    const Texto& m_t;
    QStringList m_fontes;
    QList<unsigned> m_cores; // index 0 (automatic) is not listed
    QString m_corpo;
    bool m_pendenteEspaco = false;

    // What the reader's state holds at this point of the output.
    FormatoCaractere m_atual;
    // No real index or size is -1, so the first run states its font and size.
    int m_fonteAtual = -1;
    int m_tamanhoAtual = -1; // half points
    int m_corAtual = 0;
    int m_fundoAtual = 0;
};

// Position of the font in the table, added at first use. An empty name resolves to the default
// before the search, so a run without a font and one that names the default share an entry.
int Escritor::indiceFonte(const QString& nome)
{
    const QString n = nome.isEmpty() ? (m_t.fontePadrao.isEmpty() ? QStringLiteral("Arial") : m_t.fontePadrao) : nome;
    const qsizetype i = m_fontes.indexOf(n);
    if (i >= 0)
        return int(i);
    m_fontes.append(n);
    return int(m_fontes.size() - 1);
}

// Colour numbers start at 1 because 0 means automatic: the first colour is stored at index 0 of
// m_cores and returned as 1. Text and highlight share this table.
int Escritor::indiceCor(std::optional<unsigned> cor)
{
    if (!cor)
        return 0;
    const qsizetype i = m_cores.indexOf(*cor & 0xFFFFFF);
    if (i >= 0)
        return int(i) + 1;
    m_cores.append(*cor & 0xFFFFFF);
    return int(m_cores.size());
}

// Escapes the text one UTF-16 unit at a time and settles the pending space before each piece.
void Escritor::texto(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        QString saida;
        bool palavraDeControle = false;
        if (u == u'\\' || u == u'{' || u == u'}') {
            saida = QStringLiteral("\\") + c;
        } else if (u == u'\t') {
            saida = QStringLiteral("\\tab");
            palavraDeControle = true;
        } else if (u == 0x2028 || u == u'\n' || u == u'\r') {
            saida = QStringLiteral("\\line");
            palavraDeControle = true;
        } else if (u == 0x00A0) {
            saida = QStringLiteral("\\~");
        } else if (u == 0x2011) {
            saida = QStringLiteral("\\_");
        } else if (u >= 0x20 && u < 0x80) {
            saida = c;
        } else if (u < 0x20) {
            // Skipped before the pending space is touched, so the delimiter is still written
            // before the next character that needs it.
            continue; // other control characters have no place in a memo
        } else if (win1252::representavel(QStringView(&c, 1))) {
            const QByteArray b = win1252::codificar(QStringView(&c, 1));
            // Two hexadecimal digits, zero-padded, as the escape has a fixed length: "á" is byte
            // 0xE1 and becomes \'e1.
            saida = QStringLiteral("\\'%1").arg(uint(uchar(b.at(0))), 2, 16, QChar(u'0'));
        } else {
            // \uN with N a signed 16-bit number, then the one-character fallback.
            const int n = u > 32767 ? int(u) - 65536 : int(u);
            saida = QStringLiteral("\\u%1?").arg(n);
        }
        // A backslash ends a control word by itself; other characters need the space. Without it
        // "\b" and "ar" would read as the unknown word \bar, and a text starting with a blank
        // would lose it as the delimiter.
        if (m_pendenteEspaco && !saida.startsWith(u'\\')) {
            m_corpo += u' ';
        }
        m_pendenteEspaco = false;
        m_corpo += saida;
        if (palavraDeControle)
            m_pendenteEspaco = true;
    }
}

// Writes the differences from the previous run, then the text. They hold across paragraphs too,
// because \pard resets paragraph properties and leaves character ones alone.
void Escritor::trecho(const Trecho& t)
{
    const FormatoCaractere& f = t.formato;
    const int fonte = indiceFonte(f.fonte);
    const double padrao = m_t.tamanhoPadrao > 0 ? m_t.tamanhoPadrao : 10;
    // \fs counts half points: 10.5 points gives \fs21. A size of 0 takes the default, or 10 when
    // that is not set either.
    const int tamanho = int(std::lround((f.tamanho > 0 ? f.tamanho : padrao) * 2));
    const int cor = indiceCor(f.cor);
    const int fundo = indiceCor(f.fundo);
    if (f.negrito != m_atual.negrito)
        palavra(f.negrito ? QStringLiteral("\\b") : QStringLiteral("\\b0"));
    if (f.italico != m_atual.italico)
        palavra(f.italico ? QStringLiteral("\\i") : QStringLiteral("\\i0"));
    if (f.sublinhado != m_atual.sublinhado)
        palavra(f.sublinhado ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone"));
    if (f.riscado != m_atual.riscado)
        palavra(f.riscado ? QStringLiteral("\\strike") : QStringLiteral("\\strike0"));
    if (f.posicao != m_atual.posicao)
        palavra(f.posicao < 0   ? QStringLiteral("\\sub")
                : f.posicao > 0 ? QStringLiteral("\\super")
                                : QStringLiteral("\\nosupersub"));
    // Font, size and colours are compared as resolved numbers, not as the run states them, so an
    // explicit default and an omitted one produce no control word between them.
    if (fonte != m_fonteAtual)
        palavra(QStringLiteral("\\f%1").arg(fonte));
    if (tamanho != m_tamanhoAtual)
        palavra(QStringLiteral("\\fs%1").arg(tamanho));
    if (cor != m_corAtual)
        palavra(QStringLiteral("\\cf%1").arg(cor));
    if (fundo != m_fundoAtual)
        palavra(QStringLiteral("\\highlight%1").arg(fundo));
    m_atual = f;
    m_fonteAtual = fonte;
    m_tamanhoAtual = tamanho;
    m_corAtual = cor;
    m_fundoAtual = fundo;
    texto(t.texto);
}

// \pard returns to the defaults first, which is why zero values and left alignment need no word of
// their own and nothing leaks from the paragraph before.
void Escritor::paragrafo(const Paragrafo& p)
{
    const FormatoParagrafo& f = p.formato;
    palavra(QStringLiteral("\\pard"));
    if (f.espacoAntes)
        palavra(QStringLiteral("\\sb%1").arg(f.espacoAntes));
    if (f.espacoDepois)
        palavra(QStringLiteral("\\sa%1").arg(f.espacoDepois));
    if (f.entrelinha) {
        palavra(QStringLiteral("\\sl%1").arg(f.entrelinha));
        palavra(QStringLiteral("\\slmult%1").arg(f.entrelinhaMultipla ? 1 : 0));
    }
    if (f.recuoEsquerdo)
        palavra(QStringLiteral("\\li%1").arg(f.recuoEsquerdo));
    if (f.recuoDireito)
        palavra(QStringLiteral("\\ri%1").arg(f.recuoDireito));
    if (f.recuoPrimeiraLinha)
        palavra(QStringLiteral("\\fi%1").arg(f.recuoPrimeiraLinha));
    for (const Tabulacao& t : f.tabulacoes) {
        // The kind goes before the \tx it applies to; a left tab has none, being the default.
        if (t.tipo == Tabulacao::Tipo::Direita)
            palavra(QStringLiteral("\\tqr"));
        else if (t.tipo == Tabulacao::Tipo::Centro)
            palavra(QStringLiteral("\\tqc"));
        else if (t.tipo == Tabulacao::Tipo::Decimal)
            palavra(QStringLiteral("\\tqdec"));
        palavra(QStringLiteral("\\tx%1").arg(t.posicao));
    }
    switch (f.alinhamento) {
    case Alinhamento::Direita:
        palavra(QStringLiteral("\\qr"));
        break;
    case Alinhamento::Centro:
        palavra(QStringLiteral("\\qc"));
        break;
    case Alinhamento::Justificado:
        palavra(QStringLiteral("\\qj"));
        break;
    case Alinhamento::Esquerda:
        break;
    }
    for (const Trecho& t : p.trechos)
        trecho(t);
    palavra(QStringLiteral("\\par"));
    // The line feed ends \par and is not text to an RTF reader, so no space is pending; one
    // written here would become part of the next paragraph.
    m_corpo += u'\n';
    m_pendenteEspaco = false;
}

// The default font is registered before the body so that it gets index 0, the one \deff0 names.
// The body must precede the header text because the tables are complete only after the last run.
QString Escritor::escrever()
{
    // The first font is the document's default.
    indiceFonte(m_t.fontePadrao);
    for (const Paragrafo& p : m_t.paragrafos)
        paragrafo(p);

    QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046");
    // 720 twips is the format's own default and is left out.
    if (m_t.tabulacaoPadrao > 0 && m_t.tabulacaoPadrao != 720)
        s += QStringLiteral("\\deftab%1").arg(m_t.tabulacaoPadrao);
    s += QStringLiteral("{\\fonttbl");
    for (qsizetype i = 0; i < m_fontes.size(); ++i) {
        // Font names are written as the code page allows; braces and ';' cannot occur.
        QString nome = m_fontes[i];
        nome.remove(u'{').remove(u'}').remove(u';').remove(u'\\');
        QString esc;
        for (QChar c : nome) {
            if (c.unicode() < 0x80)
                esc += c;
            else
                esc += QStringLiteral("\\'%1").arg(uint(uchar(win1252::codificar(QStringView(&c, 1)).at(0))), 2, 16,
                                                   QChar(u'0'));
        }
        s += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(esc);
    }
    s += u'}';
    if (!m_cores.isEmpty()) {
        // The lone ";" is entry 0, the automatic colour, which keeps the table in step with
        // indiceCor. 0xFF8000 is written \red255\green128\blue0;.
        s += QStringLiteral("\n{\\colortbl ;");
        for (unsigned c : m_cores)
            s += QStringLiteral("\\red%1\\green%2\\blue%3;").arg((c >> 16) & 255).arg((c >> 8) & 255).arg(c & 255);
        s += u'}';
    }
    s += QStringLiteral("\n{\\*\\generator Nivo;}\\viewkind4\\uc1 \n");
    s += m_corpo;
    s += QStringLiteral("}\n");
    return s;
}

} // namespace

QString escrever(const Texto& texto)
{
    Escritor e(texto);
    return e.escrever();
}

} // namespace rtf
