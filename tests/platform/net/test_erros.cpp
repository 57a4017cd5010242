// The Portuguese texts for libcurl's failures and for HTTP statuses.
#include "platform/net/erros.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

// Pins the exact text that users see for libcurl result codes and HTTP statuses. Each Caso pairs a
// code with its whole sentence, and the parameterized test passes the code with one fixed server
// name to descreverErro and compares the result. The HTTP test does the same by hand for four
// statuses.
struct Caso {
    int codigo;
    const char* texto;
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << "CURLcode " << c.codigo;
}

class TextoDeErro : public ::testing::TestWithParam<Caso> {};

TEST_P(TextoDeErro, DizOQueHouveComONomeDoServidor)
{
    // The server goes into the sentence just as given, port included. The texts are UTF-8 literals
    // with accents, hence fromUtf8.
    EXPECT_EQ(rede::descreverErro(GetParam().codigo, QStringLiteral("srv.exemplo.com.br:21")),
              QString::fromUtf8(GetParam().texto));
}

// Cancelling, a failed local write and a refused protocol name no server, since it is not at
// fault. CURLE_OK gives an empty text. The test names are built from the codes, so a code listed
// twice would clash.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoDeErro,
    ::testing::Values(
        Caso{CURLE_COULDNT_RESOLVE_HOST,
             "Servidor srv.exemplo.com.br:21 não encontrado (DNS). Verifique o endereço e a conexão com a internet."},
        Caso{CURLE_COULDNT_CONNECT, "Não foi possível conectar ao servidor srv.exemplo.com.br:21."},
        Caso{CURLE_OPERATION_TIMEDOUT, "Tempo esgotado na comunicação com o servidor srv.exemplo.com.br:21."},
        Caso{CURLE_PEER_FAILED_VERIFICATION, "O certificado de segurança do servidor srv.exemplo.com.br:21 não pôde "
                                             "ser verificado; a conexão foi recusada."},
        Caso{CURLE_SSL_CONNECT_ERROR,
             "Não foi possível estabelecer uma conexão segura com o servidor srv.exemplo.com.br:21."},
        Caso{CURLE_USE_SSL_FAILED, "O servidor srv.exemplo.com.br:21 não aceitou uma conexão segura."},
        Caso{CURLE_LOGIN_DENIED, "Usuário ou senha recusados pelo servidor srv.exemplo.com.br:21."},
        Caso{CURLE_PARTIAL_FILE,
             "A conexão com o servidor srv.exemplo.com.br:21 foi interrompida antes do fim da transferência."},
        Caso{CURLE_UPLOAD_FAILED, "O servidor srv.exemplo.com.br:21 recusou o arquivo enviado."},
        Caso{CURLE_ABORTED_BY_CALLBACK, "Transferência cancelada."},
        Caso{CURLE_WRITE_ERROR, "Não foi possível gravar os dados recebidos."},
        Caso{CURLE_UNSUPPORTED_PROTOCOL, "Protocolo não permitido neste endereço."},
        Caso{CURLE_SSH, "Falha na comunicação com o servidor srv.exemplo.com.br:21."}, Caso{CURLE_OK, ""}),
    [](const ::testing::TestParamInfo<Caso>& i) { return "Codigo" + std::to_string(i.param.codigo); });

TEST(TextoDeStatusHttp, PorFaixa)
{
    const QString s = QStringLiteral("atualiza.exemplo.com.br");
    // 404 and 403 have sentences of their own. 503 is told as trouble on the server's side, while
    // 429 gets the general refusal; each keeps its number at the end.
    EXPECT_EQ(rede::descreverStatusHttp(404, s),
              QStringLiteral("O arquivo não foi encontrado no servidor atualiza.exemplo.com.br (HTTP 404)."));
    EXPECT_EQ(rede::descreverStatusHttp(403, s),
              QStringLiteral("Acesso negado pelo servidor atualiza.exemplo.com.br (HTTP 403)."));
    EXPECT_EQ(
        rede::descreverStatusHttp(503, s),
        QStringLiteral("O servidor atualiza.exemplo.com.br está com problemas e não atendeu ao pedido (HTTP 503)."));
    EXPECT_EQ(rede::descreverStatusHttp(429, s),
              QStringLiteral("O servidor atualiza.exemplo.com.br recusou o pedido (HTTP 429)."));
}

} // namespace
