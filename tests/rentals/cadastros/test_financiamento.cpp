// The financing of a property on both backends: the plan generated from the
// last day of a month, the payment with its cash entry (and never twice), the
// amortisation from the last instalments and spread to the cent, the
// readjustment of one property or of all, the refusals that change nothing;
// then the same through the property screen's "Financiamento" tab.
#include "modelo/dm.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/navegador.h"
#include "rentals/imoveis/financiamento.h"
#include "rentals/imoveis/financiamento_regras.h"
#include "rentals/imoveis/imoveis.h"
#include "tests/rentals/cadastros/cadastros_teste.h"
#include "tests/support/roteiro.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace cadteste;
using configteste::clicar;
using financiamento::Resultado;

namespace {

const QString Invalido = QStringLiteral("Valor informado é inválido.  Refaça a operação");
const QString ConfirmaGerar = QStringLiteral("Confirma a geração das parcelas de financiamento deste imóvel?");
const QString ConfirmaPagar = QStringLiteral("Confirma o pagamento desta parcela?");
const QString ConfirmaAmortizar = QStringLiteral("Confirma a amortização deste financiamento?");
const QString ConfirmaReajuste = QStringLiteral("Confirma o reajuste das parcelas em aberto?");
const QString PerguntaEntradas = QStringLiteral("Aplicar o reajuste também nas parcelas de entrada?");
const QString PerguntaReajustarAntes = QStringLiteral("Deseja reajustar as parcelas antes de amortizar?");
const QString PerguntaModo =
    QStringLiteral("Deseja amortizar as últimas parcelas ou diminuir o valor entre todas abertas?\n"
                   "SIM = Amortizar últimas\nNÃO = Diminuir valor");

class SeletorFixo : public ISelecaoCaixa {
public:
    explicit SeletorFixo(std::optional<int> caixa) : m_caixa(caixa) {}
    std::optional<int> escolher(std::optional<int> inicial) override
    {
        EXPECT_FALSE(inicial.has_value()); // no box preselected
        ++vezes;
        return m_caixa;
    }
    int vezes = 0;

private:
    std::optional<int> m_caixa;
};

Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

} // namespace

template <typename B>
class Financiamento : public CadastrosTeste<B> {
public:
    // Rows straight into the table: value, paid, down payment.
    void parcelas(int imovel, const QList<std::tuple<const char*, bool, bool>>& linhas)
    {
        int k = 0;
        for (const auto& [valor, pago, entrada] : linhas) {
            ++k;
            this->banco().executar(QStringLiteral("INSERT INTO financiamento (imovel, parcela, valor, vencimento, "
                                                  "pago, entrada) VALUES (?, ?, ?, ?, ?, ?)"),
                                   {imovel, QStringLiteral("%1/%2").arg(k).arg(linhas.size()),
                                    QVariant::fromValue(reais(valor)), QDate(2023, k, 10), pago, entrada});
        }
    }
    // "parcela valor vencimento pago entrada" per row of a property, in code order.
    QStringList linhas(int imovel)
    {
        db::Query q(this->banco(), QStringLiteral("SELECT parcela, valor, vencimento, pago, entrada FROM "
                                                  "financiamento WHERE imovel = ? ORDER BY codigo"));
        q.setTipos(this->dm->TblFinanciamento->definicao());
        q.addBindValue(imovel);
        q.openAll();
        QStringList r;
        for (qint64 i = 0; i < q.recordCount(); ++i) {
            q.moveTo(i);
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.campo(campos::financiamento::Parcela).asString(),
                          q.campo(campos::financiamento::Valor).asCurrency().toString(),
                          q.campo(campos::financiamento::Vencimento).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                          q.campo(campos::financiamento::Pago).asBoolean() ? QStringLiteral("Sim")
                                                                           : QStringLiteral("Não"),
                          q.campo(campos::financiamento::Entrada).asBoolean() ? QStringLiteral("Sim")
                                                                              : QStringLiteral("Não"));
        }
        return r;
    }
    QStringList valores(int imovel)
    {
        QStringList r;
        for (const QString& l : linhas(imovel))
            r << l.section(QLatin1Char(' '), 1, 1);
        return r;
    }
    qint64 codigoDa(int imovel, const QString& parcela)
    {
        return this
            ->valor(QStringLiteral("SELECT codigo FROM financiamento WHERE imovel = ? AND parcela = ?"),
                    {imovel, parcela})
            .toLongLong();
    }
    int lancamentos() { return regrasteste::contar(this->banco(), QStringLiteral("caixa")); }
    SeletorFixo& seletor(std::optional<int> caixa)
    {
        auto s = std::make_unique<SeletorFixo>(caixa);
        SeletorFixo& r = *s;
        this->dm->definirSelecaoCaixa(std::move(s));
        return r;
    }
    void roteiroGerar(nivotest::Roteiro& r, const QString& valor, const QString& n, const QString& data)
    {
        r.sim(ConfirmaGerar)
            .digitar(valor, QStringLiteral("Informe o valor de cada parcela"))
            .digitar(n, QStringLiteral("Informe o número total de parcelas"))
            .digitar(data, QStringLiteral("Informe a data do primeiro vencimento"));
    }
};
TYPED_TEST_SUITE(Financiamento, Backends, NomesBackends);

