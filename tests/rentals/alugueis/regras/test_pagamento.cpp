// The tenant's payment of a rent: on time with the property's discount, late
// with fine and monthly interest, daily interest at its cap, charges and
// debits, the receipt and the cash entry, the fee row found, looked up or
// created, and every refusal or failure leaving the database as it was.
#include "rentals/alugueis/pagamento_regras.h"
#include "modelo/campos.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <functional>

using namespace alugteste2;
using alugueis::SituacaoPagamento;

namespace {

const QString kDesconto = QStringLiteral("% de desconto, caso deseje aplicar");
const QString kCaixa = QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?");
const QString kImprimir = QStringLiteral("Deseja imprimir o recibo ?");
const QString kMulta = QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?");
const QString kMensais = QStringLiteral("Deseja aplicar os juros mensais?");
const QString kDiarios = QStringLiteral("Deseja aplicar os juros diários");

template <typename B>
using Pagamento = OperacoesTeste<B>;
TYPED_TEST_SUITE(Pagamento, Backends, NomesBackends);

// Paid before its due date: the property's discount of 50,00 is offered as 5 %
// and taken as an other credit; cash entry, receipt and print.
TYPED_TEST(Pagamento, NoPrazoComDescontoDoImovel)
{
    this->aluguel(QDate(2025, 6, 10));
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    const qint64 fee = this->comissaoDe(a);
    Roteiro r;
    r.digitar(QStringLiteral("5"), kDesconto)
        .sim(kCaixa)
        .sim(kImprimir)
        .nao(QStringLiteral("O pagamento foi realizado em CHEQUE"));
    const auto res = alugueis::registrarPagamento(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoPagamento::Pago);
    EXPECT_EQ(r.padroes.value(kDesconto), QStringList{QStringLiteral("5")});

    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.credito, reais("50,00"));
    EXPECT_EQ(l.pago, reais("950,00"));
    EXPECT_EQ(l.dtPagamento, QDate(2025, 6, 30));
    EXPECT_EQ(l.descricao, QStringLiteral(" / Outros Créditos: R$ 50,00"));
    EXPECT_FALSE(l.repasse);
    EXPECT_EQ(this->valorComissao(fee), reais("100,00"));

    const auto c = this->caixa();
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].conta, QStringLiteral("Recebimento de Aluguel"));
    EXPECT_EQ(c[0].descricao, QStringLiteral("Imóvel 15 locado por: Ana Souza"));
    EXPECT_EQ(c[0].valor, reais("950,00"));
    EXPECT_TRUE(c[0].entrada);
    EXPECT_EQ(c[0].caixa, 2);
    EXPECT_EQ(c[0].data, QDate(2025, 6, 30)); // blank cash date: today
    ASSERT_EQ(this->seletorAtual->ofertas.size(), 1);
    EXPECT_EQ(this->seletorAtual->ofertas[0], std::optional<int>(2));
    EXPECT_EQ(res.caixa, std::optional<int>(2));

    const auto rec = this->recibos();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].nome, QStringLiteral("Ana Souza"));
    EXPECT_EQ(rec[0].endereco, QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(rec[0].valor, reais("1.000,00"));
    EXPECT_EQ(rec[0].multa, Currency());
    EXPECT_EQ(rec[0].total, reais("950,00"));
    EXPECT_EQ(rec[0].pagador, 1);
    EXPECT_EQ(rec[0].proprietario, 2);
    EXPECT_EQ(rec[0].periodo, QStringLiteral("período de 11/06/2025 a 10/07/2025 / parc. 7/12"));
    EXPECT_EQ(rec[0].consideracoes,
              QStringLiteral("Imóvel: 15 - Rua das Flores, 10 - Centro - Campinas\nLOCADOR: Beto Lima"));
    EXPECT_EQ(rec[0].contrato, QStringLiteral("C-15"));
    EXPECT_EQ(rec[0].parcela, QStringLiteral("7/12"));
    EXPECT_EQ(rec[0].descricao, l.descricao);
    EXPECT_EQ(rec[0].data, QDate(2025, 6, 30));
    ASSERT_EQ(this->impressos.size(), 1);
    EXPECT_EQ(this->impressos[0].first, res.recibo);
    EXPECT_TRUE(this->impressos[0].second.isEmpty());
    // Written through the dataset layer: the receipt and the cash entry are in
    // the action log (a rent row is logged on delete only).
    ASSERT_EQ(this->log(QStringLiteral("TblRecibo")).size(), 1);
    EXPECT_EQ(this->log(QStringLiteral("TblRecibo"))[0].referencia, QString::number(res.recibo));
    EXPECT_EQ(this->log(QStringLiteral("TblCaixa")).size(), 1);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// The agency's share is booked in whole cents, half a cent up, on the whole
// of the fine and interest: a rent of 1.337,00 paid with a fine of 26,74 and
// interest of 40,11 (66,85) gives the fee row 6,685 -> 6,69, and the cash
// book, the fee row and the rent add to the same cent.
TYPED_TEST(Pagamento, ParteDaImobiliariaEmCentavos)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Pagar"), 1337.0}});
    const qint64 fee = this->comissaoDe(a);
    Roteiro r;
    r.sim(kMulta)
        .digitar(QStringLiteral("2"), QStringLiteral("% de multa"))
        .sim(kMensais)
        .digitar(QStringLiteral("1"), QStringLiteral("% de Juros"))
        .digitar(QStringLiteral("0"), kDesconto)
        .sim(kCaixa)
        .nao(kImprimir);
    const auto res = alugueis::registrarPagamento(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoPagamento::Pago);
    EXPECT_EQ(res.multa, reais("26,74"));
    EXPECT_EQ(res.juros, reais("40,11"));
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.403,85"));
    EXPECT_EQ(this->valorComissao(fee), reais("106,69"));
    EXPECT_EQ(this->saldoCaixa(), reais("1.403,85"));
}

