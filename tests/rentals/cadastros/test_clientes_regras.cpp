// The people register's save and delete on both backends: new codes inside
// the saving transaction, the code and name checks, the refused delete and
// the delete of the owned properties with their photos.
#include "modelo/dm.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "rentals/pessoas/clientes_regras.h"
#include "rentals/pessoas/clientes_sql.h"
#include "tests/rentals/cadastros/cadastros_teste.h"

#include "platform/db/query.h"
#include "platform/db/transacao.h"

using namespace cadteste;
using clientes::Resultado;

template <typename B>
class ClientesRegras : public CadastrosTeste<B> {
public:
    db::Table& tc() { return *this->dm->TblCliente; }
    // A new person typed with `nome` (and a code when given), then "Salvar".
    Resultado salvarNovo(const QString& nome, std::optional<int> codigo = std::nullopt)
    {
        EXPECT_TRUE(tc().append());
        tc().campo(campos::Clientes::Nome).setAsString(nome);
        if (codigo)
            tc().campo(campos::Clientes::Codigo).setAsFloat(*codigo);
        return clientes::salvar(tc());
    }
    int codigoDe(const QString& nome)
    {
        return this->valor(QStringLiteral("SELECT codigo FROM clientes WHERE nome = ?"), {nome}).toInt();
    }
};
TYPED_TEST_SUITE(ClientesRegras, Backends, NomesBackends);

TYPED_TEST(ClientesRegras, CodigoNovoEMaiorMaisUm)
{
    nivotest::Roteiro r;
    EXPECT_EQ(this->salvarNovo(QStringLiteral("Ana")), Resultado::Feito);
    EXPECT_EQ(this->codigoDe(QStringLiteral("Ana")), 1);
    this->pessoa(2, QStringLiteral("Bruno"));
    this->pessoa(7, QStringLiteral("Carla"));
    EXPECT_EQ(this->salvarNovo(QStringLiteral("Davi")), Resultado::Feito);
    EXPECT_EQ(this->codigoDe(QStringLiteral("Davi")), 8);
    EXPECT_EQ(this->tc().state(), db::Estado::Navegacao);
    EXPECT_TRUE(r.registro().isEmpty());
}

TYPED_TEST(ClientesRegras, CodigoDeOutroCadastroERecusadoELimpo)
{
    this->pessoa(5, QStringLiteral("Bruno"));
    {
        nivotest::Roteiro r;
        EXPECT_EQ(this->salvarNovo(QStringLiteral("Carla"), 5), Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{clientes::MsgCodigoUsado});
    }
    EXPECT_EQ(this->tc().state(), db::Estado::Insercao);
    EXPECT_TRUE(this->tc().campo(campos::Clientes::Codigo).isNull());
    EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 1);
    // Saved again with the code left empty, Carla gets the next one.
    nivotest::Roteiro r;
    EXPECT_EQ(clientes::salvar(this->tc()), Resultado::Feito);
    EXPECT_EQ(this->codigoDe(QStringLiteral("Carla")), 6);
}

TYPED_TEST(ClientesRegras, NomeDuplicadoPergunta)
{
    this->pessoa(1, QStringLiteral("MARIA"));
    {
        // Yes cancels the new record.
        nivotest::Roteiro r;
        r.sim(clientes::PerguntaDuplicado);
        EXPECT_EQ(this->salvarNovo(QStringLiteral("Maria")), Resultado::Desistiu);
        EXPECT_EQ(this->tc().state(), db::Estado::Navegacao);
        EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 1);
    }
    nivotest::Roteiro r;
    r.nao(clientes::PerguntaDuplicado);
    EXPECT_EQ(this->salvarNovo(QStringLiteral("Maria")), Resultado::Feito);
    EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 2);
    EXPECT_EQ(this->codigoDe(QStringLiteral("Maria")), 2);
    // Editing the saved person does not ask about himself.
    ASSERT_TRUE(this->tc().locate(QStringLiteral("Codigo"), 1));
    ASSERT_TRUE(this->tc().edit());
    this->tc().campo(campos::Clientes::Cidade).setAsString(QStringLiteral("Curitiba"));
    r.nao(clientes::PerguntaDuplicado);
    EXPECT_EQ(clientes::salvar(this->tc()), Resultado::Feito);
}

