#include "tests/billing_layout/apoio_boleto.h"

#include "tests/billing_motor/titulos_teste.h"

#include <algorithm>
#include <cmath>

TTitulo tituloCompleto(const QString& codigo, int n)
{
    TTitulo t = tituloDeTeste(n, codigo);
    t.Cedente.Endereco.Rua = QStringLiteral("Av. Brasil, 1500");
    t.Cedente.Endereco.Bairro = QStringLiteral("Jardim América");
    t.Cedente.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Cedente.Endereco.Estado = "SP";
    t.Sacado.SacadorAvalista = QStringLiteral("Maria Proprietária");
    t.Referencia = QStringLiteral("REF-OCULTA-%1").arg(n);
    t.Instrucoes = QStringList{QStringLiteral("Aluguel de março de 2024."),
                               QStringLiteral("Não receber após 30 dias do vencimento.")};
    t.ValorMoraJuros = Currency::fromCentavos(123);
    t.DataMoraJuros = QDate(2024, 3, 11);
    return t;
}

namespace frases {

std::vector<Frase> ler(const QString& pdf)
{
    std::vector<apoio::Palavra> ps = apoio::palavrasPdf(pdf);
    std::sort(ps.begin(), ps.end(), [](const apoio::Palavra& a, const apoio::Palavra& b) {
        if (a.pagina != b.pagina)
            return a.pagina < b.pagina;
        if (a.caixa.bottom() != b.caixa.bottom())
            return a.caixa.bottom() < b.caixa.bottom();
        return a.caixa.left() < b.caixa.left();
    });
    std::vector<Frase> r;
    for (const apoio::Palavra& p : ps) {
        if (!r.empty()) {
            Frase& f = r.back();
            const bool mesmaLinha = f.pagina == p.pagina && std::abs(f.caixa.bottom() - p.caixa.bottom()) <= 1.0;
            // A blank is about a quarter of the font's height; boxes are farther apart.
            const qreal vao = p.caixa.left() - f.caixa.right();
            if (mesmaLinha && vao < 0.45 * p.caixa.height() && vao >= -0.5) {
                f.texto += u' ' + p.texto;
                f.caixa = f.caixa.united(p.caixa);
                continue;
            }
        }
        r.push_back({p.texto, p.caixa, p.pagina});
    }
    return r;
}

std::vector<Frase> todas(const std::vector<Frase>& fs, const QString& texto)
{
    std::vector<Frase> r;
    for (const Frase& f : fs)
        if (f.texto == texto)
            r.push_back(f);
    return r;
}

QString legendaAcima(const std::vector<Frase>& fs, const Frase& valor)
{
    // The caption's line: the lowest line ending above the value, within 12 points.
    qreal linha = -1;
    for (const Frase& f : fs)
        if (f.pagina == valor.pagina && f.caixa.bottom() <= valor.caixa.top() + 0.5
            && f.caixa.bottom() >= valor.caixa.top() - 12)
            linha = std::max(linha, f.caixa.bottom());
    if (linha < 0)
        return {};
    const Frase* melhor = nullptr;
    for (const Frase& f : fs)
        if (f.pagina == valor.pagina && std::abs(f.caixa.bottom() - linha) <= 1.0
            && f.caixa.left() <= valor.caixa.left() + 0.5 && (!melhor || f.caixa.left() > melhor->caixa.left()))
            melhor = &f;
    return melhor ? melhor->texto : QString();
}

QString anterior(const std::vector<Frase>& fs, const Frase& valor)
{
    const Frase* melhor = nullptr;
    for (const Frase& f : fs)
        if (f.pagina == valor.pagina && std::abs(f.caixa.center().y() - valor.caixa.center().y()) <= 3.0
            && f.caixa.right() <= valor.caixa.left() && (!melhor || f.caixa.right() > melhor->caixa.right()))
            melhor = &f;
    return melhor ? melhor->texto : QString();
}

QStringList legendasDe(const std::vector<Frase>& fs, const QString& valor)
{
    QStringList r;
    for (const Frase& f : todas(fs, valor))
        r << legendaAcima(fs, f);
    return r;
}

} // namespace frases
