// Downloads from a real HTTP server on 127.0.0.1: complete files replace the
// previous one in one step; every failure is reported and leaves it in place.
#include "comum.h"
#include "tests/support/servidores/servidor_http.h"
#include "tests/support/servidores/servidores.h"

#include "platform/net/http.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Builds n letters, 'a' to 'z' by default, whose order makes lost or swapped pieces show up. The i
// / 13 term shifts the cycle, so index 0 gives 'a' but index 26 gives 'c' (182 + 2 = 184,
// remainder 2). The sequence repeats every 169 bytes. In a body of 20000, byte 10000 is 'x', so
// the second half can't pass for the first.
QByteArray bytesDe(qsizetype n, char semente = 'a')
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(semente + (i * 7 + i / 13) % 26);
    return b;
}

// Gives each test its own folder, server and options, so a test may change op or add routes
// without affecting another. The destination doesn't exist until a test calls gravarAnterior() or
// a download stores it.
class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        op.conexaoSegundos = 5;
        // Kept short so that a stalled server fails the test quickly, yet above the pauses of 80
        // and 400 ms that the handlers below make in the middle of a body.
        op.semDadosSegundos = 2;
        destino = pasta.filePath(QStringLiteral("update.txt"));
    }
    // A file that can't be opened reads as "<ausente>", not as empty bytes. Without that marker
    // the empty-file test would pass even with no file stored.
    QByteArray lido() const
    {
        QFile f(destino);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // Has to return void because ASSERT_TRUE leaves the function with a plain return. The QFile
    // destructor closes the file at the end of the scope, so the content is on disk before the
    // download starts.
    void gravarAnterior()
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }

    QTemporaryDir pasta;
    ServidorHttp srv;
    rede::OpcoesHttp op;
    QString destino;
};