TEST(FinanciamentoContas, DivisaoSomaExatamente)
{
    struct Caso {
        const char* total;
        int n;
        QStringList partes;
    };
    const Caso casos[] = {
        {"100,00", 3, {"33,34", "33,33", "33,33"}},
        {"100,00", 4, {"25,00", "25,00", "25,00", "25,00"}},
        {"0,05", 3, {"0,02", "0,02", "0,01"}},
        {"0,01", 2, {"0,01", "0,00"}},
        {"1.000,00", 7, {"142,86", "142,86", "142,86", "142,86", "142,86", "142,85", "142,85"}},
    };
    for (const Caso& c : casos) {
        const QList<Currency> p = financiamento::dividir(reais(c.total), c.n);
        QStringList textos;
        Currency soma;
        for (Currency x : p) {
            textos << x.toString();
            soma += x;
        }
        EXPECT_EQ(textos.join(u' ').toStdString(), c.partes.join(u' ').toStdString()) << c.total;
        EXPECT_EQ(soma, reais(c.total)) << c.total;
    }
    EXPECT_TRUE(financiamento::dividir(reais("10,00"), 0).isEmpty());
}

// The readjustment is not rounded to cents: the amount keeps the currency's
// four decimals (1.001,00 + 12,5 % is 1.126,125, shown 1.126,13).
TEST(FinanciamentoContas, ReajusteSemArredondarAosCentavos)
{
    struct Caso {
        const char* valor;
        double p;
        const char* esperado;
    };
    const Caso casos[] = {{"1.001,00", 12.5, "1.126,125"},     {"1.000,00", 10, "1.100,00"},
                          {"1.000,00", 3.33333, "1.033,3333"}, {"333,33", 1, "336,6633"},
                          {"1.000,00", -10, "900,00"},         {"1.000,00", 0, "1.000,00"}};
    for (const Caso& c : casos)
        EXPECT_EQ(financiamento::reajustado(reais(c.valor), c.p).raw(), reais(c.esperado).raw()) << c.valor;
}

TEST(FinanciamentoContas, PlanoDoUltimoDiaDoMesEEntradasLidas)
{
    const auto plano = financiamento::planoParcelas(reais("1.000,00"), 4, QDate(2023, 1, 31));
    ASSERT_EQ(plano.size(), 4);
    EXPECT_EQ(plano[0].vencimento, QDate(2023, 1, 31));
    EXPECT_EQ(plano[1].vencimento, QDate(2023, 2, 28));
    EXPECT_EQ(plano[2].vencimento, QDate(2023, 3, 28)); // a day clamped once stays clamped
    EXPECT_EQ(plano[3].vencimento, QDate(2023, 4, 28));
    EXPECT_EQ(plano[3].parcela.toStdString(), "4/4");
    EXPECT_TRUE(financiamento::planoParcelas(reais("1,00"), 0, QDate(2023, 1, 1)).isEmpty());

    EXPECT_EQ(financiamento::lerValor(QStringLiteral("1.000,50")), reais("1.000,50"));
    EXPECT_FALSE(financiamento::lerValor(QStringLiteral("mil")));
    EXPECT_EQ(financiamento::lerQuantidade(QStringLiteral(" 12 ")), 12);
    for (const char* t : {"0", "-3", "2,5", "", "x"})
        EXPECT_FALSE(financiamento::lerQuantidade(QString::fromLatin1(t))) << t;
    EXPECT_EQ(financiamento::lerVencimento(QStringLiteral("31/01/2023")), QDate(2023, 1, 31));
    EXPECT_FALSE(financiamento::lerVencimento(QStringLiteral("31/02/2023")));
    EXPECT_EQ(financiamento::lerPercentual(QStringLiteral("2,5")), 2.5);
    EXPECT_FALSE(financiamento::lerPercentual(QStringLiteral("dez")));
}

