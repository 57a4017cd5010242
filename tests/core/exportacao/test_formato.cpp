// The export file's texts by column type, and reading statements back.
#include "core/exportacao.h"
#include "core/importacao_leitura.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <gtest/gtest.h>

namespace {

db::DefCampo coluna(const char* nome, db::TipoCampo tipo, int tamanho = 0)
{
    db::DefCampo c;
    c.nome = QString::fromUtf8(nome);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

QVariant dinheiro(const char* texto)
{
    return QVariant::fromValue(*Currency::parsePonto(QString::fromLatin1(texto)));
}

TEST(FormatoExportacao, ValorEAtribuicaoPorTipoDeColuna)
{
    using T = db::TipoCampo;
    struct Caso {
        db::DefCampo campo;
        QVariant v;
        const char* valor;
        const char* atribuicao;
    };
    const QList<Caso> casos{
        {coluna("Nome", T::String, 80), QStringLiteral("D'Ávila"), "'D''Ávila'", "Nome = 'D''Ávila'"},
        {coluna("Nome", T::String, 80), QString(), "''", "Nome = ''"},
        {coluna("Nome", T::String, 80), QVariant(), "''", "Nome = ''"},
        {coluna("Obs", T::Memo, 5), QStringLiteral("a\r\nb"), "'a\r\nb'", "Obs = 'a\r\nb'"},
        {coluna("Data", T::Date), QDate(2024, 3, 5), "'05.03.2024'", "Data = '05.03.2024'"},
        {coluna("Data", T::Date), QVariant(), "null", "Data = Null"},
        {coluna("Hora", T::Time), QTime(9, 5, 7), "'09:05:07'", "Hora='09:05:07'"},
        {coluna("Hora", T::Time), QVariant(), "null", "Hora = Null"},
        {coluna("Valor", T::Currency), dinheiro("1234.50"), "1234.5", "Valor = 1234.5"},
        {coluna("Valor", T::Currency), dinheiro("-0.25"), "-0.25", "Valor = -0.25"},
        {coluna("Valor", T::Currency), dinheiro("3"), "3", "Valor = 3"},
        {coluna("Valor", T::Currency), QVariant(), "0", "Valor = 0"},
        {coluna("Pago", T::Boolean), true, "True", "Pago=True"},
        {coluna("Pago", T::Boolean), false, "False", "Pago=False"},
        {coluna("Pago", T::Boolean), QVariant(), "null", "Pago = Null"},
        {coluna("Taxa", T::Float), 1.5, "1.5", "Taxa=1.5"},
        {coluna("Taxa", T::Float), QVariant(), "Null", "Taxa= Null"},
        {coluna("Ano", T::Integer), 2024, "2024", "Ano=2024"},
        {coluna("Ano", T::Integer), QVariant(), "Null", "Ano= Null"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(exportacao::valor(c.campo, c.v), QString::fromUtf8(c.valor)) << c.atribuicao;
        EXPECT_EQ(exportacao::atribuicao(c.campo, c.v), QString::fromUtf8(c.atribuicao));
    }
}

// Two values are the same for the import exactly when the file writes them the
// same: every pair of a column's sample values, compared as values and as texts.
TEST(FormatoExportacao, MesmoValorSeEscritoIgualNoArquivo)
{
    using T = db::TipoCampo;
    struct Coluna {
        db::DefCampo campo;
        QVariantList valores;
    };
    const QList<Coluna> colunas{
        {coluna("Nome", T::String, 80),
         {QVariant(), QString(), QStringLiteral(""), QStringLiteral("D'Ávila"), QStringLiteral("d'ávila"),
          QStringLiteral(" ")}},
        {coluna("Data", T::Date), {QVariant(), QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 3, 5)}},
        {coluna("Hora", T::Time), {QVariant(), QTime(9, 5, 7), QTime(9, 5, 7, 400), QTime(9, 5, 8)}},
        {coluna("Quando", T::DateTime),
         {QVariant(), QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)), QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7, 900)),
          QDateTime(QDate(2024, 3, 6), QTime(9, 5, 7))}},
        {coluna("Valor", T::Currency), {QVariant(), dinheiro("0"), dinheiro("1234.50"), dinheiro("1234.5001")}},
        {coluna("Pago", T::Boolean), {QVariant(), true, false}},
        {coluna("Ano", T::Integer), {QVariant(), 0, 2024, qint64(2024), 2025}},
        {coluna("Taxa", T::Float), {QVariant(), 0.0, 0.3, 0.1 + 0.2, 1.0 / 3, 0.333333333333333, 1e20, -0.0}},
    };
    for (const Coluna& c : colunas) {
        for (const QVariant& a : c.valores) {
            for (const QVariant& b : c.valores) {
                const bool texto = exportacao::valor(c.campo, a) == exportacao::valor(c.campo, b);
                EXPECT_EQ(exportacao::mesmoValor(c.campo, a, b), texto)
                    << c.campo.nome.toStdString() << ": " << exportacao::valor(c.campo, a).toStdString() << " / "
                    << exportacao::valor(c.campo, b).toStdString();
            }
        }
    }
    // The pairs that only the texts make equal.
    EXPECT_TRUE(exportacao::mesmoValor(coluna("Nome", T::String, 80), QVariant(), QString()));
    EXPECT_TRUE(exportacao::mesmoValor(coluna("Valor", T::Currency), QVariant(), dinheiro("0")));
    EXPECT_TRUE(exportacao::mesmoValor(coluna("Taxa", T::Float), 0.3, 0.1 + 0.2));
    EXPECT_TRUE(exportacao::mesmoValor(coluna("Hora", T::Time), QTime(9, 5, 7), QTime(9, 5, 7, 400)));
    EXPECT_FALSE(exportacao::mesmoValor(coluna("Taxa", T::Float), QVariant(), 0.0));
}

