// The panel as the main window embeds it: the lists and their double clicks,
// what a login shows, the adjustment group's two halves, the "Reajustes" entry,
// the monthly dialog and a print sent where the panel is told.
#include "platform/os/relogio.h"
#include "core/painel_informacoes.h"
#include "core/reajuste_grupo.h"
#include "core/reajustes.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "platform/ui/edit_dados.h"
#include "tests/core/painel/agencia_teste.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/roteiro.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QScrollBar>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace painelteste;

namespace {

const QString Painel = QStringLiteral("Painel de Informações");

template <typename B>
class PainelTela : public PainelTeste<B> {
public:
    void SetUp() override
    {
        PainelTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        relogioFixo = std::make_unique<relogio::Fixo>(QDateTime(Hoje, QTime(9, 0)));
        tela = std::make_unique<TPainelInformacoes>(*this->dm);
        tela->setPermissao([this](const QString& m) { return modulos.contains(m); });
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        relogioFixo.reset();
        PainelTeste<B>::TearDown();
    }
    int linhaDe(QListWidget* lista, const QString& texto)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == texto)
                return i;
        return -1;
    }
    void escolher(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }

    QStringList modulos{Painel, QStringLiteral("Contas"), QStringLiteral("Parcelamentos")};
    std::unique_ptr<relogio::Fixo> relogioFixo; // before the panel, gone after it
    std::unique_ptr<TPainelInformacoes> tela;
};
TYPED_TEST_SUITE(PainelTela, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(PainelTela, DuploCliqueAbreOLoteCertoPelasChaves)
{
    auto& a = *this->ag;
    a.loteamento(1, QStringLiteral("Jardim América"));
    a.loteamento(2, QStringLiteral("Jardim"));
    a.parcela(1, QStringLiteral("B"), 2, Hoje.addMonths(-1), reais("500,00"));
    a.parcela(2, QStringLiteral("B"), 2, Hoje.addMonths(-1), reais("500,00"));
    a.aluguel(10, Hoje.addMonths(-1), reais("900,00"));
    auto* t = this->tela.get();
    t->preencher();

    QSignalSpy lotes(t, &TPainelInformacoes::abrirParcelamento);
    const int jardim = this->linhaDe(t->listaLotesAtrasados(), QStringLiteral("Jardim,B,2"));
    ASSERT_GE(jardim, 0);
    t->listaLotesAtrasados()->setCurrentRow(jardim);
    t->abrirLoteAtrasado();
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0][0].toInt(), 2);
    EXPECT_EQ(lotes[0][1].toString(), QStringLiteral("B"));
    EXPECT_EQ(lotes[0][2].toInt(), 2);

    QSignalSpy alugueis(t, &TPainelInformacoes::abrirAlugueis);
    ASSERT_EQ(t->listaAlugueisAtrasados()->count(), 1);
    t->listaAlugueisAtrasados()->setCurrentRow(0);
    t->abrirAluguelAtrasado();
    ASSERT_EQ(alugueis.size(), 1);
    EXPECT_EQ(alugueis[0][0].toInt(), 10);
}

TYPED_TEST(PainelTela, LoginMostraOsGruposConformeONivel)
{
    auto& a = *this->ag;
    a.imovel({1, {}, Hoje.addDays(-372), {}, 1, {}}); // a contract anniversary: the panel holds notices
    auto* t = this->tela.get();

    // Before the login nothing shows, whatever the panel holds.
    this->modulos.clear();
    t->preencher();
    EXPECT_TRUE(t->painelComAvisos());
    EXPECT_FALSE(t->grupoPainel()->isVisible());
    EXPECT_FALSE(t->botaoReajuste()->isVisible());
    EXPECT_FALSE(t->rotuloAtualizar()->isVisible());

    // A user without the panel's level: still nothing.
    this->modulos = QStringList{QStringLiteral("Contas")};
    t->aplicarLogin();
    EXPECT_FALSE(t->grupoPainel()->isVisible());
    EXPECT_FALSE(t->grupoAlugueis()->isVisible());
    EXPECT_FALSE(t->grupoReajustesLotes()->isVisible());
    EXPECT_FALSE(t->botaoReajuste()->isVisible());
    EXPECT_TRUE(t->botaoContas()->isVisible());

    this->modulos = QStringList{Painel};
    t->aplicarLogin();
    for (QWidget* w : {static_cast<QWidget*>(t->grupoPainel()), static_cast<QWidget*>(t->grupoAlugueis()),
                       static_cast<QWidget*>(t->grupoLoteamentos()), static_cast<QWidget*>(t->grupoReajustesLotes()),
                       static_cast<QWidget*>(t->rotuloAtualizar()), static_cast<QWidget*>(t->botaoReajuste())})
        EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
    EXPECT_TRUE(t->textoPainel()->toPlainText().contains(QStringLiteral("Imóvel número: 1")));

    t->ocultarNoLogoff();
    EXPECT_FALSE(t->grupoPainel()->isVisible());
    EXPECT_FALSE(t->botaoContas()->isVisible());
}

