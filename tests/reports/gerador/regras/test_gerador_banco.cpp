// The generator on the stored tables, on both backends: runs on the read-only
// connection with bound values (numbers compared as numbers, hostile texts as
// plain values), refusals that leave the database as it was, and a definition
// saved, reloaded, run and deleted.
#include "reports/gerador/gerador_sql.h"
#include "platform/db/erro.h"
#include "platform/db/query.h"
#include "tests/reports/gerador/banco_gerador.h"

namespace {

using namespace geradorteste;
using namespace gerador;

template <typename B>
class GeradorBanco : public BancoGerador<B> {
protected:
    void SetUp() override
    {
        BancoGerador<B>::SetUp();
        if (!this->banco)
            return;
        this->banco->cliente(1, QStringLiteral("Ana"), QStringLiteral("Campinas"));
        this->banco->cliente(2, QStringLiteral("Bruno"), QStringLiteral("Sant'Ana"));
        this->banco->cliente(3, QStringLiteral("Carla"), QStringLiteral("Campinas"));
        this->banco->imovel(10, QStringLiteral("Rua A"), 200);
        this->banco->imovel(11, QStringLiteral("Rua B"), 1500);
        this->banco->imovel(12, QStringLiteral("Rua C"), 10000);
    }

    // The values of column 0 of every row.
    QStringList rodar(const Definicao& d, const QStringList& valores = {})
    {
        const Consulta c = montarConsulta(d, valores);
        auto q = abrirConsulta(*this->leitura, c);
        QStringList r;
        for (; !q->eof(); q->next())
            r << valorColuna(*q, c, 0).toString();
        return r;
    }

