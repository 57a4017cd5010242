// When TLS is used the server's certificate is verified: a server with a
// certificate nobody vouches for is refused (HTTPS, SMTP with STARTTLS, SMTP
// over TLS from the first byte); trusting its authority explicitly works.
#include "comum.h"
#include "tests/support/servidores/servidor_http.h"
#include "tests/support/servidores/servidores.h"

#include "platform/net/http.h"
#include "platform/net/smtp.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

class Tls : public ::testing::Test {
protected:
    void SetUp() override
    {
        certificado = criarCertificado(pasta);
        ASSERT_TRUE(certificado.ok) << "o openssl não criou o certificado";
    }
    QTemporaryDir pasta;
    Certificado certificado;
};

// openssl's test server answering HTTPS with a status page.
class Https : public Tls {
protected:
    void SetUp() override
    {
        Tls::SetUp();
        porta = portaFechada();
        processo.start(QStringLiteral("openssl"),
                       {QStringLiteral("s_server"), QStringLiteral("-accept"),
                        QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("-cert"), certificado.cert,
                        QStringLiteral("-key"), certificado.chave, QStringLiteral("-www"), QStringLiteral("-quiet")});
        ASSERT_TRUE(processo.waitForStarted(10000));
        ASSERT_TRUE(aguardarPorta(porta, 10000)) << processo.readAllStandardError().toStdString();
        op.conexaoSegundos = 5;
        op.semDadosSegundos = 5;
        url = QStringLiteral("https://127.0.0.1:%1/").arg(porta);
    }
    void TearDown() override
    {
        processo.terminate();
        if (!processo.waitForFinished(5000)) {
            processo.kill();
            processo.waitForFinished(5000);
        }
    }
    QProcess processo;
    int porta = 0;
    rede::OpcoesHttp op;
    QString url;
};

TEST_F(Https, CertificadoNaoConfiavelEhRecusado)
{
    const QString destino = pasta.filePath(QStringLiteral("pagina.html"));
    const rede::Resultado r = rede::baixarArquivo(url, destino, op);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(
        QStringLiteral(
            "O certificado de segurança do servidor 127.0.0.1:%1 não pôde ser verificado; a conexão foi recusada.")
            .arg(porta)))
        << r.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(destino));
}

TEST_F(Https, AutoridadeConfiavelPermiteATransferencia)
{
    op.arquivoCA = certificado.cert;
    const rede::Resultado r = rede::baixarTexto(url, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.dados.contains("s_server")) << r.dados.left(200).toStdString();
}

// What came over a verified connection is never redirected to a plain one.
TEST_F(Tls, HttpsNaoSegueRedirecionamentoParaHttp)
{
    ServidorHttp simples;
    simples.arquivo("/atualiza", "conteudo sem protecao");
    ServidorExterno https(python(), {pastaScripts() + QStringLiteral("/servidor_https.py"), certificado.cert,
                                     certificado.chave, simples.url("/atualiza")});
    ASSERT_TRUE(https.pronto()) << https.erros().toStdString();
    rede::OpcoesHttp op;
    op.arquivoCA = certificado.cert;
    const QString destino = pasta.filePath(QStringLiteral("atualiza"));
    const rede::Resultado r =
        rede::baixarArquivo(QStringLiteral("https://127.0.0.1:%1/atualiza").arg(https.porta()), destino, op);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.codigo, 302);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Protocolo não permitido neste endereço.")))
        << r.mensagem.toStdString();
    EXPECT_EQ(simples.pedidos("/atualiza"), 0);
    EXPECT_FALSE(QFile::exists(destino));
}

// aiosmtpd with the same certificate, in either TLS mode.
class SmtpTls : public Tls {
protected:
    void iniciar(const QString& modo, const QStringList& mais = {})
    {
        servidor = std::make_unique<ServidorExterno>(
            python(), QStringList{pastaScripts() + QStringLiteral("/servidor_smtp.py"), caixa.path(),
                                  QStringLiteral("--tls"), modo, QStringLiteral("--cert"), certificado.cert,
                                  QStringLiteral("--chave"), certificado.chave} +
                          mais);
        ASSERT_TRUE(servidor->pronto()) << servidor->erros().toStdString();
        conta.servidor = QStringLiteral("127.0.0.1");
        conta.porta = servidor->porta();
        conta.conexao.conexaoSegundos = 5;
        conta.conexao.semDadosSegundos = 5;
        email.remetenteEndereco = QStringLiteral("nivo@imobiliaria.com.br");
        email.destinatarios = {QStringLiteral("inquilino@exemplo.com.br")};
        email.html = QStringLiteral("<p>teste</p>");
    }
    QStringList recebidas() const
    {
        return QDir(caixa.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }
    bool chegouPorTls() const
    {
        QFile f(caixa.filePath(recebidas().value(0)));
        return f.open(QIODevice::ReadOnly) &&
               QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("tls")).toBool();
    }

