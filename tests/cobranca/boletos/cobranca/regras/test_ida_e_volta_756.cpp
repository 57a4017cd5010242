// Round trip through Sicoob (756) in CNAB 400, the bank's own layout: the
// month is billed, the remittance written and checked where the bank reads
// it, and the bank's return built position by position as Sicoob writes it
// (header "COBRANÇA" with its cedilla in the file's code page, the nosso
// número at 63-73 with its check digit at 74, the credit date at 176-181, the
// fee at 182-188): two rents and the instalment paid, a registration refused;
// settled with the bank's credit dates and amounts, then read again.
#include "boleto/banks/banco756.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/rotinas.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

const QDate hoje(2025, 6, 30);

ContaBoleto sicoob()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("756");
    c.bancoNome = QStringLiteral("Sicoob");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("12345");
    c.codigoConta = QStringLiteral("6");
    c.codigoCedente = QStringLiteral("123456");
    c.digitoCedente = QStringLiteral("7");
    c.carteira = QStringLiteral("01");
    return c;
}

struct Pago {
    QString numero; // eleven digits and the check digit, as the bank returns them
    const char* ocorrencia;
    qint64 valor;
    QDate data, credito;
    qint64 tarifa;
};

// The header: cooperative 1234-5 and the beneficiary's code 00123456-7.
QString cabecalho756()
{
    return linha(400, {{1, QStringLiteral("02RETORNO01COBRAN\u00C7A")},
                       {27, QStringLiteral("12345")},
                       {32, QStringLiteral("001234567")},
                       {47, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                       {77, QStringLiteral("756BANCOOBCED")},
                       {95, QStringLiteral("140825")},
                       {101, QStringLiteral("0000001")},
                       {395, QStringLiteral("000001")}});
}

QString detalhe756(const Pago& p)
{
    return linha(400, {{1, QStringLiteral("102")},
                       {4, QStringLiteral("12345678000190")},
                       {18, QStringLiteral("1234")},
                       {22, QStringLiteral("5")},
                       {23, QStringLiteral("00012345")},
                       {31, QStringLiteral("6")},
                       {32, QStringLiteral("000000")},
                       {63, p.numero},
                       {75, QStringLiteral("01")},
                       {81, QStringLiteral("00")},
                       {107, QStringLiteral("01")},
                       {109, QString::fromLatin1(p.ocorrencia)},
                       {111, ddmmaa(p.data)},
                       {117, QStringLiteral("0000000001")},
                       {147, QStringLiteral("100725")},
                       {153, centavos(p.valor)},
                       {166, QStringLiteral("756")},
                       {176, p.credito.isValid() ? ddmmaa(p.credito) : QStringLiteral("000000")},
                       {182, centavos(p.tarifa, 7)},
                       {189, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(p.valor)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {395, QStringLiteral("000002")}});
}

template <typename B>
class IdaEVolta756Bancos : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;

    void idaEVolta()
    {
        db::Database& banco = this->banco();
        const Mes mes = faturarMes(banco, sicoob(), 6001);
        TTitulo titulo = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, 6001, 6004, titulo, hoje);
        ASSERT_EQ(t.recusa, QString());
        ASSERT_EQ(t.titulos.Count(), 4);
        OpcoesRemessa o;
        o.layout = laCNAB400;
        o.arquivo = pasta.filePath(QStringLiteral("756.rem"));
        o.agora = QDateTime(hoje, QTime(8, 0));
        ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
        const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
        ASSERT_EQ(rem.size(), 6);
        EXPECT_EQ(rem[0].mid(76, 18), QStringLiteral("756BANCOOBCED     "));
        EXPECT_EQ(rem[0].mid(26, 14), QStringLiteral("12345001234567"));
        static const TBanco756 b756;
        QStringList numeros;
        for (int i = 0; i < 4; ++i) {
            const TTitulo& ti = t.titulos.Titulo(i);
            numeros << CampoN(QString::number(6001 + i), 11) + b756.CalcularDigitoNossoNumero(ti);
            EXPECT_EQ(rem[1 + i].mid(62, 12), numeros[i]) << "linha " << i + 2;
            EXPECT_EQ(rem[1 + i].mid(74, 2), QStringLiteral("01")) << "linha " << i + 2;
        }

        const QString arquivo = pasta.filePath(QStringLiteral("756.ret"));
        const QList<Pago> pagos = {
            {numeros[0], "06", 100000, QDate(2025, 7, 9), QDate(2025, 7, 11), 250},
            {numeros[1], "06", 101700, QDate(2025, 8, 12), QDate(2025, 8, 14), 250},
            {numeros[2], "06", 50000, QDate(2025, 7, 15), QDate(2025, 7, 17), 250},
            {numeros[3], "03", 8000, QDate(2025, 7, 1), QDate(), 0},
        };
        QStringList linhas{cabecalho756()};
        for (const Pago& p : pagos)
            linhas << detalhe756(p);
        linhas << linha(400, {{1, QStringLiteral("9")}, {395, QStringLiteral("000006")}});
        gravarRetorno(arquivo, linhas);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(19), QByteArray("02RETORNO01COBRAN\xC7"
                                         "A"));
        f.close();

        LeituraRetorno r = lerRetorno(banco, arquivo);
        ASSERT_TRUE(r.valido) << r.erro.toStdString();
        ASSERT_TRUE(r.conta.has_value()) << r.erro.toStdString();
        ASSERT_EQ(r.titulos.size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.titulos[i].desfecho, Desfecho::Baixar) << i;
        EXPECT_EQ(r.titulos[3].desfecho, Desfecho::OutraOcorrencia);
        ASSERT_TRUE(baixarSemRecibos(*this->dm, r).ok);
        // The bank's credit dates, not the occurrence dates.
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{QDate(2025, 7, 11), 1000.0}));
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), (Pagamento{QDate(2025, 8, 14), 1017.0}));
        EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 17), 500.0}));
        EXPECT_FALSE(boletoPago(banco, mes.boleto[3]));

        LeituraRetorno de_novo = lerRetorno(banco, arquivo);
        EXPECT_EQ(baixarSemRecibos(*this->dm, de_novo).baixados, 0);
        EXPECT_EQ(de_novo.titulos[0].desfecho, Desfecho::JaBaixado);

        // A check digit that does not match refuses the file: nothing settled.
        Pago errado = pagos[0];
        errado.numero = numeros[0].left(11) + QString::number((numeros[0].right(1).toInt() + 1) % 10);
        QStringList ruins{cabecalho756(), detalhe756(errado),
                          linha(400, {{1, QStringLiteral("9")}, {395, QStringLiteral("000003")}})};
        const QString arquivoRuim = pasta.filePath(QStringLiteral("756-ruim.ret"));
        gravarRetorno(arquivoRuim, ruins);
        LeituraRetorno ruim = lerRetorno(banco, arquivoRuim);
        EXPECT_FALSE(ruim.valido);
        EXPECT_TRUE(ruim.erro.contains(u"posição 74")) << ruim.erro.toStdString();
    }
};
TYPED_TEST_SUITE(IdaEVolta756Bancos, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta756Bancos, Sicoob756)
{
    this->idaEVolta();
}

} // namespace