TEST_F(Download, ArquivoPequenoVaiParaODestinoSemSobras)
{
    // The size is counted in bytes: ç and õ take two each in UTF-8, so this text is 47 bytes long
    // for 45 characters. That is the number r.bytes has to match.
    const QByteArray texto = "10/03/2026\r\nNova tela de boletos\r\nCorreções\r\n";
    srv.arquivo("/update.txt", texto);
    const rede::Resultado r = rede::baixarArquivo(srv.url("/update.txt"), destino, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(r.codigo, 200);
    EXPECT_EQ(r.bytes, texto.size());
    EXPECT_EQ(lido(), texto);
    // The listing includes names that start with a dot, so a temporary file left behind would
    // appear here as a second entry.
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")});
    // op.permissoes is untouched in this test, so this pins the default mode of a stored file.
    EXPECT_EQ(modo(destino), 0644);
}

TEST_F(Download, SubstituiOArquivoAnteriorEAplicaOModoPedido)
{
    gravarAnterior();
    srv.arquivo("/atualiza", "#!/bin/sh\nexit 0\n");
    // Read, write and execute for the owner alone add up to 4 + 2 + 1, the 0700 expected below.
    // The previous file was created without these permissions, so its mode must not carry over.
    op.permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const rede::Resultado r = rede::baixarArquivo(srv.url("/atualiza"), destino, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(lido(), QByteArray("#!/bin/sh\nexit 0\n"));
    EXPECT_EQ(modo(destino), 0700);
}

TEST_F(Download, ArquivoVazioEhUmArquivoCompleto)
{
    // The old content has to be there first: an empty reply taken for "nothing to store" would
    // leave "anterior" in place and fail the comparison.
    gravarAnterior();
    srv.arquivo("/vazio", {});
    const rede::Resultado r = rede::baixarArquivo(srv.url("/vazio"), destino, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(lido(), QByteArray());
}

TEST_F(Download, SegueRedirecionamento)
{
    // The target is a path without a host, so the client has to resolve it against the address it
    // first asked for. Extra header lines are passed with their own CRLF.
    srv.rota("/antigo", [](Resposta& r) { r.cabecalho(302, 0, "Location: /novo\r\n"); });
    srv.arquivo("/novo", "conteudo novo");
    const rede::Resultado r = rede::baixarArquivo(srv.url("/antigo"), destino, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(lido(), QByteArray("conteudo novo"));
    EXPECT_EQ(srv.pedidos("/novo"), 1);
}

// While the transfer runs the destination keeps its previous content and the
// received bytes sit in a private temporary file beside it (an unnamed one
// where the file system allows it, invisible in the folder).
TEST_F(Download, DuranteATransferenciaODestinoFicaComoEstava)
{
    gravarAnterior();
    const QByteArray corpo = bytesDe(20000);
    QStringList vistos;
    // No real mode is -1, so if a second entry is seen but none ends in ".parcial", the check for
    // 0600 fails instead of passing by accident.
    int modoVisto = -1;
    QByteArray destinoDurante;
    srv.rota("/grande", [&](Resposta& r) {
        // Sends half of the body, then pauses 400 ms so the client can store those 10000 bytes
        // before the folder is inspected. A false result from any step ends the handler early;
        // vistos then stays empty and the test fails on its first check of the list.
        if (!r.cabecalho(200, corpo.size()) || !r.enviar(corpo.left(10000)) || !r.esperar(400))
            return;
        vistos = conteudo(pasta.path());
        for (const QString& n : vistos)
            if (n.endsWith(QStringLiteral(".parcial")))
                modoVisto = modo(pasta.filePath(n));
        destinoDurante = lido();
        r.enviar(corpo.mid(10000));
    });
    const rede::Resultado r = rede::baixarArquivo(srv.url("/grande"), destino, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_TRUE(vistos.contains(QStringLiteral("update.txt")));
    // One entry means the temporary file has no name and can't be checked. With two, the temporary
    // one comes first because '.' sorts before 'u'.
    if (vistos.size() > 1) {
        ASSERT_EQ(vistos.size(), 2) << vistos.join(u' ').toStdString();
        EXPECT_TRUE(vistos[0].startsWith(QStringLiteral(".update.txt."))) << vistos[0].toStdString();
        EXPECT_EQ(modoVisto, 0600);
    }
    // Read by the handler between the two halves, so it shows what another program would have
    // found at the destination during the transfer.
    EXPECT_EQ(destinoDurante, QByteArray("anterior\r\n"));
    EXPECT_EQ(lido(), corpo);
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")});
}

TEST_F(Download, ProgressoChegaAoTotalAnunciado)
{
    const QByteArray corpo = bytesDe(8000);
    srv.rota("/lento", [&](Resposta& r) {
        if (!r.cabecalho(200, corpo.size()))
            return;
        // Eight pieces with 80 ms after each spread the body over about 640 ms, which leaves time
        // for progress reports between the first byte and the last.
        for (int i = 0; i < 8; ++i)
            if (!r.enviar(corpo.mid(i * 1000, 1000)) || !r.esperar(80))
                return;
    });
    ControleGravador c;
    const rede::Resultado r = rede::baixarArquivo(srv.url("/lento"), destino, op, &c);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_FALSE(c.marcas.empty());
    qint64 anterior = 0;
    bool parcial = false;
    for (const auto& m : c.marcas) {
        // Equal values are accepted, since the same count may be reported twice; only a step
        // backwards fails.
        EXPECT_GE(m.feito, anterior);
        anterior = m.feito;
        // Wants at least one report strictly inside the transfer that already carries the
        // announced total, such as 3000 of 8000. Reports of 0 or 8000 alone don't satisfy it.
        if (m.total == 8000 && m.feito > 0 && m.feito < 8000)
            parcial = true;
    }
    EXPECT_TRUE(parcial) << "nenhum progresso intermediário com o total anunciado";
    EXPECT_EQ(c.marcas.back().feito, 8000);
    EXPECT_EQ(c.marcas.back().total, 8000);
}

// One row of the failure table. preparar installs the routes on a fresh server before the
// download. A caminho that starts with "/" is asked of that server; anything else is used as the
// whole address.
struct CasoFalha {
    const char* nome;
    std::function<void(ServidorHttp&)> preparar;
    QByteArray caminho;
    const char* trecho; // part of the message
    long codigo;        // expected status, or -1 when any
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CasoFalha& c, std::ostream* os)
{
    *os << c.nome;
}

class FalhaDeDownload : public Download, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaDeDownload, InformaEDeixaOArquivoAnterior)
{
    const CasoFalha& caso = GetParam();
    gravarAnterior();
    // Below the fixture's 2 seconds and far below the 10 seconds the silent handlers wait, so the
    // client gives up first and the two timeout cases stay short.
    op.semDadosSegundos = 1;
    caso.preparar(srv);
    // The ftp address and the empty one don't start with "/", so they reach baixarArquivo()
    // unchanged.
    const QString url = caso.caminho.startsWith("/") ? srv.url(caso.caminho) : QString::fromLatin1(caso.caminho);
    const rede::Resultado r = rede::baixarArquivo(url, destino, op);
    EXPECT_FALSE(r.ok);
    // A failure and a cancellation are told apart: a timeout or a cut connection must not look as
    // if the user had stopped the transfer.
    EXPECT_FALSE(r.cancelado);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(caso.trecho))) << r.mensagem.toStdString();
    if (caso.codigo >= 0) {
        EXPECT_EQ(r.codigo, caso.codigo);
    }
    EXPECT_EQ(lido(), QByteArray("anterior\r\n"));
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")});
}

// Has to stay 5000 bytes long, because the chunked case below writes this length by hand as a
// chunk size.
const QByteArray Metade = QByteArray(5000, 'x');

// A case expects the status that arrived before the failure: 200 when the body breaks off, 0 when
// the address is refused, and -1 where the status isn't checked. The names become part of the test
// names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaDeDownload,
    ::testing::Values(
        CasoFalha{"Http404", [](ServidorHttp&) {}, "/nao-existe", "não foi encontrado no servidor 127.0.0.1", 404},
        CasoFalha{"Http500", [](ServidorHttp& s) { s.arquivo("/erro", "falhou", 500); }, "/erro", "(HTTP 500)", 500},
        CasoFalha{"Http403", [](ServidorHttp& s) { s.arquivo("/proibido", "nao", 403); }, "/proibido", "Acesso negado",
                  403},
        CasoFalha{"CortaNoMeio",
                  [](ServidorHttp& s) {
                      // Ends after 5000 of the 100000 bytes announced. The status is already 200
                      // by then, so only the missing length reveals the failure.
                      s.rota("/corta", [](Resposta& r) {
                          if (r.cabecalho(200, 100000))
                              r.enviar(Metade);
                      });
                  },
                  "/corta", "interrompida antes do fim", 200},
        CasoFalha{"CortaNoMeioEmPedacos",
                  [](ServidorHttp& s) {
                      // Chunk sizes are hexadecimal: 1388 is 4096 + 768 + 128 + 8 = 5000, the
                      // length of Metade. The second chunk announces 5000 bytes too but brings
                      // 100, and the closing zero chunk is absent. No total length is given, so
                      // the broken framing is the only sign.
                      s.rota("/corta", [](Resposta& r) {
                          if (r.cabecalho(200, -1, "Transfer-Encoding: chunked\r\n"))
                              r.enviar("1388\r\n" + Metade + "\r\n1388\r\n" + Metade.left(100));
                      });
                  },
                  "/corta", "interrompida antes do fim", 200},
        CasoFalha{"ServidorMudo", [](ServidorHttp& s) { s.rota("/mudo", [](Resposta& r) { r.esperar(10000); }); },
                  "/mudo", "Tempo esgotado", -1},
        CasoFalha{"ServidorParaNoMeio",
                  [](ServidorHttp& s) {
                      // Unlike the silent case above, headers and 5000 bytes arrive before the
                      // pause, so the time limit has to apply in the middle of a body as well, and
                      // the status is known.
                      s.rota("/para", [](Resposta& r) {
                          if (r.cabecalho(200, 100000) && r.enviar(Metade))
                              r.esperar(10000);
                      });
                  },
                  "/para", "Tempo esgotado", 200},
        CasoFalha{
            "RedirecionamentoSemFim",
            [](ServidorHttp& s) { s.rota("/volta", [](Resposta& r) { r.cabecalho(302, 0, "Location: /volta\r\n"); }); },
            "/volta", "redirecionou o pedido vezes demais", -1},
        CasoFalha{"EnderecoNaoHttp", [](ServidorHttp&) {}, "ftp://127.0.0.1/update.txt", "Endereço inválido", 0},
        CasoFalha{"EnderecoVazio", [](ServidorHttp&) {}, "", "Endereço inválido", 0}),
    [](const ::testing::TestParamInfo<CasoFalha>& i) { return std::string(i.param.nome); });

// The closed port needs a port number known only at run time.
TEST_F(Download, PortaFechadaEhInformada)
{
    gravarAnterior();
    const QString url = QStringLiteral("http://127.0.0.1:%1/update.txt").arg(portaFechada());
    const rede::Resultado r = rede::baixarArquivo(url, destino, op);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível conectar ao servidor 127.0.0.1:")))
        << r.mensagem.toStdString();
    EXPECT_EQ(lido(), QByteArray("anterior\r\n"));
}

TEST_F(Download, PastaDeDestinoInexistente)
{
    srv.arquivo("/update.txt", "x");
    // The server would answer this path, so the count of zero requests below shows that the folder
    // is checked before any network traffic.
    const rede::Resultado r =
        rede::baixarArquivo(srv.url("/update.txt"), pasta.filePath(QStringLiteral("nao/ha/update.txt")), op);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não existe"))) << r.mensagem.toStdString();
    EXPECT_EQ(srv.pedidos("/update.txt"), 0);
}

TEST_F(Download, VerificadorRecusaENadaFica)
{
    gravarAnterior();
    srv.arquivo("/update.txt", "novo");
    QByteArray visto;
    int modoTemporario = -1;
    // The callback receives the path of the temporary file once the whole body is in it and before
    // the destination is replaced. The text it returns refuses the file and becomes the result's
    // message unchanged.
    const rede::Resultado r =
        rede::baixarArquivo(srv.url("/update.txt"), destino, op, nullptr, [&](const QString& temporario) {
            QFile f(temporario);
            if (f.open(QIODevice::ReadOnly))
                visto = f.readAll();
            modoTemporario = modo(temporario);
            return QStringLiteral("recusado pelo teste");
        });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("recusado pelo teste"));
    EXPECT_EQ(visto, QByteArray("novo"));
    // At this point the file has a name that can be opened, yet its mode is still private to the
    // owner.
    EXPECT_EQ(modoTemporario, 0600);
    EXPECT_EQ(lido(), QByteArray("anterior\r\n"));
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")});
}