TYPED_TEST(Financiamento, GeraTresParcelasDoUltimoDiaDoMes)
{
    this->parcelas(8, {{"50,00", false, false}});
    {
        nivotest::Roteiro r;
        this->roteiroGerar(r, QStringLiteral("1.000,00"), QStringLiteral("3"), QStringLiteral("31/01/2023"));
        EXPECT_EQ(financiamento::gerar(*this->dm, 7), Resultado::Feito);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Financiamento gerado com sucesso")});
    }
    EXPECT_EQ(this->linhas(7), (QStringList{QStringLiteral("1/3 1.000,00 31/01/2023 Não Não"),
                                            QStringLiteral("2/3 1.000,00 28/02/2023 Não Não"),
                                            QStringLiteral("3/3 1.000,00 28/03/2023 Não Não")}));
    EXPECT_EQ(this->linhas(8).size(), 1);
    // Each row written is in the action log, as a save through the table object is.
    QStringList log;
    for (const auto& l : this->log(QStringLiteral("TblFinanciamento")))
        log << l.operacao + QLatin1Char(' ') + l.campo1 + QLatin1Char(' ') + l.campo2;
    EXPECT_EQ(log, (QStringList{QStringLiteral("Salvar 7 1/3"), QStringLiteral("Salvar 7 2/3"),
                                QStringLiteral("Salvar 7 3/3")}));
    // Generating again adds a second plan: the rows already there stay.
    {
        nivotest::Roteiro r;
        this->roteiroGerar(r, QStringLiteral("200"), QStringLiteral("1"), QStringLiteral("10/05/2023"));
        EXPECT_EQ(financiamento::gerar(*this->dm, 7), Resultado::Feito);
    }
    EXPECT_EQ(this->linhas(7).size(), 4);
    EXPECT_EQ(this->linhas(7).last().toStdString(), "1/1 200,00 10/05/2023 Não Não");
}

