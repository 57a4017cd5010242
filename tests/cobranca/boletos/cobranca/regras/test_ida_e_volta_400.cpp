// Round trips through CNAB 400 banks other than Itaú, one row a bank: Banco
// do Brasil (001, 7-digit agreement), Bradesco (237) and Sicredi (748: its
// nine-digit number, the file's date at 63-70); Sicoob (756) and Sicredi's
// check digit in settlement have files of their own. The month is billed, the remittance written and checked, and
// the bank's return built from the bank's CNAB 400 return layout: a rent paid,
// a rent paid with interest, the instalment paid and a refused registration;
// settled without receipts with the bank's dates and amounts, then read again.
#include "boleto/banks/banco748.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/rotinas.h"
#include "tests/cobranca/boletos/cobranca/regras/estacoes.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

const QDate hoje(2025, 6, 30);

struct Pago {
    QString numero;
    const char* ocorrencia;
    qint64 valor;
    QDate data, credito;
};

QStringList envelope400(const char* banco, const QStringList& detalhes)
{
    QStringList l{linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                              {47, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {77, QString::fromLatin1(banco)},
                              {95, QStringLiteral("140825")},
                              {101, QStringLiteral("0000001")}})};
    l << detalhes;
    l << linha(400, {{1, QStringLiteral("9201")}, {5, QString::fromLatin1(banco)}});
    return l;
}

