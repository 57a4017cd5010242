#include "tests/rentals/cadastros/base_cep_teste.h"

#include "modelo/cep.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace cepteste {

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

} // namespace cepteste
