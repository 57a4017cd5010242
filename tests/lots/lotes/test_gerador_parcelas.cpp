// The plan generator on the stored tables: the agency's worked example row by
// row, February's due dates, the plan adding up to the total, the count that
// disagrees with the dates, a second plan, empty and bad inputs, keys too long
// or carried by another lot's open instalments, and a run stopped part-way
// writing nothing.
#include "lots/lotes/gerador_parcelas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/lots/lotes/lotes_teste.h"
#include "tests/support/roteiro.h"

using namespace lotesteste;
using lotes::EntradaPlano;
using lotes::ResultadoPlano;

namespace {

// Passed in as today, so the registration date can be compared exactly without reading the clock.
const QDate kHoje(2025, 6, 30);

// Runs each test once per type in Backends. The base class depends on B, so inherited members such
// as bd() and dm have to be reached through this->.
template <typename B>
class Gerador : public LotesTeste<B> {
public:
    void SetUp() override
    {
        // A skip or a fatal failure inside the base only returns from that function, so it has to
        // be checked here before any row is written.
        LotesTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        // These codes reappear in the payment keys: subdivision 3, record 45, lot 7 and the
        // instalment number give 34571 for the first instalment. parcelas() defaults to this lot.
        criarLoteamento(this->bd(), 3, QStringLiteral("Jardim das Flores"));
        criarLote(this->bd(), 45, 3, QStringLiteral("B"), 7);
        naLote(45);
    }
    db::Table& lotes() { return *this->dm->TblLotes; }
    // Makes a lot the current row, which is where the generator finds the lot and its dates. A
    // failed assertion here leaves only this helper, and the test carries on.
    void naLote(qint64 codigo)
    {
        lotes().refresh();
        ASSERT_TRUE(lotes().locate(QStringLiteral("Codigo"), static_cast<double>(codigo)));
    }
    // The panel's dates typed into the lot (left in edit, as the panel leaves it).
    void datas(const QDate& inicio, const QDate& termino)
    {
        // Acts on the current row, so naLote() has to come first. Nothing is posted: the generator
        // receives a lot with pending dates and saves them itself.
        ASSERT_TRUE(lotes().edit());
        lotes().campo(campos::Lotes_::Inicio).setAsDate(inicio);
        lotes().campo(campos::Lotes_::Termino).setAsDate(termino);
    }
    // Builds a complete input that a test can then adjust. Amounts are Brazilian text, with a
    // point for thousands and a comma for cents.
    static EntradaPlano entrada(const char* total, int numero, const char* valor, int dia)
    {
        EntradaPlano e;
        e.loteamento = 3;
        e.total = reais(total);
        e.numero = numero;
        e.valor = reais(valor);
        e.dia = dia;
        e.hoje = kHoje;
        return e;
    }
    // The first and last dates are not part of the input: they come from the current row of the
    // lots table, so datas() must have filled it, now or before an earlier saved run.
    ResultadoPlano gerar(const EntradaPlano& e)
    {
        return lotes::GerarParcelamento({lotes(), *this->dm->TblParcelamento}, e);
    }
    QList<Parcela> parcelas(qint64 loteamento = 3, const QString& quadra = QStringLiteral("B"), qint64 lote = 7)
    {
        return parcelasDoLote(this->bd(), loteamento, quadra, lote);
    }
};
TYPED_TEST_SUITE(Gerador, Backends, NomesBackends);

TYPED_TEST(Gerador, MilEDuzentosEmDozeDeJaneiroADezembro)
{
    nivotest::Roteiro r; // no question: the messages only
    this->datas(QDate(2024, 1, 10), QDate(2024, 12, 10));
    EXPECT_EQ(this->gerar(this->entrada("1.200,00", 12, "100,00", 10)), ResultadoPlano::Gerado);
    EXPECT_EQ(r.mensagens(), QStringList{lotes::MsgSucessoPlano});

    const QList<Parcela> ps = this->parcelas();
    ASSERT_EQ(ps.size(), 12);
    const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const Parcela& p = ps[k - 1];
        EXPECT_EQ(p.parcela, QStringLiteral("%1/12").arg(k));
        EXPECT_EQ(p.ano, 2024);
        EXPECT_EQ(p.mes, QString::fromUtf8(meses[k - 1]));
        EXPECT_EQ(p.vencimento, QDate(2024, k, 10));
        EXPECT_EQ(p.pagar, reais("100,00"));
        EXPECT_EQ(p.barras, QStringLiteral("3457%1").arg(k));
        EXPECT_EQ(p.dtCadastro, kHoje);
    }
    // The instalment number goes into the key without padding, so keys have five digits up to
    // instalment 9 and six from 10 on.
    EXPECT_EQ(ps[11].barras, QStringLiteral("345712"));
    // The lot's dates were saved with the plan.
    EXPECT_EQ(this->lotes().state(), db::Estado::Navegacao);
    // Asked of the database itself, since the table could still show a date that was never stored.
    EXPECT_EQ(this->bd().valor(QStringLiteral("SELECT termino FROM lotes_ WHERE codigo = 45")).toDate(),
              QDate(2024, 12, 10));
    // Every row is in the action log.
    EXPECT_EQ(this->log(QStringLiteral("TblParcelamento")).size(), 12);
}

