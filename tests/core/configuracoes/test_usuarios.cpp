// The users panel and the levels panel: the password change and its three
// messages, a new user saved only with a password, what a user below level
// 10 may not change (through the widgets or any post while the settings are
// open), the "?" texts, and the levels grid.
#include "core/configuracoes_acessos.h"
#include "core/configuracoes_combo.h"
#include "core/configuracoes_listas.h"
#include "core/configuracoes_regras.h"
#include "core/configuracoes_usuarios.h"
#include "modelo/senha_usuario.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "tests/support/config_teste.h"

#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace configteste;
using configuracoes::PainelSenhas;

// Both password states are seeded over ConfigTeste: bruno has a stored password, "velha", and
// carla has none. The tests change rows through the panel or the table, then read the result back
// with SQL. ConfigTeste depends on B, so inherited members must be reached with this->.
template <typename B>
class Usuarios : public ConfigTeste<B> {
public:
    void SetUp() override
    {
        ConfigTeste<B>::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that call, so it has to be
        // tested here before the database is used.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        bruno = regrasteste::criarUsuario(this->banco(), QStringLiteral("bruno"), false);
        // The column holds the protected form, the one ConfereSenha compares with, so a plain
        // "velha" must not be written here.
        this->banco().executar(QStringLiteral("UPDATE security SET senha = ? WHERE codigo = ?"),
                               {ProtegeSenha(QStringLiteral("velha")), bruno});
        carla = regrasteste::criarUsuario(this->banco(), QStringLiteral("carla"), false); // no password yet
        // The rows went in through SQL, behind the table's back; it must read them again before
        // selecionar can find them.
        tbl().refresh();
    }

    db::Table& tbl() { return *this->dm->TblSeguranca; }
    PainelSenhas& painel() { return *this->form->painelSenhas(); }
    // ASSERT_TRUE leaves only this helper when the user is missing: the failure is recorded, but
    // the calling test goes on with the row it had.
    void selecionar(const QString& usuario) { ASSERT_TRUE(tbl().locate(QStringLiteral("Usuario"), usuario)); }
    // Read from the database and not from the table, so an edit still waiting for its post doesn't
    // count. A row without a password gives an empty string.
    QString senhaDe(int codigo)
    {
        return this->valor(QStringLiteral("SELECT senha FROM security WHERE codigo = ?"), {codigo}).toString();
    }
    double nivelDe(int codigo)
    {
        return this->valor(QStringLiteral("SELECT nivel FROM security WHERE codigo = ?"), {codigo}).toDouble();
    }
    // The three edits of "Alterar Senha", then "Alterar".
    void alterar(const QString& atual, const QString& nova, const QString& repetida)
    {
        digitar(painel().senhaAtual(), atual);
        digitar(painel().senhaNova(), nova);
        digitar(painel().senhaRepetida(), repetida);
        // The click ends in a message, so each caller has a Roteiro alive before it calls alterar
        // and reads the text from that.
        clicar(painel().botaoAlterar());
        // After each message the three edits are cleared.
        EXPECT_TRUE(painel().senhaAtual()->text().isEmpty());
        EXPECT_TRUE(painel().senhaNova()->text().isEmpty());
        EXPECT_TRUE(painel().senhaRepetida()->text().isEmpty());
    }
    // Closes with a Roteiro of its own in place; what it records is dropped without a check.
    void fechar()
    {
        nivotest::Roteiro r;
        this->form->close();
    }

    int bruno = 0, carla = 0;
};
// Each test of the suite runs once for each type in Backends.
TYPED_TEST_SUITE(Usuarios, Backends, NomesBackends);

