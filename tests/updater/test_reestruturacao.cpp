// The field restructure on both backends: a field widened, retyped or renamed
// in place keeps the rows, the other fields, the order of the columns, the
// indexes and the counters; the preconditions are refused with their message.
#include "tests/support/pg.h"
#include "tests/updater/ambiente_migrel.h"

#include "updater/exclusividade.h"
#include "updater/reestruturacao.h"

#include "platform/db/erro.h"
#include "platform/db/transacao.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

namespace migrelteste {
namespace {

db::DefCampo campo(const QString& nome, db::TipoCampo tipo, int tamanho = 0)
{
    db::DefCampo c;
    c.nome = nome;
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

db::DefTabela tabelaTeste()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblTeste");
    t.tabela = QStringLiteral("Teste");
    t.campos = {campo("Codigo", db::TipoCampo::AutoInc), campo("Nome", db::TipoCampo::String, 40),
                campo("Valor", db::TipoCampo::Float), campo("Obs", db::TipoCampo::String, 10)};
    t.chave = {QStringLiteral("Codigo")};
    db::DefIndice i;
    i.nome = QStringLiteral("IdxNome");
    i.campos = {QStringLiteral("Nome")};
    i.semCaixa = true;
    t.indices = {i};
    return t;
}

template <typename B>
class Reestruturacao : public ::testing::Test {
public:
    void SetUp() override
    {
        NIVOTEST_PULAR_SEM_PG(B::pg);
        amb = std::make_unique<Ambiente>(B::pg);
        banco = amb->conectar();
        db::Transacao tx(*banco);
        banco->criarTabela(tabelaTeste());
        banco->criarIndices(tabelaTeste());
        for (const auto& [nome, valor] : {std::pair{"Ana", 3.0}, {"Bia", 2.5}, {"Caio", -7.0}})
            banco->executar("INSERT INTO teste (nome, valor, obs) VALUES (?, ?, ?)",
                            {QString::fromUtf8(nome), valor, QStringLiteral("obs")});
        banco->executar("DELETE FROM teste WHERE nome = 'Caio'");
        tx.confirmar();
    }
    db::EstruturaTabela estrutura() { return db::lerEstrutura(*banco).value(QStringLiteral("teste")); }
    QStringList nomes()
    {
        QStringList r;
        for (const auto& c : estrutura().colunas)
            r << c.nome;
        return r;
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<db::Database> banco;
};

TYPED_TEST_SUITE(Reestruturacao, Backends, NomesBackends);

TYPED_TEST(Reestruturacao, MudaSoOQuePedeEGuardaORestante)
{
    ASSERT_TRUE(migrel::tomarExclusividade(*this->banco).isEmpty());
    const auto antes = this->estrutura();
    const QStringList ordem = this->nomes();

    struct Caso {
        const char* campo;
        migrel::FieldChangeRecord mudanca;
        const char* colunaDepois;
        const char* tipoDepois;
    };
    const Caso casos[] = {
        {"Nome", {{}, {}, 255}, "nome", "VARCHAR(255)"},             // only the width
        {"Valor", {{}, "VARCHAR(20)", 0}, "valor", "VARCHAR(20)"},   // a number becomes text
        {"Obs", {"Observacao", {}, 0}, "observacao", "VARCHAR(10)"}, // only the name
    };
    QStringList esperado = ordem;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        migrel::RestructureField(*this->banco, "Teste", c.campo, c.mudanca);
        const auto depois = this->estrutura();
        const db::EstruturaColuna* col = depois.coluna(c.colunaDepois);
        ASSERT_TRUE(col);
        EXPECT_EQ(col->tipo, QString::fromLatin1(c.tipoDepois));
        esperado.replaceInStrings(
            QRegularExpression(QStringLiteral("^%1$").arg(QString::fromLatin1(c.campo).toLower())),
            QString::fromLatin1(c.colunaDepois));
        EXPECT_EQ(this->nomes(), esperado);
        // The indexes are the same ones, on the same columns.
        EXPECT_EQ(depois.indices.size(), antes.indices.size());
        for (const auto& i : antes.indices)
            EXPECT_TRUE(depois.indice(i.nome) && *depois.indice(i.nome) == i) << s(i.nome);
    }
    auto& b = *this->banco;
    EXPECT_EQ(b.valor("SELECT COUNT(*) FROM teste").toInt(), 2);
    EXPECT_EQ(b.valor("SELECT valor FROM teste WHERE nome = 'Ana'").toString(), QStringLiteral("3"));
    EXPECT_EQ(b.valor("SELECT valor FROM teste WHERE nome = 'Bia'").toString(), QStringLiteral("2.5"));
    EXPECT_EQ(b.valor("SELECT observacao FROM teste WHERE nome = 'Bia'").toString(), QStringLiteral("obs"));
    EXPECT_EQ(b.valor("SELECT codigo FROM teste WHERE nome = 'Bia'").toInt(), 2);
    // The deleted third row's code and row id stay used.
    b.executar("INSERT INTO teste (nome) VALUES (?)", {QStringLiteral("Duda")});
    EXPECT_EQ(b.valor("SELECT codigo FROM teste WHERE nome = 'Duda'").toInt(), 4);
    EXPECT_EQ(b.valor("SELECT nivo_rid FROM teste WHERE nome = 'Duda'").toInt(), 4);
    // The key still refuses a repeated code.
    EXPECT_THROW(b.executar("INSERT INTO teste (codigo, nome) VALUES (1, 'X')"), db::Erro);
}

TYPED_TEST(Reestruturacao, RecusaOQueNaoPodeFazer)
{
    auto& b = *this->banco;
    auto mensagem = [&](const QString& tabela, const QString& campo) {
        try {
            migrel::RestructureField(b, tabela, campo, {{}, {}, 255});
        } catch (const db::Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada)");
    };
    if (!TypeParam::pg) { // SQLite: only with the database held alone
        EXPECT_EQ(mensagem("Teste", "Nome"),
                  QStringLiteral("A tabela Teste deve estar aberta com exclusividade para ser reestruturada."));
    }
    ASSERT_TRUE(migrel::tomarExclusividade(b).isEmpty());
    EXPECT_EQ(mensagem("Teste", "Inexistente"), QStringLiteral("A tabela Teste não tem o campo Inexistente."));
    EXPECT_TRUE(mensagem("NaoHa", "Nome").contains(QStringLiteral("não é uma tabela")));
    try {
        migrel::RestructureField(b, "Teste", "Valor", {{}, {}, 30});
        ADD_FAILURE() << "a largura de um número não devia mudar";
    } catch (const db::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é de texto")));
    }
    EXPECT_EQ(this->estrutura().coluna("nome")->tipo, QStringLiteral("VARCHAR(40)"));
}

} // namespace
} // namespace migrelteste
