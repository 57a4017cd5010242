// The billing form's "Gerar Remessa" and "Recepcionar Retorno" driven as a
// clerk would, with scripted answers: the questions in order, the refusals of
// typed numbers and of a missing file name, the file written, the return
// settled without and with receipts, and the "Vínculo" list with its print.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/remessa_tela.h"
#include "cobranca/boletos/retorno_regras.h"
#include "cobranca/boletos/vinculo.h"
#include "boleto/motor/arquivo_cnab.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "modelo/dm.h"
#include "platform/ui/grade_dados.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/support/util.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace boletoteste;

namespace {

// Window title expected on the boxes of these commands; the range test compares it with the title
// of the first one recorded.
const QString caption = QStringLiteral("Nivo Profissional");
// The answer to this question picks the route for rents: Não settles them directly from the file,
// Sim takes each through the payment operation with its own questions. Several tests share the
// text, so a change of wording in the form is followed here once.
const QString perguntaRecibos =
    QStringLiteral("CONSIDERAR SOMENTE PARA ALUGUÉIS.  PARA LOTES, CLICAR EM NÃO\rRealizar a impressão dos recibos "
                   "relativo ao arquivo de baixa? (Repasse ficará pendente)");

// The base class depends on B, so inherited names such as `banco()` and `dm` must be reached
// through `this->`; written bare they would not compile. The same holds inside the tests for
// `pasta` and `mes`.
template <typename B>
class RemessaTela : public regrasteste::RegrasTeste<B> {
public:
    // GoogleTest builds a new fixture for each test, so each starts with its own empty folder,
    // removed with the fixture. The check that refused commands leave no file at all counts on
    // that.
    QTemporaryDir pasta;
    // The month billed in SetUp. Its slips are numbered from 4100 in the order of `boleto`, so
    // `boleto[0]` is 4100 and `boleto[2]` is 4102; `aluguel1` is the rent behind 4100 and
    // `parcela` the instalment behind 4102.
    Mes mes;
    void SetUp() override
    {
        // The base must run first, as it provides the database that `faturarMes` writes to.
        regrasteste::RegrasTeste<B>::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp, not this one.
        // Without this test the month would be billed on a database that may not be ready.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        // Account 341 with slips from 4100 on. The numbers, dates and amounts expected in the
        // tests below all hang on this start value.
        mes = faturarMes(this->banco(), conta341(), 4100);
    }
    // Runs `acao` while the "Vínculo" form it shows is read and closed.
    QStringList vinculoDe(const std::function<void()>& acao, const std::function<void(TFrmVinculo&)>& noForm = {})
    {
        // Filled by the timer's lambda while `acao` is still running; both locals are captured by
        // reference, so they have to outlive that call.
        QStringList linhas;
        bool visto = false;
        // Queued before `acao` because the command does not come back until the form closes, so
        // nothing after the call could read it. The zero timer fires on the first pass of the
        // event loop inside `acao`, and by then the form must already exist.
        QTimer::singleShot(0, [&] {
            // A fatal assertion in a lambda leaves the lambda only. `visto` then stays false, and
            // the check after `acao` reports that the form was never read.
            ASSERT_NE(FrmVinculo, nullptr);
            visto = true;
            EXPECT_EQ(FrmVinculo->windowTitle(), u"Vínculo");
            // Copied before `noForm` and `accept()`, so the caller gets the list as the command
            // first showed it and can still compare it once the form is gone.
            linhas = FrmVinculo->linhas();
            if (noForm)
                noForm(*FrmVinculo);
            // Closing the form is what lets `acao` return; without it the test would hang. It
            // comes last because `noForm` still needs the form open, for instance to print from
            // it.
            FrmVinculo->accept();
        });
        acao();
        // Guards against a command that ended without showing the form: the empty list returned
        // would otherwise look like a form with nothing in it.
        EXPECT_TRUE(visto);
        return linhas;
    }
    // Two payments and one confirmation. Amounts are in cents, so 100000 is R$ 1.000,00 for rent
    // 4100 and 50000 is R$ 500,00 for instalment 4102. Of the two dates in each "06" line, the
    // second is the one the tests expect as the payment date. Slip 4103 comes with "02", which
    // settles nothing and appears as another occurrence.
    QString retornoDoMes()
    {
        const QString arquivo = pasta.filePath(QStringLiteral("itau.ret"));
        gravarRetorno(arquivo,
                      retorno341({
                          detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 100000, QDate(2025, 7, 10)),
                          detalhe341(QStringLiteral("4102"), "06", QDate(2025, 7, 15), 50000, QDate(2025, 7, 16)),
                          detalhe341(QStringLiteral("4103"), "02", QDate(2025, 7, 1), 0, QDate()),
                      }));
        return arquivo;
    }
};
// Each TYPED_TEST below is run once for every database type in `Backends`, so the expected values
// must hold on all of them.
TYPED_TEST_SUITE(RemessaTela, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(RemessaTela, GeraORemessaDaFaixaNoArquivoEscolhido)
{
    // Given without an extension on purpose: the file is read back below as "itau.rem", so the
    // command adds the suffix. Names that already end in ".rem", as in the other tests, are kept
    // as typed.
    const QString escolhido = this->pasta.filePath(QStringLiteral("itau"));
    {
        nivotest::Roteiro r;
        r.digitar(QStringLiteral("12"), QStringLiteral("Informe o número do arquivo"))
            .digitar(QStringLiteral("4100"), QStringLiteral("Informe o título inicial a ser gerado"))
            .digitar(QStringLiteral("4102"), QStringLiteral("Informe o título final a ser gerado"))
            .arquivo(escolhido, QStringLiteral("Salvar a remessa em"))
            .nao(QStringLiteral("Deseja imprimir o relatório de remessa?"));
        boletos::comandoGerarRemessa(nullptr, *this->dm, QStringLiteral("4101"), QStringLiteral("CNAB400"));
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
        // The current slip's number is offered for both ends of the range.
        ASSERT_GE(r.registro().size(), 3);
        // The record keeps the boxes in the order they were shown: index 0 is the file number,
        // index 1 the start of the range. The size check above keeps these indexes valid.
        EXPECT_EQ(r.registro()[0].titulo, caption);
        EXPECT_EQ(r.registro()[1].texto, u"Informe o título inicial a ser gerado");
    }
    const QStringList l = cnab::LerLinhasArquivo(escolhido + QStringLiteral(".rem"));
    // The fatal check protects the indexes that follow. Numbers 4100 to 4102 include both ends,
    // hence three slips between header and trailer.
    ASSERT_EQ(l.size(), 5); // header, three slips, trailer
    EXPECT_EQ(l[1].mid(62, 8), u"00004100");
    EXPECT_EQ(l[3].mid(62, 8), u"00004102");
}

TYPED_TEST(RemessaTela, RelatorioDaRemessaImpressoEmPdf)
{
    // The script names two files in turn, first the remittance and then this PDF, so the order of
    // the two `arquivo` answers matters.
    const QString pdf = this->pasta.filePath(QStringLiteral("relatorio.pdf"));
    nivotest::Roteiro r;
    r.digitar(QStringLiteral("1"))
        .digitar(QStringLiteral("4100"))
        .digitar(QStringLiteral("4100"))
        .arquivo(this->pasta.filePath(QStringLiteral("um.rem")))
        .sim(QStringLiteral("Deseja imprimir o relatório de remessa?"))
        .destino(DestinoImpressao::Pdf)
        .arquivo(pdf);
    boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"));
    // Fatal, because without the file the text search below would fail with an empty text and hide
    // the real cause.
    ASSERT_TRUE(QFile::exists(pdf));
    // `pdftotext` with "-" writes the text to standard output, so the report's contents can be
    // searched without another file. The tool must be installed where the tests run.
    const QString texto =
        QString::fromUtf8(nivotest::executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_TRUE(texto.contains(u"Relatório de Remessa"));
    EXPECT_TRUE(texto.contains(u"4100")) << texto.toStdString();
}

TYPED_TEST(RemessaTela, NumerosInvalidosENomeVazioNaoGravamNada)
{
    {
        // The file number refused says what is wrong with it: left empty, or
        // not made of digits.
        struct Caso {
            const char* digitado;
            const char* mensagem;
        };
        // Blanks alone count as empty and get the same message. "1,5" is a number but not made of
        // digits only, so it is refused like "A12", and the message quotes what was typed.
        const Caso casos[] = {
            {"", "O número do arquivo de remessa não foi informado.  Informe o número desta remessa (somente "
                 "algarismos, por exemplo 1 para a primeira) e gere de novo."},
            {"   ", "O número do arquivo de remessa não foi informado.  Informe o número desta remessa (somente "
                    "algarismos, por exemplo 1 para a primeira) e gere de novo."},
            {"1,5", "O número do arquivo de remessa \"1,5\" não é válido: use somente algarismos, por exemplo 12.  "
                    "Gere de novo."},
            {"A12", "O número do arquivo de remessa \"A12\" não é válido: use somente algarismos, por exemplo 12.  "
                    "Gere de novo."},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitado);
            nivotest::Roteiro r;
            // Only the first question has an answer in the script: a bad file number must be
            // refused before the range is asked for.
            r.digitar(QString::fromUtf8(c.digitado), QStringLiteral("Informe o número do arquivo"));
            boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"));
            // Comparing the whole list, not just looking for the text, also proves that no second
            // message follows the refusal.
            EXPECT_EQ(r.mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        }
    }
    {
        nivotest::Roteiro r;
        // The file number is good here, so the command goes on to the range, where the letter in
        // "41x" makes the start of it unusable.
        r.digitar(QStringLiteral("1")).digitar(QStringLiteral("41x")).digitar(QStringLiteral("4102"));
        boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"));
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Nosso número informado é inválido.  Refaça a operação")});
    }
    {
        nivotest::Roteiro r;
        // All the numbers are valid and the save dialog is what gets cancelled. Unlike a cancelled
        // question, which ends in silence, a missing file name is told to the clerk.
        r.digitar(QStringLiteral("1")).digitar(QStringLiteral("4100")).digitar(QStringLiteral("4102")).cancelar();
        boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"));
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Local inválido.  Refaça a operação")});
    }
    {
        // Cancelling a question ends the command quietly.
        nivotest::Roteiro r;
        r.cancelar();
        boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"));
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    {
        // Itaú writes CNAB 400 only: nothing is written for CNAB 240, and the
        // bank's reason is in the message itself.
        nivotest::Roteiro r;
        const QString arquivo = this->pasta.filePath(QStringLiteral("x.rem"));
        // No account is passed in this call, so the layout is only refused when the file is about
        // to be generated, after the range and the file name were given.
        r.digitar(QStringLiteral("1")).digitar(QStringLiteral("4100")).digitar(QStringLiteral("4100")).arquivo(arquivo);
        boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB240"));
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("Erro ao gerar.  Reveja os parâmetros\n")));
        EXPECT_TRUE(r.mensagens()[0].contains(u"CNAB")) << r.mensagens()[0].toStdString();
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    {
        // With the current slip's account known, the layout is refused before any question.
        nivotest::Roteiro r;
        boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB240"),
                                     double(this->mes.conta));
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("O banco 341 (Banco Itaú S.A.) gera a remessa somente no layout "
                                                            "CNAB400; escolha esse layout em \"Layout\".")});
        // The record holds messages as well as questions. A single entry is therefore the refusal
        // itself, with no question before it.
        EXPECT_TRUE(r.registro().size() == 1) << r.textos().join(u'|').toStdString();
    }
    // Covers all the blocks above at once. Hidden files are listed too, so a temporary file left
    // behind by a refused command would also fail the test.
    EXPECT_TRUE(QDir(this->pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TYPED_TEST(RemessaTela, FaixaDeDuasContasERecusada)
{
    // Slip 4104 follows straight after the month's 4100 to 4103 but belongs to this second
    // account, so the range 4100 to 4104 crosses from one account to the other.
    const int outra = gravarConta(this->banco(), conta001());
    gravarBoleto(this->banco(), outra, 1, 4104, 9, Currency::fromReais(10), QDate(2025, 7, 1));
    nivotest::Roteiro r;
    // No file name is scripted, since the mixed range has to be refused before the clerk is asked
    // where to save.
    r.digitar(QStringLiteral("1")).digitar(QStringLiteral("4100")).digitar(QStringLiteral("4104"));
    boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"));
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().contains(u"mais de uma conta"));

    // From the current slip's account, only that account's slips are written.
    const QString arquivo = this->pasta.filePath(QStringLiteral("so_itau.rem"));
    nivotest::Roteiro r2;
    r2.digitar(QStringLiteral("1"))
        .digitar(QStringLiteral("4100"))
        .digitar(QStringLiteral("4104"))
        .arquivo(arquivo)
        .nao(QStringLiteral("Deseja imprimir o relatório de remessa?"));
    // The same range as before, now with the account given as last argument. It works as a filter:
    // 4104 is left out instead of causing a refusal.
    boletos::comandoGerarRemessa(nullptr, *this->dm, QString(), QStringLiteral("CNAB400"), double(this->mes.conta));
    EXPECT_TRUE(r2.mensagens().isEmpty());
    EXPECT_EQ(cnab::LerLinhasArquivo(arquivo).size(), 6); // header, the account's four slips, trailer
}

TYPED_TEST(RemessaTela, RetornoSemRecibosBaixaEListaNoVinculo)
{
    db::Database& banco = this->banco();
    const QString arquivo = this->retornoDoMes();
    nivotest::Roteiro r;
    // With Não the rent is settled straight from the file, so no discount, cash or receipt
    // question is scripted.
    r.nao(perguntaRecibos).arquivo(arquivo);
    const QStringList linhas = this->vinculoDe([&] { boletos::comandoRecepcionarRetorno(nullptr, *this->dm); });
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Baixa realizada com sucesso")});
    // Each settled title takes three entries: number with outcome, client, and an empty one as
    // separator. The title that was only confirmed has no client entry. The order is that of the
    // file.
    EXPECT_EQ(
        linhas,
        (QStringList{
            QStringLiteral("Nosso Número:4100 - baixado"), QStringLiteral("Cliente:Ana Locatária"), QString(),
            QStringLiteral("Nosso Número:4102 - baixado"), QStringLiteral("Cliente:Bruno Comprador"), QString(),
            QStringLiteral("Nosso Número:4103 - outra ocorrência: ") + TextoTipoOcorrencia(toRetornoRegistroConfirmado),
            QString()}));
    // The file gives 9 July and 10 July for this slip, and the payment is stored with the second.
    // The 100000 cents arrive as 1000.0.
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0}));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0}));
}

