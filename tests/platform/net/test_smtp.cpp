// Mail through a real SMTP server (Debian's aiosmtpd) on 127.0.0.1: what the
// server receives is read back and parsed by Python's own e-mail package.
#include "comum.h"
#include "tests/support/servidores/servidores.h"

#include "platform/net/smtp.h"
#include "platform/net/tarefa.h"
#include "platform/text/win1252.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Serves as login, sender address and display name, and its domain is what the Message-ID check
// expects. Changing it means changing that check too.
const QString Usuario = QStringLiteral("nivo@imobiliaria.com.br");
const QString Senha = QStringLiteral("s3nh@-Secreta!");

// The two-line body the mail form composes: a fixed header line and the
// clerk's lines joined with <br>.
const QString CorpoHtml = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Language\" content=\"pt-br\"><meta http-equiv=\"Content-Type\" "
    "content=\"text/html; charset=windows-1252\"></head><body><p align=\"center\"><font "
    "color=\"#FFFFFF\">&nbsp;</font><br><br>\r\n"
    "Prezado cliente,<br>segue o boleto de aluguel de março.<br>Atenciosamente, Imobiliária São João");

// Starts a separate server process for each test. The server writes what it accepts into caixa as
// files, which recebidas() and autenticacoes() read back; pasta holds the attachment, so the two
// never mix.
class Smtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        servidor = std::make_unique<ServidorExterno>(
            python(), QStringList{pastaScripts() + QStringLiteral("/servidor_smtp.py"), caixa.path(),
                                  QStringLiteral("--usuario"), Usuario, QStringLiteral("--senha"), Senha});
        // Has to come before porta() is read below, since the port belongs to a server that is up.
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(servidor->pronto()) << servidor->erros().toStdString();
        conta.servidor = QStringLiteral("127.0.0.1");
        conta.porta = servidor->porta();
        conta.usuario = Usuario;
        conta.senha = Senha;
        // This server offers no TLS: plain text only because the account says so.
        conta.seguranca = rede::SegurancaSmtp::StartTlsSeOferecido;
        conta.conexao.conexaoSegundos = 5;
        conta.conexao.semDadosSegundos = 5;

        anexo = pasta.filePath(QStringLiteral("boleto-3f9a.pdf"));
        QByteArray pdf = "%PDF-1.4\n";
        // Runs through all 256 byte values more than eleven times, including zero, CR, LF and
        // those above 127, so any text conversion on the way would change the file. With the 9
        // bytes before and the 7 after, the attachment has 3016 bytes.
        for (int i = 0; i < 3000; ++i)
            pdf += char(i % 256);
        pdf += "\n%%EOF\n";
        bytesAnexo = pdf;
        QFile f(anexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }

    // A valid message without attachment that leaves the charset at its default. Each test takes a
    // copy and changes only what it is about.
    rede::Email email() const
    {
        rede::Email e;
        e.remetenteNome = Usuario;
        e.remetenteEndereco = Usuario;
        e.destinatarios = {QStringLiteral("inquilino@exemplo.com.br")};
        e.assunto = QStringLiteral("Envio de arquivo");
        e.html = CorpoHtml;
        return e;
    }

    // The messages the server accepted, in order.
    QList<QJsonObject> recebidas() const
    {
        QList<QJsonObject> lista;
        // Sorting by file name is what yields the order of arrival. An empty folder gives an empty
        // list, which the refusal tests rely on.
        for (const QString& n : QDir(caixa.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(caixa.filePath(n));
            if (f.open(QIODevice::ReadOnly))
                lista << QJsonDocument::fromJson(f.readAll()).object();
        }
        return lista;
    }

    // The authentications the server received ("login tls|texto").
    QStringList autenticacoes() const
    {
        QFile f(caixa.filePath(QStringLiteral("autenticacoes.txt")));
        // No file counts as no authentication, so a test can check for an empty list when the
        // client left before logging in.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Content travels in the JSON as base64 because a JSON string can't hold arbitrary bytes. The
    // text is plain ASCII, so toLatin1() loses nothing.
    static QByteArray dados(const QJsonObject& parte)
    {
        return QByteArray::fromBase64(parte.value(QStringLiteral("dados")).toString().toLatin1());
    }

    QTemporaryDir caixa;
    QTemporaryDir pasta;
    // Declared after caixa and therefore destroyed before it, so the server object is gone by the
    // time its folder is removed.
    std::unique_ptr<ServidorExterno> servidor;
    rede::ContaSmtp conta;
    QString anexo;
    QByteArray bytesAnexo;
};

TEST_F(Smtp, MensagemComAnexoChegaComoComposta)
{
    rede::Email e = email();
    e.destinatarios = rede::separarEnderecos(QStringLiteral("inquilino@exemplo.com.br, fiador@exemplo.org"));
    e.assunto = QStringLiteral("Boleto de março — Imobiliária");
    e.anexo = anexo;
    // Differs from the name on disk, boleto-3f9a.pdf, so the check further down proves that the
    // recipient sees this name and not the local one.
    e.nomeAnexo = QStringLiteral("Boleto.PDF");
    ControleGravador c;
    const rede::Resultado r = rede::enviarEmail(conta, e, 6, &c);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.tentativas, 1);
    // Attempts are announced from 0 while the result counts them from 1: a single attempt gives
    // {0} here and 1 in r.tentativas.
    EXPECT_EQ(c.tentativas, std::vector<int>{0});
    // The whole message is counted, so headers and HTML must push the number above the 3016 bytes
    // of the attachment.
    EXPECT_GT(r.bytes, bytesAnexo.size());

    const auto msgs = recebidas();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject m = msgs[0];
    EXPECT_EQ(m[QStringLiteral("de")].toString(), Usuario);
    // These are the recipients the server was given for delivery; the To header is checked
    // separately below, because the two are sent independently in SMTP.
    EXPECT_EQ(m[QStringLiteral("para")].toArray(),
              (QJsonArray{QStringLiteral("inquilino@exemplo.com.br"), QStringLiteral("fiador@exemplo.org")}));
    EXPECT_EQ(m[QStringLiteral("login")].toString(), Usuario);
    const QJsonObject cab = m[QStringLiteral("cabecalhos")].toObject();
    EXPECT_EQ(cab[QStringLiteral("Subject")].toString(), QStringLiteral("Boleto de março — Imobiliária"));
    EXPECT_EQ(cab[QStringLiteral("To")].toString(), QStringLiteral("inquilino@exemplo.com.br, fiador@exemplo.org"));
    // Checks only the address between angle brackets, since the display name before it contains an
    // @ and may arrive quoted.
    EXPECT_TRUE(cab[QStringLiteral("From")].toString().contains(u'<' + Usuario + u'>'))
        << cab[QStringLiteral("From")].toString().toStdString();
    EXPECT_FALSE(cab[QStringLiteral("Date")].toString().isEmpty());
    // The part after the @ is the domain of the sender's address, not the name of the machine that
    // sends.
    EXPECT_TRUE(cab[QStringLiteral("Message-ID")].toString().endsWith(QStringLiteral("@imobiliaria.com.br>")));
    EXPECT_EQ(cab[QStringLiteral("Content-Type")].toString(), QStringLiteral("multipart/mixed"));

    const QJsonArray partes = m[QStringLiteral("partes")].toArray();
    ASSERT_EQ(partes.size(), 2);
    const QJsonObject html = partes[0].toObject();
    EXPECT_EQ(html[QStringLiteral("tipo")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(html[QStringLiteral("charset")].toString(), QStringLiteral("windows-1252"));
    // Compared as bytes, not as text: the ç of "março" is one byte in windows-1252 and two in
    // UTF-8, so a body in the wrong encoding fails even with the right charset label.
    EXPECT_EQ(dados(html), win1252::codificar(CorpoHtml));
    const QJsonObject pdf = partes[1].toObject();
    EXPECT_EQ(pdf[QStringLiteral("tipo")].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(pdf[QStringLiteral("arquivo")].toString(), QStringLiteral("Boleto.PDF"));
    EXPECT_EQ(pdf[QStringLiteral("disposicao")].toString(), QStringLiteral("attachment"));
    EXPECT_EQ(dados(pdf), bytesAnexo);

    // The password never travels in anything the server could store.
    const QByteArray bruta = QByteArray::fromBase64(m[QStringLiteral("bruta")].toString().toLatin1());
    EXPECT_FALSE(bruta.contains(Senha.toUtf8()));
}

// By default a server that offers no STARTTLS is refused right after its
// greeting: no password, no message, and the clerk told what to do, on the
// usual port and on any other but 465.
TEST_F(Smtp, SemStartTlsRecusadoPorPadraoSemEnviarASenha)
{
    // Both modes must refuse in the same way. The server listens on a port of its own, so this
    // covers PelaPorta outside the usual port.
    for (const rede::SegurancaSmtp seg : {rede::SegurancaSmtp::PelaPorta, rede::SegurancaSmtp::StartTlsObrigatorio}) {
        conta.seguranca = seg;
        const rede::Resultado r = rede::enviarEmail(conta, email(), 2);
        EXPECT_FALSE(r.ok);
        // The refusal is repeated on each attempt, so asking for two attempts gives two.
        EXPECT_EQ(r.tentativas, 2);
        EXPECT_TRUE(r.mensagem.contains(
            QStringLiteral("O servidor de e-mail 127.0.0.1:%1 não oferece conexão segura (STARTTLS); o e-mail não "
                           "foi enviado e a senha não saiu deste computador.")
                .arg(conta.porta)))
            << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("\"Permitir envio sem criptografia\"")));
    }
    EXPECT_TRUE(recebidas().isEmpty());
    // The server logs each authentication it receives, so an empty log shows that the password
    // wasn't sent, not merely that the message was rejected.
    EXPECT_TRUE(autenticacoes().isEmpty()) << autenticacoes().join(u';').toStdString();

    // Allowed explicitly: sent in plain text, as the account asked.
    conta.seguranca = rede::SegurancaSmtp::StartTlsSeOferecido;
    const rede::Resultado r = rede::enviarEmail(conta, email());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(recebidas().size(), 1);
    // Exactly one entry, marked as plain text. The four refused attempts before it went to the
    // same server and added none.
    EXPECT_EQ(autenticacoes(), QStringList{Usuario + QStringLiteral(" texto")});
}

TEST_F(Smtp, SemAnexoEmUtf8)
{
    rede::Email e = email();
    e.charset = rede::Charset::Utf8;
    // € and — take three bytes each in UTF-8 but one in windows-1252, so a body encoded the
    // default way would not match.
    e.html = QStringLiteral("<p>Olá, João! Aluguel de € 1.234,50 — vencimento 10/03</p>");
    const rede::Resultado r = rede::enviarEmail(conta, e);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const auto msgs = recebidas();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonArray partes = msgs[0][QStringLiteral("partes")].toArray();
    // Without an attachment the message has the HTML as its single part.
    ASSERT_EQ(partes.size(), 1);
    EXPECT_EQ(partes[0].toObject()[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(dados(partes[0].toObject()), e.html.toUtf8());
}

TEST_F(Smtp, QuebrasDeLinhaNoAssuntoNaoCriamCabecalhos)
{
    rede::Email e = email();
    // If the line break survived, the second line would become a header of its own. CR and LF each
    // turn into one space, which is why the subject expected below has two spaces before "Bcc".
    e.assunto = QStringLiteral("Boleto\r\nBcc: intruso@exemplo.com");
    // Tries a bare LF, since many parsers accept it as a line end. The quotes must not break the
    // From header either.
    e.remetenteNome = QStringLiteral("Imobiliária \"Central\"\nX-Falso: 1");
    const rede::Resultado r = rede::enviarEmail(conta, e);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const auto msgs = recebidas();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0][QStringLiteral("para")].toArray(), QJsonArray{QStringLiteral("inquilino@exemplo.com.br")});
    const QByteArray bruta = QByteArray::fromBase64(msgs[0][QStringLiteral("bruta")].toString().toLatin1());
    // The leading \n limits the search to the start of a line; the words "Bcc:" themselves still
    // appear inside the subject.
    EXPECT_FALSE(bruta.contains("\nBcc:"));
    EXPECT_FALSE(bruta.contains("\nX-Falso:"));
    EXPECT_EQ(msgs[0][QStringLiteral("cabecalhos")].toObject()[QStringLiteral("Subject")].toString(),
              QStringLiteral("Boleto  Bcc: intruso@exemplo.com"));
}

TEST_F(Smtp, SenhaErradaEhRecusadaSemMostrarASenha)
{
    conta.senha = QStringLiteral("senha-errada-123");
    ControleGravador c;
    const rede::Resultado r = rede::enviarEmail(conta, email(), 2, &c);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tentativas, 2);
    // A refused password doesn't end the loop early: both attempts are made and announced.
    EXPECT_EQ(c.tentativas, (std::vector<int>{0, 1}));
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Usuário ou senha recusados pelo servidor 127.0.0.1:")))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Resposta do servidor: 535"))) << r.mensagem.toStdString();
    // conta.senha holds the wrong password by now, the one actually sent, so this checks that a
    // rejected password isn't echoed either.
    EXPECT_FALSE(r.mensagem.contains(conta.senha));
    EXPECT_TRUE(recebidas().isEmpty());
}

