// The instalment ledger's "Gerar Boleto": the current instalment becomes a
// slip on the account chosen, tied to it; the billing form opens.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/boletos_registro.h"
#include "cobranca/boletos/selecaocedente.h"
#include "lots/parcelamento/boletos_parcelamento.h"
#include "lots/parcelamento/parcelamento.h"
#include "platform/db/database.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

using namespace regrasteste;
using namespace emissaoteste;

namespace {

template <typename B>
class LivroParcelas : public RegrasTeste<B> {
public:
    void TearDown() override
    {
        boletos::definirEscolhaCedente({});
        if (FrmBoletos)
            FrmBoletos->close();
        if (tela)
            tela->close();
        tela.reset();
        RegrasTeste<B>::TearDown();
    }
    std::unique_ptr<TFrmParcelamento> tela;
};
TYPED_TEST_SUITE(LivroParcelas, Backends, NomesBackends);

TYPED_TEST(LivroParcelas, ParcelaAtualViraBoletoDaContaEscolhida)
{
    nivotest::Roteiro r;
    boletos::registrar();
    db::Database& b = this->banco();
    const int c = conta(b, 900, 90);
    b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, ?)"),
               {3, QStringLiteral("Jardim das Flores")});
    lote(b, 3, QStringLiteral("B"), 7, pessoa(b, QStringLiteral("João Lima")));
    QList<qint64> ps;
    for (int m = 7; m <= 9; ++m)
        ps << parcela(b, 3, QStringLiteral("B"), 7, QDate(2025, m, 20), 1000);
    boletos::definirEscolhaCedente([c](QWidget*) { return std::optional<int>(c); });
    this->tela.reset(novoFrmParcelamentoNoLote(nullptr, 3, QStringLiteral("B"), 7));
    TFrmParcelamento& f = *this->tela;
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.botaoBoletos()->isEnabled());
    ASSERT_EQ(this->dm->TblParcelamento->recordCount(), 3);
    // The grid keeps its selection on the current row: the current instalment is billed.
    ASSERT_TRUE(this->dm->TblParcelamento->moveTo(2));
    f.botaoBoletos()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Boleto gerado com sucesso."))) << r.mensagens().join('|').toStdString();
    auto numero = [&](qint64 p) {
        return b.valor(QStringLiteral("SELECT nossonumero FROM parcelamento WHERE codigo = ?"), {p}).toString();
    };
    EXPECT_TRUE(numero(ps[0]).isEmpty());
    EXPECT_TRUE(numero(ps[1]).isEmpty());
    EXPECT_EQ(numero(ps[2]), QStringLiteral("900"));
    EXPECT_DOUBLE_EQ(b.valor(QStringLiteral("SELECT CAST(valor AS DOUBLE PRECISION) FROM boletos")).toDouble(), 1000);
    ASSERT_NE(FrmBoletos, nullptr);
    EXPECT_TRUE(FrmBoletos->isVisible());
}

TYPED_TEST(LivroParcelas, ParcelasEscolhidasComCtrlViramBoletos)
{
    nivotest::Roteiro r;
    boletos::registrar();
    db::Database& b = this->banco();
    const int c = conta(b, 900, 90);
    b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, ?)"),
               {3, QStringLiteral("Jardim das Flores")});
    lote(b, 3, QStringLiteral("B"), 7, pessoa(b, QStringLiteral("João Lima")));
    QList<qint64> ps;
    for (int m = 7; m <= 9; ++m)
        ps << parcela(b, 3, QStringLiteral("B"), 7, QDate(2025, m, 20), 1000);
    boletos::definirEscolhaCedente([c](QWidget*) { return std::optional<int>(c); });
    this->tela.reset(novoFrmParcelamentoNoLote(nullptr, 3, QStringLiteral("B"), 7));
    TFrmParcelamento& f = *this->tela;
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(this->dm->TblParcelamento->recordCount(), 3);
    // A click on the first instalment, a Ctrl+click on the third.
    auto* sel = f.grade()->selectionModel();
    sel->setCurrentIndex(f.grade()->model()->index(0, 0),
                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    sel->setCurrentIndex(f.grade()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(parcelamento::parcelasSelecionadas(f), (QList<qint64>{ps[0], ps[2]}));
    f.botaoBoletos()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Boleto gerado com sucesso."))) << r.mensagens().join('|').toStdString();
    auto numero = [&](qint64 p) {
        return b.valor(QStringLiteral("SELECT nossonumero FROM parcelamento WHERE codigo = ?"), {p}).toString();
    };
    EXPECT_EQ(numero(ps[0]), QStringLiteral("900"));
    EXPECT_TRUE(numero(ps[1]).isEmpty());
    EXPECT_EQ(numero(ps[2]), QStringLiteral("901"));
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos")).toInt(), 2);
}

} // namespace
