// The rent ledger's slip buttons: a series over the rents selected in the
// grid, on the account chosen, the billing form opened on them.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/boletos_registro.h"
#include "cobranca/boletos/selecaocedente.h"
#include "platform/db/database.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/modelo_grade.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QPushButton>

using namespace regrasteste;
using namespace emissaoteste;

namespace {

template <typename B>
class LivroAlugueis : public RegrasTeste<B> {
public:
    void TearDown() override
    {
        boletos::definirEscolhaCedente({});
        if (FrmBoletos)
            FrmBoletos->close();
        if (form)
            form->close();
        form.reset();
        RegrasTeste<B>::TearDown();
    }
    std::unique_ptr<TFrmAlugueis> form;
};
TYPED_TEST_SUITE(LivroAlugueis, Backends, NomesBackends);

TYPED_TEST(LivroAlugueis, SerieDosSelecionadosAbreOFormularioDeBoletos)
{
    nivotest::Roteiro r;
    boletos::registrar();
    db::Database& b = this->banco();
    const int c = conta(b, 50, 5);
    const qint64 im = imovel(b, pessoa(b, QStringLiteral("Ana Souza")));
    QList<qint64> rents;
    for (int m = 7; m <= 9; ++m)
        rents << aluguel(b, {.imovel = im, .vencimento = QDate(2025, m, 10), .pagar = 800});
    boletos::definirEscolhaCedente([c](QWidget*) { return std::optional<int>(c); });
    this->form = std::make_unique<TFrmAlugueis>(nullptr, int(im));
    TFrmAlugueis& f = *this->form;
    f.show();
    ASSERT_EQ(f.grade()->model()->rowCount(), 3);
    ASSERT_TRUE(f.botaoBoletos()->isEnabled());
    auto* sel = f.grade()->selectionModel();
    // As a clerk does: a click on the first rent, a Ctrl+click on the third.
    sel->setCurrentIndex(f.grade()->model()->index(0, 0),
                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    sel->setCurrentIndex(f.grade()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    r.nao(QStringLiteral("Confirma a geração da série dos boletos?"));
    f.botaoBoletos()->click();
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos")).toInt(), 0);
    r.sim(QStringLiteral("Confirma a geração da série dos boletos?"));
    f.botaoBoletos()->click();
    r.verificar();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Boletos gerados com sucesso.")));
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos")).toInt(), 2);
    auto numero = [&](qint64 a) {
        return b.valor(QStringLiteral("SELECT nossonumero FROM alugueis WHERE codigo = ?"), {a}).toString();
    };
    EXPECT_EQ(numero(rents[0]), QStringLiteral("50"));
    EXPECT_TRUE(numero(rents[1]).isEmpty());
    EXPECT_EQ(numero(rents[2]), QStringLiteral("51"));
    ASSERT_NE(FrmBoletos, nullptr);
    EXPECT_TRUE(FrmBoletos->isVisible());
}

} // namespace
