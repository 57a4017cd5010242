// The billing form and the dot-matrix settings form as a clerk uses them:
// the list's filters, the navigator's delete, "Boleto Pago", the monthly
// issuing, and the openers of the main window and the settings form.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/boletos_registro.h"
#include "cobranca/boletos/combo_pessoas.h"
#include "cobranca/boletos/matricial.h"
#include "cobranca/boletos/selecaocedente.h"
#include "core/aberturas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/navegador.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace regrasteste;
using namespace emissaoteste;

namespace {

template <typename B>
class FormBoletos : public RegrasTeste<B> {
public:
    void TearDown() override
    {
        boletos::definirEscolhaCedente({});
        fechar();
        RegrasTeste<B>::TearDown();
    }
    template <typename T>
    T& mostrar(T* form)
    {
        m_form.reset(form);
        form->show();
        return *form;
    }
    // Closed as the clerk closes it, then freed (as the opener's forms are).
    void fechar()
    {
        if (m_form)
            m_form->close();
        m_form.reset();
    }
    qint64 linhasDaLista() { return this->dm->TblBoletos->recordCount(); }
    QVariant valor(const QString& sql, const QVariantList& args = {}) { return this->banco().valor(sql, args); }

private:
    std::unique_ptr<QWidget> m_form;
};
TYPED_TEST_SUITE(FormBoletos, Backends, NomesBackends);

void clicarItem(TFrmBoletos& f, const QString& texto)
{
    QListWidget* l = f.listaExibir();
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == texto) {
            l->setCurrentRow(i);
            emit l->itemClicked(l->item(i));
            return;
        }
    ADD_FAILURE() << "item " << texto.toStdString();
}

