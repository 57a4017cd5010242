// A null value stays null, whichever way a new row is written: the plain
// insert (outside a transaction) and, on PostgreSQL, the insert sent in one
// round trip with its savepoint (inside a transaction, with a post-error
// handler). A null text or byte array held in a variant (Qt 6 does not call
// it null) is stored as NULL, as Qt's drivers store it; an empty text is an
// empty text. Every column type, on both backends.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/platform/db/banco_teste.h"

#include <functional>

using namespace dbteste;
using db::TipoCampo;

namespace {

// One column of every stored type besides the key.
db::DefTabela tipos()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblTipos");
    t.tabela = QStringLiteral("Tipos");
    t.campos = {
        campo(QStringLiteral("Codigo"), TipoCampo::Float),
        campo(QStringLiteral("Texto"), TipoCampo::String, 20),
        campo(QStringLiteral("Memo"), TipoCampo::Memo),
        campo(QStringLiteral("Bytes"), TipoCampo::Blob),
        campo(QStringLiteral("Numero"), TipoCampo::Float),
        campo(QStringLiteral("Valor"), TipoCampo::Currency),
        campo(QStringLiteral("Data"), TipoCampo::Date),
        campo(QStringLiteral("Hora"), TipoCampo::Time),
        campo(QStringLiteral("Momento"), TipoCampo::DateTime),
        campo(QStringLiteral("Marca"), TipoCampo::Boolean),
        campo(QStringLiteral("Inteiro"), TipoCampo::Integer),
    };
    t.chave = {QStringLiteral("Codigo")};
    return t;
}

const QStringList kColunas = {QStringLiteral("Texto"),  QStringLiteral("Memo"),    QStringLiteral("Bytes"),
                              QStringLiteral("Numero"), QStringLiteral("Valor"),   QStringLiteral("Data"),
                              QStringLiteral("Hora"),   QStringLiteral("Momento"), QStringLiteral("Marca"),
                              QStringLiteral("Inteiro")};

struct Caso {
    const char* nome;
    std::function<void(db::Table&)> preencher;
    // The columns stored as NULL (the others hold a value).
    QStringList nulas;
};

const QList<Caso>& casos()
{
    static const QList<Caso> c = {
        {"nada informado", [](db::Table&) {}, kColunas},
        {"campos limpos",
         [](db::Table& t) {
             for (const QString& c : kColunas)
                 t.campo(c).clear();
         },
         kColunas},
        {"texto, memo e bytes nulos do Qt",
         [](db::Table& t) {
             t.campo(QStringLiteral("Texto")).setAsString(QString());
             t.campo(QStringLiteral("Memo")).setValue(QVariant(QString()));
             t.campo(QStringLiteral("Bytes")).setAsBytes(QByteArray());
             t.campo(QStringLiteral("Data")).setAsDate(QDate());
             t.campo(QStringLiteral("Hora")).setAsTime(QTime());
             t.campo(QStringLiteral("Momento")).setAsDateTime(QDateTime());
         },
         kColunas},
        {"texto e memo vazios, bytes vazios",
         [](db::Table& t) {
             t.campo(QStringLiteral("Texto")).setAsString(QStringLiteral(""));
             t.campo(QStringLiteral("Memo")).setValue(QVariant(QStringLiteral("")));
             t.campo(QStringLiteral("Bytes")).setAsBytes(QByteArray(""));
         },
         {QStringLiteral("Numero"), QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Hora"),
          QStringLiteral("Momento"), QStringLiteral("Marca"), QStringLiteral("Inteiro")}},
        {"valores",
         [](db::Table& t) {
             t.campo(QStringLiteral("Texto")).setAsString(QStringLiteral("Três"));
             t.campo(QStringLiteral("Memo")).setAsString(QStringLiteral("linha 1\nlinha 2"));
             t.campo(QStringLiteral("Bytes")).setAsBytes(QByteArray("\x00\x01", 2));
             t.campo(QStringLiteral("Numero")).setAsFloat(0);
             t.campo(QStringLiteral("Valor")).setAsCurrency(Currency());
             t.campo(QStringLiteral("Data")).setAsDate(QDate(2026, 1, 31));
             t.campo(QStringLiteral("Hora")).setAsTime(QTime(0, 0));
             t.campo(QStringLiteral("Momento")).setAsDateTime(QDateTime(QDate(2026, 1, 31), QTime(12, 0)));
             t.campo(QStringLiteral("Marca")).setAsBoolean(false);
             t.campo(QStringLiteral("Inteiro")).setAsInteger(0);
         },
         {}},
    };
    return c;
}

