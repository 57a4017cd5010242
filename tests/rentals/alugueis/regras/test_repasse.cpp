// The transfer to the owner (single, split among owners, in advance) and the
// reversal of a payment and its transfer, with repayment afterwards.
#include "rentals/alugueis/pagamento_regras.h"
#include "rentals/alugueis/repasse_regras.h"
#include "rentals/datas_dinheiro.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

using namespace alugteste2;
using alugueis::SituacaoEstorno;
using alugueis::SituacaoPagamento;
using alugueis::SituacaoRepasse;

namespace {

const QString kConfirma = QStringLiteral("Confirma o repasse para o locador?");
const QString kComissao = QStringLiteral("Informe o valor da comissão da imobiliária");
const QString kBruto = QStringLiteral("Deseja realizar algum desconto no valor bruto do repasse para o locador?");
const QString kIptu = QStringLiteral("O IPTU será pago pelo locador?");
const QString kCaixa = QStringLiteral("Deseja efetuar este lançamento no caixa?");
const QString kImprimir = QStringLiteral("Deseja imprimir o recibo ?");
const QString kFracionar = QStringLiteral(
    "Foi localizado mais de um proprietário para esse imóvel.  Deseja realizar o repasse de maneira fracionada?");
const QString kPecas = QStringLiteral(" / Multa: R$ 20,00 / Juros: R$ 30,00");

template <typename B>
using Repasse = OperacoesTeste<B>;
TYPED_TEST_SUITE(Repasse, Backends, NomesBackends);

// A rent of 1.000,00 paid with fine and interest of 50,00, fee 100,00,
// property tax 40,00: the amount by the owner's answers. The tax is asked, and
// passed on or deducted, only when the tenant's payment took it (1.090,00, the
// payment's " / Iptu: R$ 40,00"); a payment of 1.050,00 without it leaves the
// tax out of the transfer.
TYPED_TEST(Repasse, ValorDoRepassePorResposta)
{
    struct Caso {
        const char* nome;
        bool iptuPago; // the payment took the tax
        bool iptuDoLocador;
        std::optional<double> credito; // answered No to "Descontar ..."
        const char* valor;
        QString descricaoRecibo;
    };
    const QString pecas = QStringLiteral("Multa: R$ 20,00 Juros: R$ 30,00");
    const Caso casos[] = {
        {"IPTU descontado", true, false, std::nullopt, "950,00", pecas + QStringLiteral("  / (-)Iptu: R$ 40,00")},
        {"IPTU do locador", true, true, std::nullopt, "990,00", pecas + QStringLiteral("  / (+)Iptu: R$ 40,00")},
        {"crédito mantido", true, false, 30.0, "980,00", pecas + QStringLiteral("  / (-)Iptu: R$ 40,00")},
        {"IPTU não pago pelo locatário", false, false, std::nullopt, "950,00", pecas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->banco().executar(QStringLiteral("DELETE FROM caixa"));
        this->banco().executar(QStringLiteral("DELETE FROM recibo"));
        const char* pago = c.iptuPago ? "1.090,00" : "1.050,00";
        QVariantMap extra{
            {QStringLiteral("Pago"), reais(pago).toDouble()},
            {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 28)},
            {QStringLiteral("Descricao"), c.iptuPago ? kPecas + QStringLiteral(" / Iptu: R$ 40,00") : kPecas},
            {QStringLiteral("Iptu"), 40.0}};
        if (c.credito)
            extra[QStringLiteral("Credito")] = *c.credito;
        const qint64 a = this->aluguel(QDate(2025, 4, 20), extra);
        Roteiro r;
        r.sim(kConfirma).digitar(QStringLiteral("100,00"), kComissao).nao(kBruto);
        if (c.iptuPago && c.iptuDoLocador) // a tax the payment did not take is not asked
            r.sim(kIptu);
        else if (c.iptuPago)
            r.nao(kIptu);
        if (c.credito)
            r.nao(QStringLiteral("Descontar o valor dos outros créditos?"));
        r.sim(kCaixa).nao(kImprimir);
        const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
        ASSERT_EQ(res.situacao, SituacaoRepasse::Feito);
        EXPECT_EQ(r.padroes.value(kComissao), QStringList{QStringLiteral("100,00")});
        EXPECT_EQ(res.valor, reais(c.valor));
        const LinhaAluguel l = this->lerAluguel(a);
        EXPECT_TRUE(l.repasse);
        EXPECT_EQ(l.dtRepasse, QDate(2025, 6, 30));
        EXPECT_EQ(l.pago, reais(pago));
        const auto cx = this->caixa();
        ASSERT_EQ(cx.size(), 1);
        EXPECT_EQ(cx[0].conta, QStringLiteral("Repasse para Locador"));
        EXPECT_EQ(cx[0].descricao, QStringLiteral("Repasse do imóvel 15 para Beto Lima"));
        EXPECT_EQ(cx[0].valor, reais(c.valor));
        EXPECT_FALSE(cx[0].entrada);
        EXPECT_EQ(cx[0].caixa, 2);
        const auto rec = this->recibos();
        ASSERT_EQ(rec.size(), 1);
        EXPECT_EQ(rec[0].nome, QStringLiteral("Imobiliária Sol"));
        EXPECT_EQ(rec[0].endereco, QStringLiteral("Av. Brasil, 100"));
        EXPECT_EQ(rec[0].valor, reais(c.valor));
        EXPECT_EQ(rec[0].total, reais(c.valor));
        EXPECT_EQ(rec[0].multa, reais("100,00"));
        EXPECT_EQ(rec[0].descricao, c.descricaoRecibo);
        EXPECT_EQ(rec[0].contrato, QStringLiteral("15"));
        EXPECT_EQ(rec[0].proprietario, 2);
        EXPECT_EQ(rec[0].periodo, QStringLiteral("período de 10/01/2025 a 20/04/2025 / parc. 4/12"));
        EXPECT_TRUE(rec[0].consideracoes.endsWith(QStringLiteral("\nLOCATÁRIO: Ana Souza")));

        // A second F4 on the transferred rent does nothing.
        Roteiro r2;
        EXPECT_EQ(alugueis::registrarRepasse(*this->dm, a, this->ledger()).situacao, SituacaoRepasse::Recusado);
        EXPECT_TRUE(r2.textos().isEmpty());
        EXPECT_EQ(this->caixa().size(), 1);
    }
}

// Two further owners: three receipts, the further owners first, each with its
// own share; shares that do not add up are asked again.
TYPED_TEST(Repasse, FracionadoEntreProprietarios)
{
    this->banco().executar(QStringLiteral("UPDATE imoveis SET proprietarios_add = ? WHERE codigo = 15"),
                           {QStringLiteral("\nCarla Dias\nDavi Reis")});
    const qint64 a = this->aluguel(
        QDate(2025, 4, 20), {{QStringLiteral("Pago"), 1010.0}, {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 28)}});
    Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("100,00"), kComissao).nao(kBruto).nao(kCaixa).sim(kFracionar);
    r.digitar(QStringLiteral("300,00"), QStringLiteral("Informe o valor do recibo para Carla Dias"))
        .digitar(QStringLiteral("300,00"), QStringLiteral("Informe o valor do recibo para Davi Reis"))
        .digitar(QStringLiteral("300,00"), QStringLiteral("Informe o valor do recibo para Beto Lima"))
        .sim()
        .digitar(QStringLiteral("300,00"))
        .digitar(QStringLiteral("300,00"))
        .digitar(QStringLiteral("310,00"));
    const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoRepasse::Feito);
    EXPECT_EQ(res.valor, reais("910,00"));
    EXPECT_TRUE(r.textos().contains(
        QStringLiteral("A soma dos recibos (R$ 900,00) difere do valor do repasse (R$ 910,00).\nDeseja informar os "
                       "valores novamente?")));
    const auto rec = this->recibos();
    ASSERT_EQ(rec.size(), 3);
    const QString nomes[] = {QStringLiteral("Carla Dias"), QStringLiteral("Davi Reis"), QStringLiteral("Beto Lima")};
    const char* valores[] = {"300,00", "300,00", "310,00"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec[i].alternativo, nomes[i]);
        EXPECT_EQ(rec[i].valor, reais(valores[i]));
        EXPECT_EQ(rec[i].total, reais(valores[i]));
        EXPECT_EQ(rec[i].multa, Currency());
        EXPECT_EQ(rec[i].nome, QStringLiteral("Imobiliária Sol"));
        EXPECT_EQ(rec[i].proprietario, 2);
    }
    // Each printed at once, in order, without cheque lines.
    ASSERT_EQ(this->impressos.size(), 3);
    EXPECT_EQ(this->impressos[0].first, res.recibos[0]);
    EXPECT_EQ(this->impressos[2].first, res.recibos[2]);
    EXPECT_TRUE(this->caixa().isEmpty());

    // Giving up instead of typing again writes nothing.
    const qint64 b = this->aluguel(
        QDate(2025, 5, 20), {{QStringLiteral("Pago"), 1010.0}, {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 28)}});
    Roteiro r2;
    r2.sim(kConfirma).digitar(QStringLiteral("100,00"), kComissao).nao(kBruto).nao(kCaixa).sim(kFracionar);
    r2.digitar(QStringLiteral("1,00")).digitar(QStringLiteral("1,00")).digitar(QStringLiteral("1,00")).nao();
    EXPECT_EQ(alugueis::registrarRepasse(*this->dm, b, this->ledger()).situacao, SituacaoRepasse::Desistiu);
    EXPECT_FALSE(this->lerAluguel(b).repasse);
    EXPECT_EQ(this->recibos().size(), 3);
}