TEST(FormatoExportacao, NumerosComPontoEAteQuinzeAlgarismos)
{
    const QList<std::pair<double, const char*>> casos{
        {0, "0"},
        {1.5, "1.5"},
        {-1.5, "-1.5"},
        {2024, "2024"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-2.5e-7, "-2.5E-7"},
        {100.25, "100.25"},
        {0.30000000000000004, "0.3"},
    };
    for (const auto& [v, texto] : casos)
        EXPECT_EQ(exportacao::textoNumero(v), QString::fromLatin1(texto)) << v;
}

TEST(FormatoExportacao, ColunasDoArquivoETabelas)
{
    EXPECT_EQ(exportacao::tabelas().size(), 24);
    EXPECT_EQ(exportacao::tabelas().first().nome, QStringLiteral("clientes"));
    EXPECT_EQ(exportacao::tabelas().last().nome, QStringLiteral("boletos"));
    EXPECT_EQ(exportacao::porLegenda(QStringLiteral("Níveis de Acesso"))->nome, QStringLiteral("nivel"));
    EXPECT_EQ(exportacao::porNome(QStringLiteral("cfgemail")), nullptr); // the mail account never travels
    EXPECT_EQ(exportacao::nomeArquivo(QDate(2024, 3, 5)), QStringLiteral("exportação 05.03.2024.cli"));

    auto nomes = [](const QString& tabela) {
        QStringList r;
        for (const db::DefCampo& c : exportacao::colunas(tabela))
            r << c.nome;
        return r;
    };
    // Codigo stays where it is the record's own number, goes where the
    // database numbers it; no lookup field is a column.
    EXPECT_TRUE(nomes(QStringLiteral("clientes")).contains(QStringLiteral("Codigo")));
    EXPECT_FALSE(nomes(QStringLiteral("clientes")).contains(QStringLiteral("CorretorNome")));
    EXPECT_TRUE(nomes(QStringLiteral("imoveis")).contains(QStringLiteral("Codigo")));
    EXPECT_EQ(nomes(QStringLiteral("fornecedores")), QStringList{QStringLiteral("Fornecedor")});
    EXPECT_FALSE(nomes(QStringLiteral("lotes_")).contains(QStringLiteral("Codigo")));
    // The slips' stored column that the table object leaves out travels too.
    EXPECT_EQ(nomes(QStringLiteral("boletos")).last(), QStringLiteral("DtPagamento"));
    EXPECT_EQ(exportacao::primeiraColuna(QStringLiteral("lotes_")).nome, QStringLiteral("Loteamento"));
    EXPECT_EQ(exportacao::primeiraColuna(QStringLiteral("recibo")).nome, QStringLiteral("Codigo"));
    // The registry's protected data: the settings travel without the backup
    // login; the users with their stored (protected) passwords; the mail
    // account and the backup utility's settings not at all.
    const QStringList parametros = nomes(QStringLiteral("configuracoes"));
    EXPECT_TRUE(parametros.contains(QStringLiteral("Juros")));
    EXPECT_FALSE(parametros.contains(QStringLiteral("Backup_user")));
    EXPECT_FALSE(parametros.contains(QStringLiteral("Backup_senha")));
    EXPECT_TRUE(nomes(QStringLiteral("security")).contains(QStringLiteral("Senha")));
    EXPECT_TRUE(nomes(QStringLiteral("backup")).isEmpty());
    EXPECT_TRUE(nomes(QStringLiteral("cfgemail")).isEmpty());
}

