// The postal-code look-up on a cache the test builds, and the Access file to
// cache path on the public Access files of the fixtures.
#include "modelo/cep.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/mdb.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <utime.h>

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

// A small cache in the layout the screens query.
void criarCache(const QString& arquivo)
{
    const QString nome = QStringLiteral("cep-teste");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* sql : {
                 "CREATE TABLE tblLogradouros (Cep TEXT, Descricao TEXT, CodigoBairro INTEGER, CodigoCidade INTEGER)",
                 "CREATE TABLE tblBairros (Codigo INTEGER, Descricao TEXT)",
                 "CREATE TABLE tblCidades (Codigo INTEGER, Descricao TEXT, UF TEXT)",
                 "INSERT INTO tblLogradouros VALUES ('01001000', 'Praça da Sé', 10, 100)",
                 "INSERT INTO tblLogradouros VALUES ('13010111', 'Rua Barão de Jaguara', 99, 200)",
                 "INSERT INTO tblLogradouros VALUES ('70040010', 'Esplanada', 30, 999)",
                 "INSERT INTO tblBairros VALUES (10, 'Sé')",
                 "INSERT INTO tblBairros VALUES (30, 'Zona Cívico-Administrativa')",
                 "INSERT INTO tblCidades VALUES (100, 'São Paulo', 'SP')",
                 "INSERT INTO tblCidades VALUES (200, 'Campinas', 'SP')",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

TEST(Cep, BuscaPreencheRuaBairroCidadeEUf)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("bd_cep.sqlite3"));
    criarCache(arquivo);
    auto cache = db::Database::abrirSqliteLeitura(arquivo);

    const auto e = cep::buscar(*cache, QStringLiteral("01.001-000"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->logradouro, QStringLiteral("Praça da Sé"));
    EXPECT_EQ(e->bairro, std::optional<QString>(QStringLiteral("Sé")));
    EXPECT_EQ(e->cidade, std::optional<QString>(QStringLiteral("São Paulo")));
    EXPECT_EQ(e->uf, std::optional<QString>(QStringLiteral("SP")));

    // Each step stands alone: a neighbourhood or city row that is missing
    // leaves only its own fields as typed.
    const auto semBairro = cep::buscar(*cache, QStringLiteral("13010-111"));
    ASSERT_TRUE(semBairro.has_value());
    EXPECT_EQ(semBairro->logradouro, QStringLiteral("Rua Barão de Jaguara"));
    EXPECT_FALSE(semBairro->bairro.has_value());
    EXPECT_EQ(semBairro->cidade, std::optional<QString>(QStringLiteral("Campinas")));
    const auto semCidade = cep::buscar(*cache, QStringLiteral("70040010"));
    ASSERT_TRUE(semCidade.has_value());
    EXPECT_EQ(semCidade->bairro, std::optional<QString>(QStringLiteral("Zona Cívico-Administrativa")));
    EXPECT_FALSE(semCidade->cidade.has_value());
    EXPECT_FALSE(semCidade->uf.has_value());

    for (const char* desconhecido : {"99999-999", "", "  ", "01001000' OR '1'='1"})
        EXPECT_FALSE(cep::buscar(*cache, QString::fromUtf8(desconhecido)).has_value()) << desconhecido;
}

TEST(Cep, CacheAbertoSomenteParaLeitura)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("bd_cep.sqlite3"));
    criarCache(arquivo);
    const QByteArray antes = nivotest::lerArquivo(arquivo);
    {
        auto cache = db::Database::abrirSqliteLeitura(arquivo);
        EXPECT_TRUE(cache->somenteLeitura());
        EXPECT_THROW(cache->executar(QStringLiteral("DELETE FROM tblBairros")), db::Erro);
        EXPECT_TRUE(cep::buscar(*cache, QStringLiteral("01001-000")).has_value());
    }
    EXPECT_EQ(nivotest::lerArquivo(arquivo), antes);
    // No journal files beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("bd_cep.sqlite3")});
    EXPECT_THROW(db::Database::abrirSqliteLeitura(pasta.filePath(QStringLiteral("falta.sqlite3"))), db::Erro);
    nivotest::escreverArquivo(pasta.filePath(QStringLiteral("lixo.sqlite3")), QByteArray(4096, 'x'));
    EXPECT_THROW(db::Database::abrirSqliteLeitura(pasta.filePath(QStringLiteral("lixo.sqlite3"))), db::Erro);
}

TEST(Cep, LimparTiraPontoEHifen)
{
    EXPECT_EQ(cep::limpar(QStringLiteral("01.001-000")), QStringLiteral("01001000"));
    EXPECT_EQ(cep::limpar(QStringLiteral(" 01001000 ")), QStringLiteral("01001000"));
}

void definirModificacao(const QString& arquivo, qint64 segundos)
{
    struct utimbuf t;
    t.actime = static_cast<time_t>(segundos);
    t.modtime = static_cast<time_t>(segundos);
    ASSERT_EQ(utime(QFile::encodeName(arquivo).constData(), &t), 0);
}

class CepMdbTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        mdb = pasta.filePath(QStringLiteral("Banco/bd_cep.mdb"));
        cache = pasta.filePath(QStringLiteral("Banco/bd_cep.sqlite3"));
        QDir().mkpath(pasta.filePath(QStringLiteral("Banco")));
        // The reader program the build made (the program folder here is a
        // temporary one).
        cep::definirLeitor(QStringLiteral(NIVO_LEITOR_MDB));
    }
    void TearDown() override { cep::definirLeitor({}); }
    void copiar(const char* fixture)
    {
        QFile::remove(mdb);
        ASSERT_TRUE(QFile::copy(
            QDir(nivotest::pastaFixtures()).filePath(QStringLiteral("mdb/") + QString::fromLatin1(fixture)), mdb));
        QFile::setPermissions(mdb, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QTemporaryDir pasta;
    QString mdb, cache;
};

TEST_F(CepMdbTeste, CacheDoArquivoAccessEReconstruidoQuandoEleMuda)
{
    copiar("nwind.mdb"); // Jet 3
    const QList<cep::TabelaCep> tabelas = {{QStringLiteral("Customers"), {QStringLiteral("City")}},
                                           {QStringLiteral("Umsätze"), {}}};
    definirModificacao(mdb, 1'600'000'000);
    QString erro;
    auto banco = cep::abrir(mdb, cache, tabelas, &erro);
    ASSERT_NE(banco, nullptr) << s(erro);
    const qint64 clientes = banco->valor(QStringLiteral("SELECT COUNT(*) FROM Customers")).toLongLong();
    EXPECT_GT(clientes, 0);
    EXPECT_TRUE(
        banco->valor(QStringLiteral("SELECT 1 FROM Customers WHERE City = ?"), {QStringLiteral("Berlin")}).isValid());
    // The extra index the look-up needs.
    EXPECT_TRUE(
        banco
            ->valor(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Customers' "
                                   "AND sql LIKE '%City%'"))
            .isValid());
    banco.reset();

    // Unchanged: the cache stays as built.
    EXPECT_TRUE(mdb::cacheAtualizado(mdb, cache, {QStringLiteral("Customers"), QStringLiteral("Umsätze")}));
    const QDateTime construido = QFileInfo(cache).lastModified();
    ASSERT_NE(cep::abrir(mdb, cache, tabelas), nullptr);
    EXPECT_EQ(QFileInfo(cache).lastModified(), construido);

    // A newer Access file: rebuilt from it.
    definirModificacao(mdb, 1'700'000'000);
    EXPECT_FALSE(mdb::cacheAtualizado(mdb, cache, {QStringLiteral("Customers"), QStringLiteral("Umsätze")}));
    banco = cep::abrir(mdb, cache, tabelas);
    ASSERT_NE(banco, nullptr);
    EXPECT_TRUE(mdb::cacheAtualizado(mdb, cache, {QStringLiteral("Customers"), QStringLiteral("Umsätze")}));
    EXPECT_EQ(banco->valor(QStringLiteral("SELECT COUNT(*) FROM Customers")).toLongLong(), clientes);
}

TEST_F(CepMdbTeste, Jet4TambemVaiParaOCache)
{
    copiar("DateTestDatabase.mdb");
    QString erro;
    auto banco = cep::abrir(mdb, cache, {{QStringLiteral("DateTest"), {}}}, &erro);
    ASSERT_NE(banco, nullptr) << s(erro);
    EXPECT_GT(banco->valor(QStringLiteral("SELECT COUNT(*) FROM DateTest")).toLongLong(), 0);
}

TEST_F(CepMdbTeste, ArquivoAusenteIlegivelOuSemAsTabelasDeixaFechado)
{
    QString erro;
    EXPECT_EQ(cep::abrirDoPrograma(pasta.path(), &erro), nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("bd_cep.mdb"))) << s(erro);

    nivotest::escreverArquivo(mdb, QByteArray("isto não é um arquivo do Access").repeated(200));
    erro.clear();
    EXPECT_EQ(cep::abrirDoPrograma(pasta.path(), &erro), nullptr);
    EXPECT_FALSE(erro.isEmpty());

    copiar("nwind.mdb"); // an Access file without the postal-code tables
    erro.clear();
    EXPECT_EQ(cep::abrirDoPrograma(pasta.path(), &erro), nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("tblLogradouros"))) << s(erro);
}

TEST_F(CepMdbTeste, ModuloSemArquivoDeCepNaoMostraNada)
{
    OpcoesDm o;
    o.pastaPrograma = pasta.path();
    o.aliasBanco = QStringLiteral("Nivo");
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    TdmDados dm(o);
    EXPECT_FALSE(dm.conectarCep());
    EXPECT_EQ(dm.SqlCep, nullptr);
    EXPECT_EQ(dm.bancoCep(), nullptr);
    EXPECT_FALSE(dm.buscarCep(QStringLiteral("01001-000")).has_value());
}

} // namespace
