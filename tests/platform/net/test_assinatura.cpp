// Ed25519 signatures: what the maker signs verifies, anything else is refused,
// and a signed download stores nothing unless its signature checks.
#include "comum.h"
#include "tests/support/servidores/servidor_http.h"

#include "platform/net/assinatura.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

TEST(Assinatura, AssinaEConfere)
{
    const rede::ParDeChaves par = rede::gerarChaves();
    const auto publica = rede::lerChavePublica(QString::fromLatin1(par.publica));
    ASSERT_TRUE(publica.has_value());
    const QByteArray dados = "#!/bin/sh\necho atualizado\n";
    const QByteArray sig = rede::assinar(dados, par.secreta);
    ASSERT_EQ(sig.size(), rede::TamanhoAssinatura);
    EXPECT_TRUE(rede::assinaturaConfere(dados, sig, *publica));

    QByteArray alterado = dados;
    alterado[3] = 'X';
    EXPECT_FALSE(rede::assinaturaConfere(alterado, sig, *publica));
    QByteArray sigAlterada = sig;
    // XOR with 1 flips one bit, so the byte is sure to change; a fixed value could happen to equal
    // the one already there.
    sigAlterada[10] = char(sigAlterada[10] ^ 1);
    EXPECT_FALSE(rede::assinaturaConfere(dados, sigAlterada, *publica));
    // One byte short of the 64 of a signature: a wrong length must give false, not a read past the
    // end.
    EXPECT_FALSE(rede::assinaturaConfere(dados, sig.left(63), *publica));

    // This key is well formed, so the refusal comes from the signature check and not from reading
    // the key.
    const auto outra = rede::lerChavePublica(QString::fromLatin1(rede::gerarChaves().publica));
    EXPECT_FALSE(rede::assinaturaConfere(dados, sig, *outra));
}

TEST(Assinatura, SementeDe32BytesServeComoChaveSecreta)
{
    const rede::ParDeChaves par = rede::gerarChaves();
    // The secret key is Base64 text whose first 32 decoded bytes are the seed. It has to be
    // decoded before the cut and encoded again after it.
    const QByteArray semente = QByteArray::fromBase64(par.secreta).left(32).toBase64();
    const QByteArray dados = "conteudo";
    // Ed25519 is deterministic: the seed gives the same signature as the full key.
    EXPECT_EQ(rede::assinar(dados, semente), rede::assinar(dados, par.secreta));
}

TEST(Assinatura, ChavesInvalidas)
{
    EXPECT_TRUE(rede::assinar("x", "nao e base64!").isEmpty());
    // Good Base64, but 10 bytes are neither a 32-byte seed nor a full key. A bad key is reported
    // by an empty signature, without an exception.
    EXPECT_TRUE(rede::assinar("x", QByteArray(10, 'A').toBase64()).isEmpty());
    EXPECT_FALSE(rede::lerChavePublica({}).has_value());
    EXPECT_FALSE(rede::lerChavePublica(QStringLiteral("   ")).has_value());
    EXPECT_FALSE(rede::lerChavePublica(QStringLiteral("@@@@")).has_value());
    // One byte short of the 32 of a public key. The next check has exactly 32, with spaces and a
    // line end around the text, which are ignored.
    EXPECT_FALSE(rede::lerChavePublica(QString::fromLatin1(QByteArray(31, 'k').toBase64())).has_value());
    EXPECT_TRUE(
        rede::lerChavePublica(QStringLiteral("  ") + QString::fromLatin1(QByteArray(32, 'k').toBase64()) + u'\n')
            .has_value());
}

