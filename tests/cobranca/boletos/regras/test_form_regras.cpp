// The billing form's rules: the list's filters, "Boleto Pago" with its cash
// entry and the rents and instalments it settles, and removing a slip.
#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/emissao_regras.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;
using namespace emissaoteste;

namespace {

template <typename B>
class FormRegrasTeste : public RegrasTeste<B> {
public:
    // The nosso números the data module's TblBoletos shows under a filter.
    QList<int> visiveis(const std::optional<db::Filtro>& f)
    {
        db::Table& t = *this->dm->TblBoletos;
        if (f)
            t.setFiltro(*f);
        QList<int> r;
        for (t.first(); !t.eof(); t.next())
            r << int(t.campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }
    QVariantList aluguel(qint64 codigo)
    {
        return linhas(this->banco(),
                      QStringLiteral("SELECT CAST(pago AS DOUBLE PRECISION), dt_pagamento, nossonumero FROM alugueis "
                                     "WHERE codigo = ?"),
                      {codigo})
            .value(0);
    }
    QVariantList parcela(qint64 codigo)
    {
        return linhas(this->banco(),
                      QStringLiteral("SELECT CAST(pago AS DOUBLE PRECISION), dt_pagamento, nossonumero FROM "
                                     "parcelamento WHERE codigo = ?"),
                      {codigo})
            .value(0);
    }
    bool boletoPago(qint64 codigo)
    {
        return this->banco().valor(QStringLiteral("SELECT pago FROM boletos WHERE codigo = ?"), {codigo}).toBool();
    }
    int caixaBox()
    {
        this->banco().executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Principal")});
        return int(ultimo(this->banco(), "caixas"));
    }
    // A rent and an instalment tied to slip number n.
    std::pair<qint64, qint64> vinculados(const QString& n)
    {
        db::Database& b = this->banco();
        const qint64 im = imovel(b, pessoa(b, QStringLiteral("Ana")));
        const qint64 a =
            emissaoteste::aluguel(b, {.imovel = im, .vencimento = QDate(2025, 6, 10), .pagar = 100, .nossoNumero = n});
        const qint64 p = emissaoteste::parcela(b, 1, QStringLiteral("A"), 1, QDate(2025, 6, 10), 90);
        b.executar(QStringLiteral("UPDATE parcelamento SET nossonumero = ? WHERE codigo = ?"), {n, p});
        return {a, p};
    }
};
TYPED_TEST_SUITE(FormRegrasTeste, Backends, NomesBackends);

TEST(FormExibicao, ItensDaListaEOItemVazio)
{
    EXPECT_EQ(boletos::itensExibicao(), (QStringList{QStringLiteral("Todos"), QStringLiteral("Vencidos"), QString(),
                                                     QStringLiteral("A Vencer"), QStringLiteral("Pagos")}));
    EXPECT_EQ(boletos::exibicaoDe(QStringLiteral("A Vencer")), boletos::Exibicao::AVencer);
    EXPECT_FALSE(boletos::filtroExibicao(boletos::Exibicao::Nada, QDate(2024, 5, 10)).has_value());
}

TEST(FormEntradas, DatasENumerosDigitados)
{
    EXPECT_EQ(boletos::lerData(QStringLiteral("10/05/2024")), QDate(2024, 5, 10));
    EXPECT_EQ(boletos::lerData(QStringLiteral(" 1/5/2024 ")), QDate(2024, 5, 1));
    EXPECT_EQ(boletos::lerData(QStringLiteral("10/05/24")), QDate(2024, 5, 10));
    for (const char* ruim : {"", "31/02/2024", "amanhã", "2024-05-10"})
        EXPECT_FALSE(boletos::lerData(QString::fromUtf8(ruim)).has_value()) << ruim;
    EXPECT_EQ(boletos::lerNumero(QStringLiteral(" 00123 ")), 123);
    for (const char* ruim : {"", "12a", "-5", "1.5", "1; DROP TABLE boletos"})
        EXPECT_FALSE(boletos::lerNumero(QString::fromUtf8(ruim)).has_value()) << ruim;
}

TYPED_TEST(FormRegrasTeste, FiltrosEm10DeMaio)
{
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    boleto(b, c, 1, QDate(2024, 5, 9), false);
    boleto(b, c, 2, QDate(2024, 5, 10), false);
    boleto(b, c, 3, QDate(2024, 5, 11), false);
    boleto(b, c, 4, QDate(2024, 5, 1), true);
    boleto(b, c, 5, QDate(2024, 5, 12), true);
    const qint64 blank = boleto(b, c, 6, QDate(2024, 4, 30), false);
    b.executar(QStringLiteral("UPDATE boletos SET pago = NULL WHERE codigo = ?"), {blank});
    const QDate hoje(2024, 5, 10);
    using boletos::Exibicao;
    EXPECT_EQ(this->visiveis(boletos::filtroExibicao(Exibicao::Vencidos, hoje)), (QList<int>{1, 6}));
    EXPECT_EQ(this->visiveis(boletos::filtroExibicao(Exibicao::AVencer, hoje)), (QList<int>{2, 3}));
    EXPECT_EQ(this->visiveis(boletos::filtroExibicao(Exibicao::Pagos, hoje)), (QList<int>{4, 5}));
    // The empty item keeps the filter in force.
    EXPECT_EQ(this->visiveis(boletos::filtroExibicao(Exibicao::Nada, hoje)), (QList<int>{4, 5}));
    EXPECT_EQ(this->visiveis(boletos::filtroExibicao(Exibicao::Todos, hoje)), (QList<int>{1, 2, 3, 4, 5, 6}));

    const qint64 ana = pessoa(b, QStringLiteral("Ana"));
    boleto(b, c, 7, QDate(2024, 6, 1), false, 50, ana);
    boleto(b, c, 8, QDate(2024, 7, 1), true, 50, ana);
    EXPECT_EQ(this->visiveis(boletos::filtroSacado(ana)), (QList<int>{7, 8}));
}

TYPED_TEST(FormRegrasTeste, BoletoPagoQuitaVinculadosELancaNoCaixaJuntos)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const int cx = this->caixaBox();
    const auto [a, p] = this->vinculados(QStringLiteral("777"));
    const qint64 bol = boleto(b, c, 777, QDate(2025, 6, 10), false, 123.45);
    b.executar(QStringLiteral("UPDATE boletos SET documento = 31 WHERE codigo = ?"), {bol});
    // The slip bills the rent; the instalment only holds the same number as text.
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {bol, a});
    r.sim(QStringLiteral("Confirma o pagamento do boleto")).sim(QStringLiteral("Deseja lançar o valor no caixa"));
    const auto res = boletos::pagarBoleto(*this->dm, bol, cx);
    EXPECT_TRUE(res.pago);
    EXPECT_TRUE(res.lancado);
    EXPECT_EQ(res.alugueis, 1);
    EXPECT_EQ(res.parcelas, 0);
    EXPECT_TRUE(this->boletoPago(bol));
    const auto la = this->aluguel(a);
    EXPECT_DOUBLE_EQ(la[0].toDouble(), 123.45);
    EXPECT_EQ(la[1].toDate(), agoraDoTeste.date());
    EXPECT_TRUE(this->parcela(p)[1].isNull());
    const auto cxs =
        linhas(b, QStringLiteral("SELECT descricao, CAST(valor AS DOUBLE PRECISION), entrada, caixa, data FROM caixa"));
    ASSERT_EQ(cxs.size(), 1);
    EXPECT_EQ(cxs[0][0].toString(), QStringLiteral("Compensação do Boleto Nº 31"));
    EXPECT_DOUBLE_EQ(cxs[0][1].toDouble(), 123.45);
    EXPECT_TRUE(cxs[0][2].toBool());
    EXPECT_EQ(cxs[0][3].toInt(), cx);
    EXPECT_EQ(cxs[0][4].toDate(), agoraDoTeste.date());
    r.verificar();
}

