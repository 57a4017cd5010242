#include "boleto/motor/codigo_barras.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/rotinas.h"
#include "platform/text/formato.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// place, weight 0); four places of weight 0 past the 44 round it up to runs
// of eight.
alignas(16) constexpr std::array<std::int16_t, 48> PesosDigitoGeral = [] {
    std::array<std::int16_t, 48> pesos{};
    int peso = 2;
    for (int k = 43; k >= 0; --k) {
        if (k == 4)
            continue;
        pesos[std::size_t(k)] = std::int16_t(peso);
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
    // The bank code as three digits, formatted in place (no string per title);
    // a registered bank's code already is three digits and is taken as it
    // stands.
    QChar banco[3];
    if (codigoBanco.size() == 3 && soDigitos(codigoBanco))
        banco[0] = codigoBanco[0], banco[1] = codigoBanco[1], banco[2] = codigoBanco[2];
    else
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

    // bank(3) currency(1) check(1) factor(4) amount(10) free field(25)
    // Built on the stack, then copied once into the title's string. The digits
    // are placed first; then one pass of fixed length over the 44 checks the
    // free field's digits and takes the general check digit's sum (modulus 11,
    // weights 2 to 9, over the 43 other digits; 0, 10 and 11 become 1).
    // Four more places past the 44, "0" with weight 0, make six runs of eight.
    alignas(16) char16_t p[48];
    for (int k = 0; k < 3; ++k)
        p[k] = banco[k].unicode();
    p[3] = u'9';
    p[4] = u'0'; // its own place, weight 0
    int fator = FatorVencimentoNumero(vencimento);
    for (int k = 8; k >= 5; --k, fator /= 10)
        p[k] = char16_t(u'0' + fator % 10);
    qint64 c = centavos;
    for (int k = 18; k >= 9; --k, c /= 10)
        p[k] = char16_t(u'0' + c % 10);
    for (int k = 0; k < 25; ++k)
        p[19 + k] = campoLivre[k].unicode();
    for (int k = 44; k < 48; ++k)
        p[k] = u'0';
    // The positions before the free field are digits by construction (the
    // bank's code was checked above): anything else is the free field's.
    bool foraDosDigitos = false;
    int soma = 0;
#if defined(__SSE2__)
    // Eight places at a time: each digit times its weight, added in pairs.
    const __m128i zero = _mm_set1_epi16(short(u'0'));
    const __m128i nove = _mm_set1_epi16(9);
    __m128i fora = _mm_setzero_si128();
    __m128i somas = _mm_setzero_si128();
    for (int k = 0; k < 48; k += 8) {
        const __m128i d = _mm_sub_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(p + k)), zero);
        // Above 9 as an unsigned number (a character below "0" wraps around).
        fora = _mm_or_si128(fora, _mm_subs_epu16(d, nove));
        somas = _mm_add_epi32(
            somas, _mm_madd_epi16(d, _mm_load_si128(reinterpret_cast<const __m128i*>(PesosDigitoGeral.data() + k))));
    }
    foraDosDigitos = _mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) != 0xFFFF;
    somas = _mm_add_epi32(somas, _mm_shuffle_epi32(somas, _MM_SHUFFLE(1, 0, 3, 2)));
    somas = _mm_add_epi32(somas, _mm_shuffle_epi32(somas, _MM_SHUFFLE(2, 3, 0, 1)));
    soma = _mm_cvtsi128_si32(somas);
#else
    for (int k = 0; k < 44; ++k) {
        const unsigned d = unsigned(p[k]) - u'0';
        foraDosDigitos |= d > 9;
        soma += int(d) * PesosDigitoGeral[std::size_t(k)];
    }
#endif
    if (foraDosDigitos)
        recusar(QStringLiteral("o campo livre do banco %1 (\"%2\") contém caracteres que não são dígitos.")
                    .arg(bancoV, campoLivre));
    const int r = soma % 11;
    const int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    p[4] = char16_t(u'0' + dv);
    return TCodigoBarras{QString(reinterpret_cast<const QChar*>(p), 44)};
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
    const QString& c = codigo.Codigo;
    if (c.size() != 44)
        ConferirCodigoBarras(codigo); // refuses it, with the reason
    const char16_t* b = reinterpret_cast<const char16_t*>(c.constData());
    // Every character must be a digit: one pass over the 44 (no branch per
    // character, eight at a time where the processor allows), the refusal
    // naming the code below.
    bool foraDosDigitos = false;
#if defined(__SSE2__)
    {
        const __m128i zero = _mm_set1_epi16(short(u'0'));
        const __m128i nove = _mm_set1_epi16(9);
        __m128i fora = _mm_setzero_si128();
        // Five runs of eight from the start and one ending at the 44th.
        for (int k : {0, 8, 16, 24, 32, 36}) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
            fora = _mm_or_si128(fora, _mm_subs_epu16(_mm_sub_epi16(v, zero), nove));
        }
        foraDosDigitos = _mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) != 0xFFFF;
    }
#else
    for (int k = 0; k < 44; ++k)
        foraDosDigitos |= unsigned(b[k]) - u'0' > 9;
#endif
    if (foraDosDigitos)
        ConferirCodigoBarras(codigo);
    auto d = [b](int k) { return int(b[k]) - u'0'; };
    // Field 1: bank, currency and free field 1-5 (9 digits); fields 2 and 3:
    // free field 6-15 and 16-25 (10 digits each); each followed by its
    // modulus-10 digit (weights 2, 1, 2 ... from the field's rightmost digit,
    // the digits of each product added) and written with a point after its
    // fifth character. Field 4: the general check digit; field 5: factor and
    // amount. The sums are taken over the digits where they lie in the code.
    const int soma1 = DobroSomado[d(0)] + d(1) + DobroSomado[d(2)] + d(3) + DobroSomado[d(19)] + d(20) +
                      DobroSomado[d(21)] + d(22) + DobroSomado[d(23)];
    auto somaDe10 = [&d](int i) {
        int soma = 0;
        for (int k = 0; k < 10; k += 2)
            soma += d(i + k) + DobroSomado[d(i + k + 1)];
        return soma;
    };
    auto digito = [](int soma) { return char16_t(u'0' + (10 - soma % 10) % 10); };
    QString r(54, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(r.data());
    auto copia = [&p, b](int de, int n) {
        for (int k = 0; k < n; ++k)
            *p++ = b[de + k];
    };
    copia(0, 4);
    *p++ = b[19];
    *p++ = u'.';
    copia(20, 4);
    *p++ = digito(soma1);
    *p++ = u' ';
    for (int i : {24, 34}) {
        copia(i, 5);
        *p++ = u'.';
        copia(i + 5, 5);
        *p++ = digito(somaDe10(i));
        *p++ = u' ';
    }
    *p++ = b[4];
    *p++ = u' ';
    copia(5, 14);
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
