// The text of a file the clerk imports (an export file of another
// installation, the tax authority's list of municipalities): UTF-8 or the
// older single-byte Windows-1252, told apart by the bytes themselves, the way
// an editor does. A file is never read as garbled text:
//
// - A file starting with the UTF-8 byte-order mark (EF BB BF) is UTF-8, read
//   without the mark; when the rest is not UTF-8 it is refused, naming the
//   line and the mark.
// - A file starting with the UTF-16 mark (FF FE or FE FF) is refused at line 1.
// - A file whose bytes are all valid UTF-8 is UTF-8 (plain ASCII included).
// - Otherwise it is Windows-1252 when it reads sensibly as such: none of the
//   five bytes the code page leaves unassigned (81, 8D, 8F, 90, 9D), and no
//   valid UTF-8 character beside bytes that are not UTF-8 (a file saved
//   partly in each: its UTF-8 part would read as "Ã§"). Else it is refused,
//   naming the first line that reads as neither.
// - A NUL byte is never text (a UTF-16 file without its mark, a binary file):
//   refused naming its line, whatever the rest.
//
// Lines count from 1; a line ends at LF (CR LF and a lone CR end one too).
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <stdexcept>

namespace codificacao {

enum class Codificacao { Utf8, Windows1252 };

struct TextoLido {
    QString texto;
    Codificacao codificacao = Codificacao::Utf8;
};

// A file that reads as neither encoding: the line and why, in Portuguese.
class ErroCodificacao : public std::runtime_error {
public:
    ErroCodificacao(int linha, const QString& motivo);
    int linha() const { return m_linha; }
    const QString& motivo() const { return m_motivo; }

private:
    int m_linha;
    QString m_motivo;
};

// The file's text by the rules above. Throws ErroCodificacao.
TextoLido lerTextoImportado(QByteArrayView bytes);

} // namespace codificacao
