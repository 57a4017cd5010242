// The printed reports of the cash book, bills and commissions, read back from
// their PDF with pdftotext.
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/comissoes/comissoes_relatorios.h"
#include "rentals/contas/contas_relatorios.h"
#include "tests/rentals/caixa/telas/telas_teste.h"
#include "tests/support/util.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

using namespace telasteste;
using regrasteste::agoraDoTeste;

namespace {

QString textoDoPdf(relatorio::Relatorio& r)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    QString erro;
    EXPECT_TRUE(r.gerarPdf(pdf, &erro)) << erro.toStdString();
    return QString::fromUtf8(
        nivotest::executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

bool tem(const QString& texto, const QString& padrao)
{
    return texto.contains(QRegularExpression(padrao));
}

template <typename B>
class Relatorios : public TelaTeste<B> {
public:
    void lancar(const QDate& data, int caixa, qint64 centavos, bool entrada, const QString& conta)
    {
        ASSERT_TRUE(caixa::lancar(*this->dm, {.data = data,
                                              .caixa = caixa,
                                              .descricao = conta,
                                              .valor = Currency::fromCentavos(centavos),
                                              .entrada = entrada}));
    }
};
TYPED_TEST_SUITE(Relatorios, Backends, NomesBackends);

TYPED_TEST(Relatorios, DetalhamentoContaAsSaidas)
{
    nivotest::Roteiro r;
    this->banco().executar(QStringLiteral("UPDATE dados SET nome = ?"), {QStringLiteral("Imobiliária Horizonte")});
    this->lancar(QDate(2025, 3, 2), 1, 10000, true, QStringLiteral("Aluguel"));
    this->lancar(QDate(2025, 3, 2), 1, 2000, false, QStringLiteral("Luz"));
    this->lancar(QDate(2025, 3, 5), 1, 5000, false, QStringLiteral("Água"));
    this->lancar(QDate(2025, 4, 5), 1, 99900, true, QStringLiteral("Fora"));
    const auto d = caixa::detalhamento(this->banco(), {QDate(2025, 3, 1), QDate(2025, 3, 31)});
    auto rel = caixa::relatorioDetalhamento(caixa::dadosEmpresa(this->banco()), d, agoraDoTeste, true);
    const QString t = textoDoPdf(*rel);
    EXPECT_TRUE(t.contains(QStringLiteral("Subtotal: R$ 80,00"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Entrada\\.+\\s+R\\$ 100,00"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Saída\\.+\\s+R\\$ 70,00"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total Geral\\.+\\s+R\\$ 30,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total Acumulado")));
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Entrada\\.+\\s+R\\$ 1\\.099,00"))) << t.toStdString();
    // Ordered by date: Aluguel and Luz before Água.
    EXPECT_LT(t.indexOf(QStringLiteral("Luz")), t.indexOf(QStringLiteral("Água")));
}

TYPED_TEST(Relatorios, MovimentacaoComOPeriodoAnterior)
{
    nivotest::Roteiro r;
    this->lancar(QDate(2025, 3, 12), 1, 10000, true, QStringLiteral("Aluguel"));
    this->lancar(QDate(2025, 4, 20), 1, 3000, false, QStringLiteral("Luz"));
    this->lancar(QDate(2025, 2, 1), 1, 1000, true, QStringLiteral("Antigo"));
    this->lancar(QDate(2025, 3, 9), 1, 400, false, QStringLiteral("Antigo"));
    const auto m = caixa::movimentacao(this->banco(), {QDate(2025, 3, 10), QDate(2025, 4, 20)});
    auto rel = caixa::relatorioMovimentacao(caixa::dadosEmpresa(this->banco()), m, agoraDoTeste);
    const QString t = textoDoPdf(*rel);
    EXPECT_TRUE(t.contains(QStringLiteral("Totalização Período Anterior (mês completo)"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Luz\\s+R\\$ 30,00"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Saldo Período\\s+R\\$ 70,00"))) << t.toStdString();
    // 01/02 to 31/03: 10,00 + 100,00 in, 4,00 out.
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Entrada\\.+\\s+R\\$ 110,00"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Saída\\.+\\s+R\\$ 4,00"))) << t.toStdString();
}

TYPED_TEST(Relatorios, ContasEComissoesComTotais)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO fornecedores (fornecedor) VALUES (?)"), {QStringLiteral("Copel")});
    const QString ins = QStringLiteral("INSERT INTO contas (descricao, tipo, valor, vencimento, imovel, pago, caixa, "
                                       "fornecedor, numduplicata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    b.executar(ins,
               {QStringLiteral("Luz"), false, 150.5, QDate(2025, 6, 1), 12.0, false, 1.0, 1.0, QStringLiteral("NF-9")});
    b.executar(ins, {QStringLiteral("Aluguel"), true, 1000.0, QDate(2025, 6, 2), QVariant(), false, 1.0, QVariant(),
                     QString()});
    db::Table& contas = *this->dm->TblContas;
    contas.refresh();
    const auto linhas = contas::linhasContas(b, contas);
    ASSERT_EQ(linhas.size(), 2);
    auto rel = contas::relatorioContas(caixa::dadosEmpresa(b), QStringLiteral("Contas a Pagar"), linhas, agoraDoTeste);
    QString t = textoDoPdf(*rel);
    EXPECT_TRUE(t.contains(QStringLiteral("Copel"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NF-9")));
    EXPECT_TRUE(t.contains(QStringLiteral("A pagar")));
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Saída\\.+\\s+150,5\\b"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total Geral\\.+\\s+849,5\\b"))) << t.toStdString();

    const QList<comissoes::LinhaComissao> c{
        {QStringLiteral("Rui"), QStringLiteral("5"), QDate(2025, 5, 1), Currency::fromReais(300)},
        {QString(), QStringLiteral("5"), QDate(2025, 5, 1), Currency::fromReais(700)}};
    auto relc = comissoes::relatorioComissoes(caixa::dadosEmpresa(b), c, agoraDoTeste);
    t = textoDoPdf(*relc);
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Entrada\\.+ R\\$ 700"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total de Saída\\.+ R\\$ 300"))) << t.toStdString();
    EXPECT_TRUE(tem(t, QStringLiteral("Total Geral\\.+ R\\$ 400"))) << t.toStdString();
}

