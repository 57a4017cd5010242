// Uploads to a real FTP server (Debian's pyftpdlib) on 127.0.0.1 in passive
// mode: the file arrives whole, failures are reported honestly.
#include "comum.h"
#include "tests/support/servidores/servidores.h"

#include "platform/net/ftp.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Sends files to an FTP server running as a separate process and checks what reached its disk. The
// fixture starts the server on a temporary folder with the user and password below, fills in the
// client's account to match, and writes a local file to send. The tests call enviarArquivoFtp and
// then read the server's folder directly, so a success is judged by the stored bytes as well as by
// the reply. The last test needs no server and uses a closed port.
const QString Usuario = QStringLiteral("imob123");
const QString Senha = QStringLiteral("b@ckup-S3nha");

class Ftp : public ::testing::Test {
protected:
    void SetUp() override
    {
        servidor = std::make_unique<ServidorExterno>(
            python(), QStringList{pastaScripts() + QStringLiteral("/servidor_ftp.py"), raiz.path(), Usuario, Senha});
        // The port is read from the server just below, so a server that failed to start must end
        // the setup here.
        ASSERT_TRUE(servidor->pronto()) << servidor->erros().toStdString();
        conta.servidor = QStringLiteral("127.0.0.1");
        conta.porta = servidor->porta();
        conta.usuario = Usuario;
        conta.senha = Senha;
        conta.somenteIpv4 = true;
        conta.conexao.conexaoSegundos = 5;
        conta.conexao.semDadosSegundos = 5;

        arquivo = local.filePath(QStringLiteral("17122026.bkp"));
        // The pattern yields every byte value, among them zero, CR and LF, so a transfer in text
        // mode or one that stops at a zero would change the content. For i = 300 the byte is (9300
        // + 42) % 256 = 126.
        for (int i = 0; i < 400000; ++i)
            conteudoArquivo += char((i * 31 + i / 7) % 256);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudoArquivo);
    }
    // Reads from the server's root folder on disk, without FTP, and gives a marker when the file
    // is missing.
    QByteArray remoto(const QString& nome) const
    {
        QFile f(raiz.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    QTemporaryDir raiz;
    QTemporaryDir local;
    std::unique_ptr<ServidorExterno> servidor;
    rede::ContaFtp conta;
    QString arquivo;
    QByteArray conteudoArquivo;
};

TEST_F(Ftp, EnviaOArquivoInteiroComProgresso)
{
    ControleGravador c;
    const QString nome = Usuario + QStringLiteral("17122026.bkp");
    const rede::Resultado r = rede::enviarArquivoFtp(conta, arquivo, nome, &c);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.bytes, conteudoArquivo.size());
    // 226 is the FTP reply that ends a transfer; it comes after the data, so it confirms the
    // upload and not just its start.
    EXPECT_EQ(r.codigo, 226);
    EXPECT_EQ(remoto(nome), conteudoArquivo);
    ASSERT_FALSE(c.marcas.empty());
    EXPECT_EQ(c.marcas.back().feito, conteudoArquivo.size());
    EXPECT_EQ(c.marcas.back().total, conteudoArquivo.size());
}

TEST_F(Ftp, SubstituiArquivoDeMesmoNome)
{
    QFile velho(raiz.filePath(QStringLiteral("copia.bkp")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    // Larger than the 400000 bytes sent, so writing over the old file without truncating it would
    // leave 500000 old bytes at the end.
    velho.write(QByteArray(900000, 'v'));
    velho.close();
    const rede::Resultado r = rede::enviarArquivoFtp(conta, arquivo, QStringLiteral("copia.bkp"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(remoto(QStringLiteral("copia.bkp")), conteudoArquivo);
}

TEST_F(Ftp, ArquivoVazio)
{
    const QString vazio = local.filePath(QStringLiteral("vazio.bkp"));
    QFile f(vazio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const rede::Resultado r = rede::enviarArquivoFtp(conta, vazio, QStringLiteral("vazio.bkp"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // An upload that created nothing would give "<ausente>", so this also proves that the empty
    // file exists.
    EXPECT_EQ(remoto(QStringLiteral("vazio.bkp")), QByteArray());
}

TEST_F(Ftp, SenhaErradaEhInformadaSemMostrarASenha)
{
    // Changed only on the client; the server was started with the right one.
    conta.senha = QStringLiteral("senha-errada-123");
    const rede::Resultado r = rede::enviarArquivoFtp(conta, arquivo, QStringLiteral("x.bkp"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Usuário ou senha recusados pelo servidor 127.0.0.1:")))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Resposta do servidor: 530"))) << r.mensagem.toStdString();
    // Neither the password tried nor the right one may appear, even though the message quotes the
    // server's reply.
    EXPECT_FALSE(r.mensagem.contains(conta.senha));
    EXPECT_FALSE(r.mensagem.contains(Senha));
    EXPECT_EQ(conteudo(raiz.path()), QStringList());
}

TEST_F(Ftp, NomesRemotosPerigososSaoRecusados)
{
    // FTP commands end at CR LF, so the last name would carry a second command, DELE. The others
    // are empty, mean a folder, or hold a separator that could lead out of the account's folder.
    for (const QString& nome :
         {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../fora.bkp"),
          QStringLiteral("pasta/x.bkp"), QStringLiteral("a\\b.bkp"), QStringLiteral("x.bkp\r\nDELE y.bkp")}) {
        const rede::Resultado r = rede::enviarArquivoFtp(conta, arquivo, nome);
        EXPECT_FALSE(r.ok) << nome.toStdString();
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Nome inválido para o arquivo no servidor")))
            << r.mensagem.toStdString();
    }
    EXPECT_EQ(conteudo(raiz.path()), QStringList());
}

TEST_F(Ftp, NomeComEspacosEAcentosChegaComoDado)
{
    // Spaces and accents are allowed, and the file on the server must bear exactly this name.
    const QString nome = QStringLiteral("Imobiliária São João 17122026.bkp");
    const rede::Resultado r = rede::enviarArquivoFtp(conta, arquivo, nome);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(remoto(nome), conteudoArquivo);
}

TEST_F(Ftp, ArquivoLocalAusente)
{
    const rede::Resultado r =
        rede::enviarArquivoFtp(conta, local.filePath(QStringLiteral("nao-ha.bkp")), QStringLiteral("x.bkp"));
    EXPECT_FALSE(r.ok);
    // The message speaks of reading the local file and not of the server, so the user knows where
    // to look.
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível ler "))) << r.mensagem.toStdString();
}

// A plain TEST, so the fixture's server is not started.
TEST(FtpSemServidor, PortaFechada)
{
    QTemporaryDir local;
    const QString arquivo = local.filePath(QStringLiteral("a.bkp"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados");
    f.close();
    rede::ContaFtp conta;
    conta.servidor = QStringLiteral("127.0.0.1");
    // Kept in the account because the expected message is built from the same number.
    conta.porta = portaFechada();
    conta.usuario = Usuario;
    conta.senha = Senha;
    const rede::Resultado r = rede::enviarArquivoFtp(conta, arquivo, QStringLiteral("a.bkp"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(
        r.mensagem.startsWith(QStringLiteral("Não foi possível conectar ao servidor 127.0.0.1:%1.").arg(conta.porta)))
        << r.mensagem.toStdString();
}

} // namespace
