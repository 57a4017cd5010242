// What a slip of an instalment may ask: Pagar, or for a slip issued while the
// instalment was late, Pagar with the fine and the monthly or daily interest
// of its issue date; any other amount is a difference the settlement tells
// the clerk about (the agency's settings: fine 2 %, 5 grace days, 1 % a
// month, 0,1 % a day for at most 30 days).
#include "lots/parcelamento/valor_boleto_regras.h"
#include "modelo/dm.h"
#include "tests/lots/parcelamento/parcelamento_teste.h"

using namespace parcelasteste;

namespace {

template <typename B>
class ValorBoleto : public ParcelasTeste<B> {
public:
    // A slip of `valor` issued on `emissao` for instalment `parcela`, tied to it.
    qint64 boleto(qint64 parcela, const char* valor, const QDate& emissao)
    {
        this->bd().executar(QStringLiteral("INSERT INTO boletos (nossonumero, valor, data, vencimento, pago) VALUES "
                                           "(?, ?, ?, ?, ?)"),
                            {77.0, reais(valor).toDouble(), emissao, QDate(2025, 5, 10), false});
        const qint64 b = this->bd().valor(QStringLiteral("SELECT MAX(codigo) FROM boletos")).toLongLong();
        this->bd().executar(QStringLiteral("UPDATE parcelamento SET boleto = ? WHERE codigo = ?"),
                            {double(b), double(parcela)});
        return b;
    }
};
TYPED_TEST_SUITE(ValorBoleto, Backends, NomesBackends);

TYPED_TEST(ValorBoleto, SoOValorDaParcelaOuOsEncargosDaEmissaoConferem)
{
    const encargos::Regras regras = encargos::lerRegras(*this->dm->TblConfiguracoes);
    const QDate vencimento(2025, 5, 10);
    // Issued on time (and within the grace days): Pagar only.
    EXPECT_EQ(parcelamento::valoresDoBoleto(reais("500,00"), vencimento, {}, QDate(2025, 5, 15), regras),
              QList<Currency>{reais("500,00")});
    // Issued 10 days late: fine 10,00; monthly interest 5,00 (10/05); daily 10 x 0,50.
    EXPECT_EQ(parcelamento::valoresDoBoleto(reais("500,00"), vencimento, {}, QDate(2025, 5, 20), regras),
              (QList<Currency>{reais("500,00"), reais("505,00"), reais("510,00"), reais("515,00")}));
    // An instalment already holding a Pago gets no charges on its slip.
    EXPECT_EQ(parcelamento::valoresDoBoleto(reais("500,00"), vencimento, reais("100,00"), QDate(2025, 5, 20), regras),
              QList<Currency>{reais("500,00")});

    struct Caso {
        const char* nome;
        const char* pagar;
        const char* boleto;
        QDate emissao;
        QString diferenca; // empty: the slip asks what the instalment owes
    };
    const Caso casos[] = {
        {"no prazo", "500,00", "500,00", QDate(2025, 5, 1), {}},
        {"atrasado com multa e juros", "500,00", "515,00", QDate(2025, 5, 20), {}},
        {"renegociada para menos", "400,00", "500,00", QDate(2025, 5, 1),
         QStringLiteral("a parcela 5/12 (vencimento 10/05/2025) deve R$ 400,00 e o boleto cobra R$ 500,00 "
                        "(R$ 100,00 a mais)")},
        {"renegociada para mais", "106,67", "100,00", QDate(2025, 5, 1),
         QStringLiteral("a parcela 5/12 (vencimento 10/05/2025) deve R$ 106,67 e o boleto cobra R$ 100,00 "
                        "(R$ 6,67 a menos)")},
        {"encargo que nenhuma escolha dá", "500,00", "520,00", QDate(2025, 5, 20),
         QStringLiteral("a parcela 5/12 (vencimento 10/05/2025) deve R$ 500,00 e o boleto cobra R$ 520,00 "
                        "(R$ 20,00 a mais)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 p = this->parcela(this->loteB7, c.pagar, vencimento, QStringLiteral("5/12"));
        const qint64 b = this->boleto(p, c.boleto, c.emissao);
        const auto d = parcelamento::diferencaDoBoleto(*this->dm, p, b);
        EXPECT_EQ(d.has_value(), !c.diferenca.isEmpty());
        if (d) {
            EXPECT_EQ(parcelamento::textoDiferenca(*d), c.diferenca);
        }
    }
}

} // namespace
