// Reading Access files (Jet 3 and Jet 4) and the SQLite cache built from them.
#include <gtest/gtest.h>

#include "platform/db/mdb.h"
#include "platform/db/mdb_isolado.h"
#include "platform/text/currency.h"
#include "tests/support/util.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

const QString Umsatze = QStringLiteral("Umsätze");

// The fixtures named by the environment, else those of the source tree.
QString pastaMdb()
{
    if (qEnvironmentVariableIsSet("NIVO_FIXTURES_DIR") || qEnvironmentVariableIsSet("NIVO_SOURCE_DIR"))
        return nivotest::pastaFixtures() + QStringLiteral("/mdb");
    return QStringLiteral(NIVO_FIXTURES_MDB);
}

// The public fixtures, copied to a temporary folder before use.
class Mdb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        for (const char* nome : {"nwind.mdb", "DateTestDatabase.mdb"}) {
            const QString origem = pastaMdb() + QLatin1Char('/') + QLatin1String(nome);
            const QString destino = m_pasta.filePath(QLatin1String(nome));
            ASSERT_TRUE(QFile::copy(origem, destino)) << origem.toStdString();
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString nwind() const { return m_pasta.filePath(QStringLiteral("nwind.mdb")); }
    QString datas() const { return m_pasta.filePath(QStringLiteral("DateTestDatabase.mdb")); }
    QString caminho(const char* nome) const { return m_pasta.filePath(QLatin1String(nome)); }

