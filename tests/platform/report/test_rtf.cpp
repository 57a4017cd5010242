// The RTF codec: the reader on the subset a rich-edit control writes, the
// writer, round trips through the text model and through QTextDocument, and
// memos in the style WordPad and LibreOffice write.
#include "platform/text/rtf.h"
#include "platform/text/rtf_documento.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <cctype>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <gtest/gtest.h>

using namespace rtf;

namespace {

// A memo with the header a rich-edit control writes, around `corpo`.
QString memo(const QString& corpo)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046"
                          "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset238 Arial CE;}"
                          "{\\f2\\fnil\\fcharset0 Courier New;}}\r\n"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
                          "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n") +
           corpo + QStringLiteral("}\r\n");
}

// NIVO_FIXTURES_RTF has to be a string literal holding the fixture folder, because QStringLiteral
// takes nothing else.
QString fixture(const QString& nome)
{
    return QDir(QStringLiteral(NIVO_FIXTURES_RTF)).filePath(nome);
}

// Flattens the runs of all paragraphs in reading order. The pointers lead into `t`, so it must
// outlive the result and keep its vectors unchanged.
std::vector<const Trecho*> trechos(const Texto& t)
{
    std::vector<const Trecho*> r;
    for (const Paragrafo& p : t.paragrafos)
        for (const Trecho& tr : p.trechos)
            r.push_back(&tr);
    return r;
}

// Returns the first run whose text contains `pedaco`, or null. A phrase split by a format change
// is not found, so callers search for words that lie within one run. The pointer belongs to `t`.
const Trecho* trechoCom(const Texto& t, const QString& pedaco)
{
    for (const Trecho* tr : trechos(t))
        if (tr->texto.contains(pedaco))
            return tr;
    return nullptr;
}

} // namespace

// One row of the plain text table: `corpo` is wrapped by memo() before reading, and `esperado` is
// the text without its formatting, paragraphs joined by a line feed.
struct CasoTexto {
    // Also becomes part of the test's name through nomeDoCaso, so two rows must still differ once
    // punctuation and spaces are replaced.
    const char* nome;
    QString corpo;
    QString esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoTexto. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoTexto& c, std::ostream* os)
{
    *os << c.nome;
}

class LeituraTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(LeituraTexto, TextoPlano)
{
    const CasoTexto& c = GetParam();
    EXPECT_EQ(textoPlano(memo(c.corpo)), c.esperado) << c.nome;
}