TYPED_TEST(FormRegrasTeste, BoletoPagoRecusasENaoDaPergunta)
{
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const int cx = this->caixaBox();
    const qint64 pago = boleto(b, c, 5, QDate(2025, 6, 10), true);
    const qint64 aberto = boleto(b, c, 6, QDate(2025, 6, 10), false);
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(boletos::pagarBoleto(*this->dm, pago, cx).pago);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Boleto já pago")});
    }
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(boletos::pagarBoleto(*this->dm, aberto, std::nullopt).pago);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Informe primeiramente o caixa")});
    }
    {
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Confirma o pagamento do boleto"));
        EXPECT_FALSE(boletos::pagarBoleto(*this->dm, aberto, cx).pago);
        r.verificar();
    }
    EXPECT_FALSE(this->boletoPago(aberto));
    // Without the cash entry: paid, nothing in the cash book.
    nivotest::Roteiro r;
    r.sim().nao(QStringLiteral("Deseja lançar o valor no caixa"));
    const auto res = boletos::pagarBoleto(*this->dm, aberto, cx);
    EXPECT_TRUE(res.pago);
    EXPECT_FALSE(res.lancado);
    EXPECT_EQ(res.alugueis, 0); // ties nothing: still paid
    EXPECT_TRUE(this->boletoPago(aberto));
    EXPECT_EQ(contar(b, QStringLiteral("caixa")), 0);
}

