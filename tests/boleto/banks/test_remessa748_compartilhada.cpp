// The CNAB 400 remittance of bank 748 written by another bank that holds the
// layout as a component: that bank's code in the header and the trailer and in the title
// check, its own name in the header, and bank 748's nine-digit nosso número
// where the return reads it.
#include "boleto/banks/banco748.h"
#include "boleto/banks/banco748_cnab400.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <gtest/gtest.h>

using apoio_bancos::erroDe;
using apoio_bancos::pos;

namespace {

// A bank that holds the layout as a component, passing itself and the name
// of its header.
class BancoQueCompartilha : public TBancoBase {
public:
    BancoQueCompartilha() : TBancoBase(QStringLiteral("901")) {}
    QString GetNomeBanco() const override { return QStringLiteral("COOPERATIVA TESTE"); }
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override
    {
        m_cnab400.GerarRemessaCNAB400(remessa, linhas);
        return true;
    }

private:
    TLayoutRemessa748 m_cnab400{*this, QStringLiteral("OUTRO NOME NO CABECALHO")};
};

// Without a name of its own the header carries the bank's printed name.
class BancoComONomeImpresso : public TBancoBase {
public:
    BancoComONomeImpresso() : TBancoBase(QStringLiteral("902")) {}
    QString GetNomeBanco() const override { return QStringLiteral("COOP IMPRESSA"); }
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override
    {
        m_cnab400.GerarRemessaCNAB400(remessa, linhas);
        return true;
    }

private:
    TLayoutRemessa748 m_cnab400{*this};
};

} // namespace

TEST(Remessa748Compartilhada, CodigoENomeDoBancoQueGrava)
{
    const BancoQueCompartilha banco;
    TTitulo t = tituloDeTeste(1, u"901");
    t.NossoNumero = QStringLiteral("12345");
    TRemessa r = apoio_bancos::remessaCom({t, tituloDeTeste(2, u"901")});
    QStringList linhas;
    ASSERT_TRUE(banco.GerarRemessa(r, linhas));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(pos(linhas[0], 77, 79), QStringLiteral("901"));
    EXPECT_EQ(pos(linhas[0], 80, 94), QStringLiteral("OUTRO NOME NO C"));
    EXPECT_EQ(pos(linhas[3], 3, 5), QStringLiteral("901"));
    EXPECT_EQ(pos(linhas[1], 48, 56), TBanco748::NossoNumeroDoBanco(t));
    EXPECT_EQ(pos(linhas[1], 50, 55), QStringLiteral("212345"));
    EXPECT_EQ(pos(linhas[3], 395, 400), QStringLiteral("000004"));

    r = apoio_bancos::remessaCom({t, tituloDeTeste(2, u"748")});
    EXPECT_EQ(erroDe([&] { banco.GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 901 - COOPERATIVA TESTE"));
}

TEST(Remessa748Compartilhada, SemNomeProprioOCabecalhoLevaONomeImpresso)
{
    const BancoComONomeImpresso banco;
    TRemessa r = apoio_bancos::remessaCom({tituloDeTeste(1, u"902")});
    QStringList linhas;
    ASSERT_TRUE(banco.GerarRemessa(r, linhas));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(pos(linhas[0], 77, 79), QStringLiteral("902"));
    EXPECT_EQ(pos(linhas[0], 80, 94), QStringLiteral("COOP IMPRESSA  "));

    // An empty list is refused before anything is written.
    TRemessa vazia = apoio_bancos::remessaCom({});
    QStringList intactas{QStringLiteral("antes")};
    EXPECT_EQ(erroDe([&] { banco.GerarRemessa(vazia, intactas); }),
              QStringLiteral("Não há títulos para gerar remessa"));
    EXPECT_EQ(intactas, QStringList{QStringLiteral("antes")});
}