TYPED_TEST(Gerador, DiaTrintaEmFevereiroCaiNo28)
{
    nivotest::Roteiro r;
    // 2024 is a leap year, yet February is expected on the 28th: the cap is fixed. March returns
    // to the 30th because the typed day is used again, not the previous due date.
    this->datas(QDate(2024, 1, 30), QDate(2024, 3, 30));
    ASSERT_EQ(this->gerar(this->entrada("300,00", 3, "100,00", 30)), ResultadoPlano::Gerado);
    const QList<Parcela> ps = this->parcelas();
    ASSERT_EQ(ps.size(), 3);
    EXPECT_EQ(ps[0].vencimento, QDate(2024, 1, 30));
    EXPECT_EQ(ps[1].vencimento, QDate(2024, 2, 28));
    EXPECT_EQ(ps[1].mes, QStringLiteral("Fevereiro"));
    EXPECT_EQ(ps[2].vencimento, QDate(2024, 3, 30));
}

TYPED_TEST(Gerador, PlanoSomaOTotalComValorCalculadoEUsaOValorDigitado)
{
    nivotest::Roteiro r;
    this->datas(QDate(2024, 1, 10), QDate(2024, 3, 10));
    // The value the panel computed: the last instalment closes the total.
    ASSERT_EQ(this->gerar(this->entrada("1.000,00", 3, "333,33", 10)), ResultadoPlano::Gerado);
    QList<Parcela> ps = this->parcelas();
    ASSERT_EQ(ps.size(), 3);
    // 1.000,00 / 3 rounds to 333,33; two of them make 666,66 and the last takes the remaining
    // 333,34.
    EXPECT_EQ(ps[0].pagar, reais("333,33"));
    EXPECT_EQ(ps[1].pagar, reais("333,33"));
    EXPECT_EQ(ps[2].pagar, reais("333,34"));
    EXPECT_EQ(soma(ps), reais("1.000,00"));

    // A value typed over it (with interest): every instalment unchanged.
    this->bd().executar(QStringLiteral("DELETE FROM parcelamento"));
    // The first run saved the dates, so returning to the lot is enough. Its rows were deleted,
    // otherwise the question about an existing plan would come up.
    this->naLote(45);
    // 350,00 is not what 1.000,00 / 3 gives, so it counts as typed and is kept: the plan adds up
    // to 1.050,00 and the last row is not adjusted.
    ASSERT_EQ(this->gerar(this->entrada("1.000,00", 3, "350,00", 10)), ResultadoPlano::Gerado);
    ps = this->parcelas();
    ASSERT_EQ(ps.size(), 3);
    for (const Parcela& p : ps)
        EXPECT_EQ(p.pagar, reais("350,00"));
}

