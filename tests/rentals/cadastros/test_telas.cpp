// The people and property screens driven as a clerk would, offscreen: a person
// with two roles, the person type's mask, a property with rent terms whose
// schedule is generated from its tab, the due day 31, the measurement line,
// and the exclusive broker on another broker's property.
#include "modelo/dm.h"
#include "modelo/campos.h"
#include "modelo/sessao.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/navegador.h"
#include "core/nucleo_registro.h"
#include "rentals/cadastros/cadastros_registro.h"
#include "rentals/imoveis/imoveis.h"
#include "rentals/imoveis/imoveis_regras.h"
#include "rentals/imoveis/imoveis_pesquisa.h"
#include "rentals/pessoas/clientes.h"
#include "rentals/pessoas/clientes_sql.h"
#include "rentals/pessoas/potencial.h"
#include "platform/ui/combo_lookup.h"
#include "tests/rentals/cadastros/cadastros_teste.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace cadteste;
using configteste::clicar;
using configteste::digitar;
using configteste::sair;
using ui::BotaoBarra;

// Fixture for the two screens, run over the backend type B. It owns whichever window a test opens,
// while the data module, the database helpers and the login come from CadastrosTeste. Tests act
// through the window and then check the data module's table for the record in memory and a SELECT
// for what was really written.
template <typename B>
class Telas : public CadastrosTeste<B> {
public:
    // The windows are destroyed before the base fixture is taken down, because they work on the
    // data module's tables that the tests reach through this->dm. Calling the base TearDown first
    // would leave live screens over state being dismantled.
    void TearDown() override
    {
        clientesF.reset();
        imoveisF.reset();
        CadastrosTeste<B>::TearDown();
    }
    // The returned reference is good until the next call or TearDown, since the fixture keeps
    // ownership. People a test needs on screen are inserted before this call.
    TFrmClientes& abrirClientes()
    {
        clientesF = std::make_unique<TFrmClientes>();
        clientesF->show();
        return *clientesF;
    }
    // With a code the screen opens on that property, as the tests passing 1 rely on. With the
    // default 0 they press "Novo" before typing. The window gets no parent here, so a test that
    // needs one fills imoveisF itself.
    TFrmImoveis& abrirImoveis(int codigo = 0)
    {
        imoveisF = std::make_unique<TFrmImoveis>(nullptr, codigo);
        imoveisF->show();
        return *imoveisF;
    }
    std::unique_ptr<TFrmClientes> clientesF;
    std::unique_ptr<TFrmImoveis> imoveisF;
};
// Each test below is instantiated once per type in Backends. Telas is a template, so inherited
// members have to be reached through this-> in the test bodies.
TYPED_TEST_SUITE(Telas, Backends, NomesBackends);

// Types a new person through the toolbar and controls, ticks two roles and reads the row back by
// SQL. This covers the path from widget to stored column, not just the state of the form.
TYPED_TEST(Telas, PessoaComDoisPapeis)
{
    TFrmClientes& f = this->abrirClientes();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Clientes"));
    EXPECT_EQ(f.status(), QStringLiteral("Insira os dados"));
    clicar(f.barra()->botao(BotaoBarra::Novo));
    digitar(f.controle(QStringLiteral("Nome")), QStringLiteral("João da Silva"));
    sair(f.controle(QStringLiteral("Nome")));
    qobject_cast<QCheckBox*>(f.controle(QStringLiteral("Locatario")))->click();
    qobject_cast<QCheckBox*>(f.controle(QStringLiteral("Fiador")))->click();
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT codigo FROM clientes WHERE nome = ?"), {QStringLiteral("João da Silva")})
            .toInt(),
        1);
    // These queries have no WHERE, so they depend on this person being the sole row in the table.
    // The unticked locador is the counter-check: a save that set every role would pass the first
    // two lines and fail on the third.
    EXPECT_TRUE(this->valor(QStringLiteral("SELECT locatario FROM clientes")).toBool());
    EXPECT_TRUE(this->valor(QStringLiteral("SELECT fiador FROM clientes")).toBool());
    EXPECT_FALSE(this->valor(QStringLiteral("SELECT locador FROM clientes")).toBool());
}

// "Imóveis em Potencial" on a person being typed saves it as "Salvar" does:
// a new person takes a code.
TYPED_TEST(Telas, PotencialSalvaAPessoaComoOBotaoSalvar)
{
    TFrmClientes& f = this->abrirClientes();
    clicar(f.barra()->botao(BotaoBarra::Novo));
    digitar(f.controle(QStringLiteral("Nome")), QStringLiteral("Quer Comprar"));
    sair(f.controle(QStringLiteral("Nome")));
    nivotest::Roteiro r;
    bool listaAberta = false;
    // The timer is queued before the call because imoveisEmPotencial() holds the test while its
    // modal list is open. The shot fires in the event loop running at that time and closes the
    // list. Queued afterwards, it would never get the chance and the test would hang.
    QTimer::singleShot(0, [&listaAberta] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            // Set only when a modal window was really up, so the expectation after the call fails
            // if the list never opened.
            listaAberta = true;
            d->close();
        }
    });
    f.imoveisEmPotencial();
    EXPECT_TRUE(listaAberta);
    // Back to browsing means the insertion was posted, not left pending behind the list. The query
    // that follows confirms the row and its code.
    EXPECT_EQ(this->dm->TblCliente->state(), db::Estado::Navegacao);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT codigo FROM clientes WHERE nome = ?"), {QStringLiteral("Quer Comprar")})
            .toInt(),
        1);
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
}