TYPED_TEST(Financiamento, GerarComRespostaIlegivelNaoGravaNada)
{
    struct Caso {
        const char* valor;
        const char* n;
        const char* data; // nullptr: not asked
    };
    const Caso casos[] = {{"mil reais", nullptr, nullptr}, {"-10,00", nullptr, nullptr},  {"100,00", "0", nullptr},
                          {"100,00", "três", nullptr},     {"100,00", "3", "31/02/2023"}, {"100,00", "3", "amanhã"}};
    for (const Caso& c : casos) {
        nivotest::Roteiro r;
        r.sim(ConfirmaGerar).digitar(QString::fromUtf8(c.valor));
        if (c.n)
            r.digitar(QString::fromUtf8(c.n));
        if (c.data)
            r.digitar(QString::fromUtf8(c.data));
        EXPECT_EQ(financiamento::gerar(*this->dm, 7), Resultado::Recusado) << c.valor;
        EXPECT_EQ(r.mensagens(), QStringList{Invalido}) << c.valor;
    }
    {
        nivotest::Roteiro r;
        r.nao(ConfirmaGerar);
        EXPECT_EQ(financiamento::gerar(*this->dm, 7), Resultado::Desistiu);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    EXPECT_TRUE(this->linhas(7).isEmpty());
}

TYPED_TEST(Financiamento, PagamentoLancaNoCaixaUmaVezSo)
{
    this->parcelas(7, {{"1.000,00", false, false}, {"1.000,00", false, false}});
    SeletorFixo& s = this->seletor(2);
    const qint64 primeira = this->codigoDa(7, QStringLiteral("1/2"));
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaPagar);
        EXPECT_EQ(financiamento::pagar(*this->dm, 7, primeira), Resultado::Feito);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    EXPECT_EQ(s.vezes, 1);
    EXPECT_EQ(this->linhas(7).first().toStdString(), "1/2 1.000,00 10/01/2023 Sim Não");
    ASSERT_EQ(this->lancamentos(), 1);
    db::Query q(this->banco(), QStringLiteral("SELECT descricao, valor, entrada, data, caixa FROM caixa"));
    q.setTipos(this->dm->TblCaixa->definicao());
    q.openAll();
    q.first();
    EXPECT_EQ(q.campo(campos::Caixa::Descricao).asString().toStdString(),
              "Pagamento de Financiamento - Imóvel: 7 - Parcela: 1/2");
    EXPECT_EQ(q.campo(campos::Caixa::Valor).asCurrency(), reais("1.000,00"));
    EXPECT_TRUE(q.campo(campos::Caixa::Entrada).asBoolean());
    EXPECT_EQ(q.campo(campos::Caixa::Data).asDate(), regrasteste::agoraDoTeste.date());
    EXPECT_EQ(q.campo(campos::Caixa::Caixa).asInteger(), 2);

    // Paid already: refused before any question, nothing posted again.
    {
        nivotest::Roteiro r;
        EXPECT_EQ(financiamento::pagar(*this->dm, 7, primeira), Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Parcela já paga")});
    }
    EXPECT_EQ(this->lancamentos(), 1);
    EXPECT_EQ(s.vezes, 1);
}

TYPED_TEST(Financiamento, PagamentoSemCaixaDeixaAParcelaAberta)
{
    this->parcelas(7, {{"1.000,00", false, false}});
    this->seletor(std::nullopt);
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaPagar);
        EXPECT_EQ(financiamento::pagar(*this->dm, 7, this->codigoDa(7, QStringLiteral("1/1"))), Resultado::Falhou);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Informe o caixa a ser lançado")});
    }
    EXPECT_EQ(this->linhas(7).first().toStdString(), "1/1 1.000,00 10/01/2023 Não Não");
    EXPECT_EQ(this->lancamentos(), 0);
    // Another property's row is not paid from this property's tab.
    this->parcelas(8, {{"10,00", false, false}});
    {
        nivotest::Roteiro r;
        EXPECT_EQ(financiamento::pagar(*this->dm, 7, this->codigoDa(8, QStringLiteral("1/1"))), Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Selecione a parcela a ser paga")});
    }
}

TYPED_TEST(Financiamento, AmortizaDasUltimasEDivideAoCentavo)
{
    struct Caso {
        const char* nome;
        const char* valor;
        bool ultimas;
        QStringList depois;
    };
    const Caso casos[] = {
        {"1500 das últimas", "1.500,00", true, {"1.000,00 Não", "500,00 Não", "1.000,00 Sim"}},
        {"tudo das últimas", "3.000,00", true, {"1.000,00 Sim", "1.000,00 Sim", "1.000,00 Sim"}},
        {"100 dividido", "100,00", false, {"966,66 Não", "966,67 Não", "966,67 Não"}},
        {"3000 dividido", "3.000,00", false, {"0,00 Não", "0,00 Não", "0,00 Não"}},
    };
    int imovel = 10;
    for (const Caso& c : casos) {
        ++imovel;
        this->parcelas(imovel, {{"1.000,00", false, false}, {"1.000,00", false, false}, {"1.000,00", false, false}});
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar).digitar(QString::fromUtf8(c.valor)).nao(PerguntaReajustarAntes);
        if (c.ultimas)
            r.sim(PerguntaModo);
        else
            r.nao(PerguntaModo);
        EXPECT_EQ(financiamento::amortizar(*this->dm, imovel), Resultado::Feito) << c.nome;
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Amortização realizada com sucesso")}) << c.nome;
        QStringList depois;
        for (const QString& l : this->linhas(imovel))
            depois << l.section(QLatin1Char(' '), 1, 1) + QLatin1Char(' ') + l.section(QLatin1Char(' '), 3, 3);
        EXPECT_EQ(depois.join(u'|').toStdString(), c.depois.join(u'|').toStdString()) << c.nome;
    }
}

