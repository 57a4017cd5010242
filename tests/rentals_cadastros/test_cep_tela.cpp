// The postal-code fill of the property screen as a clerk types it, offscreen,
// on a small street table: the code with its "-" fills street, district, city
// and state; an unknown code, or a street whose district is missing from its
// table, leaves what was typed.
#include "modelo/cep.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "rentals/imoveis/imoveis.h"
#include "tests/rentals_cadastros/cadastros_teste.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>

using namespace cadteste;
using configteste::digitar;
using configteste::sair;

namespace {

// The postal-code database of the program folder: an Access file stand-in and
// the cache the program reads, marked as made from that very file (the cache
// is what the look-up reads; the Access file itself is never opened then).
void criarBaseCep(const QString& pastaPrograma)
{
    const QString mdb = cep::arquivoMdb(pastaPrograma);
    const QString cache = cep::arquivoCache(pastaPrograma);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(mdb).path()));
    {
        QFile f(mdb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("arquivo do Access de teste").repeated(64));
    }
    const QFileInfo info(mdb);
    QStringList tabelas;
    for (const cep::TabelaCep& t : cep::tabelasPadrao())
        tabelas << t.tabela;
    const QString nome = QStringLiteral("cep-tela-teste");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(cache);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* sql :
             {"CREATE TABLE tblLogradouros (Cep TEXT, Descricao TEXT, CodigoBairro INTEGER, CodigoCidade INTEGER)",
              "CREATE TABLE tblBairros (Codigo INTEGER, Descricao TEXT)",
              "CREATE TABLE tblCidades (Codigo INTEGER, Descricao TEXT, UF TEXT)",
              "INSERT INTO tblLogradouros VALUES ('01001000', 'Praça da Sé', 10, 100)",
              "INSERT INTO tblLogradouros VALUES ('80020000', 'Rua XV de Novembro', 99, 200)",
              "INSERT INTO tblBairros VALUES (10, 'Sé')", "INSERT INTO tblCidades VALUES (100, 'São Paulo', 'SP')",
              "INSERT INTO tblCidades VALUES (200, 'Curitiba', 'PR')",
              "CREATE TABLE nivo_origem_cache (chave TEXT, valor TEXT)"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        const QList<std::pair<QString, QVariant>> origem{
            {QStringLiteral("tamanho"), info.size()},
            {QStringLiteral("modificado"), info.lastModified().toMSecsSinceEpoch()},
            {QStringLiteral("tabelas"), tabelas.join(QLatin1Char('\n'))}};
        for (const auto& [chave, valor] : origem) {
            q.prepare(QStringLiteral("INSERT INTO nivo_origem_cache VALUES (?, ?)"));
            q.addBindValue(chave);
            q.addBindValue(valor.toString());
            ASSERT_TRUE(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

template <typename B>
class CepTela : public CadastrosTeste<B> {
public:
    void TearDown() override
    {
        tela.reset();
        CadastrosTeste<B>::TearDown();
    }
    std::unique_ptr<TFrmImoveis> tela;
};
TYPED_TEST_SUITE(CepTela, Backends, NomesBackends);

TYPED_TEST(CepTela, CepDigitadoPreencheEnderecoBairroCidadeEUf)
{
    criarBaseCep(this->amb->pastaPrograma());
    ASSERT_TRUE(this->dm->conectarCep());
    this->imovel(1);
    this->tela = std::make_unique<TFrmImoveis>(nullptr, 1);
    TFrmImoveis& f = *this->tela;
    f.show();
    db::Table& t = *this->dm->TblImoveis;
    auto* cepE = qobject_cast<QLineEdit*>(f.controle(QStringLiteral("Cep")));
    ASSERT_NE(cepE, nullptr);
    const auto texto = [&](const char* campo) { return t.campo(QString::fromLatin1(campo)).asString(); };

    struct Caso {
        const char* digitado;
        const char* endereco;
        const char* bairro;
        const char* cidade;
        const char* uf;
    };
    const Caso casos[] = {
        // Found: every field from the tables.
        {"01001-000", "Praça da Sé", "Sé", "São Paulo", "SP"},
        // Unknown code: nothing changes.
        {"99999-999", "Praça da Sé", "Sé", "São Paulo", "SP"},
        // The street's district is not in its table: the district stays as it was.
        {"80020000", "Rua XV de Novembro", "Sé", "Curitiba", "PR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        nivotest::Roteiro r;
        digitar(cepE, QString::fromUtf8(c.digitado));
        sair(cepE);
        EXPECT_EQ(texto("Endereco"), QString::fromUtf8(c.endereco));
        EXPECT_EQ(texto("Bairro"), QString::fromUtf8(c.bairro));
        EXPECT_EQ(texto("Cidade"), QString::fromUtf8(c.cidade));
        EXPECT_EQ(texto("Uf"), QString::fromUtf8(c.uf));
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    // Saved as filled.
    ASSERT_TRUE(t.post());
    EXPECT_EQ(this->valor(QStringLiteral("SELECT endereco FROM imoveis WHERE codigo = 1")).toString(),
              QStringLiteral("Rua XV de Novembro"));
}

} // namespace