TYPED_TEST(ClientesRegras, ExclusaoApagaOsImoveisDoDonoComSuasFotos)
{
    this->pessoa(1, QStringLiteral("Dono"));
    this->pessoa(2, QStringLiteral("Outro"));
    for (int i = 1; i <= 3; ++i)
        this->imovel(i, {{QStringLiteral("Proprietario"), 1}});
    this->imovel(4, {{QStringLiteral("Proprietario"), 2}});
    this->banco().executar(QStringLiteral("INSERT INTO fotos (imovel, caminho) VALUES (1, '/tmp/a.jpg')"));
    this->banco().executar(QStringLiteral("INSERT INTO videos (imovel, caminho) VALUES (2, '/tmp/a.avi')"));
    this->banco().executar(QStringLiteral("INSERT INTO fotos (imovel, caminho) VALUES (4, '/tmp/b.jpg')"));
    this->dm->TblImoveis->setFilter(QStringLiteral("Codigo <> 2"));
    this->dm->TblImoveis->setFiltered(true);
    ASSERT_TRUE(this->tc().locate(QStringLiteral("Codigo"), 1));
    nivotest::Roteiro r;
    r.ok(QStringLiteral("Posso excluir este registro?")).ok(clientes::PerguntaExcluirImoveis);
    EXPECT_EQ(clientes::excluir(this->tc(), *this->dm->TblImoveis), Resultado::Feito);
    EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM imoveis WHERE proprietario = 1")).toInt(), 0);
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM fotos")).toInt(), 1);
    EXPECT_EQ(this->contar(QStringLiteral("Videos")), 0);
    // The screen's filter is in force again.
    EXPECT_TRUE(this->dm->TblImoveis->filtered());
    EXPECT_EQ(this->dm->TblImoveis->filter(), QStringLiteral("Codigo <> 2"));
}

TYPED_TEST(ClientesRegras, ExclusaoRecusadaNomeiaOQueSeRefere)
{
    struct Caso {
        const char* nome;
        const char* sql; // what refers to person 1 (owner of property 1)
        const char* trecho;
    };
    const Caso casos[] = {
        {"aluguel", "INSERT INTO alugueis (imovel, mes) VALUES (1, 'Janeiro')", "aluguel(is)"},
        {"financiamento", "INSERT INTO financiamento (imovel, parcela) VALUES (1, '1/1')", "financiamento"},
        {"visita", "INSERT INTO visita (imovel, cliente) VALUES (1, 2)", "visita(s)"},
        {"locatario", "INSERT INTO imoveis (codigo, cliente, proprietario) VALUES (9, 1, 2)", "locatário"},
        {"lote", "INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (1, 'A', 1, 1)", "lote(s)"},
        {"contrato", "INSERT INTO contrato (fiador) VALUES (1)", "contrato(s)"},
        {"promissoria", "INSERT INTO promissoria (favorecido, quemfavorecido) VALUES (1, 1)", "promissória"},
    };
    this->pessoa(1, QStringLiteral("Dono"));
    this->pessoa(2, QStringLiteral("Outro"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Transacao t(this->banco());
        this->banco().executar(QString::fromLatin1(c.sql));
        this->tc().refresh();
        ASSERT_TRUE(this->tc().locate(QStringLiteral("Codigo"), 1));
        nivotest::Roteiro r;
        r.ok().ok();
        EXPECT_EQ(clientes::excluir(this->tc(), *this->dm->TblImoveis), Resultado::Recusado);
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens().first().contains(QString::fromUtf8(c.trecho))) << r.mensagens().first().toStdString();
        EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 2);
        EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM imoveis WHERE codigo = 1")).toInt(), 1);
        t.desfazer();
    }
    // With nothing left referring to him, the delete goes through.
    this->tc().refresh();
    ASSERT_TRUE(this->tc().locate(QStringLiteral("Codigo"), 1));
    nivotest::Roteiro r;
    r.ok().ok();
    EXPECT_EQ(clientes::excluir(this->tc(), *this->dm->TblImoveis), Resultado::Feito);
}

TYPED_TEST(ClientesRegras, CancelarNaSegundaPerguntaNaoApagaNada)
{
    this->pessoa(1, QStringLiteral("Dono"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}});
    ASSERT_TRUE(this->tc().locate(QStringLiteral("Codigo"), 1));
    nivotest::Roteiro r;
    r.ok().cancelar(clientes::PerguntaExcluirImoveis);
    EXPECT_EQ(clientes::excluir(this->tc(), *this->dm->TblImoveis), Resultado::Desistiu);
    EXPECT_EQ(this->contar(QStringLiteral("Clientes")), 1);
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
}

TYPED_TEST(ClientesRegras, ListasDoClienteEPotencial)
{
    this->pessoa(1, QStringLiteral("Dono"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Valor"), 1500}});
    this->imovel(2, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Status"), QVariant()}});
    this->imovel(3, {{QStringLiteral("Proprietario"), 1},
                     {QStringLiteral("Bairro"), QStringLiteral("CENTRO Velho")},
                     {QStringLiteral("Valor"), 900}});
    this->imovel(4, {{QStringLiteral("Valor"), 1000}, {QStringLiteral("Cidade"), QVariant()}});
    db::Query q(this->banco());
    clientes::abrirImoveisDoCliente(q, 1);
    // Every property of the owner, the one without status too.
    EXPECT_EQ(q.recordCount(), 3);
    clientes::Desejos d;
    d.minimoAluguel = Currency::fromReais(900);
    d.maximoAluguel = Currency::fromReais(1500);
    d.bairro = QStringLiteral("centro");
    clientes::abrirPotencial(q, d, false);
    QList<int> achados;
    for (qint64 i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        achados << q.campo(campos::Imoveis::Codigo).asInteger();
    }
    // District contains "centro" in any case, city filled in.
    EXPECT_EQ(achados, (QList<int>{1, 3}));
}
