// The mail form against a real SMTP server: what arrives (recipients,
// subject, the HTML body's bytes, the attachment's name and bytes), and the
// end of six failed attempts (the clerk told, the billing form's mark).
#include "modelo/dm.h"
#include "core/email.h"
#include "core/email_mensagem.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"
#include "platform/text/win1252.h"
#include "servidor_smtp.h"
#include "tests/support/dm_teste.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace exptest;

namespace {

const QString Usuario = QStringLiteral("cobranca@imobiliaria.com.br");
const QString Senha = QStringLiteral("s3nh@ d'e-mail");

class Email : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb = std::make_unique<dmteste::Ambiente>(false);
        dm = std::make_unique<TdmDados>(amb->opcoes());
        ASSERT_TRUE(dm->conectado()) << dm->erroConexao().toStdString();
        dm->abrirTabelas();
        email::definirMarcaFalhaEnvio([this] { ++marcas; });

        pdf = amb->caminho(QStringLiteral("tmp-boleto-8c1f.pdf"));
        QByteArray bytes = "%PDF-1.4\n";
        for (int i = 0; i < 4000; ++i)
            bytes += char(i * 7 % 256);
        bytes += "\n%%EOF\n";
        bytesPdf = bytes;
        nivotest::escreverArquivo(pdf, bytes);
    }
    void TearDown() override
    {
        email::definirMarcaFalhaEnvio({});
        dm.reset();
        amb.reset();
    }

    // The test server offers no TLS: the account allows plain text unless
    // `semCriptografia` is false.
    void conta(int porta, const QString& senhaArmazenada, bool semCriptografia = true)
    {
        dm->banco().executar(QStringLiteral("DELETE FROM cfgemail"));
        dm->banco().executar(
            QStringLiteral("INSERT INTO cfgemail (smtp, porta, usuario, senha, mensagem, permitirsemcriptografia) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("127.0.0.1"), porta, Usuario, senhaArmazenada,
             QStringLiteral("Prezado cliente,\r\nsegue o boleto de março.\r\nAtenciosamente, Imobiliária São João"),
             semCriptografia});
    }
    QString senhaCifrada() const { return segredos::cifrar(Senha, segredos::CriarChave::SeAusente); }

    std::unique_ptr<dmteste::Ambiente> amb;
    std::unique_ptr<TdmDados> dm;
    int marcas = 0;
    QString pdf;
    QByteArray bytesPdf;
};

