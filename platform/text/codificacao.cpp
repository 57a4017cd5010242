#include "platform/text/codificacao.h"

#include "platform/text/win1252.h"

namespace codificacao {

ErroCodificacao::ErroCodificacao(int linha, const QString& motivo)
    : std::runtime_error(QStringLiteral("linha %1: %2").arg(linha).arg(motivo).toStdString()), m_linha(linha),
      m_motivo(motivo)
{}

namespace {

const QString regravar = QStringLiteral("grave-o de novo como UTF-8 ou como ANSI (Windows-1252) e importe outra vez");

int linhaDe(QByteArrayView bytes, qsizetype posicao)
{
    int linha = 1;
    for (qsizetype i = 0; i < posicao && i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ++linha;
    return linha;
}

// The length of the valid UTF-8 sequence starting at `i` (1 for ASCII), or 0
// when the bytes there are not one (overlong forms, surrogates and code points
// past U+10FFFF included).
int sequenciaUtf8(QByteArrayView b, qsizetype i)
{
    auto byte = [&](qsizetype k) -> int { return k < b.size() ? static_cast<unsigned char>(b[k]) : -1; };
    auto entre = [](int v, int de, int ate) { return v >= de && v <= ate; };
    const int c = byte(i);
    if (c < 0x80)
        return 1;
    if (entre(c, 0xC2, 0xDF))
        return entre(byte(i + 1), 0x80, 0xBF) ? 2 : 0;
    if (entre(c, 0xE0, 0xEF)) {
        const int menor = c == 0xE0 ? 0xA0 : 0x80;
        const int maior = c == 0xED ? 0x9F : 0xBF;
        return entre(byte(i + 1), menor, maior) && entre(byte(i + 2), 0x80, 0xBF) ? 3 : 0;
    }
    if (entre(c, 0xF0, 0xF4)) {
        const int menor = c == 0xF0 ? 0x90 : 0x80;
        const int maior = c == 0xF4 ? 0x8F : 0xBF;
        return entre(byte(i + 1), menor, maior) && entre(byte(i + 2), 0x80, 0xBF) && entre(byte(i + 3), 0x80, 0xBF) ? 4
                                                                                                                    : 0;
    }
    return 0;
}

struct Exame {
    qsizetype primeiroInvalido = -1;  // the first byte that is not UTF-8
    qsizetype primeiroCaractere = -1; // the first valid UTF-8 character past ASCII
    int tamanhoCaractere = 0;
    qsizetype nulo = -1;         // the first NUL byte
    qsizetype naoAtribuido = -1; // the first byte, out of UTF-8, that Windows-1252 leaves unassigned
};

Exame examinar(QByteArrayView b)
{
    Exame e;
    qsizetype i = 0;
    while (i < b.size()) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c == 0 && e.nulo < 0)
            e.nulo = i;
        const int n = sequenciaUtf8(b, i);
        if (n == 0) {
            if (e.primeiroInvalido < 0)
                e.primeiroInvalido = i;
            if ((c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) && e.naoAtribuido < 0)
                e.naoAtribuido = i;
            ++i;
            continue;
        }
        if (n > 1 && e.primeiroCaractere < 0) {
            e.primeiroCaractere = i;
            e.tamanhoCaractere = n;
        }
        i += n;
    }
    return e;
}

QString hexa(QByteArrayView b, qsizetype i)
{
    return QStringLiteral("%1").arg(int(static_cast<unsigned char>(b[i])), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TextoLido lerTextoImportado(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw ErroCodificacao(1, QStringLiteral("o arquivo está gravado em UTF-16 (começa com a marca FF FE ou FE FF), "
                                                "que não pode ser importado; ") +
                                     regravar);

    const QByteArrayView marca("\xEF\xBB\xBF");
    const bool comMarca = bytes.startsWith(marca);
    const Exame e = examinar(bytes);

    if (e.nulo >= 0)
        throw ErroCodificacao(linhaDe(bytes, e.nulo),
                              QStringLiteral("a linha traz o caractere de controle (código 0), um byte nulo que nenhum "
                                             "texto traz: o arquivo não é UTF-8 nem ANSI (talvez esteja em UTF-16 "
                                             "ou seja de outro tipo); ") +
                                  regravar);

    if (e.primeiroInvalido < 0) {
        const QByteArrayView corpo = comMarca ? bytes.sliced(marca.size()) : bytes;
        return {QString::fromUtf8(corpo), Codificacao::Utf8};
    }

    const int linha = linhaDe(bytes, e.primeiroInvalido);
    if (comMarca)
        throw ErroCodificacao(linha, QStringLiteral("o arquivo começa com a marca de texto UTF-8 (BOM, bytes EF BB "
                                                    "BF), mas esta linha não é texto UTF-8 válido (byte %1); ")
                                             .arg(hexa(bytes, e.primeiroInvalido)) +
                                         regravar);
    if (e.naoAtribuido >= 0)
        throw ErroCodificacao(linhaDe(bytes, e.naoAtribuido),
                              QStringLiteral("o byte %1 desta linha não é texto UTF-8 nem ANSI (Windows-1252); ")
                                      .arg(hexa(bytes, e.naoAtribuido)) +
                                  regravar);
    if (e.primeiroCaractere >= 0) {
        const int linhaUtf8 = linhaDe(bytes, e.primeiroCaractere);
        const QString caractere = QString::fromUtf8(bytes.sliced(e.primeiroCaractere, e.tamanhoCaractere));
        const QString onde =
            linhaUtf8 == linha ? QStringLiteral("nela mesma") : QStringLiteral("na linha %1").arg(linhaUtf8);
        throw ErroCodificacao(linha, QStringLiteral("o arquivo mistura duas codificações: esta linha não é texto "
                                                    "UTF-8 (byte %1), mas há texto em UTF-8 (\"%2\") %3; ")
                                             .arg(hexa(bytes, e.primeiroInvalido), caractere, onde) +
                                         regravar);
    }
    return {win1252::decodificar(bytes), Codificacao::Windows1252};
}

} // namespace codificacao
