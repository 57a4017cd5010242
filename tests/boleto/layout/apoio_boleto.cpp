#include "tests/boleto/layout/apoio_boleto.h"

#include "boleto/layout/desenho_boleto.h"
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/motor/codigo_barras.h"

#include "tests/boleto/motor/titulos_teste.h"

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
        if (f.pagina == valor.pagina && f.caixa.bottom() <= valor.caixa.top() + 0.5 &&
            f.caixa.bottom() >= valor.caixa.top() - 12)
            linha = std::max(linha, f.caixa.bottom());
    if (linha < 0)
        return {};
    const Frase* melhor = nullptr;
    for (const Frase& f : fs)
        if (f.pagina == valor.pagina && std::abs(f.caixa.bottom() - linha) <= 1.0 &&
            f.caixa.left() <= valor.caixa.left() + 0.5 && (!melhor || f.caixa.left() > melhor->caixa.left()))
            melhor = &f;
    return melhor ? melhor->texto : QString();
}

QString anterior(const std::vector<Frase>& fs, const Frase& valor)
{
    const Frase* melhor = nullptr;
    for (const Frase& f : fs)
        if (f.pagina == valor.pagina && std::abs(f.caixa.center().y() - valor.caixa.center().y()) <= 3.0 &&
            f.caixa.right() <= valor.caixa.left() && (!melhor || f.caixa.right() > melhor->caixa.right()))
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

namespace {

// The phrases on the nearest line below `f`.
QStringList linhaAbaixo(const std::vector<frases::Frase>& fs, const frases::Frase& f)
{
    qreal topo = 1e9;
    for (const frases::Frase& g : fs)
        if (g.pagina == f.pagina && g.caixa.top() > f.caixa.bottom())
            topo = std::min(topo, g.caixa.top());
    QStringList r;
    for (const frases::Frase& g : fs)
        if (g.pagina == f.pagina && std::abs(g.caixa.top() - topo) < 3)
            r << g.texto;
    return r;
}

} // namespace

void conferirPaginaDoBoleto(const QString& pdf, const TTitulo& titulo, const QString& pastaTemp)
{
    TTitulo copia = titulo;
    TLayoutBoleto l;
    PreencherLayout(copia, l);
    const TCodigoBarras cb = copia.MontarCodigoBarras();
    ASSERT_EQ(cb.Codigo.size(), 44);
    EXPECT_EQ(apoio::decodificarBarras(pdf, 1, pastaTemp), QStringList{QStringLiteral("I2/5:") + cb.Codigo});

    const QStringList paginas = apoio::paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1) << "the three parts fit one sheet";
    const auto fs = frases::ler(pdf);

    // The digitable line at the top right of the payer's receipt and of the slip.
    const auto linhas = frases::todas(fs, MontarLinhaDigitavel(cb));
    ASSERT_EQ(linhas.size(), 2u);
    for (const auto& f : linhas)
        EXPECT_NEAR(f.caixa.right(), (desenho_boleto::MargemEsquerda + desenho_boleto::LarguraParte) * 0.75, 3);
    EXPECT_TRUE(linhaAbaixo(fs, linhas[0]).contains(QStringLiteral("Beneficiário")));
    EXPECT_TRUE(linhaAbaixo(fs, linhas[1]).contains(QStringLiteral("Local de Pagamento")));

    // Each value under its caption, in the delivery receipt, the payer's receipt and the slip.
    const auto tres = [](const QString& s) { return QStringList{s, s, s}; };
    const auto duas = [](const QString& s) { return QStringList{s, s}; };
    EXPECT_EQ(frases::legendasDe(fs, l.txtDataVencimento1), tres(QStringLiteral("Vencimento")));
    EXPECT_EQ(frases::legendasDe(fs, l.txtValorDocumento1),
              (QStringList{QStringLiteral("Valor do Documento"), QStringLiteral("( = ) Valor do Documento"),
                           QStringLiteral("( = ) Valor do Documento")}));
    EXPECT_EQ(frases::legendasDe(fs, l.txtNomeCedente1),
              (QStringList{QStringLiteral("Cedente"), QStringLiteral("Beneficiário"), QStringLiteral("Beneficiário")}));
    EXPECT_EQ(frases::legendasDe(fs, l.RLLabel10), duas(QStringLiteral("CPF/CNPJ")));
    EXPECT_EQ(frases::legendasDe(fs, l.RLLabel19),
              QStringList{QStringLiteral("Endereço Beneficiário / Sacador Avalista")});
    const QString nn = QStringLiteral("Nosso Número");
    EXPECT_EQ(frases::legendasDe(fs, l.txtNossoNumero1), (QStringList{nn, nn, QStringLiteral("Código de Baixa"), nn}))
        << "the write-off code of the receipt is the nosso número too";
    EXPECT_EQ(frases::legendasDe(fs, l.txtCodigoCedente1),
              (QStringList{QStringLiteral("Agência/Código Cedente"), QStringLiteral("Agência / Código Beneficiário"),
                           QStringLiteral("Agência / Código Beneficiário")}));
    EXPECT_EQ(frases::legendasDe(fs, l.txtLocalPagamento1), duas(QStringLiteral("Local de Pagamento")));
    EXPECT_EQ(frases::legendasDe(fs, QStringLiteral("RC")), duas(QStringLiteral("Espécie Doc.")));
    EXPECT_EQ(frases::legendasDe(fs, l.txtDataProcessamento1), tres(QStringLiteral("Data do Processamento")));
    // (a bank may pad its portfolio with blanks; the page shows the characters)
    EXPECT_EQ(frases::legendasDe(fs, l.txtCarteira2.trimmed()), duas(QStringLiteral("Carteira")));

    // The payer: under "Sacado" on the delivery receipt, after "Pagador:" on the other two.
    const auto pagador = frases::todas(fs, l.txtNomeSacado1);
    ASSERT_EQ(pagador.size(), 3u);
    EXPECT_EQ(frases::legendaAcima(fs, pagador[0]), QStringLiteral("Sacado"));
    EXPECT_EQ(frases::anterior(fs, pagador[1]), QStringLiteral("Pagador:"));
    EXPECT_EQ(frases::anterior(fs, pagador[2]), QStringLiteral("Pagador:"));
    const auto documento = frases::todas(fs, l.txtCpfCnpjSacado2);
    ASSERT_EQ(documento.size(), 2u);
    for (const auto& f : documento)
        EXPECT_EQ(frases::anterior(fs, f), QStringLiteral("CPF / CNPJ"));
    if (!l.txtSacadorAvalista2.isEmpty()) {
        const auto avalista = frases::todas(fs, l.txtSacadorAvalista2);
        ASSERT_EQ(avalista.size(), 2u);
        for (const auto& f : avalista)
            EXPECT_EQ(frases::anterior(fs, f), QStringLiteral("Sacador/Avalista:"));
    }

    // Instructions inside the slip's instruction box, in their order.
    const QString texto = apoio::compactar(paginas[0]);
    qsizetype pos = texto.indexOf(QStringLiteral(
        "Instruções de responsabilidade do Beneficiário. Qualquer dúvida sobre este boleto, contate o Beneficiário."));
    EXPECT_GE(pos, 0);
    for (const QString& linha : l.txtInstrucoes3) {
        const qsizetype p = texto.indexOf(apoio::compactar(linha), pos);
        EXPECT_GT(p, pos) << linha.toStdString();
        pos = std::max(pos, p);
    }
    EXPECT_GT(texto.indexOf(QStringLiteral("Autenticação Mecânica - Ficha de Compensação")), pos);
    EXPECT_EQ(texto.count(apoio::compactar(l.txtEnderecoSacado2)), 2);
    EXPECT_EQ(texto.count(apoio::compactar(l.txtCidadeSacado2)), 2);
    if (!l.txtReferencia2.isEmpty()) {
        EXPECT_FALSE(texto.contains(l.txtReferencia2)) << "the reference fields are hidden";
    }
    EXPECT_EQ(texto.count(l.txtNumeroBanco1), 3);
}
