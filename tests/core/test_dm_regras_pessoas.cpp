// People and properties: the client code lock, the exclusive-broker rule, the
// late fee of a new property and the parts of the property screen an
// exclusive broker sees.
#include "modelo/dm_regras.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

// Checks the client and property rules by logging in as different users and then saving, deleting
// or scrolling through records. The session decides the outcome: a restricted user is tied to a
// broker by name, and the broker on the record is compared with that. Refusals are checked through
// the message, the state the table is left in and the log. Tests about brokers call criarEquipe
// first, since the codes it stores are used for both the logins and the records.
const QString semPermissao = QStringLiteral("Sem Permissões.  Entre em contato com o corretor responsável");

// Fixture with a small team. The member codes are 0 until criarEquipe has run.
template <typename B>
class DmPessoasTeste : public RegrasTeste<B> {
public:
    // Brokers "carlos" and "Rui"; "carlos" is also the exclusive user, "bia" an ordinary one.
    void criarEquipe()
    {
        // A broker and a user are separate records with separate codes; the shared name "carlos"
        // is what links them.
        carlos = criarCorretor(this->banco(), QStringLiteral("carlos"));
        rui = criarCorretor(this->banco(), QStringLiteral("Rui"));
        usuarioCarlos = criarUsuario(this->banco(), QStringLiteral("carlos"), true);
        usuarioBia = criarUsuario(this->banco(), QStringLiteral("bia"), false);
    }
    // Replaces the current session. The last two values are the same for every login, so only the
    // user's code and name vary between tests.
    void entrarComo(int codigo, const QString& nome) { sessao::entrar({codigo, nome, 5, false}); }

    int carlos = 0, rui = 0, usuarioCarlos = 0, usuarioBia = 0;
};
TYPED_TEST_SUITE(DmPessoasTeste, Backends, NomesBackends);

TYPED_TEST(DmPessoasTeste, CodigoDeClienteNaoMudaEAEdicaoSePerde)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblCliente;
    gravar(t, {{"Codigo", 3.0}, {"Nome", "Ana"}, {"Endereco", "Rua A"}});
    ASSERT_TRUE(t.edit());
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Ana Maria"));
    // Changes the code from 3 to 4 along with the name, to show that the whole edit is lost and
    // not just the code.
    t.campo(QStringLiteral("Codigo")).setAsFloat(4);
    EXPECT_FALSE(t.post());
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Não é possível alterar o código de um cadastro")});
    // Back to browsing with the stored name. Other refusals, such as the broker's, keep the edit
    // open instead.
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(t.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Ana"));
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = ?"), {3.0}).toString(),
              QStringLiteral("Ana"));
    // An invalid value means no row was found: code 4 was not created next to code 3.
    EXPECT_FALSE(this->banco().valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = ?"), {4.0}).isValid());
    // Only the first insertion is logged; the refused edit adds nothing.
    EXPECT_EQ(this->log().size(), 1);

    // An edit that keeps the code saves as usual.
    r.limparRegistro();
    ASSERT_TRUE(t.edit());
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Ana Maria"));
    EXPECT_TRUE(t.post());
    EXPECT_TRUE(r.mensagens().isEmpty());
    EXPECT_EQ(this->log().size(), 2);
}