TYPED_TEST(Usuarios, TrocaDeSenhaComSuasMensagens)
{
    TFrmConfiguracoes& f = this->abrir();
    // This test enters by the menu button; the others call mostrarSenhas. While the panel is up
    // the rest of the form is disabled, and "Sair" at the end must enable it again.
    clicar(this->template achar<QToolButton>("Image7"));
    EXPECT_TRUE(this->painel().isVisible());
    EXPECT_FALSE(f.grupoOutras()->isEnabled());
    EXPECT_FALSE(f.painelMenu()->isEnabled());
    this->selecionar(QStringLiteral("bruno"));
    const QString antes = this->senhaDe(this->bruno);
    {
        nivotest::Roteiro r;
        // The new password and its repetition agree, so only the wrong current password can cause
        // the refusal.
        this->alterar(QStringLiteral("errada"), QStringLiteral("nova"), QStringLiteral("nova"));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SenhaAtualNaoConfere});
    }
    {
        nivotest::Roteiro r;
        // The current password is right this time and the repetition differs only in its capital
        // N, which shows that the comparison minds case.
        this->alterar(QStringLiteral("velha"), QStringLiteral("nova"), QStringLiteral("Nova"));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::NovaSenhaNaoConfere});
    }
    // Neither refusal may touch the stored text, not even to protect the same password anew.
    EXPECT_EQ(this->senhaDe(this->bruno), antes);
    // Twelve characters, kept whole in the protected form.
    {
        nivotest::Roteiro r;
        this->alterar(QStringLiteral("velha"), QStringLiteral("doze-letras!"), QStringLiteral("doze-letras!"));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SenhaAlterada});
    }
    const QString depois = this->senhaDe(this->bruno);
    EXPECT_NE(depois, QStringLiteral("doze-letras!"));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("doze-letras!"), depois));
    // The first eight characters alone must fail; they would pass if the password were cut to
    // eight before being protected.
    EXPECT_FALSE(ConfereSenha(QStringLiteral("doze-let"), depois));
    // Back in browse state: "Alterar" posts by itself and leaves no edit open for "Salvar".
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    // The log row never carries the password.
    const auto log = this->log(QStringLiteral("TblSeguranca"));
    // One row for three attempts, as the two refused ones write nothing to the log.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().campo1.isEmpty());

    // A user whose row has no password yet: an empty current password.
    this->selecionar(QStringLiteral("carla"));
    {
        nivotest::Roteiro r;
        this->alterar(QString(), QStringLiteral("carla2025"), QStringLiteral("carla2025"));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SenhaAlterada});
    }
    EXPECT_TRUE(ConfereSenha(QStringLiteral("carla2025"), this->senhaDe(this->carla)));

    clicar(this->painel().botaoSair());
    EXPECT_FALSE(this->painel().isVisible());
    EXPECT_TRUE(f.grupoOutras()->isEnabled());
    EXPECT_TRUE(f.painelMenu()->isEnabled());
    this->fechar();
}

