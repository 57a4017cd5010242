/*
 * Converts the memo model to a QTextDocument and back, with a pair of functions for each level:
 * alignment, paragraph format, character format and whole document. Lengths go from twips to
 * pixels on the way in and are rounded back to whole twips on the way out. Loading replaces the
 * document's content and sets its defaults before inserting blocks; saving reads those defaults
 * first, because runs that state no font or size fall back on them. What the model has no place
 * for, such as images, is lost when a document is read back.
 */
#include "platform/text/rtf_documento.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <cmath>

namespace rtf {
namespace {

constexpr double TwipsPorPixel = 15.0; // 1440 twips an inch, 96 pixels an inch

// Rounds to the nearest twip, so a length that came from pixels() returns unchanged: 567 twips are
// 37.8 pixels and 567 again. Negative values, as in hanging indents, work the same way.
int twips(qreal pixels)
{
    return int(std::lround(pixels * TwipsPorPixel));
}
qreal pixels(int twips)
{
    return twips / TwipsPorPixel;
}

Qt::Alignment alinhamentoQt(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Direita:
        return Qt::AlignRight;
    case Alinhamento::Centro:
        return Qt::AlignHCenter;
    case Alinhamento::Justificado:
        return Qt::AlignJustify;
    case Alinhamento::Esquerda:
        break;
    }
    return Qt::AlignLeft;
}

// Tests single bits because the value may also carry vertical flags; with none of the three set it
// is left.
Alinhamento alinhamentoDe(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return Alinhamento::Direita;
    if (a & Qt::AlignHCenter)
        return Alinhamento::Centro;
    if (a & Qt::AlignJustify)
        return Alinhamento::Justificado;
    return Alinhamento::Esquerda;
}

// Zero values are left unset, which Qt reads back as 0, so formatoParagrafo restores them.
QTextBlockFormat formatoBloco(const FormatoParagrafo& f)
{
    QTextBlockFormat b;
    b.setAlignment(alinhamentoQt(f.alinhamento));
    if (f.recuoEsquerdo)
        b.setLeftMargin(pixels(f.recuoEsquerdo));
    if (f.recuoDireito)
        b.setRightMargin(pixels(f.recuoDireito));
    if (f.recuoPrimeiraLinha)
        b.setTextIndent(pixels(f.recuoPrimeiraLinha));
    if (f.espacoAntes)
        b.setTopMargin(pixels(f.espacoAntes));
    if (f.espacoDepois)
        b.setBottomMargin(pixels(f.espacoDepois));
    // The multiple flag is tested first, since only without it does the sign choose between
    // minimum and exact height. 276 gives 276 * 100 / 240 = 115 percent.
    if (f.entrelinha && f.entrelinhaMultipla)
        b.setLineHeight(f.entrelinha * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (f.entrelinha > 0)
        b.setLineHeight(pixels(f.entrelinha), QTextBlockFormat::MinimumHeight);
    else if (f.entrelinha < 0)
        b.setLineHeight(pixels(-f.entrelinha), QTextBlockFormat::FixedHeight);
    if (!f.tabulacoes.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const Tabulacao& t : f.tabulacoes) {
            switch (t.tipo) {
            case Tabulacao::Tipo::Direita:
                tabs.append(QTextOption::Tab(pixels(t.posicao), QTextOption::RightTab));
                break;
            case Tabulacao::Tipo::Centro:
                tabs.append(QTextOption::Tab(pixels(t.posicao), QTextOption::CenterTab));
                break;
            case Tabulacao::Tipo::Decimal:
                // The decimal tab aligns on a comma, the Brazilian decimal separator.
                tabs.append(QTextOption::Tab(pixels(t.posicao), QTextOption::DelimiterTab, QChar(u',')));
                break;
            case Tabulacao::Tipo::Esquerda:
                tabs.append(QTextOption::Tab(pixels(t.posicao), QTextOption::LeftTab));
                break;
            }
        }
        b.setTabPositions(tabs);
    }
    return b;
}

FormatoParagrafo formatoParagrafo(const QTextBlockFormat& b)
{
    FormatoParagrafo f;
    f.alinhamento = alinhamentoDe(b.alignment());
    f.recuoEsquerdo = twips(b.leftMargin());
    f.recuoDireito = twips(b.rightMargin());
    f.recuoPrimeiraLinha = twips(b.textIndent());
    f.espacoAntes = twips(b.topMargin());
    f.espacoDepois = twips(b.bottomMargin());
    switch (b.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // 100 percent is plain single spacing and stays 0, so a multiple of 240 comes back as no
        // spacing at all; 115 percent gives 276 again. The tolerance absorbs floating-point error.
        if (std::abs(b.lineHeight() - 100.0) > 1e-9) {
            f.entrelinha = int(std::lround(b.lineHeight() * 240.0 / 100.0));
            f.entrelinhaMultipla = true;
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        f.entrelinha = twips(b.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign is what marks an exact height in the model.
        f.entrelinha = -twips(b.lineHeight());
        break;
    // Single height, and the kinds the model cannot express, leave the spacing at 0.
    default:
        break;
    }
    for (const QTextOption::Tab& t : b.tabPositions()) {
        Tabulacao tab;
        tab.posicao = twips(t.position);
        switch (t.type) {
        case QTextOption::RightTab:
            tab.tipo = Tabulacao::Tipo::Direita;
            break;
        case QTextOption::CenterTab:
            tab.tipo = Tabulacao::Tipo::Centro;
            break;
        // The delimiter itself is not kept: whatever character the tab aligned on, it is a comma
        // after the next load.
        case QTextOption::DelimiterTab:
            tab.tipo = Tabulacao::Tipo::Decimal;
            break;
        case QTextOption::LeftTab:
            tab.tipo = Tabulacao::Tipo::Esquerda;
            break;
        }
        f.tabulacoes.push_back(tab);
    }
    return f;
}

// Font, size and colours are set only when the run states them, leaving the document's defaults in
// force otherwise. The on/off attributes are set even when off.
QTextCharFormat formatoChar(const FormatoCaractere& f)
{
    QTextCharFormat c;
    if (!f.fonte.isEmpty())
        c.setFontFamilies({f.fonte});
    if (f.tamanho > 0)
        c.setFontPointSize(f.tamanho);
    c.setFontWeight(f.negrito ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italico);
    c.setFontUnderline(f.sublinhado);
    c.setFontStrikeOut(f.riscado);
    if (f.cor)
        c.setForeground(QColor(QRgb(*f.cor | 0xFF000000u)));
    if (f.fundo)
        c.setBackground(QColor(QRgb(*f.fundo | 0xFF000000u)));
    if (f.posicao < 0)
        c.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else if (f.posicao > 0)
        c.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return c;
}

// Resolves font and size to actual values: what the format states, else those of `padrao`. A run
// loaded without a font therefore comes back naming the document's.
FormatoCaractere formatoCaractere(const QTextCharFormat& c, const QFont& padrao)
{
    FormatoCaractere f;
    const QStringList familias = c.fontFamilies().toStringList();
    if (!familias.isEmpty())
        f.fonte = familias.first();
    else if (c.hasProperty(QTextFormat::FontFamily))
        f.fonte = c.stringProperty(QTextFormat::FontFamily);
    else
        f.fonte = padrao.family();
    f.tamanho = c.hasProperty(QTextFormat::FontPointSize) ? c.fontPointSize() : padrao.pointSizeF();
    // A default font sized in pixels reports -1 points; 0 means "default size" in the model.
    if (f.tamanho <= 0)
        f.tamanho = 0;
    // Semi-bold and heavier weights count as bold and become plain bold on the next load.
    f.negrito = c.fontWeight() >= QFont::DemiBold;
    f.italico = c.fontItalic();
    f.sublinhado = c.fontUnderline();
    f.riscado = c.fontStrikeOut();
    // An unset brush has the style NoBrush, which keeps "automatic" apart from an explicit black.
    // The mask drops the alpha byte.
    if (c.foreground().style() != Qt::NoBrush)
        f.cor = unsigned(c.foreground().color().rgb()) & 0xFFFFFFu;
    if (c.background().style() != Qt::NoBrush)
        f.fundo = unsigned(c.background().color().rgb()) & 0xFFFFFFu;
    if (c.verticalAlignment() == QTextCharFormat::AlignSubScript)
        f.posicao = -1;
    else if (c.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        f.posicao = 1;
    return f;
}

} // namespace

// Replaces the content of `doc`. Without a default font in the text, the document keeps its own
// font and size.
void paraDocumento(const Texto& texto, QTextDocument& doc)
{
    doc.clear();
    if (!texto.fontePadrao.isEmpty()) {
        QFont f = doc.defaultFont();
        f.setFamily(texto.fontePadrao);
        if (texto.tamanhoPadrao > 0)
            f.setPointSizeF(texto.tamanhoPadrao);
        doc.setDefaultFont(f);
    }
    QTextOption opcao = doc.defaultTextOption();
    // Qt wants pixels here: 720 twips are 48.
    opcao.setTabStopDistance(pixels(texto.tabulacaoPadrao > 0 ? texto.tabulacaoPadrao : 720));
    doc.setDefaultTextOption(opcao);
    QTextCursor c(&doc);
    c.beginEditBlock();
    bool primeiro = true;
    for (const Paragrafo& p : texto.paragrafos) {
        const QTextBlockFormat bf = formatoBloco(p.formato);
        QTextCharFormat cf;
        if (!p.trechos.empty())
            cf = formatoChar(p.trechos.front().formato);
        // A cleared document still has one empty block. The first paragraph takes it over;
        // inserting a block for it would leave a blank line at the top.
        if (primeiro) {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(cf);
        } else {
            c.insertBlock(bf, cf);
        }
        primeiro = false;
        for (const Trecho& t : p.trechos)
            c.insertText(t.texto, formatoChar(t.formato));
    }
    c.endEditBlock();
}

Texto deDocumento(const QTextDocument& doc)
{
    Texto t;
    const QFont padrao = doc.defaultFont();
    t.fontePadrao = padrao.family();
    // A font sized in pixels has no point size, and the model's default of 10 stays.
    if (padrao.pointSizeF() > 0)
        t.tamanhoPadrao = padrao.pointSizeF();
    t.tabulacaoPadrao = twips(doc.defaultTextOption().tabStopDistance());
    // An empty document has one empty block; it gives a text without paragraphs instead of one
    // with a blank paragraph.
    if (doc.blockCount() == 1 && doc.begin().text().isEmpty())
        return t;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragrafo p;
        p.formato = formatoParagrafo(b.blockFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QString s = frag.text();
            // Qt holds an embedded object, such as an image, as this character; a fragment of
            // nothing else is then skipped as empty.
            s.remove(QChar::ObjectReplacementCharacter);
            if (s.isEmpty())
                continue;
            FormatoCaractere f = formatoCaractere(frag.charFormat(), padrao);
            // Qt splits fragments on any difference in format, including properties the model
            // ignores. Neighbours that look equal here are joined, so runs do not multiply on each
            // load and save.
            if (!p.trechos.empty() && p.trechos.back().formato == f)
                p.trechos.back().texto += s;
            else
                p.trechos.push_back(Trecho{s, std::move(f)});
        }
        t.paragrafos.push_back(std::move(p));
    }
    return t;
}

void lerDocumento(QStringView rtfOuTexto, QTextDocument& doc)
{
    paraDocumento(ler(rtfOuTexto), doc);
}

QString escreverDocumento(const QTextDocument& doc)
{
    return escrever(deDocumento(doc));
}

// Changes only the alignment: setBlockFormat replaces the whole format, so each block's own is
// copied and modified to keep its margins and tabs. The edit block around the loop makes it a
// single undo step.
void alinharTudo(QTextDocument& doc, Alinhamento alinhamento)
{
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor bc(b);
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(alinhamentoQt(alinhamento));
        bc.setBlockFormat(f);
    }
    c.endEditBlock();
}

} // namespace rtf
