// The cash screen's computations: calendar, balances, pick lists, the
// chart's type and category, and the two reports' rows.
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "rentals/caixa/caixa_regras.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/caixa/lancamento_regras.h"
#include "tests/support/regras_teste.h"

#include <algorithm>

using namespace regrasteste;

namespace {

TEST(CalendarioCaixa, AnoBissextoEDiasNoMes)
{
    struct Caso {
        int ano, mes, dias;
    };
    const Caso casos[] = {{2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28},  {2000, 2, 29}, {1900, 2, 28},
                          {2025, 1, 31}, {2025, 4, 30}, {2025, 12, 31}, {2025, 13, 0}, {2025, 0, 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(caixa::DiasNoMes(c.ano, c.mes), c.dias) << c.ano << "/" << c.mes;
    EXPECT_TRUE(caixa::AnoBissexto(2024));
    EXPECT_FALSE(caixa::AnoBissexto(2100));
    EXPECT_TRUE(caixa::AnoBissexto(2400));
    // The monthly sums' range.
    EXPECT_EQ(caixa::mesDe(QDate(2024, 2, 10)), std::make_pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(caixa::mesDe(QDate(2100, 2, 10)), std::make_pair(QDate(2100, 2, 1), QDate(2100, 2, 28)));
}

// Money on the cash screen always with its cents and the thousands marked
// ("R$ 2756" was shown for R$ 2.756,00).
TEST(CalendarioCaixa, TextosDosSaldosSempreComCentavos)
{
    EXPECT_EQ(caixa::textoMensal(Currency::fromReais(2756)), QStringLiteral("Caixa Mensal: R$ 2.756,00"));
    EXPECT_EQ(caixa::textoDiario(Currency()), QStringLiteral("Caixa Diário: R$ 0,00"));
    EXPECT_EQ(caixa::textoDiario(Currency::fromCentavos(30050)), QStringLiteral("Caixa Diário: R$ 300,50"));
    EXPECT_EQ(caixa::textoMensal(Currency::fromReais(1234)), QStringLiteral("Caixa Mensal: R$ 1.234,00"));
    EXPECT_EQ(caixa::textoMensalTodos(Currency::fromCentavos(-5025)),
              QStringLiteral("Somatório dos Caixas (mensal): R$ -50,25"));
    // Four decimals stored, rounded to cents when shown.
    EXPECT_EQ(caixa::textoTotal(Currency::fromRaw(12346)), QStringLiteral("Total do caixa: R$ 1,23"));
    EXPECT_EQ(caixa::textoCurto(Currency()), QStringLiteral("0"));
}

TEST(CalendarioCaixa, PeriodoAnteriorDaMovimentacao)
{
    EXPECT_EQ(caixa::periodoAnterior(QDate(2025, 3, 10), QDate(2025, 4, 20)),
              std::make_pair(QDate(2025, 2, 1), QDate(2025, 3, 31)));
    EXPECT_EQ(caixa::periodoAnterior(QDate(2025, 1, 5), QDate(2025, 1, 20)),
              std::make_pair(QDate(2024, 12, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(caixa::periodoAnterior(QDate(2024, 3, 1), QDate(2024, 3, 31)),
              std::make_pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
}

template <typename B>
class CaixaRegrasTeste : public RegrasTeste<B> {
public:
    void lancar(const QDate& data, int caixa, qint64 centavos, bool entrada, const QString& conta = {},
                std::optional<int> fornecedor = std::nullopt)
    {
        ASSERT_TRUE(caixa::lancar(*this->dm, {.data = data,
                                              .caixa = caixa,
                                              .conta = QStringLiteral("Teste"),
                                              .descricao = conta.isEmpty() ? QStringLiteral("Diversos") : conta,
                                              .valor = Currency::fromCentavos(centavos),
                                              .entrada = entrada,
                                              .fornecedor = fornecedor}));
    }
    void caixas()
    {
        this->banco().executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Banco")});
    }
};
TYPED_TEST_SUITE(CaixaRegrasTeste, Backends, NomesBackends);

TYPED_TEST(CaixaRegrasTeste, SaldosPorSomasNosIntervalos)
{
    nivotest::Roteiro r;
    const QDate dia(2024, 2, 15);
    this->lancar(dia, 1, 10000, true);
    this->lancar(dia, 1, 25050, true);
    this->lancar(dia, 1, 5000, false);
    this->lancar(dia, 2, 99900, true);                // another box
    this->lancar(QDate(2024, 2, 29), 1, 1000, false); // the month's last day
    this->lancar(QDate(2024, 2, 1), 2, 500, false);   // first day, other box
    this->lancar(QDate(2024, 3, 1), 1, 70000, true);  // next month
    this->lancar(QDate(2023, 12, 31), 1, 2000, true); // long ago

    const caixa::Saldos s = caixa::calcularSaldos(this->banco(), dia, 1);
    ASSERT_TRUE(s.diario && s.mensal && s.mensalTodos && s.total);
    EXPECT_EQ(caixa::textoDiario(*s.diario), QStringLiteral("Caixa Diário: R$ 300,50"));
    EXPECT_EQ(*s.mensal, Currency::fromCentavos(10000 + 25050 - 5000 - 1000));
    EXPECT_EQ(*s.mensalTodos, Currency::fromCentavos(10000 + 25050 - 5000 + 99900 - 1000 - 500));
    EXPECT_EQ(*s.total, Currency::fromCentavos(10000 + 25050 - 5000 - 1000 + 70000 + 2000));

    // No box chosen: only the sum of every box can be computed.
    const caixa::Saldos semCaixa = caixa::calcularSaldos(this->banco(), dia, std::nullopt);
    EXPECT_FALSE(semCaixa.diario);
    EXPECT_FALSE(semCaixa.mensal);
    EXPECT_FALSE(semCaixa.total);
    EXPECT_EQ(semCaixa.mensalTodos, s.mensalTodos);
    // An empty day of an empty box is zero, not missing.
    EXPECT_EQ(caixa::calcularSaldos(this->banco(), QDate(2030, 1, 1), 7).diario, Currency());

    // The box's all-time total is read from an index alone, not from every
    // entry of the table (the date change on a book of 100,000 entries).
    db::Database& b = this->banco();
    QStringList comandos;
    b.setRastreio([&comandos](const QString& sql) { comandos << sql; });
    caixa::calcularSaldos(b, dia, 1);
    b.setRastreio(nullptr);
    const auto total = std::find_if(comandos.begin(), comandos.end(), [](const QString& sql) {
        return sql.contains(QLatin1String("FROM caixa")) && sql.contains(QLatin1String("caixa = ?")) &&
               !sql.contains(QLatin1String("data >="));
    });
    ASSERT_NE(total, comandos.end()) << comandos.join(QLatin1Char('\n')).toStdString();
    QStringList passos;
    const auto lerPlano = [&passos](db::Query& plano) {
        plano.openAll();
        for (; !plano.eof(); plano.next())
            passos << plano.field(plano.fieldCount() - 1).asString();
    };
    if (b.ehPostgres()) {
        // The server plans a prepared statement; its values (an entry, an
        // exit, box 1) go with the EXECUTE.
        QString comando = *total;
        for (int i = 1; comando.contains(QLatin1Char('?')); ++i)
            comando.replace(comando.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(i));
        b.executar(QStringLiteral("SET enable_seqscan = off")); // the planner's choice on a table of a few rows
        b.executar(QStringLiteral("PREPARE plano_total (boolean, boolean, double precision) AS ") + comando);
        db::Query plano(b, QStringLiteral("EXPLAIN EXECUTE plano_total (true, false, 1)"));
        lerPlano(plano);
        b.executar(QStringLiteral("DEALLOCATE plano_total"));
        b.executar(QStringLiteral("RESET enable_seqscan"));
    } else {
        db::Query plano(b, QStringLiteral("EXPLAIN QUERY PLAN ") + *total);
        for (const QVariant& v : QVariantList{true, false, 1.0})
            plano.addBindValue(v);
        lerPlano(plano);
    }
    const QString texto = passos.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QLatin1String("caixa__porcaixa"))) << texto.toStdString();
    if (!b.ehPostgres()) {
        EXPECT_TRUE(texto.contains(QLatin1String("COVERING INDEX"))) << texto.toStdString();
    }
}

TYPED_TEST(CaixaRegrasTeste, ListasEContaDoPlano)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO categoria (nome) VALUES (?)"), {QStringLiteral("Despesas")});
    b.executar(QStringLiteral("INSERT INTO categoria (nome) VALUES (?)"), {QStringLiteral("Receitas")});
    const QString ins = QStringLiteral("INSERT INTO plano (nome, entrada, categoria) VALUES (?, ?, ?)");
    b.executar(ins, {QStringLiteral("Luz"), false, QStringLiteral("Despesas")});
    b.executar(ins, {QStringLiteral("Aluguel"), true, QStringLiteral("Receitas")});
    b.executar(ins, {QStringLiteral("Luz"), false, QStringLiteral("Contas")});
    EXPECT_EQ(caixa::nomesPlano(b),
              (QStringList{QStringLiteral("Luz"), QStringLiteral("Aluguel"), QStringLiteral("Luz")}));
    EXPECT_EQ(caixa::nomesCategoria(b), (QStringList{QStringLiteral("Despesas"), QStringLiteral("Receitas")}));
    const auto aluguel = caixa::contaDoPlano(b, QStringLiteral("Aluguel"));
    ASSERT_TRUE(aluguel);
    EXPECT_TRUE(aluguel->entrada);
    EXPECT_EQ(aluguel->categoria, QStringLiteral("Receitas"));
    // Every row of that name copies in turn: the last one stands.
    const auto luz = caixa::contaDoPlano(b, QStringLiteral("Luz"));
    ASSERT_TRUE(luz);
    EXPECT_FALSE(luz->entrada);
    EXPECT_EQ(luz->categoria, QStringLiteral("Contas"));
    // Exact names only.
    EXPECT_FALSE(caixa::contaDoPlano(b, QStringLiteral("luz")));
    EXPECT_FALSE(caixa::contaDoPlano(b, QString()));
}

TYPED_TEST(CaixaRegrasTeste, DetalhamentoComSubtotaisESaidasPeloTipo)
{
    nivotest::Roteiro r;
    this->caixas();
    this->banco().executar(QStringLiteral("INSERT INTO fornecedores (fornecedor) VALUES (?)"),
                           {QStringLiteral("Copel")});
    this->lancar(QDate(2025, 3, 2), 1, 10000, true, QStringLiteral("Aluguel"));
    this->lancar(QDate(2025, 3, 2), 1, 2000, false, QStringLiteral("Luz"), 1);
    this->lancar(QDate(2025, 3, 5), 2, 5000, false, QStringLiteral("Água"));
    this->lancar(QDate(2025, 3, 9), 1, 1000, true, QStringLiteral("Taxa"));
    this->lancar(QDate(2025, 4, 1), 1, 77700, true, QStringLiteral("Fora"));

    caixa::FiltroRelatorio f{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    const caixa::Detalhamento d = caixa::detalhamento(this->banco(), f);
    ASSERT_EQ(d.linhas.size(), 4);
    EXPECT_EQ(d.linhas[0].descricao, QStringLiteral("Aluguel"));
    EXPECT_TRUE(d.linhas[0].subtotal.isEmpty());
    EXPECT_TRUE(d.linhas[1].subtotal.isEmpty());
    EXPECT_EQ(d.linhas[1].fornecedor, QStringLiteral("Copel"));
    EXPECT_EQ(d.linhas[2].subtotal, QStringLiteral("Subtotal: R$ 80,00"));
    EXPECT_EQ(d.linhas[2].caixa, QStringLiteral("Banco"));
    EXPECT_EQ(d.linhas[3].subtotal, QStringLiteral("Subtotal: R$ 30,00"));
    EXPECT_EQ(d.periodo.entradas, Currency::fromReais(110));
    EXPECT_EQ(d.periodo.saidas, Currency::fromReais(70));
    EXPECT_EQ(d.acumulado.entradas, Currency::fromReais(887));

    // The filters: type, box, supplier.
    f.tipo = caixa::TipoFiltro::Saida;
    EXPECT_EQ(caixa::detalhamento(this->banco(), f).linhas.size(), 2);
    f.caixa = 1;
    EXPECT_EQ(caixa::detalhamento(this->banco(), f).linhas.size(), 1);
    f = {QDate(2025, 3, 1), QDate(2025, 3, 31)};
    f.fornecedor = 1;
    ASSERT_EQ(caixa::detalhamento(this->banco(), f).linhas.size(), 1);
}

TYPED_TEST(CaixaRegrasTeste, MovimentacaoComparaComOsMesesAnteriores)
{
    nivotest::Roteiro r;
    this->lancar(QDate(2025, 3, 12), 1, 10000, true, QStringLiteral("Aluguel"));
    this->lancar(QDate(2025, 4, 2), 1, 5000, true, QStringLiteral("Aluguel"));
    this->lancar(QDate(2025, 4, 20), 1, 3000, false, QStringLiteral("Luz"));
    this->lancar(QDate(2025, 4, 21), 1, 99900, false, QStringLiteral("Fora do período"));
    // The previous whole months 01/02 to 31/03.
    this->lancar(QDate(2025, 2, 1), 1, 1000, true);
    this->lancar(QDate(2025, 3, 9), 1, 400, false);
    this->lancar(QDate(2025, 1, 31), 1, 88800, true);
    this->lancar(QDate(2025, 3, 15), 2, 7000, true); // another box

    caixa::FiltroRelatorio f{QDate(2025, 3, 10), QDate(2025, 4, 20)};
    f.caixa = 1;
    const caixa::Movimentacao m = caixa::movimentacao(this->banco(), f);
    ASSERT_EQ(m.linhas.size(), 2);
    EXPECT_EQ(m.linhas[0].historico, QStringLiteral("Aluguel"));
    EXPECT_EQ(m.linhas[0].valor, Currency::fromReais(150));
    EXPECT_EQ(m.linhas[1].historico, QStringLiteral("Luz"));
    EXPECT_FALSE(m.linhas[1].entrada);
    EXPECT_EQ(m.periodo.geral(), Currency::fromReais(120));
    EXPECT_EQ(m.anteriorDe, QDate(2025, 2, 1));
    EXPECT_EQ(m.anteriorAte, QDate(2025, 3, 31));
    EXPECT_EQ(m.anterior.entradas, Currency::fromReais(110));
    EXPECT_EQ(m.anterior.saidas, Currency::fromReais(4));
}

} // namespace
