// The contract form offscreen: a rental typed in (duration on leaving "Término
// em", the template's clauses), saved with the association question, printed
// with margins and signatures; a lot contract (no association question, the
// lot lists, a lot that is not a number); a failed save that asks nothing
// more; closing with unsaved changes; the navigator's save.
#include "platform/db/field.h"
#include "modelo/campos.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"
#include "rentals/contratos/contrato.h"
#include "tests/rentals/recibos/escritorio_teste.h"
#include "tests/support/roteiro.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace escritorioteste;

namespace {

void digitar(QWidget* w, const QString& texto)
{
    ASSERT_NE(w, nullptr);
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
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
class TelaContrato : public EscritorioTeste<B> {
public:
    void SetUp() override
    {
        EscritorioTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        auto& e = *this->esc;
        e.pessoa({11, QStringLiteral("Maria D'Ávila"), QStringLiteral("111.222.333-44")});
        e.pessoa({12, QStringLiteral("Pedro Dono"), QStringLiteral("555.555.555-55")});
        e.imovel({50, 11, 12, {}, {}, QStringLiteral("Caução"), 0.0});
        this->banco().executar(
            QStringLiteral("INSERT INTO modelos (nome, clausulas, justificado) VALUES (?, ?, ?)"),
            {QStringLiteral("Residencial"), QStringLiteral("Cláusula do modelo residencial."), true});
        this->banco().executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (3, 'Flores')"));
        this->banco().executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote) VALUES (3, 'C', 4)"));
    }
    db::Table& tbl() { return *this->dm->TblContrato; }
    void definir(const char* campo, const QVariant& v) { tbl().campo(QString::fromLatin1(campo)).setValue(v); }
};
TYPED_TEST_SUITE(TelaContrato, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(TelaContrato, LocacaoDigitadaSalvaAssociadaEImpressa)
{
    nivotest::Roteiro roteiro;
    TFrmContrato form;
    form.show();
    ASSERT_TRUE(form.barra()->novo());
    form.abas()->setCurrentIndex(0);
    this->definir("Cliente", 11);
    this->definir("Locador", 12);
    this->definir("Imovel", 50);
    digitar(form.controle(0, QStringLiteral("Dt_Inicio")), QStringLiteral("01012024"));
    digitar(form.controle(0, QStringLiteral("Dt_Termino")), QStringLiteral("31122024"));
    EXPECT_EQ(this->tbl().campo(campos::Contrato::Duracao).asInteger(), 12);
    form.modelo()->setValorChave(QStringLiteral("Residencial"));
    form.usarModelo();
    EXPECT_TRUE(this->tbl().campo(campos::Contrato::Justificado).asBoolean());

    roteiro.sim(QStringLiteral("Deseja associar o código deste contrato com o cadastro do imóvel"));
    ASSERT_TRUE(form.barra()->salvar());
    const qint64 codigo = this->esc->contar(QStringLiteral("SELECT MAX(codigo) FROM contrato"));
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato WHERE tipo = 'Aluguel' AND duracao = 12 "
                                               "AND clausulas LIKE '%modelo residencial.%'")),
              1);
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT contrato FROM imoveis WHERE codigo = 50")).toString(),
              QString::number(codigo));

    const QString pdf = this->pasta.filePath(QStringLiteral("locacao.pdf"));
    roteiro.sim(QStringLiteral("Deseja configurar as margens?"))
        .digitar(QStringLiteral("15"), QStringLiteral("Informe a margem superior em mm"))
        .digitar(QStringLiteral("abc"), QStringLiteral("Informe a margem inferior em mm"))
        .sim(QStringLiteral("Imprimir as assinaturas?"))
        .destino(DestinoImpressao::Pdf)
        .arquivo(pdf);
    EXPECT_TRUE(form.imprimir());
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("Valores informados são inválidos.  Margem padrão adotada")});
    const QString t = this->texto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Duração (em meses) 12"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Maria D'Ávila")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cláusula do modelo residencial.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Testemunha 2")));
}

TYPED_TEST(TelaContrato, DuracaoDigitadaEImpressaComoFoiDigitada)
{
    nivotest::Roteiro roteiro;
    TFrmContrato form;
    form.show();
    ASSERT_TRUE(form.barra()->novo());
    form.abas()->setCurrentIndex(0);
    this->definir("Cliente", 11);
    this->definir("Locador", 12);
    this->definir("Imovel", 50);
    digitar(form.controle(0, QStringLiteral("Dt_Inicio")), QStringLiteral("01012024"));
    digitar(form.controle(0, QStringLiteral("Dt_Termino")), QStringLiteral("31122026"));
    EXPECT_EQ(this->tbl().campo(campos::Contrato::Duracao).asInteger(), 36);
    // The clerk agreed on 30 months and types it over the worked-out 36.
    digitar(form.controle(0, QStringLiteral("Duracao")), QStringLiteral("30"));
    roteiro.nao(QStringLiteral("Deseja associar o código deste contrato com o cadastro do imóvel"));
    ASSERT_TRUE(form.barra()->salvar());
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT MAX(duracao) FROM contrato")), 30);

    const QString pdf = this->pasta.filePath(QStringLiteral("trinta.pdf"));
    roteiro.nao(QStringLiteral("Deseja configurar as margens?"))
        .nao(QStringLiteral("Imprimir as assinaturas?"))
        .destino(DestinoImpressao::Pdf)
        .arquivo(pdf);
    EXPECT_TRUE(form.imprimir());
    const QString t = this->texto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Duração (em meses) 30"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Duração (em meses) 36")));
}