    QTemporaryDir caixa;
    std::unique_ptr<ServidorExterno> servidor;
    rede::ContaSmtp conta;
    rede::Email email;
};

TEST_F(SmtpTls, StartTlsComCertificadoNaoConfiavelEhRecusado)
{
    iniciar(QStringLiteral("starttls"));
    const rede::Resultado r = rede::enviarEmail(conta, email);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não pôde ser verificado"))) << r.mensagem.toStdString();
    EXPECT_TRUE(recebidas().isEmpty());
}

TEST_F(SmtpTls, StartTlsOferecidoEhUsado)
{
    iniciar(QStringLiteral("starttls"));
    conta.conexao.arquivoCA = certificado.cert;
    const rede::Resultado r = rede::enviarEmail(conta, email);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(recebidas().size(), 1);
    EXPECT_TRUE(chegouPorTls());
}

// The default: STARTTLS on a port other than 465, the password only after it.
TEST_F(SmtpTls, PorPadraoASenhaSoDepoisDoStartTls)
{
    iniciar(QStringLiteral("starttls"), {QStringLiteral("--usuario"), QStringLiteral("nivo@imobiliaria.com.br"),
                                         QStringLiteral("--senha"), QStringLiteral("segredo-1")});
    conta.conexao.arquivoCA = certificado.cert;
    conta.usuario = QStringLiteral("nivo@imobiliaria.com.br");
    conta.senha = QStringLiteral("segredo-1");
    ASSERT_EQ(conta.seguranca, rede::SegurancaSmtp::PelaPorta);
    const rede::Resultado r = rede::enviarEmail(conta, email);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(recebidas().size(), 1);
    EXPECT_TRUE(chegouPorTls());
    QFile f(caixa.filePath(QStringLiteral("autenticacoes.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nivo@imobiliaria.com.br tls\n"));
}

TEST_F(SmtpTls, TlsDesdeOInicioComCertificadoNaoConfiavelEhRecusado)
{
    iniciar(QStringLiteral("implicito"));
    conta.seguranca = rede::SegurancaSmtp::TlsImplicito;
    const rede::Resultado r = rede::enviarEmail(conta, email);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não pôde ser verificado"))) << r.mensagem.toStdString();
    EXPECT_TRUE(recebidas().isEmpty());
}

TEST_F(SmtpTls, TlsDesdeOInicioComAutoridadeConfiavel)
{
    iniciar(QStringLiteral("implicito"));
    conta.seguranca = rede::SegurancaSmtp::TlsImplicito;
    conta.conexao.arquivoCA = certificado.cert;
    const rede::Resultado r = rede::enviarEmail(conta, email);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(recebidas().size(), 1);
    EXPECT_TRUE(chegouPorTls());
}

// A plain server when TLS is demanded: nothing goes out in clear text.
TEST(SmtpSemTls, StartTlsObrigatorioRecusaServidorSemTls)
{
    QTemporaryDir caixa;
    ServidorExterno servidor(python(), {pastaScripts() + QStringLiteral("/servidor_smtp.py"), caixa.path()});
    ASSERT_TRUE(servidor.pronto()) << servidor.erros().toStdString();
    rede::ContaSmtp conta;
    conta.servidor = QStringLiteral("127.0.0.1");
    conta.porta = servidor.porta();
    conta.seguranca = rede::SegurancaSmtp::StartTlsObrigatorio;
    rede::Email email;
    email.remetenteEndereco = QStringLiteral("nivo@imobiliaria.com.br");
    email.destinatarios = {QStringLiteral("inquilino@exemplo.com.br")};
    const rede::Resultado r = rede::enviarEmail(conta, email);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.startsWith(
        QStringLiteral("O servidor de e-mail 127.0.0.1:%1 não oferece conexão segura (STARTTLS)").arg(conta.porta)))
        << r.mensagem.toStdString();
    EXPECT_TRUE(QDir(caixa.path()).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty());
}

} // namespace