// Switches a stored person to a company and back, checking that the caption, the mask and the
// record's type follow the radio buttons. In between, a company number with a bad check digit must
// be reported.
TYPED_TEST(Telas, TipoDePessoaTrocaMascaraRotuloEVerificaONumero)
{
    this->pessoa(1, QStringLiteral("Empresa"));
    TFrmClientes& f = this->abrirClientes();
    {
        // The inner block ends this script before the next begins, so the messages checked further
        // down belong to the number check alone.
        nivotest::Roteiro r;
        // Choosing the company type asks this question during the click, so the answer has to be
        // queued first.
        r.nao(QStringLiteral("Deseja informar o nome dos representantes da Empresa?"));
        f.pessoaJuridica()->click();
    }
    EXPECT_EQ(f.rotuloRg()->text(), QStringLiteral("C. Social"));
    EXPECT_EQ(f.documento()->mascara().texto(), QStringLiteral("99.999.999/9999-99"));
    // The field holds the number and the label together as text, not a bare code.
    EXPECT_EQ(this->dm->TblCliente->campo(campos::Clientes::Pessoa).asString(), QStringLiteral("1: Jurídica"));
    {
        nivotest::Roteiro r;
        // The first twelve digits are 112223330001. Their weighted sum is 102, remainder 3 by 11,
        // so the first check digit is 11 - 3 = 8, as typed. Including that 8 the second sum is
        // 120, remainder 10, so the last digit should be 1. The 0 typed makes the number wrong in
        // its last place only.
        digitar(f.documento(), QStringLiteral("11222333000180"));
        f.verificarDocumento();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("CNPJ inválido")});
    }
    f.pessoaFisica()->click();
    // A person's card keeps its caption "R.G." (not "Rg").
    EXPECT_EQ(f.rotuloRg()->text(), QStringLiteral("R.G."));
    EXPECT_EQ(f.documento()->mascara().texto(), QStringLiteral("999.999.999-99"));
}

// Follows one property from an empty form to its rent schedule and then to the search panel. The
// order matters: the schedule is generated for the saved property, and the search has to find that
// same row.
TYPED_TEST(Telas, ImovelNovoComTermosGeraOsAlugueisPelaAba)
{
    this->pessoa(5, QStringLiteral("Dona Rosa"));
    TFrmImoveis& f = this->abrirImoveis();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Imóveis"));
    EXPECT_TRUE(f.abas()->isTabEnabled(7)); // "Financiamento"
    clicar(f.barra()->botao(BotaoBarra::Novo));
    // Controls are looked up by the field they edit. The cast gives null when the control is not a
    // combo box, so a changed control type shows up at the first use of the result.
    const auto combo = [&](const char* campo) {
        return qobject_cast<QComboBox*>(f.controle(QString::fromLatin1(campo)));
    };
    escolher(combo("Tipo"), QStringLiteral("Residencial"));
    escolher(combo("Categoria"), QStringLiteral("Apartamento"));
    escolher(combo("Modalidade"), QStringLiteral("Aluguel"));
    escolher(combo("Status"), QStringLiteral("Disponível"));
    escolher(combo("Corretor"), QStringLiteral("Bia Corretora"));
    escolher(combo("Proprietario"), QStringLiteral("Dona Rosa"));
    // Types a value and leaves the field, as a clerk does when moving on. Field names are plain
    // ASCII, while the typed text is decoded as UTF-8 so that it may carry accents.
    const auto tipo = [&](const char* campo, const char* texto) {
        QWidget* w = f.controle(QString::fromLatin1(campo));
        digitar(w, QString::fromUtf8(texto));
        sair(w);
    };
    tipo("Endereco", "Rua das Flores, 10");
    tipo("Valor", "1000,00");
    // Day first: the term runs from 10 January 2021 to 9 January 2022, exactly one year. With the
    // due day 10 this gives the twelve rents counted below.
    tipo("Inicio", "10/01/2021");
    tipo("Fim", "09/01/2022");
    tipo("Vencimento", "10");
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT codigo FROM imoveis")).toInt(), 1);
    // The script is created after the save and before the generation, which asks its questions
    // while it runs. Both answers must already be queued when gerarControleAluguel() is called.
    nivotest::Roteiro r;
    r.sim(QStringLiteral("Deseja incluir este imóvel no controle de aluguéis?"))
        .digitar(QStringLiteral("01"), QStringLiteral("Informe o número do mês de início do IPTU"));
    f.gerarControleAluguel();
    // Questions answered from the script are not part of mensagens(), so this list holds just the
    // closing message.
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Parcelas geradas com sucesso.  Consulte o Aluguel")});
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE imovel = 1")).toInt(), 12);
    // The owner was picked by name in the combo, yet the column stores the person's code, 5.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT proprietario FROM imoveis")).toInt(), 5);

    // The search panel finds it by its owner, chosen by name.
    TPesquisaImoveis* p = f.pesquisa();
    // A criterion has two parts: the check box that switches it on and the editor holding its
    // value. Both are set before pesquisar() fills the grid.
    p->criterio(QStringLiteral("Proprietário"))->setChecked(true);
    escolher(qobject_cast<QComboBox*>(p->valor(QStringLiteral("Proprietário"))), QStringLiteral("Dona Rosa"));
    p->pesquisar();
    EXPECT_EQ(p->grade()->model()->rowCount(), 1);
}

