// The rich text of the memos (payment instructions, letters, contract clauses) is
// stored as RTF, the subset a Windows rich-edit control writes: paragraphs with
// alignment, indents, spacing and tab stops; runs with font, size, bold, italic,
// underline, strike-out, colour, sub/superscript; code-page escapes (\'hh) and
// \u characters. This header is the codec's model and its text side (QtCore
// only); rtf_documento.h converts the model to and from a QTextDocument.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <optional>
#include <vector>

namespace rtf {

enum class Alinhamento { Esquerda, Direita, Centro, Justificado };

// Lengths are kept in twips (1/1440 inch), as the format writes them.
struct Tabulacao {
    enum class Tipo { Esquerda, Direita, Centro, Decimal };
    int posicao = 0;
    Tipo tipo = Tipo::Esquerda;
    bool operator==(const Tabulacao&) const = default;
};

struct FormatoParagrafo {
    Alinhamento alinhamento = Alinhamento::Esquerda;
    int recuoEsquerdo = 0;
    int recuoDireito = 0;
    int recuoPrimeiraLinha = 0; // negative for a hanging indent
    int espacoAntes = 0;
    int espacoDepois = 0;
    // Line spacing as written: 0 is single; with `entrelinhaMultipla` it is in
    // 240ths of a line (276 = 1.15), else a minimum (positive) or exact (negative)
    // height in twips.
    int entrelinha = 0;
    bool entrelinhaMultipla = false;
    // In order of position; shared between the paragraphs that keep them
    // (copied only when one of them changes its stops).
    QList<Tabulacao> tabulacoes;
    bool operator==(const FormatoParagrafo&) const = default;
};

struct FormatoCaractere {
    QString fonte;      // family name; empty is the document's default font
    double tamanho = 0; // points; 0 is the document's default size
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool riscado = false;
    std::optional<unsigned> cor;   // 0xRRGGBB; none is the automatic colour
    std::optional<unsigned> fundo; // highlight, 0xRRGGBB
    int posicao = 0;               // -1 subscript, 1 superscript
    bool operator==(const FormatoCaractere&) const = default;
};

// A run of text with one format. Line breaks inside a paragraph are U+2028,
// tabs '\t', non-breaking spaces U+00A0.
struct Trecho {
    QString texto;
    FormatoCaractere formato;
    bool operator==(const Trecho&) const = default;
};

struct Paragrafo {
    FormatoParagrafo formato;
    std::vector<Trecho> trechos;
    QString texto() const;
    bool operator==(const Paragrafo&) const = default;
};

struct Texto {
    std::vector<Paragrafo> paragrafos;
    // The default font: the writer uses it for runs that name no font or size,
    // and a document takes it as its default font. Empty (and 0) for plain
    // text, which leaves the document's font as it is.
    QString fontePadrao = QStringLiteral("Arial");
    double tamanhoPadrao = 10;
    int tabulacaoPadrao = 720; // default tab width in twips

    // Paragraphs joined by "\n"; line breaks become "\n", non-breaking spaces blanks.
    QString textoPlano() const;
    bool vazio() const;
};

// True when the text starts (after blanks) with "{\rtf".
bool ehRtf(QStringView texto);

// What the reader takes of a memo, whatever arrives from an imported file:
// groups nested deeper than GruposMaximos are read as part of the group at that
// depth (their text kept, their formatting lasting until that group closes),
// a paragraph keeps its first TabulacoesMaximas tab stops (a rich-edit
// control holds 32), and a memo has at most ParagrafosMaximos paragraphs: the
// text after them joins the last one, its paragraph breaks become line breaks
// (nothing lost, one block for the document). A memo of 1 MB is read, and
// shown in a document, in well under a second and a few tens of MB, whatever
// it holds.
inline constexpr int GruposMaximos = 200;
inline constexpr int TabulacoesMaximas = 64;
inline constexpr int ParagrafosMaximos = 10000;

// Reads RTF; a text that is not RTF becomes plain paragraphs (one per line).
// Malformed RTF (unbalanced groups, a cut-off escape) gives what could be read.
Texto ler(QStringView rtfOuTexto);
// The same from stored bytes: bytes above 0x7F outside escapes are characters of
// the document's code page (Windows-1252 unless it says otherwise); a text that
// is not RTF is read as Windows-1252.
Texto ler(QByteArrayView bytes);

// Writes RTF in the rich-edit style: ANSI code page 1252, a font and a colour
// table, one \pard per paragraph, characters outside the code page as \uN?.
QString escrever(const Texto& texto);

// The plain text of an RTF memo (or of a memo that is not RTF).
QString textoPlano(QStringView rtfOuTexto);

} // namespace rtf
