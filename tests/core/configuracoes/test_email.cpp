// The tab "Configuração de E-mail": the account saved by "Salvar", its
// password never stored, logged nor shown in clear, a clear value of an older
// version encrypted at the next save, and a station without the office's key.
#include "core/configuracoes_email.h"
#include "core/configuracoes_regras.h"
#include "core/email_mensagem.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "tests/support/config_teste.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace configteste;

template <typename B>
class Email : public ConfigTeste<B> {
public:
    configuracoes::AbaEmail& aba() { return *this->form->abaEmail(); }
    QString senhaGravada() { return this->valor(QStringLiteral("SELECT senha FROM cfgemail")).toString(); }
    void salvar(nivotest::Roteiro& r)
    {
        clicar(aba().botaoSalvar());
        EXPECT_TRUE(r.registro().isEmpty()) << r.textos().join(QStringLiteral(" | ")).toStdString();
    }
};
TYPED_TEST_SUITE(Email, Backends, NomesBackends);

TYPED_TEST(Email, SenhaCifradaNuncaMostradaNemRegistrada)
{
    const QString segredo = QStringLiteral("c0rreio-Secreto!");
    this->abrir();
    ASSERT_EQ(this->contar(QStringLiteral("cfgemail")), 0);
    QLineEdit* senha = this->aba().senha();
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    digitar(this->template achar<ui::EditDados>("Smtp"), QStringLiteral("smtp.imobiliaria.com.br"));
    digitar(this->template achar<ui::EditNumero>("Porta"), QStringLiteral("587"));
    digitar(this->template achar<ui::EditDados>("Usuario"), QStringLiteral("boletos@imobiliaria.com.br"));
    digitar(senha, segredo);
    digitar(this->template achar<ui::MemoDados>("Mensagem"), QStringLiteral("Segue o boleto."));
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    const QString gravada = this->senhaGravada();
    EXPECT_TRUE(segredos::ehCifrado(gravada));
    EXPECT_FALSE(gravada.contains(segredo));
    EXPECT_EQ(segredos::decifrar(gravada), segredo);
    EXPECT_TRUE(senha->text().isEmpty());
    // The log names the server and the port, never the password.
    const auto log = this->log(QStringLiteral("TblCfgEmail"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().campo1, QStringLiteral("smtp.imobiliaria.com.br"));
    EXPECT_EQ(log.front().campo2, QStringLiteral("587"));
    for (const auto& l : this->log())
        EXPECT_FALSE(l.campo1.contains(segredo) || l.campo2.contains(segredo) ||
                     l.campo1.startsWith(QStringLiteral("nivo")));

    // Saved again with nothing typed: the stored password stays as it is.
    digitar(this->template achar<ui::EditDados>("Smtp"), QStringLiteral("smtp2.imobiliaria.com.br"));
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    EXPECT_EQ(this->senhaGravada(), gravada);
    // Nothing changed at all: "Salvar" writes nothing.
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    EXPECT_EQ(this->log(QStringLiteral("TblCfgEmail")).size(), 2);

    // A form opened afresh shows no password.
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->form->close());
    }
    this->abrir();
    EXPECT_TRUE(this->aba().senha()->text().isEmpty());
    // A new password typed replaces it.
    digitar(this->aba().senha(), QStringLiteral("outra"));
    EXPECT_EQ(this->dm->TblCfgEmail->state(), db::Estado::Edicao);
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    EXPECT_EQ(segredos::decifrar(this->senhaGravada()), QStringLiteral("outra"));
    nivotest::Roteiro r;
    this->form->close();
}