// Three small rules of the property form on one record: day 31 is turned into 30, a room's
// measurements become a text line, and two combos store what they show.
TYPED_TEST(Telas, DiaTrintaEUmEMetragem)
{
    this->imovel(1, {{QStringLiteral("Valor"), 900}});
    TFrmImoveis& f = this->abrirImoveis(1);
    QWidget* venc = f.controle(QStringLiteral("Vencimento"));
    {
        nivotest::Roteiro r;
        digitar(venc, QStringLiteral("31"));
        sair(venc);
        // The script covers both leaving the field and this explicit check, and the list must hold
        // a single message. A clerk is therefore told once, not once per step.
        f.verificarVencimento();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Vencimentos com dia 31 não são aceitáveis [data inconstante]")});
    }
    // The 31 is replaced in the record itself, not just rejected on screen. The query after the
    // save checks that 30 is also what reaches the database.
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Vencimento).asInteger(), 30);
    f.comodo()->setCurrentText(QStringLiteral("Sala 1"));
    digitar(f.medidas()[0], QStringLiteral("3"));
    digitar(f.medidas()[1], QStringLiteral("4"));
    f.gerarMetragem();
    // Room, width and length are joined as "Sala 1: 3 x 4", and the line ends in a carriage return
    // without a line feed. The first box is then empty, ready for the next room.
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Metragens).asString(), QStringLiteral("Sala 1: 3 x 4\r"));
    EXPECT_TRUE(f.medidas()[0]->text().isEmpty());
    escolher(qobject_cast<QComboBox*>(f.controle(QStringLiteral("Chaves"))), QStringLiteral("Portaria"));
    escolher(qobject_cast<QComboBox*>(f.controle(QStringLiteral("Garantia"))), QStringLiteral("Seguro Fiança"));
    nivotest::Roteiro r;
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT vencimento FROM imoveis")).toInt(), 30);
    // These two combos store the chosen text itself, unlike the owner's, which stores a code.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT chaves FROM imoveis")).toString(), QStringLiteral("Portaria"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT garantia FROM imoveis")).toString(), QStringLiteral("Seguro Fiança"));
}

// Logs in as a user who is also a broker and moves between a property of another broker and one of
// his own. The people shown depend on the current record, and the save is refused separately by
// the broker rule.
TYPED_TEST(Telas, CorretorExclusivoNaoVeAsPessoasDoImovelDeOutro)
{
    const int usuario = regrasteste::criarUsuario(this->banco(), QStringLiteral("ze"), true);
    const int ze = regrasteste::criarCorretor(this->banco(), QStringLiteral("ze"));
    // The broker was created through the database, so the data module's open table has to be read
    // again before it can show him.
    this->dm->TblCorretores->refresh();
    this->pessoa(1, QStringLiteral("Dono Secreto"), {{QStringLiteral("Corretor"), this->corretor}});
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Valor"), 900}});   // Bia's
    this->imovel(2, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Corretor"), ze}}); // his own
    // The login comes after the data is set up and before the window opens, so the screen is built
    // with this user already in the session.
    this->entrarComo(usuario, QStringLiteral("ze"), 5);
    TFrmImoveis& f = this->abrirImoveis(1);
    EXPECT_FALSE(f.pessoasVisiveis());
    // Going to 2 and back to 1 shows that visibility is worked out again on each move. A screen
    // that decided once when opening, or that only ever revealed the people, would fail one of
    // these checks. A failed move stops the test, as the next check would look at the wrong
    // record.
    ASSERT_TRUE(f.irPara(2));
    EXPECT_TRUE(f.pessoasVisiveis());
    ASSERT_TRUE(f.irPara(1));
    EXPECT_FALSE(f.pessoasVisiveis());
    // Saving another broker's property is refused by the broker rule.
    ASSERT_TRUE(this->dm->TblImoveis->edit());
    // The change is put straight into the record, past the form's controls, so what is tested is
    // the refusal at the save.
    this->dm->TblImoveis->campo(campos::Imoveis::Bairro).setAsString(QStringLiteral("Batel"));
    nivotest::Roteiro r;
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    EXPECT_EQ(r.mensagens(),
              QStringList{QStringLiteral("Sem Permissões.  Entre em contato com o corretor responsável")});
    // The stored row still has the district given by the fixture, so the refusal came before
    // anything was written.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT bairro FROM imoveis WHERE codigo = 1")).toString(),
              QStringLiteral("Centro"));
}