TYPED_TEST(Gerador, NumeroDiferenteDosMesesPerguntaAntesDeGravar)
{
    // 10 January 2024 to 10 February 2025 covers 14 months with both ends counted, against 12
    // typed. The text is spelled out because the scripts below are keyed by it.
    const QString pergunta =
        QStringLiteral("O número de parcelas (12) difere dos meses entre as datas (14). Gerar 14 parcelas?");
    EXPECT_EQ(lotes::perguntaNumeroParcelas(12, 14), pergunta);
    {
        nivotest::Roteiro r;
        r.nao(pergunta);
        this->datas(QDate(2024, 1, 10), QDate(2025, 2, 10));
        EXPECT_EQ(this->gerar(this->entrada("1.200,00", 12, "100,00", 10)), ResultadoPlano::Desistiu);
        EXPECT_TRUE(r.mensagens().isEmpty());
        EXPECT_EQ(this->contar(QStringLiteral("parcelamento")), 0);
    }
    nivotest::Roteiro r;
    r.sim(pergunta);
    // The dates are not typed again: a refusal leaves them in the lot for another try.
    ASSERT_EQ(this->gerar(this->entrada("1.200,00", 12, "100,00", 10)), ResultadoPlano::Gerado);
    const QList<Parcela> ps = this->parcelas();
    ASSERT_EQ(ps.size(), 14);
    EXPECT_EQ(ps.first().parcela, QStringLiteral("1/14"));
    EXPECT_EQ(ps.last().parcela, QStringLiteral("14/14"));
    EXPECT_EQ(ps.last().vencimento, QDate(2025, 2, 10));
    // The value computed from the total is split over the fourteen.
    EXPECT_EQ(ps.first().pagar, reais("85,71"));
    // 1.200,00 / 14 is about 85,714, taken as 85,71; thirteen of these make 1.114,23, which leaves
    // 85,77. The typed 100,00 is dropped because it was just the total over 12.
    EXPECT_EQ(ps.last().pagar, reais("85,77"));
    EXPECT_EQ(soma(ps), reais("1.200,00"));
}

TYPED_TEST(Gerador, LoteComParcelamentoPerguntaESegundoPlanoRepeteAsChaves)
{
    {
        nivotest::Roteiro r;
        this->datas(QDate(2024, 1, 10), QDate(2024, 2, 10));
        ASSERT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 10)), ResultadoPlano::Gerado);
    }
    {
        nivotest::Roteiro r;
        r.nao(lotes::MsgPlanoAtivo);
        EXPECT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 10)), ResultadoPlano::Desistiu);
        EXPECT_EQ(this->parcelas().size(), 2);
    }
    nivotest::Roteiro r;
    r.sim(lotes::MsgPlanoAtivo);
    ASSERT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 10)), ResultadoPlano::Gerado);
    const QList<Parcela> ps = this->parcelas();
    ASSERT_EQ(ps.size(), 4);
    EXPECT_EQ(ps[2].parcela, QStringLiteral("1/2"));
    // Both plans number the same lot from 1, so 34571 and 34572 occur twice and the first plan's
    // rows stay. The indexes rely on the first plan coming back first.
    EXPECT_EQ(ps[2].barras, ps[0].barras);
    EXPECT_EQ(ps[3].barras, ps[1].barras);
}