TYPED_TEST(RemessaTela, RetornoComRecibosPagaOAluguelPelaOperacaoDePagamento)
{
    db::Database& banco = this->banco();
    const QString arquivo = this->retornoDoMes();
    QString pdf = this->pasta.filePath(QStringLiteral("vinculo.pdf"));
    {
        // The script must live through the whole `vinculoDe` call, because its last two answers
        // serve the print started from inside the form.
        nivotest::Roteiro r;
        r.sim(perguntaRecibos)
            .arquivo(arquivo)
            // The rent payment: its discount question, no cash entry, no receipt print.
            .digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar"))
            .nao(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"))
            // The list printed from the "Vínculo" form.
            .destino(DestinoImpressao::Pdf)
            .arquivo(pdf);
        const QStringList linhas = this->vinculoDe([&] { boletos::comandoRecepcionarRetorno(nullptr, *this->dm); },
                                                   [](TFrmVinculo& f) {
                                                       // The memo is edited before printing to prove that
                                                       // the print takes what the clerk sees and typed, not
                                                       // the list the command first produced. The PDF is
                                                       // searched for this sentence below.
                                                       f.memo()->setPlainText(QStringLiteral("Conferido por Ana"));
                                                       f.botaoImprimir()->click();
                                                   });
        EXPECT_TRUE(r.mostrou(QStringLiteral("Boleto a ser tratado Nosso Número: 4100\rImóvel: 71\rPagador: Ana "
                                             "Locatária")));
        EXPECT_TRUE(r.mostrou(QStringLiteral("Baixa realizada com sucesso")));
        EXPECT_TRUE(linhas.contains(QStringLiteral("Nosso Número:4100 - baixado")));
    }
    // The rent paid by the payment operation on the bank's date, with its receipt.
    const Pagamento p = pagamentoAluguel(banco, this->mes.aluguel1);
    EXPECT_EQ(p.data, QDate(2025, 7, 10));
    EXPECT_DOUBLE_EQ(p.pago, 1000.0);
    // Slip 4102 also yields a receipt, though the script has payment questions for the rent only.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(),
              2); // the rent's and the instalment's
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[0]));
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[2]));
    const QString texto =
        QString::fromUtf8(nivotest::executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_TRUE(texto.contains(u"Nosso Número:4100 - baixado")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Conferido por Ana"));

    // Read again: already settled, no question about the rent.
    nivotest::Roteiro r2;
    // The same answers as the first time but without the discount question: a rent already paid
    // must not be offered for payment again.
    r2.sim(perguntaRecibos).arquivo(arquivo);
    const QStringList de_novo = this->vinculoDe([&] { boletos::comandoRecepcionarRetorno(nullptr, *this->dm); });
    EXPECT_TRUE(de_novo.contains(QStringLiteral("Nosso Número:4100 - já baixado anteriormente")));
    // Still two, so a second reading of the file does not create receipts twice.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(), 2);
    // Nothing was settled this time, and the clerk is told so and why.
    EXPECT_FALSE(r2.mostrou(QStringLiteral("Baixa realizada com sucesso"))) << r2.textos().join(u'\n').toStdString();
    // The count is 2, for slips 4100 and 4102. Slip 4103 is in the file too, but a confirmation is
    // not a settlement and is not counted.
    EXPECT_TRUE(r2.mostrou(QStringLiteral("Nenhum título foi baixado: 2 título(s) deste arquivo já tinha(m) sido "
                                          "baixado(s) anteriormente (o arquivo já foi lido). Nada foi alterado.")))
        << r2.textos().join(u'\n').toStdString();
}

TYPED_TEST(RemessaTela, AluguelCanceladoDeixaOBoletoEmAberto)
{
    db::Database& banco = this->banco();
    const QString arquivo = this->retornoDoMes();
    nivotest::Roteiro r;
    // Cancelling the discount question gives up the payment of this rent only; the command goes on
    // with the next title, as 4102 below shows.
    r.sim(perguntaRecibos).arquivo(arquivo).cancelar(QStringLiteral("% de desconto, caso deseje aplicar"));
    const QStringList linhas = this->vinculoDe([&] { boletos::comandoRecepcionarRetorno(nullptr, *this->dm); });
    EXPECT_TRUE(linhas.contains(QStringLiteral("Nosso Número:4100 - não baixado: pagamento do aluguel cancelado")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Nosso Número:4102 - baixado")));
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[0]));
    // A default `Pagamento` stands for a rent without payment, so neither date nor amount may have
    // been stored before the cancel.
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), Pagamento{});
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[2]));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0}));
    // The rent is still to be settled by a later reading.
    const boletos::LeituraRetorno de_novo = boletos::lerRetorno(banco, arquivo);
    ASSERT_TRUE(de_novo.valido);
    EXPECT_EQ(de_novo.titulos[0].desfecho, boletos::Desfecho::Baixar);
    EXPECT_EQ(de_novo.titulos[1].desfecho, boletos::Desfecho::JaBaixado);
}