TYPED_TEST(FormBoletos, ExibirFiltraALista)
{
    nivotest::Roteiro r;
    this->dm->definirRelogio([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    boleto(b, c, 1, QDate(2024, 5, 9), false);
    boleto(b, c, 2, QDate(2024, 5, 10), false);
    boleto(b, c, 3, QDate(2024, 5, 1), true);
    const qint64 ana = pessoa(b, QStringLiteral("Ana"));
    boleto(b, c, 4, QDate(2024, 6, 1), false, 10, ana);
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    EXPECT_EQ(FrmBoletos, &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Emissão de Boleto Bancário"));
    EXPECT_EQ(this->linhasDaLista(), 4);
    clicarItem(f, QStringLiteral("Vencidos"));
    EXPECT_EQ(this->linhasDaLista(), 1);
    clicarItem(f, QStringLiteral("A Vencer"));
    EXPECT_EQ(this->linhasDaLista(), 2);
    clicarItem(f, QString());
    EXPECT_EQ(this->linhasDaLista(), 2);
    clicarItem(f, QStringLiteral("Pagos"));
    EXPECT_EQ(this->linhasDaLista(), 1);
    clicarItem(f, QStringLiteral("Todos"));
    EXPECT_EQ(this->linhasDaLista(), 4);
    // The payer's combo shows the slip's payer without reading every person.
    f.pesquisaNossoNumero()->setText(QStringLiteral("4"));
    f.localizarNossoNumero();
    auto* sacado = qobject_cast<ComboPessoas*>(f.controle(QString::fromLatin1(campos::Boletos::Sacado)));
    ASSERT_NE(sacado, nullptr);
    EXPECT_FALSE(sacado->carregado());
    EXPECT_EQ(sacado->currentText(), QStringLiteral("Ana"));
    EXPECT_EQ(sacado->count(), 1);
    sacado->carregar();
    EXPECT_EQ(sacado->currentText(), QStringLiteral("Ana"));
    f.filtroSacado()->setValorChave(ana);
    f.filtrarSacado();
    EXPECT_EQ(this->linhasDaLista(), 1);
    clicarItem(f, QStringLiteral("Todos"));
    // A nosso número typed moves the list to its slip.
    f.pesquisaNossoNumero()->setText(QStringLiteral("3"));
    f.localizarNossoNumero();
    EXPECT_EQ(this->dm->TblBoletos->campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt(), 3);
    f.pesquisaDocumento()->setText(QStringLiteral("99"));
    f.localizarDocumento();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Boleto não encontrado na lista")));
}

TYPED_TEST(FormBoletos, ExcluirPeloNavegadorPerguntaEDesvinculaOAluguel)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const qint64 im = imovel(b, pessoa(b, QStringLiteral("Ana")));
    const qint64 a =
        aluguel(b, {.imovel = im, .vencimento = QDate(2025, 6, 10), .pagar = 100, .nossoNumero = QStringLiteral("40")});
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"),
               {boleto(b, c, 40, QDate(2025, 6, 10), false), a});
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    r.nao(QStringLiteral("Confirma a exclusão do registro"));
    f.navegador()->clicar(ui::BotaoNavegador::Excluir);
    EXPECT_EQ(this->linhasDaLista(), 1);
    r.sim(QStringLiteral("Confirma a exclusão do registro"));
    f.navegador()->clicar(ui::BotaoNavegador::Excluir);
    EXPECT_EQ(this->linhasDaLista(), 0);
    EXPECT_TRUE(
        this->valor(QStringLiteral("SELECT nossonumero FROM alugueis WHERE codigo = ?"), {a}).toString().isEmpty());
    r.verificar();
}

TYPED_TEST(FormBoletos, InserirComecaNaoPagoEContaPreencheNumeros)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 300, 20, QStringLiteral("Não receber após o vencimento"));
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    f.navegador()->clicar(ui::BotaoNavegador::Inserir);
    db::Table& t = *this->dm->TblBoletos;
    ASSERT_EQ(t.state(), db::Estado::Insercao);
    EXPECT_FALSE(t.campo(QString::fromLatin1(campos::Boletos::Pago)).isNull());
    EXPECT_FALSE(t.campo(QString::fromLatin1(campos::Boletos::Pago)).asBoolean());
    t.campo(QString::fromLatin1(campos::Boletos::Banco)).setAsFloat(c);
    f.escolherBanco();
    EXPECT_EQ(t.campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt(), 300);
    EXPECT_EQ(t.campo(QString::fromLatin1(campos::Boletos::Documento)).asLargeInt(), 20);
    EXPECT_EQ(t.campo(QString::fromLatin1(campos::Boletos::Instrucoes)).asString(),
              QStringLiteral("Não receber após o vencimento"));
    t.campo(QString::fromLatin1(campos::Boletos::Valor)).setAsFloat(10);
    // Closing with the slip being typed asks first; Cancelar keeps the form open.
    r.cancelar(QStringLiteral("Deseja salvar o registro atual?"));
    EXPECT_FALSE(f.close());
    EXPECT_EQ(t.state(), db::Estado::Insercao);
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nossonumero FROM cfgboleto WHERE codigo = ?"), {c}).toInt(), 301);
    // No drops a new slip: nothing is written and the table is browsing again.
    f.navegador()->clicar(ui::BotaoNavegador::Inserir);
    r.nao(QStringLiteral("Deseja salvar o registro atual?"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM boletos")).toInt(), 1);
    r.verificar();
}

// Two open slips of one account with one number could not be told apart by
// the bank's return: the form refuses to save the second one (its message
// said to do it again, and the slip used to be saved anyway). Saving again
// draws the next number. A slip of an older database that already shares its
// number stays editable; changing a slip's number to another slip's is refused.
TYPED_TEST(FormBoletos, NossoNumeroDuplicadoNaContaNaoEGravado)
{
    const QString cuidado = QStringLiteral("CUIDADO!!!!  Nosso Número duplicado.  Refaça a operação");
    const QString nn = QString::fromLatin1(campos::Boletos::Nossonumero);
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    // The account's counter was set back to 300 while slip 300 is still open.
    const int c = conta(b, 300, 20);
    const qint64 antigo = boleto(b, c, 300, QDate(2025, 6, 10), false, 50);
    const qint64 gemeo = boleto(b, c, 305, QDate(2025, 6, 10), false, 60);
    boleto(b, c, 305, QDate(2025, 6, 11), false, 61); // an older database's duplicate
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    db::Table& t = *this->dm->TblBoletos;
    f.navegador()->clicar(ui::BotaoNavegador::Inserir);
    t.campo(QString::fromLatin1(campos::Boletos::Banco)).setAsFloat(c);
    f.escolherBanco();
    t.campo(QString::fromLatin1(campos::Boletos::Valor)).setAsFloat(10);
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    EXPECT_EQ(r.mensagens(), QStringList{cuidado}) << r.textos().join(u'|').toStdString();
    EXPECT_EQ(t.state(), db::Estado::Insercao);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE nossonumero = 300")).toInt(), 1);
    // Again: the counter moved on, the slip gets 301.
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE nossonumero = 301 AND valor = 10")).toInt(), 1);
    EXPECT_EQ(r.mensagens().size(), 1) << r.textos().join(u'|').toStdString();
    // The older duplicate's amount can still be changed.
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Boletos::Codigo), gemeo));
    f.navegador()->clicar(ui::BotaoNavegador::Editar);
    t.campo(QString::fromLatin1(campos::Boletos::Valor)).setAsFloat(65);
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT valor FROM boletos WHERE codigo = ?"), {gemeo}).toDouble(), 65);
    // A number typed over another slip's is refused.
    f.navegador()->clicar(ui::BotaoNavegador::Editar);
    t.campo(nn).setAsFloat(300);
    f.navegador()->clicar(ui::BotaoNavegador::Salvar);
    EXPECT_EQ(r.mensagens(), (QStringList{cuidado, cuidado})) << r.textos().join(u'|').toStdString();
    EXPECT_EQ(t.state(), db::Estado::Edicao);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {gemeo}).toInt(), 305);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {antigo}).toInt(), 300);
    t.cancel();
}

