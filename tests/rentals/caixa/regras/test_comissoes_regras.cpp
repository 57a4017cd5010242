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