// Two separate behaviours on the same screen: a photo whose file is gone gives a message instead
// of a picture, and moving off an edited record asks whether to save it.
TYPED_TEST(Telas, FotoAusenteAvisaEMoverPerguntaSeSalva)
{
    this->imovel(1, {{QStringLiteral("Valor"), 900}});
    // The second property gives "Proximo" somewhere to go. Without it the move after "Sim" could
    // not be told from staying on the first.
    this->imovel(2, {{QStringLiteral("Valor"), 900}});
    this->banco().executar(QStringLiteral("INSERT INTO fotos (imovel, caminho, descricao) VALUES (1, ?, 'Sala')"),
                           {QStringLiteral("/nao/existe/foto.jpg")});
    TFrmImoveis& f = this->abrirImoveis(1);
    f.mostrarFotos();
    ASSERT_EQ(f.gradeFotos()->model()->rowCount(), 1);
    // mostrarFoto() is given no photo as an argument, so the row is made current in the grid
    // first.
    f.gradeFotos()->setCurrentIndex(f.gradeFotos()->model()->index(0, 0));
    {
        nivotest::Roteiro r;
        f.mostrarFoto();
        // A fatal check, because first() on an empty list is undefined behaviour. The next line
        // compares only the start of the text and leaves the rest of the message free.
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens().first().startsWith(QStringLiteral("O arquivo da foto não foi encontrado")));
    }
    EXPECT_TRUE(f.foto()->pixmap().isNull());
    // A move while editing asks; Cancel stays on the record with the change.
    QWidget* bairro = f.controle(QStringLiteral("Bairro"));
    digitar(bairro, QStringLiteral("Batel"));
    sair(bairro);
    auto* nav = f.findChild<ui::Navegador*>();
    ASSERT_NE(nav, nullptr);
    {
        nivotest::Roteiro r;
        r.cancelar(QStringLiteral("Deseja salvar o registro atual?"));
        nav->clicar(ui::BotaoNavegador::Proximo);
    }
    // Still editing and still on code 1: "Cancelar" neither saves, drops the change nor moves.
    EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Edicao);
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Codigo).asInteger(), 1);
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja salvar o registro atual?"));
        // The same button with the other answer does both steps in order: the district is written
        // to property 1, then property 2 becomes current.
        nav->clicar(ui::BotaoNavegador::Proximo);
    }
    EXPECT_EQ(this->valor(QStringLiteral("SELECT bairro FROM imoveis WHERE codigo = 1")).toString(),
              QStringLiteral("Batel"));
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Codigo).asInteger(), 2);
}

// Matches wishes and properties from both ends. The sample rows differ in one respect at a time,
// price for the people and status or district for the properties, so each count shows which
// condition let a row in or out.
TYPED_TEST(Telas, CruzamentoDeDadosNosDoisSentidos)
{
    this->pessoa(1, QStringLiteral("Quer Alugar"),
                 {{QStringLiteral("ValorMinimoAluguel"), 500},
                  {QStringLiteral("ValorMaximoAluguel"), 1500},
                  {QStringLiteral("ValorMinimo"), 0},
                  {QStringLiteral("ValorMaximo"), 0},
                  {QStringLiteral("BairroInteresse"), QStringLiteral("centro")}});
    // Same district as the first person, but a range of 3000 to 5000. The rent of 1000 lies below
    // it, so price alone keeps this person out of the result.
    this->pessoa(2, QStringLiteral("Quer Caro"),
                 {{QStringLiteral("ValorMinimoAluguel"), 3000},
                  {QStringLiteral("ValorMaximoAluguel"), 5000},
                  {QStringLiteral("BairroInteresse"), QStringLiteral("centro")}});
    this->imovel(1, {{QStringLiteral("Valor"), 1000}});                                // Centro, Aluguel
    this->imovel(2, {{QStringLiteral("Valor"), 1200}, {QStringLiteral("Status"), 2}}); // Vendido
    this->imovel(3, {{QStringLiteral("Valor"), 900}, {QStringLiteral("Bairro"), QStringLiteral("Batel")}});
    // From the property: the people whose wishes it meets.
    TFrmImoveis& f = this->abrirImoveis(1);
    f.cruzarPotencial();
    // Property 1 rents at 1000, inside 500 to 1500, and its district "Centro" matches the wish
    // "centro" despite the capital letter. That leaves one person.
    ASSERT_EQ(f.gradePotencial()->model()->rowCount(), 1);
    EXPECT_EQ(f.gradePotencial()->model()->index(0, 0).data().toString(), QStringLiteral("Quer Alugar"));
    // From the person: the properties that meet the wishes, then only one status.
    clientes::Desejos d;
    // The same range as the first person's. The rents of 1000, 1200 and 900 all fall inside it, so
    // price excludes none of the three properties here.
    d.minimoAluguel = Currency::fromReais(500);
    d.maximoAluguel = Currency::fromReais(1500);
    d.bairro = QStringLiteral("centro");
    // The query is opened on the data module first and the window is then built over it with the
    // same wishes. The counts below read the window's grid, not the query directly.
    clientes::abrirPotencial(*this->dm->SqlPotencial, d, false);
    TFrmPotencial p(d);
    EXPECT_EQ(p.grade()->model()->rowCount(), 2);
    // Property 2 is the one row saved with that status, hence a single result.
    escolher(p.status(), QStringLiteral("Vendido"));
    EXPECT_EQ(p.grade()->model()->rowCount(), 1);
    // Clearing the status gives 3 rows where the window opened with 2, so it is not a return to
    // the opening view: with no status chosen, the sold property is listed together with the
    // others.
    p.limparStatus();
    EXPECT_EQ(p.grade()->model()->rowCount(), 3); // district OR city: Batel is in Curitiba too
}