template <typename B>
class NulosTeste : public BancoTeste<B> {
public:
    void SetUp() override
    {
        BancoTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        criar(this->db(), tipos());
    }
    // Which columns of row `codigo` the database holds as NULL.
    QStringList nulasGuardadas(double codigo)
    {
        QStringList r;
        for (const QString& c : kColunas)
            if (this->db()
                    .valor(QStringLiteral("SELECT CASE WHEN %1 IS NULL THEN 1 ELSE 0 END FROM tipos WHERE codigo = ?")
                               .arg(c.toLower()),
                           {codigo})
                    .toInt() == 1)
                r << c;
        return r;
    }
    // Which columns the table reads as null on its current row.
    static QStringList nulasLidas(db::Table& t)
    {
        QStringList r;
        for (const QString& c : kColunas)
            if (t.campo(c).isNull())
                r << c;
        return r;
    }
};
TYPED_TEST_SUITE(NulosTeste, Backends, NomesBackends);

TYPED_TEST(NulosTeste, NuloFicaNuloPelasDuasFormasDeInserir)
{
    db::Database& b = this->db();
    db::Table t(b, tipos());
    // With a handler, a post inside a transaction on PostgreSQL goes in one round trip.
    t.eventos().onPostError = [](db::Table&, const db::Erro&) { return db::AcaoErro::Falhar; };
    t.open();
    double codigo = 0;
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nome);
        const double direta = ++codigo, apartada = ++codigo;
        ASSERT_TRUE(t.append());
        t.campo(QStringLiteral("Codigo")).setAsFloat(direta);
        caso.preencher(t);
        ASSERT_TRUE(t.post());
        EXPECT_EQ(this->nulasLidas(t), caso.nulas) << "inserção direta, linha devolvida";
        {
            db::Transacao tx(b);
            ASSERT_TRUE(t.append());
            t.campo(QStringLiteral("Codigo")).setAsFloat(apartada);
            caso.preencher(t);
            ASSERT_TRUE(t.post());
            EXPECT_EQ(this->nulasLidas(t), caso.nulas) << "inserção na transação, linha devolvida";
            tx.confirmar();
        }
        EXPECT_EQ(this->nulasGuardadas(direta), caso.nulas) << "inserção direta, guardado";
        EXPECT_EQ(this->nulasGuardadas(apartada), caso.nulas) << "inserção na transação, guardado";

        // Both rows hold the same values, and read back the same.
        const QString sql = QStringLiteral("SELECT texto, memo, bytes, numero, valor, data, hora, momento, marca, "
                                           "inteiro FROM tipos WHERE codigo = ?");
        EXPECT_EQ(b.linha(sql, {direta}), b.linha(sql, {apartada}));
        ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), direta));
        QVariantList lidaDireta;
        for (const QString& c : kColunas)
            lidaDireta << t.campo(c).value();
        ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), apartada));
        for (qsizetype i = 0; i < kColunas.size(); ++i)
            EXPECT_EQ(t.campo(kColunas.at(i)).value(), lidaDireta.at(i)) << kColunas.at(i).toStdString();
        EXPECT_EQ(this->nulasLidas(t), caso.nulas) << "relida";
    }
    // A query that looks for the empty ones finds the same rows by either path.
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM tipos WHERE texto IS NULL")).toInt(), 6);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM tipos WHERE bytes IS NULL")).toInt(), 6);
}

} // namespace
