// Each bank's name and logo as the registry gives them and as an account of
// that bank shows them, one row a bank, with the bank's check digit where the
// slip prints it.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/titulo.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

namespace {

struct Identidade {
    const char16_t* codigo;
    const char16_t* codigoConta; // as the account's configuration may hold it
    const char16_t* nome;
    int imagem;
    const char16_t* digito; // nullptr: not checked here
};

const Identidade bancos[] = {
    {u"001", u"1", u"BANCO DO BRASIL", 0, u"9"},
    {u"033", u"033", u"BANESPA", 12, u"7"},
    {u"044", u"044", u"BVA", 20, nullptr},
    {u"104", u"104", u"Caixa Econ. Federal", 4, nullptr},
    {u"237", u"237", u"BRADESCO", 6, nullptr},
    {u"275", u"275", u"Banco Real S.A.", 8, nullptr},
    {u"341", u"341", u"Banco Itaú S.A.", 10, nullptr},
    {u"356", u"356", u"Banco Real ABN AMRO", 8, nullptr},
    {u"399", u"399", u"HSBC", 14, u"9"},
    {u"409", u"409", u"UNIBANCO", 15, nullptr},
    {u"748", u"748", u"BANSICREDI", 19, u"X"},
    {u"756", u"756", u"BANCOOB", 18, nullptr},
};

} // namespace

TEST(IdentidadeBancos, NomeLogoEDigito)
{
    for (const Identidade& b : bancos) {
        const QString codigo = QString::fromUtf16(b.codigo);
        SCOPED_TRACE(codigo.toStdString());
        const TBancoBase* banco = ProcurarBanco(codigo);
        ASSERT_NE(banco, nullptr);
        EXPECT_EQ(banco->GetNomeBanco(), QString::fromUtf16(b.nome));
        EXPECT_EQ(banco->GetImagem(), b.imagem);
        TBanco conta;
        conta.setCodigo(b.codigoConta);
        EXPECT_EQ(conta.Nome(), QString::fromUtf16(b.nome));
        EXPECT_EQ(conta.ImagemBanco(), b.imagem);
        if (b.digito) {
            EXPECT_EQ(conta.Digito(), QString::fromUtf16(b.digito));
        }
    }
}