TEST(ComissaoEmCentavos, MeioCentavoParaCimaUmaVez)
{
    struct Caso {
        const char* base;
        double porcentagem;
        const char* comissao;
    };
    const Caso casos[] = {
        {"66,85", 10, "6,69"},         // 6,685
        {"133,65", 10, "13,37"},       // 13,365
        {"321,00", 12, "38,52"},       // exact
        {"30,23", 10, "3,02"},         // 3,023
        {"0,25", 10, "0,03"},          // 0,025
        {"0,35", 10, "0,04"},          // 0,035
        {"1.234,5678", 8.5, "104,94"}, // 104,938263
        {"100,00", 7.3, "7,30"},       // 7,3
        {"0,04", 10, "0,00"},          // 0,004
        {"0,00", 10, "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(alugueis::comissaoEmCentavos(reais(c.base), c.porcentagem), reais(c.comissao))
            << c.base << " x " << c.porcentagem << " %";
}

// Two months and ten days late: fine 2 % and monthly interest 1 % on three
// dates give 1.050,00; the agency's 10 % of 50,00 goes to the linked fee row;
// the cheque sentence goes to the print.
TYPED_TEST(Pagamento, AtrasoComMultaEJurosMensais)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20));
    const qint64 fee = this->comissaoDe(a);
    Roteiro r;
    r.sim(kMulta)
        .digitar(QStringLiteral("2"), QStringLiteral("% de multa"))
        .sim(kMensais)
        .digitar(QStringLiteral("1"), QStringLiteral("% de Juros"))
        .digitar(QStringLiteral("0"), kDesconto)
        .nao(kCaixa)
        .sim(kImprimir)
        .sim(QStringLiteral("O pagamento foi realizado em CHEQUE"))
        .digitar(QStringLiteral("123456"), QStringLiteral("Número do cheque"))
        .digitar(QStringLiteral("Banco do Brasil"), QStringLiteral("Nome do Banco"));
    const auto res = alugueis::registrarPagamento(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoPagamento::Pago);
    EXPECT_EQ(r.padroes.value(QStringLiteral("% de multa")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(r.padroes.value(QStringLiteral("% de Juros")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(r.padroes.value(kDesconto), QStringList{QStringLiteral("0")});
    EXPECT_EQ(res.multa, reais("20,00"));
    EXPECT_EQ(res.juros, reais("30,00"));

    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.050,00"));
    EXPECT_EQ(l.descricao, QStringLiteral(" / Multa: R$ 20,00 / Juros: R$ 30,00"));
    EXPECT_FALSE(l.credito.has_value());
    EXPECT_EQ(this->valorComissao(fee), reais("105,00"));
    EXPECT_TRUE(this->caixa().isEmpty());
    const auto rec = this->recibos();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].valor, reais("1.000,00"));
    EXPECT_EQ(rec[0].multa, reais("50,00"));
    EXPECT_EQ(rec[0].total, reais("1.050,00"));
    // No earlier rent: the period starts at the rental's start.
    EXPECT_EQ(rec[0].periodo, QStringLiteral("período de 10/01/2025 a 20/04/2025 / parc. 4/12"));
    ASSERT_EQ(this->impressos.size(), 1);
    EXPECT_EQ(this->impressos[0].second,
              QStringLiteral("Pagamento realizado com cheque Nº 123456, Banco do Brasil.  Este recibo somente terá "
                             "validade após a compensação do cheque mencionado."));
}

// Daily interest on a rent 45 days late counts 30 days (Diaria_maximo).
TYPED_TEST(Pagamento, JurosDiariosLimitadosAoMaximo)
{
    const qint64 a = this->aluguel(QDate(2025, 5, 16));
    const qint64 fee = this->comissaoDe(a);
    Roteiro r;
    r.nao(kMulta)
        .nao(kMensais)
        .sim(kDiarios)
        .digitar(QStringLiteral("0,1"), QStringLiteral("% de juros diários"))
        .digitar(QStringLiteral("0"), kDesconto)
        .nao(kCaixa)
        .nao(kImprimir);
    const auto res = alugueis::registrarPagamento(*this->dm, a, this->ledger());
    ASSERT_EQ(res.situacao, SituacaoPagamento::Pago);
    EXPECT_EQ(r.padroes.value(QStringLiteral("% de juros diários")), QStringList{QStringLiteral("0,33")});
    EXPECT_EQ(res.juros, reais("30,00"));
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.030,00"));
    EXPECT_EQ(this->valorComissao(fee), reais("103,00"));
    EXPECT_TRUE(this->impressos.isEmpty());
}

// Charges the tenant takes and the other debits are added; declined charges
// are not.
TYPED_TEST(Pagamento, EncargosAceitosEOutrosDebitos)
{
    const qint64 a = this->aluguel(
        QDate(2025, 7, 10),
        {{QStringLiteral("Iptu"), 40.0}, {QStringLiteral("Cond"), 200.0}, {QStringLiteral("Debito"), 10.0}});
    Roteiro r;
    r.digitar(QStringLiteral("0"), kDesconto)
        .sim(QStringLiteral("O IPTU será pago pelo locatário?"))
        .nao(QStringLiteral("O CONDOMÍNIO será pago pelo locatário?"))
        .nao(kCaixa)
        .nao(kImprimir);
    ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.050,00"));
    EXPECT_EQ(l.descricao, QStringLiteral(" / Iptu: R$ 40,00 / Outros Débitos: R$ 10,00"));
    EXPECT_EQ(this->recibos().value(0).total, reais("1.050,00"));
}

// A rent already paid is refused and left as it is.
TYPED_TEST(Pagamento, AluguelJaRecebido)
{
    const qint64 a = this->aluguel(
        QDate(2025, 6, 10), {{QStringLiteral("Dt_pagamento"), QDate(2025, 6, 9)}, {QStringLiteral("Pago"), 1000.0}});
    Roteiro r;
    const auto res = alugueis::registrarPagamento(*this->dm, a, this->ledger());
    EXPECT_EQ(res.situacao, SituacaoPagamento::JaRecebido);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Aluguel já recebido")});
    EXPECT_EQ(this->lerAluguel(a).dtPagamento, QDate(2025, 6, 9));
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
}

// Every way a payment can stop: nothing of it is written.
TYPED_TEST(Pagamento, RecusasEFalhasNaoGravamNada)
{
    struct Caso {
        const char* nome;
        bool atrasado;
        QString parcela;
        QString dataCaixa;
        std::optional<int> caixaEscolhido;
        std::function<void(Roteiro&)> roteiro;
        SituacaoPagamento esperado;
        QString mensagem;          // the beginning of the one message shown
        bool falhaNoFim = false;   // the database fails after the last write
    };
    const QList<Caso> casos = {
        {"taxa que não é número", true, QStringLiteral("4/12"), QStringLiteral("  /  /    "), 2,
         [](Roteiro& r) { r.sim(kMulta).digitar(QStringLiteral("dois"), QStringLiteral("% de multa")); },
         SituacaoPagamento::Invalido, QStringLiteral("\"dois\" não é um número válido")},
        {"desconto cancelado",
         false,
         QStringLiteral("7/12"),
         QStringLiteral("  /  /    "),
         2,
         [](Roteiro& r) { r.cancelar(kDesconto); },
         SituacaoPagamento::Desistiu,
         {}},
        {"data do caixa inválida", false, QStringLiteral("7/12"), QStringLiteral("31/02/2025"), 2,
         [](Roteiro& r) { r.digitar(QStringLiteral("0"), kDesconto).sim(kCaixa); }, SituacaoPagamento::Invalido,
         QStringLiteral("A data do caixa \"31/02/2025\" não é uma data válida")},
        {"seletor de caixa fechado", false, QStringLiteral("7/12"), QStringLiteral("  /  /    "), std::nullopt,
         [](Roteiro& r) { r.digitar(QStringLiteral("0"), kDesconto).sim(kCaixa); }, SituacaoPagamento::Falhou,
         QStringLiteral("Informe o caixa a ser lançado")},
        // The database fails after the rent, the fee row, the cash entry, the
        // receipt and the movement were written.
        {"falha no fim", true, QStringLiteral("4/12"), QStringLiteral("  /  /    "), 2,
         [](Roteiro& r) {
             r.sim(kMulta)
                 .digitar(QStringLiteral("2"))
                 .nao(kMensais)
                 .nao(kDiarios)
                 .digitar(QStringLiteral("0"), kDesconto)
                 .sim(kCaixa);
         },
         SituacaoPagamento::Falhou, QStringLiteral("Não foi possível registrar o pagamento; nada foi gravado."), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->banco().executar(QStringLiteral("DELETE FROM alugueis"));
        const qint64 a = this->aluguel(c.atrasado ? QDate(2025, 4, 20) : QDate(2025, 7, 10),
                                       {{QStringLiteral("Parcela"), c.parcela}});
        const qint64 fee = this->comissaoDe(a);
        this->seletor(c.caixaEscolhido);
        Roteiro r;
        c.roteiro(r);
        alugueis::ContextoLedger ledger = this->ledger(c.dataCaixa);
        if (c.falhaNoFim)
            ledger.dentroDaTransacao = [] {
                throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("Disco cheio."));
            };
        const auto res = alugueis::registrarPagamento(*this->dm, a, ledger);
        EXPECT_EQ(res.situacao, c.esperado);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(r.mensagens().isEmpty());
        } else {
            ASSERT_EQ(r.mensagens().size(), 1) << r.mensagens().join('|').toStdString();
            EXPECT_TRUE(r.mensagens()[0].startsWith(c.mensagem)) << r.mensagens()[0].toStdString();
        }
        const LinhaAluguel l = this->lerAluguel(a);
        EXPECT_FALSE(l.pago.has_value());
        EXPECT_FALSE(l.dtPagamento.isValid());
        EXPECT_TRUE(l.descricao.isEmpty());
        EXPECT_FALSE(l.credito.has_value());
        EXPECT_EQ(this->valorComissao(fee), reais("100,00"));
        EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
        EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
        EXPECT_EQ(this->contar(QStringLiteral("movimentosaluguel")), 0);
    }
}