TYPED_TEST(Usuarios, NovoUsuarioSoComSenha)
{
    this->abrir();
    this->form->mostrarSenhas();
    clicar(this->painel().botaoNovo());
    ASSERT_EQ(this->tbl().state(), db::Estado::Insercao);
    ui::ModeloGrade* modelo = this->painel().grade()->modeloGrade();
    const int linha = modelo->linhaInsercao();
    // A negative index would mean the grid has no insertion row to type the name into.
    ASSERT_GE(linha, 0);
    // Column 0 is the user name. The value goes into the pending insertion and reaches the
    // database only with the post.
    ASSERT_TRUE(modelo->setData(modelo->index(linha, 0), QStringLiteral("daniel")));
    this->painel().nivel()->escolher(QStringLiteral("7"));
    clicar(this->painel().impressao());
    {
        // "Salvar" without a password.
        nivotest::Roteiro r;
        // The refusal must keep the insertion pending, since the name, level and flag set above
        // are still expected in the row saved at the end.
        EXPECT_FALSE(this->painel().salvar());
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::NovoUsuarioSemSenha});
    }
    {
        // Nor by leaving the row in the grid (any post).
        nivotest::Roteiro r;
        // Posting on the table goes round the panel's salvar. The same message shows that the rule
        // also holds at the post itself.
        EXPECT_FALSE(this->tbl().post());
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::NovoUsuarioSemSenha});
    }
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM security WHERE usuario = 'daniel'")).toInt(), 0);
    {
        nivotest::Roteiro r;
        digitar(this->painel().senhaNova(), QStringLiteral("d4niel"));
        // The repetition ends in the digit 1 where the password has the letter l.
        digitar(this->painel().senhaRepetida(), QStringLiteral("d4nie1"));
        EXPECT_FALSE(this->painel().salvar());
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::NovaSenhaNaoConfere});
    }
    {
        nivotest::Roteiro r;
        digitar(this->painel().senhaNova(), QStringLiteral("d4niel"));
        digitar(this->painel().senhaRepetida(), QStringLiteral("d4niel"));
        EXPECT_TRUE(this->painel().salvar());
        // The whole record is empty, so a good save shows no message at all.
        EXPECT_TRUE(r.registro().isEmpty());
    }
    // The new row's code is looked up by name; if no row were found, toInt would give 0 and the
    // next line would stop the test.
    const int daniel = this->valor(QStringLiteral("SELECT codigo FROM security WHERE usuario = 'daniel'")).toInt();
    ASSERT_GT(daniel, 0);
    EXPECT_TRUE(ConfereSenha(QStringLiteral("d4niel"), this->senhaDe(daniel)));
    EXPECT_DOUBLE_EQ(this->nivelDe(daniel), 7);
    this->tbl().refresh();
    ASSERT_TRUE(this->tbl().locate(QStringLiteral("Codigo"), daniel));
    EXPECT_TRUE(this->tbl().campo(QStringLiteral("Impressao")).asBoolean());
    // Only "Impressao" was clicked, so "Exclusivo" must have stayed false.
    EXPECT_FALSE(this->tbl().campo(QStringLiteral("Exclusivo")).asBoolean());
    const auto log = this->log(QStringLiteral("TblSeguranca"));
    // The three refused saves left no log row. The one that is there carries the level as text in
    // campo2.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().campo2, QStringLiteral("7"));
    this->fechar();
}