    static QDateTime dh(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
    {
        return QDateTime(QDate(a, m, d), QTime(h, mi, s), QTimeZone::utc());
    }
    // The row of `linhas` whose column `col` equals `chave`.
    static QVariantList linhaCom(const QList<QVariantList>& linhas, int col, const QVariant& chave)
    {
        for (const auto& l : linhas)
            if (l.value(col) == chave)
                return l;
        ADD_FAILURE() << "linha não encontrada: " << chave.toString().toStdString();
        return {};
    }

    QTemporaryDir m_pasta;
};

TEST_F(Mdb, Jet3TabelasComNomeNaoAscii)
{
    const mdb::ArquivoMdb a(nwind());
    EXPECT_EQ(a.versaoJet(), 3);
    QStringList tabelas = a.tabelas();
    std::sort(tabelas.begin(), tabelas.end());
    EXPECT_EQ(tabelas,
              (QStringList{QStringLiteral("Categories"), QStringLiteral("Customers"), QStringLiteral("Employees"),
                           QStringLiteral("Order Details"), QStringLiteral("Orders"), QStringLiteral("Products"),
                           QStringLiteral("Shippers"), QStringLiteral("Suppliers"), Umsatze}));
    EXPECT_TRUE(a.temTabela(QStringLiteral("customers"))); // as Access, ignoring case
    EXPECT_FALSE(a.temTabela(QStringLiteral("MSysObjects")));
}

TEST_F(Mdb, ColunasNaOrdemDeclaradaComSeusTipos)
{
    const mdb::ArquivoMdb a(nwind());
    EXPECT_EQ(a.nomesColunas(QStringLiteral("Shippers")),
              (QStringList{QStringLiteral("ShipperID"), QStringLiteral("CompanyName"), QStringLiteral("Phone")}));

    const QList<mdb::Coluna> cols = a.colunas(Umsatze);
    ASSERT_EQ(cols.size(), 14);
    struct {
        int i;
        const char* nome;
        mdb::TipoColuna tipo;
    } esperadas[] = {
        {0, "OrderID", mdb::TipoColuna::Inteiro},    {1, "CustomerID", mdb::TipoColuna::Texto},
        {3, "OrderDate", mdb::TipoColuna::DataHora}, {7, "Freight", mdb::TipoColuna::Moeda},
        {13, "ShipCountry", mdb::TipoColuna::Texto},
    };
    for (const auto& e : esperadas) {
        EXPECT_EQ(cols[e.i].nome, QLatin1String(e.nome));
        EXPECT_EQ(cols[e.i].tipo, e.tipo) << e.nome;
    }
    EXPECT_EQ(cols[1].tamanho, 5);

    const QList<mdb::Coluna> produtos = a.colunas(QStringLiteral("Products"));
    EXPECT_EQ(produtos.last().tipo, mdb::TipoColuna::Booleano);
    const QList<mdb::Coluna> categorias = a.colunas(QStringLiteral("Categories"));
    EXPECT_EQ(categorias[2].tipo, mdb::TipoColuna::Texto);   // memo
    EXPECT_EQ(categorias[3].tipo, mdb::TipoColuna::Binario); // OLE picture
}

TEST_F(Mdb, Jet3ValoresAcentuadosEmCodePage1252)
{
    const mdb::ArquivoMdb a(nwind());
    const auto clientes = a.linhas(QStringLiteral("Customers"));
    EXPECT_EQ(clientes.size(), 91);
    struct {
        const char* codigo;
        int col;
        const char* valor;
    } casos[] = {
        {"OCEAN", 1, "Océano Atlántico Ltda."},
        {"COMMI", 1, "Comércio Mineiro"},
        {"COMMI", 4, "Av. dos Lusíadas, 23"},
        {"COMMI", 5, "São Paulo"},
        {"FOLKO", 1, "Folk och fä HB"},
        {"FOLKO", 4, "Åkergatan 24"},
        {"FOLKO", 5, "Bräcke"},
    };
    for (const auto& c : casos) {
        const QVariantList l = linhaCom(clientes, 0, QString::fromLatin1(c.codigo));
        EXPECT_EQ(l.value(c.col).toString(), QString::fromUtf8(c.valor)) << c.codigo;
    }
    // A missing value is null.
    EXPECT_TRUE(linhaCom(clientes, 0, QStringLiteral("FOLKO")).value(6).isNull());
}

TEST_F(Mdb, Jet3NumerosMoedaDatasEBooleanos)
{
    const mdb::ArquivoMdb a(nwind());
    const auto pedidos = a.linhas(Umsatze);
    ASSERT_EQ(pedidos.size(), 830);

    const QVariantList p = linhaCom(pedidos, 0, qint64(10409));
    EXPECT_EQ(p[1].toString(), QStringLiteral("OCEAN"));
    EXPECT_EQ(p[2].toLongLong(), 3);
    EXPECT_EQ(p[3].toDateTime(), dh(1995, 2, 9));
    EXPECT_EQ(p[5].toDateTime(), dh(1995, 2, 14));
    ASSERT_EQ(p[7].metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(p[7].value<Currency>(), Currency::fromCentavos(2983));
    EXPECT_EQ(p[8].toString(), QStringLiteral("Océano Atlántico Ltda."));

    // Not shipped yet: the date is null.
    EXPECT_TRUE(linhaCom(pedidos, 0, qint64(11008)).value(5).isNull());

    const auto produtos = a.linhas(QStringLiteral("Products"));
    ASSERT_EQ(produtos.size(), 77);
    const auto descontinuados =
        std::count_if(produtos.begin(), produtos.end(), [](const QVariantList& l) { return l[9].toBool(); });
    EXPECT_EQ(descontinuados, 8);
    const QVariantList gumbo = linhaCom(produtos, 0, qint64(5));
    EXPECT_EQ(gumbo[1].toString(), QStringLiteral("Chef Anton's Gumbo Mix"));
    EXPECT_EQ(gumbo[5].value<Currency>(), Currency::fromCentavos(2135));
    EXPECT_TRUE(gumbo[9].toBool());
    EXPECT_FALSE(linhaCom(produtos, 0, qint64(6))[9].toBool());

    EXPECT_EQ(a.linhas(QStringLiteral("Order Details")).size(), 2155);
}

TEST_F(Mdb, MemosEObjetosOle)
{
    const mdb::ArquivoMdb a(nwind());
    const auto categorias = a.linhas(QStringLiteral("Categories"));
    ASSERT_EQ(categorias.size(), 8);
    EXPECT_EQ(categorias[0][2].toString(), QStringLiteral("Soft drinks, coffees, teas, beers, and ales"));
    const QByteArray figura1 = categorias[0][3].toByteArray();
    const QByteArray figura2 = categorias[1][3].toByteArray();
    EXPECT_EQ(figura1.size(), 10746);
    EXPECT_TRUE(figura1.startsWith(QByteArray::fromHex("151C2F00"))); // the OLE object header
    EXPECT_NE(figura1, figura2);

    const auto funcionarios = a.linhas(QStringLiteral("Employees"));
    const QVariantList davolio = linhaCom(funcionarios, 1, QStringLiteral("Davolio"));
    EXPECT_EQ(davolio[7].toString(), QStringLiteral("507 - 20th Ave. E.\r\nApt. 2A"));
    EXPECT_TRUE(davolio[15].toString().startsWith(QStringLiteral("Education includes a BA in psychology")));
    EXPECT_GT(davolio[15].toString().size(), 100); // a memo longer than one text field
}

TEST_F(Mdb, LeituraParaQuandoPedido)
{
    const mdb::ArquivoMdb a(nwind());
    int lidas = 0;
    a.lerLinhas(QStringLiteral("Orders"), [&lidas](const QVariantList&) { return ++lidas < 10; });
    EXPECT_EQ(lidas, 10);
}

TEST_F(Mdb, Jet4DatasForaDoSeculo)
{
    const mdb::ArquivoMdb a(datas());
    EXPECT_EQ(a.versaoJet(), 4);
    EXPECT_EQ(a.tabelas(), QStringList{QStringLiteral("DateTest")});
    const auto linhas = a.linhas(QStringLiteral("DateTest"));
    ASSERT_EQ(linhas.size(), 6);
    struct {
        qint64 id;
        QDateTime dataHora, data, hora;
        const char* longo;
        const char* curto;
    } casos[] = {
        {1, dh(2021, 12, 2), dh(2021, 12, 2), dh(2021, 12, 2), "Hello", "Hello"},
        {2, dh(9999, 1, 1), dh(9999, 1, 1), dh(9999, 1, 1), "Year 9999", "Year 1999"},
        {3, dh(1898, 1, 1), dh(1899, 1, 1), dh(1900, 1, 1), "Pre-1900 years", "Pre-1900 years"},
        {4, dh(632, 1, 1), dh(633, 1, 1), dh(634, 1, 1), "Pre-1000 years", "Pre-1000 years"},
        {6, dh(2021, 12, 2), dh(2021, 12, 2), dh(2021, 12, 2), "New line\r\nin field", "No new line"},
    };
    for (const auto& c : casos) {
        const QVariantList l = linhaCom(linhas, 0, c.id);
        EXPECT_EQ(l[1].toDateTime(), c.dataHora) << c.id;
        EXPECT_EQ(l[2].toDateTime(), c.data) << c.id;
        EXPECT_EQ(l[3].toDateTime(), c.hora) << c.id;
        EXPECT_EQ(l[4].toString(), QString::fromUtf8(c.longo)) << c.id;
        EXPECT_EQ(l[5].toString(), QString::fromUtf8(c.curto)) << c.id;
    }
}

TEST_F(Mdb, ArquivosETabelasInvalidos)
{
    EXPECT_THROW(mdb::ArquivoMdb(caminho("nao-existe.mdb")), mdb::ErroMdb);

    nivotest::escreverArquivo(caminho("texto.mdb"), QByteArray("isto não é um banco do Access\n").repeated(200));
    try {
        mdb::ArquivoMdb a(caminho("texto.mdb"));
        ADD_FAILURE() << "abriu um arquivo que não é do Access";
    } catch (const mdb::ErroMdb& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é um banco de dados do Access"))) << e.what();
    }

    const mdb::ArquivoMdb a(nwind());
    EXPECT_THROW(a.colunas(QStringLiteral("Inexistente")), mdb::ErroMdb);
    EXPECT_THROW(a.lerLinhas(QStringLiteral("Inexistente"), [](const QVariantList&) { return true; }), mdb::ErroMdb);
}

// ---------------------------------------------------------------------------
// The SQLite cache.

class Cache : public Mdb {
protected:
    QString cache() const { return m_pasta.filePath(QStringLiteral("cache/bd_cep.sqlite3")); }

    // Runs a query on the cache and returns the first column of every row.
    QVariantList consultar(const QString& sql, const QVariantList& parametros = {}) const
    {
        QVariantList r;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("teste-cache"));
            db.setDatabaseName(cache());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
            for (int i = 0; i < parametros.size(); ++i)
                q.bindValue(i, parametros[i]);
            EXPECT_TRUE(q.exec()) << sql.toStdString();
            while (q.next())
                r << q.value(0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("teste-cache"));
        return r;
    }
    static void envelhecer(const QString& arquivo, int segundos)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos), QFileDevice::FileModificationTime));
    }
};

