// The billing form's slip output: the PDF the mail attaches, filled from the
// slip, its account, the agency and the payer; account data the engine
// cannot use reported before anything is shown or written.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "boleto/motor/relogio.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/disco_cheio.h"
#include "platform/db/table.h"
#include "platform/ui/navegador.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <optional>

using namespace regrasteste;
using namespace emissaoteste;

namespace {

template <typename B>
class FormSaida : public RegrasTeste<B> {
public:
    void TearDown() override
    {
        if (m_form)
            m_form->close();
        m_form.reset();
        RegrasTeste<B>::TearDown();
    }
    TFrmBoletos& form()
    {
        m_form = std::make_unique<TFrmBoletos>();
        m_form->show();
        return *m_form;
    }
    // An Itaú account, the agency and a payer with e-mail; returns the account.
    int itau()
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO cfgboleto (codigocedente, digitocedente, agencia, codigoagencia, conta, "
                                  "codigoconta, nomecedente, cnpjcpf, banconumero, banconome, carteira, "
                                  "localpagamento, especie, nossonumero, numerodocumento) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("12345"), QStringLiteral("6"), QStringLiteral("0057"), QStringLiteral("1"),
                    QStringLiteral("12345"), QStringLiteral("6"), QStringLiteral("Imobiliária Conceição Ltda"),
                    QStringLiteral("12.345.678/0001-90"), QStringLiteral("341"), QStringLiteral("Itaú"),
                    QStringLiteral("109"), QStringLiteral("Pagável em qualquer banco"), QStringLiteral("Aluguel"), 1,
                    1});
        b.executar(QStringLiteral("INSERT INTO dados (nome, endereco, bairro, cidade, uf) VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("Imobiliária Conceição"), QStringLiteral("Av. Brasil, 100"),
                    QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("SP")});
        return int(ultimo(b, "cfgboleto"));
    }

    // Slip 4321 of R$ 1.030,00 due 10/07/2025 on the Itaú account, to Ana Souza
    // with her CPF and address (and `email`, when given); returns the account.
    int boletoDaAna(const QString& email = {})
    {
        db::Database& b = this->banco();
        const int c = itau();
        const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
        b.executar(QStringLiteral("UPDATE clientes SET cpf_cnpj = ?, endereco = ?, cidade = ?, uf = ?, cep = ?, "
                                  "email = ? WHERE codigo = ?"),
                   {QStringLiteral("123.456.789-09"), QStringLiteral("Rua das Flores, 12"), QStringLiteral("Campinas"),
                    QStringLiteral("SP"), QStringLiteral("13010-000"), email.isEmpty() ? QVariant() : QVariant(email),
                    ana});
        boleto(b, c, 4321, QDate(2025, 7, 10), false, 1030, ana);
        return c;
    }

private:
    std::unique_ptr<TFrmBoletos> m_form;
};
TYPED_TEST_SUITE(FormSaida, Backends, NomesBackends);

TYPED_TEST(FormSaida, PdfDoEmailComOsDadosDoBoletoEDoSacado)
{
    nivotest::Roteiro r;
    this->boletoDaAna(QStringLiteral("ana@example.com"));
    TFrmBoletos& f = this->form();
    QTemporaryDir pasta;
    const QString pdf = f.gerarPdfParaEmail(pasta.path());
    ASSERT_FALSE(pdf.isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Boleto.PDF"));
    const QString texto = apoio::compactar(apoio::paginasPdf(pdf).join(QLatin1Char('\n')));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA SOUZA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.030,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("10/07/2025"))) << texto.toStdString();
    EXPECT_TRUE(r.mensagens().isEmpty());
    // The title keeps what the fill set.
    EXPECT_EQ(f.titulo().Sacado.Nome, QStringLiteral("Ana Souza"));
}

