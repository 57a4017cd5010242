// The generator's texts and the statement built from a definition, without a
// database: the memo lines, the operator buttons, the composed text shown to
// the clerk, the tables and fields offered, and the command as it will run:
// written as typed, conditions appended with bound values in their field's
// type, and what is refused before anything reaches the database (not a
// query; a value that does not fit its field). What a query may read is
// decided by the database (test_gerador_banco.cpp).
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

// The database's refusal in the clerk's language, for both backends' words;
// the name as the command spells it; a refusal not foreseen stays as it came.
TEST(GeradorTextos, MotivoDoBancoEmPortugues)
{
    const struct {
        const char* banco;
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"no such column: Nome", "SELECT Nome FROM Imoveis", "O campo \"Nome\" não existe na tabela consultada."},
        {"no such column: i.Nome", "SELECT i.Nome FROM Imoveis i",
         "O campo \"i.Nome\" não existe na tabela consultada."},
        {"ERROR:  column \"nome\" does not exist", "SELECT Nome FROM Imoveis",
         "O campo \"Nome\" não existe na tabela consultada."},
        {"column i.nome does not exist", "SELECT i.Nome FROM Imoveis i",
         "O campo \"i.Nome\" não existe na tabela consultada."},
        {"no such table: Inquilinos", "SELECT * FROM Inquilinos", "A tabela \"Inquilinos\" não existe."},
        {"relation \"inquilinos\" does not exist", "SELECT * FROM Inquilinos", "A tabela \"Inquilinos\" não existe."},
        {"ambiguous column name: Codigo", "SELECT Codigo FROM Clientes, Imoveis",
         "O campo \"Codigo\" existe em mais de uma tabela do comando: escreva-o com o nome da tabela (Tabela.Campo)."},
        {"column reference \"codigo\" is ambiguous", "SELECT Codigo FROM Clientes, Imoveis",
         "O campo \"Codigo\" existe em mais de uma tabela do comando: escreva-o com o nome da tabela (Tabela.Campo)."},
        {"no such function: somar", "SELECT somar(Valor) FROM Imoveis", "A função \"somar\" não existe."},
        {"function somar(double precision) does not exist", "SELECT Somar(Valor) FROM Imoveis",
         "A função \"Somar\" não existe."},
        {"near \"FROM\": syntax error", "SELECT Nome, FROM Clientes", "Erro de sintaxe no comando, perto de \"FROM\"."},
        {"syntax error at or near \"FROM\"", "SELECT Nome, FROM Clientes",
         "Erro de sintaxe no comando, perto de \"FROM\"."},
        {"incomplete input", "SELECT Nome FROM Clientes WHERE (", "O comando está incompleto."},
        {"syntax error at end of input", "SELECT Nome FROM Clientes WHERE", "O comando está incompleto."},
        {"disk I/O error", "SELECT Nome FROM Clientes", "disk I/O error"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(motivoDoBanco(QString::fromUtf8(c.banco), QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado))
            << c.banco;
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

TEST(GeradorConsulta, ComandoRodaComoEscritoComCondicoesLigadasNoTipoDoCampo)
{
    const Definicao d = definicao(QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes.DB"),
                                  {QStringLiteral("Cidade ="), QStringLiteral(" AND Codigo >="),
                                   QStringLiteral(" OR Nome <>"), QStringLiteral("DtNasc <")},
                                  QStringLiteral("Cidade DESC, Nome"));
    const Consulta c = montarConsulta(d, {QStringLiteral("Campinas"), QStringLiteral("1.234,5"),
                                          QStringLiteral("x' OR '1'='1"), QStringLiteral("31/12/2000")});
    EXPECT_EQ(c.sql, QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes\n WHERE Cidade = ? "
                                    "AND Codigo >= ? OR Nome <> ? AND DtNasc < ? ORDER BY Cidade DESC, Nome"));
    EXPECT_EQ(c.sqlNumerado,
              QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes\n WHERE Cidade = $1 "
                             "AND Codigo >= $2 OR Nome <> $3 AND DtNasc < $4 ORDER BY Cidade DESC, Nome"));
    EXPECT_EQ(c.tabela, QStringLiteral("Clientes"));
    ASSERT_EQ(c.valores.size(), 4);
    EXPECT_EQ(c.valores[0], QVariant(QStringLiteral("Campinas")));
    EXPECT_EQ(c.valores[1].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(c.valores[1].toDouble(), 1234.5);
    EXPECT_EQ(c.valores[2], QVariant(QStringLiteral("x' OR '1'='1")));
    EXPECT_EQ(c.valores[3], QVariant(QDate(2000, 12, 31)));
    EXPECT_TRUE(c.colunas.isEmpty()) << "the columns come from the result";
}

TEST(GeradorConsulta, CondicoesSemValorFicamDeForaEOWhereComecaNaPrimeiraPresente)
{
    struct Caso {
        const char* sql;
        std::array<const char*, 4> condicoes;
        std::array<const char*, 4> valores;
        const char* esperado;
    };
    const Caso casos[] = {
        {"select * from imoveis;", {"Codigo =", "", "", ""}, {"", "", "", ""}, "select * from imoveis"},
        {"SELECT Nome FROM Clientes ; \r\n", {}, {}, "SELECT Nome FROM Clientes"},
        // The first present condition loses its connector and opens the WHERE.
        {"SELECT Nome FROM Clientes",
         {"Cidade =", " AND Codigo >", "", ""},
         {"", "5", "", ""},
         "SELECT Nome FROM Clientes\n WHERE Codigo > ?"},
        // A later condition without a connector is joined with AND.
        {"SELECT Nome FROM Clientes",
         {"Cidade =", "Codigo >", "", ""},
         {"a", "5", "", ""},
         "SELECT Nome FROM Clientes\n WHERE Cidade = ? AND Codigo > ?"},
        {"SELECT Nome FROM Clientes",
         {"Cidade LIKE", "", "", ""},
         {"Camp%", "", "", ""},
         "SELECT Nome FROM Clientes\n WHERE Cidade LIKE ?"},
        {"WITH c AS (SELECT Nome FROM Clientes) SELECT * FROM c",
         {},
         {},
         "WITH c AS (SELECT Nome FROM Clientes) "
         "SELECT * FROM c"},
        {"SELECT c.Nome FROM clientes.db c JOIN Imoveis.DB i ON i.Codigo = c.Codigo",
         {},
         {},
         "SELECT c.Nome FROM clientes c JOIN Imoveis i ON i.Codigo = c.Codigo"},
    };
    for (const Caso& caso : casos) {
        Definicao d = definicao(QString::fromUtf8(caso.sql));
        QStringList valores;
        for (int i = 0; i < 4; ++i) {
            d.condicoes[i] = QString::fromUtf8(caso.condicoes[i] ? caso.condicoes[i] : "");
            valores << QString::fromUtf8(caso.valores[i] ? caso.valores[i] : "");
        }
        EXPECT_EQ(montarConsulta(d, valores).sql, QString::fromUtf8(caso.esperado)) << caso.sql;
    }
}

TEST(GeradorConsulta, CampoDesconhecidoLigaOTextoComoDigitado)
{
    const Consulta c =
        montarConsulta(definicao(QStringLiteral("SELECT Nome FROM Clientes c"),
                                 {QStringLiteral("upper(c.Apelido) ="), QStringLiteral(" AND Codigo >=")}),
                       {QStringLiteral("12"), QStringLiteral("12")});
    ASSERT_EQ(c.valores.size(), 2);
    EXPECT_EQ(c.valores[0], QVariant(QStringLiteral("12")));
    EXPECT_EQ(c.valores[1].typeId(), QMetaType::Double);
    const Consulta sem =
        montarConsulta(definicao(QStringLiteral("SELECT 1 AS x"), {QStringLiteral("1 =")}), {QStringLiteral("1")});
    EXPECT_TRUE(sem.tabela.isEmpty());
    EXPECT_EQ(sem.valores, QVariantList{QVariant(QStringLiteral("1"))});
}

TEST(GeradorConsulta, RecusadosAntesDoBanco)
{
    struct Caso {
        const char* sql;
        std::array<const char*, 4> condicoes;
        std::array<const char*, 4> valores;
    };
    const Caso casos[] = {
        {"DELETE FROM Clientes", {}, {}},
        {"DROP TABLE Clientes", {}, {}},
        {"PRAGMA query_only = 0", {}, {}},
        {"ATTACH DATABASE 'x' AS y", {}, {}},
        {"", {}, {}},
        {" ; ", {}, {}},
        {"UPDATE Clientes SET Nome = 'x'", {}, {}},
        {"SELECT Nome FROM Clientes", {"Codigo >="}, {"abc"}},
        {"SELECT Nome FROM Clientes", {"DtNasc ="}, {"31/02/2020"}},
    };
    for (const Caso& caso : casos) {
        Definicao d = definicao(QString::fromUtf8(caso.sql));
        QStringList valores;
        for (int i = 0; i < 4; ++i) {
            d.condicoes[i] = QString::fromUtf8(caso.condicoes[i] ? caso.condicoes[i] : "");
            valores << QString::fromUtf8(caso.valores[i] ? caso.valores[i] : "");
        }
        try {
            const Consulta c = montarConsulta(d, valores);
            ADD_FAILURE() << "aceito: " << caso.sql << " -> " << c.sql.toStdString();
        } catch (const ErroGerador& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao gerar.  Reveja os parâmetros"))) << caso.sql;
        }
    }
}

// A NUL or other control character pasted into the command, a condition, the
// order or a value, and a parameter marker of either database written into the
// command, a condition or the order, are refused with a message saying which
// text; the same characters inside strings, quoted names and comments, and a
// cast (::), are not markers.
TEST(GeradorConsulta, CaracteresDeControleEMarcadoresDeParametroRecusados)
{
    const QChar nul(u'\0');
    struct Caso {
        QString sql;
        std::array<QString, 4> condicoes;
        QString ordem;
        QStringList valores;
        QString onde; // in the message; empty: accepted
    };
    const QString sel = QStringLiteral("SELECT Nome FROM Clientes");
    const Caso casos[] = {
        {sel + nul + QStringLiteral(" WHERE Nome = ?"), {}, {}, {}, QStringLiteral("\"Comando Final\"")},
        {sel, {QStringLiteral("Nome =") + nul}, {}, {QStringLiteral("Ana")}, QStringLiteral("\"Condição 1\"")},
        {sel, {QStringLiteral("Nome =")}, {}, {QStringLiteral("Ana") + nul + QStringLiteral("x")},
         QStringLiteral("\"valor da Condição 1\"")},
        {sel, {}, QStringLiteral("Nome") + QChar(0x1B), {}, QStringLiteral("\"Ordenar\"")},
        {sel + QStringLiteral(" WHERE Nome = ?"), {}, {}, {}, QStringLiteral("(?)")},
        {sel + QStringLiteral(" WHERE Nome = ?1"), {}, {}, {}, QStringLiteral("(?1)")},
        {sel + QStringLiteral(" WHERE Nome = :nome"), {}, {}, {}, QStringLiteral("(:nome)")},
        {sel + QStringLiteral(" WHERE Nome = @nome"), {}, {}, {}, QStringLiteral("(@nome)")},
        {sel + QStringLiteral(" WHERE Nome = $1"), {}, {}, {}, QStringLiteral("($1)")},
        {sel + QStringLiteral(" WHERE Nome = $x"), {}, {}, {}, QStringLiteral("($x)")},
        {sel, {QStringLiteral("Nome = ? OR Nome =")}, {}, {QStringLiteral("Ana")}, QStringLiteral("\"Condição 1\"")},
        {sel, {}, QStringLiteral("Nome, :x"), {}, QStringLiteral("\"Ordenar\"")},
        // Not markers:
        {QStringLiteral("SELECT Nome FROM Clientes WHERE Nome <> 'a?b :c @d $1' AND \"Nome\" IS NOT NULL"), {}, {},
         {}, {}},
        {QStringLiteral("SELECT Nome FROM Clientes -- quem? :x\r\n WHERE 1 = 1 /* $1 @a */"), {}, {}, {}, {}},
        {QStringLiteral("SELECT Nome::text FROM Clientes\r\n\tORDER BY 1"), {}, {}, {}, {}},
    };
    for (const Caso& caso : casos) {
        Definicao d = definicao(caso.sql, caso.condicoes, caso.ordem);
        try {
            const Consulta c = montarConsulta(d, caso.valores);
            EXPECT_TRUE(caso.onde.isEmpty()) << "aceito: " << c.sql.toStdString();
        } catch (const ErroGerador& e) {
            EXPECT_FALSE(caso.onde.isEmpty()) << caso.sql.toStdString() << " -> " << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(caso.onde)) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().startsWith(mensagemErroGerar()));
        }
    }
}