TYPED_TEST(FormRegrasTeste, CaixaQueFalhaNaoDeixaNadaGravado)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const auto [a, p] = this->vinculados(QStringLiteral("55"));
    const int cx = this->caixaBox();
    // An amount the cash book refuses: the posting fails after the slip and its tie were written.
    const qint64 bol = boleto(b, c, 55, QDate(2025, 6, 10), false, -5);
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {bol, a});
    r.sim().sim();
    const auto res = boletos::pagarBoleto(*this->dm, bol, cx);
    EXPECT_FALSE(res.pago);
    EXPECT_TRUE(r.mostrou(QStringLiteral("Houve erro ao gerar no caixa")));
    EXPECT_FALSE(this->boletoPago(bol));
    EXPECT_TRUE(this->aluguel(a)[1].isNull());
    EXPECT_TRUE(this->parcela(p)[1].isNull());
    EXPECT_EQ(contar(b, QStringLiteral("caixa")), 0);
}

// Rows holding a slip's number without a tie (an older database, a number
// left behind by a deleted slip, a number typed into a ledger cell) are never
// paid by it: "Boleto Pago" refuses the slip with the reason and writes
// nothing, neither the slip, nor the rows, nor the cash book. A slip tied to
// two rows is refused too: one slip pays at most one row.
TYPED_TEST(FormRegrasTeste, BoletoPagoRecusaRegistrosSemVinculoEBoletoDeDoisRegistros)
{
    db::Database& b = this->banco();
    const int c1 = conta(b, 1, 1);
    const int c2 = conta(b, 1, 1);
    const int cx = this->caixaBox();
    const auto [a, p] = this->vinculados(QStringLiteral("88"));
    // Slips of Ana, the rent's tenant; the instalment's lot has no buyer on record.
    const QVariant ana = b.valor(QStringLiteral("SELECT i.cliente FROM alugueis a JOIN imoveis i ON i.codigo = "
                                                "a.imovel WHERE a.codigo = ?"),
                                 {a});
    const qint64 so = boleto(b, c1, 88, QDate(2025, 6, 10), false, 100, ana);
    const qint64 outra = boleto(b, c2, 88, QDate(2025, 6, 10), false, 100, ana);
    const qint64 dois = boleto(b, c1, 89, QDate(2025, 6, 10), false);
    const auto [a2, p2] = this->vinculados(QStringLiteral("89"));
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {dois, a2});
    b.executar(QStringLiteral("UPDATE parcelamento SET boleto = ? WHERE codigo = ?"), {dois, p2});
    // The reason names the payer's row to pay (property, month, state), and the
    // instalment holding the number as no row of hers.
    const QString semVinculo =
        QStringLiteral(
            "Boleto rejeitado: o boleto de nosso número 88, de Ana, não está vinculado a nenhum aluguel ou "
            "parcela, e o nosso número está sem vínculo em: aluguel do imóvel %1 de 06/2025 (em aberto); "
            "nada foi pago com ele: registre o pagamento no controle de aluguéis; depois disso o \"Boleto "
            "Pago\" ou o retorno fecham este boleto sem novo lançamento no caixa; o nosso número também "
            "está, sem vínculo, em registro de outra pessoa, que este boleto não paga: parcela do loteamento "
            "1, quadra A, lote 1 de 06/2025, sem um comprador certo no cadastro (em aberto).")
            .arg(b.valor(QStringLiteral("SELECT imovel FROM alugueis WHERE codigo = ?"), {a}).toLongLong());
    const struct {
        qint64 boleto;
        QString aviso;
    } casos[] = {
        {so, semVinculo},
        {outra, semVinculo},
        {dois, QStringLiteral("Boleto rejeitado: o boleto de nosso número 89 está vinculado a 2 aluguéis e parcelas, e "
                              "um boleto paga um só; nada foi pago com ele: registre o pagamento no controle de "
                              "aluguéis ou no controle de parcelas.")},
    };
    for (const auto& caso : casos) {
        nivotest::Roteiro r;
        const auto res = boletos::pagarBoleto(*this->dm, caso.boleto, cx);
        EXPECT_FALSE(res.pago);
        EXPECT_FALSE(res.recusa.isEmpty());
        // Refused before any question.
        EXPECT_EQ(r.mensagens(), QStringList{caso.aviso}) << r.textos().join(u'\n').toStdString();
        EXPECT_FALSE(this->boletoPago(caso.boleto));
    }
    for (const qint64 x : {a, a2})
        EXPECT_TRUE(this->aluguel(x)[1].isNull());
    for (const qint64 x : {p, p2})
        EXPECT_TRUE(this->parcela(x)[1].isNull());
    EXPECT_EQ(contar(b, QStringLiteral("caixa")), 0);
}