TEST(Assinatura, AssinarArquivoGravaOSigAoLado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("atualiza"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100000, 'z'));
    // Closing flushes the buffered bytes; assinarArquivo opens the file by its path and could
    // otherwise read less than was written.
    f.close();
    const rede::ParDeChaves par = rede::gerarChaves();
    // An empty text means success here and in verificarArquivo; otherwise the text returned is the
    // error.
    EXPECT_EQ(rede::assinarArquivo(arquivo, par.secreta), QString());
    QFile s(arquivo + QStringLiteral(".sig"));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray sig = s.readAll();
    // The .sig holds the 64 raw bytes. In Base64 they would take 88 characters, a form that the
    // download refuses below.
    EXPECT_EQ(sig.size(), 64);
    EXPECT_EQ(rede::verificarArquivo(arquivo, sig, *rede::lerChavePublica(QString::fromLatin1(par.publica))),
              QString());
    EXPECT_FALSE(rede::assinarArquivo(arquivo, "invalida").isEmpty());
    EXPECT_FALSE(rede::assinarArquivo(pasta.filePath(QStringLiteral("nao-ha")), par.secreta).isEmpty());
}

TEST(Assinatura, EnderecoDaAssinatura)
{
    EXPECT_EQ(rede::enderecoAssinatura(QStringLiteral("https://atualiza.exemplo.com.br/nivo/atualiza.exe")),
              QStringLiteral("https://atualiza.exemplo.com.br/nivo/atualiza.exe.sig"));
    // The suffix goes at the end of the path, before the query; after "canal=1" it would change
    // the parameter and ask for the program again.
    EXPECT_EQ(rede::enderecoAssinatura(QStringLiteral("http://h:8080/a/setup.exe?canal=1")),
              QStringLiteral("http://h:8080/a/setup.exe.sig?canal=1"));
}

// ---- Signed downloads from a real server ------------------------------------

class DownloadAssinado : public ::testing::Test {
public:
    // Runs before each test. The short time limits keep a stalled transfer from holding up the
    // suite, and the text written here is what the refusal tests expect to find again.
    void SetUp() override
    {
        op.conexaoSegundos = 5;
        op.semDadosSegundos = 2;
        destino = pasta.filePath(QStringLiteral("atualiza"));
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("versao anterior");
    }
    // Gives a marker when the file can't be opened, so a missing file is not mistaken for an empty
    // one.
    QByteArray lido() const
    {
        QFile f(destino);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    void publicar(const QByteArray& caminho, const QByteArray& corpo, const QByteArray& sig)
    {
        srv.arquivo(caminho, corpo);
        srv.arquivo(caminho + ".sig", sig);
    }

    QTemporaryDir pasta;
    ServidorHttp srv;
    rede::OpcoesHttp op;
    QString destino;
    // GoogleTest builds a new fixture for each test, so each has its own key pair, server and
    // folder.
    rede::ParDeChaves chaves = rede::gerarChaves();
    QByteArray programa = "#!/bin/sh\necho nova versao\n";
};

TEST_F(DownloadAssinado, AssinaturaCertaGuardaOArquivo)
{
    publicar("/atualiza", programa, rede::assinar(programa, chaves.secreta));
    op.permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ControleGravador c;
    const rede::Resultado r =
        rede::baixarAssinado(srv.url("/atualiza"), destino, QString::fromLatin1(chaves.publica), op, &c);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(lido(), programa);
    EXPECT_EQ(modo(destino), 0700);
    // The listing includes hidden files, so a temporary file left by the download would show up
    // here.
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("atualiza")});
    // The caller's progress follows the file, not the small signature.
    ASSERT_FALSE(c.marcas.empty());
    // The total must be the size of the program, 27 bytes, and not the 64 of the signature.
    EXPECT_EQ(c.marcas.back().total, programa.size());
}