TEST_F(Smtp, DestinatarioRecusadoTrazARespostaDoServidor)
{
    rede::Email e = email();
    // The server script rejects this address. Its reply must reach the user word for word, code
    // included, as it is the only explanation there is.
    e.destinatarios = {QStringLiteral("recusa@exemplo.com.br")};
    const rede::Resultado r = rede::enviarEmail(conta, e);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("550 5.1.1 Destinatario desconhecido"))) << r.mensagem.toStdString();
    EXPECT_TRUE(recebidas().isEmpty());
}

// alterar gets both the message and the account, so a case can spoil either. mensagem is the full
// reason, compared for equality after the fixed opening about six attempts.
struct CasoInvalido {
    const char* nome;
    std::function<void(rede::Email&, rede::ContaSmtp&)> alterar;
    const char* mensagem;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CasoInvalido& c, std::ostream* os)
{
    *os << c.nome;
}

// Builds on Smtp although no case should reach the server: with a working one listening, an empty
// mailbox means the client itself held the message back.
class EmailInvalido : public Smtp, public ::testing::WithParamInterface<CasoInvalido> {};

// Every attempt is still made and reported (the form shows each one), and the
// clerk learns what was wrong.
TEST_P(EmailInvalido, CadaTentativaFalhaComOMotivo)
{
    rede::Email e = email();
    // Works on a local copy of the message but on the fixture's own account, which is rebuilt for
    // each case.
    GetParam().alterar(e, conta);
    ControleGravador c;
    const rede::Resultado r = rede::enviarEmail(conta, e, 6, &c);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tentativas, 6);
    EXPECT_EQ(c.tentativas, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(r.mensagem,
              QStringLiteral("O e-mail não foi enviado após 6 tentativas. ") + QString::fromUtf8(GetParam().mensagem));
    EXPECT_TRUE(recebidas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EmailInvalido,
    ::testing::Values(
        CasoInvalido{
            "SemDestinatario",
            [](rede::Email& e, rede::ContaSmtp&) { e.destinatarios = rede::separarEnderecos(QStringLiteral(" , ")); },
            "Nenhum destinatário informado."},
        CasoInvalido{"DestinatarioComComando",
                     [](rede::Email& e, rede::ContaSmtp&) {
                         // Placed inside RCPT TO:<...>, this value would read as two complete
                         // commands and add a recipient. The error quotes it with each line break
                         // shown as a space, so the message stays on one line.
                         e.destinatarios = {QStringLiteral("a@b.com>\r\nRCPT TO:<x@y.com")};
                     },
                     "Endereço de destinatário inválido: \"a@b.com>  RCPT TO:<x@y.com\"."},
        CasoInvalido{"RemetenteVazio", [](rede::Email& e, rede::ContaSmtp&) { e.remetenteEndereco.clear(); },
                     "O endereço do remetente é inválido: \"\"."},
        CasoInvalido{"AnexoAusente",
                     [](rede::Email& e, rede::ContaSmtp&) { e.anexo = QStringLiteral("/nao/existe/Boleto.PDF"); },
                     "O anexo /nao/existe/Boleto.PDF não foi encontrado."},
        CasoInvalido{"ServidorNaoConfigurado", [](rede::Email&, rede::ContaSmtp& c) { c.servidor.clear(); },
                     "O servidor de e-mail (SMTP) não está configurado."}),
    [](const ::testing::TestParamInfo<CasoInvalido>& i) { return std::string(i.param.nome); });

TEST(SmtpSemServidor, SeisTentativasEFalhaInformada)
{
    rede::ContaSmtp conta;
    conta.servidor = QStringLiteral("127.0.0.1");
    // A port with no listener refuses the connection at once, so six attempts don't have to wait
    // for a time limit.
    conta.porta = portaFechada();
    conta.usuario = Usuario;
    conta.senha = Senha;
    rede::Email e;
    e.remetenteEndereco = Usuario;
    e.destinatarios = {QStringLiteral("inquilino@exemplo.com.br")};
    e.html = QStringLiteral("<p>teste</p>");

    // Through a task, as the form does: attempts arrive as signals.
    rede::Tarefa t([&](rede::Controle& c) { return rede::enviarEmail(conta, e, 6, &c); });
    std::vector<int> tentativas;
    // Connected before aguardar(), otherwise the first attempt could be missed.
    QObject::connect(&t, &rede::Tarefa::tentativa, [&](int n) { tentativas.push_back(n); });
    const rede::Resultado r = t.aguardar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tentativas, 6);
    EXPECT_EQ(tentativas, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(r.mensagem.startsWith(
        QStringLiteral(
            "O e-mail não foi enviado após 6 tentativas. Não foi possível conectar ao servidor 127.0.0.1:%1.")
            .arg(conta.porta)))
        << r.mensagem.toStdString();
    EXPECT_FALSE(r.mensagem.contains(Senha));
}

TEST(SmtpSemServidor, CancelarEntreTentativas)
{
    rede::ContaSmtp conta;
    conta.servidor = QStringLiteral("127.0.0.1");
    conta.porta = portaFechada();
    rede::Email e;
    e.remetenteEndereco = Usuario;
    e.destinatarios = {QStringLiteral("inquilino@exemplo.com.br")};
    rede::Tarefa t([&](rede::Controle& c) { return rede::enviarEmail(conta, e, 6, &c, 200); });
    // Number 1 is the second attempt, so the first has already failed when the cancellation is
    // requested.
    QObject::connect(&t, &rede::Tarefa::tentativa, &t, [&](int n) {
        if (n == 1)
            t.cancelar();
    });
    const rede::Resultado r = t.aguardar();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelado);
    // Only an upper bound: the worker may have gone a little further before it sees the request,
    // so an exact count would depend on timing.
    EXPECT_LT(r.tentativas, 6);
}

TEST(SepararEnderecos, VirgulaPontoEVirgulaEEspacos)
{
    EXPECT_EQ(rede::separarEnderecos(QStringLiteral("a@x.com, b@y.com")),
              (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com")}));
    EXPECT_EQ(rede::separarEnderecos(QStringLiteral(" a@x.com ;b@y.com,, ")),
              (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com")}));
    EXPECT_TRUE(rede::separarEnderecos(QString()).isEmpty());
}

} // namespace