// A slip tied to no row is closed without the cash question only by rows of
// its own payer holding its number, once they are paid. A slip whose number
// only another person's row holds (a payer without a property, a slip saved
// without a payer) is a slip of no row: paid with the cash question, whatever
// became of that row, and the clerk is told which row holds the number.
TYPED_TEST(FormRegrasTeste, BoletoSemVinculoSoFechaPelosRegistrosDoProprioSacado)
{
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const int cx = this->caixaBox();
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 bia = pessoa(b, QStringLiteral("Bia Lima"));
    const qint64 imAna = imovel(b, ana);
    const qint64 imBia = imovel(b, bia);
    // Ana's rents, paid at the counter on 09/06/2025, hold 90, 91 and 92; Bia's
    // unpaid rent holds 92 too.
    QList<qint64> deAna;
    for (const char* n : {"90", "91", "92"})
        deAna << emissaoteste::aluguel(b, {.imovel = imAna,
                                           .vencimento = QDate(2025, 6, 10),
                                           .pagar = 100,
                                           .dtPagamento = QDate(2025, 6, 9),
                                           .nossoNumero = QString::fromLatin1(n)});
    const qint64 deBia = emissaoteste::aluguel(
        b, {.imovel = imBia, .vencimento = QDate(2025, 6, 15), .pagar = 70, .nossoNumero = QStringLiteral("92")});
    const qint64 daBia = boleto(b, c, 90, QDate(2025, 6, 20), false, 850, bia);
    const qint64 semSacado = boleto(b, c, 91, QDate(2025, 6, 20), false, 1200);
    const qint64 daAna = boleto(b, c, 92, QDate(2025, 6, 10), false, 100, ana);
    auto saldo = [&] {
        return b.valor(QStringLiteral("SELECT COALESCE(SUM(CAST(valor AS DOUBLE PRECISION)), 0) FROM caixa"))
            .toDouble();
    };
    const QString anaPagou =
        QStringLiteral("aluguel do imóvel %1 de 06/2025, de Ana Souza (pago em 09/06/2025)").arg(imAna);
    {
        // Bia's slip: Ana's paid rent is not hers; the clerk posts the money.
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).sim(QStringLiteral("Deseja lançar o valor no caixa"));
        const auto res = boletos::pagarBoleto(*this->dm, daBia, cx);
        EXPECT_TRUE(res.pago);
        EXPECT_TRUE(res.lancado);
        EXPECT_EQ(res.alugueis, 0);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Boleto pago: nenhum aluguel ou parcela foi pago com este boleto, que não "
                                             "está vinculado a nenhum; o nosso número 90 está, sem vínculo, em "
                                             "registro de outra pessoa: %1; se este boleto pagou um deles, registre o "
                                             "pagamento no controle de aluguéis; o valor deste boleto já foi lançado "
                                             "no caixa.")
                                  .arg(anaPagou)})
            << r.textos().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(saldo(), 850);
    }
    {
        // A slip saved without a payer: the cash question too; the clerk answers No.
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).nao(QStringLiteral("Deseja lançar o valor no caixa"));
        const auto res = boletos::pagarBoleto(*this->dm, semSacado, cx);
        EXPECT_TRUE(res.pago);
        EXPECT_FALSE(res.lancado);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Boleto pago: nenhum aluguel ou parcela foi pago com este boleto, que não "
                                             "está vinculado a nenhum; o nosso número 91 está, sem vínculo, em "
                                             "registro de outra pessoa: %1; se este boleto pagou um deles, registre o "
                                             "pagamento no controle de aluguéis.")
                                  .arg(anaPagou)})
            << r.textos().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(saldo(), 850);
    }
    {
        // Ana's slip: her rent is paid, Bia's unpaid rent is not hers: closed, no cash question.
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto"));
        const auto res = boletos::pagarBoleto(*this->dm, daAna, cx);
        EXPECT_TRUE(res.pago);
        EXPECT_FALSE(res.lancado);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Boleto fechado: o boleto não está vinculado a nenhum aluguel ou parcela "
                                             "e o nosso número 92 está em: aluguel do imóvel %1 de 06/2025 (pago em "
                                             "09/06/2025); esse pagamento foi mantido, o boleto foi fechado sem pagar "
                                             "nada e nada foi lançado no caixa por ele; o nosso número também está, "
                                             "sem vínculo, em registro de outra pessoa, que este boleto não paga: "
                                             "aluguel do imóvel %2 de 06/2025, de Bia Lima (em aberto).")
                                  .arg(imAna)
                                  .arg(imBia)})
            << r.textos().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(saldo(), 850);
    }
    for (const qint64 x : {daBia, semSacado, daAna})
        EXPECT_TRUE(this->boletoPago(x)) << x;
    // No rent was touched: Ana's keep their counter payment, Bia's stays open.
    for (const qint64 x : deAna)
        EXPECT_EQ(this->aluguel(x)[1].toDate(), QDate(2025, 6, 9));
    EXPECT_TRUE(this->aluguel(deBia)[1].isNull());
    EXPECT_EQ(contar(b, QStringLiteral("caixa")), 1);
}

