// The people and property screens act on the record the clerk sees: the
// person's lists follow the navigator (and show the list names, not their
// codes), the visitor grid follows the arrow keys, a potential-client list
// goes away with its property, an archived property opens as itself, a new
// person goes through the register's save before the matching properties, and
// an exclusive broker's prints of a search judge each printed property.
#include "core/aberturas.h"
#include "modelo/dm.h"
#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/navegador.h"
#include "rentals/imoveis/imoveis.h"
#include "rentals/imoveis/imoveis_pesquisa.h"
#include "rentals/pessoas/clientes.h"
#include "tests/rentals/cadastros/cadastros_teste.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace cadteste;
using configteste::clicar;
using configteste::digitar;
using configteste::sair;
using ui::BotaoBarra;

namespace {

QPushButton* botaoDe(QWidget& tela, const char* nome)
{
    auto* b = tela.findChild<QPushButton*>(QString::fromLatin1(nome));
    EXPECT_NE(b, nullptr) << nome;
    return b;
}

// A click on a grid's row, as the clerk gives it.
void clicarLinha(ui::GradeDados* g, int linha)
{
    const QModelIndex i = g->model()->index(linha, 0);
    ASSERT_TRUE(i.isValid()) << linha;
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

QStringList coluna(ui::GradeDados* g, int col)
{
    QStringList l;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        l << g->model()->index(r, col).data().toString();
    return l;
}

// Closes the modal window that opens while it lives, as the clerk would.
class FechaJanelaModal {
public:
    FechaJanelaModal()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++fechadas;
                w->close();
            }
        });
        m_relogio.start(20);
    }
    int fechadas = 0;

private:
    QTimer m_relogio;
};

} // namespace

template <typename B>
class TelasPosicao : public CadastrosTeste<B> {
public:
    void TearDown() override
    {
        aberturas::abrirImovel.esvaziar();
        aberturas::abrirControleAluguel.esvaziar();
        aberturas::abrirLote.esvaziar();
        aberturas::abrirParcelamento.esvaziar();
        clientesF.reset();
        imoveisF.reset();
        CadastrosTeste<B>::TearDown();
    }
    TFrmClientes& abrirClientes(int codigo = 0)
    {
        clientesF = std::make_unique<TFrmClientes>(nullptr, codigo);
        clientesF->show();
        return *clientesF;
    }
    TFrmImoveis& abrirImoveis(int codigo = 0)
    {
        imoveisF = std::make_unique<TFrmImoveis>(nullptr, codigo);
        imoveisF->show();
        return *imoveisF;
    }
    int imovelAtual() { return this->dm->TblImoveis->campo(campos::Imoveis::Codigo).asInteger(); }
    std::unique_ptr<TFrmClientes> clientesF;
    std::unique_ptr<TFrmImoveis> imoveisF;
};
TYPED_TEST_SUITE(TelasPosicao, Backends, NomesBackends);

