// The bills, chart of accounts and commissions screens as a clerk uses them.
#include "modelo/dm.h"
#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/mapa_teclas.h"
#include "rentals/comissoes/comissoes.h"
#include "rentals/contas/contas.h"
#include "rentals/contas/plano.h"
#include "tests/rentals/caixa/telas/telas_teste.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabBar>
#include <functional>
#include <utility>

using namespace telasteste;
using configteste::digitar;
using configteste::sair;
using regrasteste::agoraDoTeste;

namespace {

template <typename B>
class TelaContas : public TelaTeste<B> {
public:
    void SetUp() override
    {
        TelaTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO plano (nome, entrada, categoria) VALUES (?, ?, ?)"),
                   {QStringLiteral("Condomínio"), false, QStringLiteral("Despesas")});
        for (int i = 1; i <= 30; ++i)
            b.executar(QStringLiteral("INSERT INTO imoveis (codigo) VALUES (?)"), {i});
    }
    // Types a new bill on the entry box as the clerk does.
    void digitarConta(TFrmContas& f, const QString& valor, const QString& vencimento)
    {
        f.novo();
        f.comboConta()->setValorChave(1);
        f.contaEscolhida();
        digitar(f.controle(QStringLiteral("Valor")), valor);
        sair(f.controle(QStringLiteral("Valor")));
        digitar(f.controle(QStringLiteral("Vencimento")), vencimento);
        sair(f.controle(QStringLiteral("Vencimento")));
        auto* caixa = qobject_cast<ui::ComboLookup*>(f.controle(QStringLiteral("Caixa")));
        ASSERT_NE(caixa, nullptr);
        const int i = caixa->findText(QStringLiteral("Padrão"));
        caixa->setCurrentIndex(i);
        emit caixa->activated(i);
        digitar(f.controle(QStringLiteral("NumDuplicata")), QStringLiteral("D-77"));
        sair(f.controle(QStringLiteral("NumDuplicata")));
    }
};
TYPED_TEST_SUITE(TelaContas, Backends, NomesBackends);

TYPED_TEST(TelaContas, ContaParceladaEPagaComF2)
{
    nivotest::Roteiro r;
    TFrmContas& f = this->mostrar(new TFrmContas);
    f.abas()->setCurrentIndex(1); // "Contas a Pagar"
    EXPECT_EQ(f.tituloRelatorio(), QStringLiteral("Contas a Pagar"));
    this->digitarConta(f, QStringLiteral("300,00"), QStringLiteral("31/01/2025"));
    f.comboImovel()->setCurrentIndex(f.comboImovel()->findText(QStringLiteral("30")));
    EXPECT_EQ(this->dm->TblContas->campo(campos::Contas::Tipo).asBoolean(), false);
    EXPECT_EQ(this->dm->TblContas->campo(campos::Contas::Categoria).asString(), QStringLiteral("Despesas"));

    f.mostrarParcelamento();
    EXPECT_TRUE(f.caixaParcelamento()->isVisible());
    digitar(f.primeiroVencimento(), QStringLiteral("31012025"));
    digitar(f.valorParcelas(), QStringLiteral("300,00"));
    digitar(f.numeroParcelas(), QStringLiteral("3"));
    f.confirmarParcelamento();
    EXPECT_FALSE(f.caixaParcelamento()->isVisible());
    EXPECT_EQ(f.parcelasPendentes(), 3);
    r.sim(QStringLiteral("Confirma o lançamento desta conta parcelada"));
    f.salvar();
    EXPECT_EQ(this->contar(QStringLiteral("contas")), 3);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM contas WHERE numduplicata = ? AND imovel = ? "
                                         "AND descricao = ?"),
                          {QStringLiteral("D-77"), 30.0, QStringLiteral("Condomínio")})
                  .toInt(),
              3);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT MAX(vencimento) FROM contas")).toDate(), QDate(2025, 3, 28));

    // F2 on the current bill: paid, with its outflow posted, dated today.
    ASSERT_TRUE(this->dm->TblContas->first());
    r.sim(QStringLiteral("Confirma Pagamento")).sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Alterar));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM contas WHERE pago = ?"), {true}).toInt(), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT conta FROM caixa")).toString(), QStringLiteral("30"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT descricao FROM caixa")).toString(), QStringLiteral("Condomínio"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT data FROM caixa")).toDate(), agoraDoTeste.date());
    // Again: nothing asked, nothing posted.
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Alterar));
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 1);

    // "Vencidas" on the second tab: unpaid bills to pay due before today.
    f.situacao()->setCurrentRow(3);
    f.filtrarSituacao();
    EXPECT_EQ(this->dm->TblContas->recordCount(), 2);
    // The property combo follows the bill.
    this->dm->TblContas->first();
    f.seguirImovel();
    EXPECT_EQ(f.comboImovel()->currentText(), QStringLiteral("30"));
}