// Two accounts with slip 88 each, each slip tied to its own row: "Boleto Pago"
// pays the row of the slip paid, never the other account's.
TYPED_TEST(FormRegrasTeste, BoletoPagoComNumeroDeOutraContaPagaSoOVinculado)
{
    db::Database& b = this->banco();
    const int c1 = conta(b, 1, 1);
    const int c2 = conta(b, 1, 1);
    const int cx = this->caixaBox();
    const auto [a, p] = this->vinculados(QStringLiteral("88"));
    const qint64 doAluguel = boleto(b, c1, 88, QDate(2025, 6, 10), false, 100);
    const qint64 daParcela = boleto(b, c2, 88, QDate(2025, 6, 10), false, 90);
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {doAluguel, a});
    b.executar(QStringLiteral("UPDATE parcelamento SET boleto = ? WHERE codigo = ?"), {daParcela, p});
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).nao(QStringLiteral("Deseja lançar o valor no caixa"));
        const auto res = boletos::pagarBoleto(*this->dm, doAluguel, cx);
        EXPECT_TRUE(res.pago);
        EXPECT_TRUE(res.recusa.isEmpty());
        EXPECT_EQ(res.alugueis, 1);
        EXPECT_EQ(res.parcelas, 0);
        EXPECT_EQ(this->aluguel(a)[1].toDate(), agoraDoTeste.date());
        EXPECT_TRUE(this->parcela(p)[1].isNull());
        EXPECT_FALSE(this->boletoPago(daParcela));
    }
    nivotest::Roteiro r;
    r.sim().nao();
    const auto res = boletos::pagarBoleto(*this->dm, daParcela, cx);
    EXPECT_EQ(res.parcelas, 1);
    EXPECT_EQ(res.alugueis, 0);
    EXPECT_DOUBLE_EQ(this->parcela(p)[0].toDouble(), 90);
    EXPECT_DOUBLE_EQ(this->aluguel(a)[0].toDouble(), 100);
}