// A rent without a link finds its month's row by property, year and month;
// a rent with neither gets the month's row created with the share, and is told.
TYPED_TEST(Pagamento, ComissaoProcuradaOuCriada)
{
    auto pagarComMulta = [this](qint64 a) {
        Roteiro r;
        r.sim(kMulta)
            .digitar(QStringLiteral("2"))
            .nao(kMensais)
            .nao(kDiarios)
            .digitar(QStringLiteral("0"), kDesconto)
            .nao(kCaixa)
            .nao(kImprimir);
        EXPECT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
        return r.mensagens();
    };
    // Found by the month.
    this->banco().executar(QStringLiteral("INSERT INTO c_debitos (imovel, ano, mes, descricao, valor, credito) "
                                          "VALUES (15, 2025, 'M4', 'Comissão da Imobiliária', 100, ?)"),
                           {true});
    const qint64 mesAbril = this->banco().valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos")).toLongLong();
    const qint64 abril = this->aluguel(QDate(2025, 4, 20), {}, true);
    EXPECT_TRUE(pagarComMulta(abril).isEmpty());
    EXPECT_EQ(this->valorComissao(mesAbril), reais("102,00"));

    // Created.
    const qint64 marco = this->aluguel(QDate(2025, 3, 20), {}, true);
    const QStringList m = pagarComMulta(marco);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("R$ 2,00"))) << m[0].toStdString();
    db::Query q(this->banco(), QStringLiteral("SELECT valor, descricao, credito FROM c_debitos WHERE imovel = 15 AND "
                                              "ano = 2025 AND mes = 'M3'"));
    q.setTipos(*esquema::porTabela(QStringLiteral("C_Debitos")));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo(campos::C_Debitos::Valor).asCurrency(), reais("2,00"));
    EXPECT_EQ(q.campo(campos::C_Debitos::Descricao).asString(), QStringLiteral("Comissão da Imobiliária"));
    EXPECT_TRUE(q.campo(campos::C_Debitos::Credito).asBoolean());
}