// A disk that fills while the slip for the mail is written: the clerk reads
// why (the disk, not the slip's data) and nothing is attached or left behind.
TYPED_TEST(FormSaida, DiscoCheioNoPdfDoEmailDizOMotivo)
{
    nivotest::Roteiro r;
    this->boletoDaAna();
    TFrmBoletos& f = this->form();
    QTemporaryDir pasta;
    QString pdf;
    {
        const nivotest::LimiteDeTamanho disco(4096);
        pdf = f.gerarPdfParaEmail(pasta.path());
    }
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().startsWith(QStringLiteral("O boleto não pôde ser anexado ao e-mail. ")))
        << r.mensagens().first().toStdString();
    // The reason in Portuguese, not the system's English text.
    EXPECT_TRUE(r.mensagens().first().contains(QStringLiteral("Não foi possível gravar o arquivo PDF")))
        << r.mensagens().first().toStdString();
    EXPECT_FALSE(r.mensagens().first().contains(QStringLiteral("File too large")))
        << r.mensagens().first().toStdString();
    EXPECT_NE(r.mensagens().first(), boletos::mensagemDadosIncompativeis());
}

TYPED_TEST(FormSaida, ContaInutilizavelAvisaENadaEscreve)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    boleto(b, 999, 1, QDate(2025, 7, 10), false, 10, pessoa(b, QStringLiteral("Ana")));
    TFrmBoletos& f = this->form();
    QTemporaryDir pasta;
    EXPECT_TRUE(f.gerarPdfParaEmail(pasta.path()).isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    f.visualizar();
    f.enviarEmail();
    EXPECT_EQ(r.mensagens(), QStringList(3, boletos::mensagemDadosIncompativeis()));
}

TYPED_TEST(FormSaida, RemessaERetornoPelosBotoes)
{
    nivotest::Roteiro r;
    this->boletoDaAna();
    db::Database& b = this->banco();
    TFrmBoletos& f = this->form();
    EXPECT_TRUE(f.botaoRemessa()->isEnabled());
    EXPECT_TRUE(f.botaoRetorno()->isEnabled());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("itau.rem"));
    auto roteiro = [&] {
        r.digitar(QStringLiteral("1"), QStringLiteral("Informe o número do arquivo"))
            .digitar(QStringLiteral("4321"), QStringLiteral("Informe o título inicial a ser gerado"))
            .digitar(QStringLiteral("4321"), QStringLiteral("Informe o título final a ser gerado"))
            .arquivo(arquivo);
    };
    // Itaú writes CNAB 400 only: "Layout" offers nothing else, and it is chosen.
    QStringList layouts;
    for (int i = 0; i < f.comboLayout()->count(); ++i)
        layouts << f.comboLayout()->itemText(i);
    EXPECT_EQ(layouts, QStringList{QStringLiteral("CNAB400")});
    EXPECT_EQ(f.comboLayout()->currentText(), QStringLiteral("CNAB400"));
    roteiro();
    r.nao(QStringLiteral("Deseja imprimir o relatório de remessa?"));
    f.botaoRemessa()->click();
    r.verificar();
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const QList<QByteArray> linhas = lido.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0].trimmed().size(), 400);
    // The return asks its question and ends when no file is chosen.
    r.nao().arquivo(QString());
    f.botaoRetorno()->click();
    r.verificar();
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE pago = ?"), {true}).toInt(), 0);
}