// A person cannot be deleted while a property of theirs has rents. The same screen then serves to
// check the list of the person's properties and opening one without a selection.
TYPED_TEST(Telas, ExclusaoRecusadaNaTelaDePessoas)
{
    this->pessoa(1, QStringLiteral("Dono"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}});
    // The rent names the property and not the person, so the refusal has to reach it through the
    // property's owner.
    this->banco().executar(QStringLiteral("INSERT INTO alugueis (imovel) VALUES (1)"));
    TFrmClientes& f = this->abrirClientes();
    // Deletion acts on the current record, so person 1 is made current first. If that fails the
    // test stops, before the button could act on another row.
    ASSERT_TRUE(this->dm->TblCliente->locate(QStringLiteral("Codigo"), 1));
    nivotest::Roteiro r;
    // Two confirmations are queued for the deletion. They are not counted as messages, so the one
    // entry expected below is the refusal.
    r.ok().ok();
    clicar(f.barra()->botao(BotaoBarra::Excluir));
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().contains(QStringLiteral("1 aluguel(is) de imóveis deste cliente")));
    EXPECT_NE(f.status(), QStringLiteral("Registro Excluído"));
    EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 1);
    // The person's properties are listed; "Abrir registro" without a choice asks for one.
    EXPECT_EQ(f.gradeImoveis()->model()->rowCount(), 1);
    f.gradeImoveis()->setCurrentIndex({});
    // Drops the refusal recorded above, so that the final comparison sees just the message from
    // abrirRegistro().
    r.limparRegistro();
    f.abrirRegistro();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Selecione um imóvel")});
}

// A state typed in lower case on the property form is stored as the tax
// authority's code, in upper case (the DIMOB writes it as stored).
TYPED_TEST(Telas, UfDoImovelGravadaEmMaiusculas)
{
    this->imovel(1, {{QStringLiteral("Valor"), 900}});
    TFrmImoveis& f = this->abrirImoveis(1);
    auto* uf = qobject_cast<QLineEdit*>(f.controle(QStringLiteral("Uf")));
    ASSERT_NE(uf, nullptr);
    digitar(uf, QStringLiteral("rs"));
    // Checked before the field is left: the capitals appear while typing, not on exit or at the
    // save.
    EXPECT_EQ(uf->text(), QStringLiteral("RS"));
    sair(uf);
    nivotest::Roteiro r;
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    // Browsing again shows that the save went through. A refused one would leave the record open
    // for editing.
    EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT uf FROM imoveis WHERE codigo = 1")).toString(), QStringLiteral("RS"));
}