// An unpaid rent transferred in advance: Pago becomes 1.200,00 with the
// condominium; the later payment offers no fine. Declined, nothing is written.
TYPED_TEST(Repasse, RepasseAntecipado)
{
    const QString kAntecipar = QStringLiteral(
        "O pagamento deste aluguel ainda não foi realizado.  Deseja antecipar o repasse ao proprietário?");
    const qint64 a = this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Cond"), 200.0}});
    {
        Roteiro r;
        r.sim(kAntecipar).nao(kConfirma);
        EXPECT_EQ(alugueis::registrarRepasse(*this->dm, a, this->ledger()).situacao, SituacaoRepasse::Desistiu);
        EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
    }
    Roteiro r;
    r.sim(kAntecipar)
        .sim(kConfirma)
        .digitar(QStringLiteral("100,00"), kComissao)
        .nao(kBruto)
        .sim(QStringLiteral("O CONDOMÍNIO será pago pelo locador?"))
        .nao(kCaixa)
        .nao(kImprimir);
    const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoRepasse::Feito);
    EXPECT_TRUE(res.antecipado);
    EXPECT_EQ(res.valor, reais("1.100,00"));
    LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.200,00"));
    EXPECT_FALSE(l.dtPagamento.isValid());
    EXPECT_TRUE(l.repasse);

    // The tenant pays later: no fine question, the interest is offered.
    Roteiro p;
    p.nao(QStringLiteral("Deseja aplicar os juros mensais?"))
        .nao(QStringLiteral("Deseja aplicar os juros diários"))
        .digitar(QStringLiteral("0"))
        .nao(QStringLiteral("O CONDOMÍNIO será pago pelo locatário?"))
        .nao(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
        .nao(kImprimir);
    EXPECT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
    l = this->lerAluguel(a);
    EXPECT_EQ(l.dtPagamento, QDate(2025, 6, 30));
    EXPECT_TRUE(l.repasse); // stays transferred
}