// GoogleTest accepts only letters, digits and underscores in these names, so "campo: so o
// resultado" becomes "campo__so_o_resultado". The cast matters because isalnum is undefined for
// negative char values.
std::string nomeDoCaso(const ::testing::TestParamInfo<CasoTexto>& info)
{
    std::string n;
    for (const char* c = info.param.nome; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, LeituraTexto,
    ::testing::Values(
        CasoTexto{"paragrafos", QStringLiteral("\\pard um\\par dois\\par\r\n"), QStringLiteral("um\ndois")},
        CasoTexto{"ultimo sem par", QStringLiteral("um\\par dois"), QStringLiteral("um\ndois")},
        CasoTexto{"paragrafo vazio no meio", QStringLiteral("um\\par\\par dois\\par"), QStringLiteral("um\n\ndois")},
        CasoTexto{"escapes de pagina de codigo", QStringLiteral("Loca\\'e7\\'e3o \\'e0 vista \\'80 5\\par"),
                  QStringLiteral("Locação à vista € 5")},
        CasoTexto{"unicode com substituto", QStringLiteral("a \\u8805? b\\par"), QStringLiteral("a ≥ b")},
        CasoTexto{"unicode com substituto escapado", QStringLiteral("\\u352\\'8a!\\par"), QStringLiteral("Š!")},
        CasoTexto{"unicode negativo em par", QStringLiteral("\\u-10179?\\u-8704?\\par"), QStringLiteral("😀")},
        CasoTexto{"uc2 pula dois", QStringLiteral("{\\uc2\\u8364\\'80\\'80x}\\par"), QStringLiteral("€x")},
        CasoTexto{"charset 238 da fonte", QStringLiteral("{\\f1 \\'b9\\'e6}\\f0  \\'e9\\par"), QStringLiteral("ąć é")},
        CasoTexto{"simbolos", QStringLiteral("\\\\ \\{ \\} a\\~b c\\-d\\_e\\par"), QStringLiteral("\\ { } a b cd-e")},
        CasoTexto{"tab e quebra de linha", QStringLiteral("a\\tab b\\line c\\par"), QStringLiteral("a\tb\nc")},
        CasoTexto{"palavras de pontuacao",
                  QStringLiteral("\\lquote x\\rquote  \\ldblquote y\\rdblquote  \\endash  \\emdash  \\bullet\\par"),
                  QStringLiteral("‘x’ “y” – — •")},
        CasoTexto{"destinos ignorados",
                  QStringLiteral("{\\info{\\title T\\'edtulo}{\\author Fulano}}{\\stylesheet{\\s0 Normal;}}"
                                 "{\\*\\listtable{\\list x}}{\\pict\\pngblip 89504e470d0a}{\\*\\desconhecido lixo}"
                                 "texto\\par"),
                  QStringLiteral("texto")},
        CasoTexto{"campo: so o resultado",
                  QStringLiteral("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt site}}\\par"),
                  QStringLiteral("site")},
        CasoTexto{"binario pulado", QStringLiteral("{\\*\\objdata\\bin4 }{}}}ok\\par"), QStringLiteral("ok")},
        CasoTexto{"palavras desconhecidas nao aparecem", QStringLiteral("\\lang1046\\kerning1\\widctlpar a\\par"),
                  QStringLiteral("a")},
        CasoTexto{"CR e LF crus nao contam", QStringLiteral("a\r\nb\r\n\\par"), QStringLiteral("ab")},
        CasoTexto{"escape cortado", QStringLiteral("a\\'4"), QStringLiteral("a")}),
    nomeDoCaso);

TEST(Rtf, TextoQueNaoERtfEhTextoPlano)
{
    // Braces and backslashes alone do not make a text RTF; it has to start with the {\rtf marker,
    // though blanks may come before it.
    EXPECT_FALSE(ehRtf(QStringLiteral("Pagar até o dia 10.")));
    EXPECT_TRUE(ehRtf(QStringLiteral("  {\\rtf1 x}")));
    // CR LF and a lone LF each count as one break, and the last LF ends the third paragraph
    // without adding a fourth. In plain text, "{2}" and "\par" are ordinary characters.
    const Texto t = ler(QStringView(u"Linha 1\r\nLinha {2}\n\\par\n"));
    ASSERT_EQ(t.paragrafos.size(), 3u);
    EXPECT_EQ(t.paragrafos[0].texto(), QStringLiteral("Linha 1"));
    EXPECT_EQ(t.paragrafos[1].texto(), QStringLiteral("Linha {2}"));
    EXPECT_EQ(t.paragrafos[2].texto(), QStringLiteral("\\par"));
    EXPECT_EQ(textoPlano(u""), QString());
    // Empty input gives no paragraphs at all, not one empty paragraph, so callers can't assume
    // that front() exists.
    EXPECT_TRUE(ler(QStringView(u"")).paragrafos.empty());
}

TEST(Rtf, GruposMalFechadosNaoPerdemOTexto)
{
    // The end of the input closes whatever groups are still open, and the text gathered so far is
    // kept.
    EXPECT_EQ(textoPlano(u"{\\rtf1 abc{\\b def"), QStringLiteral("abcdef"));
    // Closing braces beyond the outer group are dropped, and reading goes on after them instead of
    // stopping at the first balanced end.
    EXPECT_EQ(textoPlano(u"{\\rtf1 abc}}} def}"), QStringLiteral("abc def"));
}

// Memos arrive from imported files with no length limit. Nesting beyond the
// limit keeps its text; a group at the limit still ends its formatting.
TEST(RtfHostil, GruposAlemDoLimiteGuardamOTexto)
{
    // The {\rtf1 group takes one level itself, so n - 1 further braces bring the depth to exactly
    // GruposMaximos.
    const int n = GruposMaximos;
    // At the limit, groups behave as always.
    EXPECT_EQ(textoPlano(QStringLiteral("{\\rtf1 ") + QString(n - 1, u'{') + QStringLiteral("fundo") +
                         QString(n - 1, u'}') + QStringLiteral(" fim}")),
              QStringLiteral("fundo fim"));
    // A million groups deep: read, nothing lost, the outer text after them too.
    const QString fundo = QStringLiteral("{\\rtf1 antes ") + QString(1000000, u'{') + QStringLiteral("fundo") +
                          QString(1000000, u'}') + QStringLiteral(" depois}");
    // A reader that called itself once per brace would risk running out of stack at this depth.
    // The expected text also shows that the closing braces add or remove no characters.
    EXPECT_EQ(textoPlano(fundo), QStringLiteral("antes fundo depois"));
    // Bold set inside groups beyond the limit lasts until the group at the
    // limit closes, and not longer.
    const Texto t = ler(QStringView(QStringLiteral("{\\rtf1 ") + QString(n + 5, u'{') + QStringLiteral("{\\b x}y") +
                                    QString(n + 5, u'}') + QStringLiteral("z}")));
    // Counting the outer group and the n + 5 braces, the bold group opens at depth n + 7, well
    // past the limit, while z is read back at depth 1.
    ASSERT_EQ(t.paragrafos.size(), 1u);
    // Whether y is bold is left open, because the group around x lies beyond the limit. Only the
    // presence of y is required.
    ASSERT_NE(trechoCom(t, QStringLiteral("y")), nullptr);
    EXPECT_TRUE(trechoCom(t, QStringLiteral("x"))->formato.negrito);
    EXPECT_FALSE(trechoCom(t, QStringLiteral("z"))->formato.negrito);
}

TEST(RtfHostil, TabulacoesLimitadasEmOrdemECompartilhadas)
{
    // 20,000 stops in reverse order: the first TabulacoesMaximas are kept,
    // sorted, ties kept in the order written.
    QString corpo = QStringLiteral("\\pard\\tqr\\tx500\\tx500");
    // \tqr applies to just the next \tx, so the two stops at 500 differ in kind and show the order
    // of ties. The loop then writes 200000, 199990 and so on down to 10.
    for (int i = 20000; i > 0; --i)
        corpo += QStringLiteral("\\tx%1").arg(i * 10);
    const QString memoTabs = memo(corpo + QStringLiteral(" a\\par") + QStringLiteral("\\par").repeated(5000));
    const Texto t = ler(QStringView(memoTabs));
    // One paragraph holds the a and each of the 5000 repeated \par words ends an empty one.
    ASSERT_EQ(t.paragrafos.size(), 5001u);
    const QList<Tabulacao>& tabs = t.paragrafos[0].formato.tabulacoes;
    ASSERT_EQ(tabs.size(), TabulacoesMaximas);
    EXPECT_EQ(tabs[0].posicao, 500);
    EXPECT_EQ(tabs[0].tipo, Tabulacao::Tipo::Direita);
    EXPECT_EQ(tabs[1].posicao, 500);
    EXPECT_EQ(tabs[1].tipo, Tabulacao::Tipo::Esquerda);
    // The comparison is strict, since apart from the pair at 500 no position that was kept occurs
    // twice.
    for (qsizetype i = 2; i < tabs.size(); ++i)
        EXPECT_LT(tabs[i - 1].posicao, tabs[i].posicao);
    // Two places go to the stops at 500, leaving TabulacoesMaximas - 2 for the loop. Counting down
    // by 10 from 200000, the last one kept is 200000 - (TabulacoesMaximas - 3) * 10. This holds
    // only while the limit is low enough that the loop's own stops at 500 and below are dropped.
    EXPECT_EQ(tabs[2].posicao, 200000 - (TabulacoesMaximas - 3) * 10);
    EXPECT_EQ(tabs.back().posicao, 200000);
    // Every paragraph keeping the stops shares them instead of a copy each.
    EXPECT_EQ(t.paragrafos.back().formato.tabulacoes.constData(), tabs.constData());
    // Groups share them too, and a change inside a group stays there.
    const Texto g = ler(QStringView(memo(QStringLiteral("\\pard\\tx100 {{\\tx50 a\\par}} b\\par"))));
    ASSERT_EQ(g.paragrafos.size(), 2u);
    // The stop at 50 is added to the inherited 100 and sorted before it. The \par lies inside the
    // group, so the paragraph ends while both stops are in force.
    EXPECT_EQ(g.paragrafos[0].formato.tabulacoes,
              (QList<Tabulacao>{{50, Tabulacao::Tipo::Esquerda}, {100, Tabulacao::Tipo::Esquerda}}));
    // Closing the groups brings back the outer list, so the stop at 50 must not have been written
    // into the shared buffer.
    EXPECT_EQ(g.paragrafos[1].formato.tabulacoes, (QList<Tabulacao>{{100, Tabulacao::Tipo::Esquerda}}));
}

// Past the limit, paragraph breaks become line breaks of the last paragraph:
// every word is kept, in order.
TEST(RtfHostil, ParagrafosAlemDoLimiteViramQuebrasDeLinha)
{
    // The numbered words let the checks below tell a lost or reordered paragraph from a merged
    // one.
    const int n = ParagrafosMaximos;
    QString corpo;
    for (int i = 0; i < n + 20000; ++i)
        corpo += QStringLiteral("p%1\\par ").arg(i);
    const Texto t = ler(QStringView(memo(corpo + QStringLiteral("fim"))));
    ASSERT_EQ(t.paragrafos.size(), std::size_t(n));
    EXPECT_EQ(t.paragrafos[n - 2].texto(), QStringLiteral("p%1").arg(n - 2));
    const QString ultimo = t.paragrafos.back().texto();
    // Paragraph n - 1 is the last one allowed, so word n has to follow it after a line separator,
    // U+2028, instead of starting a paragraph.
    EXPECT_TRUE(ultimo.startsWith(QStringLiteral("p%1").arg(n - 1) + QChar(0x2028) + QStringLiteral("p%1").arg(n)))
        << ultimo.left(40).toStdString();
    EXPECT_TRUE(ultimo.endsWith(QStringLiteral("p%1").arg(n + 19999) + QChar(0x2028) + QStringLiteral("fim")));
    // The last paragraph holds the words n - 1 to n + 19999, which are 20001, plus "fim". These
    // 20002 pieces have 20001 separators between them.
    EXPECT_EQ(ultimo.count(QChar(0x2028)), 20001);
    // Exactly the limit: all paragraphs as written.
    QString justo;
    for (int i = 0; i < n; ++i)
        justo += QStringLiteral("q\\par ");
    const Texto j = ler(QStringView(memo(justo)));
    EXPECT_EQ(j.paragrafos.size(), std::size_t(n));
    // The \par that ends paragraph n opens nothing, so it must not leave a separator behind the
    // last q either.
    EXPECT_EQ(j.paragrafos.back().texto(), QStringLiteral("q"));
}

TEST(Rtf, FormatosDeCaractere)
{
    const Texto t = ler(QStringView(memo(QStringLiteral(
        "\\f0\\fs20 normal \\b negrito\\b0  \\i italico\\i0  \\ul sublinhado\\ulnone  \\strike riscado\\strike0  "
        "{\\b grupo}depois \\cf1 vermelho\\cf0  \\f2\\fs28 grande\\plain  plain \\super 2\\nosupersub\\par"))));
    ASSERT_EQ(t.paragrafos.size(), 1u);
    // A run that isn't found yields a default format, so a failed lookup doesn't dereference null
    // and the remaining checks still run.
    auto fmt = [&](const QString& s) {
        const Trecho* tr = trechoCom(t, s);
        return tr ? tr->formato : FormatoCaractere{};
    };
    ASSERT_NE(trechoCom(t, QStringLiteral("normal")), nullptr);
    EXPECT_EQ(fmt(QStringLiteral("normal")).fonte, QStringLiteral("Arial"));
    // \fs counts half points, so \fs20 is 10 points and \fs28 further down is 14.
    EXPECT_EQ(fmt(QStringLiteral("normal")).tamanho, 10);
    EXPECT_FALSE(fmt(QStringLiteral("normal")).negrito);
    EXPECT_TRUE(fmt(QStringLiteral("negrito")).negrito);
    EXPECT_TRUE(fmt(QStringLiteral("italico")).italico);
    EXPECT_FALSE(fmt(QStringLiteral("italico")).negrito);
    EXPECT_TRUE(fmt(QStringLiteral("sublinhado")).sublinhado);
    EXPECT_TRUE(fmt(QStringLiteral("riscado")).riscado);
    EXPECT_TRUE(fmt(QStringLiteral("grupo")).negrito);
    EXPECT_FALSE(fmt(QStringLiteral("depois")).negrito) << "a group's bold ends with the group";
    // Colors are held as 0xRRGGBB, so entry 1 of the table in memo() with red 255 becomes
    // 0xFF0000.
    EXPECT_EQ(fmt(QStringLiteral("vermelho")).cor, std::optional<unsigned>(0xFF0000u));
    // \cf0 points to the empty first entry, which means the automatic color. The model stores that
    // as no value, which is different from black.
    EXPECT_EQ(fmt(QStringLiteral("grande")).cor, std::nullopt);
    EXPECT_EQ(fmt(QStringLiteral("grande")).fonte, QStringLiteral("Courier New"));
    EXPECT_EQ(fmt(QStringLiteral("grande")).tamanho, 14);
    EXPECT_EQ(fmt(QStringLiteral("plain")).fonte, QStringLiteral("Arial"));
    EXPECT_EQ(fmt(QStringLiteral("plain")).tamanho, 12) << "\\plain goes back to the default font at 12 points";
    // `posicao` is 1 for \super and -1 for text below the line; the digit 2 occurs in this memo's
    // text only inside the superscript.
    EXPECT_EQ(fmt(QStringLiteral("2")).posicao, 1);
}

TEST(Rtf, FormatosDeParagrafo)
{
    const Texto t = ler(QStringView(memo(QStringLiteral(
        "\\pard\\qc centro\\par\\pard\\qr direita\\par\\pard\\qj justificado\\par\\pard esquerda\\par"
        "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240\\sl276\\slmult1\\tx1440\\tqr\\tx5000\\tqc\\tx3000 a\\tab b\\par"
        " ainda\\par\\pard nada\\par"))));
    ASSERT_EQ(t.paragrafos.size(), 7u);
    EXPECT_EQ(t.paragrafos[0].formato.alinhamento, Alinhamento::Centro);
    EXPECT_EQ(t.paragrafos[1].formato.alinhamento, Alinhamento::Direita);
    EXPECT_EQ(t.paragrafos[2].formato.alinhamento, Alinhamento::Justificado);
    EXPECT_EQ(t.paragrafos[3].formato.alinhamento, Alinhamento::Esquerda);
    // Indents and spacing stay in twips, twentieths of a point, exactly as written: 720 is 36
    // points. The negative first-line indent makes a hanging line.
    const FormatoParagrafo& f = t.paragrafos[4].formato;
    EXPECT_EQ(f.recuoEsquerdo, 720);
    EXPECT_EQ(f.recuoDireito, 360);
    EXPECT_EQ(f.recuoPrimeiraLinha, -360);
    EXPECT_EQ(f.espacoAntes, 120);
    EXPECT_EQ(f.espacoDepois, 240);
    // With \slmult1 the value counts in 240ths of a line, so 276 is 276 / 240 = 1.15 lines. The
    // flag has to travel with the number, which would otherwise be read as a height in twips.
    EXPECT_EQ(f.entrelinha, 276);
    EXPECT_TRUE(f.entrelinhaMultipla);
    // The memo writes the stops as 1440, 5000, 3000, so sorting must move each kind along with its
    // position.
    const QList<Tabulacao> tabs = {
        {1440, Tabulacao::Tipo::Esquerda}, {3000, Tabulacao::Tipo::Centro}, {5000, Tabulacao::Tipo::Direita}};
    EXPECT_EQ(f.tabulacoes, tabs) << "tab stops are kept in order with their kinds";
    EXPECT_EQ(t.paragrafos[5].formato, f) << "paragraph properties last until \\pard";
    // \pard clears everything set before it, tab stops and line spacing included, back to a
    // default FormatoParagrafo.
    EXPECT_EQ(t.paragrafos[6].formato, FormatoParagrafo{});
}

namespace {

// Builds the model that the RTF and the QTextDocument round trips share. The runs name their font
// and size outright, as the reader reports them, so the results can be compared with ==.
// Neighboring runs differ in format, which keeps their boundaries visible in both forms.
Texto textoVariado()
{
    Texto t;
    t.fontePadrao = QStringLiteral("Arial");
    t.tamanhoPadrao = 10;
    FormatoCaractere normal;
    normal.fonte = QStringLiteral("Arial");
    normal.tamanho = 10;
    FormatoCaractere negrito = normal;
    negrito.negrito = true;
    negrito.tamanho = 14;
    FormatoCaractere cor = normal;
    cor.fonte = QStringLiteral("Times New Roman");
    cor.italico = true;
    cor.sublinhado = true;
    cor.cor = 0x0000C0;
    cor.fundo = 0xFFFF00;
    FormatoCaractere risco = normal;
    risco.riscado = true;
    risco.posicao = -1;
    // A half-point size shows that nothing is rounded to whole points: 7.5 points is \fs15 in RTF.
    risco.tamanho = 7.5;

    Paragrafo titulo;
    titulo.formato.alinhamento = Alinhamento::Centro;
    titulo.formato.espacoDepois = 200;
    titulo.trechos = {{QStringLiteral("CLÁUSULA 1ª – DO OBJETO"), negrito}};
    Paragrafo corpo;
    corpo.formato.alinhamento = Alinhamento::Justificado;
    corpo.formato.recuoEsquerdo = 567;
    // Together with the left indent this starts the first line at 567 - 283 = 284 twips.
    corpo.formato.recuoPrimeiraLinha = -283;
    corpo.formato.entrelinha = 360;
    corpo.formato.entrelinhaMultipla = true;
    // One run mixes the cases of character output: code page letters, typographic quotes, braces
    // and backslashes that need escaping, a character outside the code page and one that takes two
    // UTF-16 units.
    corpo.trechos = {{QStringLiteral("Ação “entre aspas” {chaves} \\barra\\ ≥ 😀 "), normal},
                     {QStringLiteral("colorido"), cor},
                     {QStringLiteral(" H2O"), risco},
                     {QStringLiteral("\tfim") + QChar(0x2028) + QStringLiteral("linha\u00A0nova"), normal}};
    // It has no runs, so there is no text to carry its format; it must still come back as a
    // paragraph of its own.
    Paragrafo vazio;
    Paragrafo direita;
    direita.formato.alinhamento = Alinhamento::Direita;
    direita.formato.tabulacoes = {{2835, Tabulacao::Tipo::Esquerda}, {8505, Tabulacao::Tipo::Direita}};
    // A negative line spacing is an exact height in RTF, here 300 twips or 15 points, so the sign
    // has to survive both conversions.
    direita.formato.entrelinha = -300;
    direita.trechos = {{QStringLiteral("12,50\tR$ 1.000,00"), normal}};
    t.paragrafos = {titulo, corpo, vazio, direita};
    return t;
}

} // namespace

TEST(Rtf, EscritaELeituraDevolvemOMesmoTexto)
{
    const Texto original = textoVariado();
    const QString escrito = escrever(original);
    EXPECT_TRUE(escrito.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0")));
    // In code page 1252, ç is E7 and ã is E3, so both are written as \'xx escapes.
    EXPECT_TRUE(escrito.contains(QStringLiteral("A\\'e7\\'e3o"))) << qPrintable(escrito);
    EXPECT_TRUE(escrito.contains(QStringLiteral("\\u8805?"))) << "characters outside the code page as \\uN?";
    EXPECT_TRUE(escrito.contains(QStringLiteral("\\{chaves\\}")));
    for (QChar c : escrito)
        ASSERT_LT(c.unicode(), 128) << "the RTF itself is plain ASCII";

    const Texto lido = ler(QStringView(escrito));
    // The loop below indexes both vectors by the original's size, so a different count has to stop
    // the test here.
    ASSERT_EQ(lido.paragrafos.size(), original.paragrafos.size());
    for (size_t i = 0; i < original.paragrafos.size(); ++i) {
        EXPECT_EQ(lido.paragrafos[i].formato, original.paragrafos[i].formato) << "paragraph " << i;
        EXPECT_EQ(lido.paragrafos[i].trechos, original.paragrafos[i].trechos) << "paragraph " << i;
    }
    // And once more: writing what was read gives the same RTF.
    EXPECT_EQ(escrever(lido), escrito);
}

TEST(Rtf, DocumentoIdaEVolta)
{
    const Texto original = textoVariado();
    QTextDocument doc;
    paraDocumento(original, doc);
    // One block per paragraph, the empty one included. A new QTextDocument already has one block,
    // which must not be left over as an extra.
    ASSERT_EQ(doc.blockCount(), 4);
    const QTextBlock b0 = doc.begin();
    EXPECT_EQ(b0.text(), QStringLiteral("CLÁUSULA 1ª – DO OBJETO"));
    // The alignment is a set of flags that may also hold a vertical part, so the test masks it
    // instead of comparing for equality.
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat cf0 = b0.begin().fragment().charFormat();
    EXPECT_EQ(cf0.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(cf0.fontPointSize(), 14);
    const QTextBlock b1 = b0.next();
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignJustify);
    // Margins are in pixels at 96 per inch, and 1440 / 96 gives 15 twips per pixel, so 567 twips
    // become 37.8.
    EXPECT_DOUBLE_EQ(b1.blockFormat().leftMargin(), 567 / 15.0);
    EXPECT_TRUE(b1.text().contains(QChar(0x2028))) << "a line break stays inside the paragraph";

    // The way back has to turn fractions such as 37.8 pixels into exactly 567 twips, because the
    // formats are compared with ==.
    const Texto volta = deDocumento(doc);
    ASSERT_EQ(volta.paragrafos.size(), original.paragrafos.size());
    for (size_t i = 0; i < original.paragrafos.size(); ++i) {
        EXPECT_EQ(volta.paragrafos[i].formato, original.paragrafos[i].formato) << "paragraph " << i;
        EXPECT_EQ(volta.paragrafos[i].trechos, original.paragrafos[i].trechos) << "paragraph " << i;
    }

    // RTF -> document -> RTF -> document keeps text and formats.
    const QString rtf1 = escrever(original);
    QTextDocument d1;
    lerDocumento(rtf1, d1);
    const QString rtf2 = escreverDocumento(d1);
    // Comparing the whole strings covers the header too, so the default font and the font and
    // color tables must come out in the same order.
    EXPECT_EQ(rtf2, rtf1);
}

TEST(Rtf, EdicaoNoDocumentoChegaAoRtf)
{
    QTextDocument doc;
    // Plain text carries no font of its own. The default is set before loading, and the last two
    // checks expect it in the RTF that is written.
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    lerDocumento(u"Texto simples\nSegunda linha", doc);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::Start);
    // KeepAnchor extends the selection from the start to the end of the first word, so only
    // "Texto" is selected.
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTextCharFormat b;
    b.setFontWeight(QFont::Bold);
    // Merging changes just the weight and leaves the other character properties alone, whereas
    // setCharFormat would replace the whole format.
    c.mergeCharFormat(b);
    alinharTudo(doc, Alinhamento::Justificado);

    const Texto t = ler(QStringView(escreverDocumento(doc)));
    ASSERT_EQ(t.paragrafos.size(), 2u);
    EXPECT_EQ(t.textoPlano(), QStringLiteral("Texto simples\nSegunda linha"));
    // The edit splits the first paragraph into runs: the first is exactly the bold word, and the
    // last must stay normal.
    EXPECT_TRUE(t.paragrafos[0].trechos.front().formato.negrito);
    EXPECT_EQ(t.paragrafos[0].trechos.front().texto, QStringLiteral("Texto"));
    EXPECT_FALSE(t.paragrafos[0].trechos.back().formato.negrito);
    EXPECT_EQ(t.paragrafos[1].formato.alinhamento, Alinhamento::Justificado);
    EXPECT_EQ(t.paragrafos[1].trechos.front().formato.fonte, QStringLiteral("Arial"));
    EXPECT_EQ(t.paragrafos[1].trechos.front().formato.tamanho, 10);
}

TEST(Rtf, MemoNoEstiloDoWordPad)
{
    const QByteArray bytes = nivotest::lerArquivo(fixture(QStringLiteral("instrucoes_wordpad.rtf")));
    // An empty result would make the later checks fail for a reason unrelated to the reader, so
    // the test stops here.
    ASSERT_FALSE(bytes.isEmpty());
    // This takes the overload for raw bytes, as the file stores them, while the memos built in
    // code go through QStringView.
    const Texto t = ler(QByteArrayView(bytes));
    EXPECT_EQ(t.textoPlano(), QStringLiteral("INSTRUÇÕES DE PAGAMENTO\n"
                                             "Após o vencimento cobrar multa de 2% e juros de mora de 0,033% ao dia. "
                                             "Não receber após 30 dias do vencimento.\n"
                                             "Valor do aluguel:\tR$ 1.200,00\tpago\n"
                                             "Brasília, 5 de março de 2024\nPreço ≥ € 10,00\n"
                                             "ąć texto em outra página de código"));
    // Checked before the indexed accesses below, which go up to paragraph 4.
    ASSERT_EQ(t.paragrafos.size(), 5u);
    EXPECT_EQ(t.paragrafos[0].formato.alinhamento, Alinhamento::Centro);
    EXPECT_EQ(t.paragrafos[0].formato.entrelinha, 276);
    EXPECT_TRUE(t.paragrafos[0].trechos.front().formato.negrito);
    EXPECT_EQ(t.paragrafos[0].trechos.front().formato.tamanho, 14);
    EXPECT_EQ(t.paragrafos[1].formato.alinhamento, Alinhamento::Justificado);
    EXPECT_FALSE(t.paragrafos[1].trechos.front().formato.negrito);
    EXPECT_EQ(t.paragrafos[1].trechos.front().formato.tamanho, 10);
    const QList<Tabulacao> tabs = {{2835, Tabulacao::Tipo::Esquerda}, {8505, Tabulacao::Tipo::Direita}};
    EXPECT_EQ(t.paragrafos[2].formato.tabulacoes, tabs);
    const Trecho* rotulo = trechoCom(t, QStringLiteral("Valor do aluguel"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->formato.cor, std::optional<unsigned>(0xC00000u));
    EXPECT_TRUE(rotulo->formato.italico);
    EXPECT_TRUE(trechoCom(t, QStringLiteral("pago"))->formato.sublinhado);
    EXPECT_EQ(t.paragrafos[3].formato.alinhamento, Alinhamento::Direita);
    EXPECT_EQ(trechoCom(t, QStringLiteral("Brasília"))->formato.fonte, QStringLiteral("Times New Roman"));
    EXPECT_EQ(trechoCom(t, QStringLiteral("Brasília"))->formato.cor, std::optional<unsigned>(0x000080u));

    // Through the writer and back, nothing changes.
    const Texto volta = ler(QStringView(escrever(t)));
    // Here the model comes from a file instead of textoVariado(), so the writer has to reproduce
    // formats that it did not choose itself.
    ASSERT_EQ(volta.paragrafos.size(), t.paragrafos.size());
    for (size_t i = 0; i < t.paragrafos.size(); ++i) {
        EXPECT_EQ(volta.paragrafos[i].formato, t.paragrafos[i].formato);
        EXPECT_EQ(volta.paragrafos[i].trechos, t.paragrafos[i].trechos);
    }
}

TEST(Rtf, MemoNoEstiloDoLibreOffice)
{
    const QByteArray bytes = nivotest::lerArquivo(fixture(QStringLiteral("clausulas_libreoffice.rtf")));
    ASSERT_FALSE(bytes.isEmpty());
    const Texto t = ler(QByteArrayView(bytes));
    EXPECT_EQ(t.textoPlano(), QStringLiteral("CLÁUSULA PRIMEIRA – DO OBJETO\n"
                                             "O LOCADOR dá em locação ao LOCATÁRIO o imóvel descrito no quadro resumo, "
                                             "para fins exclusivamente residenciais.\n"
                                             "Parágrafo único: o prazo é de 30 (trinta) meses.\n"
                                             "Aluguel mensal\tR$ 1.500,00"));
    EXPECT_EQ(t.fontePadrao, QStringLiteral("Liberation Sans"));
    // The default tab distance belongs to the whole document, not to a paragraph. It is in twips:
    // 709 is about 1.25 cm.
    EXPECT_EQ(t.tabulacaoPadrao, 709);
    ASSERT_EQ(t.paragrafos.size(), 4u);
    EXPECT_EQ(t.paragrafos[0].formato.alinhamento, Alinhamento::Centro);
    EXPECT_TRUE(t.paragrafos[0].trechos.front().formato.negrito);
    EXPECT_EQ(t.paragrafos[0].trechos.front().formato.fonte, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(t.paragrafos[0].trechos.front().formato.tamanho, 12);
    EXPECT_EQ(t.paragrafos[1].formato.alinhamento, Alinhamento::Justificado);
    EXPECT_EQ(t.paragrafos[1].formato.recuoEsquerdo, 567);
    EXPECT_EQ(t.paragrafos[1].formato.recuoPrimeiraLinha, -283);
    EXPECT_TRUE(trechoCom(t, QStringLiteral("quadro resumo"))->formato.italico);
    // The italics must end before this word, later in the same paragraph.
    EXPECT_FALSE(trechoCom(t, QStringLiteral("residenciais"))->formato.italico);
    const Trecho* par = trechoCom(t, QStringLiteral("Parágrafo único"));
    ASSERT_NE(par, nullptr);
    EXPECT_EQ(par->formato.cor, std::optional<unsigned>(0x0000FFu));
    EXPECT_TRUE(par->formato.sublinhado);
    const QList<Tabulacao> tabs = {{1134, Tabulacao::Tipo::Esquerda}, {9638, Tabulacao::Tipo::Direita}};
    EXPECT_EQ(t.paragrafos[3].formato.tabulacoes, tabs);

    QTextDocument doc;
    paraDocumento(t, doc);
    // QTextDocument returns block ends as line feeds, the same separator that textoPlano() uses,
    // so the two strings can be compared directly.
    EXPECT_EQ(doc.toPlainText(), t.textoPlano());
    // The default tab distance converts like the margins, at 15 twips per pixel, giving about
    // 47.27 pixels.
    EXPECT_DOUBLE_EQ(doc.defaultTextOption().tabStopDistance(), 709 / 15.0);
}

TEST(Rtf, OutrasPaginasDeCodigoDoDocumento)
{
    // \mac (Mac Roman) and \pca (code page 850) documents, and a leading BOM.
    EXPECT_EQ(textoPlano(u"{\\rtf1\\mac Caf\\'8e\\par}"), QStringLiteral("Café"));
    // In code page 850 the byte A0 is á, but in 1252 it is a no-break space, so the result shows
    // which table was used.
    EXPECT_EQ(textoPlano(u"{\\rtf1\\pca Ol\\'a0\\par}"), QStringLiteral("Olá"));
    // The BOM has to be skipped before looking for {\rtf, or the whole memo would come back as
    // plain text with its control words.
    EXPECT_EQ(textoPlano(u"\uFEFF{\\rtf1\\ansi x\\par}"), QStringLiteral("x"));
}
