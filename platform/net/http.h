// HTTP(S) downloads: into a file, moved into place only when complete and
// accepted, or into memory for small texts. These functions block; run them
// through rede::Tarefa (tarefa.h) to keep a window alive meanwhile.
#pragma once

#include "platform/net/resultado.h"

#include <QtCore/QFileDevice>
#include <functional>

namespace rede {

struct OpcoesHttp : OpcoesConexao {
    int maxRedirecionamentos = 5;
    // Mode of the file once moved into place (the temporary file is 0600).
    QFileDevice::Permissions permissoes =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A file download that grows past this many bytes is stopped and nothing
    // is stored (a server, or anyone between, cannot fill the disk).
    qint64 tamanhoMaximo = 256LL * 1024 * 1024;
};

// Looks at the complete download (a private temporary file) before it is
// moved into place: an empty text accepts it, otherwise the text says why not.
using Verificador = std::function<QString(const QString& arquivoTemporario)>;

// Downloads `url` (http or https; redirects followed, an https address only to
// https) to a private temporary file beside `destino` and, when the transfer is
// complete (status 2xx, every announced byte received) and `verificar` accepts
// it, replaces `destino` with it in one step. On any failure `destino` is left
// as it was and nothing else remains on disk. The folder must exist.
Resultado baixarArquivo(const QString& url, const QString& destino, const OpcoesHttp& opcoes = {},
                        Controle* controle = nullptr, const Verificador& verificar = {});

// Downloads a small text into Resultado::dados; more than `limite` bytes fail.
Resultado baixarTexto(const QString& url, const OpcoesHttp& opcoes = {}, Controle* controle = nullptr,
                      qint64 limite = 1024 * 1024);

} // namespace rede