TYPED_TEST(TelaContas, NaoAoParcelamentoGravaUmaContaEObrigatorios)
{
    nivotest::Roteiro r;
    TFrmContas& f = this->mostrar(new TFrmContas);
    f.novo();
    f.salvar();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("O preenchimento de todos os campos é obrigatório")});
    f.cancelar();
    this->digitarConta(f, QStringLiteral("120,00"), QStringLiteral("10/02/2025"));
    f.mostrarParcelamento();
    digitar(f.primeiroVencimento(), QStringLiteral("10022025"));
    digitar(f.valorParcelas(), QStringLiteral("40,00"));
    digitar(f.numeroParcelas(), QStringLiteral("3"));
    f.confirmarParcelamento();
    r.nao(QStringLiteral("Confirma o lançamento desta conta parcelada"));
    f.salvar();
    EXPECT_EQ(this->contar(QStringLiteral("contas")), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT numduplicata FROM contas")).toString(), QStringLiteral("D-77"));
    EXPECT_EQ(f.parcelasPendentes(), 0);

    // Another bill, then the first one edited: it keeps its own account.
    this->banco().executar(QStringLiteral("INSERT INTO plano (nome, entrada, categoria) VALUES (?, ?, ?)"),
                           {QStringLiteral("Luz"), false, QStringLiteral("Despesas")});
    this->dm->TblPlano->refresh();
    f.abas()->setCurrentIndex(1); // bills to pay
    f.novo();
    f.comboConta()->setValorChave(2);
    f.contaEscolhida();
    digitar(f.controle(QStringLiteral("Valor")), QStringLiteral("10,00"));
    sair(f.controle(QStringLiteral("Valor")));
    digitar(f.controle(QStringLiteral("Vencimento")), QStringLiteral("01/03/2025"));
    sair(f.controle(QStringLiteral("Vencimento")));
    auto* caixa = qobject_cast<ui::ComboLookup*>(f.controle(QStringLiteral("Caixa")));
    caixa->setCurrentIndex(0);
    emit caixa->activated(0);
    f.salvar();
    ASSERT_EQ(this->contar(QStringLiteral("contas")), 2);
    ASSERT_TRUE(this->dm->TblContas->locate(QStringLiteral("NumDuplicata"), QStringLiteral("D-77")));
    EXPECT_EQ(f.comboConta()->currentText(), QStringLiteral("Condomínio"));
    digitar(f.controle(QStringLiteral("Descreve")), QStringLiteral("revisada"));
    sair(f.controle(QStringLiteral("Descreve")));
    f.salvar();
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT descricao FROM contas WHERE numduplicata = ?"), {QStringLiteral("D-77")})
            .toString(),
        QStringLiteral("Condomínio"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT descricao FROM contas WHERE valor = ?"), {10.0}).toString(),
              QStringLiteral("Luz"));
}

TYPED_TEST(TelaContas, CategoriaNovaEntraNaListaDoPlano)
{
    nivotest::Roteiro r;
    TFrmPlano& f = this->mostrar(new TFrmPlano);
    EXPECT_TRUE(f.listaCategorias().isEmpty());
    f.novaCategoria();
    digitar(f.nomeCategoria(), QStringLiteral("Manutenção"));
    sair(f.nomeCategoria());
    f.salvarCategoria();
    EXPECT_EQ(f.listaCategorias(), QStringList{QStringLiteral("Manutenção")});
    // Deleting it leaves the accounts that name it as they were.
    this->banco().executar(QStringLiteral("INSERT INTO plano (nome, entrada, categoria) VALUES (?, ?, ?)"),
                           {QStringLiteral("Reparo"), false, QStringLiteral("Manutenção")});
    r.sim(QStringLiteral("Deseja realmente excluir"));
    f.excluirCategoria();
    EXPECT_EQ(this->contar(QStringLiteral("categoria")), 0);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT categoria FROM plano WHERE nome = ?"), {QStringLiteral("Reparo")})
                  .toString(),
              QStringLiteral("Manutenção"));
}