// Bradesco: carteira 22-24, agency 25-29, account 30-36 and digit 37, nosso
// número 71-81, credit date 296-301.
QString detalhe237(const Pago& p)
{
    return linha(400, {{1, QStringLiteral("102")},
                       {4, QStringLiteral("12345678000190")},
                       {18, QStringLiteral("0000")},
                       {22, QStringLiteral("009")},
                       {25, QStringLiteral("01234")},
                       {30, QStringLiteral("0012345")},
                       {37, QStringLiteral("6")},
                       {38, QString(25, u' ')},
                       {71, CampoN(p.numero, 11)},
                       {82, QStringLiteral("0")},
                       {109, QString::fromLatin1(p.ocorrencia)},
                       {111, ddmmaa(p.data)},
                       {117, QStringLiteral("0000000001")},
                       {147, QStringLiteral("100725")},
                       {153, centavos(p.valor)},
                       {176, centavos(0)},
                       {189, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(p.valor)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {296, p.credito.isValid() ? ddmmaa(p.credito) : QStringLiteral("000000")},
                       {319, QStringLiteral("00")},
                       {395, QStringLiteral("000002")}});
}

// Banco do Brasil, 7-digit agreement: detail type "7", agency 18-22, account
// 23-31, agreement 64-70, nosso número 71-80, occurrence date 111-116, credit
// date 176-181 (the day after).
QString detalhe001(const Pago& p)
{
    return linha(400, {{1, QStringLiteral("702")},
                       {4, QStringLiteral("12345678000190")},
                       {18, QStringLiteral("1234")},
                       {22, QStringLiteral("5")},
                       {23, QStringLiteral("00012345")},
                       {31, QStringLiteral("X")},
                       {32, QStringLiteral("0000000")},
                       {39, QString(25, u' ')},
                       {64, QStringLiteral("1234567")},
                       {71, p.numero},
                       {81, QStringLiteral("00")},
                       {107, QStringLiteral("17")},
                       {109, QString::fromLatin1(p.ocorrencia)},
                       {111, ddmmaa(p.data)},
                       {117, QStringLiteral("0000000001")},
                       {147, QStringLiteral("100725")},
                       {153, centavos(p.valor)},
                       {166, QStringLiteral("001")},
                       {169, QStringLiteral("0000")},
                       {173, QStringLiteral(" ")},
                       {174, QStringLiteral("01")},
                       {176, p.credito.isValid() ? ddmmaa(p.credito) : QStringLiteral("000000")},
                       {182, centavos(0, 7)},
                       {189, centavos(0)},
                       {202, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(p.valor)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {293, centavos(0)},
                       {306, centavos(0)},
                       {347, QStringLiteral("ANA LOCATARIA").leftJustified(30)},
                       {395, QStringLiteral("000002")}});
}

struct Banco400 {
    const char* codigo;
    ContaBoleto conta;
    // The nosso número in the remittance detail: where, and what the bank
    // reads for slips 6001 to 6004.
    int posicaoRemessa;
    QStringList remessa;
    std::function<QString(const TTitulo&)> numeroNoRetorno; // as the bank returns it
    std::function<QString(const Pago&)> detalhe;
    std::function<QStringList(const QStringList&)> arquivo; // header, details, trailer
    const char *liquidacao, *recusa;
};

Banco400 bancoDoBrasil()
{
    return {"001",
            conta001(),
            71,
            {QStringLiteral("0000006001"), QStringLiteral("0000006002"), QStringLiteral("0000006003"),
             QStringLiteral("0000006004")},
            [](const TTitulo& t) { return CampoN(t.NossoNumero, 10); },
            detalhe001,
            [](const QStringList& d) { return envelope400("001", d); },
            "06",
            "03"};
}

// The year of the slip (25), byte 2, the sequence and Sicredi's module 11
// over agency 1234, post 05, account 12345, year, byte and sequence, worked
// out by hand.
Banco400 sicredi()
{
    return {"748",
            conta748(),
            48,
            {QStringLiteral("252060011"), QStringLiteral("252060020"), QStringLiteral("252060038"),
             QStringLiteral("252060046")},
            [](const TTitulo& t) { return TBanco748::NossoNumeroDoBanco(t); },
            [](const Pago& p) { return detalhe748(p.numero, p.ocorrencia, p.data, p.valor, p.credito); },
            retorno748,
            "06",
            "03"};
}

Banco400 bradesco()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("237");
    c.bancoNome = QStringLiteral("Bradesco");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("0012345");
    c.codigoConta = QStringLiteral("6");
    c.codigoCedente = QStringLiteral("0012345");
    c.carteira = QStringLiteral("09");
    return {"237",
            c,
            71,
            {QStringLiteral("00000006001"), QStringLiteral("00000006002"), QStringLiteral("00000006003"),
             QStringLiteral("00000006004")},
            [](const TTitulo& t) { return CampoN(t.NossoNumero, 11); },
            detalhe237,
            [](const QStringList& d) { return envelope400("237", d); },
            "06",
            "03"};
}

template <typename B>
class IdaEVolta400 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;

    // recibos: settled with receipts, each rent through the rent payment (its
    // questions answered by DialogosAutomaticos: no charges, no cash entry).
    void idaEVolta(const Banco400& b, bool recibos = false)
    {
        db::Database& banco = this->banco();
        const Mes mes = faturarMes(banco, b.conta, 6001);
        TTitulo titulo = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, 6001, 6004, titulo, hoje);
        ASSERT_EQ(t.recusa, QString()) << b.codigo;
        ASSERT_EQ(t.titulos.Count(), 4) << b.codigo;
        OpcoesRemessa o;
        o.layout = laCNAB400;
        o.arquivo = pasta.filePath(QString::fromLatin1(b.codigo) + QStringLiteral(".rem"));
        o.agora = QDateTime(hoje, QTime(8, 0));
        ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString()) << b.codigo;
        const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
        ASSERT_EQ(rem.size(), 6) << b.codigo;
        EXPECT_EQ(rem[0].mid(76, 3), QString::fromLatin1(b.codigo));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rem[1 + i].mid(b.posicaoRemessa - 1, b.remessa[i].size()), b.remessa[i])
                << b.codigo << " linha " << i + 2;

        const QString arquivo = pasta.filePath(QString::fromLatin1(b.codigo) + QStringLiteral(".ret"));
        const QList<Pago> pagos = {
            {b.numeroNoRetorno(t.titulos.Titulo(0)), b.liquidacao, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
            {b.numeroNoRetorno(t.titulos.Titulo(1)), b.liquidacao, 101700, QDate(2025, 8, 12), QDate(2025, 8, 13)},
            {b.numeroNoRetorno(t.titulos.Titulo(2)), b.liquidacao, 50000, QDate(2025, 7, 15), QDate(2025, 7, 16)},
            {b.numeroNoRetorno(t.titulos.Titulo(3)), b.recusa, 8000, QDate(2025, 7, 1), QDate()},
        };
        QStringList detalhes;
        for (const Pago& p : pagos)
            detalhes << b.detalhe(p);
        gravarRetorno(arquivo, b.arquivo(detalhes));

        LeituraRetorno r = lerRetorno(banco, arquivo);
        ASSERT_TRUE(r.valido) << b.codigo << ": " << r.erro.toStdString();
        ASSERT_TRUE(r.conta.has_value()) << b.codigo << ": " << r.erro.toStdString();
        ASSERT_EQ(r.titulos.size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.titulos[i].desfecho, Desfecho::Baixar) << b.codigo << " " << i;
        EXPECT_EQ(r.titulos[3].desfecho, Desfecho::OutraOcorrencia);
        if (recibos) {
            DialogosAutomaticos d;
            const ResultadoBaixa baixa = baixarComRecibos(*this->dm, r, {});
            ASSERT_TRUE(baixa.ok) << b.codigo << ": " << baixa.erro.toStdString();
            EXPECT_EQ(baixa.baixados, 3) << b.codigo;
            // The rents keep the amount their payment computed (the bank paid 1.017,00 for the
            // second), on the bank's date; the instalment takes the bank's amount; one receipt each.
            EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0})) << b.codigo;
            EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1000.0})) << b.codigo;
            EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0})) << b.codigo;
            EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(), 3) << b.codigo;
            EXPECT_TRUE(boletoPago(banco, mes.boleto[1]));
            EXPECT_FALSE(boletoPago(banco, mes.boleto[3]));
            return;
        }
        ASSERT_TRUE(baixarSemRecibos(*this->dm, r).ok);
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0})) << b.codigo;
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1017.0})) << b.codigo;
        EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0})) << b.codigo;
        EXPECT_FALSE(boletoPago(banco, mes.boleto[3]));

        LeituraRetorno de_novo = lerRetorno(banco, arquivo);
        EXPECT_EQ(baixarSemRecibos(*this->dm, de_novo).baixados, 0);
        EXPECT_EQ(de_novo.titulos[0].desfecho, Desfecho::JaBaixado);
    }
};
TYPED_TEST_SUITE(IdaEVolta400, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta400, BancoDoBrasil001)
{
    this->idaEVolta(bancoDoBrasil());
}

TYPED_TEST(IdaEVolta400, Bradesco237)
{
    this->idaEVolta(bradesco());
}

TYPED_TEST(IdaEVolta400, Sicredi748)
{
    this->idaEVolta(sicredi());
}

TYPED_TEST(IdaEVolta400, ComRecibosBradesco237)
{
    this->idaEVolta(bradesco(), true);
}

TYPED_TEST(IdaEVolta400, ComRecibosBancoDoBrasil001)
{
    this->idaEVolta(bancoDoBrasil(), true);
}

} // namespace
