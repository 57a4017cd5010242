// Round trip through Banco do Brasil (001, CNAB 240) with a 7-digit agreement:
// the slips hold the short number, the remittance keeps it where the bank
// reads it, and the bank's return, built from its CNAB 240 return layout
// (file and batch headers, segments T and U), may give the number with the
// agreement in front or without: both settle the same slip, once.
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

const QDate hoje(2025, 6, 30);

QString ddmmaaaa(const QDate& d)
{
    return d.isValid() ? d.toString(u"ddMMyyyy") : QStringLiteral("00000000");
}

// Segment T and segment U of one title.
QStringList titulo001(int sequencia, const QString& nossoNumero, const char* ocorrencia, qint64 valor, qint64 pago,
                      const QDate& data, const QDate& credito)
{
    const QString seq = QString::number(sequencia).rightJustified(5, u'0');
    const QString seqU = QString::number(sequencia + 1).rightJustified(5, u'0');
    return {linha(240, {{1, QStringLiteral("00100013")},
                        {9, seq},
                        {14, QStringLiteral("T")},
                        {16, QString::fromLatin1(ocorrencia)},
                        {18, QStringLiteral("01234")},
                        {23, QStringLiteral("5")},
                        {24, QStringLiteral("000000012345")},
                        {36, QStringLiteral("X")},
                        {38, nossoNumero.leftJustified(20)},
                        {58, QStringLiteral("1")},
                        {59, QStringLiteral("101").leftJustified(15)},
                        {74, QStringLiteral("10072025")},
                        {82, centavos(valor, 15)},
                        {97, QStringLiteral("001")},
                        {100, QStringLiteral("01234")},
                        {105, QStringLiteral("5")},
                        {106, QString(25, u' ')},
                        {131, QStringLiteral("09")},
                        {133, QStringLiteral("1")},
                        {134, QStringLiteral("000012345678909")},
                        {149, QStringLiteral("ANA LOCATARIA").leftJustified(40)},
                        {189, QStringLiteral("0000000000")},
                        {199, centavos(0, 15)},
                        {214, QString(10, u' ')}}),
            linha(240, {{1, QStringLiteral("00100013")},
                        {9, seqU},
                        {14, QStringLiteral("U")},
                        {16, QString::fromLatin1(ocorrencia)},
                        {18, centavos(pago - valor > 0 ? pago - valor : 0, 15)},
                        {33, centavos(0, 15)},
                        {48, centavos(0, 15)},
                        {63, centavos(0, 15)},
                        {78, centavos(pago, 15)},
                        {93, centavos(pago, 15)},
                        {108, centavos(0, 15)},
                        {123, centavos(0, 15)},
                        {138, ddmmaaaa(data)},
                        {146, ddmmaaaa(credito)},
                        {154, QString(4, u' ')},
                        {158, QStringLiteral("00000000")},
                        {166, centavos(0, 15)}})};
}

QStringList retorno001(const QList<QStringList>& titulos)
{
    QStringList l{linha(240, {{1, QStringLiteral("00100000")},
                              {18, QStringLiteral("2")},
                              {19, QStringLiteral("12345678000190")},
                              {33, QStringLiteral("001234567001417019  ")},
                              {53, QStringLiteral("01234")},
                              {58, QStringLiteral("5")},
                              {59, QStringLiteral("000000012345")},
                              {71, QStringLiteral("X")},
                              {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {103, QStringLiteral("BANCO DO BRASIL S.A.").leftJustified(30)},
                              {143, QStringLiteral("2")},
                              {144, QStringLiteral("14082025")},
                              {152, QStringLiteral("101010")},
                              {158, QStringLiteral("000015")},
                              {164, QStringLiteral("030")}}),
                  linha(240, {{1, QStringLiteral("00100011")},
                              {9, QStringLiteral("T01")},
                              {14, QStringLiteral("030")},
                              {18, QStringLiteral("2")},
                              {19, QStringLiteral("012345678000190")},
                              {184, QStringLiteral("00000015")},
                              {192, QStringLiteral("14082025")}})};
    int n = 0;
    for (const QStringList& t : titulos) {
        l << t;
        n += int(t.size());
    }
    l << linha(240, {{1, QStringLiteral("00100015")}, {18, QString::number(n + 2).rightJustified(6, u'0')}});
    l << linha(240, {{1, QStringLiteral("00199999")},
                     {18, QStringLiteral("000001")},
                     {24, QString::number(n + 4).rightJustified(6, u'0')}});
    return l;
}

template <typename B>
class IdaEVolta001 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    Mes mes;
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        mes = faturarMes(this->banco(), conta001(), 101);
    }
};
TYPED_TEST_SUITE(IdaEVolta001, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta001, ConvenioDeSeteDigitosNumeroCurtoNaRemessaELongoOuCurtoNoRetorno)
{
    db::Database& banco = this->banco();
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 101, 104, titulo, hoje, double(this->mes.conta));
    ASSERT_EQ(t.recusa, QString());
    ASSERT_EQ(t.titulos.Count(), 4);
    // The slip's barcode composes the agreement in front of the short number the counters hold.
    EXPECT_TRUE(ProcurarBanco(u"001")->GetCampoLivreCodigoBarra(t.titulos.Titulo(0)).contains(u"12345670000000101"));

    OpcoesRemessa o;
    o.arquivo = this->pasta.filePath(QStringLiteral("bb.rem"));
    o.agora = QDateTime(hoje, QTime(8, 0));
    ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
    const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_EQ(rem.size(), 12);
    EXPECT_EQ(rem[2].mid(13, 1), u"P");
    EXPECT_EQ(rem[2].mid(37, 20).trimmed(), u"101"); // the number the reader reads back
    EXPECT_EQ(rem.last().mid(23, 6), u"000012");

    // The bank's return: the first with the agreement in front, the second short,
    // the instalment paid, a refused registration.
    const QString arquivo = this->pasta.filePath(QStringLiteral("bb.ret"));
    gravarRetorno(arquivo,
                  retorno001({
                      titulo001(1, QStringLiteral("12345670000000101"), "06", 100000, 100000, QDate(2025, 7, 10),
                                QDate(2025, 7, 11)),
                      titulo001(3, QStringLiteral("102"), "06", 100000, 102050, QDate(2025, 8, 12), QDate(2025, 8, 13)),
                      titulo001(5, QStringLiteral("12345670000000103"), "06", 50000, 50000, QDate(2025, 7, 15),
                                QDate(2025, 7, 16)),
                      titulo001(7, QStringLiteral("12345670000000104"), "03", 8000, 0, QDate(2025, 7, 1), QDate()),
                  }));
    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_TRUE(r.conta.has_value()) << r.erro.toStdString();
    ASSERT_EQ(r.titulos.size(), 4);
    EXPECT_EQ(r.titulos[0].nossoNumero, u"101");
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[1].nossoNumero, u"102");
    EXPECT_EQ(r.titulos[1].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[3].desfecho, Desfecho::OutraOcorrencia);
    const ResultadoBaixa b = baixarSemRecibos(*this->dm, r);
    ASSERT_TRUE(b.ok) << b.erro.toStdString();
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), (Pagamento{QDate(2025, 7, 11), 1000.0}));
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1020.5}));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0}));
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[3]));

    LeituraRetorno de_novo = lerRetorno(banco, arquivo);
    EXPECT_EQ(baixarSemRecibos(*this->dm, de_novo).baixados, 0);
    EXPECT_EQ(de_novo.titulos[0].desfecho, Desfecho::JaBaixado);
}

} // namespace