// Three sale commissions stored as 10,005 (a percentage of the sale value)
// print 10,01 each and a total of 30,03: the lines as shown, in cents.
TYPED_TEST(Relatorios, ComissoesDeVendaImpressasEmCentavos)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblComissao;
    for (int i = 0; i < 3; ++i)
        regrasteste::gravar(t, {{QStringLiteral("Imovel"), 5.0 + i},
                                {QStringLiteral("Valor"), QVariant::fromValue(*Currency::parse(u"10,005"))},
                                {QStringLiteral("Finalizado"), false},
                                {QStringLiteral("Data"), agoraDoTeste.date()},
                                {QStringLiteral("Corretor"), QStringLiteral("Rui")}});
    const auto linhas = comissoes::linhasComissoes(t);
    ASSERT_EQ(linhas.size(), 3);
    for (const auto& l : linhas)
        EXPECT_EQ(l.valor, *Currency::parse(u"10,01"));
    auto rel = comissoes::relatorioComissoes(caixa::dadosEmpresa(this->banco()), linhas, agoraDoTeste);
    const QString texto = textoDoPdf(*rel);
    EXPECT_EQ(texto.count(QStringLiteral("10,01")), 3) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("10,005"))) << texto.toStdString();
    EXPECT_TRUE(tem(texto, QStringLiteral("Total de Saída\\.+ R\\$ 30,03\\b"))) << texto.toStdString();
    EXPECT_TRUE(tem(texto, QStringLiteral("Total Geral\\.+ R\\$ -30,03\\b"))) << texto.toStdString();
}

} // namespace
