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
