// The generator's texts and the statement built from a definition, without a
// database: the memo lines, the operator buttons, the composed text shown to
// the clerk, the tables and fields offered, and every hostile command,
// condition or order refused before anything reaches the database.
#include "reports/gerador/gerador_regras.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

namespace {

using namespace gerador;

Definicao definicao(const QString& sql, std::array<QString, 4> condicoes = {}, const QString& ordem = {})
{
    Definicao d;
    d.sql = sql;
    d.condicoes = condicoes;
    d.ordenacao = ordem;
    return d;
}

TEST(GeradorTextos, LinhasDoComandoComCamposESemCampos)
{
    EXPECT_EQ(linhasComando(QStringLiteral("Clientes.DB"), {QStringLiteral("Nome"), QStringLiteral("Cidade")}),
              (QStringList{QStringLiteral("SELECT "), QStringLiteral("Nome"), QStringLiteral(","),
                           QStringLiteral("Cidade"), QStringLiteral(" FROM Clientes")}));
    EXPECT_EQ(linhasComando(QStringLiteral("Clientes.DB"), {}), QStringList{QStringLiteral(" FROM Clientes")});
    EXPECT_EQ(linhasComando(QStringLiteral("ALUGUEIS.db"), {QStringLiteral("Imovel")}),
              (QStringList{QStringLiteral("SELECT "), QStringLiteral("Imovel"), QStringLiteral(" FROM ALUGUEIS")}));
}

TEST(GeradorTextos, BotoesDeOperadorEConector)
{
    EXPECT_EQ(sinal(QStringLiteral("Cidade"), QStringLiteral("=")), QStringLiteral("Cidade ="));
    EXPECT_EQ(prefixoE(sinal(QStringLiteral("Nome"), QStringLiteral(">="))), QStringLiteral(" AND Nome >="));
    EXPECT_EQ(prefixoOu(QStringLiteral("Nome <>")), QStringLiteral(" OR Nome <>"));
}

TEST(GeradorTextos, TextoCompostoDuplicaAspasEComecaNaPrimeiraCondicaoPresente)
{
    const Definicao d = definicao(QStringLiteral("SELECT Nome FROM Clientes"),
                                  {QStringLiteral("Cidade ="), QStringLiteral(" AND Nome >="), QString(), QString()},
                                  QStringLiteral("Nome"));
    EXPECT_EQ(textoComposto(d, {QStringLiteral("Campinas")}),
              (QStringList{d.sql, QStringLiteral(" WHERE Cidade ='Campinas'"), QStringLiteral(" ORDER BY Nome")}));
    EXPECT_EQ(textoComposto(d, {QStringLiteral("Sant'Ana d'Oeste"), QStringLiteral("B")}),
              (QStringList{d.sql, QStringLiteral(" WHERE Cidade ='Sant''Ana d''Oeste'"),
                           QStringLiteral(" AND Nome >='B'"), QStringLiteral(" ORDER BY Nome")}));
    // Condition 1 without a value: the WHERE starts at condition 2, its " AND " dropped.
    EXPECT_EQ(textoComposto(d, {QString(), QStringLiteral("B")}),
              (QStringList{d.sql, QStringLiteral(" WHERE Nome >='B'"), QStringLiteral(" ORDER BY Nome")}));
}

TEST(GeradorOfertas, TabelasECamposSecretosNaoSaoOferecidos)
{
    const QStringList tabelas = tabelasOferecidas();
    EXPECT_TRUE(tabelas.contains(QStringLiteral("Clientes")));
    EXPECT_TRUE(tabelas.contains(QStringLiteral("Configuracoes")));
    for (const char* secreta : {"Security", "CfgEmail", "backup"})
        EXPECT_FALSE(tabelas.contains(QLatin1String(secreta), Qt::CaseInsensitive)) << secreta;
    const QStringList cfg = camposOferecidos(QStringLiteral("Configuracoes"));
    EXPECT_FALSE(cfg.isEmpty());
    EXPECT_FALSE(cfg.contains(QStringLiteral("Backup_user"), Qt::CaseInsensitive));
    EXPECT_FALSE(cfg.contains(QStringLiteral("Backup_senha"), Qt::CaseInsensitive));
    EXPECT_TRUE(camposOferecidos(QStringLiteral("Security")).isEmpty());
    EXPECT_TRUE(camposOferecidos(QStringLiteral("security.DB")).isEmpty());
    const QStringList cli = camposOferecidos(QStringLiteral("Clientes.DB"));
    EXPECT_TRUE(cli.contains(QStringLiteral("Nome")));
    EXPECT_FALSE(cli.contains(QStringLiteral("CorretorNome"))) << "computed fields are not columns";
}

TEST(GeradorConsulta, ComandoDaTelaViraComandoComNomesDoRegistroEValoresLigados)
{
    const Definicao d = definicao(QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes.DB"),
                                  {QStringLiteral("Cidade ="), QStringLiteral(" AND Codigo >="),
                                   QStringLiteral(" OR Nome <>"), QStringLiteral("DtNasc <")},
                                  QStringLiteral("Cidade DESC, Nome"));
    const Consulta c = montarConsulta(d, {QStringLiteral("Campinas"), QStringLiteral("1.234,5"),
                                          QStringLiteral("x' OR '1'='1"), QStringLiteral("31/12/2000")});
    EXPECT_EQ(c.sql, QStringLiteral("SELECT \"nome\" AS \"nome\", \"cidade\" AS \"cidade\" FROM \"clientes\" "
                                    "WHERE \"cidade\" = ? AND \"codigo\" >= ? OR \"nome\" <> ? AND \"dtnasc\" < ? "
                                    "ORDER BY \"cidade\" DESC, \"nome\""));
    ASSERT_EQ(c.valores.size(), 4);
    EXPECT_EQ(c.valores[0], QVariant(QStringLiteral("Campinas")));
    EXPECT_EQ(c.valores[1].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(c.valores[1].toDouble(), 1234.5);
    EXPECT_EQ(c.valores[2], QVariant(QStringLiteral("x' OR '1'='1")));
    EXPECT_EQ(c.valores[3], QVariant(QDate(2000, 12, 31)));
    ASSERT_EQ(c.colunas.size(), 2);
    EXPECT_EQ(c.colunas[0].nome, QStringLiteral("Nome"));
    EXPECT_EQ(c.colunas[1].campo.tamanho, 30);
}

TEST(GeradorConsulta, CondicoesSemValorFicamDeForaEAsteriscoTrazSoCamposPermitidos)
{
    const Consulta c = montarConsulta(
        definicao(QStringLiteral("select * from configuracoes;"), {QStringLiteral("Codigo ="), QString()}), {});
    EXPECT_FALSE(c.sql.contains(QStringLiteral("WHERE")));
    EXPECT_TRUE(c.valores.isEmpty());
    EXPECT_FALSE(c.sql.contains(QStringLiteral("backup_user"), Qt::CaseInsensitive));
    EXPECT_FALSE(c.sql.contains(QStringLiteral("backup_senha"), Qt::CaseInsensitive));
    EXPECT_TRUE(c.sql.contains(QStringLiteral("backup_diretorio"), Qt::CaseInsensitive));
    EXPECT_FALSE(c.sql.contains(QStringLiteral("*")));
    EXPECT_FALSE(c.colunas.isEmpty());

    const Consulta o = montarConsulta(
        definicao(QStringLiteral("SELECT Nome, Cidade AS ordenar FROM Clientes"), {}, QStringLiteral("ORDENAR")));
    ASSERT_EQ(o.colunas.size(), 2);
    EXPECT_FALSE(o.colunas[0].ordenar);
    EXPECT_TRUE(o.colunas[1].ordenar);
    EXPECT_TRUE(o.sql.endsWith(QStringLiteral("ORDER BY \"ordenar\""))) << o.sql.toStdString();
}

TEST(GeradorConsulta, ComandosHostisSaoRecusados)
{
    struct Caso {
        const char* sql;
        std::array<const char*, 4> condicoes;
        const char* ordem;
        std::array<const char*, 4> valores;
    };
    const Caso casos[] = {
        {"DELETE FROM Clientes", {}, "", {}},
        {"DROP TABLE Clientes", {}, "", {}},
        {"SELECT Nome FROM Clientes; DELETE FROM Clientes", {}, "", {}},
        {"SELECT Nome FROM Clientes;;", {}, "", {}},
        {"SELECT Senha FROM Security", {}, "", {}},
        {"SELECT * FROM security.db", {}, "", {}},
        {"SELECT Usuario FROM CfgEmail", {}, "", {}},
        {"SELECT Backup_senha FROM Configuracoes", {}, "", {}},
        {"SELECT Nome FROM Clientes WHERE 1=1", {}, "", {}},
        {"SELECT Nome FROM Clientes, Security", {}, "", {}},
        {"SELECT Nome FROM Clientes UNION SELECT Senha FROM Security", {}, "", {}},
        {"SELECT (SELECT Senha FROM Security) FROM Clientes", {}, "", {}},
        {"SELECT Nome FROM Clientes -- comentário", {}, "", {}},
        {"SELECT \"Nome\" FROM Clientes", {}, "", {}},
        {"SELECT nivo_rid FROM Clientes", {}, "", {}},
        {"SELECT Inexistente FROM Clientes", {}, "", {}},
        {"SELECT Nome FROM Inexistente", {}, "", {}},
        {"SELECT Nome, FROM Clientes", {}, "", {}},
        {"SELECT FROM Clientes", {}, "", {}},
        {"PRAGMA query_only = 0", {}, "", {}},
        {"ATTACH DATABASE 'x' AS y", {}, "", {}},
        {"SELECT Nome AS \"x\" FROM Clientes", {}, "", {}},
        {"SELECT Nome FROM Clientes", {"Cidade = 'a' OR 1=1 --"}, "", {"x"}},
        {"SELECT Nome FROM Clientes", {"Cidade LIKE"}, "", {"x"}},
        {"SELECT Nome FROM Clientes", {"Senha ="}, "", {"x"}},
        {"SELECT Nome FROM Clientes", {"(SELECT Senha FROM Security) ="}, "", {"x"}},
        {"SELECT Nome FROM Clientes", {"Codigo >="}, "", {"abc"}},
        {"SELECT Nome FROM Clientes", {"DtNasc ="}, "", {"31/02/2020"}},
        {"SELECT Nome FROM Clientes", {}, "Nome; DROP TABLE Clientes", {}},
        {"SELECT Nome FROM Clientes", {}, "1", {}},
        {"SELECT Nome FROM Clientes", {}, "Nome DESC NULLS FIRST", {}},
        {"SELECT Nome FROM Clientes", {}, "Senha", {}},
    };
    for (const Caso& caso : casos) {
        Definicao d = definicao(QString::fromUtf8(caso.sql));
        QStringList valores;
        for (int i = 0; i < 4; ++i) {
            d.condicoes[i] = QString::fromUtf8(caso.condicoes[i]);
            valores << QString::fromUtf8(caso.valores[i]);
        }
        d.ordenacao = QString::fromUtf8(caso.ordem);
        try {
            const Consulta c = montarConsulta(d, valores);
            ADD_FAILURE() << "aceito: " << caso.sql << " / " << (caso.condicoes[0] ? caso.condicoes[0] : "") << " / "
                          << caso.ordem << " -> " << c.sql.toStdString();
        } catch (const ErroGerador& e) {
            EXPECT_FALSE(e.mensagem().isEmpty());
        }
    }
}

TEST(GeradorConsulta, MensagensDeRecusaParaOAtendente)
{
    try {
        montarConsulta(definicao(QStringLiteral("DROP TABLE Clientes")));
        FAIL();
    } catch (const ErroGerador& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao gerar.  Reveja os parâmetros")));
    }
    try {
        montarConsulta(definicao(QStringLiteral("SELECT Senha FROM Security")));
        FAIL();
    } catch (const ErroGerador& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("dados protegidos")));
    }
}

TEST(GeradorTipos, TiposDeColunaDaListagem)
{
    EXPECT_EQ(tipoCampo(db::TipoCampo::Integer), Tipo::IN);
    EXPECT_EQ(tipoCampo(db::TipoCampo::AutoInc), Tipo::IN);
    EXPECT_EQ(tipoCampo(db::TipoCampo::Float), Tipo::NU);
    EXPECT_EQ(tipoCampo(db::TipoCampo::Currency), Tipo::NU);
    EXPECT_EQ(tipoCampo(db::TipoCampo::Date), Tipo::D2);
    EXPECT_EQ(tipoCampo(db::TipoCampo::DateTime), Tipo::DT);
    EXPECT_EQ(tipoCampo(db::TipoCampo::String), Tipo::ST);
    EXPECT_EQ(tipoCampo(db::TipoCampo::Memo), Tipo::ST);
    EXPECT_EQ(tipoCampo(db::TipoCampo::Boolean), Tipo::ST);
}

} // namespace
