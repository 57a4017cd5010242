// The generator's listing: the text of one record by column kind (a table of
// cases), and the printed pages read back from the PDF with pdftotext on both
// backends: the agency's header, one column a line, the hidden ORDENAR column,
// money with two decimals, the page number.
#include "reports/gerador/gerador_relatorios.h"
#include "reports/gerador/gerador_sql.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "tests/support/apoio_pdf.h"
#include "tests/reports/gerador/banco_gerador.h"

#include <QtCore/QTemporaryDir>

namespace {

using namespace gerador;
using namespace geradorteste;

Coluna coluna(const char* nome, db::TipoCampo tipo, int tamanho = 0)
{
    db::DefCampo c;
    c.nome = QString::fromUtf8(nome);
    c.tipo = tipo;
    c.tamanho = tamanho;
    Coluna col{c.nome, c, false};
    col.ordenar = col.nome.compare(QLatin1String("ORDENAR"), Qt::CaseInsensitive) == 0;
    return col;
}

TEST(GeradorTexto, TextoDeUmRegistroPorTipoDeColuna)
{
    struct Caso {
        const char* oque;
        Coluna coluna;
        QVariant valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"inteiro", coluna("Codigo", db::TipoCampo::Integer), qint64(42), "Codigo: 42\n"},
        {"texto cortado no tamanho", coluna("UF", db::TipoCampo::String, 2), QStringLiteral("SPX"), "UF: SP\n"},
        {"texto vazio", coluna("Nome", db::TipoCampo::String, 80), QVariant(), "Nome: \n"},
        {"memo inteiro", coluna("Obs", db::TipoCampo::Memo, 1), QStringLiteral("linha longa"), "Obs: linha longa\n"},
        {"data", coluna("Vencimento", db::TipoCampo::Date), QDate(2025, 3, 9), "Vencimento: 09/03/2025\n"},
        {"data e hora", coluna("Quando", db::TipoCampo::DateTime), QDateTime(QDate(2025, 3, 9), QTime(14, 5)),
         "Quando: 09/03/2025\n"},
        {"moeda", coluna("Valor", db::TipoCampo::Currency), 1234567.5, "Valor: 1.234.567,50\n "},
        {"número vazio", coluna("Valor", db::TipoCampo::Float), QVariant(), "Valor:             "},
        {"ordenar não imprime", coluna("ordenar", db::TipoCampo::String, 10), QStringLiteral("x"), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoRegistro({c.coluna}, {c.valor}), QString::fromUtf8(c.esperado)) << c.oque;

    // An empty number column: blanks, and the next column on the same line.
    EXPECT_EQ(textoRegistro({coluna("Valor", db::TipoCampo::Float), coluna("Nome", db::TipoCampo::String, 10)},
                            {QVariant(), QStringLiteral("Ana")}),
              QStringLiteral("Valor:             Nome: Ana\n"));
}

template <typename B>
class GeradorListagem : public BancoGerador<B> {};
TYPED_TEST_SUITE(GeradorListagem, Backends, NomesBackends);

TYPED_TEST(GeradorListagem, ListagemImpressaEmPdf)
{
    this->banco->imovel(10, QStringLiteral("Rua das Flores"), 1500.25);
    this->banco->imovel(11, QStringLiteral("Avenida Brasil"), 200);
    Definicao d;
    d.sql = QStringLiteral("SELECT Codigo, Endereco, Valor, Endereco AS ordenar FROM Imoveis");
    d.ordenacao = QStringLiteral("ORDENAR");
    Consulta c = montarConsulta(d);
    auto q = abrirConsulta(*this->leitura, c);
    ASSERT_FALSE(q->eof());
    relatorio::DadosEmpresa empresa;
    empresa.nome = QStringLiteral("Imobiliária Modelo");
    empresa.cidade = QStringLiteral("Campinas");
    auto r = relatorioListagem(std::move(q), c, empresa, QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    QString erro;
    ASSERT_TRUE(r->gerarPdf(pdf, &erro)) << erro.toStdString();
    const QStringList paginas = apoio::paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString t = apoio::compactar(paginas[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Imobiliária Modelo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Codigo: 11"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor: 1.500,25"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor: 200,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("ordenar"), Qt::CaseInsensitive)) << t.toStdString();
    // Ordered by the hidden column: Avenida before Rua.
    EXPECT_LT(t.indexOf(QStringLiteral("Avenida Brasil")), t.indexOf(QStringLiteral("Rua das Flores")));
}

} // namespace

namespace {

// A listing longer than its limit prints the first rows only and says at its
// end how many were left out; a listing within the limit says nothing. An
// endless recursion is cut the same way instead of laying out pages until
// memory runs out.
TYPED_TEST(GeradorListagem, ListagemAcimaDoLimiteDizQuantosFicaramDeFora)
{
    struct Caso {
        const char* sql;
        qint64 limite;
        int primeiroDeFora; // 0: none left out
        const char* fim;    // the closing line; empty: none
    };
    const Caso casos[] = {
        {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 12) SELECT x AS \"Numero\" FROM n", 5,
         6, "Listagem limitada aos primeiros 5 registros: 7 registros não foram listados."},
        {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 6) SELECT x AS \"Numero\" FROM n", 5, 6,
         "Listagem limitada aos primeiros 5 registros: 1 registro não foi listado."},
        {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 5) SELECT x AS \"Numero\" FROM n", 5, 0,
         ""},
        {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS \"Numero\" FROM n", 3, 4,
         "Listagem limitada aos primeiros 3 registros: mais de 1.000.000 registros não foram listados."},
    };
    for (const Caso& caso : casos) {
        Definicao d;
        d.sql = QString::fromUtf8(caso.sql);
        Consulta c = montarConsulta(d);
        auto q = abrirConsulta(*this->leitura, c);
        auto r = relatorioListagem(std::move(q), c, {}, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), {}, caso.limite);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
        QString erro;
        ASSERT_TRUE(r->gerarPdf(pdf, &erro)) << erro.toStdString();
        const QString t = apoio::compactar(apoio::paginasPdf(pdf).join(QLatin1Char(' ')));
        EXPECT_TRUE(t.contains(QStringLiteral("Numero: %1").arg(caso.limite))) << caso.sql;
        if (caso.primeiroDeFora > 0) {
            EXPECT_FALSE(t.contains(QStringLiteral("Numero: %1 ").arg(caso.primeiroDeFora))) << t.toStdString();
            EXPECT_TRUE(t.contains(apoio::compactar(QString::fromUtf8(caso.fim)))) << t.toStdString();
        } else {
            EXPECT_FALSE(t.contains(QStringLiteral("Listagem limitada"))) << t.toStdString();
        }
    }
}

} // namespace