TYPED_TEST(TelasPosicao, NavegadorDePessoasLevaAsListasEOsComandosAPessoaMostrada)
{
    this->pessoa(1, QStringLiteral("Ana Dona"));
    this->pessoa(2, QStringLiteral("Bruno Dono"));
    this->imovel(10, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Valor"), 900}});
    this->imovel(20, {{QStringLiteral("Proprietario"), 2}, {QStringLiteral("Status"), 2}});
    this->banco().executar(
        QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (3, 'Jardim das Flores')"));
    this->banco().executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente, valor) VALUES "
                                          "(3, 'A', 7, 1, 1000), (3, 'B', 9, 2, 2000)"));
    QList<int> imoveisAbertos, controles;
    QStringList lotesAbertos, parcelamentos;
    aberturas::abrirImovel.preencher(QStringLiteral("Imóveis"), aberturas::Exibicao::Janela,
                                     [&](QWidget*, int c) -> QWidget* {
                                         imoveisAbertos << c;
                                         return nullptr;
                                     });
    aberturas::abrirControleAluguel.preencher(QStringLiteral("Imóveis"), aberturas::Exibicao::Janela,
                                              [&](QWidget*, int c) -> QWidget* {
                                                  controles << c;
                                                  return new QWidget;
                                              });
    const auto lote = [](int l, const QString& q, int n) { return QStringLiteral("%1 %2 %3").arg(l).arg(q).arg(n); };
    aberturas::abrirLote.preencher(QStringLiteral("Imóveis"), aberturas::Exibicao::Janela,
                                   [&](QWidget*, int l, QString q, int n) -> QWidget* {
                                       lotesAbertos << lote(l, q, n);
                                       return new QWidget;
                                   });
    aberturas::abrirParcelamento.preencher(QStringLiteral("Imóveis"), aberturas::Exibicao::Janela,
                                           [&](QWidget*, int l, QString q, int n) -> QWidget* {
                                               parcelamentos << lote(l, q, n);
                                               return new QWidget;
                                           });

    TFrmClientes& f = this->abrirClientes(1);
    // The lists show the names of the list entries, not their codes.
    EXPECT_EQ(coluna(f.gradeImoveis(), 0), QStringList{QStringLiteral("10")});
    EXPECT_EQ(coluna(f.gradeImoveis(), 1), QStringList{QStringLiteral("Residencial")}); // the type, not the category
    EXPECT_EQ(coluna(f.gradeImoveis(), 2), QStringList{QStringLiteral("Disponível")});
    EXPECT_EQ(coluna(f.gradeLotes(), 0), QStringList{QStringLiteral("Jardim das Flores")});

    // "Pesquisar" shows the navigator; "Próximo" goes to Bruno.
    clicar(f.barra()->botao(BotaoBarra::Pesquisar));
    auto* nav = f.findChild<ui::Navegador*>(QStringLiteral("DBNavigator1"));
    ASSERT_NE(nav, nullptr);
    clicar(nav->botao(ui::BotaoNavegador::Proximo));
    ASSERT_EQ(this->dm->TblCliente->campo(campos::Clientes::Nome).asString(), QStringLiteral("Bruno Dono"));
    EXPECT_EQ(coluna(f.gradeImoveis(), 0), QStringList{QStringLiteral("20")});
    EXPECT_EQ(coluna(f.gradeImoveis(), 2), QStringList{QStringLiteral("Vendido")});
    EXPECT_EQ(coluna(f.gradeLotes(), 2), QStringList{QStringLiteral("9")});

    // The commands open Bruno's property and lot, not Ana's.
    clicarLinha(f.gradeImoveis(), 0);
    clicar(botaoDe(f, "Image14"));
    clicar(botaoDe(f, "Image10"));
    clicarLinha(f.gradeLotes(), 0);
    clicar(botaoDe(f, "Image14"));
    clicar(botaoDe(f, "Image10"));
    EXPECT_EQ(imoveisAbertos, QList<int>{20});
    EXPECT_EQ(controles, QList<int>{20});
    EXPECT_EQ(lotesAbertos, QStringList{lote(3, QStringLiteral("B"), 9)});
    EXPECT_EQ(parcelamentos, QStringList{lote(3, QStringLiteral("B"), 9)});
}

