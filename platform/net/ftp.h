// Uploading one file by FTP (passive mode), as the backup program sends its
// archive to the maker's server. Blocking; run it through rede::Tarefa.
#pragma once

#include "platform/net/resultado.h"

namespace rede {

// Protection of the FTP session: `SeOferecido` asks for TLS (AUTH TLS) and
// goes on in plain text only when the server does not offer it; whenever TLS
// is used the certificate is checked.
enum class SegurancaFtp { SeOferecido, Obrigatoria, Nenhuma };

struct ContaFtp {
    QString servidor; // host name or address
    int porta = 21;
    QString usuario;
    QString senha; // used for this connection only; never logged or shown
    SegurancaFtp seguranca = SegurancaFtp::SeOferecido;
    bool somenteIpv4 = false;
    OpcoesConexao conexao;
};

// Uploads `arquivoLocal` into the login folder of the account under
// `nomeRemoto` (a bare name: no folder, no control characters), replacing a
// file of that name. Progress reports bytes sent and the file's size. Success
// only when the server confirmed the whole file.
Resultado enviarArquivoFtp(const ContaFtp& conta, const QString& arquivoLocal, const QString& nomeRemoto,
                           Controle* controle = nullptr);

} // namespace rede
