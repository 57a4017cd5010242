// Rent payment booklets: the coupon amount and its extra line, the period as
// typed, the rows of a property and range, and the print read back (text by
// pdftotext, every coupon's bar code by zbarimg).
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "rentals/carnes/carnes_regras.h"
#include "rentals/carnes/carnes_relatorios.h"
#include "rentals/cronograma_aluguel.h"
#include "tests/support/apoio_pdf.h"
#include "tests/rentals/recibos/escritorio_teste.h"

#include <QtGui/QImage>
#include <algorithm>

using namespace escritorioteste;

namespace {

const QDateTime Agora(Hoje, QTime(9, 30, 0));

TEST(CarnesRegras, ValorECobrancaAdicionalNaOrdemDoCarne)
{
    carnes::ValoresAluguel v;
    v.pagar = reais("1.000,00");
    v.iptu = reais("50,00");
    v.credito = reais("20,00");
    EXPECT_EQ(carnes::valorDoCupom(v), reais("1.030,00"));
    EXPECT_EQ(carnes::linhaAdicional(v), QStringLiteral("aluguel: 1.000,00 / outros créditos: 20,00 / iptu: 50,00 / "));

    carnes::ValoresAluguel todos{reais("800,00"), reais("1,00"), reais("2,00"), reais("3,00"), reais("4,00"),
                                 reais("5,00"),   reais("6,00"), reais("7,00"), reais("8,00")};
    EXPECT_EQ(carnes::valorDoCupom(todos), reais("826,00"));
    EXPECT_EQ(carnes::linhaAdicional(todos),
              QStringLiteral("aluguel: 800,00 / água: 1,00 / luz: 2,00 / tx lixo: 3,00 / outros débitos: 4,00 / "
                             "outros créditos: 5,00 / iptu: 6,00 / condomínio: 7,00 / seguro: 8,00 / "));

    carnes::ValoresAluguel so{reais("950,00")};
    EXPECT_EQ(carnes::valorDoCupom(so), reais("950,00"));
    EXPECT_TRUE(carnes::linhaAdicional(so).isEmpty());
}

TEST(CarnesRegras, PeriodoDigitadoComMensagemQueNomeiaACaixa)
{
    struct Caso {
        const char* de;
        const char* ate;
        const char* erro; // empty: read
    };
    const Caso casos[] = {
        {"01/01/2025", "31/12/2025", ""},
        {"", "31/12/2025", "Informe a data em \"Vencimento de\"."},
        {"01/01/2025", "  /  /    ", "Informe a data em \"Vencimento até\"."},
        {"31/02/2025", "31/12/2025", "A data \"31/02/2025\" em \"Vencimento de\" não é válida."},
        {"01/01/2025", "1x/12/2025", "A data \"1x/12/2025\" em \"Vencimento até\" não é válida."},
        {"01/01/2025'; DROP TABLE alugueis; --", "31/12/2025",
         "A data \"01/01/2025'; DROP TABLE alugueis; --\" em \"Vencimento de\" não é válida."},
    };
    for (const Caso& c : casos) {
        QString erro;
        const auto p = carnes::lerPeriodo(QString::fromUtf8(c.de), QString::fromUtf8(c.ate), &erro);
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.de << " " << c.ate;
        EXPECT_EQ(p.has_value(), std::string(c.erro).empty());
    }
    QString erro;
    const auto p = carnes::lerPeriodo(QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"), &erro);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->de, QDate(2025, 1, 1));
    EXPECT_EQ(p->ate, QDate(2025, 12, 31));
}

TEST(CarnesRegras, ChaveDaBarraSaoOsDigitosDaChave)
{
    EXPECT_EQ(carnes::chaveDaBarra(15310032021.0), QStringLiteral("15310032021"));
    EXPECT_EQ(carnes::chaveDaBarra(0), QString());
}

template <typename B>
class Carnes : public EscritorioTeste<B> {
public:
    void SetUp() override
    {
        EscritorioTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        auto& e = *this->esc;
        e.pessoa({5, QStringLiteral("Ana Maria"), QStringLiteral("222.222.222-22")});
        e.pessoa({8, QStringLiteral("Pedro Dono"), QStringLiteral("555.555.555-55")});
        e.imovel({40, 5, 8, QDate(2025, 1, 10), QDate(2026, 1, 10), QString(), {}});
        e.imovel({41, {}, {}, {}, {}, QString(), {}});
        this->banco().executar(QStringLiteral("UPDATE configuracoes SET instrucoes = ?"),
                               {QStringLiteral("Após o vencimento cobrar multa de 2%.")});
        for (int n = 1; n <= 12; ++n) {
            const QDate venc(2025, n, 10);
            const QString chave = imoveis::chaveBarras(40, n, venc);
            chaves << chave;
            const bool extras = n == 3;
            this->banco().executar(
                QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, iptu, credito, parcela, barras) "
                               "VALUES (40, ?, ?, ?, ?, ?, ?)"),
                {venc, 1000.0, extras ? QVariant(50.0) : QVariant(), extras ? QVariant(20.0) : QVariant(),
                 QStringLiteral("%1/12").arg(n), chave.toDouble()});
            this->banco().executar(QStringLiteral("INSERT INTO c_debitos (imovel, vencimento, valor, descricao) "
                                                  "VALUES (40, ?, 100, 'Comissão da Imobiliária')"),
                                   {venc});
        }
        // Another property's rent inside the period.
        this->banco().executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, barras) "
                                              "VALUES (41, ?, 500, 4110052025)"),
                               {QDate(2025, 5, 10)});
    }
    QStringList chaves;
};
TYPED_TEST_SUITE(Carnes, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(Carnes, CarneDoLocatarioUmCupomPorAluguelDoPeriodo)
{
    const auto c = carnes::carneLocatario(this->banco(), 40, {QDate(2025, 3, 1), QDate(2025, 5, 10)});
    EXPECT_FALSE(c.semCliente);
    EXPECT_EQ(c.cliente, QStringLiteral("Ana Maria"));
    EXPECT_EQ(c.cpf, QStringLiteral("222.222.222-22"));
    EXPECT_EQ(c.localPagamento, QStringLiteral("Imobiliária Horizonte"));
    ASSERT_EQ(c.cupons.size(), 3u); // March, April and May (the last day counts)
    EXPECT_EQ(c.cupons[0].valor, reais("1.030,00"));
    EXPECT_EQ(c.cupons[0].documento, this->chaves[2]);
    EXPECT_EQ(c.cupons[0].imovel, QStringLiteral("40 - 3/12"));
    EXPECT_EQ(c.cupons[1].valor, reais("1.000,00"));
    EXPECT_TRUE(c.cupons[1].adicional.isEmpty());
    EXPECT_EQ(c.cupons[2].vencimento, QDate(2025, 5, 10));

    auto rel = carnes::relatorioCarne(c, Agora);
    const QString t = this->textoDe(*rel, QStringLiteral("carne.pdf"));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("1.030,00")), 2) << t.toStdString();
    // The payer's stub is narrow: its line wraps.
    const QString corrido = QString(t).replace(u'\n', u' ');
    EXPECT_EQ(ocorrencias(corrido, QStringLiteral("aluguel: 1.000,00 / outros créditos: 20,00 / iptu: 50,00 /")), 2)
        << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Cobrar adicionalmente:")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Imobiliária Horizonte")), 6);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("222.222.222-22")), 3); // payer's stub only
    EXPECT_TRUE(t.contains(QStringLiteral("Após o vencimento cobrar multa de 2%.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rua das Acácias, 10 - Jardim América - Goiânia")));
}

