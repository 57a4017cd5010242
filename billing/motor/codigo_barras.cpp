#include "billing/motor/codigo_barras.h"

#include "billing/motor/erro_boleto.h"
#include "billing/motor/rotinas.h"
#include "platform/text/formato.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

bool soDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

[[noreturn]] void recusar(const QString& causa)
{
    throw ErroBoleto(QStringLiteral("Não é possível montar o código de barras: %1").arg(causa));
}

constexpr qint64 LimiteCentavos = 10'000'000'000; // R$ 100.000.000,00

// The five elements (narrow 0, wide 1) of each digit.
constexpr const char* PadraoDigito[10] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};

} // namespace

TCodigoBarras MontarCodigoBarras(QStringView codigoBanco, const QDate& vencimento, Currency valor,
                                 QStringView campoLivre)
{
    const QString banco = FormatarCampo(codigoBanco, 3, false, u'0');
    if (!soDigitos(banco))
        recusar(QStringLiteral("o código do banco \"%1\" não é numérico.").arg(banco));
    if (vencimento.isValid() && vencimento < DataBaseFatorVencimento)
        recusar(QStringLiteral("a data de vencimento %1 é anterior a %2, início do fator de vencimento.")
                    .arg(formato::data(vencimento), formato::data(DataBaseFatorVencimento)));
    const qint64 centavos = valor.centavos();
    if (centavos < 0)
        recusar(QStringLiteral("o valor do documento (%1) é negativo.").arg(formato::reais(valor)));
    if (centavos >= LimiteCentavos)
        recusar(QStringLiteral("o valor do documento (%1) excede o máximo de R$ 99.999.999,99.")
                    .arg(formato::reais(valor)));
    if (campoLivre.size() != 25)
        recusar(QStringLiteral("o campo livre do banco %1 tem %2 caracteres, e são exigidos 25 dígitos.")
                    .arg(banco)
                    .arg(campoLivre.size()));
    if (!soDigitos(campoLivre))
        recusar(QStringLiteral("o campo livre do banco %1 (\"%2\") contém caracteres que não são dígitos.")
                    .arg(banco, campoLivre.toString()));

    // bank(3) currency(1) check(1) factor(4) amount(10) free field(25)
    QString b(44, Qt::Uninitialized);
    QChar* p = b.data();
    for (int k = 0; k < 3; ++k)
        p[k] = banco[k];
    p[3] = u'9';
    int fator = FatorVencimentoNumero(vencimento);
    for (int k = 8; k >= 5; --k, fator /= 10)
        p[k] = QChar(u'0' + char16_t(fator % 10));
    qint64 c = centavos;
    for (int k = 18; k >= 9; --k, c /= 10)
        p[k] = QChar(u'0' + char16_t(c % 10));
    for (int k = 0; k < 25; ++k)
        p[19 + k] = campoLivre[k];

    // General check digit: modulus 11 (weights 2 to 9) over the 43 other digits;
    // 0, 10 and 11 become 1.
    int soma = 0;
    int peso = 2;
    for (int k = 43; k >= 0; --k) {
        if (k == 4)
            continue;
        soma += (p[k].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    const int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    p[4] = QChar(u'0' + char16_t(dv));
    return TCodigoBarras{b};
}

void ConferirCodigoBarras(const TCodigoBarras& codigo)
{
    if (codigo.Codigo.size() != 44)
        throw ErroBoleto(QStringLiteral("O código de barras deve ter exatamente 44 dígitos; \"%1\" tem %2.")
                             .arg(codigo.Codigo)
                             .arg(codigo.Codigo.size()));
    if (!soDigitos(codigo.Codigo))
        throw ErroBoleto(
            QStringLiteral("O código de barras \"%1\" contém caracteres que não são dígitos.").arg(codigo.Codigo));
}

QString MontarLinhaDigitavel(const TCodigoBarras& codigo)
{
    ConferirCodigoBarras(codigo);
    const QString& b = codigo.Codigo;
    QChar campo[11];
    auto montarCampo = [&](std::initializer_list<QStringView> partes) {
        int n = 0;
        for (QStringView parte : partes)
            for (QChar c : parte)
                campo[n++] = c;
        campo[n] = QChar(u'0' + char16_t(Modulo10Numero(QStringView(campo, n))));
        return n + 1;
    };
    const QStringView bv(b);
    QString r;
    r.reserve(54);
    int n = montarCampo({bv.mid(0, 4), bv.mid(19, 5)});
    r.append(campo, 5).append(u'.').append(campo + 5, n - 5).append(u' ');
    n = montarCampo({bv.mid(24, 10)});
    r.append(campo, 5).append(u'.').append(campo + 5, n - 5).append(u' ');
    n = montarCampo({bv.mid(34, 10)});
    r.append(campo, 5).append(u'.').append(campo + 5, n - 5).append(u' ');
    r.append(b[4]).append(u' ').append(bv.mid(5, 14));
    return r;
}

QString PadraoI25(const TCodigoBarras& codigo)
{
    const QString& b = codigo.Codigo;
    if (!soDigitos(b))
        return QStringLiteral("Erro");
    QString digitos = b;
    if (digitos.size() % 2 != 0)
        digitos.prepend(u'0');
    QString r;
    r.reserve(4 + digitos.size() * 5 + 3);
    r.append(u"0000");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        const char* barras = PadraoDigito[digitos[i].unicode() - u'0'];
        const char* espacos = PadraoDigito[digitos[i + 1].unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            r.append(QLatin1Char(barras[k]));
            r.append(QLatin1Char(espacos[k]));
        }
    }
    r.append(u"100");
    return r;
}

QImage ImagemCodigoBarras(const TCodigoBarras& codigo)
{
    const QString padrao = PadraoI25(codigo);
    if (padrao == u"Erro")
        return QImage(0, 50, QImage::Format_RGB32);
    int largura = 0;
    for (QChar c : padrao)
        largura += c == u'1' ? 3 : 1;
    QImage img(largura, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter pintor(&img);
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == u'1' ? 3 : 1;
        if (i % 2 == 0)
            pintor.fillRect(x, 0, w, 50, Qt::black);
        x += w;
    }
    return img;
}
