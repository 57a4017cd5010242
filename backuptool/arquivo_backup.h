// The backup archive: the files of one dated copy of the data folder packed
// into one file before it is uploaded.
//
// Byte layout (every integer 32-bit signed, little-endian; no magic number,
// no version, no checksum beyond zlib's own):
//
//   N                       the number of files
//   N times:
//     L                     the length in bytes of the file name
//     name                  L bytes: the bare name (no folder), Windows-1252, not terminated
//     S                     the uncompressed size of the file in bytes
//     data                  the content as one zlib stream (RFC 1950) at level 9
//
// The compressed length is not stored: a reader finds the end of each stream
// by inflating it, and the next entry begins at the byte after its Adler-32
// trailer.
//
// The writer streams: each file is compressed straight into the archive, so
// memory stays flat whatever the files' sizes, and no scratch file is needed
// (the compressed size is never written). The archive is written under a
// temporary name beside it and renamed when complete: a failed run leaves an
// earlier archive of the same name as it was. A file of 2 GiB or more does not
// fit the 32-bit size and is refused.
#pragma once

#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <stdexcept>

namespace arquivobackup {

// Why packing or unpacking failed; what() is the Portuguese message (UTF-8).
class ErroArquivoBackup : public std::runtime_error {
public:
    explicit ErroArquivoBackup(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The largest size the format holds.
inline constexpr qint64 TamanhoMaximo = 0x7FFFFFFF;

// Writes the archive `arquivo` from `arquivos` (full paths), in that order.
// An empty list writes nothing at all (no archive file). Throws
// ErroArquivoBackup; the archive is then not created (or an earlier one stays).
void GravaArquivoBackup(const QStringList& arquivos, const QString& arquivo);

// The same into an open device (the file writer uses it; a test gives a
// device that fails). Nothing is written for an empty list.
void gravar(const QStringList& arquivos, QIODevice& saida);

// The files directly in `pasta` (no sub-folders, hidden files included), as
// full paths in name order.
QStringList ListFolderFiles(const QString& pasta);

struct Entrada {
    QString nome;
    qint64 tamanho = 0;
};

// Unpacks `arquivo` into the existing folder `pasta` (each file written under
// a temporary name and renamed). A stored name with a path separator, "." or
// "..", a stream that ends early, bytes left over at the end, or a size that
// differs from the stored one: throws ErroArquivoBackup.
QList<Entrada> extrair(const QString& arquivo, const QString& pasta);

// The entries of an archive without writing anything (the same checks).
QList<Entrada> listar(const QString& arquivo);

} // namespace arquivobackup
