// The read-only switch: a read-only user changes no table of the data model,
// the action log included, and the switch fails closed.
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

template <typename B>
class DmLeituraTeste : public RegrasTeste<B> {
public:
    void entrar(bool somenteLeitura)
    {
        sessao::entrar({1, somenteLeitura ? QStringLiteral("consulta") : QStringLiteral("ana"), 5, somenteLeitura});
        this->dm->Leitura();
    }
    // Every way of changing a table object is refused with the layer's error.
    void conferirRecusada(db::Table& t)
    {
        SCOPED_TRACE(t.objeto().toStdString());
        if (!t.active())
            t.open();
        EXPECT_TRUE(t.readOnly());
        try {
            t.insert();
            ADD_FAILURE() << "insert aceito";
            t.cancel();
        } catch (const db::Erro& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::SomenteLeitura);
        }
        if (t.first()) {
            EXPECT_THROW(t.edit(), db::Erro);
            EXPECT_THROW(t.remove(), db::Erro);
        }
    }
    int linhasDoBanco()
    {
        int total = 0;
        for (const db::DefTabela& def : esquema::tabelas())
            if (this->banco().existeTabela(def.tabela))
                total += contar(this->banco(), def.tabela);
        return total;
    }
};
TYPED_TEST_SUITE(DmLeituraTeste, Backends, NomesBackends);

TYPED_TEST(DmLeituraTeste, UsuarioSomenteLeituraNaoAlteraNenhumaTabela)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    gravar(*d.TblCliente, {{"Codigo", 1.0}, {"Nome", "Ana"}});
    const int antes = this->linhasDoBanco();
    const int log = this->log().size();

    this->entrar(true);
    for (const db::DefTabela& def : esquema::tabelas())
        if (db::Table* t = d.tabela(def.objeto))
            this->conferirRecusada(*t);
    // The report generator's table, named afterwards, follows the switch.
    this->conferirRecusada(d.definirTblCampos(QStringLiteral("Caixas")));
    // Statements on the module's queries and connection are refused too.
    d.SqlGeral->setSql(QStringLiteral("DELETE FROM clientes"));
    EXPECT_THROW(d.SqlGeral->execSql(), db::Erro);
    EXPECT_THROW(this->banco().executar(QStringLiteral("DELETE FROM caixas")), db::Erro);
    // And the action log.
    d.Log(*d.TblCliente, QStringLiteral("Salvar"), QStringLiteral("1"));

    EXPECT_EQ(this->linhasDoBanco(), antes);
    EXPECT_EQ(this->log().size(), log);
    EXPECT_TRUE(r.mensagens().isEmpty());

    // The next user, who may write, writes again.
    this->entrar(false);
    gravar(*d.TblCaixas, {{"Nome", "Cofre"}});
    EXPECT_EQ(this->log().size(), log + 1);
    EXPECT_FALSE(d.TblCampos->readOnly());
}

TYPED_TEST(DmLeituraTeste, TabelaQueNaoAbriuTambemFicaSomenteLeitura)
{
    nivotest::Roteiro r;
    this->dm.reset();
    this->amb->conectar()->executar(QStringLiteral("DROP TABLE imoveis"));
    this->dm = this->criarDm();
    ASSERT_EQ(this->dm->abrirTabelas(), QStringList{QStringLiteral("Imóveis")});
    this->entrar(true);
    // The table comes back (the updater ran meanwhile) and opens read-only.
    this->amb->conectar()->criarTabela(*esquema::porTabela(QStringLiteral("Imoveis")));
    this->conferirRecusada(*this->dm->TblImoveis);
    this->conferirRecusada(*this->dm->TblCaixa);
    EXPECT_TRUE(this->log().isEmpty());
}

TYPED_TEST(DmLeituraTeste, ChaveDaConexaoQueFalhaNaoAbreNada)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    {
        // A transaction left open keeps the connection's own switch from
        // changing; the tables and the log are closed all the same.
        db::Transacao aberta(this->banco());
        this->entrar(true);
        EXPECT_FALSE(this->banco().somenteLeitura());
        this->conferirRecusada(*d.TblCaixas);
        this->conferirRecusada(*d.TblAgenda);
        d.Log(QStringLiteral("TblCaixas"), QStringLiteral("Salvar"), QStringLiteral("1"), {}, {});
    }
    EXPECT_TRUE(this->log().isEmpty());
    // Once it is closed, the next switch reaches the connection as well.
    this->entrar(true);
    EXPECT_TRUE(this->banco().somenteLeitura());
}

} // namespace