TYPED_TEST(TelasPosicao, SetasDaGradeDeVisitasEscolhemAVisitaExcluida)
{
    this->pessoa(1, QStringLiteral("Ana"));
    this->pessoa(2, QStringLiteral("Bruno"));
    this->pessoa(3, QStringLiteral("Carla"));
    this->imovel(1);
    this->banco().executar(QStringLiteral("INSERT INTO visita (imovel, cliente, retrospecto) VALUES "
                                          "(1, 1, 'primeira'), (1, 2, 'segunda'), (1, 3, 'terceira')"));
    TFrmImoveis& f = this->abrirImoveis(1);
    for (int i = 0; i < f.abas()->count(); ++i)
        if (f.abas()->tabText(i) == QStringLiteral("&Interessados"))
            f.abas()->setCurrentIndex(i);
    ui::GradeDados* g = f.gradeVisitas();
    ASSERT_EQ(coluna(g, 0), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")}));
    clicarLinha(g, 0);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->currentIndex().row(), 2);
    // The boxes show the highlighted visit, and "Excluir" deletes it.
    EXPECT_EQ(this->dm->TblVisita->campo(campos::Visita::Retrospecto).asString(), QStringLiteral("terceira"));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma a exclusão deste interessado?"));
        clicar(botaoDe(f, "Button7"));
    }
    db::Query q(this->banco(), QStringLiteral("SELECT retrospecto FROM visita ORDER BY codigo"));
    q.openAll();
    QStringList restantes;
    for (qint64 i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        restantes << q.field(0).asString();
    }
    EXPECT_EQ(restantes, (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
    // The arrow up reaches the first visit the same way.
    clicarLinha(g, 1);
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(this->dm->TblVisita->campo(campos::Visita::Retrospecto).asString(), QStringLiteral("primeira"));
}

TYPED_TEST(TelasPosicao, ListaDeClientesEmPotencialFechaAoMudarDeImovel)
{
    this->pessoa(1, QStringLiteral("Quer Alugar"),
                 {{QStringLiteral("ValorMinimoAluguel"), 500},
                  {QStringLiteral("ValorMaximoAluguel"), 1500},
                  {QStringLiteral("BairroInteresse"), QStringLiteral("centro")}});
    this->imovel(1, {{QStringLiteral("Valor"), 1000}});
    this->imovel(2, {{QStringLiteral("Valor"), 1000},
                     {QStringLiteral("Bairro"), QStringLiteral("Batel")},
                     {QStringLiteral("Cidade"), QStringLiteral("Londrina")}});
    TFrmImoveis& f = this->abrirImoveis(1);
    for (int i = 0; i < f.abas()->count(); ++i)
        if (f.abas()->tabText(i) == QStringLiteral("Clientes em Potencial"))
            f.abas()->setCurrentIndex(i);
    clicar(botaoDe(f, "SpeedButton5"));
    ASSERT_EQ(coluna(f.gradePotencial(), 0), QStringList{QStringLiteral("Quer Alugar")});
    auto* nav = f.findChild<ui::Navegador*>(QStringLiteral("DBNavigator1"));
    ASSERT_NE(nav, nullptr);
    clicar(nav->botao(ui::BotaoNavegador::Proximo));
    ASSERT_EQ(this->imovelAtual(), 2);
    EXPECT_EQ(f.gradePotencial()->model()->rowCount(), 0);
    // Back on the first property the list is made again on request.
    clicar(nav->botao(ui::BotaoNavegador::Anterior));
    EXPECT_EQ(f.gradePotencial()->model()->rowCount(), 0);
    clicar(botaoDe(f, "SpeedButton5"));
    EXPECT_EQ(f.gradePotencial()->model()->rowCount(), 1);
}

TYPED_TEST(TelasPosicao, ImovelArquivadoAbreComoEleMesmo)
{
    this->imovel(1);
    this->imovel(2,
                 {{QStringLiteral("ArquivoMorto"), true}, {QStringLiteral("Endereco"), QStringLiteral("Rua Velha")}});
    this->imovel(3, {{QStringLiteral("ArquivoMorto"), true}});
    TFrmImoveis& f = this->abrirImoveis(2);
    ASSERT_EQ(this->imovelAtual(), 2);
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Endereco).asString(), QStringLiteral("Rua Velha"));
    // Its archive box says it is archived; the other archived property stays hidden.
    auto* morto = qobject_cast<QCheckBox*>(f.controle(QStringLiteral("ArquivoMorto")));
    ASSERT_NE(morto, nullptr);
    EXPECT_TRUE(morto->isChecked());
    EXPECT_TRUE(morto->isVisibleTo(&f));
    EXPECT_FALSE(f.arquivoMorto()->isChecked());
    auto* nav = f.findChild<ui::Navegador*>(QStringLiteral("DBNavigator1"));
    ASSERT_NE(nav, nullptr);
    clicar(nav->botao(ui::BotaoNavegador::Primeiro));
    EXPECT_EQ(this->imovelAtual(), 1);
    clicar(nav->botao(ui::BotaoNavegador::Ultimo));
    EXPECT_EQ(this->imovelAtual(), 2);
}