TEST(LeituraImportacao, OsDoisComandosComTextosDeVariasLinhas)
{
    const QString texto = QStringLiteral(
        "\r\n"
        "insert into Visita (Imovel,Retrospecto,Hora) values (10, 'Gostou;\r\nda ''sala''', '14:30:00');\r\n"
        "UPDATE visita SET Imovel=10,Retrospecto = 'Gostou;\r\nda ''sala''',Hora='14:30:00' WHERE Codigo = 12;\r\n"
        "UPDATE clientes SET Nome = 'x' WHERE CPF_CNPJ = 123.456.789-00;\r\n"
        "INSERT INTO caixa (Valor,Fornecedor,Entrada,Data) VALUES (-1234.5,1.5E-6,True,null);");
    const QList<importacao::Comando> k = importacao::lerComandos(texto);
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k[0].tipo, importacao::Comando::Tipo::Insert);
    EXPECT_EQ(k[0].linha, 2);
    EXPECT_EQ(k[0].tabela, QStringLiteral("Visita"));
    EXPECT_EQ(k[0].colunas,
              (QStringList{QStringLiteral("Imovel"), QStringLiteral("Retrospecto"), QStringLiteral("Hora")}));
    ASSERT_EQ(k[0].valores.size(), 3);
    EXPECT_EQ(k[0].valores[0].tipo, importacao::Literal::Tipo::Numero);
    EXPECT_EQ(k[0].valores[1].tipo, importacao::Literal::Tipo::Texto);
    EXPECT_EQ(k[0].valores[1].texto, QStringLiteral("Gostou;\r\nda 'sala'"));
    EXPECT_EQ(k[1].tipo, importacao::Comando::Tipo::Update);
    EXPECT_EQ(k[1].linha, 4);
    EXPECT_EQ(k[1].colunaCondicao, QStringLiteral("Codigo"));
    EXPECT_EQ(k[1].valorCondicao, QStringLiteral("12"));
    EXPECT_EQ(k[2].linha, 6);
    EXPECT_EQ(k[2].valorCondicao, QStringLiteral("123.456.789-00"));
    EXPECT_EQ(k[3].valores[0].texto, QStringLiteral("-1234.5"));
    EXPECT_EQ(k[3].valores[1].texto, QStringLiteral("1.5E-6"));
    EXPECT_EQ(k[3].valores[2].tipo, importacao::Literal::Tipo::Palavra);
    EXPECT_EQ(k[3].valores[3].texto, QStringLiteral("null"));
    EXPECT_TRUE(importacao::lerComandos(QStringLiteral("\r\n  \r\n")).isEmpty());
}

TEST(LeituraImportacao, RecusaComALinha)
{
    const QList<std::tuple<const char*, int, const char*>> casos{
        {"INSERT INTO caixa (Valor) VALUES (1);\r\nDROP TABLE caixa;\r\n", 2, "DROP"},
        {"INSERT INTO caixa (Valor,Data) VALUES (1);\r\n", 1, "2 colunas e 1 valores"},
        {"INSERT INTO caixa (Valor) VALUES (1)\r\nINSERT INTO caixa (Valor) VALUES (2);", 2, "esperava \";\""},
        {"\r\n\r\nUPDATE caixa SET Valor = 1 WHERE Codigo = 5", 3, "\";\" final"},
        {"INSERT INTO caixa (Valor) VALUES (1); -- comentário\r\n", 1, "texto que não é um comando"},
        {"INSERT INTO caixa (Valor) VALUES (1);\r\nINSERT INTO caixa (Descricao) VALUES ('aberto\r\n", 2, "aspas"},
    };
    for (const auto& [texto, linha, motivo] : casos) {
        try {
            importacao::lerComandos(QString::fromUtf8(texto));
            ADD_FAILURE() << "aceitou: " << texto;
        } catch (const importacao::ErroLeitura& e) {
            EXPECT_EQ(e.linha(), linha) << texto;
            EXPECT_TRUE(e.motivo().contains(QString::fromUtf8(motivo))) << texto << " -> " << e.motivo().toStdString();
        }
    }
}

} // namespace