// "Imóveis deste cliente": the "Tipo" column shows the property type (not the
// category), and a property whose type, status or modality is still empty is
// listed all the same.
TYPED_TEST(Telas, ImoveisDoClienteMostramOTipoETodosOsImoveis)
{
    this->pessoa(1, QStringLiteral("Dono"));
    // The table names are crossed: a property's type comes from the table classificacao and its
    // category from the table tipo, and both keep their text in a column called tipo. A list
    // joined to the wrong one would show "Apartamento" under "Tipo". The codes are looked up by
    // text, so the test does not depend on their numbers.
    this->imovel(1, {{QStringLiteral("Proprietario"), 1},
                     {QStringLiteral("Tipo"), this->codigo("classificacao", "tipo", QStringLiteral("Residencial"))},
                     {QStringLiteral("Categoria"), this->codigo("tipo", "tipo", QStringLiteral("Apartamento"))}});
    // Empty lookups on purpose. An inner join on type, status or modality would lose this row, and
    // the count below would be 1 instead of 2.
    this->imovel(2, {{QStringLiteral("Proprietario"), 1},
                     {QStringLiteral("Tipo"), QVariant()},
                     {QStringLiteral("Status"), QVariant()},
                     {QStringLiteral("Modalidade"), QVariant()}});
    TFrmClientes& f = this->abrirClientes();
    ASSERT_TRUE(this->dm->TblCliente->locate(QStringLiteral("Codigo"), 1));
    f.gradeImoveis()->setCurrentIndex({});
    QAbstractItemModel* m = f.gradeImoveis()->model();
    ASSERT_EQ(m->rowCount(), 2);
    int colTipo = -1;
    // The column is found by its heading so that reordering the grid does not break the test. The
    // index stays -1 when there is no such heading, which the assertion after the loop catches
    // before it is used.
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Tipo"))
            colTipo = c;
    ASSERT_GE(colTipo, 0);
    EXPECT_EQ(m->index(0, 0).data().toInt(), 1);
    EXPECT_EQ(m->index(0, colTipo).data().toString(), QStringLiteral("Residencial"));
    EXPECT_EQ(m->index(1, 0).data().toInt(), 2);
    EXPECT_EQ(m->index(1, colTipo).data().toString(), QString());
}

// The property's postal code as the clerk types it: a click into the empty
// masked field, then the digits.
TYPED_TEST(Telas, CepDoImovelTomaADigitacaoDepoisDeUmClique)
{
    TFrmImoveis& f = this->abrirImoveis();
    // Real mouse and key events are sent below, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    clicar(f.barra()->botao(BotaoBarra::Novo));
    auto* cep = qobject_cast<QLineEdit*>(f.controle(QString::fromLatin1(campos::Imoveis::Cep)));
    ASSERT_NE(cep, nullptr);
    ASSERT_FALSE(cep->inputMask().isEmpty());
    // Clicks 4 pixels from the right edge, well past the first place of the mask. The digits typed
    // next must still fill the field from its beginning and not from where the click landed.
    QTest::mouseClick(cep, Qt::LeftButton, {}, QPoint(cep->width() - 4, cep->height() / 2));
    QTest::keyClicks(cep, QStringLiteral("01310100"));
    // displayText() includes the mask's separators, so the eight digits 01310100 read 01.310-100.
    EXPECT_EQ(cep->displayText(), QStringLiteral("01.310-100"));
    // Gives up the new record, so that the window is not torn down with an insertion pending.
    this->dm->TblImoveis->cancel();
}

