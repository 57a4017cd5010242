// The commissions: the split with the broker's share, the payment with its
// cash entry and the box loop, the filter.
#include "modelo/esquema.h"
#include "modelo/campos.h"
#include "platform/db/erro.h"
#include "platform/db/query.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "rentals/comissoes/comissoes_regras.h"
#include "tests/support/regras_teste.h"

#include <cmath>
#include <functional>
#include <utility>

using namespace regrasteste;
using comissoes::EscolhaCaixa;

namespace {

TEST(DivisaoComissao, PartesArredondadasSomamOTodo)
{
    struct Caso {
        qint64 valor;
        double p;
        qint64 corretor, agencia;
    };
    const Caso casos[] = {{100000, 30, 30000, 70000}, {10000, 33.3333, 3333, 6667}, {1, 50, 1, 0},
                          {99999, 0, 0, 99999},       {99999, 100, 99999, 0},       {10001, 12.5, 1250, 8751}};
    for (const Caso& c : casos) {
        const auto d = comissoes::dividirValor(Currency::fromCentavos(c.valor), c.p);
        EXPECT_EQ(d.corretor, Currency::fromCentavos(c.corretor)) << c.valor << " " << c.p;
        EXPECT_EQ(d.agencia, Currency::fromCentavos(c.agencia)) << c.valor << " " << c.p;
        EXPECT_EQ(d.corretor + d.agencia, Currency::fromCentavos(c.valor));
    }
    EXPECT_FALSE(comissoes::lerPercentual(QStringLiteral("  ")));
    EXPECT_DOUBLE_EQ(*comissoes::lerPercentual(QStringLiteral("12,5")), 12.5);
    EXPECT_TRUE(std::isnan(*comissoes::lerPercentual(QStringLiteral("abc"))));
}

template <typename B>
class ComissoesTeste : public RegrasTeste<B> {
public:
    db::Table& t() { return *this->dm->TblComissao; }
    void comissao(qint64 centavos, const QString& corretor, bool paga = false)
    {
        gravar(t(), {{QStringLiteral("Imovel"), 42.0},
                     {QStringLiteral("Valor"), QVariant::fromValue(Currency::fromCentavos(centavos))},
                     {QStringLiteral("Finalizado"), paga},
                     {QStringLiteral("Data"), QDate(2025, 5, 20)},
                     {QStringLiteral("Corretor"), corretor.isEmpty() ? QVariant() : QVariant(corretor)}});
    }
    struct Linha {
        qint64 centavos;
        QString corretor;
        bool paga;
        QDate data;
        int imovel;
    };
    QList<Linha> linhas()
    {
        QList<Linha> r;
        db::Query q(this->banco(), QStringLiteral("SELECT valor, corretor, finalizado, data, imovel FROM comissao "
                                                  "ORDER BY valor"));
        q.setTipos(*esquema::porTabela(QStringLiteral("Comissao")));
        q.open();
        for (; !q.eof(); q.next())
            r << Linha{q.campo(campos::Comissao::Valor).asCurrency().centavos(),
                       q.campo(campos::Comissao::Corretor).asString(),
                       q.campo(campos::Comissao::Finalizado).asBoolean(), q.campo(campos::Comissao::Data).asDate(),
                       q.campo(campos::Comissao::Imovel).asInteger()};
        return r;
    }
};
TYPED_TEST_SUITE(ComissoesTeste, Backends, NomesBackends);

TYPED_TEST(ComissoesTeste, DividirMilATrintaPorCento)
{
    this->comissao(100000, QStringLiteral("Rui"));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
        EXPECT_EQ(comissoes::dividir(this->t(), 30.0), comissoes::Resultado::Feito);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    const auto l = this->linhas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].centavos, 30000);
    EXPECT_EQ(l[0].corretor, QStringLiteral("Rui"));
    EXPECT_EQ(l[1].centavos, 70000);
    EXPECT_EQ(l[1].corretor, QString());
    EXPECT_FALSE(l[1].paga);
    EXPECT_EQ(l[1].data, QDate(2025, 5, 20));
    EXPECT_EQ(l[1].imovel, 42);
}