// The database refuses the last write of a transfer (its movement row): the
// rent, the fee row, the cash entry and the receipt written before it are
// undone.
TYPED_TEST(Repasse, FalhaNoMeioNaoGravaNada)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Pago"), 1000.0},
                                                        {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 28)}});
    const qint64 fee = this->comissaoDe(a);
    if (this->pg()) {
        this->banco().executar(QStringLiteral("CREATE FUNCTION teste_falha() RETURNS trigger AS $$ BEGIN RAISE "
                                              "EXCEPTION 'disco cheio'; END $$ LANGUAGE plpgsql"));
        this->banco().executar(QStringLiteral("CREATE TRIGGER teste_falha BEFORE INSERT ON movimentosaluguel FOR "
                                              "EACH ROW EXECUTE FUNCTION teste_falha()"));
    } else {
        this->banco().executar(QStringLiteral("CREATE TRIGGER teste_falha BEFORE INSERT ON movimentosaluguel BEGIN "
                                              "SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("120,00"), kComissao).nao(kBruto).sim(kCaixa);
    const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
    EXPECT_EQ(res.situacao, SituacaoRepasse::Falhou);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("Não foi possível registrar o repasse; nada foi gravado.")));
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_FALSE(l.repasse);
    EXPECT_FALSE(l.dtRepasse.isValid());
    EXPECT_EQ(this->valorComissao(fee), reais("100,00"));
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("movimentosaluguel")), 0);
}