TYPED_TEST(RemessaTela, RetornoInvalidoOuSemTitulos)
{
    const QString ruim = this->pasta.filePath(QStringLiteral("ruim.ret"));
    nivotest::escreverArquivo(ruim, "isto não é um retorno\r\n");
    {
        nivotest::Roteiro r;
        // The commands in this test are called directly, not through `vinculoDe`: with no title to
        // list they have to return without opening the "Vínculo" form.
        r.nao().arquivo(ruim);
        boletos::comandoRecepcionarRetorno(nullptr, *this->dm);
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens().first().startsWith(u"O arquivo de retorno não é válido"));
    }
    const QString vazio = this->pasta.filePath(QStringLiteral("vazio.ret"));
    // A well-formed return with no title lines, which has to be told apart from the unreadable
    // file above.
    gravarRetorno(vazio, retorno341({}));
    {
        nivotest::Roteiro r;
        r.nao().arquivo(vazio);
        boletos::comandoRecepcionarRetorno(nullptr, *this->dm);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("O banco não informou nenhum título neste arquivo de retorno.")});
    }
    {
        nivotest::Roteiro r;
        // Cancelling the choice of the return file is silent, whereas cancelling the save dialog
        // of the remittance gives a message.
        r.nao().cancelar();
        boletos::comandoRecepcionarRetorno(nullptr, *this->dm);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
}

