// The tab "Caixa" (a box created and renamed through its edit mode, box 1
// protected, a box deleted with its entries in one transaction) and the tab
// "Condomínios" (the navigator's guard of "Nenhum" and of condominium 1).
#include "core/configuracoes_caixas.h"
#include "core/configuracoes_condominios.h"
#include "core/configuracoes_regras.h"
#include "rentals/caixa/caixa_tela.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"
#include "tests/support/config_teste.h"

#include <QtWidgets/QPushButton>

using namespace configteste;
using configuracoes::AbaCaixas;

namespace {

const QString Recusa =
    QStringLiteral("Não é permitido excluir esse registro.  Caso prefira, altere a descrição/nome dele");

} // namespace

template <typename B>
class Caixas : public ConfigTeste<B> {
public:
    AbaCaixas& aba() { return *this->form->abaCaixas(); }
    // A cash entry of a box, posted as any poster does.
    void lancar(int caixa, int reais)
    {
        CaixaDePostagem tela(QDate(2025, 6, 2), caixa);
        db::Table& c = *this->dm->TblCaixa;
        ASSERT_TRUE(c.append());
        c.campo(QStringLiteral("Descricao")).setAsString(QStringLiteral("Lançamento"));
        c.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromReais(reais));
        c.campo(QStringLiteral("Entrada")).setAsBoolean(true);
        c.campo(QStringLiteral("Caixa")).setAsFloat(caixa);
        ASSERT_TRUE(c.post());
    }
    int lancamentos(int caixa)
    {
        return this->valor(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE caixa = ?"), {caixa}).toInt();
    }
    // The box named `nome`, created through the tab as the clerk does.
    int criarCaixa(const QString& nome)
    {
        clicar(aba().botaoNovo());
        EXPECT_TRUE(aba().nome()->isEnabled());
        digitar(aba().nome(), nome);
        clicar(aba().botaoSalvar());
        EXPECT_FALSE(aba().nome()->isEnabled());
        return this->valor(QStringLiteral("SELECT codigo FROM caixas WHERE nome = ?"), {nome}).toInt();
    }
    void escolher(int codigo)
    {
        ui::ComboLookup* combo = aba().escolha();
        const int i = combo->findData(codigo);
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        ASSERT_EQ(this->dm->TblCaixas->campo(QStringLiteral("Codigo")).asInteger(), codigo);
    }
    // A failure of the database while it deletes the entries of a box.
    void falharExclusaoDeLancamentos()
    {
        if (this->pg()) {
            this->banco().executar(QStringLiteral("CREATE FUNCTION teste_falha() RETURNS trigger LANGUAGE plpgsql AS "
                                                  "$$ BEGIN RAISE EXCEPTION 'falha de teste'; END $$"));
            this->banco().executar(QStringLiteral("CREATE TRIGGER teste_falha BEFORE DELETE ON caixa FOR EACH ROW "
                                                  "EXECUTE FUNCTION teste_falha()"));
        } else {
            this->banco().executar(QStringLiteral("CREATE TRIGGER teste_falha BEFORE DELETE ON caixa BEGIN "
                                                  "SELECT RAISE(ABORT, 'falha de teste'); END"));
        }
    }
};
TYPED_TEST_SUITE(Caixas, Backends, NomesBackends);

TYPED_TEST(Caixas, ModoDeEdicaoDoNome)
{
    this->abrir();
    AbaCaixas& a = this->aba();
    // At rest only the name is shown.
    EXPECT_FALSE(a.nome()->isEnabled());
    EXPECT_FALSE(a.botaoSalvar()->isEnabled());
    EXPECT_FALSE(a.botaoCancelar()->isEnabled());
    EXPECT_EQ(a.nome()->text(), QStringLiteral("Padrão"));

    const int cofre = this->criarCaixa(QStringLiteral("Cofre"));
    EXPECT_EQ(cofre, 2);
    const auto log = this->log(QStringLiteral("TblCaixas"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().operacao, QStringLiteral("Salvar"));
    EXPECT_EQ(log.front().campo2, QStringLiteral("Cofre"));
    EXPECT_EQ(a.escolha()->currentText(), QStringLiteral("Cofre"));

    // "&Alterar" then "&Cancelar": nothing changes.
    clicar(a.botaoAlterar());
    digitar(a.nome(), QStringLiteral("Cofre Central"));
    clicar(a.botaoCancelar());
    EXPECT_FALSE(a.nome()->isEnabled());
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nome FROM caixas WHERE codigo = 2")).toString(),
              QStringLiteral("Cofre"));
    // "&Alterar" then "&Salvar".
    clicar(a.botaoAlterar());
    digitar(a.nome(), QStringLiteral("Cofre Central"));
    clicar(a.botaoSalvar());
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nome FROM caixas WHERE codigo = 2")).toString(),
              QStringLiteral("Cofre Central"));
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Caixas, Caixa1RecusadoComTodosOsSeusLancamentos)
{
    this->lancar(1, 100);
    this->lancar(1, 50);
    this->abrir();
    this->escolher(1);
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirCaixa);
        clicar(this->aba().botaoExcluir());
        EXPECT_EQ(r.mensagens(), (QStringList{configuracoes::AvisoExcluirCaixa, Recusa}));
    }
    EXPECT_EQ(this->contar(QStringLiteral("caixas")), 1);
    EXPECT_EQ(this->lancamentos(1), 2);
    EXPECT_TRUE(this->log(QStringLiteral("TblCaixas")).isEmpty());
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Caixas, OutroCaixaExcluidoComSeusLancamentos)
{
    this->abrir();
    const int cofre = this->criarCaixa(QStringLiteral("Cofre"));
    this->lancar(cofre, 10);
    this->lancar(cofre, 20);
    this->lancar(1, 30);
    this->escolher(cofre);
    {
        // "Não": nothing happens.
        nivotest::Roteiro r;
        r.nao(configuracoes::PerguntaExcluirCaixa);
        clicar(this->aba().botaoExcluir());
    }
    EXPECT_EQ(this->contar(QStringLiteral("caixas")), 2);
    EXPECT_EQ(this->lancamentos(cofre), 2);
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirCaixa);
        clicar(this->aba().botaoExcluir());
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::AvisoExcluirCaixa});
    }
    EXPECT_EQ(this->contar(QStringLiteral("caixas")), 1);
    EXPECT_EQ(this->lancamentos(cofre), 0);
    EXPECT_EQ(this->lancamentos(1), 1);
    // The box's own log row; the entries go by statement, unlogged.
    const auto log = this->log(QStringLiteral("TblCaixas"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(1).operacao, QStringLiteral("Exclusão"));
    EXPECT_EQ(log.at(1).referencia, QString::number(cofre));
    EXPECT_EQ(this->log(QStringLiteral("TblCaixa")).size(), 3); // the three postings only
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Caixas, FalhaNosLancamentosMantemOCaixa)
{
    this->abrir();
    const int cofre = this->criarCaixa(QStringLiteral("Cofre"));
    this->lancar(cofre, 10);
    this->falharExclusaoDeLancamentos();
    this->escolher(cofre);
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirCaixa);
        clicar(this->aba().botaoExcluir());
        const auto reg = r.registro();
        ASSERT_EQ(reg.size(), 3);
        EXPECT_EQ(reg.at(2).tipo, QStringLiteral("erro"));
    }
    // Both stand, and the log has no deletion.
    EXPECT_EQ(this->contar(QStringLiteral("caixas")), 2);
    EXPECT_EQ(this->lancamentos(cofre), 1);
    const auto log = this->log(QStringLiteral("TblCaixas"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().operacao, QStringLiteral("Salvar"));
    // The table shows the box again.
    EXPECT_EQ(this->dm->TblCaixas->recordCount(), 2);
    nivotest::Roteiro r;
    this->form->close();
}