TYPED_TEST(PainelTela, SemAvisosEscondeOReajuste)
{
    auto* t = this->tela.get();
    t->aplicarLogin();
    t->preencher();
    EXPECT_FALSE(t->painelComAvisos());
    EXPECT_FALSE(t->botaoReajuste()->isVisible());
    EXPECT_FALSE(t->rotuloAtualizar()->isVisible());
    t->atualizarPaineis(); // the rebuild by the label keeps it
    EXPECT_TRUE(t->rotuloAtualizar()->isVisible());
}

TYPED_TEST(PainelTela, ReajusteDeAluguelPeloGrupo)
{
    auto& a = *this->ag;
    a.imovel({10, {}, Hoje.addDays(-365), QDate(2025, 7, 20), 1, {}});
    a.imovel({11, {}, {}, QDate(2025, 7, 25), 2, {}});
    this->banco().executar(QStringLiteral("DELETE FROM status"));
    this->banco().executar(QStringLiteral("INSERT INTO status (codigo, status) VALUES (1, 'Alugado'), (2, 'Livre')"));
    const int d = a.debito(10, reais("100,00"));
    const int aluguel = a.aluguel(10, Hoje.addDays(4), reais("1.000,00"), {}, QStringLiteral("13/24"), d);
    auto* t = this->tela.get();
    t->preencher();
    TGrupoReajuste* g = t->grupoReajuste();
    EXPECT_EQ(g->comboImovel()->count(), 1); // the contract anniversary
    t->mostrarReajuste();
    EXPECT_TRUE(g->isVisible());

    nivotest::Roteiro roteiro;
    // The property list by contract end: nothing until both dates and the status are given.
    g->comboImovel()->clear();
    g->contratosDe()->setData(QDate(2025, 7, 1));
    this->escolher(g->comboStatus(), QStringLiteral("Alugado"));
    g->listarImoveis();
    EXPECT_EQ(g->comboImovel()->count(), 0);
    g->contratosAte()->setData(QDate(2025, 7, 31));
    g->listarImoveis();
    ASSERT_EQ(g->comboImovel()->count(), 1);
    EXPECT_EQ(g->comboImovel()->itemText(0), QStringLiteral("10"));
    g->contratosAte()->setText(QStringLiteral("31.02.2025"));
    g->listarImoveis();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Parâmetros informados estão incorretos")});
    roteiro.limparRegistro();

    g->reajustarAluguel(); // no percentage
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Informe todos os campos")});
    roteiro.limparRegistro();

    g->percentualAluguel()->setText(QStringLiteral("7,5"));
    g->comboImovel()->setCurrentIndex(0);
    g->reajustarAluguel();
    EXPECT_EQ(roteiro.mensagens(),
              (QStringList{QStringLiteral("Índice atualizado com sucesso"),
                           QStringLiteral("IMPORTANTE\nO Aviso de reajuste será mantido por mais alguns dias, "
                                          "sumindo automaticamente após o período")}));
    EXPECT_EQ(a.pagarAluguel(aluguel), reais("1.075,00"));
    EXPECT_EQ(a.valorDebito(d), reais("107,50"));
    EXPECT_FALSE(g->isVisible());
}

