#include "tests/support/apoio_pdf.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace apoio {

QStringList paginasPdf(const QString& pdf)
{
    int codigo = -1;
    const QByteArray saida = nivotest::executar(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
        &codigo);
    EXPECT_EQ(codigo, 0) << "pdftotext " << pdf.toStdString();
    QStringList paginas = QString::fromUtf8(saida).split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QString compactar(const QString& texto)
{
    QString s = texto;
    s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return s;
}

std::vector<Palavra> palavrasPdf(const QString& pdf)
{
    int codigo = -1;
    const QByteArray saida = nivotest::executar(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}, &codigo);
    EXPECT_EQ(codigo, 0);
    std::vector<Palavra> r;
    const QString html = QString::fromUtf8(saida);
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int numero = 0;
    const QStringList partes = html.split(QStringLiteral("<page "));
    for (qsizetype i = 1; i < partes.size(); ++i) {
        ++numero;
        auto it = palavra.globalMatch(partes[i]);
        while (it.hasNext()) {
            const auto m = it.next();
            Palavra p;
            p.pagina = numero;
            p.caixa = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            p.texto = m.captured(5)
                          .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                          .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                          .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            r.push_back(p);
        }
    }
    return r;
}

std::optional<Palavra> acharPalavra(const std::vector<Palavra>& ps, const QString& texto, int pagina)
{
    for (const Palavra& p : ps)
        if (p.texto == texto && (pagina == 0 || p.pagina == pagina))
            return p;
    return std::nullopt;
}

QString tamanhoPagina(const QString& pdf)
{
    const QString s = QString::fromUtf8(nivotest::executar(QStringLiteral("pdfinfo"), {pdf}));
    for (const QString& l : s.split(u'\n'))
        if (l.startsWith(QStringLiteral("Page size:")))
            return l.mid(10).trimmed();
    return {};
}

std::vector<ImagemPdf> imagensPdf(const QString& pdf)
{
    const QString s =
        QString::fromUtf8(nivotest::executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
    std::vector<ImagemPdf> r;
    const QStringList linhas = s.split(u'\n');
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.size() < 12 || c[2] != QStringLiteral("image"))
            continue;
        ImagemPdf img;
        img.pagina = c[0].toInt();
        img.largura = c[3].toInt();
        img.altura = c[4].toInt();
        img.objeto = c[10].toInt();
        r.push_back(img);
    }
    return r;
}

QStringList decodificarBarras(const QString& pdf, int pagina, const QString& pastaTemp)
{
    const QString prefixo = QDir(pastaTemp).filePath(QStringLiteral("barras-%1").arg(pagina));
    int codigo = -1;
    nivotest::executar(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(pagina),
                        QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
                        QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefixo},
                       &codigo);
    EXPECT_EQ(codigo, 0) << "pdftoppm";
    const QByteArray saida = nivotest::executar(
        QStringLiteral("zbarimg"),
        {QStringLiteral("-q"), QStringLiteral("-Si25.enable"), prefixo + QStringLiteral(".png")}, &codigo);
    QStringList r = QString::fromUtf8(saida).split(u'\n', Qt::SkipEmptyParts);
    r.sort();
    return r;
}

} // namespace apoio