TYPED_TEST(ComissoesTeste, DivisaoRecusada)
{
    struct Caso {
        std::optional<double> p;
        QString mensagem;
    };
    const Caso casos[] = {{std::nullopt, QStringLiteral("A porcentagem não pode ser vazia")},
                          {130.0, QStringLiteral("A porcentagem deve estar entre 0 e 100")},
                          {-1.0, QStringLiteral("A porcentagem deve estar entre 0 e 100")},
                          {std::nan(""), QStringLiteral("A porcentagem deve estar entre 0 e 100")}};
    this->comissao(100000, QStringLiteral("Rui"));
    for (const Caso& c : casos) {
        nivotest::Roteiro r;
        r.sim();
        EXPECT_EQ(comissoes::dividir(this->t(), c.p), comissoes::Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{c.mensagem});
    }
    {
        nivotest::Roteiro r;
        r.nao();
        EXPECT_EQ(comissoes::dividir(this->t(), 30.0), comissoes::Resultado::Desistiu);
    }
    this->comissao(5000, QStringLiteral("Ana"), true);
    {
        nivotest::Roteiro r;
        EXPECT_EQ(comissoes::dividir(this->t(), 30.0), comissoes::Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Este registro já foi pago")});
    }
    EXPECT_EQ(this->linhas().size(), 2);
}

TYPED_TEST(ComissoesTeste, PagamentoComLacoDoCaixa)
{
    this->comissao(30000, QStringLiteral("Rui"));
    int vezes = 0;
    auto escolha = [&vezes] {
        // Closed twice without a box, then box 1.
        return ++vezes < 3 ? EscolhaCaixa{} : EscolhaCaixa{EscolhaCaixa::Tipo::Escolhido, 1};
    };
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento desta comissão"))
            .sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        EXPECT_EQ(comissoes::pagar(*this->dm, this->t(), escolha), comissoes::Resultado::Feito);
        EXPECT_EQ(r.mensagens(),
                  (QStringList{QStringLiteral("Informe um caixa válido"), QStringLiteral("Informe um caixa válido")}));
    }
    EXPECT_TRUE(this->linhas()[0].paga);
    db::Query q(this->banco(), QStringLiteral("SELECT conta, descricao, entrada, valor, data, caixa FROM caixa"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo(campos::Caixa::Conta).asString(), QStringLiteral("Lançamentos Gerais"));
    EXPECT_EQ(q.campo(campos::Caixa::Descricao).asString(), QStringLiteral("Lançamento de Comissão Rui"));
    EXPECT_FALSE(q.campo(campos::Caixa::Entrada).asBoolean());
    EXPECT_EQ(q.campo(campos::Caixa::Valor).asCurrency(), Currency::fromReais(300));
    EXPECT_EQ(q.campo(campos::Caixa::Data).asDate(), agoraDoTeste.date());
    {
        nivotest::Roteiro r;
        EXPECT_EQ(comissoes::pagar(*this->dm, this->t(), escolha), comissoes::Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Pagamento já realizado")});
    }
}

TYPED_TEST(ComissoesTeste, AgenciaEntraECancelarNaoLancaNada)
{
    this->comissao(70000, QString());
    {
        // Cancel in the box dialog: nothing posted, still unpaid.
        nivotest::Roteiro r;
        r.sim().sim();
        EXPECT_EQ(comissoes::pagar(*this->dm, this->t(), [] { return EscolhaCaixa{EscolhaCaixa::Tipo::Cancelado}; }),
                  comissoes::Resultado::Cancelado);
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    EXPECT_FALSE(this->linhas()[0].paga);
    {
        nivotest::Roteiro r;
        r.sim().sim();
        EXPECT_EQ(comissoes::pagar(*this->dm, this->t(),
                                   [] {
                                       return EscolhaCaixa{EscolhaCaixa::Tipo::Escolhido, 1};
                                   }),
                  comissoes::Resultado::Feito);
    }
    const QVariant descricao = this->banco().valor(QStringLiteral("SELECT descricao FROM caixa"));
    EXPECT_EQ(descricao.toString().trimmed(), QStringLiteral("Lançamento de Comissão"));
    EXPECT_TRUE(this->banco().valor(QStringLiteral("SELECT entrada FROM caixa")).toBool());
    EXPECT_TRUE(this->linhas()[0].paga);
}

// The scripted dialogs of a station whose clerk, at the first question, waits
// while `pausa` (the other station) acts.
struct RoteiroComPausa : nivotest::Roteiro {
    std::function<void()> pausa;
    bool simNao(const QString& t, const QString& c, Icone i, bool p) override
    {
        if (auto f = std::exchange(pausa, nullptr))
            f();
        return nivotest::Roteiro::simNao(t, c, i, p);
    }
};

const QString kRecusa = QStringLiteral("  Nada foi gravado.  A tela foi atualizada com a comissão como ela está "
                                       "agora: confira-a e, se ainda for preciso, refaça a operação.");
const QString kPagaNaOutra = QStringLiteral("Esta comissão já foi paga em outra estação.") + kRecusa;

EscolhaCaixa caixa1()
{
    return {EscolhaCaixa::Tipo::Escolhido, 1};
}

// Two stations on one database: this test's data module is station B, whose
// screen shows the commission before station A (a second data module) acts.
template <typename B>
class DuasEstacoesComissao : public ComissoesTeste<B> {
public:
    void SetUp() override
    {
        ComissoesTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->comissao(100000, QStringLiteral("Rui"));
        TdmDados* const principal = dmDados;
        estacaoA = this->criarDm();
        dmDados = principal;
        ASSERT_TRUE(estacaoA->abrirTabelas().isEmpty());
        estacaoA->definirRelogio([] { return agoraDoTeste; });
        ASSERT_TRUE(this->t().first());
        ASSERT_TRUE(tA().first());
    }
    db::Table& tA() { return *estacaoA->TblComissao; }
    // Station A pays the commission with the cash entry in box 1.
    void aPaga()
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento desta comissão"))
            .sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        EXPECT_EQ(comissoes::pagar(*estacaoA, tA(), caixa1), comissoes::Resultado::Feito);
    }
    void aDivide(double p)
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
        EXPECT_EQ(comissoes::dividir(tA(), p), comissoes::Resultado::Feito);
    }
    // The cash book: entries and the balance (inflows minus outflows), in cents.
    QList<qint64> lancamentos()
    {
        QList<qint64> r;
        db::Query q(this->banco(), QStringLiteral("SELECT valor, entrada FROM caixa ORDER BY codigo"));
        q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
        q.open();
        for (; !q.eof(); q.next()) {
            const qint64 c = q.campo(campos::Caixa::Valor).asCurrency().centavos();
            r << (q.campo(campos::Caixa::Entrada).asBoolean() ? c : -c);
        }
        return r;
    }
    std::unique_ptr<TdmDados> estacaoA;
};
TYPED_TEST_SUITE(DuasEstacoesComissao, Backends, NomesBackends);

// A pays while B's clerk is at "Confirma o pagamento desta comissão": B's
// payment is refused, one cash entry of 1.000,00 (the box at -1.000,00); B's
// screen then shows it paid and a second "Comissão Paga" says so.
TYPED_TEST(DuasEstacoesComissao, PagaPelaOutraEstacaoDuranteAsPerguntas)
{
    RoteiroComPausa r;
    r.pausa = [this] { this->aPaga(); };
    r.sim(QStringLiteral("Confirma o pagamento desta comissão"))
        .sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
    EXPECT_EQ(comissoes::pagar(*this->dm, this->t(), caixa1), comissoes::Resultado::Recusado);
    EXPECT_EQ(r.mensagens(), QStringList{kPagaNaOutra});
    EXPECT_EQ(this->lancamentos(), QList<qint64>{-100000});
    const auto l = this->linhas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].centavos, 100000);
    EXPECT_TRUE(l[0].paga);
    // B's screen, read again, shows the row paid: the next step is told so.
    EXPECT_TRUE(this->t().campo(campos::Comissao::Finalizado).asBoolean());
    nivotest::Roteiro r2;
    EXPECT_EQ(comissoes::pagar(*this->dm, this->t(), caixa1), comissoes::Resultado::Recusado);
    EXPECT_EQ(r2.mensagens(), QStringList{QStringLiteral("Pagamento já realizado")});
    EXPECT_EQ(this->lancamentos().size(), 1);
}