// Banco do Brasil with an agreement of 6 digits (carteira 17): the slip the
// mail attaches prints the agreement, the number and the digit of the two
// (12345601001: 1*2+0+0+1*5+0+6*7+5*8+4*9+3*2+2*3+1*4 = 141, 141 mod 11 = 9,
// 11 - 9 = 2), the number its bar code carries, and "Gerar Remessa" in
// CNAB 400 registers that block at 63-73 with the same digit at 74 and the
// slip's issue date (20/06/2025) at 151-156.
TYPED_TEST(FormSaida, BancoDoBrasilConvenio6ImprimeERegistraOMesmoNumero)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    this->itau(); // the agency's row comes with it
    b.executar(QStringLiteral("INSERT INTO cfgboleto (codigocedente, digitocedente, agencia, codigoagencia, conta, "
                              "codigoconta, nomecedente, cnpjcpf, inscricao, banconumero, banconome, convenio, "
                              "carteira, localpagamento, especie, nossonumero, numerodocumento) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("4567"), QStringLiteral("8"), QStringLiteral("0123"), QStringLiteral("4"),
                QStringLiteral("98765"), QStringLiteral("0"), QStringLiteral("Imobiliária Conceição Ltda"),
                QStringLiteral("12.345.678/0001-90"), QStringLiteral("Pessoa Jurídica"), QStringLiteral("001"),
                QStringLiteral("Banco do Brasil"), QStringLiteral("123456"), QStringLiteral("17"),
                QStringLiteral("Pagável em qualquer banco"), QStringLiteral("Aluguel"), 1, 1});
    const int bb = int(ultimo(b, "cfgboleto"));
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    b.executar(QStringLiteral("UPDATE clientes SET cpf_cnpj = ?, endereco = ?, cidade = ?, uf = ?, cep = ? WHERE "
                              "codigo = ?"),
               {QStringLiteral("123.456.789-09"), QStringLiteral("Rua das Flores, 12"), QStringLiteral("Campinas"),
                QStringLiteral("SP"), QStringLiteral("13010-000"), ana});
    boleto(b, bb, 1001, QDate(2025, 7, 10), false, 1030, ana);
    TFrmBoletos& f = this->form();

    QTemporaryDir pasta;
    const QString pdf = f.gerarPdfParaEmail(pasta.path());
    ASSERT_FALSE(pdf.isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const QString texto = apoio::compactar(apoio::paginasPdf(pdf).join(QLatin1Char('\n')));
    EXPECT_TRUE(texto.contains(QStringLiteral("12345601001.2"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("00000001001.4"))) << texto.toStdString();

    const QString arquivo = pasta.filePath(QStringLiteral("bb.rem"));
    f.comboLayout()->setCurrentText(QStringLiteral("CNAB400"));
    r.digitar(QStringLiteral("1"), QStringLiteral("Informe o número do arquivo"))
        .digitar(QStringLiteral("1001"), QStringLiteral("Informe o título inicial a ser gerado"))
        .digitar(QStringLiteral("1001"), QStringLiteral("Informe o título final a ser gerado"))
        .arquivo(arquivo)
        .nao(QStringLiteral("Deseja imprimir o relatório de remessa?"));
    f.botaoRemessa()->click();
    r.verificar();
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const QList<QByteArray> linhas = lido.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    const QByteArray detalhe = linhas[1].trimmed();
    ASSERT_EQ(detalhe.size(), 400);
    EXPECT_EQ(detalhe.mid(62, 12), QByteArray("123456010012"));
    EXPECT_EQ(detalhe.mid(150, 6), QByteArray("200625"));
}

// A Sicredi slip an older version saved without "Data de Emissão": the clerk
// mails it on 20/12/2025, sends it with "Gerar Remessa" on 05/01/2026 and
// mails it again on 06/01/2026. The first page dates it (the form shows the
// date), and the pages and the file carry one number, "25/201001-6" and
// 252010016 (agency 0123, digit 04, account 98765, year 25, byte 2, number
// 01001: 1*2+0+0+1*5+0+2*7+5*8+2*9+5*2+6*3+7*4+8*5+9*6+4*7+0+3*9+2*2+1*3+0 =
// 291, 291 mod 11 = 5, 11 - 5 = 6). A slip the clerk adds by hand with the
// date left empty is saved with the day's date, and clearing it later puts
// it back.
TYPED_TEST(FormSaida, SicrediSemDataDeEmissaoTemUmSoNumeroNasPaginasENoArquivo)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    this->itau(); // the agency's row comes with it
    b.executar(QStringLiteral("INSERT INTO cfgboleto (codigocedente, digitocedente, agencia, codigoagencia, conta, "
                              "codigoconta, nomecedente, cnpjcpf, inscricao, banconumero, banconome, carteira, "
                              "localpagamento, especie, nossonumero, numerodocumento) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("678"), QStringLiteral("8"), QStringLiteral("0123"), QStringLiteral("4"),
                QStringLiteral("98765"), QStringLiteral("0"), QStringLiteral("Imobiliária Conceição Ltda"),
                QStringLiteral("12.345.678/0001-90"), QStringLiteral("Pessoa Jurídica"), QStringLiteral("748"),
                QStringLiteral("Sicredi"), QStringLiteral("A"), QStringLiteral("Pagável em qualquer banco"),
                QStringLiteral("Aluguel"), 2000, 2000});
    const int sicredi = int(ultimo(b, "cfgboleto"));
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    b.executar(QStringLiteral("UPDATE clientes SET cpf_cnpj = ?, endereco = ?, cidade = ?, uf = ?, cep = ? WHERE "
                              "codigo = ?"),
               {QStringLiteral("123.456.789-09"), QStringLiteral("Rua das Flores, 12"), QStringLiteral("Campinas"),
                QStringLiteral("SP"), QStringLiteral("13010-000"), ana});
    const qint64 slip = boleto(b, sicredi, 1001, QDate(2026, 1, 19), false, 1030, ana);
    b.executar(QStringLiteral("UPDATE boletos SET data = NULL WHERE codigo = ?"), {slip});
    auto dataDoBoleto = [&](qint64 codigo) {
        return QDate::fromString(
            b.valor(QStringLiteral("SELECT data FROM boletos WHERE codigo = ?"), {codigo}).toString().left(10),
            Qt::ISODate);
    };
    std::optional<relogio::Fixo> dia;
    dia.emplace(QDateTime(QDate(2025, 12, 20), QTime(10, 0)));
    TFrmBoletos& f = this->form();
    db::Table& t = *this->dm->TblBoletos;
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Boletos::Codigo), slip));
    EXPECT_TRUE(t.campo(QString::fromLatin1(campos::Boletos::Data)).isNull());

    QTemporaryDir pasta;
    auto pagina = [&] {
        const QString pdf = f.gerarPdfParaEmail(pasta.path());
        EXPECT_FALSE(pdf.isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
        return pdf.isEmpty() ? QString() : apoio::compactar(apoio::paginasPdf(pdf).join(QLatin1Char('\n')));
    };
    const QString dezembro = pagina();
    EXPECT_TRUE(dezembro.contains(QStringLiteral("25/201001-6"))) << dezembro.toStdString();
    EXPECT_EQ(dataDoBoleto(slip), QDate(2025, 12, 20));
    EXPECT_EQ(t.campo(QString::fromLatin1(campos::Boletos::Data)).asDate(), QDate(2025, 12, 20));

    dia.reset();
    dia.emplace(QDateTime(QDate(2026, 1, 5), QTime(16, 0)));
    const QString arquivo = pasta.filePath(QStringLiteral("sicredi.rem"));
    f.comboLayout()->setCurrentText(QStringLiteral("CNAB400"));
    r.digitar(QStringLiteral("1"), QStringLiteral("Informe o número do arquivo"))
        .digitar(QStringLiteral("1001"), QStringLiteral("Informe o título inicial a ser gerado"))
        .digitar(QStringLiteral("1001"), QStringLiteral("Informe o título final a ser gerado"))
        .arquivo(arquivo)
        .nao(QStringLiteral("Deseja imprimir o relatório de remessa?"));
    f.botaoRemessa()->click();
    r.verificar();
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const QList<QByteArray> linhas = lido.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    const QByteArray detalhe = linhas[1].trimmed();
    ASSERT_EQ(detalhe.size(), 400);
    EXPECT_EQ(detalhe.mid(47, 9), QByteArray("252010016"));
    EXPECT_EQ(detalhe.mid(150, 6), QByteArray("201225"));

    dia.reset();
    dia.emplace(QDateTime(QDate(2026, 1, 6), QTime(9, 0)));
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Boletos::Codigo), slip));
    const QString janeiro = pagina();
    EXPECT_TRUE(janeiro.contains(QStringLiteral("25/201001-6"))) << janeiro.toStdString();
    EXPECT_FALSE(janeiro.contains(QStringLiteral("26/201001"))) << janeiro.toStdString();
    EXPECT_EQ(dataDoBoleto(slip), QDate(2025, 12, 20));

    // A slip added by hand, "Data de Emissão" left empty.
    f.navegador()->clicar(ui::BotaoNavegador::Inserir);
    ASSERT_EQ(t.state(), db::Estado::Insercao);
    t.campo(QString::fromLatin1(campos::Boletos::Banco)).setAsFloat(sicredi);
    f.escolherBanco();
    t.campo(QString::fromLatin1(campos::Boletos::Sacado)).setAsFloat(double(ana));
    t.campo(QString::fromLatin1(campos::Boletos::Vencimento)).setAsDate(QDate(2026, 2, 10));
    t.campo(QString::fromLatin1(campos::Boletos::Valor)).setAsFloat(1030);
    t.campo(QString::fromLatin1(campos::Boletos::Data)).clear();
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    ASSERT_EQ(t.state(), db::Estado::Navegacao) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const qint64 novo = t.campo(QString::fromLatin1(campos::Boletos::Codigo)).asLargeInt();
    EXPECT_NE(novo, slip);
    EXPECT_EQ(dataDoBoleto(novo), QDate(2026, 1, 6));
    // Clearing the date of a dated slip puts its date back when saved.
    dia.reset();
    dia.emplace(QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
    ASSERT_TRUE(t.edit());
    t.campo(QString::fromLatin1(campos::Boletos::Data)).clear();
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(dataDoBoleto(novo), QDate(2026, 1, 6));
    r.verificar();
}

