#include "platform/text/registro_fixo.h"

#include "platform/text/formato.h"

#include <array>
#include <stdexcept>

namespace registro {

namespace {

QString posicoes(int inicio, int largura)
{
    return QStringLiteral("posições %1 a %2").arg(inicio).arg(inicio + largura - 1);
}

[[noreturn]] void tipoIncompativel(int inicio, int largura)
{
    throw std::logic_error(QStringLiteral("valor de tipo incompatível com o formato do campo das %1")
                               .arg(posicoes(inicio, largura))
                               .toStdString());
}

// Writes the non-negative number n in `largura` digits, zero-filled, keeping
// its rightmost digits. Returns false when n has more digits than fit.
bool digitos(QChar* p, int largura, quint64 n)
{
    for (int k = largura - 1; k >= 0; --k) {
        p[k] = QChar(u'0' + char16_t(n % 10));
        n /= 10;
    }
    return n == 0;
}

void escreverData(QChar* p, Formato formato, const QDate& d)
{
    const int largura = (formato == Formato::DDMMAA) ? 6 : 8;
    if (!d.isValid()) {
        for (int k = 0; k < largura; ++k)
            p[k] = u'0';
        return;
    }
    switch (formato) {
    case Formato::DDMMAA:
        digitos(p, 2, quint64(d.day()));
        digitos(p + 2, 2, quint64(d.month()));
        digitos(p + 4, 2, quint64(d.year() % 100));
        break;
    case Formato::DDMMAAAA:
        digitos(p, 2, quint64(d.day()));
        digitos(p + 2, 2, quint64(d.month()));
        digitos(p + 4, 4, quint64(d.year()));
        break;
    default: // AAAAMMDD
        digitos(p, 4, quint64(d.year()));
        digitos(p + 4, 2, quint64(d.month()));
        digitos(p + 6, 2, quint64(d.day()));
        break;
    }
}

// FormatarCampoEm's character table, indexed by the character code (0-255): the
// character upper-cased and, when it is not one of the 94 allowed, folded to its
// base letter or blanked. Characters above 255 are all blanks.
constexpr std::array<char16_t, 256> montarTabela()
{
    std::array<char16_t, 256> t{};
    constexpr char16_t sinais[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (int c = 0; c < 256; ++c) {
        int u = c;
        if (u >= 'a' && u <= 'z')
            u -= 32;
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
            u -= 32;
        char16_t r = u' ';
        if (u == ' ' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')) {
            r = char16_t(u);
        } else if (u < 0x80) {
            for (char16_t s : sinais)
                if (s && s == u)
                    r = char16_t(u);
        } else if (u >= 0xC0 && u <= 0xC4) {
            r = u'A';
        } else if (u == 0xC7) {
            r = u'C';
        } else if (u >= 0xC8 && u <= 0xCB) {
            r = u'E';
        } else if (u >= 0xCC && u <= 0xCF) {
            r = u'I';
        } else if (u == 0xD1) {
            r = u'N';
        } else if (u >= 0xD2 && u <= 0xD6) {
            r = u'O';
        } else if (u >= 0xD9 && u <= 0xDC) {
            r = u'U';
        }
        t[c] = r;
    }
    return t;
}

constexpr std::array<char16_t, 256> Tabela = montarTabela();

inline char16_t dobrar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 256 ? Tabela[u] : u' ';
}

} // namespace

void FormatarCampoEm(QChar* destino, QStringView texto, int largura, bool esquerda, QChar preenchimento)
{
    char16_t fill = preenchimento.unicode();
    if (fill >= u'a' && fill <= u'z')
        fill = char16_t(fill - 32);
    else if (!((fill >= u'0' && fill <= u'9') || (fill >= u'A' && fill <= u'Z')))
        fill = u' ';

    qsizetype ini = 0;
    qsizetype fim = texto.size();
    while (ini < fim && texto[ini].unicode() <= u' ')
        ++ini;
    while (fim > ini && texto[fim - 1].unicode() <= u' ')
        --fim;
    const qsizetype n = fim - ini;
    if (largura <= 0)
        return;
    if (n >= largura) {
        const qsizetype de = esquerda ? ini : fim - largura;
        for (int k = 0; k < largura; ++k)
            destino[k] = QChar(dobrar(texto[de + k]));
        return;
    }
    const int falta = largura - int(n);
    QChar* p = destino;
    if (!esquerda)
        for (int k = 0; k < falta; ++k)
            *p++ = QChar(fill);
    for (qsizetype k = ini; k < fim; ++k)
        *p++ = QChar(dobrar(texto[k]));
    if (esquerda)
        for (int k = 0; k < falta; ++k)
            *p++ = QChar(fill);
}

namespace detalhe {

void EscreverCampo(QChar* linha, int inicio, int largura, Formato formato, const char* literal, const Valor& v)
{
    QChar* p = linha + (inicio - 1);
    const Valor::Tipo tipo = v.tipo();
    switch (formato) {
    case Formato::Literal:
        for (int k = 0; k < largura; ++k)
            p[k] = QLatin1Char(literal[k]);
        return;
    case Formato::Texto: {
        if (tipo != Valor::Tipo::Vazio && tipo != Valor::Tipo::Texto)
            tipoIncompativel(inicio, largura);
        const QString& t = v.texto();
        for (int k = 0; k < largura; ++k)
            p[k] = k < t.size() ? t[k] : QChar(u' ');
        return;
    }
    case Formato::N:
    case Formato::NEsquerda:
    case Formato::A:
    case Formato::ADireita: {
        const bool esquerda = formato == Formato::NEsquerda || formato == Formato::A;
        const QChar fill = (formato == Formato::N || formato == Formato::NEsquerda) ? u'0' : u' ';
        if (tipo == Valor::Tipo::Vazio) {
            for (int k = 0; k < largura; ++k)
                p[k] = fill;
        } else if (tipo == Valor::Tipo::Texto) {
            FormatarCampoEm(p, v.texto(), largura, esquerda, fill);
        } else if (tipo == Valor::Tipo::Inteiro) {
            if (formato == Formato::N && v.inteiro() >= 0)
                digitos(p, largura, quint64(v.inteiro()));
            else
                FormatarCampoEm(p, QString::number(v.inteiro()), largura, esquerda, fill);
        } else {
            tipoIncompativel(inicio, largura);
        }
        return;
    }
    case Formato::DDMMAA:
    case Formato::DDMMAAAA:
    case Formato::AAAAMMDD:
        if (tipo != Valor::Tipo::Vazio && tipo != Valor::Tipo::Data && tipo != Valor::Tipo::DataHora)
            tipoIncompativel(inicio, largura);
        escreverData(p, formato, v.data());
        return;
    case Formato::HHMMSS: {
        if (tipo != Valor::Tipo::Vazio && tipo != Valor::Tipo::Hora && tipo != Valor::Tipo::DataHora)
            tipoIncompativel(inicio, largura);
        const QTime h = v.hora();
        digitos(p, 2, h.isValid() ? quint64(h.hour()) : 0);
        digitos(p + 2, 2, h.isValid() ? quint64(h.minute()) : 0);
        digitos(p + 4, 2, h.isValid() ? quint64(h.second()) : 0);
        return;
    }
    case Formato::Centavos: {
        if (tipo != Valor::Tipo::Vazio && tipo != Valor::Tipo::Dinheiro)
            tipoIncompativel(inicio, largura);
        const qint64 centavos = v.dinheiro().centavos();
        if (centavos < 0)
            throw Erro(QStringLiteral("O valor %1 é negativo e não pode ser escrito no campo das %2.")
                           .arg(formato::reais(v.dinheiro()), posicoes(inicio, largura)));
        if (!digitos(p, largura, quint64(centavos)))
            throw Erro(QStringLiteral("O valor %1 não cabe no campo das %2.")
                           .arg(formato::reais(v.dinheiro()), posicoes(inicio, largura)));
        return;
    }
    }
}

} // namespace detalhe

LinhaFixa& LinhaFixa::campo(int inicio, int largura, Formato formato, const Valor& valor)
{
    if (inicio < 1 || largura < 1 || inicio + largura - 1 > m_texto.size())
        throw std::logic_error("campo fora da linha");
    if (formato == Formato::Literal)
        return poe(inicio, valor.texto().left(largura));
    detalhe::EscreverCampo(m_texto.data(), inicio, largura, formato, nullptr, valor);
    return *this;
}

LinhaFixa& LinhaFixa::poe(int inicio, QStringView texto)
{
    if (inicio < 1 || inicio + texto.size() - 1 > m_texto.size())
        throw std::logic_error("texto fora da linha");
    QChar* p = m_texto.data() + (inicio - 1);
    for (QChar c : texto)
        *p++ = c;
    return *this;
}

// ----- reading -----

bool Lido::emBranco() const
{
    for (QChar c : m_bruto)
        if (c != u' ')
            return false;
    return true;
}

bool Lido::vazio() const
{
    for (QChar c : m_bruto)
        if (c != u' ' && c != u'0')
            return false;
    return true;
}

void Lido::recusar(const QString& motivo) const
{
    throw ErroLeitura(m_linha, m_inicio, motivo);
}

qint64 Lido::inteiro() const
{
    const QStringView t = m_bruto.trimmed();
    if (t.isEmpty())
        recusar(QStringLiteral("o campo numérico está em branco"));
    if (t.size() > 18)
        recusar(QStringLiteral("\"%1\" é um número grande demais").arg(t.toString()));
    qint64 n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            recusar(QStringLiteral("\"%1\" não é um número").arg(m_bruto.toString()));
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

Currency Lido::valor() const
{
    return Currency::fromCentavos(inteiro());
}

Currency Lido::valorOuZero() const
{
    return emBranco() ? Currency() : valor();
}

QDate Lido::data(SeculoAno seculo) const
{
    if (vazio())
        return {};
    auto numero = [this](int de, int n) {
        int r = 0;
        for (int k = de; k < de + n; ++k) {
            const QChar c = m_bruto[k];
            if (c < u'0' || c > u'9')
                recusar(QStringLiteral("\"%1\" não é uma data").arg(m_bruto.toString()));
            r = r * 10 + (c.unicode() - u'0');
        }
        return r;
    };
    int dia = 0, mes = 0, ano = 0;
    switch (m_formato) {
    case Formato::DDMMAA:
        if (m_bruto.size() != 6)
            break;
        dia = numero(0, 2);
        mes = numero(2, 2);
        ano = numero(4, 2);
        ano += (seculo == SeculoAno::Pivo69 && ano > 69) ? 1900 : 2000;
        break;
    case Formato::DDMMAAAA:
        if (m_bruto.size() != 8)
            break;
        dia = numero(0, 2);
        mes = numero(2, 2);
        ano = numero(4, 4);
        break;
    case Formato::AAAAMMDD:
        if (m_bruto.size() != 8)
            break;
        ano = numero(0, 4);
        mes = numero(4, 2);
        dia = numero(6, 2);
        break;
    default:
        throw std::logic_error("campo sem formato de data");
    }
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        recusar(QStringLiteral("\"%1\" não é uma data válida").arg(m_bruto.toString()));
    return d;
}

QTime Lido::hora() const
{
    if (vazio())
        return {};
    if (m_formato != Formato::HHMMSS)
        throw std::logic_error("campo sem formato de hora");
    const QString t = m_bruto.toString();
    bool ok = t.size() == 6;
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    const QTime h = ok ? QTime(t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt()) : QTime();
    if (!h.isValid())
        recusar(QStringLiteral("\"%1\" não é uma hora válida").arg(t));
    return h;
}

QStringView Linha::trecho(int inicio, int largura) const
{
    if (inicio < 1 || inicio + largura - 1 > m_texto.size())
        throw ErroLeitura(m_numero, inicio,
                          QStringLiteral("a linha tem %1 caracteres e o campo ocupa as %2")
                              .arg(m_texto.size())
                              .arg(posicoes(inicio, largura)));
    return m_texto.mid(inicio - 1, largura);
}

QChar Linha::em(int posicao) const
{
    return (posicao >= 1 && posicao <= m_texto.size()) ? m_texto[posicao - 1] : QChar();
}

bool Linha::contem(int inicio, QStringView esperado) const
{
    return inicio >= 1 && inicio - 1 + esperado.size() <= m_texto.size() &&
           m_texto.mid(inicio - 1, esperado.size()) == esperado;
}

Lido Linha::campo(int inicio, int largura, Formato formato) const
{
    return Lido(trecho(inicio, largura), formato, m_numero, inicio);
}

} // namespace registro