// Texts the transfer copies into narrower columns are cut, never a reason to
// refuse: a rent's Parcela longer than the receipt's, a receipt description
// typed longer than its column.
TYPED_TEST(Repasse, TextosLongosCortadosNoRecibo)
{
    const QString parcela = QStringLiteral("Parcela 4 de 12 meses (2025)");
    const QString descricao = QStringLiteral("Repasse do aluguel com desconto combinado. ").repeated(8);
    ASSERT_GT(descricao.size(), 255);
    const qint64 a = this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Pago"), 1000.0},
                                                        {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 28)},
                                                        {QStringLiteral("Parcela"), parcela}});
    Roteiro r;
    r.sim(kConfirma)
        .digitar(QStringLiteral("100,00"), kComissao)
        .sim(kBruto)
        .digitar(QStringLiteral("10,00"), QStringLiteral("Informe o valor do desconto bruto"))
        .sim(QStringLiteral("Deseja editar a descrição do recibo?"))
        .digitar(descricao, QStringLiteral("Informe a descrição do recibo"))
        .sim(kCaixa)
        .nao(kImprimir);
    const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoRepasse::Feito);
    EXPECT_TRUE(r.mensagens().isEmpty());
    EXPECT_EQ(res.valor, reais("890,00"));
    const auto rec = this->recibos();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].descricao, descricao.left(255));
    EXPECT_EQ(rec[0].parcela, parcela.left(15));
    EXPECT_EQ(this->caixa().size(), 1);
    EXPECT_TRUE(this->lerAluguel(a).repasse);
}

// A fee kept with four decimals (a percentage of the rent) is offered as it
// is stored; answered unchanged, the fee row stays as it was and the owner's
// amount is the rent less exactly that fee.
TYPED_TEST(Repasse, ComissaoComQuatroCasasOferecidaEMantida)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Pago"), 1000.0},
                                                        {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 28)}});
    const qint64 fee = this->comissaoDe(a);
    this->banco().executar(QStringLiteral("UPDATE c_debitos SET valor = ? WHERE codigo = ?"),
                           {104.935, double(fee)});
    Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("104,9350"), kComissao).nao(kBruto).nao(kCaixa).nao(kImprimir);
    const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoRepasse::Feito);
    EXPECT_EQ(r.padroes.value(kComissao), QStringList{QStringLiteral("104,9350")});
    EXPECT_EQ(this->valorComissao(fee), reais("104,935"));
    const auto rec = this->recibos();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].multa, reais("104,935"));
    EXPECT_EQ(res.valor, imoveis::Arredondar((reais("1.000,00") - reais("104,935")).toDouble(), 2));
}

