// Round trip through Caixa (104, CNAB 240): the month billed, the remittance
// written, and the bank's return built from Caixa's CNAB 240 return layout
// (beneficiary code and agency in the file header, nosso número at 47-56 of
// segment T, dates in segment U), settled without receipts and read again.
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

ContaBoleto conta104()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("104");
    c.bancoNome = QStringLiteral("Caixa");
    c.codigoCedente = QStringLiteral("123456");
    c.digitoCedente = QStringLiteral("7");
    c.carteira = QStringLiteral("01");
    c.agencia = QStringLiteral("0345");
    c.codigoAgencia = QStringLiteral("1");
    c.conta = QStringLiteral("00098765");
    c.codigoConta = QStringLiteral("4");
    return c;
}

QString ddmmaaaa(const QDate& d)
{
    return d.isValid() ? d.toString(u"ddMMyyyy") : QStringLiteral("00000000");
}

QStringList titulo104(const QString& nossoNumero, const char* ocorrencia, qint64 valor, qint64 pago, const QDate& data,
                      const QDate& credito)
{
    return {linha(240, {{1, QStringLiteral("10400013")},
                        {9, QStringLiteral("00001")},
                        {14, QStringLiteral("T")},
                        {16, QString::fromLatin1(ocorrencia)},
                        {47, CampoN(nossoNumero, 10)},
                        {59, QStringLiteral("00000000001")},
                        {74, QStringLiteral("10072025")},
                        {82, centavos(valor, 15)},
                        {133, QStringLiteral("1")},
                        {135, QStringLiteral("00012345678909")},
                        {149, QStringLiteral("ANA LOCATARIA").leftJustified(40)},
                        {199, centavos(0, 15)},
                        {214, QStringLiteral("00")}}),
            linha(240, {{1, QStringLiteral("10400013")},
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

QStringList retorno104(const QList<QStringList>& titulos)
{
    QStringList l{linha(240, {{1, QStringLiteral("10400000")},
                              {18, QStringLiteral("2")},
                              {19, QStringLiteral("12345678000190")},
                              {33, QStringLiteral("000000000123456")},
                              {48, QStringLiteral("7")},
                              {53, QStringLiteral("00345")},
                              {58, QStringLiteral("1")},
                              {59, QStringLiteral("000000098765")},
                              {71, QStringLiteral("4")},
                              {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {143, QStringLiteral("2")}}),
                  linha(240, {{1, QStringLiteral("10400011")},
                              {9, QStringLiteral("T01")},
                              {184, QStringLiteral("00000001")},
                              {192, QStringLiteral("14082025")}})};
    for (const QStringList& t : titulos)
        l << t;
    l << linha(240, {{1, QStringLiteral("10400015")}}) << linha(240, {{1, QStringLiteral("10499999")}});
    return l;
}

template <typename B>
class IdaEVolta104 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(IdaEVolta104, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta104, RemessaRetornoEReleitura)
{
    db::Database& banco = this->banco();
    const Mes mes = faturarMes(banco, conta104(), 7001);
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 7001, 7004, titulo, hoje);
    ASSERT_EQ(t.recusa, QString());
    OpcoesRemessa o;
    o.arquivo = this->pasta.filePath(QStringLiteral("caixa.rem"));
    o.agora = QDateTime(hoje, QTime(8, 0));
    ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
    const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_EQ(rem.size(), 12);
    EXPECT_EQ(rem[0].left(3), u"104");
    EXPECT_EQ(rem[2].mid(13, 1), u"P");
    EXPECT_TRUE(rem[2].contains(u"7001"));

    const QString arquivo = this->pasta.filePath(QStringLiteral("caixa.ret"));
    gravarRetorno(
        arquivo,
        retorno104({titulo104(QStringLiteral("7001"), "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)),
                    titulo104(QStringLiteral("7002"), "06", 100000, 101900, QDate(2025, 8, 12), QDate(2025, 8, 13)),
                    titulo104(QStringLiteral("7003"), "06", 50000, 50000, QDate(2025, 7, 15), QDate()),
                    titulo104(QStringLiteral("7004"), "02", 8000, 0, QDate(2025, 7, 1), QDate())}));
    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_TRUE(r.conta.has_value()) << r.erro.toStdString();
    ASSERT_EQ(r.titulos.size(), 4);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[3].desfecho, Desfecho::OutraOcorrencia);
    ASSERT_TRUE(baixarSemRecibos(*this->dm, r).ok);
    EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0}));
    EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1019.0}));
    // No credit date in the file: the occurrence date.
    EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 15), 500.0}));

    LeituraRetorno de_novo = lerRetorno(banco, arquivo);
    EXPECT_EQ(baixarSemRecibos(*this->dm, de_novo).baixados, 0);
    EXPECT_EQ(de_novo.titulos[1].desfecho, Desfecho::JaBaixado);
}

// With receipts on CNAB 240: each rent through the rent payment (its
// questions answered by DialogosAutomaticos), on the bank's date and with the
// rent's own amount while the bank paid 1.019,00 for the second; the
// instalment with the bank's amount; one receipt each.
TYPED_TEST(IdaEVolta104, ComRecibosOAluguelFicaComOValorDoPagamento)
{
    db::Database& banco = this->banco();
    const Mes mes = faturarMes(banco, conta104(), 7001);
    const QString arquivo = this->pasta.filePath(QStringLiteral("caixa.ret"));
    gravarRetorno(
        arquivo,
        retorno104({titulo104(QStringLiteral("7001"), "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)),
                    titulo104(QStringLiteral("7002"), "06", 100000, 101900, QDate(2025, 8, 12), QDate(2025, 8, 13)),
                    titulo104(QStringLiteral("7003"), "06", 50000, 51000, QDate(2025, 7, 15), QDate())}));
    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    DialogosAutomaticos d;
    const ResultadoBaixa baixa = baixarComRecibos(*this->dm, r, {});
    ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
    EXPECT_EQ(baixa.baixados, 3);
    EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0}));
    EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1000.0}));
    EXPECT_EQ(pagamentoParcela(banco, mes.parcela), (Pagamento{QDate(2025, 7, 15), 510.0}));
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boletoPago(banco, mes.boleto[i])) << i;
}

} // namespace
