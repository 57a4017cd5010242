// Round trip through Sicredi (748) in CNAB 400: the month is billed, the
// remittance written and checked where the bank reads it (the nine-digit
// nosso número at 48-56, the file's date at 63-70), and the bank's return
// built position by position as Sicredi writes it (blanks at 103-110 of the
// header and the file's number at 111-117; the nosso número at 48-56, year,
// byte, sequence and check digit, with 63-78 blank; the credit date at
// 329-336): two rents and the instalment paid, a registration refused;
// settled with the bank's dates and amounts, then read again.
#include "billing/banks/banco748.h"
#include "billing/boletos/remessa_regras.h"
#include "billing/boletos/retorno_regras.h"
#include "billing/motor/arquivo_cnab.h"
#include "billing/motor/rotinas.h"
#include "tests/billing/boletos/cobranca/regras/ida_e_volta.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

const QDate hoje(2025, 6, 30);

ContaBoleto sicredi()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("748");
    c.bancoNome = QStringLiteral("Sicredi");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("05");
    c.conta = QStringLiteral("12345");
    c.codigoConta = QStringLiteral("6");
    c.codigoCedente = QStringLiteral("12345");
    c.digitoCedente = QString();
    c.carteira = QStringLiteral("A");
    return c;
}

struct Pago {
    QString numero; // the bank's nine digits
    const char* ocorrencia;
    qint64 valor;
    QDate data, credito;
};

QString cabecalho748()
{
    return linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                       {27, QStringLiteral("12345")},
                       {32, QStringLiteral("12345678000190")},
                       {77, QStringLiteral("748SICREDI")},
                       {95, QStringLiteral("20250814")},
                       {111, QStringLiteral("0000001")},
                       {395, QStringLiteral("000001")}});
}

QString detalhe748(const Pago& p)
{
    return linha(400, {{1, QStringLiteral("1")},
                       {18, QStringLiteral("1234")},
                       {48, p.numero},
                       {107, QStringLiteral("A ")},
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
                       {319, QStringLiteral("00")},
                       {329, p.credito.isValid() ? p.credito.toString(u"yyyyMMdd") : QString(8, u' ')},
                       {395, QStringLiteral("000002")}});
}

