// The panel's three prints written to PDF and read back with pdftotext: the
// late lists, the collection letter and the accounts panel, with the agency's
// header from `Dados`.
#include "core/painel.h"
#include "core/painel_relatorios.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "tests/core/painel/agencia_teste.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

using namespace painelteste;

namespace {

const QDateTime Agora(Hoje, QTime(14, 35, 10));

template <typename B>
class PainelImpressao : public PainelTeste<B> {
public:
    void SetUp() override
    {
        PainelTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        auto& a = *this->ag;
        a.carencia(5);
        a.empresa(QStringLiteral("Imobiliária Horizonte"), QStringLiteral("Goiânia"));
        a.pessoa({4, QStringLiteral("Maria Souza"), QStringLiteral("(62)99999-1234"), true});
        a.pessoa({5, QStringLiteral("Ana Lima"), QStringLiteral("(62)98888-0000"), true});
        a.pessoa({6, QStringLiteral("Pedro Alves"), QStringLiteral("(62)97777-0000"), true});
        a.imovel({30, 4, {}, {}, 1, {}, QStringLiteral("Rua das Acácias, 10")});
        a.imovel({31, 5, {}, {}, 1, {}});
        a.imovel({32, 6, {}, {}, 1, {}});
        a.aluguel(30, QDate(2025, 5, 10), reais("1.234,56"), {}, QStringLiteral("5/12"), {}, QStringLiteral("Maio"));
        a.aluguel(31, QDate(2025, 4, 10), reais("800,00"), {}, QStringLiteral("4/12"), {}, QStringLiteral("Abril"));
        a.aluguel(32, Hoje.addDays(-1), reais("700,00"), {}, QStringLiteral("6/12"), {}, QStringLiteral("Junho"));
    }

    QString pdf(relatorio::Relatorio& r, const QString& nome)
    {
        const QString caminho = m_dir.filePath(nome);
        QString erro;
        EXPECT_TRUE(r.gerarPdf(caminho, &erro)) << erro.toStdString();
        return caminho;
    }
    QString texto(const QString& caminho) { return apoio::compactar(apoio::paginasPdf(caminho).join(u'\f')); }
    QString logo()
    {
        const QString caminho = m_dir.filePath(QStringLiteral("logo.png"));
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter(&img).fillRect(40, 40, 120, 120, QColor(20, 80, 160));
        EXPECT_TRUE(img.save(caminho));
        return caminho;
    }
    void definirLogo(const QString& caminho)
    {
        this->banco().executar(QStringLiteral("UPDATE dados SET logotipo = ?"), {caminho});
    }

    QTemporaryDir m_dir;
};
TYPED_TEST_SUITE(PainelImpressao, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(PainelImpressao, AlugueisAtrasados)
{
    this->definirLogo(this->logo());
    auto r = painel::relatorioAtrasados(this->banco(), painel::ModoAtraso::Imoveis, Agora);
    const QString arquivo = this->pdf(*r, QStringLiteral("alugueis.pdf"));
    const QString t = this->texto(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("ALUGUÉIS ATRASADOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Av. Goiás, 1500")));
    EXPECT_TRUE(t.contains(QStringLiteral("www.horizonte.com.br")));
    EXPECT_TRUE(t.contains(QStringLiteral("16/06/2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente Telefone Vecto Mês / Ano Valor")));
    EXPECT_TRUE(t.contains(QStringLiteral("Maria Souza (62)99999-1234 10/05/2025 Maio / 2025 1.234,56")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ana Lima (62)98888-0000 10/04/2025 Abril / 2025 800,00")));
    EXPECT_LT(t.indexOf(QStringLiteral("Ana Lima")), t.indexOf(QStringLiteral("Maria Souza")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pedro Alves"))); // not late yet
    EXPECT_TRUE(t.contains(QStringLiteral("Parcelas em atraso: 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total em atraso: 2.034,56")));
    EXPECT_EQ(apoio::imagensPdf(arquivo).size(), 1u); // the logo
}

TYPED_TEST(PainelImpressao, LotesAtrasados)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    a.lote(2, QStringLiteral("A"), 5, 6, QDate(2024, 1, 10), QDate(2030, 1, 10));
    a.parcela(2, QStringLiteral("A"), 5, QDate(2025, 5, 10), reais("333,33"));
    a.parcela(2, QStringLiteral("A"), 5, Hoje.addDays(20), reais("333,33"));
    auto r = painel::relatorioAtrasados(this->banco(), painel::ModoAtraso::Lotes, Agora);
    const QString t = this->texto(this->pdf(*r, QStringLiteral("lotes.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("LOTES ATRASADOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pedro Alves (62)97777-0000 10/05/2025 Maio / 2025 333,33")));
    EXPECT_FALSE(t.contains(QStringLiteral("Maria Souza")));
    EXPECT_TRUE(t.contains(QStringLiteral("Parcelas em atraso: 1")));
}

TYPED_TEST(PainelImpressao, CartaDeCobrancaSemLogotipo)
{
    this->definirLogo(this->m_dir.filePath(QStringLiteral("nao-existe.png")));
    this->ag->modeloCarta(QStringLiteral("Solicitamos comparecer ao nosso escritório para regularizar."));
    const auto carta = painel::cartaCobranca(this->banco(), 30, Hoje);
    ASSERT_TRUE(carta);
    auto r = painel::relatorioCarta(this->banco(), *carta, Agora);
    const QString arquivo = this->pdf(*r, QStringLiteral("carta.pdf"));
    const QString t = this->texto(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("AVISO DE ATRASO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Imobiliária Horizonte")));
    EXPECT_TRUE(t.contains(QStringLiteral("Goiânia, 16/06/2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("Caro Sr(a). Maria Souza")));
    EXPECT_TRUE(t.contains(QStringLiteral("Solicitamos comparecer ao nosso escritório para regularizar.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Meses em atraso")));
    EXPECT_TRUE(t.contains(QStringLiteral("Maio/2025: 1.234,56")));
    EXPECT_TRUE(t.contains(QStringLiteral("Localização do imóvel com pendências:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rua das Acácias, 10")));
    EXPECT_FALSE(t.contains(QStringLiteral("Abril/2025"))); // another property's rent
    // The letter comes before the arrears block.
    EXPECT_LT(t.indexOf(QStringLiteral("Caro Sr(a).")), t.indexOf(QStringLiteral("Meses em atraso")));
    EXPECT_TRUE(apoio::imagensPdf(arquivo).empty());
}

TYPED_TEST(PainelImpressao, ControleDeContas)
{
    auto& a = *this->ag;
    a.conta(QStringLiteral("Luz"), false, Hoje, QVariant());
    a.conta(QStringLiteral("Aluguel sala"), true, Hoje.addDays(-3), false);
    const QStringList linhas = painel::contas(this->banco(), Hoje);
    auto r = painel::relatorioContas(this->banco(), linhas.join(u'\n'), Agora);
    const QString t = this->texto(this->pdf(*r, QStringLiteral("contas.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("CONTROLE DE CONTAS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Av. Goiás, 1500")));
    EXPECT_TRUE(t.contains(QStringLiteral("Conta vencendo hoje - Luz - 16/06/2025: Saída")));
    EXPECT_TRUE(t.contains(QStringLiteral("Conta vencida - Aluguel sala - 13/06/2025: Entrada")));
}

} // namespace