TYPED_TEST(Gerador, EntradasVaziasOuInvalidasNaoGravamNada)
{
    // Each case starts from a valid input and changes one thing, so the message can be traced to a
    // single rule.
    struct Caso {
        const char* nome;
        std::function<void(EntradaPlano&)> mudar;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem total", [](EntradaPlano& e) { e.total.reset(); }, lotes::MsgPreencha},
        {"sem número", [](EntradaPlano& e) { e.numero.reset(); }, lotes::MsgPreencha},
        {"sem valor", [](EntradaPlano& e) { e.valor.reset(); }, lotes::MsgPreencha},
        {"sem dia", [](EntradaPlano& e) { e.dia.reset(); }, lotes::MsgPreencha},
        {"sem loteamento", [](EntradaPlano& e) { e.loteamento.reset(); }, lotes::MsgPreencha},
        {"dia 0", [](EntradaPlano& e) { e.dia = 0; }, QStringLiteral("O dia de vencimento deve estar entre 1 e 30")},
        {"dia 32", [](EntradaPlano& e) { e.dia = 32; }, QStringLiteral("O dia de vencimento deve estar entre 1 e 30")},
        {"número 0", [](EntradaPlano& e) { e.numero = 0; },
         QStringLiteral("O número de parcelas deve ser maior que zero")},
        {"valor 0", [](EntradaPlano& e) { e.valor = Currency(); },
         QStringLiteral("O valor de cada parcela deve ser maior que zero")},
    };
    // Set once for the whole loop: a refusal leaves the lot in edit, and the later steps clear and
    // change Termino in that same edit.
    this->datas(QDate(2024, 1, 10), QDate(2024, 2, 10));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nivotest::Roteiro r;
        EntradaPlano e = this->entrada("200,00", 2, "100,00", 10);
        c.mudar(e);
        EXPECT_EQ(this->gerar(e), ResultadoPlano::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{c.mensagem});
    }
    // An empty date of the lot.
    {
        nivotest::Roteiro r;
        this->lotes().campo(campos::Lotes_::Termino).clear();
        EXPECT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 10)), ResultadoPlano::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{lotes::MsgPreencha});
    }
    // The last date before the first.
    {
        nivotest::Roteiro r;
        this->lotes().campo(campos::Lotes_::Termino).setAsDate(QDate(2023, 12, 10));
        EXPECT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 10)), ResultadoPlano::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("A última parcela não pode ser anterior à primeira")});
    }
    // A lot not saved yet has no record code for its keys.
    {
        nivotest::Roteiro r;
        // Drops the edit of lot 45 before a new row is opened. Both dates are filled in below so
        // that the missing record code is the only thing left to refuse.
        ASSERT_TRUE(this->lotes().cancel());
        ASSERT_TRUE(this->lotes().append());
        this->lotes().campo(campos::Lotes_::Inicio).setAsDate(QDate(2024, 1, 10));
        this->lotes().campo(campos::Lotes_::Termino).setAsDate(QDate(2024, 2, 10));
        EXPECT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 10)), ResultadoPlano::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Salve o lote antes de gerar o parcelamento")});
        ASSERT_TRUE(this->lotes().cancel());
    }
    EXPECT_EQ(this->contar(QStringLiteral("parcelamento")), 0);
}

TYPED_TEST(Gerador, Dia31ViraDia30)
{
    nivotest::Roteiro r;
    this->datas(QDate(2024, 1, 10), QDate(2024, 2, 10));
    // 31 is accepted with a notice, unlike 32, and then handled as 30: January falls on the 30th
    // although it has 31 days. The day comes from dia, not from the 10 in the lot's dates.
    ASSERT_EQ(this->gerar(this->entrada("200,00", 2, "100,00", 31)), ResultadoPlano::Gerado);
    EXPECT_EQ(r.mensagens(), (QStringList{lotes::MsgDia31, lotes::MsgSucessoPlano}));
    const QList<Parcela> ps = this->parcelas();
    ASSERT_EQ(ps.size(), 2);
    EXPECT_EQ(ps[0].vencimento, QDate(2024, 1, 30));
    EXPECT_EQ(ps[1].vencimento, QDate(2024, 2, 28));
}

TYPED_TEST(Gerador, ChaveComMaisDe15DigitosERecusadaNomeandoOLote)
{
    // The three parts give 16 digits before any instalment number, so even the shortest key is too
    // long and the whole plan is refused.
    criarLoteamento(this->bd(), 123456, QStringLiteral("Grande"));
    criarLote(this->bd(), 9999999, 123456, QStringLiteral("C"), 999);
    this->naLote(9999999);
    nivotest::Roteiro r;
    this->datas(QDate(2024, 1, 10), QDate(2024, 12, 10));
    EntradaPlano e = this->entrada("1.200,00", 12, "100,00", 10);
    e.loteamento = 123456;
    // 123456 9999999 999 and 1 to 9: 17 digits already.
    EXPECT_EQ(this->gerar(e), ResultadoPlano::Recusado);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("loteamento 123456, quadra C, lote 999")));
    EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("Nenhuma parcela foi gerada")));
    EXPECT_EQ(this->contar(QStringLiteral("parcelamento")), 0);
}