// "Baixa realizada com sucesso" only when every title of the file was
// applied: a rent payment cancelled by the clerk, or a file of another
// account, is told with the count of titles not settled.
TYPED_TEST(RemessaTela, BaixaParcialDizQuantosNaoForamBaixados)
{
    const QString arquivo = this->retornoDoMes();
    {
        nivotest::Roteiro r;
        r.sim(perguntaRecibos).arquivo(arquivo).cancelar(QStringLiteral("% de desconto, caso deseje aplicar"));
        const QStringList linhas =
            this->vinculoDe([&] { boletos::comandoRecepcionarRetorno(nullptr, *this->dm); });
        EXPECT_FALSE(r.mostrou(QStringLiteral("Baixa realizada com sucesso")));
        // One settled is instalment 4102 and one not settled is rent 4100. The confirmed 4103
        // enters neither count.
        EXPECT_TRUE(r.mostrou(QStringLiteral("Baixa incompleta: 1 título(s) baixado(s) e 1 título(s) não baixado(s). "
                                             "Veja na lista o motivo de cada um.")))
            << r.textos().join(u'|').toStdString();
        EXPECT_TRUE(linhas.contains(QStringLiteral("Nosso Número:4100 - não baixado: pagamento do aluguel cancelado")));
    }
    const QString outra = this->pasta.filePath(QStringLiteral("outra.ret"));
    // Slip 4101 does exist in the billed month; what keeps it from being settled is the "9999"
    // passed as last argument, which makes the line belong to another account.
    gravarRetorno(outra, retorno341({detalhe341(QStringLiteral("4101"), "06", QDate(2025, 8, 12), 101235,
                                                QDate(2025, 8, 13), QStringLiteral("9999"))}));
    nivotest::Roteiro r;
    r.nao(perguntaRecibos).arquivo(outra);
    // The list is shown even when nothing was settled, since it carries the reasons, so the form
    // still has to be closed here. Its lines are not needed.
    this->vinculoDe([&] { boletos::comandoRecepcionarRetorno(nullptr, *this->dm); });
    EXPECT_FALSE(r.mostrou(QStringLiteral("Baixa realizada com sucesso")));
    EXPECT_TRUE(r.mostrou(QStringLiteral("Nenhum título foi baixado: 1 título(s) não baixado(s). Veja na lista o "
                                         "motivo de cada um.")))
        << r.textos().join(u'|').toStdString();
}

