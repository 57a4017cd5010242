/*
 * Writes a fixed set of rows into seven tables and gives the tests what they compare with: the
 * expected export bytes, the table names and a row count. The rows point at one another by code,
 * so a code can't be changed alone. The expected file is not made from these rows; a change to a
 * value here needs the same change there.
 */
#include "fixture.h"

#include "platform/db/database.h"
#include "platform/text/currency.h"
#include "tests/support/util.h"

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtCore/QStringList>

namespace exptest {

namespace {

// The text uses a decimal point and must parse, because the result is dereferenced at once. Money
// is bound as a Currency and not as a double.
QVariant dinheiro(const char* texto)
{
    return QVariant::fromValue(*Currency::parsePonto(QString::fromLatin1(texto)));
}

} // namespace

// The tables must exist already. Some rows go in before the one they point at: client 7 names
// broker 8, who is inserted last.
void gravarFixture(db::Database& b)
{
    b.executar(
        QStringLiteral("INSERT INTO clientes (cpf_cnpj, nome, cidade, uf, dtnasc, im_oferecido, fiador, locador, "
                       "\"proprietário\", codigo, valorminimo, corretor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("123.456.789-00"), QStringLiteral("D'Ávila Souza"), QStringLiteral("São Paulo"),
         QStringLiteral("SP"), QDate(1980, 3, 5), 1.5, true, false, true, 7.0, dinheiro("1234.50"), 8});
    const QString caixa = QStringLiteral("INSERT INTO caixa (codigo, descricao, valor, entrada, conta, data, caixa, "
                                         "fornecedor, descreve) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    b.executar(caixa, {3, QStringLiteral("Aluguel de março"), dinheiro("1234.50"), true, QStringLiteral("Receita"),
                       QDate(2024, 3, 5), 1.0, QVariant(), QStringLiteral("Pago em 'dinheiro'")});
    // Both kinds of blank are here: amount and date are QVariants without a value, while conta and
    // descreve are strings without text.
    b.executar(caixa, {5, QStringLiteral("Saque"), QVariant(), false, QString(), QVariant(), 2.0, 12.0, QString()});
    // Rent 9 points at c_debitos row 4 through cod_cdebito. Its "1234.5" is the same amount as the
    // "1234.50" used elsewhere.
    b.executar(
        QStringLiteral("INSERT INTO alugueis (codigo, imovel, mes, ano, pagar, vencimento, repasse, cod_cdebito, "
                       "dt_cadastro, credito, iptu, parcela) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {9, 10.0, QStringLiteral("Março"), 2024.0, dinheiro("1234.5"), QDate(2024, 3, 10), false, 4.0,
         QDate(2024, 1, 2), dinheiro("0.1"), dinheiro("99.99"), QStringLiteral("1/12")});
    // The value agrees with the description: 10% of the rent's 1234.50 is 123.45.
    b.executar(QStringLiteral("INSERT INTO c_debitos (codigo, imovel, mes, ano, descricao, vencimento, valor, credito) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {4, 10.0, QStringLiteral("Março"), 2024.0, QStringLiteral("Comissão 10%"), QDate(2024, 3, 10),
                dinheiro("123.45"), true});
    // This row refers to its broker by name, "Ana", and not by code 5.
    b.executar(QStringLiteral("INSERT INTO comissao (imovel, valor, corretor) VALUES (?, ?, ?)"),
               {10.0, dinheiro("50"), QStringLiteral("Ana")});
    const QString visita =
        QStringLiteral("INSERT INTO visita (codigo, imovel, cliente, data, hora, visitado, retrospecto) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Joins property 10 to client 7. The CR LF inside the memo makes the export deal with a line
    // break within a value.
    b.executar(visita, {1, 10.0, 7.0, QDate(2024, 3, 6), QTime(14, 30), true,
                        QStringLiteral("Gostou da sala.\r\nVolta amanhã.")});
    // Only the code and the property are filled; all the other columns get no value.
    b.executar(visita, {2, 11.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    const QString corretor =
        QStringLiteral("INSERT INTO corretores (codigo, corretor, telefone, creci, cidade) VALUES (?, ?, ?, ?, ?)");
    b.executar(corretor, {5, QStringLiteral("Ana"), QVariant(), QVariant(), QVariant()});
    b.executar(corretor, {8, QStringLiteral("João D'Arc"), QStringLiteral("(11)9999-0000"), QStringLiteral("CRECI 123"),
                          QStringLiteral("Santos")});
}

QByteArray arquivoEsperado()
{
    // PASTA_TESTE_EXPORTACAO must be a string literal set by the build, as it is joined to the
    // file name at compile time.
    return nivotest::lerArquivo(QStringLiteral(PASTA_TESTE_EXPORTACAO "/esperado.cli"));
}

QStringList tabelasFixture()
{
    // The same order as the inserts; a table added to gravarFixture has to be added here as well.
    return {QStringLiteral("clientes"),  QStringLiteral("caixa"),    QStringLiteral("alugueis"),
            QStringLiteral("c_debitos"), QStringLiteral("comissao"), QStringLiteral("visita"),
            QStringLiteral("corretores")};
}

qint64 contar(db::Database& banco, const QString& tabela)
{
    // A table name can't be a bound parameter, so it is put into the SQL text as it is; pass plain
    // names such as those of tabelasFixture.
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
}

} // namespace exptest