// "Permitir envio sem criptografia" starts off; marked and saved it is stored,
// and the account then allows a server without STARTTLS.
TYPED_TEST(Email, EnvioSemCriptografiaSoMarcadoPeloBalconista)
{
    this->abrir();
    QCheckBox* caixa = this->aba().semCriptografia();
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text(), QStringLiteral("Permitir envio sem criptografia"));
    digitar(this->template achar<ui::EditDados>("Smtp"), QStringLiteral("smtp.imobiliaria.com.br"));
    digitar(this->template achar<ui::EditNumero>("Porta"), QStringLiteral("25"));
    EXPECT_FALSE(caixa->isChecked());
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    EXPECT_FALSE(this->valor(QStringLiteral("SELECT permitirsemcriptografia FROM cfgemail")).toBool());
    auto conta = email::lerConta(*this->dm->TblCfgEmail);
    ASSERT_TRUE(conta);
    EXPECT_EQ(email::contaSmtp(*conta).seguranca, rede::SegurancaSmtp::PelaPorta);

    caixa->click();
    EXPECT_EQ(this->dm->TblCfgEmail->state(), db::Estado::Edicao);
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    EXPECT_TRUE(this->valor(QStringLiteral("SELECT permitirsemcriptografia FROM cfgemail")).toBool());
    conta = email::lerConta(*this->dm->TblCfgEmail);
    ASSERT_TRUE(conta);
    EXPECT_TRUE(conta->permitirSemCriptografia);
    EXPECT_EQ(email::contaSmtp(*conta).seguranca, rede::SegurancaSmtp::StartTlsSeOferecido);
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Email, ValorEmClaroAntigoCifradoNoProximoSalvar)
{
    this->banco().executar(
        QStringLiteral("INSERT INTO cfgemail (smtp, porta, usuario, senha) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("smtp.antigo.com.br"), 25, QStringLiteral("eu@antigo.com.br"), QStringLiteral("clara123")});
    this->dm->TblCfgEmail->refresh();
    this->abrir();
    // Read once as such (the mail sender can still use it), never shown.
    EXPECT_EQ(segredos::lerArmazenado(this->senhaGravada()), QStringLiteral("clara123"));
    EXPECT_TRUE(this->aba().senha()->text().isEmpty());
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    const QString gravada = this->senhaGravada();
    EXPECT_TRUE(segredos::ehCifrado(gravada));
    EXPECT_EQ(segredos::decifrar(gravada), QStringLiteral("clara123"));
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Email, EstacaoSemAChaveDoEscritorioNaoGravaNada)
{
    this->abrir();
    digitar(this->template achar<ui::EditDados>("Smtp"), QStringLiteral("smtp.imobiliaria.com.br"));
    digitar(this->aba().senha(), QStringLiteral("primeira"));
    {
        nivotest::Roteiro r;
        this->salvar(r);
    }
    const QString gravada = this->senhaGravada();
    // This station's key file is another (or missing).
    QTemporaryDir outra;
    segredos::definirCaminhoChave(outra.filePath(QStringLiteral("chave")));
    digitar(this->aba().senha(), QStringLiteral("segunda"));
    {
        nivotest::Roteiro r;
        clicar(this->aba().botaoSalvar());
        ASSERT_EQ(r.registro().size(), 1);
        EXPECT_EQ(r.registro().front().tipo, QStringLiteral("erro"));
    }
    EXPECT_EQ(this->senhaGravada(), gravada);
    EXPECT_FALSE(segredos::existeChave()); // no key made up where secrets exist
    // Dropped on close ("Não").
    {
        nivotest::Roteiro r;
        r.nao();
        EXPECT_TRUE(this->form->close());
    }
    EXPECT_EQ(this->dm->TblCfgEmail->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->senhaGravada(), gravada);
}

TEST(RegrasEmail, SenhaParaGravar)
{
    QTemporaryDir pasta;
    segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("chave")));
    // Nothing stored, nothing typed: nothing to do.
    EXPECT_EQ(configuracoes::senhaEmailParaGravar(QString(), QString()), std::nullopt);
    // Typed: encrypted (the key made on this first secret).
    const auto cifrada = configuracoes::senhaEmailParaGravar(QString(), QStringLiteral("x"));
    ASSERT_TRUE(cifrada);
    EXPECT_EQ(segredos::decifrar(*cifrada), QStringLiteral("x"));
    // Encrypted and nothing typed: left alone.
    EXPECT_EQ(configuracoes::senhaEmailParaGravar(*cifrada, QString()), std::nullopt);
    // A clear value: encrypted.
    const auto antiga = configuracoes::senhaEmailParaGravar(QStringLiteral("velha"), QString());
    ASSERT_TRUE(antiga);
    EXPECT_EQ(segredos::decifrar(*antiga), QStringLiteral("velha"));
    segredos::definirCaminhoChave({});
}