// A splits 30/70 while B's clerk is at "Deseja realmente dividir esta
// comissão" at 50 %: B is refused with what changed, the rows add up to
// 1.000,00; B's screen then shows 300,00 with the broker, and splitting that
// at 50 % works (150,00 and 150,00 beside A's 700,00).
TYPED_TEST(DuasEstacoesComissao, DivididaPelaOutraEstacaoDuranteAPergunta)
{
    {
        RoteiroComPausa r;
        r.pausa = [this] { this->aDivide(30.0); };
        r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
        EXPECT_EQ(comissoes::dividir(this->t(), 50.0), comissoes::Resultado::Recusado);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Esta comissão foi alterada em outra estação (dividida ou corrigida): a "
                                             "tela mostrava R$ 1.000,00 e agora ela é de R$ 300,00.") +
                              kRecusa});
    }
    auto l = this->linhas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].centavos + l[1].centavos, 100000);
    EXPECT_EQ(l[0].centavos, 30000);
    EXPECT_EQ(l[0].corretor, QStringLiteral("Rui"));
    EXPECT_EQ(l[1].centavos, 70000);
    EXPECT_EQ(l[1].corretor, QString());

    // The clerk's next step on B: the row as it is now, split at 50 %.
    ASSERT_TRUE(this->t().locate(QStringLiteral("Corretor"), QStringLiteral("Rui")));
    EXPECT_EQ(this->t().campo(campos::Comissao::Valor).asCurrency(), Currency::fromReais(300));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
        EXPECT_EQ(comissoes::dividir(this->t(), 50.0), comissoes::Resultado::Feito);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    l = this->linhas();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].centavos, 15000);
    EXPECT_EQ(l[1].centavos, 15000);
    EXPECT_EQ(l[2].centavos, 70000);
    EXPECT_EQ(l[0].centavos + l[1].centavos + l[2].centavos, 100000);
    EXPECT_TRUE(this->lancamentos().isEmpty());
}