// On a new database the refused save offers to open where the empty lists are
// filled: the settings and the brokers open over the property window (which
// blocks the main window), the clerk fills them, comes back to the record as
// typed and saves it. "Sair" with changes not saved asks first: "Cancelar"
// keeps the record, "Sim" runs the screen's save (refused: the window stays),
// "Não" drops it and closes.
TYPED_TEST(Telas, ListasDaRecusaAbremDoRegistroESairPerguntaAntes)
{
    this->pessoa(5, QStringLiteral("Dona Rosa"));
    this->banco().executar(QStringLiteral("DELETE FROM classificacao"));
    this->banco().executar(QStringLiteral("DELETE FROM tipo"));
    this->banco().executar(QStringLiteral("DELETE FROM corretores"));
    // The old rows go first, so each of the two modules ends with exactly one row, at level 1,
    // whatever the fixture had put there.
    for (const char* m : {"Configurações", "Imóveis"}) {
        this->banco().executar(QStringLiteral("DELETE FROM nivel WHERE modulo = ?"), {QString::fromUtf8(m)});
        this->banco().executar(QStringLiteral("INSERT INTO nivel (modulo, nivel) VALUES (?, 1)"),
                               {QString::fromUtf8(m)});
    }
    // The lists were emptied by SQL behind the data module's open tables. Without reading them
    // again, the combos could still offer entries that no longer exist.
    for (db::Table* t : {this->dm->TblClassificacao, this->dm->TblTipo, this->dm->TblCorretores})
        t->refresh();
    // The program's openers of the settings and of the brokers.
    nucleo::registrar();
    cadastros::registrar();
    QWidget principal;
    principal.show();
    this->imoveisF = std::make_unique<TFrmImoveis>(&principal);
    // A child of the main window: freed before it.
    const auto liberar = qScopeGuard([this] { this->imoveisF.reset(); });
    TFrmImoveis& f = *this->imoveisF;
    // Qt applies a change of modality only to a hidden window, so this has to come before show().
    f.setWindowModality(Qt::ApplicationModal); // as the main window opens it
    f.show();
    const auto combo = [&](const char* campo) {
        return qobject_cast<QComboBox*>(f.controle(QString::fromLatin1(campo)));
    };
    clicar(f.barra()->botao(BotaoBarra::Novo));
    escolher(combo("Modalidade"), QStringLiteral("Aluguel"));
    escolher(combo("Status"), QStringLiteral("Disponível"));
    escolher(combo("Proprietario"), QStringLiteral("Dona Rosa"));
    QWidget* endereco = f.controle(QString::fromLatin1(campos::Imoveis::Endereco));
    digitar(endereco, QStringLiteral("Rua das Flores, 10"));
    sair(endereco);
    QWidget* valor = f.controle(QString::fromLatin1(campos::Imoveis::Valor));
    digitar(valor, QStringLiteral("1560,00"));
    sair(valor);

    // A snapshot of the windows that exist before the save. Whatever is visible later and not in
    // it was opened by answering "Sim", and the same comparison picks the windows to close.
    const QList<QWidget*> antes = QApplication::topLevelWidgets();
    {
        nivotest::Roteiro r;
        r.sim(imoveis::PerguntaAbrirListas);
        clicar(f.barra()->botao(BotaoBarra::Salvar));
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("Nem todos os campos chave")));
    }
    QStringList abertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w)) {
            abertas << w->windowTitle();
            // Over the property window: not blocked by it.
            EXPECT_EQ(w->parentWidget() ? w->parentWidget()->window() : nullptr, &f) << w->windowTitle().toStdString();
        }
    abertas.sort();
    // Three lists are empty but two windows are enough: types and categories are both filled in
    // the settings, brokers in their own window.
    EXPECT_EQ(abertas.size(), 2) << abertas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Insercao);

    // The lists filled there (their tables are the screens' own), the windows closed.
    db::Table& tipos = *this->dm->TblClassificacao;
    ASSERT_TRUE(tipos.append());
    tipos.campo(campos::Classificacao::Tipo).setAsString(QStringLiteral("Residencial"));
    ASSERT_TRUE(tipos.post());
    db::Table& categorias = *this->dm->TblTipo;
    ASSERT_TRUE(categorias.append());
    categorias.campo(campos::Tipo::Tipo).setAsString(QStringLiteral("Apartamento"));
    ASSERT_TRUE(categorias.post());
    // This one goes in through the database, unlike the two above that were posted on the data
    // module's tables, hence the refresh that follows.
    regrasteste::criarCorretor(this->banco(), QStringLiteral("Bia Corretora"));
    this->dm->TblCorretores->refresh();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w))
            w->close();
    // A window that deletes itself on closing is only scheduled for deletion, and no event loop
    // runs here to carry that out. Sending the deferred deletions now makes sure such windows are
    // gone before the test goes back to the property.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The record as typed, completed and saved once.
    ASSERT_EQ(this->dm->TblImoveis->state(), db::Estado::Insercao);
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Endereco).asString(), QStringLiteral("Rua das Flores, 10"));
    {
        nivotest::Roteiro r;
        escolher(combo("Tipo"), QStringLiteral("Residencial"));
        escolher(combo("Categoria"), QStringLiteral("Apartamento"));
        escolher(combo("Corretor"), QStringLiteral("Bia Corretora"));
        clicar(f.barra()->botao(BotaoBarra::Salvar));
        // registro() holds questions as well as messages, so an empty one means the save went
        // through without asking anything.
        EXPECT_TRUE(r.registro().isEmpty());
    }
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);

    // "Sair" on a new property typed: asked first.
    clicar(f.barra()->botao(BotaoBarra::Novo));
    // The control found earlier is still valid: it belongs to the form and not to the record, so
    // it now edits the new property.
    digitar(endereco, QStringLiteral("Rua B, 2"));
    sair(endereco);
    {
        nivotest::Roteiro r;
        r.cancelar(ui::BarraRegistro::PerguntaSair);
        clicar(f.barra()->botao(BotaoBarra::Sair));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Insercao);
        EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Endereco).asString(), QStringLiteral("Rua B, 2"));
    }
    {
        // "Sim": the screen's save, refused for its key fields: the window stays.
        nivotest::Roteiro r;
        // Only the exit question needs an answer. The lists have entries by now, so the refusal
        // comes without the offer to open them.
        r.sim(ui::BarraRegistro::PerguntaSair);
        clicar(f.barra()->botao(BotaoBarra::Sair));
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("Nem todos os campos chave")));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Insercao);
    }
    {
        nivotest::Roteiro r;
        r.nao(ui::BarraRegistro::PerguntaSair);
        clicar(f.barra()->botao(BotaoBarra::Sair));
        // The window is closed but not destroyed, as imoveisF still owns it, so f can be used
        // here.
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
    // The insertion was cancelled and not just hidden with the window, which would have left the
    // shared table in insert mode for the next screen.
    EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Navegacao);
}