TYPED_TEST(FormBoletos, BoletoPagoPeloBotaoComCaixaEscolhido)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    b.executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Principal")});
    const int cx = int(ultimo(b, "caixas"));
    boleto(b, c, 9, QDate(2025, 6, 10), false, 75);
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    f.botaoBoletoPago()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Informe primeiramente o caixa")));
    f.comboCaixa()->setValorChave(cx);
    r.sim(QStringLiteral("Confirma o pagamento do boleto")).sim(QStringLiteral("Deseja lançar o valor no caixa"));
    f.botaoBoletoPago()->click();
    EXPECT_TRUE(this->dm->TblBoletos->campo(QString::fromLatin1(campos::Boletos::Pago)).asBoolean());
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE caixa = ?"), {cx}).toInt(), 1);
    f.botaoBoletoPago()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Boleto já pago")));
    r.verificar();
}

TYPED_TEST(FormBoletos, BoletosDoMesParaAlugueisEDataInvalida)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 100, 5);
    const qint64 im = imovel(b, pessoa(b, QStringLiteral("Ana Souza")));
    aluguel(b,
            {.imovel = im, .vencimento = QDate(2024, 5, 10), .pagar = 1000, .credito = 50, .iptu = 80, .taxaLixo = 20});
    aluguel(
        b,
        {.imovel = imovel(b, QVariant(QMetaType(QMetaType::Double))), .vencimento = QDate(2024, 5, 12), .pagar = 500});
    int escolhas = 0;
    boletos::definirEscolhaCedente([&](QWidget*) {
        ++escolhas;
        return std::optional<int>(c);
    });
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    r.digitar(QStringLiteral("31/02/2024"), QStringLiteral("Informe a data inicial desejada para gerar os boletos"));
    f.botaoAlugueis()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Data informada é inválida. Refaça a operação")));
    EXPECT_EQ(escolhas, 0);
    EXPECT_EQ(this->linhasDaLista(), 0);

    r.digitar(QStringLiteral("01/05/2024"))
        .digitar(QStringLiteral("31/05/2024"), QStringLiteral("Informe a data final desejada para gerar os boletos"));
    f.botaoAlugueis()->click();
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(this->linhasDaLista(), 1);
    EXPECT_DOUBLE_EQ(this->dm->TblBoletos->campo(QString::fromLatin1(campos::Boletos::Valor)).asFloat(), 1030);
    const QString resumo = r.mensagens().last();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Boletos gerados: 1"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("vencimento 12/05/2024: imóvel sem inquilino"))) << resumo.toStdString();
    r.verificar();
}