TYPED_TEST(Financiamento, ParcelaPagaNuncaEAmortizadaNemReajustada)
{
    this->parcelas(7, {{"1.000,00", false, false}, {"1.000,00", false, false}, {"1.000,00", true, false}});
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar).digitar(QStringLiteral("1.500,00")).nao(PerguntaReajustarAntes).sim(PerguntaModo);
        EXPECT_EQ(financiamento::amortizar(*this->dm, 7), Resultado::Feito);
    }
    EXPECT_EQ(this->valores(7),
              (QStringList{QStringLiteral("500,00"), QStringLiteral("1.000,00"), QStringLiteral("1.000,00")}));
    EXPECT_EQ(this->linhas(7)[1].section(QLatin1Char(' '), 3, 3).toStdString(), "Sim");
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaReajuste).digitar(QStringLiteral("10")).sim(PerguntaEntradas);
        EXPECT_EQ(financiamento::reajustar(*this->dm, 7), Resultado::Feito);
    }
    EXPECT_EQ(this->valores(7),
              (QStringList{QStringLiteral("550,00"), QStringLiteral("1.000,00"), QStringLiteral("1.000,00")}));
}

// "Reajustar" by 12,5 % on an open instalment of 1.001,00 stores 1.126,125
// (not rounded to cents), on both backends; the paid one stays as it was.
TYPED_TEST(Financiamento, ReajusteGravadoSemArredondar)
{
    this->parcelas(7, {{"1.001,00", false, false}, {"1.001,00", true, false}});
    nivotest::Roteiro r;
    r.sim(ConfirmaReajuste).digitar(QStringLiteral("12,5")).nao(PerguntaEntradas);
    EXPECT_EQ(financiamento::reajustar(*this->dm, 7), Resultado::Feito);
    db::Query q(this->banco(), QStringLiteral("SELECT valor FROM financiamento WHERE imovel = ? ORDER BY codigo"));
    q.setTipos(this->dm->TblFinanciamento->definicao());
    q.addBindValue(7);
    q.openAll();
    ASSERT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(q.campo(campos::financiamento::Valor).asCurrency().raw(), reais("1.126,125").raw());
    q.next();
    EXPECT_EQ(q.campo(campos::financiamento::Valor).asCurrency(), reais("1.001,00"));
    EXPECT_EQ(financiamento::saldoAberto(this->banco(), 7).raw(), reais("1.126,125").raw());
}

TYPED_TEST(Financiamento, AmortizacaoRecusadaNaoMudaNada)
{
    this->parcelas(7, {{"1.000,00", false, false}, {"1.000,00", false, false}, {"1.000,00", true, false}});
    const QStringList antes = this->linhas(7);
    const QString maior = QStringLiteral("O valor a ser amortizado (R$ 2.000,01) é maior que o saldo em aberto do "
                                         "financiamento (R$ 2.000,00).");
    { // over the open balance (the paid row does not count), either way
        for (bool ultimas : {true, false}) {
            nivotest::Roteiro r;
            r.sim(ConfirmaAmortizar).digitar(QStringLiteral("2.000,01")).nao(PerguntaReajustarAntes);
            ultimas ? r.sim(PerguntaModo) : r.nao(PerguntaModo);
            EXPECT_EQ(financiamento::amortizar(*this->dm, 7), Resultado::Recusado);
            EXPECT_EQ(r.mensagens(), QStringList{maior});
        }
    }
    { // the readjustment asked first is undone with the refusal
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar)
            .digitar(QStringLiteral("5.000,00"))
            .sim(PerguntaReajustarAntes)
            .sim(ConfirmaReajuste)
            .digitar(QStringLiteral("10"))
            .nao(PerguntaEntradas)
            .sim(PerguntaModo);
        EXPECT_EQ(financiamento::amortizar(*this->dm, 7), Resultado::Recusado);
        EXPECT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens().first().startsWith(QStringLiteral("O valor a ser amortizado (R$ 5.000,00)")));
    }
    for (const char* valor : {"0", "-100,00", "cem"}) {
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar).digitar(QString::fromUtf8(valor));
        EXPECT_EQ(financiamento::amortizar(*this->dm, 7), Resultado::Recusado) << valor;
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Valor informado é inválido. Refaça a operação")});
    }
    EXPECT_EQ(this->linhas(7), antes);
    EXPECT_TRUE(this->log(QStringLiteral("TblFinanciamento")).isEmpty());

    // Nothing open: spreading has nothing to divide.
    this->parcelas(8, {{"100,00", true, false}});
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar).digitar(QStringLiteral("10")).nao(PerguntaReajustarAntes).nao(PerguntaModo);
        EXPECT_EQ(financiamento::amortizar(*this->dm, 8), Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Valor informado é inválido. Refaça a operação")});
    }
    // A share larger than a small row would make it negative.
    this->parcelas(9, {{"10,00", false, false}, {"1.000,00", false, false}});
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar).digitar(QStringLiteral("100")).nao(PerguntaReajustarAntes).nao(PerguntaModo);
        EXPECT_EQ(financiamento::amortizar(*this->dm, 9), Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("O valor a diminuir de cada parcela (R$ 50,00) é maior "
                                                            "que o valor de uma das parcelas em aberto (R$ 10,00).")});
    }
    EXPECT_EQ(this->valores(9), (QStringList{QStringLiteral("10,00"), QStringLiteral("1.000,00")}));
}