TYPED_TEST(TelasPosicao, ImoveisEmPotencialDeUmaPessoaNovaPassamPeloSalvarDoCadastro)
{
    this->pessoa(1, QStringLiteral("Ana"));
    this->pessoa(7, QStringLiteral("Bruno"));
    TFrmClientes& f = this->abrirClientes(1);
    const auto novaPessoa = [&](const QString& nome) {
        if (f.painel(QStringLiteral("Interesse"))->isVisible())
            clicar(botaoDe(f, "Label54"));
        clicar(f.barra()->botao(BotaoBarra::Novo));
        QWidget* n = f.controle(QStringLiteral("Nome"));
        digitar(n, nome);
        sair(n);
        clicar(botaoDe(f, "Image12"));
    };
    // A new name: saved with the next code, then the list is shown.
    novaPessoa(QStringLiteral("Carla"));
    {
        FechaJanelaModal fecha;
        clicar(botaoDe(f, "Button4"));
        EXPECT_EQ(fecha.fechadas, 1);
    }
    EXPECT_EQ(this->valor(QStringLiteral("SELECT codigo FROM clientes WHERE nome = 'Carla'")).toInt(), 8);
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    // A name already there: the duplicate question; "Sim" gives up, nothing is
    // written and no list opens.
    novaPessoa(QStringLiteral("ANA"));
    {
        FechaJanelaModal fecha;
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Cadastro duplicado.  Deseja cancelar?"));
        clicar(botaoDe(f, "Button4"));
        EXPECT_EQ(fecha.fechadas, 0);
    }
    EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 3);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE codigo IS NULL")).toInt(), 0);
}

TYPED_TEST(TelasPosicao, CorretorExclusivoImprimeAsPessoasSoDosImoveisDele)
{
    const int usuario = regrasteste::criarUsuario(this->banco(), QStringLiteral("ze"), true);
    const int ze = regrasteste::criarCorretor(this->banco(), QStringLiteral("ze"));
    this->dm->TblCorretores->refresh();
    this->pessoa(1, QStringLiteral("Dono Da Bia"), {{QStringLiteral("Corretor"), ze}});
    this->pessoa(2, QStringLiteral("Dono Do Ze"), {{QStringLiteral("Corretor"), ze}});
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}}); // Bia's
    this->imovel(2, {{QStringLiteral("Proprietario"), 2}, {QStringLiteral("Corretor"), ze}});
    this->entrarComo(usuario, QStringLiteral("ze"), 5);
    // Standing on his own property, he searches everything and prints.
    TFrmImoveis& f = this->abrirImoveis(2);
    ASSERT_TRUE(f.pessoasVisiveis());
    f.pesquisa()->pesquisar();
    ASSERT_EQ(f.pesquisa()->grade()->model()->rowCount(), 2);
    QTemporaryDir pasta;
    const QString listagem = pasta.filePath(QStringLiteral("listagem.pdf"));
    const QString fichas = pasta.filePath(QStringLiteral("fichas.pdf"));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja imprimir os dados dos proprietários?"))
            .nao(QStringLiteral("Deseja imprimir as metragens?"))
            .destino(DestinoImpressao::Pdf)
            .arquivo(listagem);
        f.pesquisa()->imprimirListagem();
    }
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Imprimir os dados do proprietário e cliente"))
            .destino(DestinoImpressao::Pdf)
            .arquivo(fichas);
        f.pesquisa()->imprimirImoveis();
    }
    for (const QString& arquivo : {listagem, fichas}) {
        const QString t = apoio::compactar(apoio::paginasPdf(arquivo).join(QLatin1Char('\f')));
        EXPECT_TRUE(t.contains(QStringLiteral("Rua 1"))) << arquivo.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Dono Do Ze"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Dono Da Bia"))) << t.toStdString();
    }
    // Standing on Bia's property, his own owner still prints.
    ASSERT_TRUE(f.irPara(1));
    ASSERT_FALSE(f.pessoasVisiveis());
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja imprimir os dados dos proprietários?"))
            .nao(QStringLiteral("Deseja imprimir as metragens?"))
            .destino(DestinoImpressao::Pdf)
            .arquivo(listagem);
        f.pesquisa()->imprimirListagem();
    }
    const QString t = apoio::compactar(apoio::paginasPdf(listagem).join(QLatin1Char('\f')));
    EXPECT_TRUE(t.contains(QStringLiteral("Dono Do Ze"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Dono Da Bia"))) << t.toStdString();
}