// One way for a download to go wrong: the name that labels the test, a piece of the expected
// message, and the step that sets up the server.
struct CasoRecusa {
    const char* nome;
    const char* trecho;
    // Publishes on the server; returns the public key the client uses.
    std::function<QString(DownloadAssinado&)> preparar;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CasoRecusa& c, std::ostream* os)
{
    *os << c.nome;
}

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RecusaDeDownloadAssinado : public DownloadAssinado, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaDeDownloadAssinado, NadaEhGuardado)
{
    // Must run before the download, because it fills this test's own server. It gets the fixture
    // from outside the class, which is why the members are public.
    const QString publica = GetParam().preparar(*this);
    const rede::Resultado r = rede::baixarAssinado(srv.url("/atualiza"), destino, publica, op);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(GetParam().trecho))) << r.mensagem.toStdString();
    EXPECT_EQ(lido(), QByteArray("versao anterior"));
    EXPECT_EQ(conteudo(pasta.path()), QStringList{QStringLiteral("atualiza")});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaDeDownloadAssinado,
    ::testing::Values(CasoRecusa{"AssinadoPorOutraChave", "A assinatura digital de atualiza não confere",
                                 [](DownloadAssinado& d) {
                                     const QByteArray p = d.programa;
                                     // The signature is genuine but comes from a key pair made on
                                     // the spot, while the client is given the fixture's public
                                     // key.
                                     d.publicar("/atualiza", p, rede::assinar(p, rede::gerarChaves().secreta));
                                     return QString::fromLatin1(d.chaves.publica);
                                 }},
                      CasoRecusa{"ArquivoAlteradoDepoisDeAssinado", "não confere",
                                 [](DownloadAssinado& d) {
                                     const QByteArray p = d.programa;
                                     // The signature covers p alone, and the server sends p with a
                                     // line added.
                                     d.publicar("/atualiza", p + "rm -rf ~\n", rede::assinar(p, d.chaves.secreta));
                                     return QString::fromLatin1(d.chaves.publica);
                                 }},
                      CasoRecusa{"SemAssinatura", "não publica a assinatura digital de atualiza",
                                 [](DownloadAssinado& d) {
                                     // Only the program is published, so the request for its .sig
                                     // finds nothing.
                                     d.srv.arquivo("/atualiza", d.programa);
                                     return QString::fromLatin1(d.chaves.publica);
                                 }},
                      CasoRecusa{"AssinaturaEmBase64", "é inválida",
                                 [](DownloadAssinado& d) {
                                     const QByteArray p = d.programa;
                                     d.publicar("/atualiza", p, rede::assinar(p, d.chaves.secreta).toBase64());
                                     return QString::fromLatin1(d.chaves.publica);
                                 }},
                      CasoRecusa{"AssinaturaCertaMasArquivoAusente", "não foi encontrado no servidor",
                                 [](DownloadAssinado& d) {
                                     const QByteArray p = d.programa;
                                     // The reverse of the case before: the signature is there and
                                     // the program is not, and the message has to speak of the
                                     // missing file.
                                     d.srv.arquivo("/atualiza.sig", rede::assinar(p, d.chaves.secreta));
                                     return QString::fromLatin1(d.chaves.publica);
                                 }},
                      CasoRecusa{"ArquivoCortadoNoMeio", "interrompida",
                                 [](DownloadAssinado& d) {
                                     const QByteArray p = d.programa;
                                     d.srv.arquivo("/atualiza.sig", rede::assinar(p, d.chaves.secreta));
                                     // Announces the full 27 bytes and sends 13, so the client
                                     // sees the connection end early. The handler copies p because
                                     // it runs after this lambda has returned.
                                     d.srv.rota("/atualiza", [p](Resposta& r) {
                                         if (r.cabecalho(200, p.size()))
                                             r.enviar(p.left(p.size() / 2));
                                     });
                                     return QString::fromLatin1(d.chaves.publica);
                                 }}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST_F(DownloadAssinado, SemChavePublicaNadaEhPedidoAoServidor)
{
    publicar("/atualiza", programa, rede::assinar(programa, chaves.secreta));
    // An empty key and one that can't be read both stop the download with a message about the
    // public key.
    for (const QString& chave : {QString(), QStringLiteral("nao-e-chave")}) {
        const rede::Resultado r = rede::baixarAssinado(srv.url("/atualiza"), destino, chave, op);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("chave pública"))) << r.mensagem.toStdString();
    }
    // Zero requests for both paths shows that the key is checked before any network use.
    EXPECT_EQ(srv.pedidos("/atualiza"), 0);
    EXPECT_EQ(srv.pedidos("/atualiza.sig"), 0);
    EXPECT_EQ(lido(), QByteArray("versao anterior"));
}

} // namespace
