// The one reading of an account's carteira by each bank's rule: Banco do
// Brasil's carteira with its variation after each separator clerks type, and
// every bank that places the carteira by position refusing a text whose parts
// its fields would read differently.
#include "boleto/banks/banco001.h"
#include "boleto/motor/carteira.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/titulo.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* banco;
    const char* texto;
    const char* carteira; // nullptr: refused
    const char* variacao = "";
};

} // namespace

TEST(Carteira, BancoDoBrasilLeACarteiraEAVariacaoDeCadaSeparador)
{
    const Caso casos[] = {
        {"001", "17", "17"},
        {"001", "17/019", "17", "019"},
        {"001", "17-019", "17", "019"},
        {"001", "17 019", "17", "019"},
        {"001", "17019", "17", "019"},
        {"001", " 17 / 027 ", "17", "027"},
        {"001", "18 - 035", "18", "035"},
        {"001", "11", "11"},
        {"001", "", ""},
        {"001", "   ", ""},
        {"001", "17/19", nullptr},
        {"001", "17/0190", nullptr},
        {"001", "170190", nullptr},
        {"001", "1719", nullptr},
        {"001", "7", nullptr},
        {"001", "017", nullptr},
        {"001", "17//019", nullptr},
        {"001", "17/019/1", nullptr},
        {"001", "17/", nullptr},
        {"001", "17.019", nullptr},
        {"001", "AB", nullptr},
        {"001", "17/A19", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("\"") + c.texto + "\"");
        const TLeituraCarteira l = LerCarteiraDoBanco(QString::fromLatin1(c.banco), QString::fromLatin1(c.texto));
        if (!c.carteira) {
            EXPECT_FALSE(l.lida());
            EXPECT_EQ(l.motivo.toStdString(),
                      QStringLiteral("A carteira \"%1\" não pode ser lida pelo banco 001 - BANCO DO BRASIL: digite "
                                     "os 2 algarismos da carteira e, se houver, os 3 da variação (por exemplo 17, "
                                     "17/019, 17-019, 17 019 ou 17019).")
                          .arg(QString::fromLatin1(c.texto))
                          .toStdString());
            continue;
        }
        ASSERT_TRUE(l.lida()) << l.motivo.toStdString();
        EXPECT_EQ(l.carteira.Carteira.toStdString(), c.carteira);
        EXPECT_EQ(l.carteira.Variacao.toStdString(), c.variacao);
    }
}

// Every bank whose fields take the carteira by position: a number of at most
// its width (zeros in front left out) or exactly its width, letters or digits
// where the files take either; Sicredi and the fallback rules place it nowhere
// by position and read it as typed.
TEST(Carteira, CadaBancoLeSoOQueSeusCamposLeemIgual)
{
    const Caso casos[] = {
        {"237", "09", "09"},   {"237", "9", "9"},       {"237", "009", "009"},     {"237", "09/019", nullptr},
        {"237", "19 ", "19"},  {"237", "109", nullptr}, {"237", "0A", nullptr},    {"044", "9-1", nullptr},
        {"341", "109", "109"}, {"341", "0109", "0109"}, {"341", "109/5", nullptr}, {"341", "1091", nullptr},
        {"033", "101", "101"}, {"033", "10", nullptr},  {"033", "1011", nullptr},  {"756", "1", "1"},
        {"756", "01", "01"},   {"756", "12", nullptr},  {"756", "1/1", nullptr},   {"104", "01", "01"},
        {"104", "SR", "SR"},   {"104", "001", "001"},   {"104", "1/01", nullptr},  {"104", "RG1", nullptr},
        {"409", "5", "5"},     {"409", "51", nullptr},  {"275", "3", "3"},         {"356", "3/1", nullptr},
        {"399", "1", "1"},     {"399", "CNR", nullptr}, {"748", "1/019", "1/019"}, {"999", "17/19", "17/19"},
        {"341", "", ""},       {"033", " ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " \"" + c.texto + "\"");
        const TLeituraCarteira l = LerCarteiraDoBanco(QString::fromLatin1(c.banco), QString::fromLatin1(c.texto));
        if (!c.carteira) {
            EXPECT_FALSE(l.lida());
            EXPECT_TRUE(l.motivo.startsWith(QStringLiteral("A carteira \"%1\" não pode ser lida pelo banco %2 - ")
                                                .arg(QString::fromLatin1(c.texto), QString::fromLatin1(c.banco))))
                << l.motivo.toStdString();
            continue;
        }
        ASSERT_TRUE(l.lida()) << l.motivo.toStdString();
        EXPECT_EQ(l.carteira.Carteira.toStdString(), c.carteira);
        EXPECT_TRUE(l.carteira.Variacao.isEmpty());
    }
    // What the reason tells the clerk the bank takes.
    EXPECT_TRUE(LerCarteiraDoBanco(u"237", u"09/019")
                    .motivo.endsWith(
                        QStringLiteral(": digite só o número da carteira, com até 2 algarismos (por exemplo 09).")));
    EXPECT_TRUE(
        LerCarteiraDoBanco(u"033", u"10")
            .motivo.endsWith(QStringLiteral(": digite só o número da carteira, com 3 algarismos (por exemplo 101).")));
    EXPECT_TRUE(
        LerCarteiraDoBanco(u"409", u"51")
            .motivo.endsWith(QStringLiteral(": digite só a carteira, com até 1 letra ou algarismo (por exemplo 5).")));
}

// The title's reading refuses the slip with the same reason; Banco do
// Brasil's files take the variation "019" when the account gives none.
TEST(Carteira, OTituloRecusaOQueOBancoNaoLe)
{
    TTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"237");
    t.Carteira = QStringLiteral("09/019");
    try {
        (void)CarteiraDoTitulo(t);
        ADD_FAILURE() << "lida";
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("A carteira \"09/019\" não pode ser lida pelo banco 237")))
            << e.mensagem().toStdString();
    }
    EXPECT_THROW((void)t.DigitoNossoNumero(), ErroBoleto);
    EXPECT_THROW((void)t.MontarCodigoBarras(), ErroBoleto);

    t.Cedente.ContaBancaria.Banco.setCodigo(u"001");
    t.Carteira = QStringLiteral("17");
    EXPECT_EQ(TBanco001::CarteiraLida(t).Variacao, QStringLiteral("019"));
    t.Carteira = QStringLiteral("17-027");
    EXPECT_EQ(TBanco001::CarteiraLida(t).Carteira, QStringLiteral("17"));
    EXPECT_EQ(TBanco001::CarteiraLida(t).Variacao, QStringLiteral("027"));
}
