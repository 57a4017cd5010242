// The bar-code key (one rent, a key shared by two properties, another
// property's key, an unknown key) and the multiple payment over a range
// holding a rent already paid.
#include "rentals/alugueis/baixa_regras.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

using namespace alugteste2;

namespace {

// Lets this file's tests run on the shared fixture under a suite name of their own.
template <typename B>
using Baixa = OperacoesTeste<B>;
TYPED_TEST_SUITE(Baixa, Backends, NomesBackends);

TYPED_TEST(Baixa, ChaveDeBarras)
{
    this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco) VALUES (1, 'Rua Um'), (11, 'Rua "
                                          "Onze')"));
    // Property 1 rent 11 and property 11 rent 1, both due 10/02/2025: one key.
    const qint64 a =
        this->aluguel(QDate(2025, 2, 10), {{QStringLiteral("Imovel"), 1.0}, {QStringLiteral("Barras"), 11110022025.0}});
    const qint64 b = this->aluguel(QDate(2025, 2, 10),
                                   {{QStringLiteral("Imovel"), 11.0}, {QStringLiteral("Barras"), 11110022025.0}});
    const qint64 c = this->aluguel(QDate(2025, 3, 10), {{QStringLiteral("Barras"), 15310032025.0}});
    {
        Roteiro r;
        // The candidates are offered one at a time, property 1 before property 11. Refusing the
        // first and accepting the second has to give the second rent.
        r.nao(QStringLiteral("Este código corresponde a mais de um aluguel.\nImóvel 1, vencimento 10/02/2025.\n"
                             "É este o aluguel a pagar?"))
            .sim(QStringLiteral("Este código corresponde a mais de um aluguel.\nImóvel 11, vencimento 10/02/2025.\n"
                                "É este o aluguel a pagar?"));
        const auto e = alugueis::escolherPelaChave(*this->dm, QStringLiteral("11110022025"), 15);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->codigo, b);
    }
    {
        Roteiro r;
        // Refusing both candidates chooses nothing, and does not fall back to one of them.
        r.nao().nao();
        EXPECT_FALSE(alugueis::escolherPelaChave(*this->dm, QStringLiteral("11110022025"), 15).has_value());
    }
    {
        // The ledger's own property: no question.
        Roteiro r;
        const auto e = alugueis::escolherPelaChave(*this->dm, QStringLiteral("15310032025"), 15);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->codigo, c);
        EXPECT_TRUE(r.textos().isEmpty());
    }
    {
        // Another property's key: shown first.
        Roteiro r;
        // The ledger is open on property 1 while the key belongs to property 15, so the clerk has
        // to agree before that rent is returned.
        r.sim(QStringLiteral("Este código pertence a um aluguel do imóvel 15 (vencimento 10/03/2025), não do imóvel "
                             "1.\nDeseja pagar o aluguel do imóvel 15?"));
        EXPECT_EQ(alugueis::escolherPelaChave(*this->dm, QStringLiteral("15310032025"), 1)->codigo, c);
    }
    // An unknown number, a text that would match every row if pasted into SQL, and an empty key
    // all end in the same message and no rent.
    for (const char* chave : {"999", "15 OR 1=1", ""}) {
        Roteiro r;
        EXPECT_FALSE(alugueis::escolherPelaChave(*this->dm, QString::fromLatin1(chave), 15).has_value()) << chave;
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Nenhum registro encontrado")});
    }
    // Gives the earlier comparison with `b` its meaning: the two rents sharing the key have
    // different codes.
    EXPECT_NE(a, b);
}

TYPED_TEST(Baixa, PagamentoMultiploPulaOJaPago)
{
    // Four cases for the range 01/01 to 31/03: January is open, February already paid, March open
    // with its own amount of 1.100,00, and April due after the end.
    const qint64 jan = this->aluguel(QDate(2025, 1, 10));
    const qint64 fev = this->aluguel(
        QDate(2025, 2, 10), {{QStringLiteral("Dt_pagamento"), QDate(2025, 2, 12)}, {QStringLiteral("Pago"), 1070.0}});
    const qint64 mar = this->aluguel(QDate(2025, 3, 10), {{QStringLiteral("Pagar"), 1100.0}});
    const qint64 abr = this->aluguel(QDate(2025, 4, 10));
    Roteiro r;
    // The answers are queued in the order the operation asks: confirmation, first due date, last
    // due date.
    r.sim(QStringLiteral("Confirma o pagamento múltiplo de parcelas?"))
        .digitar(QStringLiteral("01/01/2025"), QStringLiteral("Informe o vencimento inicial para a baixa"))
        .digitar(QStringLiteral("31/03/2025"), QStringLiteral("Informe o vencimento final para a baixa"));
    const auto res = alugueis::pagamentoMultiplo(*this->dm, 15);
    EXPECT_TRUE(res.feito);
    // January and March are marked and February is counted as skipped. April lies outside the
    // range and appears in neither count.
    EXPECT_EQ(res.marcados, 2);
    EXPECT_EQ(res.ignorados, 1);
    // The date offered as default, 30/06/2025, is also the payment date written to January's rent
    // below, although the clerk typed 01/01/2025 for the range.
    EXPECT_EQ(r.padroes.value(QStringLiteral("Informe o vencimento inicial para a baixa")),
              QStringList{QStringLiteral("30/06/2025")});
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("2 aluguel(éis) marcado(s) como pago(s).")))
        << r.mensagens()[0].toStdString();
    LinhaAluguel l = this->lerAluguel(jan);
    EXPECT_EQ(l.pago, reais("1.000,00"));
    EXPECT_EQ(l.dtPagamento, QDate(2025, 6, 30));
    // The fixture created the rent with this flag false, so the payment itself turned it on.
    EXPECT_TRUE(l.repasse);
    EXPECT_EQ(this->lerAluguel(mar).pago, reais("1.100,00"));
    l = this->lerAluguel(fev); // untouched
    EXPECT_EQ(l.pago, reais("1.070,00"));
    EXPECT_EQ(l.dtPagamento, QDate(2025, 2, 12));
    EXPECT_FALSE(l.repasse);
    EXPECT_FALSE(this->lerAluguel(abr).dtPagamento.isValid());
    // One log entry for each rent marked. The operation only marks rents: it writes no cash book
    // entry and no receipt.
    EXPECT_EQ(this->log(QStringLiteral("TblAlugueis")).size(), 2);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
}

TYPED_TEST(Baixa, PagamentoMultiploComDataInvalidaNaoMarcaNada)
{
    const qint64 jan = this->aluguel(QDate(2025, 1, 10));
    Roteiro r;
    // The first date is valid and only the second names a day that does not exist. January falls
    // after the start date, so it would show if marking began before both dates were checked.
    r.sim().digitar(QStringLiteral("01/01/2025")).digitar(QStringLiteral("32/03/2025"));
    EXPECT_FALSE(alugueis::pagamentoMultiplo(*this->dm, 15).feito);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Data informada é inválida.  Refaça a operação")});
    EXPECT_FALSE(this->lerAluguel(jan).dtPagamento.isValid());
}

} // namespace