// "Layout" follows the current slip's bank: both layouts for Banco do Brasil
// (CNAB 240 first), CNAB 400 only for Itaú.
TYPED_TEST(FormSaida, LayoutDaContaDoBoletoAtual)
{
    db::Database& b = this->banco();
    const int itau = this->itau();
    const int bb = conta(b, 1, 1);
    boleto(b, itau, 10, QDate(2025, 7, 10), false);
    boleto(b, bb, 11, QDate(2025, 7, 10), false);
    TFrmBoletos& f = this->form();
    auto itens = [&] {
        QStringList l;
        for (int i = 0; i < f.comboLayout()->count(); ++i)
            l << f.comboLayout()->itemText(i);
        return l;
    };
    db::Table& t = *this->dm->TblBoletos;
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Boletos::Nossonumero), 11.0));
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("CNAB240"), QStringLiteral("CNAB400")}));
    EXPECT_EQ(f.comboLayout()->currentText(), QStringLiteral("CNAB240"));
    f.comboLayout()->setCurrentText(QStringLiteral("CNAB400"));
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Boletos::Nossonumero), 10.0));
    EXPECT_EQ(itens(), QStringList{QStringLiteral("CNAB400")});
    EXPECT_EQ(f.comboLayout()->currentText(), QStringLiteral("CNAB400"));
}

// A slip being typed is not dropped without a question by "Gerar Remessa" or
// the monthly issuing: Cancelar keeps it (nothing else happens), Não drops it.
TYPED_TEST(FormSaida, RemessaEEmissaoPerguntamAntesDeDescartarOBoletoDigitado)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = this->itau();
    boleto(b, c, 10, QDate(2025, 7, 10), false);
    TFrmBoletos& f = this->form();
    db::Table& t = *this->dm->TblBoletos;
    for (QPushButton* botao : {f.botaoRemessa(), f.botaoAlugueis()}) {
        f.navegador()->clicar(ui::BotaoNavegador::Inserir);
        ASSERT_EQ(t.state(), db::Estado::Insercao);
        r.cancelar(QStringLiteral("Deseja salvar o registro atual?"));
        botao->click();
        r.verificar();
        EXPECT_EQ(t.state(), db::Estado::Insercao) << botao->text().toStdString();
        // Não: dropped, then the command asks its own first question.
        r.nao(QStringLiteral("Deseja salvar o registro atual?")).cancelar();
        botao->click();
        r.verificar();
        EXPECT_EQ(t.state(), db::Estado::Navegacao) << botao->text().toStdString();
    }
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos")).toInt(), 1);
}

} // namespace
