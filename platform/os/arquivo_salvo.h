// The one way the program writes a file the clerk saves (a report's PDF, a
// slip, a CSV export, a tax or bank file): whole or not at all, and private.
//
// - The bytes go to a temporary file beside the chosen one (QSaveFile), which
//   takes the chosen name only at the end. Before that, the last buffered
//   bytes are written and checked, and the temporary file's size on disk is
//   compared with every byte the writer was given: a disk that fills at any
//   point (the last block included, which QSaveFile::commit() does not
//   report) refuses the file.
// - A refused file leaves nothing behind, and an earlier file of that name
//   stays as it was.
// - The file is private from its first byte whatever the umask: 0600, or the
//   group mode of a folder shared by a group (arquivo_privado.h). A file it
//   replaces is written anew, in that mode too.
// - A refusal says why in Portuguese, naming the file the clerk chose:
//   "Não foi possível gravar o arquivo PDF "/home/ana/caixa.pdf": não há
//   espaço em disco (ou a cota do usuário acabou)." (erro_arquivo.h).
//
// QtCore only, so that the boleto engine and the report engine use it without
// the rest of the operating-system layer.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class QIODevice;

namespace arquivos {

class ArquivoSalvo {
public:
    // `descricao` names the kind of file in the messages ("o arquivo", "o
    // arquivo PDF", "o arquivo CSV").
    explicit ArquivoSalvo(const QString& caminho, const QString& descricao = QStringLiteral("o arquivo"));
    // Not concluded: the temporary file is removed.
    ~ArquivoSalvo();
    ArquivoSalvo(const ArquivoSalvo&) = delete;
    ArquivoSalvo& operator=(const ArquivoSalvo&) = delete;

    // Creates the temporary file; false (erro() says why) when it cannot.
    bool abrir();
    // Where a writer that takes a device (QPdfWriter) writes; every byte it is
    // given counts. Valid after abrir().
    QIODevice& dispositivo();
    // False once any write fell short (the file will be refused).
    bool escrever(const QByteArray& bytes);
    // The file whole under its name, or refused (false, erro() set, nothing
    // left behind).
    bool concluir();
    // Drops the file: `motivo` (in Portuguese, no final full stop) becomes the
    // refusal's reason. Nothing is left behind.
    void cancelar(const QString& motivo);

    // The refusal, a whole sentence naming the file; and its reason alone ("não
    // há espaço em disco ..."), for a caller that names the file otherwise.
    const QString& erro() const;
    const QString& motivo() const;
    const QString& caminho() const;

    struct Estado;

private:
    std::unique_ptr<Estado> m_estado;
};

// Writes `conteudo` whole as the file `caminho`: empty when written, else the
// refusal (ArquivoSalvo::erro()).
QString gravarArquivo(const QString& caminho, const QByteArray& conteudo,
                      const QString& descricao = QStringLiteral("o arquivo"));

} // namespace arquivos