TYPED_TEST(Gerador, ChaveDeParcelaEmAbertoDeOutroLoteAvisaNomeandoOsDois)
{
    // Subdivision 1 with record 23 and subdivision 12 with record 3 give the same keys.
    criarLoteamento(this->bd(), 1, QStringLiteral("Um"));
    criarLoteamento(this->bd(), 12, QStringLiteral("Doze"));
    criarLote(this->bd(), 23, 1, QStringLiteral("A"), 4);
    criarLote(this->bd(), 3, 12, QStringLiteral("Z"), 4);
    criarParcela(this->bd(), 12, QStringLiteral("Z"), 4, 12342);                    // open: key of instalment 2
    criarParcela(this->bd(), 12, QStringLiteral("Z"), 4, 12341, QDate(2024, 1, 9)); // paid: no conflict
    this->naLote(23);
    this->datas(QDate(2024, 1, 10), QDate(2024, 3, 10));
    EntradaPlano e = this->entrada("300,00", 3, "100,00", 10);
    e.loteamento = 1;
    // The parts 1, 23, 4, 2 and 12, 3, 4, 2 both join to 12342. Instalment 1 would give 12341,
    // which is on a paid row; the question naming instalment 2 shows that the paid row is passed
    // over.
    const QString aviso = QStringLiteral("A chave de pagamento 12342 da parcela 2 do loteamento 1, quadra A, lote 4 já "
                                         "está numa parcela em aberto do loteamento 12, quadra Z, lote 4.  Deseja "
                                         "prosseguir?");
    {
        nivotest::Roteiro r;
        r.nao(aviso);
        EXPECT_EQ(this->gerar(e), ResultadoPlano::Desistiu);
        EXPECT_TRUE(this->parcelas(1, QStringLiteral("A"), 4).isEmpty());
    }
    nivotest::Roteiro r;
    r.sim(aviso);
    EXPECT_EQ(this->gerar(e), ResultadoPlano::Gerado);
    EXPECT_EQ(this->parcelas(1, QStringLiteral("A"), 4).size(), 3);
}

TYPED_TEST(Gerador, FalhaNoMeioNaoDeixaNadaGravado)
{
    db::Table& p = *this->dm->TblParcelamento;
    // The original handler is kept, called first by the replacement and put back afterwards, so
    // its own rules still apply during the test.
    const auto regra = p.eventos().beforePost;
    p.eventos().beforePost = [regra](db::Table& t) {
        if (regra)
            regra(t);
        // Fails on the fifth row, when four have already been posted; the empty table at the end
        // therefore shows a rollback and not a check made beforehand.
        if (t.campo(campos::Parcelamento::Parcela).asString() == QLatin1String("5/12"))
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("disco cheio"));
    };
    nivotest::Roteiro r;
    this->datas(QDate(2024, 1, 10), QDate(2024, 12, 10));
    EXPECT_EQ(this->gerar(this->entrada("1.200,00", 12, "100,00", 10)), ResultadoPlano::Interrompido);
    p.eventos().beforePost = regra;
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(
        r.mensagens()[0].startsWith(QStringLiteral("Não foi possível gerar o parcelamento.  Nada foi gravado.")));
    EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("disco cheio")));
    EXPECT_EQ(this->contar(QStringLiteral("parcelamento")), 0);
    // The lot's dates went with the plan.
    EXPECT_TRUE(this->bd().valor(QStringLiteral("SELECT termino FROM lotes_ WHERE codigo = 45")).isNull());
    // The failed insert must not leave the table in the middle of a new row.
    EXPECT_EQ(p.state(), db::Estado::Navegacao);
}

} // namespace