// Texts the payment copies into narrower columns are cut, never a reason to
// refuse: a rent's Parcela longer than the receipt's column is paid.
TYPED_TEST(Pagamento, ParcelaMaiorQueAColunaDoReciboECortada)
{
    const QString parcela = QStringLiteral("Parcela 7 de 12 meses (2025)");
    const qint64 a = this->aluguel(QDate(2025, 7, 10), {{QStringLiteral("Parcela"), parcela}});
    Roteiro r;
    r.digitar(QStringLiteral("0"), kDesconto).sim(kCaixa).nao(kImprimir);
    ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
    EXPECT_TRUE(r.mensagens().isEmpty());
    const auto rec = this->recibos();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].parcela, parcela.left(15));
    EXPECT_TRUE(rec[0].periodo.endsWith(QStringLiteral(" / parc. ") + parcela)) << rec[0].periodo.toStdString();
    EXPECT_EQ(this->caixa().size(), 1);
}

// Within the grace days (5 here) a rent is paid on time: the property's
// discount (50,00 on 1.000,00) is offered as 5 % and no fine is asked; from
// the first day after them, the rent is late and the discount offered is 0.
TYPED_TEST(Pagamento, DescontoOferecidoDentroDaCarencia)
{
    struct Caso {
        QDate vencimento; // today is 30/06/2025
        bool atrasado;
        const char* padrao;
    };
    const Caso casos[] = {
        {QDate(2025, 6, 30), false, "5"},
        {QDate(2025, 6, 28), false, "5"},
        {QDate(2025, 6, 25), false, "5"}, // the fifth day: still on time
        {QDate(2025, 6, 24), true, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vencimento.toString(Qt::ISODate).toStdString());
        const qint64 a = this->aluguel(c.vencimento);
        Roteiro r;
        if (c.atrasado)
            r.nao(kMulta).nao(kMensais).nao(kDiarios);
        r.digitar(QString::fromUtf8(c.padrao), kDesconto).nao(kCaixa).nao(kImprimir);
        ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
        EXPECT_EQ(r.padroes.value(kDesconto), QStringList{QString::fromUtf8(c.padrao)});
        EXPECT_EQ(this->lerAluguel(a).pago, c.atrasado ? reais("1.000,00") : reais("950,00"));
    }
}

