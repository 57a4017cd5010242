// The receipt screens offscreen, driven as a clerk would: the filter, "Excluir
// Todos" while filtered, the print asked for its date and sent to a PDF, the
// print call the payment screens use, and the manual receipt's words, date and
// single copy.
#include "core/aberturas.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/fonte_dados.h"
#include "rentals/recibos/recibo.h"
#include "rentals/recibos/recibom.h"
#include "rentals/recibos/recibos_regras.h"
#include "rentals/recibos/recibos_registro.h"
#include "tests/rentals/recibos/escritorio_teste.h"
#include "tests/support/roteiro.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <utility>

using namespace escritorioteste;

namespace {

// Types into a control key by key, as the clerk does, and leaves it.
void digitar(QWidget* w, const QString& texto)
{
    ASSERT_NE(w, nullptr);
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    for (const QChar c : texto) {
        const int tecla = c.isDigit() ? Qt::Key_0 + c.digitValue() : 0;
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
    QFocusEvent fora(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &fora);
}

template <typename B>
class TelasRecibos : public EscritorioTeste<B> {
public:
    void SetUp() override
    {
        EscritorioTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->esc->pessoa({4, QStringLiteral("Ana"), QStringLiteral("111.111.111-11")});
        this->esc->pessoa({5, QStringLiteral("Bruno"), QStringLiteral("222.222.222-22")});
        this->esc->pessoa({6, QStringLiteral("João D'Ávila"), QStringLiteral("333.333.333-33")});
        for (const char* nome : {"Ana", "Bruno", "Ana", "João D'Ávila"}) {
            recibos::NovoRecibo r;
            r.data = QDate(2025, 6, 10);
            r.nome = QString::fromUtf8(nome);
            r.valor = reais("700,00");
            r.total = reais("700,00");
            r.periodo = QStringLiteral("junho");
            codigos << recibos::gravarRecibo(*this->dm->TblRecibo, r);
        }
    }
    QList<qint64> codigos;
};
TYPED_TEST_SUITE(TelasRecibos, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(TelasRecibos, FiltroPorNomeEExcluirTodosMesmoFiltrado)
{
    nivotest::Roteiro roteiro;
    TFrmRecibo form;
    form.show();
    EXPECT_EQ(FrmRecibo, &form);
    form.filtroNome()->setValorChave(QStringLiteral("Ana"));
    form.botaoFiltrar()->click();
    EXPECT_EQ(this->dm->TblRecibo->recordCount(), 2);
    form.filtroNome()->setValorChave(QStringLiteral("João D'Ávila"));
    form.botaoFiltrar()->click();
    EXPECT_EQ(this->dm->TblRecibo->recordCount(), 1);
    form.botaoLimpar()->click();
    EXPECT_EQ(this->dm->TblRecibo->recordCount(), 4);

    form.filtroNome()->setValorChave(QStringLiteral("Bruno"));
    form.botaoFiltrar()->click();
    roteiro.sim(QStringLiteral("Deseja excluir todos os registros?"));
    form.botaoExcluirTodos()->click();
    EXPECT_EQ(
        roteiro.mensagens(),
        (QStringList{QStringLiteral("CUIDADO: operação sem volta"),
                     QStringLiteral("Esta operação exclui todos os recibos, independente do filtro aplicado!!!!!")}));
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), 0);
}

TYPED_TEST(TelasRecibos, ExcluirUmPerguntaAntes)
{
    nivotest::Roteiro roteiro;
    TFrmRecibo form;
    form.show();
    this->dm->TblRecibo->first();
    roteiro.nao(QStringLiteral("Deseja excluir este registro?"));
    form.botaoExcluir()->click();
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), 4);
    roteiro.sim(QStringLiteral("Deseja excluir este registro?"));
    form.botaoExcluir()->click();
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), 3);
}

TYPED_TEST(TelasRecibos, ImprimirPerguntaADataEOChamadoDosPagamentosLevaOCheque)
{
    nivotest::Roteiro roteiro;
    TFrmRecibo form;
    form.show();
    this->dm->TblRecibo->locate(QStringLiteral("Codigo"), this->codigos[1]);
    const QString pdf = this->pasta.filePath(QStringLiteral("tela.pdf"));
    roteiro.digitar(QStringLiteral("Anápolis, 11 de junho de 2025"), QStringLiteral("Confirme a data do recibo"))
        .destino(DestinoImpressao::Pdf)
        .arquivo(pdf);
    form.ReciboComCheque = true; // set before the form was shown: cleared by showing, so no cheque
    form.hide();
    form.show();
    EXPECT_TRUE(form.imprimir());
    ASSERT_EQ(roteiro.registro().size(), 3);
    EXPECT_EQ(roteiro.registro()[0].titulo, QStringLiteral("Nivo Profissional"));
    const QString t = this->texto(pdf);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Anápolis, 11 de junho de 2025")), 2) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Bruno")), 2);

    // The payment screens' call, with a cheque sentence.
    recibos::registrar();
    const QString pdf2 = this->pasta.filePath(QStringLiteral("pagamento.pdf"));
    roteiro.digitar(QString()).destino(DestinoImpressao::Pdf).arquivo(pdf2);
    EXPECT_TRUE(aberturas::imprimirRecibo(&form, this->codigos[0],
                                          QStringLiteral("Pagamento realizado com cheque Nº "
                                                         "77, Itaú.")));
    const QString t2 = this->texto(pdf2);
    EXPECT_EQ(ocorrencias(t2, QStringLiteral("cheque Nº 77, Itaú.")), 2) << t2.toStdString();
}