// An exclusive broker may save and delete only records that carry his own broker. Records of
// another broker and records without one are refused alike, for properties and for clients.
TYPED_TEST(DmPessoasTeste, CorretorExclusivoSoGravaEExcluiOQueESeu)
{
    nivotest::Roteiro r;
    this->criarEquipe();
    TdmDados& d = *this->dm;
    // Properties and people of both brokers and without one, saved by an ordinary user.
    this->entrarComo(this->usuarioBia, QStringLiteral("bia"));
    gravar(*d.TblImoveis, {{"Codigo", 1.0}, {"Endereco", "Rua 1"}, {"Corretor", double(this->carlos)}});
    gravar(*d.TblImoveis, {{"Codigo", 2.0}, {"Endereco", "Rua 2"}, {"Corretor", double(this->rui)}});
    gravar(*d.TblImoveis, {{"Codigo", 3.0}, {"Endereco", "Rua 3"}});
    gravar(*d.TblCliente, {{"Codigo", 1.0}, {"Nome", "Paula"}, {"Corretor", this->rui}});
    // The ordinary user could save records of any broker, so the refusals below come from the
    // change of login.
    ASSERT_TRUE(r.mensagens().isEmpty());

    // From here on the rules apply to the exclusive user, on records that already exist.
    this->entrarComo(this->usuarioCarlos, QStringLiteral("carlos"));
    struct Caso {
        db::Table* tabela;
        double codigo;
        bool permitido;
    };
    // Property 1 is his own, 2 belongs to Rui, 3 has no broker, and client 1 belongs to Rui.
    const Caso casos[] = {
        {d.TblImoveis, 1, true},
        {d.TblImoveis, 2, false},
        {d.TblImoveis, 3, false}, // no broker: nobody's
        {d.TblCliente, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela->objeto().toStdString() + " " + std::to_string(c.codigo));
        r.limparRegistro();
        ASSERT_TRUE(c.tabela->locate(QStringLiteral("Codigo"), c.codigo));
        ASSERT_TRUE(c.tabela->edit());
        // Both tables have this field, so the same edit works for every case.
        c.tabela->campo(QStringLiteral("Endereco")).setAsString(QStringLiteral("Alterado"));
        EXPECT_EQ(c.tabela->post(), c.permitido);
        EXPECT_EQ(r.mensagens(), c.permitido ? QStringList{} : QStringList{semPermissao});
        if (!c.permitido) {
            // The veto keeps the clerk's changes in the record.
            EXPECT_EQ(c.tabela->state(), db::Estado::Edicao);
            EXPECT_EQ(c.tabela->campo(QStringLiteral("Endereco")).asString(), QStringLiteral("Alterado"));
            // The refused edit is still open and has to be cancelled before the removal is tried.
            // The removal must then be refused with the same message.
            ASSERT_TRUE(c.tabela->cancel());
            r.limparRegistro();
            EXPECT_FALSE(c.tabela->remove());
            EXPECT_EQ(r.mensagens(), QStringList{semPermissao});
        }
    }
    // A new property of his own is his; one given to another broker is not.
    r.limparRegistro();
    gravar(*d.TblImoveis, {{"Codigo", 4.0}, {"Corretor", double(this->carlos)}});
    ASSERT_TRUE(d.TblImoveis->append());
    d.TblImoveis->campo(QStringLiteral("Codigo")).setAsFloat(5);
    // The broker chosen in the new record counts, not who is typing it in: as this names Rui, the
    // post is refused.
    d.TblImoveis->campo(QStringLiteral("Corretor")).setAsFloat(this->rui);
    EXPECT_FALSE(d.TblImoveis->post());
    // The refused insertion is still pending, so it is dropped before moving to another record.
    ASSERT_TRUE(d.TblImoveis->cancel());
    // His own property is deleted, and logged.
    ASSERT_TRUE(d.TblImoveis->locate(QStringLiteral("Codigo"), 1.0));
    EXPECT_TRUE(d.TblImoveis->remove());
    // Properties 1 to 4 were saved and 5 was refused; with 1 deleted, three remain.
    EXPECT_EQ(contar(this->banco(), QStringLiteral("imoveis")), 3);
    const auto log = this->log(QStringLiteral("TblImoveis"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.back().operacao, QStringLiteral("Exclusão"));
    EXPECT_EQ(log.back().referencia, QStringLiteral("1"));
    EXPECT_EQ(log.back().usuario, QStringLiteral("carlos"));
}

// The user "Carlos" and the broker "carlos" differ only in the capital letter, and that is enough
// for the user not to count as the owner.
TYPED_TEST(DmPessoasTeste, NomeDoCorretorComparadoExatamente)
{
    nivotest::Roteiro r;
    this->criarEquipe();
    const int outro = criarUsuario(this->banco(), QStringLiteral("Carlos"), true); // capital C
    this->entrarComo(outro, QStringLiteral("Carlos"));
    ASSERT_TRUE(this->dm->TblImoveis->append());
    this->dm->TblImoveis->campo(QStringLiteral("Codigo")).setAsFloat(1);
    this->dm->TblImoveis->campo(QStringLiteral("Corretor")).setAsFloat(this->carlos);
    EXPECT_FALSE(this->dm->TblImoveis->post());
    EXPECT_EQ(r.mensagens(), QStringList{semPermissao});
}

// Without the exclusive mark, the owner of a record doesn't matter for saving or deleting. The
// second login, with code 0 and an empty name, is treated the same way.
TYPED_TEST(DmPessoasTeste, UsuarioComumNuncaERecusado)
{
    nivotest::Roteiro r;
    this->criarEquipe();
    TdmDados& d = *this->dm;
    for (const auto& [codigo, nome] : {std::pair{this->usuarioBia, QStringLiteral("bia")}, std::pair{0, QString()}}) {
        SCOPED_TRACE(nome.toStdString());
        this->entrarComo(codigo, nome);
        // Each round leaves one property behind, so the rounds need different codes: bia uses 21
        // and 22, the nameless login 11 and 12.
        const double base = codigo == 0 ? 10 : 20;
        gravar(*d.TblImoveis, {{"Codigo", base + 1}, {"Corretor", double(this->rui)}});
        gravar(*d.TblImoveis, {{"Codigo", base + 2}});
        gravar(*d.TblCliente, {{"Codigo", base + 1}, {"Corretor", this->carlos}});
        EXPECT_TRUE(d.TblCliente->remove());
        // Removes the current record, which is the property without a broker saved last.
        EXPECT_TRUE(d.TblImoveis->remove());
    }
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmPessoasTeste, ImovelNovoTrazAMultaDasConfiguracoes)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblImoveis;
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.campo(QStringLiteral("Multa_aluguel")).asCurrency(), Currency::fromReais(2)); // the seeded 2 %
    // It is the program's value: an untouched new property is not saved.
    t.first();
    // Moving to another record ended the insertion silently. Had the preset fee counted as a
    // change by the clerk, an empty property could have been saved.
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("imoveis")), 0);

    // Changes the setting directly in the database. The next new property must show 2.5, so the
    // fee has to be read again and not kept from the first insertion.
    this->banco().executar(QStringLiteral("UPDATE configuracoes SET multa = ?"), {2.5});
    ASSERT_TRUE(t.append());
    // Filling in the code is a change by the user, so this time the record is saved, with the fee
    // it was given.
    t.campo(QStringLiteral("Codigo")).setAsFloat(1);
    ASSERT_TRUE(t.post());
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT multa_aluguel FROM imoveis")).toDouble(), 2.5);
}