// Paid, transferred, reversed and paid again: the rows of one payment beside
// the counter-entries, and the cash balance of one payment.
TYPED_TEST(Repasse, EstornoEPagamentoNovamente)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20));
    const qint64 fee = this->comissaoDe(a);
    auto pagar = [&] {
        Roteiro r;
        r.sim(QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?"))
            .digitar(QStringLiteral("2"))
            .sim(QStringLiteral("Deseja aplicar os juros mensais?"))
            .digitar(QStringLiteral("1"))
            .digitar(QStringLiteral("0"))
            .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(kImprimir);
        ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
    };
    pagar();
    {
        Roteiro r;
        r.sim(kConfirma).digitar(QStringLiteral("105,00"), kComissao).nao(kBruto).sim(kCaixa).nao(kImprimir);
        const auto res = alugueis::registrarRepasse(*this->dm, a, this->ledger());
        ASSERT_EQ(res.situacao, SituacaoRepasse::Feito);
        EXPECT_EQ(res.valor, reais("945,00"));
    }
    EXPECT_EQ(this->saldoCaixa(), reais("105,00"));
    {
        Roteiro r;
        r.sim(QStringLiteral("Confirma o estorno desta parcela"));
        const auto res = alugueis::estornarPagamento(*this->dm, a, this->ledger(QStringLiteral("01/07/2025")));
        ASSERT_EQ(res.situacao, SituacaoEstorno::Estornado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    }
    LinhaAluguel l = this->lerAluguel(a);
    EXPECT_FALSE(l.pago.has_value());
    EXPECT_FALSE(l.dtPagamento.isValid());
    EXPECT_FALSE(l.dtRepasse.isValid());
    EXPECT_FALSE(l.repasse);
    EXPECT_TRUE(l.descricao.isEmpty());
    EXPECT_FALSE(l.credito.has_value());
    EXPECT_EQ(this->valorComissao(fee), reais("100,00"));
    const auto cx = this->caixa();
    ASSERT_EQ(cx.size(), 4);
    EXPECT_EQ(cx[2].descricao, QStringLiteral("Estorno - Imóvel 15 locado por: Ana Souza"));
    EXPECT_FALSE(cx[2].entrada);
    EXPECT_EQ(cx[2].valor, reais("1.050,00"));
    EXPECT_EQ(cx[2].conta, QStringLiteral("Recebimento de Aluguel"));
    EXPECT_EQ(cx[2].caixa, 2);
    EXPECT_EQ(cx[2].data, QDate(2025, 7, 1));
    EXPECT_EQ(cx[3].descricao, QStringLiteral("Estorno - Repasse do imóvel 15 para Beto Lima"));
    EXPECT_TRUE(cx[3].entrada);
    EXPECT_EQ(cx[3].valor, reais("945,00"));
    EXPECT_EQ(this->saldoCaixa(), Currency());
    for (const LinhaRecibo& rec : this->recibos())
        EXPECT_TRUE(rec.descricao.startsWith(QStringLiteral("ESTORNADO em 30/06/2025 - ")))
            << rec.descricao.toStdString();

    pagar();
    l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.050,00"));
    EXPECT_EQ(l.descricao, kPecas); // once, not twice
    EXPECT_EQ(this->valorComissao(fee), reais("105,00"));
    EXPECT_EQ(this->saldoCaixa(), reais("1.050,00"));
    EXPECT_EQ(this->recibos().size(), 3);
}

TYPED_TEST(Repasse, EstornoDeAluguelNaoPagoOuNaoConfirmado)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20));
    {
        Roteiro r;
        EXPECT_EQ(alugueis::estornarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoEstorno::NaoPago);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Pagamento ainda não realizado.  Não é possível estornar!")});
    }
    const qint64 b = this->aluguel(
        QDate(2025, 5, 20), {{QStringLiteral("Pago"), 1000.0}, {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 1)}});
    Roteiro r;
    r.nao(QStringLiteral("Confirma o estorno desta parcela"));
    EXPECT_EQ(alugueis::estornarPagamento(*this->dm, b, this->ledger()).situacao, SituacaoEstorno::Desistiu);
    EXPECT_EQ(this->lerAluguel(b).dtPagamento, QDate(2025, 6, 1));
}

TEST(PecasMultaJuros, CopiaAsPecasDaDescricao)
{
    EXPECT_EQ(alugueis::pecasMultaJuros(kPecas + QStringLiteral(" / Iptu: R$ 40,00")),
              QStringLiteral("Multa: R$ 20,00 Juros: R$ 30,00 "));
    EXPECT_EQ(alugueis::pecasMultaJuros(QStringLiteral("Outros")), QString());
    EXPECT_EQ(alugueis::pecasMultaJuros(QStringLiteral("a / Multa: 1 / b / Multa: 2")),
              QStringLiteral("Multa: 1 Multa: 2"));
}

