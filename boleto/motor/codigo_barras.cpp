#include "boleto/motor/codigo_barras.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/rotinas.h"
#include "platform/text/formato.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <array>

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

// The weight of each barcode position in the general check digit: 2 to 9
// from the rightmost position, repeated, skipping position 5 (the digit's own
// place, weight 0).
constexpr std::array<int, 44> PesosDigitoGeral = [] {
    std::array<int, 44> pesos{};
    int peso = 2;
    for (int k = 43; k >= 0; --k) {
        if (k == 4)
            continue;
        pesos[std::size_t(k)] = peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return pesos;
}();

// The sum of the digits of twice a digit (modulus 10 with weight 2).
constexpr int DobroSomado[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// The five elements (narrow 0, wide 1) of each digit.
constexpr const char* PadraoDigito[10] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};

} // namespace

TCodigoBarras MontarCodigoBarras(QStringView codigoBanco, const QDate& vencimento, Currency valor,
                                 QStringView campoLivre)
{
    // The bank code as three digits, formatted in place (no string per title).
    QChar banco[3];
    FormatarCampoEm(banco, codigoBanco, 3, false, u'0');
    const QStringView bancoV(banco, 3);
    if (!soDigitos(bancoV))
        recusar(QStringLiteral("o código do banco \"%1\" não é numérico.").arg(bancoV));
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
                    .arg(bancoV)
                    .arg(campoLivre.size()));
    if (!soDigitos(campoLivre))
        recusar(QStringLiteral("o campo livre do banco %1 (\"%2\") contém caracteres que não são dígitos.")
                    .arg(bancoV, campoLivre));

    // bank(3) currency(1) check(1) factor(4) amount(10) free field(25)
    // Built on the stack, then copied once into the title's string. The
    // general check digit (modulus 11, weights 2 to 9, over the 43 other
    // digits; 0, 10 and 11 become 1) is summed as the digits are placed.
    QChar p[44];
    int soma = 0;
    auto poe = [&p, &soma](int k, char16_t c) {
        p[k] = QChar(c);
        soma += (c - u'0') * PesosDigitoGeral[std::size_t(k)];
    };
    for (int k = 0; k < 3; ++k)
        poe(k, banco[k].unicode());
    poe(3, u'9');
    int fator = FatorVencimentoNumero(vencimento);
    for (int k = 8; k >= 5; --k, fator /= 10)
        poe(k, char16_t(u'0' + fator % 10));
    qint64 c = centavos;
    for (int k = 18; k >= 9; --k, c /= 10)
        poe(k, char16_t(u'0' + c % 10));
    for (int k = 0; k < 25; ++k)
        poe(19 + k, campoLivre[k].unicode());
    const int r = soma % 11;
    const int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    p[4] = QChar(u'0' + char16_t(dv));
    return TCodigoBarras{QString(p, 44)};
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
    const QChar* b = codigo.Codigo.constData();
    // Field 1: bank, currency and free field 1-5 (9 digits); fields 2 and 3:
    // free field 6-15 and 16-25 (10 digits each); each followed by its
    // modulus-10 digit and written with a point after its fifth character.
    // Field 4: the general check digit; field 5: factor and amount. Every
    // character is a digit (checked above), written straight into the 54.
    QString r(54, Qt::Uninitialized);
    QChar* p = r.data();
    auto montarCampo = [&p](const QChar* de, const int* posicoes, int n) {
        QChar campo[11];
        for (int k = 0; k < n; ++k)
            campo[k] = de[posicoes[k]];
        // Weights 2, 1, 2 ... from the rightmost digit.
        int soma = 0;
        for (int k = n - 1; k >= 0; k -= 2)
            soma += DobroSomado[campo[k].unicode() - u'0'];
        for (int k = n - 2; k >= 0; k -= 2)
            soma += campo[k].unicode() - u'0';
        const int resto = soma % 10;
        campo[n] = QChar(char16_t(u'0' + (resto == 0 ? 0 : 10 - resto)));
        for (int k = 0; k < 5; ++k)
            *p++ = campo[k];
        *p++ = u'.';
        for (int k = 5; k <= n; ++k)
            *p++ = campo[k];
        *p++ = u' ';
    };
    static constexpr int Campo1[9] = {0, 1, 2, 3, 19, 20, 21, 22, 23};
    static constexpr int Campo2[10] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    static constexpr int Campo3[10] = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43};
    montarCampo(b, Campo1, 9);
    montarCampo(b, Campo2, 10);
    montarCampo(b, Campo3, 10);
    *p++ = b[4];
    *p++ = u' ';
    for (int k = 5; k < 19; ++k)
        *p++ = b[k];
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