// A cheque without a bank's name: the number ends the sentence.
TYPED_TEST(Pagamento, ChequeSemNomeDoBanco)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    Roteiro r;
    r.digitar(QStringLiteral("0"), kDesconto)
        .nao(kCaixa)
        .sim(kImprimir)
        .sim(QStringLiteral("O pagamento foi realizado em CHEQUE"))
        .digitar(QStringLiteral("123456"), QStringLiteral("Número do cheque"))
        .digitar(QString(), QStringLiteral("Nome do Banco"));
    ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->ledger()).situacao, SituacaoPagamento::Pago);
    ASSERT_EQ(this->impressos.size(), 1);
    EXPECT_EQ(this->impressos[0].second,
              QStringLiteral("Pagamento realizado com cheque Nº 123456.  Este recibo somente terá validade após a "
                             "compensação do cheque mencionado."));
}

TEST(DataDoCaixa, BrancoDataOuRecusa)
{
    const QDate hoje(2025, 6, 30);
    EXPECT_EQ(alugueis::dataDoCaixa(QStringLiteral("  /  /    "), hoje), hoje);
    EXPECT_EQ(alugueis::dataDoCaixa(QString(), hoje), hoje);
    EXPECT_EQ(alugueis::dataDoCaixa(QStringLiteral("__/__/____"), hoje), hoje);
    EXPECT_EQ(alugueis::dataDoCaixa(QStringLiteral("02/06/2025"), hoje), QDate(2025, 6, 2));
    EXPECT_FALSE(alugueis::dataDoCaixa(QStringLiteral("31/02/2025"), hoje).has_value());
    EXPECT_FALSE(alugueis::dataDoCaixa(QStringLiteral("12/  /    "), hoje).has_value());
}

} // namespace