TYPED_TEST(Financiamento, AmortizaDepoisDeReajustar)
{
    this->parcelas(7, {{"1.000,00", false, false}, {"1.000,00", false, false}});
    nivotest::Roteiro r;
    r.sim(ConfirmaAmortizar)
        .digitar(QStringLiteral("2.150,00"))
        .sim(PerguntaReajustarAntes)
        .sim(ConfirmaReajuste)
        .digitar(QStringLiteral("10"))
        .nao(PerguntaEntradas)
        .sim(PerguntaModo);
    EXPECT_EQ(financiamento::amortizar(*this->dm, 7), Resultado::Feito);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Amortização realizada com sucesso")});
    // Both readjusted to 1.100,00 first: the last paid, the first lowered by the 1.050,00 left.
    EXPECT_EQ(this->linhas(7), (QStringList{QStringLiteral("1/2 50,00 10/01/2023 Não Não"),
                                            QStringLiteral("2/2 1.100,00 10/02/2023 Sim Não")}));
}

TYPED_TEST(Financiamento, ReajustaEsteImovelOuTodos)
{
    const auto preparar = [this] {
        this->banco().executar(QStringLiteral("DELETE FROM financiamento"));
        this->parcelas(7, {{"1.000,00", false, true}, {"1.000,00", false, false}, {"1.000,00", true, false}});
        this->parcelas(8, {{"999,99", false, false}});
    };
    struct Caso {
        const char* nome;
        bool todos;
        const char* percentual;
        bool entradas;
        QStringList imovel7, imovel8;
    };
    const Caso casos[] = {
        {"este, sem entrada", false, "10", false, {"1.000,00", "1.100,00", "1.000,00"}, {"999,99"}},
        {"este, com entrada", false, "10", true, {"1.100,00", "1.100,00", "1.000,00"}, {"999,99"}},
        {"todos", true, "0,5", false, {"1.000,00", "1.005,00", "1.000,00"}, {"1.004,99"}},
        {"todos com entrada", true, "3,33333", true, {"1.033,33", "1.033,33", "1.000,00"}, {"1.033,32"}},
    };
    for (const Caso& c : casos) {
        preparar();
        nivotest::Roteiro r;
        r.sim(c.todos ? QStringLiteral(
                            "Confirma o reajuste das parcelas em aberto PARA O FINANCIAMENTO DE TODOS OS IMÓVEIS?")
                      : ConfirmaReajuste)
            .digitar(QString::fromUtf8(c.percentual), QStringLiteral("Informe o percentual para reajuste"));
        c.entradas ? r.sim(PerguntaEntradas) : r.nao(PerguntaEntradas);
        EXPECT_EQ(c.todos ? financiamento::reajustarTodos(*this->dm) : financiamento::reajustar(*this->dm, 7),
                  Resultado::Feito)
            << c.nome;
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Reajuste aplicado com sucesso")}) << c.nome;
        EXPECT_EQ(this->valores(7).join(u'|').toStdString(), c.imovel7.join(u'|').toStdString()) << c.nome;
        EXPECT_EQ(this->valores(8).join(u'|').toStdString(), c.imovel8.join(u'|').toStdString()) << c.nome;
    }
    preparar();
    const QStringList antes = this->linhas(7);
    {
        nivotest::Roteiro r;
        r.nao(ConfirmaReajuste);
        EXPECT_EQ(financiamento::reajustar(*this->dm, 7), Resultado::Desistiu);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaReajuste).digitar(QStringLiteral("dez"));
        EXPECT_EQ(financiamento::reajustar(*this->dm, 7), Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{Invalido});
    }
    EXPECT_EQ(this->linhas(7), antes);
}