TEST_F(Cache, CopiaTabelasEscolhidasComIndices)
{
    const QStringList tabelas{QStringLiteral("Customers"), Umsatze};
    EXPECT_TRUE(
        mdb::construirCache(nwind(), cache(), tabelas,
                            {{QStringLiteral("Customers"), {QStringLiteral("Country"), QStringLiteral("City")}}}));
    ASSERT_TRUE(QFileInfo::exists(cache()));
    EXPECT_TRUE(mdb::cacheAtualizado(nwind(), cache(), tabelas));

    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM \"Umsätze\"")).value(0).toInt(), 830);
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM Customers")).value(0).toInt(), 91);
    EXPECT_EQ(
        consultar(QStringLiteral("SELECT CompanyName FROM Customers WHERE City = ?"), {QStringLiteral("São Paulo")})
            .size(),
        4);
    EXPECT_EQ(
        consultar(QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = ?"), {QStringLiteral("OCEAN")}),
        QVariantList{QStringLiteral("Océano Atlántico Ltda.")});
    EXPECT_EQ(consultar(QStringLiteral("SELECT Freight FROM \"Umsätze\" WHERE OrderID = 10409")).value(0).toDouble(),
              29.83);
    EXPECT_EQ(consultar(QStringLiteral("SELECT OrderDate FROM \"Umsätze\" WHERE OrderID = 10409")).value(0).toString(),
              QStringLiteral("1995-02-09T00:00:00"));
    EXPECT_TRUE(
        consultar(QStringLiteral("SELECT ShippedDate FROM \"Umsätze\" WHERE OrderID = 11008")).value(0).isNull());
    // Only the tables asked for.
    EXPECT_TRUE(consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'Products'"))
                    .isEmpty());

    // The file's own indexes and the extra one; a look-up by the key uses an index.
    const QVariantList indices =
        consultar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Customers'"));
    QStringList textos;
    for (const auto& i : indices)
        textos << i.toString();
    EXPECT_EQ(indices.size(), 6) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(textos.join(QLatin1Char('\n')).contains(QStringLiteral("(\"Country\",\"City\")")));
    QVariantList detalhes;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plano"));
        db.setDatabaseName(cache());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Customers WHERE CustomerID = 'OCEAN'")));
        while (q.next())
            detalhes << q.value(3);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plano"));
    ASSERT_FALSE(detalhes.isEmpty());
    EXPECT_TRUE(detalhes[0].toString().contains(QStringLiteral("USING INDEX"))) << detalhes[0].toString().toStdString();

    // Nothing but the cache is left in its folder.
    EXPECT_EQ(QDir(QFileInfo(cache()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(cache()).fileName()});
}

TEST_F(Cache, RefeitoSoQuandoOAccessMuda)
{
    const QStringList tabelas{QStringLiteral("Shippers")};
    envelhecer(nwind(), 3600);
    ASSERT_TRUE(mdb::construirCache(nwind(), cache(), tabelas));
    // A mark in the cache tells whether it was rebuilt.
    consultar(QStringLiteral("CREATE TABLE marca (x)"));

    EXPECT_FALSE(mdb::construirCache(nwind(), cache(), tabelas));
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'marca'")).value(0).toInt(), 1);

    // A newer Access file: rebuilt.
    envelhecer(nwind(), 0);
    EXPECT_FALSE(mdb::cacheAtualizado(nwind(), cache(), tabelas));
    EXPECT_TRUE(mdb::construirCache(nwind(), cache(), tabelas));
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'marca'")).value(0).toInt(), 0);
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM Shippers")).value(0).toInt(), 3);

    // Other tables asked for: rebuilt.
    EXPECT_FALSE(mdb::cacheAtualizado(nwind(), cache(), {QStringLiteral("Shippers"), QStringLiteral("Categories")}));
    EXPECT_TRUE(mdb::construirCache(nwind(), cache(), {QStringLiteral("Shippers"), QStringLiteral("Categories")}));
    EXPECT_EQ(consultar(QStringLiteral("SELECT length(Picture) FROM Categories WHERE CategoryID = 1")).value(0).toInt(),
              10746);

    // A damaged cache is rebuilt.
    nivotest::escreverArquivo(cache(), QByteArray("lixo"));
    EXPECT_FALSE(mdb::cacheAtualizado(nwind(), cache(), tabelas));
    EXPECT_TRUE(mdb::construirCache(nwind(), cache(), tabelas));
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM Shippers")).value(0).toInt(), 3);
}

TEST_F(Cache, Jet4ParaCache)
{
    ASSERT_TRUE(mdb::construirCache(datas(), cache(), {QStringLiteral("DateTest")}));
    EXPECT_EQ(consultar(QStringLiteral("SELECT DateTimeCol FROM DateTest ORDER BY IDCol")),
              (QVariantList{QStringLiteral("2021-12-02T00:00:00"), QStringLiteral("9999-01-01T00:00:00"),
                            QStringLiteral("1898-01-01T00:00:00"), QStringLiteral("0632-01-01T00:00:00"),
                            QStringLiteral("2021-12-02T00:00:00"), QStringLiteral("2021-12-02T00:00:00")}));
    EXPECT_EQ(consultar(QStringLiteral("SELECT LongTextCol FROM DateTest WHERE IDCol = 6")),
              QVariantList{QStringLiteral("New line\r\nin field")});
}

TEST_F(Cache, FalhaDeixaOCacheAnteriorIntacto)
{
    const QStringList tabelas{QStringLiteral("Shippers")};
    ASSERT_TRUE(mdb::construirCache(nwind(), cache(), tabelas));
    const QByteArray antes = nivotest::lerArquivo(cache());

    // A table that is not there.
    EXPECT_THROW(mdb::construirCache(nwind(), cache(), {QStringLiteral("Shippers"), QStringLiteral("Inexistente")}),
                 mdb::ErroMdb);
    // An index on a column that is not there.
    envelhecer(nwind(), 7200);
    EXPECT_THROW(
        mdb::construirCache(nwind(), cache(), tabelas, {{QStringLiteral("Shippers"), {QStringLiteral("Nada")}}}),
        mdb::ErroMdb);
    // The Access file replaced by something else.
    nivotest::escreverArquivo(nwind(), QByteArray(4096, 'x'));
    EXPECT_THROW(mdb::construirCache(nwind(), cache(), tabelas), mdb::ErroMdb);
    // The Access file gone.
    ASSERT_TRUE(QFile::remove(nwind()));
    EXPECT_FALSE(mdb::cacheAtualizado(nwind(), cache(), tabelas));
    EXPECT_THROW(mdb::construirCache(nwind(), cache(), tabelas), mdb::ErroMdb);

    EXPECT_EQ(nivotest::lerArquivo(cache()), antes);
    EXPECT_EQ(QDir(QFileInfo(cache()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(cache()).fileName()});
}

// The reader program: the program never reads an Access file itself.

QString leitor()
{
    return QStringLiteral(NIVO_LEITOR_MDB);
}

TEST_F(Cache, LeitorIsoladoConstroiOCacheEPassaSuaRecusa)
{
    const QStringList tabelas{QStringLiteral("Customers"), Umsatze};
    envelhecer(nwind(), 3600);
    ASSERT_TRUE(mdb::construirCacheIsolado(
        leitor(), nwind(), cache(), tabelas,
        {{QStringLiteral("Customers"), {QStringLiteral("Country"), QStringLiteral("City")}}}));
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM Customers")).value(0).toInt(), 91);
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM \"Umsätze\"")).value(0).toInt(), 830);
    EXPECT_EQ(consultar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                       "tbl_name = 'Customers' AND sql LIKE '%(\"Country\",\"City\")%'"))
                  .value(0)
                  .toInt(),
              1);
    // Unchanged file: nothing to do.
    EXPECT_FALSE(mdb::construirCacheIsolado(leitor(), nwind(), cache(), tabelas));
    const QByteArray antes = nivotest::lerArquivo(cache());

    // The reader's own refusal comes back as its message.
    envelhecer(nwind(), 0);
    try {
        mdb::construirCacheIsolado(leitor(), nwind(), cache(), tabelas,
                                   {{QStringLiteral("Customers"), {QStringLiteral("Nada")}}});
        ADD_FAILURE() << "índice inválido aceito";
    } catch (const mdb::ErroMdb& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O índice pedido (Customers: Nada)")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(nivotest::lerArquivo(cache()), antes);
}