TYPED_TEST(PainelTela, ReajusteDeLotePeloAviso)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    a.loteamento(3, QStringLiteral("Bosque"));
    a.aviso(2, QStringLiteral("A"), 5, Hoje.addDays(-3), false);
    a.aviso(3, QStringLiteral("A"), 5, Hoje.addDays(-3), false);
    const int parcela = a.parcela(2, QStringLiteral("A"), 5, Hoje.addMonths(1), reais("333,33"));
    const int outra = a.parcela(3, QStringLiteral("A"), 5, Hoje.addMonths(1), reais("333,33"));
    auto* t = this->tela.get();
    t->aplicarLogin();
    t->preencher();
    EXPECT_EQ(t->gradeReajustesLotes()->rowCount(), 2);
    t->mostrarReajuste();
    TGrupoReajuste* g = t->grupoReajuste();
    EXPECT_FALSE(g->comboQuadra()->isEnabled());
    EXPECT_FALSE(g->comboLote()->isEnabled());

    nivotest::Roteiro roteiro;
    this->escolher(g->comboLoteamento(), QStringLiteral("Jardim"));
    g->escolherLoteamento();
    EXPECT_TRUE(g->comboQuadra()->isEnabled());
    this->escolher(g->comboQuadra(), QStringLiteral("A"));
    g->escolherQuadra();
    EXPECT_TRUE(g->comboLote()->isEnabled());
    this->escolher(g->comboLote(), QStringLiteral("5"));
    g->reajustarLote(); // no percentage yet
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Informe todos os campos")});
    roteiro.limparRegistro();

    g->percentualLote()->setText(QStringLiteral("3"));
    g->reajustarLote();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Índice atualizado com sucesso")});
    EXPECT_EQ(a.pagarParcela(parcela), reais("343,33"));
    EXPECT_EQ(a.pagarParcela(outra), reais("333,33"));
    // The panel was rebuilt: only the other subdivision's notice is open.
    ASSERT_EQ(t->gradeReajustesLotes()->rowCount(), 1);
    EXPECT_EQ(t->gradeReajustesLotes()->item(0, 0)->text(), QStringLiteral("Bosque"));
    EXPECT_FALSE(g->isVisible());
    EXPECT_FALSE(g->comboQuadra()->isEnabled());
}

TYPED_TEST(PainelTela, EntradaDosReajustes)
{
    auto* t = this->tela.get();
    int mensais = 0;
    t->setAbrirReajustesMensais([&mensais]() { ++mensais; });
    {
        nivotest::Roteiro roteiro;
        roteiro.sim(QStringLiteral("Deseja visualizar os reajustes anuais?"));
        t->reajustar();
        EXPECT_TRUE(t->grupoReajuste()->isVisible());
    }
    t->grupoReajuste()->cancelarAluguel();
    {
        nivotest::Roteiro roteiro;
        roteiro.nao(QStringLiteral("Deseja visualizar os reajustes anuais?"))
            .sim(QStringLiteral("Deseja acessar os reajustes mensais para loteamentos (parcelamento)?"));
        t->reajustar();
        EXPECT_EQ(mensais, 1);
        EXPECT_FALSE(t->grupoReajuste()->isVisible());
    }
    {
        nivotest::Roteiro roteiro;
        roteiro.nao().nao();
        t->reajustar();
        EXPECT_EQ(mensais, 1);
    }
}

TYPED_TEST(PainelTela, ReajustesMensais)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    const int p = a.parcela(2, QStringLiteral("A"), 1, QDate(2025, 2, 10), reais("100,00"));
    const int paga = a.parcela(2, QStringLiteral("A"), 1, QDate(2025, 2, 10), reais("100,00"), QDate(2025, 2, 9));
    TFrmReajustes f(*this->dm);
    EXPECT_EQ(FrmReajustes, &f);
    f.setPermissao([](const QString& m) { return m == QStringLiteral("Parcelamentos"); });
    this->escolher(f.loteamento(), QStringLiteral("Jardim"));
    f.percentual()->setText(QStringLiteral("1,5"));
    f.vencimentoDe()->setText(QStringLiteral("01.01.2025"));
    f.vencimentoAte()->setText(QStringLiteral("31.03.2025"));

    nivotest::Roteiro roteiro;
    roteiro.nao(QStringLiteral("Confirma o reajuste conforme os parâmetros acima?"));
    f.aplicar();
    EXPECT_EQ(a.pagarParcela(p), reais("100,00"));

    roteiro.sim();
    f.aplicar();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Reajuste aplicado com sucesso")});
    EXPECT_EQ(a.pagarParcela(p), reais("101,50"));
    EXPECT_EQ(a.pagarParcela(paga), reais("100,00"));
    roteiro.limparRegistro();

    f.vencimentoAte()->setText(QStringLiteral("31.02.2025"));
    roteiro.sim();
    f.aplicar();
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("Parâmetros incorretos.  Impossível aplicar o reajuste")});
    EXPECT_EQ(a.pagarParcela(p), reais("101,50"));
}