TYPED_TEST(TelaContas, ComissaoDivididaEPagaPelaTela)
{
    nivotest::Roteiro r;
    regrasteste::gravar(*this->dm->TblComissao,
                        {{QStringLiteral("Imovel"), 5.0},
                         {QStringLiteral("Valor"), QVariant::fromValue(Currency::fromReais(1000))},
                         {QStringLiteral("Finalizado"), false},
                         {QStringLiteral("Data"), agoraDoTeste.date()},
                         {QStringLiteral("Corretor"), QStringLiteral("Rui")}});
    TFrmComissoes& f = this->mostrar(new TFrmComissoes);
    int caixas = 0;
    f.definirEscolhaCaixa([&caixas] {
        ++caixas;
        return comissoes::EscolhaCaixa{comissoes::EscolhaCaixa::Tipo::Escolhido, 1};
    });
    digitar(f.percentual(), QStringLiteral("30"));
    r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
    f.dividir();
    EXPECT_EQ(this->contar(QStringLiteral("comissao")), 2);
    ASSERT_TRUE(this->dm->TblComissao->locate(QStringLiteral("Corretor"), QStringLiteral("Rui")));
    r.sim().sim();
    f.pagar();
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT descricao FROM caixa")).toString(),
              QStringLiteral("Lançamento de Comissão Rui"));
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT valor FROM caixa")).toDouble(), 300.0);
    // The filter: paid ones only.
    f.filtroPaga()->setCurrentIndex(1);
    f.filtrar();
    EXPECT_EQ(this->dm->TblComissao->recordCount(), 1);
    f.limpar();
    EXPECT_EQ(this->dm->TblComissao->recordCount(), 2);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// Two stations: this screen (station B) shows a commission of 1.000,00; while
// its clerk answers, station A pays it (a second data module on the same
// database). B's "Comissão Paga" is refused and posts nothing; B's grid then
// shows the row as stored; A's split of a second commission during B's split
// question refuses B's split, and B splits the row as it is now.
TYPED_TEST(TelaContas, ComissaoPagaEDivididaPelaOutraEstacaoEnquantoATelaPergunta)
{
    struct RoteiroComPausa : nivotest::Roteiro {
        std::function<void()> pausa;
        bool simNao(const QString& t, const QString& c, Icone i, bool p) override
        {
            if (auto f = std::exchange(pausa, nullptr))
                f();
            return nivotest::Roteiro::simNao(t, c, i, p);
        }
    };
    auto comissao = [this](double imovel, const char* corretor) {
        regrasteste::gravar(*this->dm->TblComissao,
                            {{QStringLiteral("Imovel"), imovel},
                             {QStringLiteral("Valor"), QVariant::fromValue(Currency::fromReais(1000))},
                             {QStringLiteral("Finalizado"), false},
                             {QStringLiteral("Data"), agoraDoTeste.date()},
                             {QStringLiteral("Corretor"), QString::fromUtf8(corretor)}});
    };
    comissao(5.0, "Rui");
    comissao(6.0, "Ana");
    TdmDados* const principal = dmDados;
    auto estacaoA = this->criarDm();
    dmDados = principal;
    ASSERT_TRUE(estacaoA->abrirTabelas().isEmpty());
    estacaoA->definirRelogio([] { return agoraDoTeste; });
    db::Table& tA = *estacaoA->TblComissao;
    auto escolha = [] { return comissoes::EscolhaCaixa{comissoes::EscolhaCaixa::Tipo::Escolhido, 1}; };

    TFrmComissoes& f = this->mostrar(new TFrmComissoes);
    f.definirEscolhaCaixa(escolha);
    db::Table& t = *this->dm->TblComissao;
    ASSERT_TRUE(t.locate(QStringLiteral("Corretor"), QStringLiteral("Rui")));
    {
        RoteiroComPausa r;
        r.pausa = [&] {
            nivotest::Roteiro rA;
            rA.sim().sim();
            ASSERT_TRUE(tA.locate(QStringLiteral("Corretor"), QStringLiteral("Rui")));
            EXPECT_EQ(comissoes::pagar(*estacaoA, tA, escolha), comissoes::Resultado::Feito);
        };
        r.sim(QStringLiteral("Confirma o pagamento desta comissão"))
            .sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        f.pagar();
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("Esta comissão já foi paga em outra estação.  Nada "
                                                               "foi gravado.")))
            << r.mensagens()[0].toStdString();
    }
    // One cash entry: 1.000,00 out of box 1.
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 1);
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT SUM(valor) FROM caixa WHERE caixa = 1")).toDouble(), 1000.0);
    // B's screen shows the row paid.
    ASSERT_TRUE(t.locate(QStringLiteral("Corretor"), QStringLiteral("Rui")));
    EXPECT_TRUE(t.campo(campos::Comissao::Finalizado).asBoolean());

    // A splits Ana's 30/70 while B's clerk is at the split question at 50 %.
    ASSERT_TRUE(t.locate(QStringLiteral("Corretor"), QStringLiteral("Ana")));
    digitar(f.percentual(), QStringLiteral("50"));
    {
        RoteiroComPausa r;
        r.pausa = [&] {
            nivotest::Roteiro rA;
            rA.sim();
            ASSERT_TRUE(tA.locate(QStringLiteral("Corretor"), QStringLiteral("Ana")));
            EXPECT_EQ(comissoes::dividir(tA, 30.0), comissoes::Resultado::Feito);
        };
        r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
        f.dividir();
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].startsWith(
            QStringLiteral("Esta comissão foi alterada em outra estação (dividida ou corrigida): a tela mostrava "
                           "R$ 1.000,00 e agora ela é de R$ 300,00.")))
            << r.mensagens()[0].toStdString();
    }
    EXPECT_EQ(this->contar(QStringLiteral("comissao")), 3);
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT SUM(valor) FROM comissao WHERE imovel = 6")).toDouble(),
                     1000.0);
    // The next step: B's grid row is Ana's 300,00 now; split at 50 %.
    ASSERT_TRUE(t.locate(QStringLiteral("Corretor"), QStringLiteral("Ana")));
    EXPECT_EQ(t.campo(campos::Comissao::Valor).asCurrency(), Currency::fromReais(300));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
        f.dividir();
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    EXPECT_EQ(this->contar(QStringLiteral("comissao")), 4);
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT SUM(valor) FROM comissao WHERE imovel = 6")).toDouble(),
                     1000.0);
    EXPECT_DOUBLE_EQ(
        this->valor(QStringLiteral("SELECT valor FROM comissao WHERE corretor = ?"), {QStringLiteral("Ana")})
            .toDouble(),
        150.0);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 1);
}