TYPED_TEST(Financiamento, ExcluiTodosSoDesteImovel)
{
    this->parcelas(7, {{"1.000,00", false, false}, {"1.000,00", true, false}});
    this->parcelas(8, {{"10,00", false, false}});
    const QString pergunta = QStringLiteral("Confirma a exclusão de todos os registros do financiamento deste imóvel?");
    {
        nivotest::Roteiro r;
        r.nao(pergunta);
        EXPECT_EQ(financiamento::excluirTodos(*this->dm, 7), Resultado::Desistiu);
    }
    EXPECT_EQ(this->linhas(7).size(), 2);
    {
        nivotest::Roteiro r;
        r.sim(pergunta);
        EXPECT_EQ(financiamento::excluirTodos(*this->dm, 7), Resultado::Feito);
    }
    EXPECT_TRUE(this->linhas(7).isEmpty());
    EXPECT_EQ(this->linhas(8).size(), 1);
    QStringList log;
    for (const auto& l : this->log(QStringLiteral("TblFinanciamento")))
        log << l.operacao + QLatin1Char(' ') + l.campo2;
    EXPECT_EQ(log, (QStringList{QStringLiteral("Exclusão 1/2"), QStringLiteral("Exclusão 2/2")}));
}

// ---- The tab on the property screen --------------------------------------------------

template <typename B>
class AbaFinanciamento : public Financiamento<B> {
public:
    void TearDown() override
    {
        form.reset();
        Financiamento<B>::TearDown();
    }
    TFinanciamentoImovel& abrir(int codigo)
    {
        form = std::make_unique<TFrmImoveis>(nullptr, codigo);
        form->show();
        QTabWidget* abas = form->abas();
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == QStringLiteral("Financiamento")) {
                EXPECT_TRUE(abas->isTabEnabled(i));
                abas->setCurrentIndex(i);
            }
        return *form->financiamento();
    }
    std::unique_ptr<TFrmImoveis> form;
};
TYPED_TEST_SUITE(AbaFinanciamento, Backends, NomesBackends);

TYPED_TEST(AbaFinanciamento, GeraPagaAmortizaEReajustaPelaAba)
{
    this->imovel(7);
    this->imovel(8);
    this->parcelas(8, {{"10,00", false, false}});
    TFinanciamentoImovel& aba = this->abrir(7);
    EXPECT_EQ(aba.imovel(), 7);
    EXPECT_EQ(aba.tabela().recordCount(), 0);
    {
        nivotest::Roteiro r;
        this->roteiroGerar(r, QStringLiteral("1.000,00"), QStringLiteral("3"), QStringLiteral("31/01/2023"));
        clicar(aba.botaoGerar());
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Financiamento gerado com sucesso")});
    }
    // The grid shows this property's three rows only.
    ASSERT_EQ(aba.tabela().recordCount(), 3);
    EXPECT_EQ(aba.grade()->model()->rowCount(), 3);
    EXPECT_EQ(aba.grade()->model()->index(1, 2).data().toString().toStdString(), "28/02/2023");
    EXPECT_EQ(aba.grade()->model()->index(2, 0).data().toString().toStdString(), "3/3");

    // The clerk picks the second row and pays it.
    this->seletor(1);
    aba.grade()->sairDaLinha(1);
    EXPECT_EQ(aba.tabela().campo(campos::financiamento::Parcela).asString().toStdString(), "2/3");
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaPagar);
        clicar(aba.botaoPagar());
    }
    EXPECT_EQ(this->lancamentos(), 1);
    EXPECT_EQ(aba.grade()->model()->index(1, 3).data().toString().toStdString(), "Sim");
    EXPECT_EQ(aba.tabela().campo(campos::financiamento::Parcela).asString().toStdString(), "2/3");
    {
        nivotest::Roteiro r;
        clicar(aba.botaoPagar());
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Parcela já paga")});
    }
    EXPECT_EQ(this->lancamentos(), 1);

    // 1.500,00 from the last: the third paid, the first lowered by the rest.
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaAmortizar).digitar(QStringLiteral("1.500,00")).nao(PerguntaReajustarAntes).sim(PerguntaModo);
        clicar(aba.botaoAmortizar());
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Amortização realizada com sucesso")});
    }
    EXPECT_EQ(this->linhas(7), (QStringList{QStringLiteral("1/3 500,00 31/01/2023 Não Não"),
                                            QStringLiteral("2/3 1.000,00 28/02/2023 Sim Não"),
                                            QStringLiteral("3/3 1.000,00 28/03/2023 Sim Não")}));
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaReajuste).digitar(QStringLiteral("10")).nao(PerguntaEntradas);
        clicar(aba.botaoReajustar());
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Reajuste aplicado com sucesso")});
    }
    EXPECT_EQ(aba.grade()->model()->index(0, 1).data().toString().toStdString(), "550,00");
    EXPECT_EQ(this->valores(8), QStringList{QStringLiteral("10,00")});

    // Moving to the other property shows its rows.
    ASSERT_TRUE(this->form->irPara(8));
    EXPECT_EQ(aba.imovel(), 8);
    EXPECT_EQ(aba.tabela().recordCount(), 1);
    EXPECT_EQ(aba.grade()->model()->index(0, 1).data().toString().toStdString(), "10,00");
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma a exclusão de todos os registros do financiamento deste imóvel?"));
        clicar(aba.botaoExcluirTodos());
    }
    EXPECT_EQ(aba.tabela().recordCount(), 0);
    EXPECT_EQ(this->linhas(7).size(), 3);
}