TYPED_TEST(PainelTela, ReajustesMensaisSemPermissaoFecha)
{
    TFrmReajustes f(*this->dm);
    f.setPermissao([](const QString&) { return false; });
    nivotest::Roteiro roteiro;
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(roteiro.mensagens(),
                              QStringList{QStringLiteral("Sem permissões para acessar este recurso")}, 3000);
}

TYPED_TEST(PainelTela, ImpressoesVaoParaASaida)
{
    auto& a = *this->ag;
    a.pessoa({4, QStringLiteral("Maria Souza"), QStringLiteral("(62)99999-1234"), true});
    a.imovel({30, 4, {}, {}, 1, {}});
    a.aluguel(30, QDate(2025, 5, 10), reais("1.234,56"));
    a.conta(QStringLiteral("Luz"), false, Hoje, QVariant());
    QTemporaryDir dir;
    QStringList textos;
    auto* t = this->tela.get();
    t->setSaida([&](relatorio::Relatorio& r) {
        const QString arquivo = dir.filePath(QStringLiteral("%1.pdf").arg(textos.size()));
        ASSERT_TRUE(r.gerarPdf(arquivo));
        textos << apoio::compactar(apoio::paginasPdf(arquivo).join(u'\f'));
    });
    t->preencher();
    t->preencherContas();
    EXPECT_EQ(t->textoContas()->toPlainText(), QStringLiteral("Conta vencendo hoje - Luz - 16/06/2025: Saída"));

    nivotest::Roteiro roteiro;
    t->listaAlugueisAtrasados()->setCurrentItem(nullptr);
    t->imprimirCarta(); // nothing chosen
    EXPECT_EQ(roteiro.mensagens().size(), 1);
    EXPECT_TRUE(textos.isEmpty());

    t->imprimirAlugueisAtrasados();
    t->imprimirLotesAtrasados();
    t->listaAlugueisAtrasados()->setCurrentRow(0);
    t->imprimirCarta();
    t->mostrarContas();
    EXPECT_TRUE(t->grupoContas()->isVisible());
    t->imprimirContas();
    t->fecharContas();
    EXPECT_FALSE(t->grupoContas()->isVisible());
    ASSERT_EQ(textos.size(), 4);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("ALUGUÉIS ATRASADOS")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Maria Souza")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("LOTES ATRASADOS")));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("AVISO DE ATRASO")));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("Caro Sr(a). Maria Souza")));
    EXPECT_TRUE(textos[3].contains(QStringLiteral("CONTROLE DE CONTAS")));
    EXPECT_TRUE(textos[3].contains(QStringLiteral("Conta vencendo hoje - Luz - 16/06/2025: Saída")));
}

TYPED_TEST(PainelTela, FalhaDoPainelVaiParaORegistroDeErros)
{
    QStringList erros;
    auto* t = this->tela.get();
    t->setRegistrarErro([&erros](const QString& e) { erros << e; });
    this->banco().executar(QStringLiteral("DROP TABLE parcelamento"));
    t->preencher();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Lotes atrasados: "))) << erros[0].toStdString();
    EXPECT_TRUE(t->textoPainel()->toPlainText().startsWith(QStringLiteral("Imóveis: 0")));
}

// The panel's lines are never cut: the long notice lines wrap in the memo,
// so nothing of them hides past its edge; and every control has the name the
// error log gives it.
TYPED_TEST(PainelTela, LinhasInteirasEControlesComNome)
{
    auto& a = *this->ag;
    a.imovel({1, {}, Hoje.addDays(-372), {}, 1, {}});
    auto* t = this->tela.get();
    t->aplicarLogin();
    t->preencher();
    t->resize(700, 600);
    QCoreApplication::processEvents();
    ASSERT_TRUE(t->textoPainel()->isVisible());
    EXPECT_TRUE(t->textoPainel()->toPlainText().contains(QStringLiteral("Imóvel número: 1")));
    EXPECT_EQ(t->textoPainel()->horizontalScrollBar()->maximum(), 0);
    for (const char* nome : {"GroupBox1", "Memo1", "ListBox1", "ListBox2", "DBGrid1", "Image24", "Image33", "GroupBox2",
                             "MaskEdit1", "MaskEdit2", "Button2", "Button5"})
        EXPECT_NE(t->template findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    // The adjustment dates show their year whole.
    QLineEdit* data = t->grupoReajuste()->contratosDe();
    ASSERT_NE(data, nullptr);
    data->setText(QStringLiteral("07.03.2025"));
    EXPECT_GE(data->width(), data->fontMetrics().horizontalAdvance(QStringLiteral("07.03.2025")));
}

} // namespace