// The owner's transfer receipt of a rent received for 1.560,00 with 156,00 of
// commission, written (as the transfer writes it) while the agency had no name
// yet: printed from the receipt screen it is still the owner's receipt, its box
// adds up and the payer is the agency.
TYPED_TEST(TelasRecibos, ReciboDoRepasseSomaNaCaixaENomeiaQuemPaga)
{
    this->esc->pessoa({8, QStringLiteral("Pedro Dono"), QStringLiteral("555.555.555-55")});
    this->esc->imovel({30, 5, 8, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("Fiador"), {}});
    this->dm->banco().executar(QStringLiteral("UPDATE dados SET nome = '' WHERE codigo = 1"));
    recibos::NovoRecibo r;
    r.data = QDate(2025, 6, 20);
    r.nome = QString(); // the agency's name, not registered yet
    r.parcela = QStringLiteral("6/12");
    r.contrato = QStringLiteral("30");
    r.proprietario = 8;
    r.periodo = QStringLiteral("período de 11/05/2025 a 10/06/2025 / parc. 6/12");
    r.descricao = QStringLiteral("Repasse de junho");
    r.valor = reais("1.404,00");
    r.multa = reais("156,00");
    r.total = reais("1.404,00");
    const qint64 codigo = recibos::gravarRecibo(*this->dm->TblRecibo, r);
    ASSERT_GT(codigo, 0);

    TFrmRecibo form;
    form.show();
    this->dm->TblRecibo->refresh();
    ASSERT_TRUE(this->dm->TblRecibo->locate(QStringLiteral("Codigo"), codigo));
    const auto imprimir = [&](const QString& arquivo, bool semNome) {
        nivotest::Roteiro roteiro;
        const QString pdf = this->pasta.filePath(arquivo);
        roteiro.digitar(QStringLiteral("Goiânia, 20 de junho de 2025"), QStringLiteral("Confirme a data do recibo"))
            .destino(DestinoImpressao::Pdf)
            .arquivo(pdf);
        EXPECT_TRUE(form.imprimir());
        // With no agency name the clerk is told why the payer is blank and where to fill it.
        const QString aviso = QStringLiteral("O nome da imobiliária não está cadastrado: o recibo do proprietário sai "
                                             "sem o nome de quem paga. Cadastre-o em Ferramentas > Configurações, "
                                             "botão \"Dados da Imobiliária\", e imprima o recibo de novo.");
        EXPECT_EQ(roteiro.mostrou(aviso), semNome) << roteiro.textos().join(u'\n').toStdString();
        return this->texto(pdf);
    };
    QString t = imprimir(QStringLiteral("repasse1.pdf"), true);
    // Valor (gross) - Taxa de Administração = Total (net), on both copies.
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Valor 1.560,00")), 2) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Taxa de Administração 156,00")), 2) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Total 1.404,00")), 2) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Multa")), 0) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("(Um Mil, Quatrocentos e Quatro Reais.)")), 2) << t.toStdString();

    // Once the agency has its name, the same receipt names it as the payer, with its CNPJ.
    this->esc->empresa(QStringLiteral("Imobiliária Horizonte"));
    t = imprimir(QStringLiteral("repasse2.pdf"), false);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Recebi(emos) do(s) Sr.(a) (s) Imobiliária Horizonte")), 2)
        << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CPF/CNPJ: 12.345.678/0001-90")), 2) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Taxa de Administração 156,00")), 2) << t.toStdString();
}

TYPED_TEST(TelasRecibos, ReciboManualExtensoDataEViaUnica)
{
    nivotest::Roteiro roteiro;
    TFrmReciboManual form;
    form.show();
    ASSERT_TRUE(form.barra()->novo());
    auto linha = [&](const char* campo) { return qobject_cast<QLineEdit*>(form.controle(QString::fromLatin1(campo))); };
    form.buscarCliente()->setValorChave(QStringLiteral("Bruno"));
    form.usarCliente();
    EXPECT_EQ(linha("Nome")->text(), QStringLiteral("Bruno"));
    digitar(linha("Valor"), QStringLiteral("1.500,50"));
    form.preencherExtenso();
    EXPECT_EQ(linha("Extenso")->text(), QStringLiteral("Um Mil e Quinhentos Reais, e Cinquenta Centavos."));
    // A rest with hundreds and tens after the thousands takes a comma, a rest
    // below one hundred takes "e"; never the two together.
    const std::pair<const char*, const char*> extensos[] = {
        {"1.560,00", "Um Mil, Quinhentos e Sessenta Reais."},
        {"1.060,00", "Um Mil e Sessenta Reais."},
        {"1.500,50", "Um Mil e Quinhentos Reais, e Cinquenta Centavos."},
    };
    for (const auto& [valor, texto] : extensos) {
        digitar(linha("Valor"), QString::fromUtf8(valor));
        form.preencherExtenso();
        EXPECT_EQ(linha("Extenso")->text(), QString::fromUtf8(texto)) << valor;
    }
    form.preencherData();
    const QString hoje = this->dm->agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(linha("Data")->text(), hoje);
    digitar(linha("Cidade"), QStringLiteral("Goiânia"));
    QString longa;
    while (longa.size() < 700)
        longa += QStringLiteral("sinal de negócio ");
    digitar(form.controle(QStringLiteral("Descricao")), longa);
    ASSERT_TRUE(form.barra()->salvar());
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibom WHERE nome = 'Bruno' AND valor = 1500.5")),
              1);

    const QString pdf = this->pasta.filePath(QStringLiteral("manual.pdf"));
    roteiro.destino(DestinoImpressao::Pdf).arquivo(pdf);
    EXPECT_TRUE(form.imprimir());
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral(
                                       "Devido ao tamanho da descrição do recibo, o mesmo será impresso em uma página "
                                       "inteira.  Se necessário, imprima 2 vias do mesmo")});
    const QString t = this->texto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Via única"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Goiânia, ") + hoje));
}

} // namespace
