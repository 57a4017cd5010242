// The postal-code fill of the property screen as a clerk types it, offscreen,
// on a small street table: the code with its "-" fills street, district, city
// and state; an unknown code, or a street whose district is missing from its
// table, leaves what was typed.
#include "core/cep_maiusculas.h"
#include "modelo/campos.h"
#include "modelo/cep.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "rentals/imoveis/imoveis.h"
#include "tests/rentals/cadastros/base_cep_teste.h"
#include "tests/rentals/cadastros/cadastros_teste.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>

using namespace cadteste;
using cepteste::criarBaseCep;
using configteste::digitar;
using configteste::sair;

namespace {

template <typename B>
class CepTela : public CadastrosTeste<B> {
public:
    void TearDown() override
    {
        tela.reset();
        cep::definirLeitorCapsLock({});
        CadastrosTeste<B>::TearDown();
    }
    std::unique_ptr<TFrmImoveis> tela;
};
TYPED_TEST_SUITE(CepTela, Backends, NomesBackends);

TYPED_TEST(CepTela, CepDigitadoPreencheEnderecoBairroCidadeEUf)
{
    cep::definirLeitorCapsLock([] { return std::optional<bool>(false); });
    criarBaseCep(this->amb->pastaPrograma());
    ASSERT_TRUE(this->dm->conectarCep());
    this->imovel(1);
    this->tela = std::make_unique<TFrmImoveis>(nullptr, 1);
    TFrmImoveis& f = *this->tela;
    f.show();
    db::Table& t = *this->dm->TblImoveis;
    auto* cepE = qobject_cast<QLineEdit*>(f.controle(QStringLiteral("Cep")));
    ASSERT_NE(cepE, nullptr);
    const auto texto = [&](const char* campo) { return t.campo(QString::fromLatin1(campo)).asString(); };

    struct Caso {
        const char* digitado;
        const char* endereco;
        const char* bairro;
        const char* cidade;
        const char* uf;
    };
    const Caso casos[] = {
        // Found: every field from the tables.
        {"01001-000", "Praça da Sé", "Sé", "São Paulo", "SP"},
        // Unknown code: nothing changes.
        {"99999-999", "Praça da Sé", "Sé", "São Paulo", "SP"},
        // The street's district is not in its table: the district stays as it was.
        {"80020000", "Rua XV de Novembro", "Sé", "Curitiba", "PR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        nivotest::Roteiro r;
        digitar(cepE, QString::fromUtf8(c.digitado));
        sair(cepE);
        EXPECT_EQ(texto("Endereco"), QString::fromUtf8(c.endereco));
        EXPECT_EQ(texto("Bairro"), QString::fromUtf8(c.bairro));
        EXPECT_EQ(texto("Cidade"), QString::fromUtf8(c.cidade));
        EXPECT_EQ(texto("Uf"), QString::fromUtf8(c.uf));
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    // Saved as filled.
    ASSERT_TRUE(t.post());
    EXPECT_EQ(this->valor(QStringLiteral("SELECT endereco FROM imoveis WHERE codigo = 1")).toString(),
              QStringLiteral("Rua XV de Novembro"));
}

// With Caps Lock on, the filled street, district, city and state go in upper
// case, accents kept.
TYPED_TEST(CepTela, CapsLockLigadoPreencheEmMaiusculas)
{
    cep::definirLeitorCapsLock([] { return std::optional<bool>(true); });
    criarBaseCep(this->amb->pastaPrograma());
    ASSERT_TRUE(this->dm->conectarCep());
    this->imovel(1);
    this->tela = std::make_unique<TFrmImoveis>(nullptr, 1);
    TFrmImoveis& f = *this->tela;
    f.show();
    db::Table& t = *this->dm->TblImoveis;
    auto* cepE = qobject_cast<QLineEdit*>(f.controle(QStringLiteral("Cep")));
    ASSERT_NE(cepE, nullptr);
    digitar(cepE, QStringLiteral("01001-000"));
    sair(cepE);
    namespace I = campos::Imoveis;
    EXPECT_EQ(t.campo(I::Endereco).asString(), QStringLiteral("PRAÇA DA SÉ"));
    EXPECT_EQ(t.campo(I::Bairro).asString(), QStringLiteral("SÉ"));
    EXPECT_EQ(t.campo(I::Cidade).asString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(t.campo(I::Uf).asString(), QStringLiteral("SP"));
}

} // namespace