// Each scroll to a property emits a signal that says whether the restricted parts may be shown.
// The answer depends on who is logged in and on the broker of the record.
TYPED_TEST(DmPessoasTeste, RolagemDizQuaisPartesDoImovelOCorretorVe)
{
    nivotest::Roteiro r;
    this->criarEquipe();
    TdmDados& d = *this->dm;
    db::Table& t = *d.TblImoveis;
    gravar(t, {{"Codigo", 1.0}, {"Corretor", double(this->carlos)}});
    gravar(t, {{"Codigo", 2.0}, {"Corretor", double(this->rui)}});
    gravar(t, {{"Codigo", 3.0}});

    QList<bool> avisos;
    QObject::connect(&d, &TdmDados::TblImoveisAfterScroll, [&](bool visiveis) { avisos << visiveis; });
    // Visits the three properties in order and returns the signals received. The list is cleared
    // first, and each step goes to a different record, so exactly three values are expected.
    auto percorrer = [&] {
        avisos.clear();
        for (double c : {1.0, 2.0, 3.0})
            EXPECT_TRUE(t.locate(QStringLiteral("Codigo"), c));
        return avisos;
    };
    this->entrarComo(this->usuarioBia, QStringLiteral("bia"));
    EXPECT_EQ(percorrer(), (QList<bool>{true, true, true}));
    this->entrarComo(this->usuarioCarlos, QStringLiteral("carlos"));
    // Only property 1 is his. Rui's property and the one without a broker both hide the parts.
    EXPECT_EQ(percorrer(), (QList<bool>{true, false, false}));
    // An exclusive user who is no broker of the register sees everything.
    this->entrarComo(criarUsuario(this->banco(), QStringLiteral("vera"), true), QStringLiteral("vera"));
    // Viewing is looser than saving: this user matches no broker and still sees everything, while
    // "Carlos" in the earlier test matches none either and is refused when saving.
    EXPECT_EQ(percorrer(), (QList<bool>{true, true, true}));
}

} // namespace
