// Sicredi (748) through settlement: the bank's nine digits (year, byte,
// sequence, check digit) of the slips the month billed, and a return whose
// digit is not the account's, or whose number this system did not issue,
// settles nothing. The plain round trip through Sicredi is a row of
// IdaEVolta400.
#include "boleto/banks/banco748.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/rotinas.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

const QDate hoje(2025, 6, 30);

struct Pago {
    QString numero; // the bank's nine digits
    const char* ocorrencia;
    qint64 valor;
    QDate data, credito;
};

template <typename B>
class IdaEVolta748 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;

    // Bills the month, writes the remittance and checks its nine digits;
    // gives the bank's numbers of the four slips.
    QStringList remeter(Mes& mes)
    {
        db::Database& banco = this->banco();
        mes = faturarMes(banco, conta748(), 6001);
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
        QStringList detalhes;
        for (const Pago& p : pagos)
            detalhes << detalhe748(p.numero, p.ocorrencia, p.data, p.valor, p.credito);
        gravarRetorno(arquivo, retorno748(detalhes));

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

TYPED_TEST(IdaEVolta748, DigitoDoNossoNumeroConferidoNaBaixa)
{
    this->digitoConferido();
}

} // namespace