// A reader that crashes, hangs, runs out of memory or meets a damaged file
// ends with a message; the program goes on and the previous cache is kept.
TEST_F(Cache, LeitorQueQuebraTravaOuEstouraNaoDerrubaOPrograma)
{
    const QStringList tabelas{QStringLiteral("Shippers")};
    envelhecer(nwind(), 3600);
    ASSERT_TRUE(mdb::construirCache(nwind(), cache(), tabelas));
    const QByteArray antes = nivotest::lerArquivo(cache());
    envelhecer(nwind(), 0); // the file changed: the cache must be rebuilt

    auto script = [&](const char* nome, const QByteArray& corpo) {
        const QString arquivo = caminho(nome);
        nivotest::escreverArquivo(arquivo, "#!/bin/sh\n" + corpo + "\n");
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return arquivo;
    };
    auto mensagem = [&](const QString& programa, const mdb::Limites& limites) -> QString {
        try {
            mdb::construirCacheIsolado(programa, nwind(), cache(), tabelas, {}, limites);
        } catch (const mdb::ErroMdb& e) {
            return e.mensagem();
        }
        ADD_FAILURE() << "nenhum erro";
        return {};
    };

    // Killed by a signal, as a reader that follows a bad pointer is.
    const QString quebrou = mensagem(script("quebra.sh", "kill -SEGV $$"), {});
    EXPECT_TRUE(quebrou.contains(QStringLiteral("interrompido pelo sistema"))) << quebrou.toStdString();
    EXPECT_TRUE(quebrou.contains(QStringLiteral("parece danificado"))) << quebrou.toStdString();

    // Looping past its time: ended after it.
    QElapsedTimer relogio;
    relogio.start();
    const QString travou = mensagem(script("trava.sh", "exec sleep 60"), {2, 1024});
    EXPECT_LT(relogio.elapsed(), 15'000);
    EXPECT_TRUE(travou.contains(QStringLiteral("passou de 2 segundos"))) << travou.toStdString();

    // The real reader under a memory limit it cannot live within.
    const QString memoria = mensagem(leitor(), {30, 1});
    EXPECT_TRUE(memoria.contains(QStringLiteral("parece danificado"))) << memoria.toStdString();

    // A damaged Access file read by the real reader: its header page kept,
    // the catalogue and everything after it overwritten.
    QByteArray danificado = nivotest::lerArquivo(nwind());
    for (qsizetype i = 2048; i < danificado.size(); ++i)
        danificado[i] = static_cast<char>((i * 7919) & 0xff);
    nivotest::escreverArquivo(nwind(), danificado);
    const QString lixo = mensagem(leitor(), {30, 512});
    EXPECT_TRUE(lixo.contains(QStringLiteral("bd_cep.sqlite3")) || lixo.contains(QStringLiteral("nwind.mdb")))
        << lixo.toStdString();

    EXPECT_EQ(nivotest::lerArquivo(cache()), antes);
}

} // namespace