// A pays while B's clerk is at the split's question: the split is refused
// (no 700,00 row appears beside the 1.000,00 paid), one cash entry.
TYPED_TEST(DuasEstacoesComissao, DivisaoDepoisQueAOutraEstacaoPagou)
{
    RoteiroComPausa r;
    r.pausa = [this] { this->aPaga(); };
    r.sim(QStringLiteral("Deseja realmente dividir esta comissão"));
    EXPECT_EQ(comissoes::dividir(this->t(), 30.0), comissoes::Resultado::Recusado);
    EXPECT_EQ(r.mensagens(), QStringList{kPagaNaOutra});
    const auto l = this->linhas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].centavos, 100000);
    EXPECT_TRUE(l[0].paga);
    EXPECT_EQ(this->lancamentos(), QList<qint64>{-100000});
    // B's screen shows it paid: a new split is refused before any question.
    nivotest::Roteiro r2;
    EXPECT_EQ(comissoes::dividir(this->t(), 30.0), comissoes::Resultado::Recusado);
    EXPECT_EQ(r2.mensagens(), QStringList{QStringLiteral("Este registro já foi pago")});
}

// A sale commission stored with more than two decimals (10,005) is paid in
// cents: the cash entry and the row both 10,01; split, its shares are cents
// that add up to 10,01.
TYPED_TEST(ComissoesTeste, ComissaoDeVendaPagaEDivididaEmCentavos)
{
    const Currency fracionada = *Currency::parse(u"10,005");
    gravar(this->t(), {{QStringLiteral("Imovel"), 42.0},
                       {QStringLiteral("Valor"), QVariant::fromValue(fracionada)},
                       {QStringLiteral("Finalizado"), false},
                       {QStringLiteral("Data"), QDate(2025, 5, 20)},
                       {QStringLiteral("Corretor"), QStringLiteral("Rui")}});
    gravar(this->t(), {{QStringLiteral("Imovel"), 43.0},
                       {QStringLiteral("Valor"), QVariant::fromValue(fracionada)},
                       {QStringLiteral("Finalizado"), false},
                       {QStringLiteral("Data"), QDate(2025, 5, 20)},
                       {QStringLiteral("Corretor"), QStringLiteral("Ana")}});
    ASSERT_TRUE(this->t().locate(QStringLiteral("Corretor"), QStringLiteral("Rui")));
    {
        nivotest::Roteiro r;
        r.sim().sim();
        EXPECT_EQ(comissoes::pagar(*this->dm, this->t(), caixa1), comissoes::Resultado::Feito);
    }
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 1);
    db::Query q(this->banco(), QStringLiteral("SELECT valor FROM caixa"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo(campos::Caixa::Valor).asCurrency(), *Currency::parse(u"10,01"));
    db::Query c(this->banco(), QStringLiteral("SELECT valor FROM comissao WHERE corretor = ?"));
    c.setTipos(*esquema::porTabela(QStringLiteral("Comissao")));
    c.addBindValue(QStringLiteral("Rui"));
    c.open();
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.campo(campos::Comissao::Valor).asCurrency(), *Currency::parse(u"10,01"));

    ASSERT_TRUE(this->t().locate(QStringLiteral("Corretor"), QStringLiteral("Ana")));
    {
        nivotest::Roteiro r;
        r.sim();
        EXPECT_EQ(comissoes::dividir(this->t(), 50.0), comissoes::Resultado::Feito);
    }
    db::Query d(this->banco(), QStringLiteral("SELECT valor FROM comissao WHERE imovel = ? ORDER BY valor"));
    d.setTipos(*esquema::porTabela(QStringLiteral("Comissao")));
    d.addBindValue(43.0);
    d.open();
    QList<Currency> partes;
    for (; !d.eof(); d.next())
        partes << d.campo(campos::Comissao::Valor).asCurrency();
    EXPECT_EQ(partes, (QList<Currency>{*Currency::parse(u"5,00"), *Currency::parse(u"5,01")}));
}

TYPED_TEST(ComissoesTeste, FiltroComPagaVaziaIgnoraOEstado)
{
    this->comissao(100, QStringLiteral("Rui"));
    this->comissao(200, QStringLiteral("Rui"), true);
    this->comissao(300, QStringLiteral("Ana"));
    db::Table& t = this->t();
    auto contagem = [&](const comissoes::FiltroComissoes& f) {
        t.setFiltro(comissoes::filtroComissoes(f));
        return t.recordCount();
    };
    comissoes::FiltroComissoes f{QDate(2025, 5, 1), QDate(2025, 5, 31)};
    EXPECT_EQ(contagem(f), 3);
    f.paga = false;
    EXPECT_EQ(contagem(f), 2);
    f.corretor = QStringLiteral("Rui");
    EXPECT_EQ(contagem(f), 1);
    f = {QDate(2025, 5, 21), QDate(2025, 5, 31)};
    EXPECT_EQ(contagem(f), 0);
}

} // namespace