template <typename B>
class Condominios : public ConfigTeste<B> {
public:
    db::Table& tbl() { return *this->dm->TblCondominios; }
    ui::Navegador& nav() { return *this->form->abaCondominios()->navegador(); }
    void irPara(const QString& nome) { ASSERT_TRUE(tbl().locate(QStringLiteral("Nome"), nome)); }
};
TYPED_TEST_SUITE(Condominios, Backends, NomesBackends);

TYPED_TEST(Condominios, GuardaDeExclusao)
{
    this->abrir();
    db::Table& t = this->tbl();
    regrasteste::gravar(t, {{"Nome", "Nenhum"}});          // code 2, named as the system's
    regrasteste::gravar(t, {{"Nome", "Edifício Aurora"}}); // code 3
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), 1));
    ASSERT_TRUE(t.edit());
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Sem condomínio")); // code 1 renamed
    ASSERT_TRUE(t.post());

    // "Nenhum", whatever its code: the error, no question.
    this->irPara(QStringLiteral("Nenhum"));
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(this->nav().clicar(ui::BotaoNavegador::Excluir));
        EXPECT_EQ(r.mensagens(), QStringList{configuracoes::ErroCondominioDoSistema});
    }
    // Code 1, whatever its name: asked, then refused by the data module.
    this->irPara(QStringLiteral("Sem condomínio"));
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirRegistro);
        EXPECT_FALSE(this->nav().clicar(ui::BotaoNavegador::Excluir));
        EXPECT_EQ(r.mensagens(), QStringList{Recusa});
    }
    // Another one: "Não" keeps it, "Sim" deletes it.
    this->irPara(QStringLiteral("Edifício Aurora"));
    {
        nivotest::Roteiro r;
        r.nao(configuracoes::PerguntaExcluirRegistro);
        EXPECT_FALSE(this->nav().clicar(ui::BotaoNavegador::Excluir));
    }
    EXPECT_EQ(this->contar(QStringLiteral("condominios")), 3);
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirRegistro);
        EXPECT_TRUE(this->nav().clicar(ui::BotaoNavegador::Excluir));
    }
    EXPECT_EQ(this->contar(QStringLiteral("condominios")), 2);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM condominios WHERE codigo = 3")).toInt(), 0);
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Condominios, NovoCondominioPeloNavegador)
{
    TFrmConfiguracoes& f = this->abrir();
    ASSERT_TRUE(this->nav().clicar(ui::BotaoNavegador::Inserir));
    digitar(this->template achar<ui::EditDados>("Nome"), QStringLiteral("Residencial Ipê"));
    digitar(this->template achar<ui::EditMascara>("Cep"), QStringLiteral("01310100"));
    digitar(this->template achar<ui::EditDados>("Água"), QStringLiteral("Individual"));
    digitar(this->template achar<ui::EditNumero>("Condominio"), QStringLiteral("450,5"));
    EXPECT_TRUE(this->nav().clicar(ui::BotaoNavegador::Salvar));
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT cep FROM condominios WHERE nome = ?"), {QStringLiteral("Residencial Ipê")})
            .toString(),
        QStringLiteral("01.310-100"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT \"água\" FROM condominios WHERE nome = ?"),
                          {QStringLiteral("Residencial Ipê")})
                  .toString(),
              QStringLiteral("Individual"));
    nivotest::Roteiro r;
    f.close();
}
