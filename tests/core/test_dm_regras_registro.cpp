// The registry of the modules' save rules: a module's rows run in their order,
// in front of the general rule of the event (a veto stops the general rule
// too); registering a module again replaces its rows; a data module installs
// what was registered when it was created.
#include "modelo/campos.h"
#include "modelo/dm_regras.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

// What the test module's rules saw, in order.
QStringList vistos;

void primeira(TdmDados& dm, db::Table& t)
{
    vistos << QStringLiteral("primeira %1 log=%2").arg(t.objeto()).arg(contar(dm.banco(), QStringLiteral("log")));
}

void segunda(TdmDados& dm, db::Table& t)
{
    vistos << QStringLiteral("segunda %1 log=%2").arg(t.objeto()).arg(contar(dm.banco(), QStringLiteral("log")));
}

void veto(TdmDados&, db::Table&)
{
    vistos << QStringLiteral("veto");
    db::abortar();
}

// A screen that reads its rows again after a save, its cursor left on the
// first one.
void voltarAoPrimeiro(TdmDados&, db::Table& t)
{
    t.refresh();
    t.first();
}

template <typename B>
class RegistroRegrasTeste : public RegrasTeste<B> {
public:
    void TearDown() override
    {
        regras::retirar(QStringLiteral("teste"));
        RegrasTeste<B>::TearDown();
        vistos.clear();
    }
    // A new data module, installing what is registered now.
    void recriarDm()
    {
        this->dm.reset();
        this->dm = this->criarDm(agoraDoTeste.date()); // the log rows of the test clock stay
        ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
        this->dm->definirRelogio([] { return agoraDoTeste; });
    }
};
TYPED_TEST_SUITE(RegistroRegrasTeste, Backends, NomesBackends);

TYPED_TEST(RegistroRegrasTeste, LinhasDoModuloAntesDaRegraGeralENaOrdem)
{
    nivotest::Roteiro r;
    static const regras::Linha linhas[] = {
        {"TblAgenda", regras::Evento::AfterPost, primeira},
        {"TblAgenda", regras::Evento::AfterPost, segunda},
        {"TblAgenda", regras::Evento::BeforeDelete, veto},
    };
    regras::registrar(QStringLiteral("teste"), linhas);
    ASSERT_TRUE(regras::modulos().contains(QStringLiteral("teste")));

    // The data module made before the registration does not run them.
    gravar(*this->dm->TblAgenda, {{"Nome", "Antes"}});
    EXPECT_TRUE(vistos.isEmpty());
    ASSERT_EQ(this->log(QStringLiteral("TblAgenda")).size(), 1);

    ASSERT_NO_FATAL_FAILURE(this->recriarDm());
    db::Table& agenda = *this->dm->TblAgenda;
    gravar(agenda, {{"Nome", "Depois"}});
    // Both rows, in order, before the general rule logged the post.
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("primeira TblAgenda log=1"), QStringLiteral("segunda TblAgenda log=1")}));
    EXPECT_EQ(this->log(QStringLiteral("TblAgenda")).size(), 2);

    // The module's veto stops the delete and the general "Exclusão" row.
    vistos.clear();
    EXPECT_FALSE(agenda.remove());
    EXPECT_EQ(vistos, QStringList{QStringLiteral("veto")});
    EXPECT_EQ(contar(this->banco(), QStringLiteral("agenda")), 2);
    for (const LinhaLog& l : this->log(QStringLiteral("TblAgenda")))
        EXPECT_EQ(l.operacao, QStringLiteral("Salvar"));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// A module's after-post row that moves the cursor (as the cash screen does
// when it reads its day again) leaves the log naming the row written, new or
// edited, with the values it was written with.
TYPED_TEST(RegistroRegrasTeste, LogNomeiaALinhaGravadaMesmoQueARegraMovaOCursor)
{
    nivotest::Roteiro r;
    static const regras::Linha linhas[] = {
        {"TblAgenda", regras::Evento::AfterPost, voltarAoPrimeiro},
    };
    regras::registrar(QStringLiteral("teste"), linhas);
    ASSERT_NO_FATAL_FAILURE(this->recriarDm());
    db::Table& agenda = *this->dm->TblAgenda;
    gravar(agenda, {{"Nome", "Ana"}, {"Endereco", "Rua A, 1"}});
    gravar(agenda, {{"Nome", "Bia"}, {"Endereco", "Rua B, 2"}});
    const QString ana = this->banco()
                            .valor(QStringLiteral("SELECT codigo FROM agenda WHERE nome = ?"), {QStringLiteral("Ana")})
                            .toString();
    const QString bia = this->banco()
                            .valor(QStringLiteral("SELECT codigo FROM agenda WHERE nome = ?"), {QStringLiteral("Bia")})
                            .toString();
    ASSERT_TRUE(agenda.locate(QStringLiteral("Codigo"), bia.toInt()));
    ASSERT_TRUE(agenda.edit());
    agenda.campo(campos::Agenda::Endereco).setAsString(QStringLiteral("Rua C, 3"));
    ASSERT_TRUE(agenda.post());
    EXPECT_EQ(agenda.campo(campos::Agenda::Nome).asString(), QStringLiteral("Ana")); // the rule moved it

    QStringList escritas;
    for (const LinhaLog& l : this->log(QStringLiteral("TblAgenda")))
        escritas << QStringList{l.operacao, l.referencia, l.campo1, l.campo2}.join(QLatin1Char('|'));
    const QStringList esperadas{QStringLiteral("Salvar|") + ana + QStringLiteral("|Ana|Rua A, 1"),
                                QStringLiteral("Salvar|") + bia + QStringLiteral("|Bia|Rua B, 2"),
                                QStringLiteral("Salvar|") + bia + QStringLiteral("|Bia|Rua C, 3")};
    EXPECT_EQ(escritas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
}

TYPED_TEST(RegistroRegrasTeste, RegistrarDeNovoSubstituiAsLinhas)
{
    nivotest::Roteiro r;
    static const regras::Linha antes[] = {
        {"TblAgenda", regras::Evento::AfterPost, primeira},
        {"TblAgenda", regras::Evento::AfterPost, segunda},
    };
    static const regras::Linha depois[] = {
        {"TblAgenda", regras::Evento::AfterPost, segunda},
    };
    regras::registrar(QStringLiteral("teste"), antes);
    regras::registrar(QStringLiteral("teste"), depois);
    EXPECT_EQ(regras::modulos().count(QStringLiteral("teste")), 1);
    ASSERT_NO_FATAL_FAILURE(this->recriarDm());
    gravar(*this->dm->TblAgenda, {{"Nome", "Uma"}});
    EXPECT_EQ(vistos, QStringList{QStringLiteral("segunda TblAgenda log=0")});

    // Retired, nothing of it runs in the next data module.
    regras::retirar(QStringLiteral("teste"));
    vistos.clear();
    ASSERT_NO_FATAL_FAILURE(this->recriarDm());
    gravar(*this->dm->TblAgenda, {{"Nome", "Outra"}});
    EXPECT_TRUE(vistos.isEmpty());
    EXPECT_EQ(this->log(QStringLiteral("TblAgenda")).size(), 2);
}

} // namespace