template <typename B>
class IdaEVolta748 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;

    // Bills the month, writes the remittance and checks its nine digits;
    // gives the bank's numbers of the four slips.
    QStringList remeter(Mes& mes)
    {
        db::Database& banco = this->banco();
        mes = faturarMes(banco, sicredi(), 6001);
        TTitulo titulo = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, 6001, 6004, titulo, hoje);
        EXPECT_EQ(t.recusa, QString());
        if (t.titulos.Count() != 4)
            return {};
        OpcoesRemessa o;
        o.layout = laCNAB400;
        o.arquivo = pasta.filePath(QStringLiteral("748.rem"));
        o.agora = QDateTime(hoje, QTime(8, 0));
        EXPECT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
        const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
        if (rem.size() != 6)
            return {};
        EXPECT_EQ(rem[0].mid(76, 3), QStringLiteral("748"));
        QStringList numeros;
        for (int i = 0; i < 4; ++i) {
            const TTitulo& ti = t.titulos.Titulo(i);
            // Year of the slip, byte 2, the sequence, the digit of agency, post and account.
            numeros << TBanco748::NossoNumeroDoBanco(ti);
            EXPECT_EQ(numeros[i].mid(2, 6), QStringLiteral("2%1").arg(6001 + i, 5, 10, QLatin1Char('0')));
            EXPECT_EQ(rem[1 + i].mid(47, 9), numeros[i]) << "linha " << i + 2;
        }
        return numeros;
    }

    void idaEVolta()
    {
        db::Database& banco = this->banco();
        Mes mes;
        const QStringList numeros = remeter(mes);
        ASSERT_EQ(numeros.size(), 4);
        const QString arquivo = pasta.filePath(QStringLiteral("748.ret"));
        const QList<Pago> pagos = {
            {numeros[0], "06", 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
            {numeros[1], "06", 101700, QDate(2025, 8, 12), QDate(2025, 8, 13)},
            {numeros[2], "06", 50000, QDate(2025, 7, 15), QDate(2025, 7, 16)},
            {numeros[3], "03", 8000, QDate(2025, 7, 1), QDate()},
        };
        QStringList linhas{cabecalho748()};
        for (const Pago& p : pagos)
            linhas << detalhe748(p);
        linhas << linha(400, {{1, QStringLiteral("9")}, {395, QStringLiteral("000006")}});
        gravarRetorno(arquivo, linhas);

        LeituraRetorno r = lerRetorno(banco, arquivo);
        ASSERT_TRUE(r.valido) << r.erro.toStdString();
        ASSERT_TRUE(r.conta.has_value()) << r.erro.toStdString();
        ASSERT_EQ(r.titulos.size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.titulos[i].desfecho, Desfecho::Baixar) << i;
        EXPECT_EQ(r.titulos[3].desfecho, Desfecho::OutraOcorrencia);
        ASSERT_TRUE(baixarSemRecibos(*this->dm, r).ok);
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0}));
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1017.0}));
        EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0}));
        EXPECT_FALSE(boletoPago(banco, mes.boleto[3]));

        LeituraRetorno de_novo = lerRetorno(banco, arquivo);
        EXPECT_EQ(baixarSemRecibos(*this->dm, de_novo).baixados, 0);
        EXPECT_EQ(de_novo.titulos[0].desfecho, Desfecho::JaBaixado);
    }
    // A number whose check digit is not the account's, or that this system
    // did not issue (byte other than 2), is listed as rejected and settles
    // nothing; the rest of the file settles.
    void digitoConferido()
    {
        db::Database& banco = this->banco();
        Mes mes;
        const QStringList numeros = remeter(mes);
        ASSERT_EQ(numeros.size(), 4);
        // Sicredi's module 11 over agency 1234, post 05, account 12345, year
        // 25, byte 2 and the sequence, worked out by hand.
        EXPECT_EQ(numeros, (QStringList{QStringLiteral("252060011"), QStringLiteral("252060020"),
                                        QStringLiteral("252060038"), QStringLiteral("252060046")}));

        const QString arquivo = pasta.filePath(QStringLiteral("748d.ret"));
        const QList<Pago> pagos = {
            {QStringLiteral("252060013"), "06", 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
            {QStringLiteral("251060020"), "06", 101700, QDate(2025, 8, 12), QDate(2025, 8, 13)},
            {QStringLiteral("252060038"), "06", 50000, QDate(2025, 7, 15), QDate(2025, 7, 16)},
        };
        QStringList linhas{cabecalho748()};
        for (const Pago& p : pagos)
            linhas << detalhe748(p);
        linhas << linha(400, {{1, QStringLiteral("9")}, {395, QStringLiteral("000005")}});
        gravarRetorno(arquivo, linhas);

        LeituraRetorno r = lerRetorno(banco, arquivo);
        ASSERT_TRUE(r.valido) << r.erro.toStdString();
        ASSERT_EQ(r.titulos.size(), 3);
        EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Rejeitado);
        EXPECT_EQ(r.titulos[0].motivo, QStringLiteral("dígito do nosso número 6001 não confere (3 no arquivo, 1 "
                                                      "calculado)"));
        EXPECT_EQ(r.titulos[1].desfecho, Desfecho::Rejeitado);
        EXPECT_EQ(r.titulos[1].motivo,
                  QStringLiteral("nosso número 251060020 não foi emitido por este sistema (byte 1)"));
        EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Baixar);
        const QStringList vinculo = linhasVinculo(r);
        EXPECT_TRUE(vinculo.contains(QStringLiteral("Nosso Número:252060013 - rejeitado: dígito do nosso número 6001 "
                                                    "não confere (3 no arquivo, 1 calculado)")))
            << vinculo.join(u'\n').toStdString();

        const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
        ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
        EXPECT_EQ(baixa.baixados, 1);
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), Pagamento{});
        EXPECT_FALSE(boletoPago(banco, mes.boleto[0]));
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), Pagamento{});
        EXPECT_FALSE(boletoPago(banco, mes.boleto[1]));
        EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0}));
    }
};
TYPED_TEST_SUITE(IdaEVolta748, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta748, Sicredi748)
{
    this->idaEVolta();
}

TYPED_TEST(IdaEVolta748, DigitoDoNossoNumeroConferidoNaBaixa)
{
    this->digitoConferido();
}

} // namespace
