// The listings' cells read back from the PDF: a text wider than its column is
// cut to the characters that fit (from the left, or keeping its right end in a
// right-aligned column) instead of running into the next column; a text that
// fits is printed whole.
#include "platform/report/relatorio.h"
#include "reports/relatorios/tabela_relatorios.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace relatorios;

QString pdfDe(std::unique_ptr<relatorio::Relatorio> r, const QTemporaryDir& pasta)
{
    const QString arquivo = pasta.filePath(QStringLiteral("cortes.pdf"));
    QString erro;
    EXPECT_TRUE(r->gerarPdf(arquivo, &erro)) << erro.toStdString();
    return apoio::paginasPdf(arquivo).join(u'\f');
}

TEST(TabelaRelatorios, TextoLargoDemaisCortadoNaColuna)
{
    const QString longo = QStringLiteral("Maria Aparecida dos Santos Oliveira Pereira");
    const QString longoDireita = QStringLiteral("Conta corrente número 000123-XYZ");
    auto linhas = std::make_unique<relatorio::LinhasDados>(
        QStringList{QStringLiteral("Nome"), QStringLiteral("Conta"), QStringLiteral("Cidade")});
    linhas->adicionar({longo, longoDireita, QStringLiteral("Goiânia")});
    linhas->adicionar({QStringLiteral("Ana"), QStringLiteral("12-3"), QStringLiteral("Anápolis")});
    Listagem l;
    l.titulo = QStringLiteral("CORTES");
    l.colunas = {{QStringLiteral("Nome"), QStringLiteral("Nome"), 90},
                 {QStringLiteral("Conta"), QStringLiteral("Conta"), 70, true},
                 {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 120}};
    QTemporaryDir pasta;
    const QString t = pdfDe(tabela({}, l, std::move(linhas), QDateTime(QDate(2024, 5, 10), QTime(9, 0))), pasta);

    // The long name: a beginning of it, not its end.
    EXPECT_TRUE(t.contains(QStringLiteral("Maria"))) << t.toStdString();
    EXPECT_FALSE(t.contains(longo)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Pereira"))) << t.toStdString();
    // The right-aligned text keeps its end.
    EXPECT_TRUE(t.contains(QStringLiteral("XYZ"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Conta corrente"))) << t.toStdString();
    // Texts that fit come whole, the next column untouched.
    EXPECT_TRUE(t.contains(QStringLiteral("Goiânia"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ana"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("12-3"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Anápolis"))) << t.toStdString();
}

} // namespace
