// The RTF reader: a tokenizer and a small interpreter with a stack of group
// states. Destinations outside the subset (pictures, style sheets, document
// information, list tables, field instructions, anything marked \*) are skipped
// whole; their text never reaches the paragraphs.
#include "platform/text/rtf.h"
#include "platform/text/win1252.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <algorithm>
#include <unordered_map>

namespace rtf {
namespace {

// Where the characters of the current group go: to the paragraphs, nowhere, or to the font or
// colour table. It lives in Estado, so nested groups inherit it and the closing brace brings back
// the outer value.
enum class Destino { Texto, Ignorar, TabelaFontes, TabelaCores };

// What a group inherits and gives back. abrirGrupo copies the top state and fecharGrupo drops the
// copy, so in "{\b a}b" the "a" is bold and the "b" is not. What must outlive a group, such as the
// tables and the paragraph being built, is kept in Leitor.
struct Estado {
    Destino destino = Destino::Texto;
    FormatoCaractere caractere;
    // It is -1 until a \f names a font, and again after \plain; paginaAtual and textoStr then go
    // by the font of \deff.
    int fonte = -1; // index into the font table
    FormatoParagrafo paragrafo;
    // Kind of the next tab stop. The stop that uses it puts it back to left: "\tqr\tx2000\tx3000"
    // gives a right stop and a left one.
    Tabulacao::Tipo proximaTab = Tabulacao::Tipo::Esquerda;
    int pularUnicode = 1; // \ucN: fallback characters after \uN
};

// The charset decides how the font's \'hh bytes are decoded. The name arrives last, with the ';'
// or the closing brace.
struct FonteTabela {
    QString nome;
    int charset = 0;
};

// Code page of a font charset; 0 means "the document's".
int paginaDoCharset(int charset)
{
    // A charset not listed, 0 included, gives 0, and paginaAtual falls back on the document: with
    // \ansicpg1251 and \fcharset0 the bytes are read as 1251.
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// The decoder's name of a code page other than 1252.
QByteArray nomePagina(int pagina)
{
    // The cases are the pages whose names do not follow the "windows-N" pattern; the default
    // builds the others, so 1251 gives "windows-1251". An unknown name is no error here, as
    // decodificar tests the decoder it gets.
    switch (pagina) {
    case 10000:
        return "macintosh";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    default:
        return "windows-" + QByteArray::number(pagina);
    }
}

// Gives -1 for anything but a hex digit, which is how simbolo notices a cut-off escape.
int hexa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Destinations whose content is never text of the memo.
const QSet<QString>& destinosIgnorados()
{
    // Compared with the first word of a group only, and case counts. A destination marked \* needs
    // no entry, since the mark alone makes palavra skip it.
    static const QSet<QString> s = {
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("annotation"),
        QStringLiteral("fldinst"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("revtbl"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("generator"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("pn"),
        QStringLiteral("pnseclvl"),
        QStringLiteral("pntxta"),
        QStringLiteral("pntxtb"),
        QStringLiteral("template"),
        QStringLiteral("userprops"),
        QStringLiteral("docvar"),
        QStringLiteral("ftnsep"),
        QStringLiteral("ftnsepc"),
        QStringLiteral("aftnsep"),
        QStringLiteral("aftnsepc"),
        QStringLiteral("nonshppict"),
        QStringLiteral("shp"),
        QStringLiteral("shpinst"),
        QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),
        QStringLiteral("pgdsctbl"),
        QStringLiteral("filetbl"),
        QStringLiteral("mmathPr"),
        QStringLiteral("falt"),
        QStringLiteral("panose"),
        QStringLiteral("operator"),
        QStringLiteral("author"),
        QStringLiteral("title"),
        QStringLiteral("subject"),
        QStringLiteral("keywords"),
        QStringLiteral("comment"),
        QStringLiteral("doccomm"),
        QStringLiteral("company"),
        QStringLiteral("creatim"),
        QStringLiteral("revtim"),
        QStringLiteral("printim"),
        QStringLiteral("buptim"),
    };
    return s;
}

class Leitor {
public:
    // Keeps a view of the text, so the characters must stay alive until ler returns.
    explicit Leitor(QStringView fonte) : m_s(fonte) {}

    Texto ler();

private:
    // Tokens
    void controle();
    void palavra(const QString& w, bool temParam, int param);
    void simbolo(QChar c);
    void abrirGrupo();
    void fecharGrupo();

    // Text
    void textoChar(QChar c);
    void textoStr(const QString& s);
    void byteEscapado(int b);
    void descarregarBytes();
    void fimParagrafo();
    void fecharParagrafo();
    bool consumirFallback(); // true when the character is a \u fallback to drop

    int paginaAtual() const;
    // Bytes of a code page; each page's decoder is made once per memo (a memo
    // may switch pages at every escaped byte).
    QString decodificar(const QByteArray& bytes, int pagina);
    FormatoCaractere caracterePadrao() const;

    QStringView m_s;
    qsizetype m_i = 0;
    // The group states; a copy is small (the tab stops and the font name are
    // shared until changed).
    std::vector<Estado> m_pilha{Estado{}};
    // fecharGrupo counts these off before it pops a state, so that each '}' of a memo nested too
    // deep still meets its own '{'.
    int m_gruposAlem = 0; // groups open beyond GruposMaximos
    // The stack is never empty: it starts with one state, and fecharGrupo leaves the last one even
    // when there are more '}' than '{'.
    Estado& e() { return m_pilha.back(); }
    const Estado& e() const { return m_pilha.back(); }

    bool m_asteriscoPendente = false; // "\*" seen at the start of this group
    bool m_inicioGrupo = false;       // no token yet in the group just opened
    int m_pularRestante = 0;          // fallback characters still to skip

    int m_paginaDoc = 1252;
    int m_fontePadrao = 0;
    QHash<int, FonteTabela> m_fontes;
    int m_fonteTabelaAtual = -1;
    QString m_nomeFonteAtual;
    // Indexed by position in the table, as \cf and \highlight count. An entry without components
    // is nullopt, meaning no colour of its own.
    std::vector<std::optional<unsigned>> m_cores;
    int m_r = 0, m_g = 0, m_b = 0;
    // Tells black, written \red0\green0\blue0;, from an empty entry, as both leave the components
    // at 0.
    bool m_corTemComponente = false;
    int m_tabPadrao = 720;

    std::unordered_map<int, QStringDecoder> m_decodificadores;
    QByteArray m_bytes; // pending \'hh bytes
    // The page of everything in m_bytes; byteEscapado flushes the bytes before it changes.
    int m_paginaBytes = 0;

    Texto m_texto;
    Paragrafo m_paragrafo;
};

// What \plain goes back to. The default font is looked up by number at each call, because \deff
// normally comes before the table that names the font; with no entry the name stays empty.
FormatoCaractere Leitor::caracterePadrao() const
{
    FormatoCaractere f;
    f.tamanho = 12; // the format's default size
    const auto it = m_fontes.constFind(m_fontePadrao);
    if (it != m_fontes.constEnd())
        f.fonte = it->nome;
    return f;
}

QString Leitor::decodificar(const QByteArray& bytes, int pagina)
{
    if (pagina == 1252 || pagina <= 0)
        return win1252::decodificar(bytes);
    auto it = m_decodificadores.find(pagina);
    // A decoder that Qt cannot supply is stored as well, so its name is tried once and later calls
    // go straight to the 1252 fallback.
    if (it == m_decodificadores.end())
        it = m_decodificadores.emplace(pagina, QStringDecoder(nomePagina(pagina).constData())).first;
    QStringDecoder& dec = it->second;
    if (!dec.isValid())
        return win1252::decodificar(bytes);
    // The decoder serves unrelated pieces of text. Without the reset, a lead byte left at the end
    // of one piece would join the first byte of the next.
    dec.resetState();
    return dec.decode(bytes);
}

// With no \f in force the default font's charset decides. A font number missing from the table, or
// a charset without a page, leads to the document's page.
int Leitor::paginaAtual() const
{
    const auto it = m_fontes.constFind(e().fonte < 0 ? m_fontePadrao : e().fonte);
    if (it != m_fontes.constEnd()) {
        const int p = paginaDoCharset(it->charset);
        if (p)
            return p;
    }
    return m_paginaDoc;
}

// Consumes the whole text and then closes what is still open. Meant for one call, since the result
// is moved out of m_texto at the end.
Texto Leitor::ler()
{
    while (m_i < m_s.size()) {
        const QChar c = m_s[m_i];
        if (c == u'\\') {
            controle();
        } else if (c == u'{') {
            ++m_i;
            abrirGrupo();
        } else if (c == u'}') {
            ++m_i;
            fecharGrupo();
        } else if (c == u'\r' || c == u'\n') {
            // Raw line breaks are layout of the file, not text. They leave m_inicioGrupo set, so
            // "{" and "\fonttbl" may stand on different lines, and they do not flush m_bytes, so a
            // break between two \'hh escapes does not split a two-byte character.
            ++m_i;
        } else {
            ++m_i;
            m_inicioGrupo = false;
            if (e().destino == Destino::Texto && consumirFallback())
                continue;
            textoChar(c);
        }
    }
    // Bytes at the very end have no later token to flush them, and they may be all the text the
    // last paragraph has, so this comes before the test below.
    descarregarBytes();
    // Text after the last \par is a final paragraph of its own.
    if (!m_paragrafo.trechos.empty() && e().destino == Destino::Texto) {
        // At the limit the remainder may not open another paragraph, so it joins the last one
        // after a line separator. The separator copies the first run's format before the loop
        // moves the runs away.
        if (m_texto.paragrafos.size() >= std::size_t(ParagrafosMaximos)) {
            Paragrafo& ultimo = m_texto.paragrafos.back();
            ultimo.trechos.push_back(Trecho{QString(QChar(0x2028)), m_paragrafo.trechos.front().formato});
            for (Trecho& t : m_paragrafo.trechos)
                ultimo.trechos.push_back(std::move(t));
        } else {
            fecharParagrafo();
        }
    }
    m_texto.tabulacaoPadrao = m_tabPadrao;
    m_texto.tamanhoPadrao = 12; // the format's default size
    // Looked up at the end, when the whole font table has been read. Without a named default font,
    // fontePadrao keeps the value it started with.
    const auto it = m_fontes.constFind(m_fontePadrao);
    if (it != m_fontes.constEnd() && !it->nome.isEmpty())
        m_texto.fontePadrao = it->nome;
    return std::move(m_texto);
}

void Leitor::abrirGrupo()
{
    descarregarBytes();
    // The stack begins with one state, so GruposMaximos groups get a state of their own; deeper
    // ones use the innermost and are just counted.
    if (int(m_pilha.size()) > GruposMaximos)
        ++m_gruposAlem;
    else
        m_pilha.push_back(m_pilha.back());
    m_inicioGrupo = true;
    m_asteriscoPendente = false;
    m_pularRestante = 0;
}

// What depends on the inner state comes before the pop: the flush, which formats the bytes with
// it, and the check for an unfinished font entry.
void Leitor::fecharGrupo()
{
    descarregarBytes();
    // After a normal entry the ';' has emptied the name, so this does not fire. Nor does it for a
    // {\*\falt ...} inside an entry: that group is skipped text, and the outer name goes on being
    // collected.
    if (e().destino == Destino::TabelaFontes && m_fonteTabelaAtual >= 0 && !m_nomeFonteAtual.trimmed().isEmpty()) {
        // A font entry closed without its ';'.
        m_fontes[m_fonteTabelaAtual].nome = m_nomeFonteAtual.trimmed();
        m_nomeFonteAtual.clear();
    }
    if (m_gruposAlem > 0)
        --m_gruposAlem;
    else if (m_pilha.size() > 1)
        m_pilha.pop_back();
    m_inicioGrupo = false;
    m_asteriscoPendente = false;
    m_pularRestante = 0;
}

// A letter starts a control word, with an optional signed number and one delimiting space;
// anything else is a one-character symbol. "\fs24 x" calls palavra with "fs" and 24 and leaves m_i
// on the "x".
void Leitor::controle()
{
    ++m_i; // the backslash
    if (m_i >= m_s.size())
        return;
    const QChar c = m_s[m_i];
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
        const qsizetype ini = m_i;
        // A word ends after 32 letters; letters beyond that stay for ler, which takes them as
        // text.
        while (m_i < m_s.size() && m_i - ini < 32) {
            const QChar d = m_s[m_i];
            if (!((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z')))
                break;
            ++m_i;
        }
        const QString w = m_s.mid(ini, m_i - ini).toString();
        bool temParam = false;
        int param = 0;
        bool negativo = false;
        // The '-' belongs to the word when a digit follows it; in "\b-x" it is text.
        if (m_i < m_s.size() && m_s[m_i] == u'-' && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit()) {
            negativo = true;
            ++m_i;
        }
        long long v = 0;
        int digitos = 0;
        while (m_i < m_s.size() && m_s[m_i].isDigit() && m_s[m_i].unicode() < 128) {
            // Ten digits fit easily in v, and later ones are consumed without being added, so a
            // number of any length cannot overflow. 99999999999 is cut to 9999999999 and then
            // clamped to 2147483647.
            if (digitos < 10)
                v = v * 10 + (m_s[m_i].unicode() - u'0');
            ++digitos;
            ++m_i;
        }
        if (digitos) {
            temParam = true;
            // The range is symmetric so that the negated value fits an int too.
            v = std::clamp(v, -2147483647LL, 2147483647LL);
            param = int(negativo ? -v : v);
        }
        // One space delimits the word and the next is text: "\b  x" still has a space before the
        // "x". For \bin, the data begins right after it.
        if (m_i < m_s.size() && m_s[m_i] == u' ')
            ++m_i;
        palavra(w, temParam, param);
    } else {
        ++m_i;
        simbolo(c);
    }
}

// Callers ask this for each token that may stand in a fallback: a literal character, a \'hh
// escape, a symbol or a control word. Each counts as one unit, whatever its length.
bool Leitor::consumirFallback()
{
    if (m_pularRestante > 0) {
        --m_pularRestante;
        return true;
    }
    return false;
}

void Leitor::simbolo(QChar c)
{
    // m_inicioGrupo is left set here, since palavra must still see the next word as the first of
    // its group.
    if (c == u'*') {
        // "\*" marks the group it opens as a destination to skip when unknown.
        if (m_inicioGrupo)
            m_asteriscoPendente = true;
        return;
    }
    m_inicioGrupo = false;
    if (c == u'\'') {
        const int alto = m_i < m_s.size() ? hexa(m_s[m_i]) : -1;
        const int baixo = m_i + 1 < m_s.size() ? hexa(m_s[m_i + 1]) : -1;
        const int b = (alto < 0 || baixo < 0) ? -1 : alto * 16 + baixo;
        if (b < 0) { // a cut-off escape: drop it
            m_i = std::min<qsizetype>(m_i + 2, m_s.size());
            return;
        }
        // The digits are passed before the fallback test, so that a dropped escape goes whole and
        // they do not turn up as text.
        m_i += 2;
        if (consumirFallback())
            return;
        byteEscapado(b);
        return;
    }
    if (consumirFallback())
        return;
    switch (c.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        textoChar(c);
        break;
    case u'~':
        textoChar(QChar(0x00A0));
        break;
    case u'_':
        textoChar(QChar(0x2011));
        break;
    case u'-':
        break; // optional hyphen
    // A backslash right before a line break means the same as \par.
    case u'\n':
    case u'\r':
        fimParagrafo();
        break;
    case u'\t':
        textoChar(QChar(u'\t'));
        break;
    default:
        break;
    }
}

void Leitor::palavra(const QString& w, bool temParam, int param)
{
    // Both marks hold for one token, so they are copied and cleared whatever the word turns out to
    // be.
    const bool inicio = m_inicioGrupo;
    const bool asterisco = m_asteriscoPendente;
    m_inicioGrupo = false;
    m_asteriscoPendente = false;
    Estado& s = e();

    if (s.destino == Destino::Ignorar) {
        // Binary data has to be jumped over even in a skipped group: braces among its characters
        // would upset the nesting.
        if (w == u"bin" && temParam && param > 0)
            m_i = std::min<qsizetype>(m_i + param, m_s.size());
        return;
    }

    // A destination opens a group.
    if (inicio) {
        // The two tables are tested before the \* mark, so they are read even when marked.
        if (w == u"fonttbl") {
            s.destino = Destino::TabelaFontes;
            return;
        }
        if (w == u"colortbl") {
            s.destino = Destino::TabelaCores;
            m_corTemComponente = false;
            return;
        }
        if (asterisco || destinosIgnorados().contains(w)) {
            s.destino = Destino::Ignorar;
            return;
        }
    }

    if (s.destino == Destino::TabelaFontes) {
        if (w == u"f" && temParam) {
            m_fonteTabelaAtual = param;
            m_nomeFonteAtual.clear();
            // A repeated number starts an empty entry. \fcharset goes to the entry made by the
            // last \f, so it has to come after it.
            m_fontes.insert(param, FonteTabela{});
        } else if (w == u"fcharset" && m_fonteTabelaAtual >= 0) {
            m_fontes[m_fonteTabelaAtual].charset = param;
        }
        return;
    }
    if (s.destino == Destino::TabelaCores) {
        if (w == u"red") {
            m_r = param;
            m_corTemComponente = true;
        } else if (w == u"green") {
            m_g = param;
            m_corTemComponente = true;
        } else if (w == u"blue") {
            m_b = param;
            m_corTemComponente = true;
        }
        return;
    }

    // Unicode characters and their fallback.
    if (w == u"u" && temParam) {
        if (consumirFallback())
            return;
        descarregarBytes();
        const int u = param < 0 ? param + 65536 : param;
        textoChar(QChar(char16_t(u)));
        m_pularRestante = s.pularUnicode;
        return;
    }
    if (w == u"uc") {
        s.pularUnicode = std::max(0, param);
        return;
    }
    if (consumirFallback())
        return;

    FormatoCaractere& f = s.caractere;
    FormatoParagrafo& p = s.paragrafo;
    // For the on/off words: "\b" and "\b1" switch on, "\b0" switches off.
    const bool liga = !temParam || param != 0;

    // Document
    if (w == u"ansicpg") {
        if (temParam && param > 0)
            m_paginaDoc = param;
    } else if (w == u"mac")
        m_paginaDoc = 10000;
    else if (w == u"pc")
        m_paginaDoc = 437;
    else if (w == u"pca")
        m_paginaDoc = 850;
    else if (w == u"deff") {
        m_fontePadrao = param;
    } else if (w == u"deftab") {
        if (param > 0)
            m_tabPadrao = param;
    }
    // Paragraphs
    else if (w == u"par")
        fimParagrafo();
    else if (w == u"pard") {
        // Resets the paragraph alone; bold, font and size go on until \plain.
        p = FormatoParagrafo{};
        s.proximaTab = Tabulacao::Tipo::Esquerda;
    } else if (w == u"ql")
        p.alinhamento = Alinhamento::Esquerda;
    else if (w == u"qr")
        p.alinhamento = Alinhamento::Direita;
    else if (w == u"qc")
        p.alinhamento = Alinhamento::Centro;
    else if (w == u"qj" || w == u"qd")
        p.alinhamento = Alinhamento::Justificado;
    else if (w == u"li")
        p.recuoEsquerdo = param;
    else if (w == u"ri")
        p.recuoDireito = param;
    else if (w == u"fi")
        p.recuoPrimeiraLinha = param;
    else if (w == u"sb")
        p.espacoAntes = param;
    else if (w == u"sa")
        p.espacoDepois = param;
    else if (w == u"sl") {
        p.entrelinha = param;
        if (!temParam || param == 0)
            p.entrelinhaMultipla = false;
    } else if (w == u"slmult")
        p.entrelinhaMultipla = param != 0;
    else if (w == u"tqr")
        s.proximaTab = Tabulacao::Tipo::Direita;
    else if (w == u"tqc")
        s.proximaTab = Tabulacao::Tipo::Centro;
    else if (w == u"tqdec")
        s.proximaTab = Tabulacao::Tipo::Decimal;
    else if (w == u"tx" || w == u"tb") {
        // In order as it comes, after the stops at the same position.
        if (p.tabulacoes.size() < TabulacoesMaximas) {
            // upper_bound keeps the list sorted: with stops at 720 and 1440, another \tx720 goes
            // between them. Stops past the limit are dropped.
            const auto onde = std::upper_bound(p.tabulacoes.cbegin(), p.tabulacoes.cend(), param,
                                               [](int pos, const Tabulacao& t) { return pos < t.posicao; });
            p.tabulacoes.insert(onde, Tabulacao{param, s.proximaTab});
        }
        // Done even when the stop was dropped, or its kind would pass to the next one.
        s.proximaTab = Tabulacao::Tipo::Esquerda;
    }
    // Special characters
    else if (w == u"tab" || w == u"cell")
        textoChar(QChar(u'\t'));
    else if (w == u"line")
        textoChar(QChar(0x2028));
    else if (w == u"row" || w == u"page" || w == u"sect")
        fimParagrafo();
    else if (w == u"lquote")
        textoChar(QChar(0x2018));
    else if (w == u"rquote")
        textoChar(QChar(0x2019));
    else if (w == u"ldblquote")
        textoChar(QChar(0x201C));
    else if (w == u"rdblquote")
        textoChar(QChar(0x201D));
    else if (w == u"bullet")
        textoChar(QChar(0x2022));
    else if (w == u"endash")
        textoChar(QChar(0x2013));
    else if (w == u"emdash")
        textoChar(QChar(0x2014));
    else if (w == u"enspace" || w == u"emspace" || w == u"qmspace")
        textoChar(QChar(u' '));
    // Characters
    else if (w == u"plain") {
        f = caracterePadrao();
        // Without this, \'hh bytes after \plain would still be decoded with the charset of the
        // earlier font.
        s.fonte = -1;
    } else if (w == u"b")
        f.negrito = liga;
    else if (w == u"i")
        f.italico = liga;
    else if (w == u"ul" || w == u"uld" || w == u"uldb" || w == u"ulw" || w == u"uldash" || w == u"ulth" ||
             w == u"ulwave")
        f.sublinhado = liga;
    else if (w == u"ulnone")
        f.sublinhado = false;
    else if (w == u"strike")
        f.riscado = liga;
    else if (w == u"sub")
        f.posicao = -1;
    else if (w == u"super")
        f.posicao = 1;
    else if (w == u"nosupersub")
        f.posicao = 0;
    else if (w == u"fs")
        f.tamanho = temParam && param > 0 ? param / 2.0 : 12;
    else if (w == u"f" && temParam) {
        // The number is kept beside the name because paginaAtual needs the charset. An unknown
        // number leaves the name empty, and textoStr puts the default font in its place only when
        // no font number is set.
        s.fonte = param;
        const auto it = m_fontes.constFind(param);
        f.fonte = it != m_fontes.constEnd() ? it->nome : QString();
    } else if (w == u"cf") {
        // Index 0 means no colour of its own whatever the table holds, and an index past the end
        // is treated the same way. \cf1 takes the second entry.
        f.cor = (param > 0 && param < int(m_cores.size())) ? m_cores[param] : std::nullopt;
    } else if (w == u"highlight" || w == u"cb" || w == u"chcbpat") {
        f.fundo = (param > 0 && param < int(m_cores.size())) ? m_cores[param] : std::nullopt;
    } else if (w == u"bin" && temParam && param > 0) {
        // Stops at the end of the text when the count claims more data than there is.
        m_i = std::min<qsizetype>(m_i + param, m_s.size());
    }
    // Anything else (\lang, \viewkind, \nouicompat, \sectd ...) changes nothing here.
}

// In the tables a ';' closes an entry. In text the pending bytes go first, so that the characters
// keep their order.
void Leitor::textoChar(QChar c)
{
    const Destino d = e().destino;
    if (d == Destino::Ignorar)
        return;
    if (d == Destino::TabelaFontes) {
        if (c == u';') {
            if (m_fonteTabelaAtual >= 0)
                m_fontes[m_fonteTabelaAtual].nome = m_nomeFonteAtual.trimmed();
            m_nomeFonteAtual.clear();
        } else {
            m_nomeFonteAtual.append(c);
        }
        return;
    }
    if (d == Destino::TabelaCores) {
        if (c == u';') {
            // The masks keep each component to one byte: \red255\green128\blue0; gives 0xFF8000.
            // Empty entries are pushed too, or later colours would shift and \cf would pick the
            // wrong one.
            m_cores.push_back(m_corTemComponente ? std::optional<unsigned>(
                                                       unsigned((m_r & 255) << 16 | (m_g & 255) << 8 | (m_b & 255)))
                                                 : std::nullopt);
            // Otherwise an entry naming just \red would take green and blue from the one before.
            m_r = m_g = m_b = 0;
            m_corTemComponente = false;
        }
        return;
    }
    descarregarBytes();
    textoStr(QString(c));
}

// Joins the last run when the format is equal, so text arriving one character at a time still
// makes a single run.
void Leitor::textoStr(const QString& s)
{
    // Until a run names its font and size, it has the document's default font
    // and the format's default size.
    FormatoCaractere f = e().caractere;
    // The defaults go into the copy, before the comparison below; the group's state still says
    // that no font was named.
    if (f.fonte.isEmpty() && e().fonte < 0) {
        const auto it = m_fontes.constFind(m_fontePadrao);
        if (it != m_fontes.constEnd())
            f.fonte = it->nome;
    }
    if (f.tamanho <= 0)
        f.tamanho = 12;
    if (!m_paragrafo.trechos.empty() && m_paragrafo.trechos.back().formato == f)
        m_paragrafo.trechos.back().texto += s;
    else
        m_paragrafo.trechos.push_back(Trecho{s, f});
}

// Collects the byte instead of decoding it at once, because a character may take two: under
// Shift_JIS, \'82\'a0 is the single character U+3042.
void Leitor::byteEscapado(int b)
{
    const Destino d = e().destino;
    if (d == Destino::Ignorar || d == Destino::TabelaCores)
        return;
    const int pagina = paginaAtual();
    if (!m_bytes.isEmpty() && pagina != m_paginaBytes)
        descarregarBytes();
    m_paginaBytes = pagina;
    m_bytes.append(char(b));
}

// The text takes the state in force at this moment, which is why the group functions call this
// before they touch the stack.
void Leitor::descarregarBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString s = decodificar(m_bytes, m_paginaBytes);
    m_bytes.clear();
    // Font names may contain escaped bytes as well.
    if (e().destino == Destino::TabelaFontes)
        m_nomeFonteAtual += s;
    else if (e().destino == Destino::Texto)
        textoStr(s);
}

void Leitor::fimParagrafo()
{
    descarregarBytes();
    // simbolo can come here from a table or a skipped group, where a break makes no paragraph.
    if (e().destino != Destino::Texto)
        return;
    if (m_texto.paragrafos.size() >= std::size_t(ParagrafosMaximos)) {
        // Past the last paragraph a memo may have: breaks are line breaks of the
        // text that the end joins to that paragraph.
        textoStr(QString(QChar(0x2028)));
        return;
    }
    fecharParagrafo();
}

// The format is the one in force when the paragraph ends: in "a\qc b\par" the whole paragraph is
// centred. One without runs is stored too, as an empty line.
void Leitor::fecharParagrafo()
{
    m_paragrafo.formato = e().paragrafo;
    m_texto.paragrafos.push_back(std::move(m_paragrafo));
    m_paragrafo = Paragrafo{};
}

// One paragraph per line, without runs when the line is empty. "a\r\nb\n" gives two paragraphs,
// and empty input gives none.
Texto textoSimples(QStringView s)
{
    // Plain text names no font: it takes whatever the document or the report has.
    Texto t;
    t.fontePadrao.clear();
    t.tamanhoPadrao = 0;
    if (s.isEmpty())
        return t;
    QString norm = s.toString();
    // The pair has to go first; replacing '\r' before it would turn each CRLF into two breaks.
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    norm.replace(u'\r', u'\n');
    const QStringList linhas = norm.split(u'\n');
    for (const QString& l : linhas) {
        Paragrafo p;
        if (!l.isEmpty())
            p.trechos.push_back(Trecho{l, FormatoCaractere{}});
        t.paragrafos.push_back(std::move(p));
    }
    // A final line break ends the last line; it does not open an empty one.
    if (norm.endsWith(u'\n'))
        t.paragrafos.pop_back();
    return t;
}

} // namespace

// Looks at the start alone, past white space and one byte-order mark.
bool ehRtf(QStringView texto)
{
    QStringView t = texto.trimmed();
    if (t.startsWith(QChar(0xFEFF)))
        t = t.mid(1);
    return t.startsWith(QStringLiteral("{\\rtf"));
}

Texto ler(QStringView rtfOuTexto)
{
    if (!ehRtf(rtfOuTexto))
        return textoSimples(rtfOuTexto);
    // The same trimming as in ehRtf, so that Leitor starts on the '{'. Plain text went on
    // untrimmed above, as its spaces and blank lines count.
    QStringView t = rtfOuTexto.trimmed();
    if (t.startsWith(QChar(0xFEFF)))
        t = t.mid(1);
    Leitor l(t);
    return l.ler();
}

Texto ler(QByteArrayView bytes)
{
    // Raw bytes above 0x7F are rare in RTF (the writers escape them); they are
    // read as Windows-1252, the code page of every installation of the suite.
    const QString texto = win1252::decodificar(bytes);
    // texto has to live through this call, since the reader works on a view of it.
    return ler(QStringView(texto));
}

QString textoPlano(QStringView rtfOuTexto)
{
    return ler(rtfOuTexto).textoPlano();
}

} // namespace rtf
