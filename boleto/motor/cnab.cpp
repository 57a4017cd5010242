#include "boleto/motor/cnab.h"

#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/cnab_escrita.h"

namespace cnab {

void PercorrerSegmentosTU(const LinhasRetorno& linhas, const std::function<void(const Linha& t, const Linha* u)>& f)
{
    const qsizetype fim = linhas.size() - 2; // the last two lines are trailers
    for (qsizetype i = 2; i < fim; ++i) {
        const Linha t(linhas, i);
        if (t.em(14) != u'T')
            continue;
        if (i + 1 < fim && Linha(linhas, i + 1).em(14) == u'U') {
            const Linha u(linhas, i + 1);
            f(t, &u);
            ++i;
        } else {
            f(t, nullptr);
        }
    }
}

namespace detalhe {

namespace {

// The last `largura` digits of n, zero-filled.
void digitos(QChar* p, int largura, quint64 n)
{
    for (int k = largura - 1; k >= 0; --k) {
        p[k] = QChar(char16_t(u'0' + n % 10));
        n /= 10;
    }
}

} // namespace

void EscreverData(QChar* linha, int inicio, int largura, registro::Formato formato, const registro::Valor& v)
{
    using registro::Formato;
    using registro::Valor;
    if (v.tipo() != Valor::Tipo::Vazio && v.tipo() != Valor::Tipo::Data && v.tipo() != Valor::Tipo::DataHora) {
        registro::detalhe::EscreverCampo(linha, inicio, largura, formato, nullptr, v);
        return;
    }
    QChar* p = linha + (inicio - 1);
    const QDate& d = v.data();
    const int n = formato == Formato::DDMMAA ? 6 : 8;
    if (!d.isValid()) {
        for (int k = 0; k < n; ++k)
            p[k] = u'0';
        return;
    }
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    switch (formato) {
    case Formato::DDMMAA:
        digitos(p, 2, quint64(dia));
        digitos(p + 2, 2, quint64(mes));
        digitos(p + 4, 2, quint64(ano % 100));
        break;
    case Formato::DDMMAAAA:
        digitos(p, 2, quint64(dia));
        digitos(p + 2, 2, quint64(mes));
        digitos(p + 4, 4, quint64(ano));
        break;
    default: // AAAAMMDD
        digitos(p, 4, quint64(ano));
        digitos(p + 4, 2, quint64(mes));
        digitos(p + 6, 2, quint64(dia));
        break;
    }
}

void EscreverValor(QChar* linha, int inicio, int largura, registro::Formato formato, const char* literal,
                   const registro::Valor& v)
{
    using registro::Formato;
    using registro::Valor;
    QChar* p = linha + (inicio - 1);
    switch (formato) {
    case Formato::N:
        if (v.tipo() == Valor::Tipo::Texto) {
            FormatarEm(p, v.texto(), largura, false, u'0');
            return;
        }
        if (v.tipo() == Valor::Tipo::Inteiro && v.inteiro() >= 0) {
            digitos(p, largura, quint64(v.inteiro())); // its last digits, as the toolkit keeps them
            return;
        }
        break;
    case Formato::A:
        if (v.tipo() == Valor::Tipo::Texto) {
            registro::FormatarCampoEm(p, v.texto(), largura, true, u' ');
            return;
        }
        break;
    case Formato::Centavos:
        if (v.tipo() == Valor::Tipo::Dinheiro) {
            const qint64 centavos = v.dinheiro().centavos();
            quint64 resto = quint64(centavos);
            for (int k = 0; k < largura; ++k)
                resto /= 10;
            if (centavos >= 0 && resto == 0) {
                digitos(p, largura, quint64(centavos));
                return;
            }
        }
        break;
    default:
        break;
    }
    // Any other field, and every value the toolkit refuses (of another type,
    // an amount negative or too large), with its own message.
    registro::detalhe::EscreverCampo(linha, inicio, largura, formato, literal, v);
}

} // namespace detalhe

} // namespace cnab