TYPED_TEST(Usuarios, NivelAbaixoDe10NaoPromoveNinguem)
{
    // The login comes before the form opens, so the panels are built for a level 5 user.
    this->entrarComo(this->bruno, QStringLiteral("bruno"), 5);
    this->abrir();
    this->form->mostrarSenhas();
    PainelSenhas& p = this->painel();
    this->selecionar(QStringLiteral("bruno"));
    // Names, levels and flags only shown; no "Novo".
    EXPECT_FALSE(p.nivel()->isEnabled());
    EXPECT_FALSE(p.leitura()->isEnabled());
    EXPECT_FALSE(p.impressao()->isEnabled());
    EXPECT_FALSE(p.exclusivo()->isEnabled());
    EXPECT_FALSE(p.botaoNovo()->isEnabled());
    ui::ModeloGrade* modelo = p.grade()->modeloGrade();
    EXPECT_FALSE(modelo->flags(modelo->index(modelo->linhaAtual(), 0)) & Qt::ItemIsEditable);
    // A model's setData can be called whatever its flags say, so it has to refuse on its own too.
    EXPECT_FALSE(modelo->setData(modelo->index(modelo->linhaAtual(), 0), QStringLiteral("ana")));
    // The level combo holds his own level and cannot be changed.
    EXPECT_EQ(p.nivel()->currentText(), QStringLiteral("5"));
    // Choosing by code gets past the disabled combo; the table must not even enter edit state.
    p.nivel()->escolher(QStringLiteral("10"));
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    EXPECT_DOUBLE_EQ(this->nivelDe(this->bruno), 5);

    // Nor by any post while the settings are open: his own level, another's flags, a new user.
    {
        nivotest::Roteiro r;
        // Opening the edit is allowed and the refusal comes at the post. The change then has to be
        // cancelled before another user is selected.
        ASSERT_TRUE(this->tbl().edit());
        this->tbl().campo(QStringLiteral("Nivel")).setAsFloat(10);
        EXPECT_FALSE(this->tbl().post());
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SomenteNivel10});
        this->tbl().cancel();
    }
    this->selecionar(QStringLiteral("carla"));
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->tbl().edit());
        this->tbl().campo(QStringLiteral("Exclusivo")).setAsBoolean(true);
        EXPECT_FALSE(this->tbl().post());
        this->tbl().cancel();
        // Insert and remove are refused at once, with no post. With the refused post above that
        // makes the three equal messages expected below.
        EXPECT_FALSE(this->tbl().insert());
        EXPECT_FALSE(this->tbl().remove());
        EXPECT_EQ(r.mensagens(), QStringList(3, configuracoes::SomenteNivel10));
    }
    EXPECT_DOUBLE_EQ(this->nivelDe(this->bruno), 5);
    // Still the two users made in SetUp: nothing was inserted and nothing removed.
    EXPECT_EQ(this->contar(QStringLiteral("security")), 2);
    // Another user's password: refused; his own: changed.
    {
        nivotest::Roteiro r;
        // The selected row is carla's. Her password is empty, so the empty current password would
        // match; whose row it is must be the reason for the refusal.
        this->alterar(QString(), QStringLiteral("tomada"), QStringLiteral("tomada"));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SomenteAPropriaSenha});
    }
    EXPECT_TRUE(this->senhaDe(this->carla).isEmpty());
    this->selecionar(QStringLiteral("bruno"));
    {
        nivotest::Roteiro r;
        // The same level 5 user may post a change to his own row when it is the password that
        // changes, so the guard can't simply refuse every post.
        this->alterar(QStringLiteral("velha"), QStringLiteral("minha"), QStringLiteral("minha"));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SenhaAlterada});
    }
    EXPECT_TRUE(ConfereSenha(QStringLiteral("minha"), this->senhaDe(this->bruno)));

    // The module levels: shown, not changed.
    this->form->mostrarAcessos();
    configuracoes::PainelAcessos& a = *this->form->painelAcessos();
    // First the widget side, where the data source forbids editing; then a post straight on the
    // table, which must be refused with the same message.
    EXPECT_FALSE(a.fonte().podeAlterar());
    db::Table& niveis = *this->dm->TblAcesso;
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(niveis.first());
        ASSERT_TRUE(niveis.edit());
        niveis.campo(QStringLiteral("Nivel")).setAsFloat(0);
        EXPECT_FALSE(niveis.post());
        niveis.cancel();
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::SomenteNivel10});
    }
    this->fechar();
    // The form is destroyed here, not only closed. tbl() goes through dm, so the table can still
    // be used afterwards.
    this->form.reset();

    // With the settings gone the guard stands aside (the login's own
    // password upgrade, the first user of a new database).
    ASSERT_TRUE(this->tbl().locate(QStringLiteral("Codigo"), this->carla));
    ASSERT_TRUE(this->tbl().edit());
    // A level change like the one refused above, now accepted with the same user logged in.
    this->tbl().campo(QStringLiteral("Nivel")).setAsFloat(6);
    EXPECT_TRUE(this->tbl().post());
}

TYPED_TEST(Usuarios, Nivel10AlteraNiveisEPermissoes)
{
    // No entrarComo here: the test runs with the login ConfigTeste provides, and that login may
    // change another user's level.
    this->abrir();
    this->form->mostrarSenhas();
    this->selecionar(QStringLiteral("bruno"));
    EXPECT_TRUE(this->painel().nivel()->isEnabled());
    this->painel().nivel()->escolher(QStringLiteral("9"));
    clicar(this->painel().exclusivo());
    {
        nivotest::Roteiro r;
        // The level and the flag wait in one edit, and salvar posts them together.
        EXPECT_TRUE(this->painel().salvar());
    }
    EXPECT_DOUBLE_EQ(this->nivelDe(this->bruno), 9);
    this->fechar();
}