    std::map<QString, qint64> contagens()
    {
        std::map<QString, qint64> m;
        for (const char* t : {"clientes", "imoveis", "security", "relatorios"})
            m[QLatin1String(t)] = this->banco->contar(QLatin1String(t));
        return m;
    }
};
TYPED_TEST_SUITE(GeradorBanco, Backends, NomesBackends);

Definicao def(const QString& sql, std::array<QString, 4> cond = {}, const QString& ordem = {})
{
    Definicao d;
    d.sql = sql;
    d.condicoes = cond;
    d.ordenacao = ordem;
    return d;
}

TYPED_TEST(GeradorBanco, CondicaoDeTextoLigadaComAspasEValoresHostis)
{
    const Definicao d = def(QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes"),
                            {QStringLiteral("Cidade =")}, QStringLiteral("Nome DESC"));
    EXPECT_EQ(this->rodar(d, {QStringLiteral("Campinas")}),
              (QStringList{QStringLiteral("Carla"), QStringLiteral("Ana")}));
    EXPECT_EQ(this->rodar(d, {QStringLiteral("Sant'Ana")}), QStringList{QStringLiteral("Bruno")});
    EXPECT_TRUE(this->rodar(d, {QStringLiteral("x' OR '1'='1")}).isEmpty());
    EXPECT_TRUE(this->rodar(d, {QStringLiteral("'; DELETE FROM clientes; --")}).isEmpty());
    // No value: the condition is left out and every row comes.
    EXPECT_EQ(this->rodar(d, {}).size(), 3);
    EXPECT_EQ(this->banco->contar(QStringLiteral("clientes")), 3);
}

TYPED_TEST(GeradorBanco, ComparacaoNumericaEhNumerica)
{
    // As text "200" > "1000" and "10000" < "1500": a numeric comparison gives 1500 and 10000.
    const Definicao d = def(QStringLiteral("SELECT Endereco, Valor FROM Imoveis"), {QStringLiteral("Valor >=")},
                            QStringLiteral("Valor"));
    EXPECT_EQ(this->rodar(d, {QStringLiteral("1.000,00")}),
              (QStringList{QStringLiteral("Rua B"), QStringLiteral("Rua C")}));
    const Definicao e = def(QStringLiteral("SELECT Endereco FROM Imoveis"),
                            {QStringLiteral("Valor >"), QStringLiteral(" AND Valor <")}, QStringLiteral("Endereco"));
    EXPECT_EQ(this->rodar(e, {QStringLiteral("199,99"), QStringLiteral("1500")}), QStringList{QStringLiteral("Rua A")});
    const Consulta c = montarConsulta(def(QStringLiteral("SELECT Valor FROM Imoveis"), {}, QStringLiteral("Valor")));
    auto q = abrirConsulta(*this->leitura, c);
    EXPECT_DOUBLE_EQ(valorColuna(*q, c, 0).toDouble(), 200.0);
}

TYPED_TEST(GeradorBanco, ComandosRecusadosNaoMudamNada)
{
    const auto antes = this->contagens();
    for (const char* sql :
         {"DELETE FROM Clientes", "DROP TABLE Clientes", "SELECT Nome FROM Clientes; DELETE FROM Clientes",
          "SELECT Senha FROM Security", "SELECT Nome FROM Clientes; DROP TABLE Imoveis"}) {
        EXPECT_THROW(this->rodar(def(QString::fromLatin1(sql))), ErroGerador) << sql;
    }
    EXPECT_EQ(this->contagens(), antes);
    EXPECT_TRUE(this->banco->db().existeTabela(QStringLiteral("clientes")));
    EXPECT_TRUE(this->banco->db().existeTabela(QStringLiteral("imoveis")));
}

TYPED_TEST(GeradorBanco, SoRodaEmConexaoSomenteLeituraQueRecusaEscritas)
{
    const Consulta c = montarConsulta(def(QStringLiteral("SELECT Nome FROM Clientes")));
    EXPECT_THROW(abrirConsulta(this->banco->db(), c), ErroGerador);
    // The read-only connection itself refuses a write, in the layer and in the database.
    EXPECT_THROW(this->leitura->executar(QStringLiteral("DELETE FROM clientes")), db::Erro);
    db::Query bruta(*this->leitura, QStringLiteral("DELETE FROM clientes"));
    EXPECT_THROW(bruta.open(), db::Erro);
    EXPECT_EQ(this->banco->contar(QStringLiteral("clientes")), 3);
}

TYPED_TEST(GeradorBanco, DefinicaoSalvaRelidaRodadaEExcluida)
{
    Definicao d = def(QStringLiteral("SELECT \r\nNome\r\n FROM Clientes"),
                      {QStringLiteral("Cidade ="), QString(), QString(), QString()}, QStringLiteral("Nome"));
    d.nome = QStringLiteral("Clientes d'Campinas");
    const qint64 codigo = salvarDefinicao(this->banco->db(), d);
    Definicao outra = def(QStringLiteral("SELECT Endereco FROM Imoveis"));
    outra.nome = QStringLiteral("Imóveis");
    const qint64 codigoOutra = salvarDefinicao(this->banco->db(), outra);
    ASSERT_NE(codigo, codigoOutra);

    const auto lista = definicoesSalvas(this->banco->db());
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].nome, d.nome);
    EXPECT_EQ(lista[0].codigo, codigo);

    const Definicao relida = lerDefinicao(this->banco->db(), codigo);
    EXPECT_EQ(relida.sql, d.sql);
    EXPECT_EQ(relida.condicoes, d.condicoes);
    EXPECT_EQ(relida.ordenacao, d.ordenacao);
    EXPECT_EQ(this->rodar(relida, {QStringLiteral("Campinas")}),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Carla")}));

    EXPECT_TRUE(excluirDefinicao(this->banco->db(), codigo));
    EXPECT_FALSE(excluirDefinicao(this->banco->db(), codigo));
    const auto resto = definicoesSalvas(this->banco->db());
    ASSERT_EQ(resto.size(), 1);
    EXPECT_EQ(resto[0].codigo, codigoOutra);
    EXPECT_THROW(lerDefinicao(this->banco->db(), codigo), ErroGerador);
}

TYPED_TEST(GeradorBanco, TextoLongoDemaisNaoSalvaNada)
{
    Definicao d = def(QStringLiteral("SELECT Nome FROM Clientes"));
    d.nome = QString(256, QLatin1Char('x'));
    EXPECT_THROW(salvarDefinicao(this->banco->db(), d), ErroGerador);
    d.nome = QStringLiteral("ok");
    d.condicoes[3] = QString(256, QLatin1Char('y'));
    EXPECT_THROW(salvarDefinicao(this->banco->db(), d), ErroGerador);
    EXPECT_EQ(this->banco->contar(QStringLiteral("relatorios")), 0);
}

} // namespace