// "Salvar" with key fields empty: the message, nothing written, the clerk still
// on the record as typed; completed, one save writes one property with no
// duplicate question. On a new database the lists are empty and the message
// says where to create their entries.
TYPED_TEST(Telas, ImovelSemCamposChaveNaoEGravado)
{
    this->pessoa(5, QStringLiteral("Dona Rosa"));
    // A new database: no types, categories or brokers yet.
    this->banco().executar(QStringLiteral("DELETE FROM classificacao"));
    this->banco().executar(QStringLiteral("DELETE FROM tipo"));
    this->banco().executar(QStringLiteral("DELETE FROM corretores"));
    for (db::Table* t : {this->dm->TblClassificacao, this->dm->TblTipo, this->dm->TblCorretores})
        t->refresh();
    TFrmImoveis& f = this->abrirImoveis();
    clicar(f.barra()->botao(BotaoBarra::Novo));
    const auto combo = [&](const char* campo) {
        return qobject_cast<QComboBox*>(f.controle(QString::fromLatin1(campo)));
    };
    const auto tipo = [&](const char* campo, const char* texto) {
        QWidget* w = f.controle(QString::fromLatin1(campo));
        digitar(w, QString::fromUtf8(texto));
        sair(w);
    };
    // Type, category and broker are left empty, since their lists have nothing to choose from.
    // These are the three names the message has to give.
    escolher(combo("Modalidade"), QStringLiteral("Aluguel"));
    escolher(combo("Status"), QStringLiteral("Disponível"));
    escolher(combo("Proprietario"), QStringLiteral("Dona Rosa"));
    tipo("Endereco", "Rua das Flores, 10");
    tipo("Valor", "1560,00");
    {
        nivotest::Roteiro r;
        // The lists are not opened now (the next test opens them).
        r.nao(imoveis::PerguntaAbrirListas);
        clicar(f.barra()->botao(BotaoBarra::Salvar));
        // The whole text is compared. The missing fields are joined with commas and a final "e",
        // and each one whose list is empty gets its own line saying where to fill it. The refusal
        // further down, with the lists filled, has no such lines.
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral(
                      "Nem todos os campos chave foram preenchidos [Tipo, Categoria e Corretor]\n\n"
                      "O imóvel não foi gravado: preencha esses campos e salve novamente.\n\n"
                      "Ainda não há opções cadastradas para:\n"
                      "- Tipo: cadastre as opções no quadro \"Tipo do Imóvel\" da janela Configurações "
                      "(Ferramentas > Configurações).\n"
                      "- Categoria: cadastre as opções no quadro \"Categoria do Imóvel\" da janela Configurações "
                      "(Ferramentas > Configurações).\n"
                      "- Corretor: cadastre as opções pelo botão \"Corretores\" da janela Configurações "
                      "(Ferramentas > Configurações).")});
    }
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 0);
    EXPECT_NE(f.status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Insercao);
    EXPECT_EQ(this->dm->TblImoveis->campo(campos::Imoveis::Endereco).asString(), QStringLiteral("Rua das Flores, 10"));

    // The lists get their entries; the clerk picks them on the same record and saves once.
    this->banco().executar(QStringLiteral("INSERT INTO tipo (tipo) VALUES (?)"), {QStringLiteral("Apartamento")});
    this->banco().executar(QStringLiteral("INSERT INTO classificacao (tipo) VALUES (?)"),
                           {QStringLiteral("Residencial")});
    regrasteste::criarCorretor(this->banco(), QStringLiteral("Bia Corretora"));
    for (db::Table* t : {this->dm->TblClassificacao, this->dm->TblTipo, this->dm->TblCorretores})
        t->refresh();
    // Reading the lists again must not disturb the property being inserted, or the clerk would
    // lose what was typed.
    EXPECT_EQ(this->dm->TblImoveis->state(), db::Estado::Insercao);
    {
        nivotest::Roteiro r;
        // A key field still missing refuses again, naming only it.
        escolher(combo("Tipo"), QStringLiteral("Residencial"));
        escolher(combo("Categoria"), QStringLiteral("Apartamento"));
        clicar(f.barra()->botao(BotaoBarra::Salvar));
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Nem todos os campos chave foram preenchidos [Corretor]\n\n"
                                                            "O imóvel não foi gravado: preencha esses campos e salve "
                                                            "novamente.")});
        EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 0);
        // Forgets the refusal just checked, so that the empty registro() below speaks for the last
        // save alone.
        r.limparRegistro();
        escolher(combo("Corretor"), QStringLiteral("Bia Corretora"));
        clicar(f.barra()->botao(BotaoBarra::Salvar));
        EXPECT_TRUE(r.registro().isEmpty()); // no duplicate question
    }
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    // "Salvar" was pressed three times on this record, twice refused, and there is exactly one
    // row.
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT endereco FROM imoveis")).toString(),
              QStringLiteral("Rua das Flores, 10"));
}
