// The CNAB 400 remittance of bank 748 written by another bank that shares it
// (as bank 756 does): that bank's code in the bank fields and in the title
// check, its own name in the header, and the nosso número where its return
// reads it.
#include "billing/banks/banco748_cnab400.h"
#include "billing/motor/remessa.h"
#include "tests/billing/motor/apoio_bancos.h"
#include "tests/billing/motor/impressao_qt.h"
#include "tests/billing/motor/titulos_teste.h"

#include <gtest/gtest.h>

using apoio_bancos::erroDe;
using apoio_bancos::pos;

namespace {

class BancoQueCompartilha : public TBancoRemessa748 {
public:
    BancoQueCompartilha() : TBancoRemessa748(QStringLiteral("901")) {}
    QString GetNomeBanco() const override { return QStringLiteral("COOPERATIVA TESTE"); }
    QString NomeNoCabecalhoRemessa400() const override { return QStringLiteral("OUTRO NOME NO CABECALHO"); }
    bool GerarRemessa(TRemessa& remessa, QStringList& linhas) const override
    {
        GerarRemessaCNAB400(remessa, linhas);
        return true;
    }
};

} // namespace

TEST(Remessa748Compartilhada, CodigoENomeDoBancoQueGrava)
{
    const BancoQueCompartilha banco;
    TTitulo t = tituloDeTeste(1, u"901");
    t.NossoNumero = QStringLiteral("12345678");
    TRemessa r = apoio_bancos::remessaCom({t, tituloDeTeste(2, u"901")});
    QStringList linhas;
    ASSERT_TRUE(banco.GerarRemessa(r, linhas));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(pos(linhas[0], 77, 79), QStringLiteral("901"));
    EXPECT_EQ(pos(linhas[0], 80, 94), QStringLiteral("OUTRO NOME NO C"));
    EXPECT_EQ(pos(linhas[1], 140, 142), QStringLiteral("901"));
    // A return that reads the last 8 positions of the field (71-78) finds a
    // nosso número of up to 8 digits whole.
    EXPECT_EQ(pos(linhas[1], 63, 70), QStringLiteral("00000000"));
    EXPECT_EQ(pos(linhas[1], 71, 78), QStringLiteral("12345678"));
    EXPECT_EQ(pos(linhas[3], 395, 400), QStringLiteral("000004"));

    r = apoio_bancos::remessaCom({t, tituloDeTeste(2, u"748")});
    EXPECT_EQ(erroDe([&] { banco.GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 901 - COOPERATIVA TESTE"));
}
