// The booklet form offscreen: a property and a period typed, the tenant's
// booklet sent to a PDF, an unreadable date refused with its box named, a
// property without a tenant told and still printed.
#include "platform/ui/combo_lookup.h"
#include "rentals/carnes/carnes.h"
#include "rentals/cronograma_aluguel.h"
#include "tests/rentals/recibos/escritorio_teste.h"
#include "tests/support/roteiro.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace escritorioteste;

namespace {

template <typename B>
class TelaCarnes : public EscritorioTeste<B> {
public:
    void SetUp() override
    {
        EscritorioTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->esc->pessoa({5, QStringLiteral("Ana Maria"), QStringLiteral("222.222.222-22")});
        this->esc->imovel({40, 5, {}, {}, {}, QString(), {}, QStringLiteral("Rua 10, 40")});
        this->esc->imovel({41, {}, {}, {}, {}, QString(), {}});
        for (int n = 1; n <= 3; ++n)
            for (int imovel : {40, 41})
                this->banco().executar(
                    QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, barras) VALUES (?, ?, 900, ?)"),
                    {imovel, QDate(2025, n, 5), imoveis::chaveBarras(imovel, n, QDate(2025, n, 5)).toDouble()});
    }
};
TYPED_TEST_SUITE(TelaCarnes, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(TelaCarnes, CarneDoLocatarioDoPeriodoDigitado)
{
    nivotest::Roteiro roteiro;
    TFrmCarnes form;
    form.show();
    form.imovel()->setValorChave(40);
    form.mostrarEndereco();
    EXPECT_EQ(form.endereco()->text(), QStringLiteral("Rua 10, 40"));
    form.vencimentoDe()->setText(QStringLiteral("01/02/2025"));
    form.vencimentoAte()->setText(QStringLiteral("31/03/2025"));
    const QString pdf = this->pasta.filePath(QStringLiteral("carne.pdf"));
    roteiro.destino(DestinoImpressao::Pdf).arquivo(pdf);
    form.botaoLocatario()->click();
    const QString t = this->texto(pdf);
    EXPECT_TRUE(t.contains(imoveis::chaveBarras(40, 2, QDate(2025, 2, 5)))) << t.toStdString();
    EXPECT_TRUE(t.contains(imoveis::chaveBarras(40, 3, QDate(2025, 3, 5))));
    EXPECT_FALSE(t.contains(imoveis::chaveBarras(40, 1, QDate(2025, 1, 5))));
    EXPECT_FALSE(t.contains(imoveis::chaveBarras(41, 2, QDate(2025, 2, 5))));
    EXPECT_TRUE(roteiro.mensagens().isEmpty());
}

TYPED_TEST(TelaCarnes, DataIlegivelRecusadaESemClienteAvisado)
{
    nivotest::Roteiro roteiro;
    TFrmCarnes form;
    form.show();
    form.imovel()->setValorChave(41);
    form.vencimentoDe()->setText(QStringLiteral("01/01/2025"));
    form.vencimentoAte()->setText(QStringLiteral("31/13/2025"));
    EXPECT_FALSE(form.imprimirLocatario());
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("A data \"31/13/2025\" em \"Vencimento até\" não é válida.")});

    roteiro.limparRegistro();
    form.vencimentoAte()->setText(QStringLiteral("31/12/2025"));
    const QString pdf = this->pasta.filePath(QStringLiteral("sem.pdf"));
    roteiro.destino(DestinoImpressao::Pdf).arquivo(pdf);
    EXPECT_TRUE(form.imprimirLocatario());
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Sem cliente cadastrado neste imóvel")});
    EXPECT_TRUE(this->texto(pdf).contains(imoveis::chaveBarras(41, 3, QDate(2025, 3, 5))));
}

} // namespace