TYPED_TEST(TelaContrato, LoteSemPerguntaDeAssociacaoListasELoteQueNaoENumero)
{
    nivotest::Roteiro roteiro;
    TFrmContrato form;
    form.show();
    ASSERT_TRUE(form.barra()->novo());
    form.abas()->setCurrentIndex(2);
    this->definir("Comprador", 11);
    this->definir("Loteamento", 3);
    form.carregarQuadrasELotes();
    EXPECT_EQ(form.quadras(), QStringList{QStringLiteral("C")});
    EXPECT_EQ(form.lotes(), QStringList{QStringLiteral("4")});
    digitar(form.controle(2, QStringLiteral("Quadra")), QStringLiteral("C"));
    digitar(form.controle(2, QStringLiteral("Lote")), QStringLiteral("4B"));
    ASSERT_TRUE(form.barra()->salvar()); // no question: the script has none
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato WHERE tipo = 'Lote'")), 1);
    EXPECT_FALSE(form.imprimir());
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("O número do lote \"4B\" não é um número. Corrija o lote do contrato.")});
}

TYPED_TEST(TelaContrato, FalhaAoSalvarEMostradaSemPerguntarAAssociacao)
{
    nivotest::Roteiro roteiro;
    TFrmContrato form;
    form.show();
    ASSERT_TRUE(form.barra()->novo());
    this->definir("Imovel", 50);
    digitar(form.controle(0, QStringLiteral("Indice")), QStringLiteral("IGP-M"));
    // The database refuses the row.
    if (this->pg()) {
        this->banco().executar(QStringLiteral("CREATE FUNCTION recusar() RETURNS trigger LANGUAGE plpgsql AS "
                                              "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"));
        this->banco().executar(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON contrato "
                                              "FOR EACH ROW EXECUTE FUNCTION recusar()"));
    } else {
        this->banco().executar(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON contrato "
                                              "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_FALSE(form.barra()->salvar());
    ASSERT_EQ(roteiro.mensagens().size(), 1);
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato")), 0);
    EXPECT_TRUE(
        this->banco().valor(QStringLiteral("SELECT contrato FROM imoveis WHERE codigo = 50")).toString().isEmpty());
}

TYPED_TEST(TelaContrato, FecharComAlteracoesPergunta)
{
    nivotest::Roteiro roteiro;
    {
        TFrmContrato form;
        form.show();
        ASSERT_TRUE(form.barra()->novo());
        digitar(form.controle(0, QStringLiteral("Indice")), QStringLiteral("IGP-M"));
        roteiro.cancelar(QStringLiteral("Salvar as alterações?"));
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.isVisible());
        roteiro.nao(QStringLiteral("Salvar as alterações?"));
        EXPECT_TRUE(form.close());
    }
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato")), 0);
    {
        TFrmContrato form;
        form.show();
        ASSERT_TRUE(form.barra()->novo());
        digitar(form.controle(0, QStringLiteral("Indice")), QStringLiteral("IPCA"));
        roteiro.sim(QStringLiteral("Salvar as alterações?"))
            .nao(QStringLiteral("Deseja associar o código deste contrato com o cadastro do imóvel"));
        EXPECT_TRUE(form.close());
    }
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato WHERE indice = 'IPCA'")), 1);
}

// A new contract left by the navigator (search panel) and answered Yes is
// saved as "Salvar" saves it: with the type of its tab, and the association
// question.
TYPED_TEST(TelaContrato, NavegadorSalvaComoOBotaoSalvar)
{
    this->banco().executar(QStringLiteral("INSERT INTO contrato (tipo, indice) VALUES ('Aluguel', 'IGP-M')"));
    this->tbl().refresh();
    nivotest::Roteiro roteiro;
    TFrmContrato form;
    form.show();
    form.barra()->botao(ui::BotaoBarra::Pesquisar)->click();
    auto* nav = form.findChild<ui::Navegador*>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(form.barra()->novo());
    form.abas()->setCurrentIndex(0);
    this->definir("Imovel", 50);
    digitar(form.controle(0, QStringLiteral("Indice")), QStringLiteral("IPCA"));
    roteiro.sim(QStringLiteral("Deseja salvar o registro atual?"))
        .sim(QStringLiteral("Deseja associar o código deste contrato com o cadastro do imóvel"));
    // The new contract sits before the current one: "Próximo" is the move the clerk has.
    nav->botao(ui::BotaoNavegador::Proximo)->click();
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato WHERE indice = 'IPCA' AND tipo = "
                                               "'Aluguel'")),
              1);
    const qint64 codigo = this->esc->contar(QStringLiteral("SELECT codigo FROM contrato WHERE indice = 'IPCA'"));
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT contrato FROM imoveis WHERE codigo = 50")).toString(),
              QString::number(codigo));
}

} // namespace