TYPED_TEST(AbaFinanciamento, LinhaDigitadaNaGradePertenceAoImovel)
{
    this->imovel(7);
    TFinanciamentoImovel& aba = this->abrir(7);
    db::Table& t = aba.tabela();
    ASSERT_TRUE(t.append());
    t.campo(campos::financiamento::Parcela).setValue(QStringLiteral("Entrada"));
    t.campo(campos::financiamento::Valor).setValue(QStringLiteral("5.000,00"));
    t.campo(campos::financiamento::Vencimento).setValue(QStringLiteral("10/01/2023"));
    t.campo(campos::financiamento::Entrada).setValue(QStringLiteral("Sim"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(this->linhas(7), QStringList{QStringLiteral("Entrada 5.000,00 10/01/2023 Não Sim")});
    // The row deleted from the navigator asks first.
    {
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Confirma a exclusão deste registro?"));
        clicar(aba.navegador()->botao(ui::BotaoNavegador::Excluir));
    }
    EXPECT_EQ(this->linhas(7).size(), 1);
}

TYPED_TEST(AbaFinanciamento, ParcelaComPagoEmBrancoEstaEmAberto)
{
    // Rows of an older database or an import: Pago never filled in.
    this->imovel(7);
    for (const auto& [parcela, valor] : {std::pair{"1/2", "1.000,00"}, {"2/2", "500,00"}})
        this->banco().executar(QStringLiteral("INSERT INTO financiamento (imovel, parcela, valor, vencimento) "
                                              "VALUES (7, ?, ?, ?)"),
                               {QString::fromLatin1(parcela), QVariant::fromValue(reais(valor)), QDate(2023, 1, 10)});
    EXPECT_EQ(financiamento::saldoAberto(this->banco(), 7), reais("1.500,00"));
    TFinanciamentoImovel& aba = this->abrir(7);
    ASSERT_EQ(aba.grade()->model()->rowCount(), 2);
    // The clerk pays the first: it is paid and the money goes to the cash book.
    this->seletor(1);
    aba.grade()->sairDaLinha(0);
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaPagar);
        clicar(aba.botaoPagar());
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(this->lancamentos(), 1);
    EXPECT_EQ(this->linhas(7).first().toStdString(), "1/2 1.000,00 10/01/2023 Sim Não");
    EXPECT_EQ(financiamento::saldoAberto(this->banco(), 7), reais("500,00"));
    // The blank one is readjusted as an open instalment.
    {
        nivotest::Roteiro r;
        r.sim(ConfirmaReajuste).digitar(QStringLiteral("10")).nao(PerguntaEntradas);
        clicar(aba.botaoReajustar());
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Reajuste aplicado com sucesso")});
    }
    EXPECT_EQ(this->valores(7), (QStringList{QStringLiteral("1.000,00"), QStringLiteral("550,00")}));
}