TYPED_TEST(Carnes, CodigoDeBarrasDeCadaCupomLidoDeVoltaEAChaveDoAluguel)
{
    const auto c = carnes::carneLocatario(this->banco(), 40, {QDate(2025, 1, 1), QDate(2025, 12, 31)});
    ASSERT_EQ(c.cupons.size(), 12u);
    auto rel = carnes::relatorioCarne(c, Agora);
    const QString arquivo = this->pdf(*rel, QStringLiteral("carne12.pdf"));
    const QStringList paginas = apoio::paginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), 3);
    QStringList lidas;
    for (int p = 1; p <= paginas.size(); ++p)
        for (const QString& l : apoio::decodificarBarras(arquivo, p, this->pasta.path()))
            lidas << l;
    QStringList esperadas;
    for (const QString& k : this->chaves)
        esperadas << QStringLiteral("CODE-128:") + k;
    lidas.sort();
    esperadas.sort();
    EXPECT_EQ(lidas, esperadas);
}

TYPED_TEST(Carnes, OLogotipoDeCadaCupomEGuardadoUmaVezNoPdf)
{
    auto c = carnes::carneLocatario(this->banco(), 40, {QDate(2025, 1, 1), QDate(2025, 12, 31)});
    QImage logo(600, 400, QImage::Format_RGB32);
    logo.fill(QColor(20, 80, 160));
    c.logotipo = logo;
    auto rel = carnes::relatorioCarne(c, Agora);
    const auto imagens = apoio::imagensPdf(this->pdf(*rel, QStringLiteral("logo.pdf")));
    ASSERT_EQ(imagens.size(), 12u); // drawn on every coupon
    for (const auto& i : imagens)
        EXPECT_EQ(i.objeto, imagens.front().objeto);
}

TYPED_TEST(Carnes, CarneDoLocadorComAsLinhasDaImobiliaria)
{
    const auto c = carnes::carneLocador(this->banco(), 40, {QDate(2025, 1, 1), QDate(2025, 2, 28)});
    EXPECT_EQ(c.cliente, QStringLiteral("Pedro Dono"));
    ASSERT_EQ(c.cupons.size(), 2u);
    EXPECT_EQ(c.cupons[0].valor, reais("100,00"));
    EXPECT_TRUE(c.cupons[0].barras.isEmpty());
    auto rel = carnes::relatorioCarne(c, Agora);
    const QString t = this->textoDe(*rel, QStringLiteral("locador.pdf"));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("555.555.555-55")), 4) << t.toStdString(); // both stubs
    EXPECT_TRUE(t.contains(QStringLiteral("16/06/2025 09:30:00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Cobrar adicionalmente:")));
}

TYPED_TEST(Carnes, SemClienteEPeriodoVazio)
{
    const auto c = carnes::carneLocatario(this->banco(), 41, {QDate(2025, 5, 1), QDate(2025, 5, 31)});
    EXPECT_TRUE(c.semCliente);
    EXPECT_TRUE(c.cliente.isEmpty());
    EXPECT_EQ(c.cupons.size(), 1u);
    const auto vazio = carnes::carneLocatario(this->banco(), 40, {QDate(2030, 1, 1), QDate(2030, 12, 31)});
    EXPECT_TRUE(vazio.cupons.empty());
    auto rel = carnes::relatorioCarne(vazio, Agora);
    EXPECT_EQ(apoio::paginasPdf(this->pdf(*rel, QStringLiteral("vazio.pdf"))).size(), 1);
}

} // namespace