// The rent ledger and the billing form open while the clerk settles the
// return from the billing form: each shows the settled rows settled, without
// a reload, and "Carregar" on the ledger shows them so as well.
TYPED_TEST(RemessaTela, TelasAbertasMostramABaixa)
{
    // The row colours depend on today's date. A fixed clock keeps the red of the late rent from
    // changing with the day the tests run.
    this->dm->definirRelogio([] { return QDateTime(QDate(2025, 7, 20), QTime(9, 0)); }); // July's rent is late
    const QString arquivo = this->retornoDoMes();
    // Property 71 is the one of rent 4100. Both forms are opened before the return is read,
    // because the test is about windows already on screen being brought up to date.
    TFrmAlugueis livro(nullptr, 71);
    livro.show();
    TFrmBoletos cobranca;
    cobranca.show();
    // Finds a column by its heading, so the test does not depend on the order of the columns; -1
    // when there is none.
    auto coluna = [](QAbstractItemModel* m, const QString& titulo) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    // Looks the month up in its own column but takes the background from column 0 of that row. The
    // model is asked of the grid on each call, so the helper also holds after a reload. A missing
    // row gives a text that cannot be mistaken for a colour.
    auto fundoDoMes = [&](const QString& mes) -> QString {
        QAbstractItemModel* m = livro.grade()->model();
        const int c = coluna(m, QStringLiteral("Mês"));
        for (int l = 0; l < m->rowCount(); ++l)
            if (c >= 0 && m->index(l, c).data().toString() == mes)
                return m->index(l, 0).data(Qt::BackgroundRole).template value<QColor>().name();
        return QStringLiteral("sem linha");
    };
    auto pagoNaLista = [&](const QString& nosso) -> QString {
        QAbstractItemModel* m = cobranca.grade()->model();
        const int n = coluna(m, QStringLiteral("Nosso Número"));
        const int p = coluna(m, QStringLiteral("Pago"));
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->index(l, n).data().toString() == nosso) {
                // The paid mark may be a check box or plain text, depending on how the model
                // presents it. The check state is preferred and the text is used only where there
                // is none.
                const QVariant marca = m->index(l, p).data(Qt::CheckStateRole);
                if (marca.isValid())
                    return marca.toInt() == Qt::Checked ? QStringLiteral("Sim") : QStringLiteral("Não");
                return m->index(l, p).data().toString();
            }
        return QStringLiteral("sem linha");
    };
    // Fatal, because the yellow expected later proves nothing unless the row was red before the
    // settlement.
    ASSERT_EQ(fundoDoMes(QStringLiteral("Julho")), QStringLiteral("#ff0000"));
    // The clerk is on July's slip in the billing list.
    ASSERT_TRUE(this->dm->TblBoletos->locate(QStringLiteral("Nossonumero"), 4100.0));
    // The value before the settlement is kept and compared instead of a fixed word, so the test
    // does not care how the list writes an unpaid slip. The checks below make sure the row exists
    // and that 4102 starts out the same.
    const QString antes = pagoNaLista(QStringLiteral("4100"));
    ASSERT_NE(antes, QStringLiteral("sem linha"));
    ASSERT_EQ(antes, pagoNaLista(QStringLiteral("4102")));
    {
        nivotest::Roteiro r;
        r.nao(perguntaRecibos).arquivo(arquivo);
        // Pressed on the form's own button, not by calling the command, so that what the form does
        // after the command is tested as well.
        this->vinculoDe([&] { cobranca.botaoRetorno()->click(); });
        EXPECT_TRUE(r.mostrou(QStringLiteral("Baixa realizada com sucesso"))) << r.textos().join(u'|').toStdString();
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0}));
    EXPECT_TRUE(boletoPago(this->banco(), this->mes.boleto[0]));
    // Paid, not yet transferred: yellow, in the ledger left open, once control is back with the clerk.
    QCoreApplication::processEvents();
    EXPECT_EQ(fundoDoMes(QStringLiteral("Julho")), QStringLiteral("#ffff00"));
    // Slip 4100 is the row the clerk stands on and 4102 another one; both must change, so
    // refreshing just the current row would not be enough.
    EXPECT_NE(pagoNaLista(QStringLiteral("4100")), antes);
    EXPECT_NE(pagoNaLista(QStringLiteral("4102")), antes);
    // "Carregar" reads the same.
    livro.carregarImovel();
    EXPECT_EQ(fundoDoMes(QStringLiteral("Julho")), QStringLiteral("#ffff00"));
}

} // namespace