// Which charges a payment took: the record the settlement wrote, whatever the
// amount or the description say; without one (a rent paid before payments
// kept it), the older reading of what the payment left on the rent. A rent of
// 1.000,00 with tax 40,00, garbage 10,00, condominium 300,00 and other debits
// 5,00.
TEST(EncargosCobrados, PeloRegistroDoPagamentoOuPelaLeituraAntiga)
{
    using alugueis::Composicao;
    struct Caso {
        const char* nome;
        const char* pago;
        QString descricao;
        std::optional<Composicao> registro;
        bool iptu, lixo, cond, debito;
        const char* aluguel; // aluguelRecebido
    };
    const Caso casos[] = {
        // The record: what the settlement knew.
        {"registro: boleto pago com o desconto de pontualidade", "1.295,00", QString(),
         Composicao{.aluguel = reais("950,00"), .iptu = reais("40,00"), .cond = reais("300,00"),
                    .debito = reais("5,00")},
         true, false, true, true, "950,00"},
        {"registro: boleto do mês pago com atraso (sem lixo)", "1.384,00", QString(),
         Composicao{.aluguel = reais("1.000,00"), .multaJuros = reais("39,00"), .iptu = reais("40,00"),
                    .cond = reais("300,00"), .debito = reais("5,00")},
         true, false, true, true, "1.039,00"},
        // Texts of a payment an older version reversed do not count.
        {"registro: balcão sem o condomínio depois de um estorno antigo", "1.045,00",
         QStringLiteral(" / Condomínio: R$ 300,00 / Outros Débitos: R$ 5,00 / Outros Débitos: R$ 5,00"),
         Composicao{.aluguel = reais("1.000,00"), .iptu = reais("40,00"), .debito = reais("5,00")}, true, false,
         false, true, "1.000,00"},
        {"registro: pagamento múltiplo com crédito", "1.000,00", QString(), Composicao{.aluguel = reais("1.000,00")},
         false, false, false, false, "1.000,00"},
        // Older data: the counter names what it took.
        {"balcão com o condomínio", "1.305,00", QStringLiteral(" / Condomínio: R$ 300,00 / Outros Débitos: R$ 5,00"),
         std::nullopt, false, false, true, true, "1.000,00"},
        {"balcão atrasado sem encargos", "1.055,00", kPecas + QStringLiteral(" / Outros Débitos: R$ 5,00"),
         std::nullopt, false, false, false, true, "1.050,00"},
        // A fine large enough to cover the charges does not make them taken.
        {"balcão com multa grande", "1.400,00", kPecas, std::nullopt, false, false, false, false, "1.400,00"},
        // Older data without the counter's record: what the amount covers.
        {"boleto completo", "1.355,00", QString(), std::nullopt, true, true, true, true, "1.000,00"},
        {"boleto do mês (sem lixo)", "1.345,00", QString(), std::nullopt, true, false, true, true, "1.000,00"},
        // Fine and interest beyond the charges are not the garbage tax (the
        // monthly slip leaves it out): 35,00 of fine and interest.
        {"boleto pago com atraso", "1.380,00", QStringLiteral("Aluguel"), std::nullopt, true, false, true, true,
         "1.035,00"},
        {"pagamento múltiplo (só o aluguel)", "1.000,00", QString(), std::nullopt, false, false, false, false,
         "1.000,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const alugueis::PagamentoDoAluguel p{.pagar = reais("1.000,00"),
                                             .pago = reais(c.pago),
                                             .debito = reais("5,00"),
                                             .iptu = reais("40,00"),
                                             .taxaLixo = reais("10,00"),
                                             .cond = reais("300,00"),
                                             .descricao = c.descricao,
                                             .registro = c.registro};
        const Composicao e = alugueis::oQueOPagamentoLevou(p);
        EXPECT_EQ(e.iptu, c.iptu ? reais("40,00") : Currency());
        EXPECT_EQ(e.taxaLixo, c.lixo ? reais("10,00") : Currency());
        EXPECT_EQ(e.cond, c.cond ? reais("300,00") : Currency());
        EXPECT_EQ(e.debito, c.debito ? reais("5,00") : Currency());
        EXPECT_TRUE(e.seguro.isZero() && e.agua.isZero() && e.luz.isZero()); // zero charges are never taken
        EXPECT_EQ(e.total(), reais(c.pago)); // the parts add up to what was paid
        EXPECT_EQ(alugueis::aluguelRecebido(p), reais(c.aluguel));
        if (c.registro) {
            EXPECT_EQ(e, *c.registro);
        }
    }
}

} // namespace