// A rent already paid at the counter: its payment stays, only the slip is
// marked, the cash question is not asked (the money is in the cash book), and
// the clerk is told.
TYPED_TEST(FormRegrasTeste, BoletoPagoDeAluguelJaPagoNoBalcaoMantemOPagamento)
{
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const int cx = this->caixaBox();
    const qint64 im = imovel(b, pessoa(b, QStringLiteral("Ana")));
    const qint64 a = emissaoteste::aluguel(b, {.imovel = im,
                                               .vencimento = QDate(2025, 6, 10),
                                               .pagar = 100,
                                               .dtPagamento = QDate(2025, 6, 9),
                                               .nossoNumero = QStringLiteral("31")});
    b.executar(QStringLiteral("UPDATE alugueis SET pago = ? WHERE codigo = ?"), {97.5, a});
    const qint64 bol = boleto(b, c, 31, QDate(2025, 6, 10), false, 100);
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {bol, a});
    nivotest::Roteiro r;
    r.sim(QStringLiteral("Confirma o pagamento do boleto"));
    const auto res = boletos::pagarBoleto(*this->dm, bol, cx);
    EXPECT_TRUE(res.pago);
    EXPECT_FALSE(res.lancado);
    EXPECT_EQ(res.alugueis, 0);
    EXPECT_EQ(res.jaPagos, 1);
    EXPECT_TRUE(this->boletoPago(bol));
    EXPECT_DOUBLE_EQ(this->aluguel(a)[0].toDouble(), 97.5);
    EXPECT_EQ(this->aluguel(a)[1].toDate(), QDate(2025, 6, 9));
    EXPECT_EQ(contar(b, QStringLiteral("caixa")), 0);
    EXPECT_TRUE(r.mostrou(QStringLiteral("O boleto foi marcado como pago, mas o aluguel já estava pago em 09/06/2025: "
                                         "esse pagamento foi mantido e nada foi lançado no caixa por ele.")))
        << r.textos().join(u'\n').toStdString();
}

// Deleting a slip unties its own rent even when another account's slip has
// the same number, so the next issuing bills the rent again; the other
// account's tie stays.
TYPED_TEST(FormRegrasTeste, ExcluirBoletoComNumeroDeOutraContaDesfazSoOProprioVinculo)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c1 = conta(b, 40, 40);
    const int c2 = conta(b, 1, 1);
    const auto [a, p] = this->vinculados(QStringLiteral("12"));
    const qint64 doAluguel = boleto(b, c1, 12, QDate(2025, 6, 10), false);
    const qint64 daParcela = boleto(b, c2, 12, QDate(2025, 6, 10), false);
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {doAluguel, a});
    b.executar(QStringLiteral("UPDATE parcelamento SET boleto = ? WHERE codigo = ?"), {daParcela, p});
    EXPECT_TRUE(boletos::excluirBoleto(*this->dm, doAluguel));
    EXPECT_TRUE(this->aluguel(a)[2].toString().isEmpty());
    EXPECT_TRUE(b.valor(QStringLiteral("SELECT boleto FROM alugueis WHERE codigo = ?"), {a}).isNull());
    EXPECT_EQ(this->parcela(p)[2].toString(), QStringLiteral("12"));
    EXPECT_EQ(b.valor(QStringLiteral("SELECT boleto FROM parcelamento WHERE codigo = ?"), {p}).toLongLong(), daParcela);
    const auto emissao = boletos::emitirBoletosAlugueis(*this->dm, c1, QDate(2025, 6, 1), QDate(2025, 6, 30));
    EXPECT_EQ(emissao.boletos.size(), 1) << boletos::resumoEmissao(emissao).toStdString();
    EXPECT_EQ(emissao.jaEmitidos, 0);
}

// Deleting a slip touches only the rows tied to it: a row that merely holds
// its number keeps it as text.
TYPED_TEST(FormRegrasTeste, ExcluirBoletoNaoMexeEmRegistroSemVinculo)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c1 = conta(b, 1, 1);
    const int c2 = conta(b, 1, 1);
    const auto [a, p] = this->vinculados(QStringLiteral("12"));
    const qint64 b1 = boleto(b, c1, 12, QDate(2025, 6, 10), false);
    const qint64 b2 = boleto(b, c2, 12, QDate(2025, 6, 10), true);
    EXPECT_TRUE(boletos::excluirBoleto(*this->dm, b1));
    EXPECT_EQ(this->aluguel(a)[2].toString(), QStringLiteral("12"));
    EXPECT_TRUE(boletos::excluirBoleto(*this->dm, b2));
    EXPECT_EQ(this->aluguel(a)[2].toString(), QStringLiteral("12"));
    EXPECT_EQ(this->parcela(p)[2].toString(), QStringLiteral("12"));
    EXPECT_EQ(contar(b, QStringLiteral("boletos")), 0);
    EXPECT_EQ(this->log(QStringLiteral("TblBoletos")).size(), 2);
}

} // namespace