TYPED_TEST(Usuarios, TextosDasAjudas)
{
    this->abrir();
    this->form->mostrarSenhas();
    // One Roteiro spans the four clicks, so the texts gather in a single list in the order of the
    // buttons.
    nivotest::Roteiro r;
    for (const char* b : {"JvXPButton2", "JvXPButton4", "JvXPButton5", "JvXPButton6"})
        clicar(this->template achar<QToolButton>(b));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(r.mensagens(), (QStringList{configuracoes::ajudaNivel(), configuracoes::AjudaLeitura,
                                          configuracoes::AjudaImpressao, configuracoes::AjudaExclusivo}));
    // Three carriage returns make four parts. The second part is empty, which gives a blank line
    // after the first.
    EXPECT_EQ(configuracoes::ajudaNivel().split(u'\r').size(), 4);
    EXPECT_TRUE(configuracoes::ajudaNivel().split(u'\r').at(1).isEmpty());
    r.limparRegistro();
    this->form->close();
}

// Adds no rows of its own; the test counts on ConfigTeste for the module levels, a "Caixa" row
// among them.
template <typename B>
class Acessos : public ConfigTeste<B> {
public:
    configuracoes::PainelAcessos& painel() { return *this->form->painelAcessos(); }
    db::Table& tbl() { return *this->dm->TblAcesso; }
    double nivelDe(const QString& modulo)
    {
        return this->valor(QStringLiteral("SELECT nivel FROM nivel WHERE modulo = ?"), {modulo}).toDouble();
    }
};
TYPED_TEST_SUITE(Acessos, Backends, NomesBackends);

TYPED_TEST(Acessos, NiveisSalvosSemNovasLinhas)
{
    TFrmConfiguracoes& f = this->abrir();
    clicar(this->template achar<QToolButton>("Image9"));
    EXPECT_TRUE(this->painel().isVisible());
    EXPECT_FALSE(f.painelDados()->isEnabled());
    // Counted before anything is tried, as the reference for both the Insert key and the final
    // save.
    const int linhas = this->contar(QStringLiteral("nivel"));
    ui::GradeDados* grade = this->painel().grade();
    ui::ModeloGrade* modelo = grade->modeloGrade();
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Módulo"));
    // This column order matters below, where the level is edited through column 1.
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nível"));
    // Insert adds no row.
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Insert);
    EXPECT_NE(this->tbl().state(), db::Estado::Insercao);
    EXPECT_EQ(this->tbl().recordCount(), linhas);

    ASSERT_TRUE(this->tbl().locate(QStringLiteral("Modulo"), QStringLiteral("Caixa")));
    const double antes = this->nivelDe(QStringLiteral("Caixa"));
    // setData leaves the 7 in a pending edit. linhaAtual follows the table's current record, so
    // the locate above picks the row.
    ASSERT_TRUE(modelo->setData(modelo->index(modelo->linhaAtual(), 1), QStringLiteral("7")));
    // "Sair" drops it.
    clicar(this->painel().botaoSair());
    EXPECT_FALSE(this->painel().isVisible());
    EXPECT_TRUE(f.painelDados()->isEnabled());
    EXPECT_DOUBLE_EQ(this->nivelDe(QStringLiteral("Caixa")), antes);
    // "Salvar" posts it and closes the panel.
    f.mostrarAcessos();
    // There is no new locate: the table must still stand on "Caixa" after the dropped edit and the
    // reopening.
    ASSERT_TRUE(modelo->setData(modelo->index(modelo->linhaAtual(), 1), QStringLiteral("7")));
    clicar(this->painel().botaoSalvar());
    EXPECT_DOUBLE_EQ(this->nivelDe(QStringLiteral("Caixa")), 7);
    EXPECT_FALSE(this->painel().isVisible());
    EXPECT_EQ(this->contar(QStringLiteral("nivel")), linhas);
    nivotest::Roteiro r;
    f.close();
}