TYPED_TEST(TelaContas, ExcluirPerguntaEApagaSoComSim)
{
    nivotest::Roteiro r;
    // The bills screen: a bill typed and saved.
    TFrmContas& f = this->mostrar(new TFrmContas);
    this->digitarConta(f, QStringLiteral("120,00"), QStringLiteral("10/02/2025"));
    f.comboImovel()->setEditText(QStringLiteral("7"));
    f.salvar();
    ASSERT_EQ(this->contar(QStringLiteral("contas")), 1);
    r.nao(QStringLiteral("Deseja realmente exlcuir este registro?"));
    f.excluir();
    EXPECT_EQ(this->contar(QStringLiteral("contas")), 1);
    EXPECT_EQ(f.comboImovel()->currentText(), QStringLiteral("7")); // "Não" leaves the screen as it was
    r.sim(QStringLiteral("Deseja realmente exlcuir este registro?"));
    f.excluir();
    EXPECT_EQ(this->contar(QStringLiteral("contas")), 0);
    EXPECT_TRUE(f.comboImovel()->currentText().isEmpty());
    f.excluir(); // an empty ledger: no question at all
    // "Cancelar" drops a typed change.
    f.novo();
    f.cancelar();
    EXPECT_EQ(this->dm->TblContas->state(), db::Estado::Navegacao);

    // The commissions screen.
    regrasteste::gravar(*this->dm->TblComissao,
                        {{QStringLiteral("Imovel"), 5.0},
                         {QStringLiteral("Valor"), QVariant::fromValue(Currency::fromReais(1000))},
                         {QStringLiteral("Finalizado"), false},
                         {QStringLiteral("Data"), agoraDoTeste.date()},
                         {QStringLiteral("Corretor"), QStringLiteral("Rui")}});
    TFrmComissoes& c = this->mostrar(new TFrmComissoes);
    r.nao(QStringLiteral("Deseja realmente excluir este registro?"));
    c.excluir();
    EXPECT_EQ(this->contar(QStringLiteral("comissao")), 1);
    r.sim(QStringLiteral("Deseja realmente excluir este registro?"));
    c.excluir();
    EXPECT_EQ(this->contar(QStringLiteral("comissao")), 0);
    c.excluir();
    EXPECT_TRUE(r.mensagens().isEmpty());
}

} // namespace