TEST_F(Download, TextoEmMemoria)
{
    srv.arquivo("/ip.txt", "ftp.exemplo.com.br\r\noutra linha\r\n");
    const rede::Resultado r = rede::baixarTexto(srv.url("/ip.txt"), op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.dados, QByteArray("ftp.exemplo.com.br\r\noutra linha\r\n"));
}

TEST_F(Download, TextoMaiorQueOLimiteEhRecusado)
{
    srv.arquivo("/grande.txt", QByteArray(5000, 'a'));
    // The limit is the last argument: 5000 bytes against 4096. The result holds no data at all,
    // not the first 4096 bytes.
    const rede::Resultado r = rede::baixarTexto(srv.url("/grande.txt"), op, nullptr, 4096);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.dados.isEmpty());
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("maior que o esperado"))) << r.mensagem.toStdString();
}

// A file download has a ceiling too: past it the transfer stops, nothing is
// stored and the previous file stays.
TEST_F(Download, ArquivoMaiorQueOTetoEhRecusado)
{
    gravarAnterior();
    srv.arquivo("/grande.bin", QByteArray(300000, 'a'));
    op.tamanhoMaximo = 100000;
    const rede::Resultado r = rede::baixarArquivo(srv.url("/grande.bin"), destino, op);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("maior que o esperado"))) << r.mensagem.toStdString();
    // The count must not pass the ceiling, which shows that the transfer stopped rather than being
    // measured after it ended.
    EXPECT_LE(r.bytes, 100000);
    EXPECT_EQ(lido(), QByteArray("anterior\r\n"));
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")});
    // At the ceiling exactly it arrives.
    op.tamanhoMaximo = 300000;
    // The ceiling is inclusive: 300000 bytes pass a limit of 300000. This run also replaces the
    // previous file that the refused one left in place.
    EXPECT_TRUE(rede::baixarArquivo(srv.url("/grande.bin"), destino, op).ok);
    EXPECT_EQ(lido().size(), 300000);
}

TEST_F(Download, TextoComErroHttp)
{
    // No route was added, so the server answers 404. The body of an error page must not come back
    // as if it were the text asked for.
    const rede::Resultado r = rede::baixarTexto(srv.url("/nada.txt"), op);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.codigo, 404);
    EXPECT_TRUE(r.dados.isEmpty());
}

} // namespace