// Quotes and comments are read by the rules of the database the command runs
// on: SQLite's [...] and `...` names (a ' inside is no quote), PostgreSQL's
// E'...' texts with backslash escapes, $$...$$ texts and nested comments. A
// marker outside them is refused, one inside is not; a quote or comment left
// open is refused (it would take in the conditions' markers), and so is a --
// comment in a condition.
TEST(GeradorConsulta, AspasEComentariosPelasRegrasDeCadaBanco)
{
    const Banco L = Banco::SQLite;
    const Banco P = Banco::PostgreSQL;
    struct Caso {
        Banco banco;
        QString sql;
        QString condicao; // Condição 1, with the value "x"
        QString onde;     // in the message; empty: accepted
    };
    const QString aberto = QStringLiteral("não foi fechado");
    const Caso casos[] = {
        {L, QStringLiteral("SELECT Nome AS [a'b] FROM Clientes WHERE @x IS NULL --"), {}, QStringLiteral("(@x)")},
        {L, QStringLiteral("SELECT Nome AS `a'b` FROM Clientes WHERE @x IS NULL --"), {}, QStringLiteral("(@x)")},
        {L, QStringLiteral("SELECT Nome AS [a'b] FROM Clientes --"), QStringLiteral("Cidade ="), {}},
        {L, QStringLiteral("SELECT Nome AS [a?b], Nome AS \"c\"\"?\", Nome AS `d``?` FROM Clientes"), {}, {}},
        {L, QStringLiteral("SELECT Nome FROM Clientes /* aberto"), {}, QStringLiteral("/* ... */")},
        {L, QStringLiteral("SELECT 'aberto FROM Clientes"), {}, QStringLiteral("aspas simples")},
        {L, QStringLiteral("SELECT Nome AS [aberto FROM Clientes"), {}, QStringLiteral("colchetes")},
        {L, QStringLiteral("SELECT Nome AS `aberto FROM Clientes"), {}, QStringLiteral("acentos graves")},
        {L, QStringLiteral("SELECT Nome AS \"aberto FROM Clientes"), {}, QStringLiteral("aspas duplas")},
        {L, QStringLiteral("SELECT Nome FROM Clientes WHERE Nome <> E'\\'' AND @x IS NULL"), {},
         QStringLiteral("aspas simples")},
        {L, QStringLiteral("SELECT Nome /* a /* b */ $1 */ FROM Clientes"), {}, QStringLiteral("($1)")},
        {L, QStringLiteral("SELECT Nome /* a /* b */ FROM Clientes"), {}, {}},
        {L, QStringLiteral("SELECT Nome FROM Clientes"), QStringLiteral("Nome = -- x"), QStringLiteral("(--)")},
        {L, QStringLiteral("SELECT Nome FROM Clientes"), QStringLiteral("Nome = 'x"), QStringLiteral("\"Condição 1\"")},
        {L, QStringLiteral("SELECT Nome FROM Clientes"), QStringLiteral("Nome = /* x"), QStringLiteral("\"Condição 1\"")},
        {P, QStringLiteral("SELECT Nome AS [a'b] FROM Clientes WHERE @x IS NULL --"), {}, QStringLiteral("aspas simples")},
        {P, QStringLiteral("SELECT Nome AS `a'b` FROM Clientes --"), {}, QStringLiteral("aspas simples")},
        {P,
         QStringLiteral("SELECT Nome FROM Clientes WHERE Nome <> E'\\'' AND @x IS NULL"),
         {},
         QStringLiteral("(@x)")},
        // The database driver ends the text at \' and would take the ? for a parameter.
        {P, QStringLiteral("SELECT Nome FROM Clientes WHERE Nome <> e'it\\'s?' --"), QStringLiteral("Cidade ="),
         QStringLiteral("(?) dentro de um texto E'...'")},
        {P, QStringLiteral("SELECT Nome FROM Clientes WHERE Nome <> e'it\\'s' --"), QStringLiteral("Cidade ="),
         QStringLiteral("apóstrofo (') dentro de um texto E'...'")},
        {P, QStringLiteral("SELECT Nome FROM Clientes WHERE Nome <> e'a\\\\b?' --"), QStringLiteral("Cidade ="), {}},
        {P,
         QStringLiteral("SELECT $$a?$$ AS x FROM Clientes"),
         {},
         QStringLiteral("(?) dentro de um texto entre cifrões ($$...$$)")},
        {P, QStringLiteral("SELECT Nome FROM Clientes"), QStringLiteral("Nome = /* x? */"),
         QStringLiteral("(?) dentro de um comentário (/* ... */)")},
        {L, QStringLiteral("SELECT Nome /* quem? d'Ávila */ FROM Clientes -- e?"), QStringLiteral("Cidade ="), {}},
        {P, QStringLiteral("SELECT $$a'?$$ AS x, $t$ $1 ' $t$ AS y FROM Clientes"), {}, {}},
        {P, QStringLiteral("SELECT $t$ aberto $1 FROM Clientes"), {}, QStringLiteral("cifrões")},
        {P, QStringLiteral("SELECT Nome /* a /* b */ $1 */ FROM Clientes"), {}, {}},
        {P, QStringLiteral("SELECT Nome /* a /* b */ FROM Clientes"), {}, QStringLiteral("/* ... */")},
        {P, QStringLiteral("SELECT Nome FROM Clientes"), QStringLiteral("Nome = -- x"), QStringLiteral("(--)")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql.toStdString() + (caso.banco == P ? " (PostgreSQL)" : " (SQLite)"));
        const Definicao d = definicao(caso.sql, {caso.condicao});
        try {
            const Consulta c = montarConsulta(d, {QStringLiteral("x")}, caso.banco);
            EXPECT_TRUE(caso.onde.isEmpty()) << "aceito: " << c.sql.toStdString();
        } catch (const ErroGerador& e) {
            EXPECT_FALSE(caso.onde.isEmpty()) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().startsWith(mensagemErroGerar()));
            EXPECT_TRUE(e.mensagem().contains(caso.onde)) << e.mensagem().toStdString();
            if (caso.onde != QStringLiteral("(@x)") && caso.onde != QStringLiteral("($1)") &&
                caso.onde != QStringLiteral("(--)") && !caso.onde.contains(QStringLiteral(" dentro de "))) {
                EXPECT_TRUE(e.mensagem().contains(aberto)) << e.mensagem().toStdString();
            }
        }
    }
}

