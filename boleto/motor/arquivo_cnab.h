// Bank files on disk: Windows-1252 bytes, one character per byte, so that
// positions in a decoded line are the layout's byte positions.
#pragma once

#include "boleto/motor/linhas_remessa.h"
#include "boleto/motor/linhas_retorno.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace cnab {

// The largest return file read: a bank's daily return of the biggest agency
// is a few megabytes (100,000 titles make 40 MB); anything past this is not a
// return file.
inline constexpr qint64 TamanhoMaximoRetorno = 128LL * 1024 * 1024;
// The longest line of a return file: the longer of the two layouts.
inline constexpr qsizetype LinhaMaximaRetorno = 400;

// The DOS end-of-file byte (Ctrl-Z) some bank software writes after a file's
// last line, with or without a line end before it.
inline constexpr char FimDeArquivoDos = '\x1A';
// The size of `bytes` without the end-of-file bytes that close it: the file's
// content ends at the first of them in the trailing run.
qsizetype TamanhoSemFimDeArquivoDos(QByteArrayView bytes);

// Splits bytes into decoded lines; CR LF, LF and CR each end a line, a final
// line end adds no empty line, and trailing end-of-file bytes
// (FimDeArquivoDos) are no line.
QStringList SepararLinhas(const QByteArray& bytes);

// Reads a text file of bank lines. Missing: ErroBoleto "O arquivo %s não foi
// localizado"; unreadable: ErroBoleto naming the system's reason.
QStringList LerLinhasArquivo(const QString& caminho);

// Reads a bank's return file as LerLinhasArquivo does, and refuses with
// ErroBoleto a file larger than TamanhoMaximoRetorno (before reading it) and a
// line longer than LinhaMaximaRetorno (no line after it is decoded). A first line that long ends the
// reading too: the list then holds it alone, cut one character past the
// longest layout, so that the layout check refuses the file by its length.
// Trailing end-of-file bytes (FimDeArquivoDos) end the file, whether a line end
// comes before them or not.
QStringList LerLinhasRetorno(const QString& caminho);
// The same file with the same checks and refusals, its lines kept as the
// file's bytes (what TRemessa::LerArquivoRetorno hands the bank): no decoded
// copy of any line is made here.
LinhasRetorno LerArquivoRetorno(const QString& caminho);

// Writes the lines, each followed by CR LF, in Windows-1252, to a temporary file
// renamed over `caminho` once complete: a failure leaves any earlier file as it
// was. Failure: ErroBoleto naming the file and the reason.
// A new file is private to its owner (0600), whatever the umask; a file
// replaced keeps its mode.
void GravarLinhasArquivo(const QString& caminho, const QStringList& linhas);

// A remittance written as its lines are made: each line goes out through a
// buffer to a temporary file beside `caminho` (as GravarLinhasArquivo writes
// them), checked as it comes: every line of one length, 240 or 400 (ErroBoleto
// "A linha %d do arquivo remessa tem %d caracteres..."). concluir() refuses a
// file without lines, then syncs it and renames it over `caminho`; an object
// destroyed before that removes the temporary file and leaves any earlier
// file as it was. Nothing is created before the first line.
class ArquivoRemessa : public DestinoLinhas {
public:
    explicit ArquivoRemessa(const QString& caminho);
    ~ArquivoRemessa() override;
    ArquivoRemessa(const ArquivoRemessa&) = delete;
    ArquivoRemessa& operator=(const ArquivoRemessa&) = delete;

    void linha(QStringView texto) override;
    qsizetype quantidade() const override;
    void recomecar() override;
    void concluir();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace cnab