TEST(EmailMensagem, CorpoDeDuasLinhasEOsTextosDoMemo)
{
    const QString cabecalho = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Language\" content=\"pt-br\"><meta http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=windows-1252\"></head><body><p align=\"center\"><font "
        "color=\"#FFFFFF\">&nbsp;</font><br><br>");
    EXPECT_EQ(email::cabecalhoHtml(), cabecalho);
    EXPECT_EQ(email::corpoHtml({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
              cabecalho + QStringLiteral("\r\na<br>b<br>c"));
    EXPECT_EQ(email::linhasDoTexto(QStringLiteral("a\r\nb\nc\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(email::linhasDoTexto(QStringLiteral("a\n\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(email::linhasDoTexto(QString()).isEmpty());
    // The file's own name never shows: it goes as Boleto.PDF, or not at all.
    const rede::Email m = email::mensagem(Usuario, QStringLiteral("a@x.com, b@y.com"), QStringLiteral("Assunto"), {},
                                          QStringLiteral("/nao/existe.pdf"));
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com")}));
    EXPECT_TRUE(m.anexo.isEmpty());
    EXPECT_EQ(m.remetenteEndereco, Usuario);
    EXPECT_EQ(m.remetenteNome, Usuario);
}

TEST_F(Email, MensagemRecebidaComoAAgenciaEnvia)
{
    ServidorSmtp servidor(Usuario, Senha);
    ASSERT_TRUE(servidor.pronto()) << servidor.erros().toStdString();
    conta(servidor.porta(), senhaCifrada());

    nivotest::Roteiro roteiro;
    TFrmEnviarRmail f;
    f.definirAnexo(pdf);
    f.campoDestinatario()->setText(QStringLiteral("inquilino@exemplo.com.br, fiador@exemplo.org"));
    f.show();
    EXPECT_EQ(f.campoMensagem()->toPlainText(),
              QStringLiteral("Prezado cliente,\nsegue o boleto de março.\nAtenciosamente, Imobiliária São João"));
    EXPECT_EQ(f.campoAssunto()->text(), QStringLiteral("Envio de arquivo"));
    EXPECT_TRUE(f.botaoEnviar()->isDefault());
    f.botaoEnviar()->click();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("E-mail enviado com sucesso")});
    EXPECT_EQ(f.painelTentativa()->text(), QStringLiteral("Trying #0"));
    EXPECT_EQ(marcas, 0);

    const QList<QJsonObject> msgs = servidor.recebidas();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject m = msgs[0];
    EXPECT_EQ(m[QStringLiteral("de")].toString(), Usuario);
    EXPECT_EQ(m[QStringLiteral("login")].toString(), Usuario);
    EXPECT_EQ(m[QStringLiteral("para")].toArray(),
              (QJsonArray{QStringLiteral("inquilino@exemplo.com.br"), QStringLiteral("fiador@exemplo.org")}));
    const QJsonObject cab = m[QStringLiteral("cabecalhos")].toObject();
    EXPECT_EQ(cab[QStringLiteral("Subject")].toString(), QStringLiteral("Envio de arquivo"));
    EXPECT_TRUE(cab[QStringLiteral("From")].toString().contains(Usuario));

    const QJsonArray partes = m[QStringLiteral("partes")].toArray();
    ASSERT_EQ(partes.size(), 2);
    const QJsonObject html = partes[0].toObject();
    EXPECT_EQ(html[QStringLiteral("tipo")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(html[QStringLiteral("charset")].toString(), QStringLiteral("windows-1252"));
    const QByteArray esperado = win1252::codificar(
        email::cabecalhoHtml() +
        QStringLiteral("\r\nPrezado cliente,<br>segue o boleto de março.<br>Atenciosamente, Imobiliária São João"));
    QByteArray recebido = dadosParte(html);
    if (recebido.endsWith("\r\n") && !esperado.endsWith("\r\n"))
        recebido.chop(2); // the transfer encoding may end the part with a line break
    EXPECT_EQ(recebido, esperado);
    const QJsonObject anexo = partes[1].toObject();
    EXPECT_EQ(anexo[QStringLiteral("arquivo")].toString(), QStringLiteral("Boleto.PDF"));
    EXPECT_EQ(anexo[QStringLiteral("tipo")].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(dadosParte(anexo), bytesPdf);

    // Without the file the mail goes without attachment, still a success.
    QFile::remove(pdf);
    roteiro.limparRegistro();
    f.campoMensagem()->setPlainText(QStringLiteral("Só uma linha"));
    f.botaoEnviar()->click();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("E-mail enviado com sucesso")});
    const QList<QJsonObject> depois = servidor.recebidas();
    ASSERT_EQ(depois.size(), 2);
    EXPECT_EQ(depois[1][QStringLiteral("partes")].toArray().size(), 1);
}

// The account as it is by default: a server without STARTTLS never gets the
// password; the clerk learns why and where to allow it.
TEST_F(Email, ServidorSemCriptografiaRecusadoPorPadrao)
{
    ServidorSmtp servidor(Usuario, Senha);
    ASSERT_TRUE(servidor.pronto()) << servidor.erros().toStdString();
    dm->banco().executar(QStringLiteral("DELETE FROM cfgemail"));
    dm->banco().executar(QStringLiteral("INSERT INTO cfgemail (smtp, porta, usuario, senha) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("127.0.0.1"), servidor.porta(), Usuario, senhaCifrada()});
    dm->TblCfgEmail->refresh();
    const auto lida = email::lerConta(*dm->TblCfgEmail);
    ASSERT_TRUE(lida);
    EXPECT_FALSE(lida->permitirSemCriptografia) << "a null column (an older database) is off";
    EXPECT_EQ(email::contaSmtp(*lida).seguranca, rede::SegurancaSmtp::PelaPorta);

    nivotest::Roteiro roteiro;
    TFrmEnviarRmail f;
    f.definirAnexo(pdf);
    f.campoDestinatario()->setText(QStringLiteral("inquilino@exemplo.com.br"));
    f.show();
    EXPECT_FALSE(f.enviarEmail(f.campoDestinatario()->text(), f.campoAssunto()->text(), {QStringLiteral("x")}));
    ASSERT_EQ(roteiro.mensagens().size(), 1);
    EXPECT_TRUE(roteiro.mensagens()[0].startsWith(QStringLiteral("O e-mail não foi enviado.")));
    EXPECT_TRUE(roteiro.mensagens()[0].contains(
        QStringLiteral("não oferece conexão segura (STARTTLS); o e-mail não foi enviado e a senha não saiu")))
        << roteiro.mensagens()[0].toStdString();
    EXPECT_TRUE(roteiro.mensagens()[0].contains(QStringLiteral("\"Permitir envio sem criptografia\"")));
    EXPECT_TRUE(servidor.recebidas().isEmpty());

    // Port 465 is TLS from the first byte even when plain text is allowed.
    email::ContaEmail c = *lida;
    c.porta = 465;
    c.permitirSemCriptografia = true;
    EXPECT_EQ(email::contaSmtp(c).seguranca, rede::SegurancaSmtp::PelaPorta);
    c.porta = 587;
    EXPECT_EQ(email::contaSmtp(c).seguranca, rede::SegurancaSmtp::StartTlsSeOferecido);
}

TEST_F(Email, SeisTentativasFalhasAvisamEMarcamAFalha)
{
    conta(portaFechada(), senhaCifrada());
    nivotest::Roteiro roteiro;
    TFrmEnviarRmail f;
    f.definirAnexo(pdf);
    f.campoDestinatario()->setText(QStringLiteral("inquilino@exemplo.com.br"));
    f.show();
    EXPECT_FALSE(f.enviarEmail(f.campoDestinatario()->text(), f.campoAssunto()->text(), {QStringLiteral("x")}));
    ASSERT_EQ(roteiro.registro().size(), 1);
    EXPECT_EQ(roteiro.registro()[0].tipo, QStringLiteral("erro"));
    EXPECT_TRUE(
        roteiro.registro()[0].texto.startsWith(QStringLiteral("O e-mail não foi enviado.\n6 tentativas falharam: ")))
        << roteiro.registro()[0].texto.toStdString();
    EXPECT_EQ(f.painelTentativa()->text(), QStringLiteral("Trying #5"));
    EXPECT_EQ(marcas, 1);

    // A password this station cannot read: no attempt, the clerk told why.
    conta(portaFechada(), QStringLiteral("nivo1:AAAAdanificado"));
    roteiro.limparRegistro();
    f.painelTentativa()->clear();
    EXPECT_FALSE(f.enviarEmail(f.campoDestinatario()->text(), f.campoAssunto()->text(), {QStringLiteral("x")}));
    ASSERT_EQ(roteiro.mensagens().size(), 1);
    EXPECT_TRUE(roteiro.mensagens()[0].startsWith(QStringLiteral("O e-mail não foi enviado.")));
    EXPECT_TRUE(f.painelTentativa()->text().isEmpty());
    EXPECT_EQ(marcas, 2);
}

} // namespace
