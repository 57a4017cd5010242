#include "boleto/motor/rotinas.h"

#include "boleto/motor/erro_boleto.h"
#include "platform/text/formato.h"
#include "platform/text/registro_valor.h"

#include <array>
#include <vector>

namespace {

[[noreturn]] void recusarNaoDigito(QStringView texto, qsizetype i)
{
    throw ErroBoleto(QStringLiteral("O texto \"%1\" não é numérico: o caractere \"%2\" na posição %3 não é um dígito.")
                         .arg(texto.toString(), QString(texto[i]))
                         .arg(i + 1));
}

inline int digito(QStringView texto, qsizetype i)
{
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9')
        recusarNaoDigito(texto, i);
    return c - u'0';
}

} // namespace

int FatorVencimentoNumero(const QDate& vencimento)
{
    if (!vencimento.isValid())
        return 0;
    const qint64 dias = DataBaseFatorVencimento.daysTo(vencimento);
    if (dias < 0)
        throw ErroBoleto(QStringLiteral("A data de vencimento %1 é anterior a %2, início do fator de vencimento.")
                             .arg(formato::data(vencimento), formato::data(DataBaseFatorVencimento)));
    if (dias <= 9999)
        return int(dias);
    return int(1000 + (dias - 10000) % 9000);
}

QString FatorVencimento(const QDate& vencimento)
{
    return QString::number(FatorVencimentoNumero(vencimento));
}

int Modulo10Numero(QStringView digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digito(digitos, i) * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

QString Modulo10(QStringView digitos)
{
    return QString::number(Modulo10Numero(digitos));
}

int Modulo11Resto(QStringView digitos, int base)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digito(digitos, i) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    return soma % 11;
}

int Modulo11Resto(QStringView digitos, std::initializer_list<int> pesos)
{
    int soma = 0;
    const int* peso = pesos.begin();
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digito(digitos, i) * *peso;
        if (++peso == pesos.end())
            peso = pesos.begin();
    }
    return soma % 11;
}

int Modulo11Numero(QStringView digitos, int base, bool resto)
{
    const int r = Modulo11Resto(digitos, base);
    if (resto)
        return r;
    return (r == 0 || r == 1) ? 0 : 11 - r;
}

QString Modulo11(QStringView digitos, int base, bool resto)
{
    return QString::number(Modulo11Numero(digitos, base, resto));
}

QString FormatarCampo(QStringView texto, int largura, bool esquerda, QChar preenchimento)
{
    if (largura <= 0)
        return {};
    QString r(largura, Qt::Uninitialized);
    FormatarCampoEm(r.data(), texto, largura, esquerda, preenchimento);
    return r;
}

QString AplicarMascara(QStringView mascara, QStringView valor)
{
    // Sections: the mask, the save-literals flag, the blank character.
    struct Elemento {
        bool posicao; // takes a character of the value
        QChar literal;
        int caixa; // 1 upper, -1 lower, 0 as it comes
    };
    std::vector<Elemento> elementos;
    bool daDireita = false;
    int caixa = 0;
    qsizetype i = 0;
    for (; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u';')
            break;
        if (c == u'\\') {
            if (i + 1 < mascara.size())
                elementos.push_back({false, mascara[++i], 0});
            continue;
        }
        if (c == u'!') {
            daDireita = true;
            continue;
        }
        if (c == u'>') {
            if (i + 1 < mascara.size() && mascara[i + 1] == u'<') {
                ++i;
                caixa = 0;
            } else {
                caixa = 1;
            }
            continue;
        }
        if (c == u'<') {
            caixa = -1;
            continue;
        }
        switch (c.unicode()) {
        case u'0':
        case u'9':
        case u'#':
        case u'L':
        case u'l':
        case u'A':
        case u'a':
        case u'C':
        case u'c':
            elementos.push_back({true, QChar(), caixa});
            break;
        default:
            elementos.push_back({false, c, 0});
        }
    }
    bool salvaLiterais = true;
    QChar branco = u'_';
    if (i < mascara.size()) {
        const QStringView resto = mascara.mid(i + 1);
        const qsizetype pv = resto.indexOf(u';');
        const QStringView secao2 = pv < 0 ? resto : resto.left(pv);
        salvaLiterais = !(secao2.size() == 1 && secao2[0] == u'0');
        if (pv >= 0 && pv + 1 < resto.size())
            branco = resto[pv + 1];
    }

    // The value characters that fill positions: with saved literals the value
    // carries the literals at their places and they are passed over.
    QString chars;
    if (salvaLiterais) {
        qsizetype v = 0;
        for (const auto& e : elementos) {
            if (v >= valor.size())
                break;
            if (e.posicao)
                chars.append(valor[v]);
            ++v;
        }
    } else {
        chars = valor.toString();
    }
    qsizetype posicoes = 0;
    for (const auto& e : elementos)
        posicoes += e.posicao ? 1 : 0;

    // Index of the first value character for the first position.
    qsizetype proximo = daDireita ? chars.size() - posicoes : 0;
    QString r;
    r.reserve(qsizetype(elementos.size()));
    for (const auto& e : elementos) {
        if (!e.posicao) {
            r.append(e.literal);
            continue;
        }
        QChar c = branco;
        if (proximo >= 0 && proximo < chars.size()) {
            c = chars[proximo];
            if (e.caixa > 0)
                c = c.toUpper();
            else if (e.caixa < 0)
                c = c.toLower();
        }
        ++proximo;
        r.append(c);
    }
    return r;
}