TYPED_TEST(FormBoletos, SemCedenteNaoGeraNada)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    conta(b, 100, 5);
    lote(b, 1, QStringLiteral("A"), 1, pessoa(b, QStringLiteral("João")));
    parcela(b, 1, QStringLiteral("A"), 1, QDate(2024, 5, 10), 100);
    boletos::definirEscolhaCedente([](QWidget*) { return std::optional<int>(); });
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    r.digitar(QStringLiteral("01/05/2024")).digitar(QStringLiteral("31/05/2024"));
    f.botaoLotes()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Nenhum cedente escolhido.  Nenhum boleto foi gerado")));
    EXPECT_EQ(this->linhasDaLista(), 0);
}

TYPED_TEST(FormBoletos, BotoesEAberturasRegistrados)
{
    nivotest::Roteiro r;
    boletos::registrar();
    EXPECT_TRUE(aberturas::disponivel(QStringLiteral("Boletos")));
    EXPECT_TRUE(aberturas::disponivel(aberturas::nome::MargensMatricial));
    bool achou = false;
    for (const auto& bt : aberturas::botoes())
        achou = achou || (bt.legenda == QStringLiteral("Boleto") && bt.abertura == QStringLiteral("Boletos"));
    EXPECT_TRUE(achou);
}

TYPED_TEST(FormBoletos, MatricialEditaMargensEAvisaQuandoNaoGrava)
{
    nivotest::Roteiro r;
    TFrmMatricial& f = this->mostrar(new TFrmMatricial);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurações Boleto Matricial"));
    db::Table& m = *this->dm->TblMargens;
    EXPECT_NE(m.state(), db::Estado::Navegacao);
    m.campo(QString::fromLatin1(campos::Margens::FolhaLargura)).setAsFloat(210);
    m.campo(QString::fromLatin1(campos::Margens::FolhaAltura)).setAsFloat(101.6);
    // The database refuses every write: the clerk is told and the form stays.
    this->banco().setSomenteLeitura(true);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(r.mensagens().isEmpty());
    EXPECT_TRUE(r.mensagens().last().startsWith(QStringLiteral("Não foi possível gravar as margens")))
        << r.mensagens().last().toStdString();
    this->banco().setSomenteLeitura(false);
    EXPECT_TRUE(f.close());
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT folhaaltura FROM margens ORDER BY codigo")).toDouble(), 101.6);
}

TYPED_TEST(FormBoletos, BoletoMatricialRecusaNumeroInvalidoEMargensAusentes)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    boleto(b, conta(b, 1, 1), 15, QDate(2025, 6, 10), false);
    b.executar(QStringLiteral("DELETE FROM margens"));
    TFrmBoletos& f = this->mostrar(new TFrmBoletos);
    r.digitar(QStringLiteral("15"), QStringLiteral("Informe o título inicial a ser gerado"))
        .digitar(QStringLiteral("quinze"), QStringLiteral("Informe o título final a ser gerado"));
    f.botaoMatricial()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Nosso número informado é inválido.  Refaça a operação")));
    r.digitar(QStringLiteral("15")).digitar(QStringLiteral("15"));
    f.botaoMatricial()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Erro ao gerar o boleto.  Reveja todos os parâmetros")));
    r.verificar();
}

} // namespace