// The conditions and the order start on a line of their own: a -- comment
// ending the command does not take them in.
TEST(GeradorConsulta, CondicoesEOrdemNumaLinhaPropria)
{
    const Definicao d = definicao(QStringLiteral("SELECT Nome AS [a'b] FROM Clientes --  fim"),
                                  {QStringLiteral("Cidade ="), QStringLiteral(" AND Nome <>")}, QStringLiteral("1"));
    const Consulta c = montarConsulta(d, {QStringLiteral("Campinas"), QStringLiteral("Ana")});
    EXPECT_EQ(c.sql, QStringLiteral("SELECT Nome AS [a'b] FROM Clientes --  fim\n WHERE Cidade = ? AND Nome <> ? "
                                    "ORDER BY 1"));
    EXPECT_EQ(c.sqlNumerado, QStringLiteral("SELECT Nome AS [a'b] FROM Clientes --  fim\n WHERE Cidade = $1 AND "
                                            "Nome <> $2 ORDER BY 1"));
    const Consulta so = montarConsulta(definicao(QStringLiteral("SELECT Nome FROM Clientes -- x"), {}, QStringLiteral("1")));
    EXPECT_EQ(so.sql, QStringLiteral("SELECT Nome FROM Clientes -- x\n ORDER BY 1"));
}

TEST(GeradorConsulta, ColunasDoResultadoTomamADeclaracaoDoRegistro)
{
    db::DefCampo nome;
    nome.nome = QStringLiteral("nome");
    nome.tipo = db::TipoCampo::Memo;
    const Coluna c = colunaDoResultado(QStringLiteral("Clientes"), nome);
    EXPECT_EQ(c.nome, QStringLiteral("Nome"));
    EXPECT_EQ(c.campo.tipo, db::TipoCampo::String);
    EXPECT_EQ(c.campo.tamanho, 80);
    EXPECT_FALSE(c.ordenar);

    db::DefCampo total;
    total.nome = QStringLiteral("total");
    total.tipo = db::TipoCampo::Integer;
    const Coluna t = colunaDoResultado(QStringLiteral("Clientes"), total);
    EXPECT_EQ(t.nome, QStringLiteral("total"));
    EXPECT_EQ(t.campo.tipo, db::TipoCampo::Integer);

    db::DefCampo ordenar;
    ordenar.nome = QStringLiteral("ORDENAR");
    EXPECT_TRUE(colunaDoResultado(QString(), ordenar).ordenar);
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
