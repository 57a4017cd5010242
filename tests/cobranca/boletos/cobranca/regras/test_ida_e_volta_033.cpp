// Round trip through Santander (033, CNAB 240): the remittance edit puts the
// nosso número and its check digit at 45-57 of each segment P; the bank
// returns those 13 characters in segment T (41-53), the digit is checked and
// the rest matched. A wrong digit is rejected and settles nothing.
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

ContaBoleto conta033()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("033");
    c.bancoNome = QStringLiteral("Santander");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("012345678");
    c.codigoConta = QStringLiteral("9");
    c.codigoCedente = QStringLiteral("1234567");
    c.carteira = QStringLiteral("101");
    return c;
}

QString ddmmaaaa(const QDate& d)
{
    return d.isValid() ? d.toString(u"ddMMyyyy") : QStringLiteral("00000000");
}

QStringList titulo033(const QString& numeroComDigito, const char* ocorrencia, qint64 pago, const QDate& data,
                      const QDate& credito)
{
    return {linha(240, {{1, QStringLiteral("03300013")},
                        {9, QStringLiteral("00001")},
                        {14, QStringLiteral("T")},
                        {16, QString::fromLatin1(ocorrencia)},
                        {18, QStringLiteral("1234")},
                        {22, QStringLiteral("5")},
                        {23, QStringLiteral("012345678")},
                        {32, QStringLiteral("9")},
                        {41, numeroComDigito},
                        {54, QStringLiteral("5")},
                        {55, QStringLiteral("1").leftJustified(15)},
                        {70, QStringLiteral("10072025")},
                        {78, centavos(100000, 15)},
                        {93, QStringLiteral("033")},
                        {96, QStringLiteral("1234")},
                        {100, QStringLiteral("5")},
                        {101, QString(25, u' ')},
                        {126, QStringLiteral("00")},
                        {128, QStringLiteral("1")},
                        {129, QStringLiteral("000012345678909")},
                        {144, QStringLiteral("ANA LOCATARIA").leftJustified(40)},
                        {184, QStringLiteral("0000000000")},
                        {194, centavos(0, 15)},
                        {209, QString(10, u' ')}}),
            linha(240, {{1, QStringLiteral("03300013")},
                        {9, QStringLiteral("00002")},
                        {14, QStringLiteral("U")},
                        {16, QString::fromLatin1(ocorrencia)},
                        {18, centavos(0, 15)},
                        {33, centavos(0, 15)},
                        {48, centavos(0, 15)},
                        {63, centavos(0, 15)},
                        {78, centavos(pago, 15)},
                        {93, centavos(pago, 15)},
                        {108, centavos(0, 15)},
                        {123, centavos(0, 15)},
                        {138, ddmmaaaa(data)},
                        {146, ddmmaaaa(credito)}})};
}

QStringList retorno033(const QList<QStringList>& titulos)
{
    QStringList l{linha(240, {{1, QStringLiteral("03300000")},
                              {17, QStringLiteral("2")},
                              {18, QStringLiteral("012345678000190")},
                              {33, QStringLiteral("1234")},
                              {37, QStringLiteral("5")},
                              {38, QStringLiteral("012345678")},
                              {47, QStringLiteral("9")},
                              {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {103, QStringLiteral("BANCO SANTANDER").leftJustified(30)},
                              {143, QStringLiteral("2")},
                              {144, QStringLiteral("14082025")},
                              {158, QStringLiteral("000001")}}),
                  linha(240, {{1, QStringLiteral("03300011")}, {9, QStringLiteral("T01")}})};
    for (const QStringList& t : titulos)
        l << t;
    l << linha(240, {{1, QStringLiteral("03300015")}}) << linha(240, {{1, QStringLiteral("03399999")}});
    return l;
}

template <typename B>
class IdaEVolta033 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    Mes mes;
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        mes = faturarMes(this->banco(), conta033(), 5001);
    }
};
TYPED_TEST_SUITE(IdaEVolta033, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta033, DigitoDaRemessaConferidoNoRetorno)
{
    db::Database& banco = this->banco();
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 5001, 5004, titulo, hoje);
    ASSERT_EQ(t.recusa, QString());
    ASSERT_EQ(t.titulos.Count(), 4);
    QStringList comDigito;
    for (const TTitulo& x : t.titulos)
        comDigito << CampoN(x.NossoNumero, 12) + x.DigitoNossoNumero();

    OpcoesRemessa o;
    o.arquivo = this->pasta.filePath(QStringLiteral("santander.rem"));
    o.agora = QDateTime(hoje, QTime(8, 0));
    ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
    const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_EQ(rem.size(), 12);
    for (int k = 0; k < 4; ++k) {
        const QString& p = rem[2 + 2 * k];
        ASSERT_EQ(p.mid(13, 1), u"P");
        EXPECT_EQ(p.mid(44, 13), comDigito[k]);
        EXPECT_EQ(p.mid(57, 1), u"5");
    }

    // The bank returns the 13 characters; the third carries a wrong digit.
    QString errado = comDigito[2];
    errado[12] = errado[12] == u'9' ? u'0' : QChar(errado[12].unicode() + 1);
    const QString arquivo = this->pasta.filePath(QStringLiteral("santander.ret"));
    gravarRetorno(arquivo, retorno033({titulo033(comDigito[0], "06", 100000, QDate(2025, 7, 10), QDate(2025, 7, 11)),
                                       titulo033(comDigito[1], "06", 101500, QDate(2025, 8, 12), QDate(2025, 8, 13)),
                                       titulo033(errado, "06", 50000, QDate(2025, 7, 15), QDate(2025, 7, 16))}));
    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_TRUE(r.conta.has_value()) << r.erro.toStdString();
    ASSERT_EQ(r.titulos.size(), 3);
    EXPECT_EQ(r.titulos[0].nossoNumero, u"5001");
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[1].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Rejeitado);
    EXPECT_TRUE(r.titulos[2].motivo.contains(u"dígito")) << r.titulos[2].motivo.toStdString();

    ASSERT_TRUE(baixarSemRecibos(*this->dm, r).ok);
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), (Pagamento{QDate(2025, 7, 11), 1000.0}));
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1015.0}));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), Pagamento{});
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[2]));

    LeituraRetorno de_novo = lerRetorno(banco, arquivo);
    EXPECT_EQ(baixarSemRecibos(*this->dm, de_novo).baixados, 0);
}

} // namespace
