#include "rentals/alugueis/alugueis_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/cabecalho_empresa.h"
#include "platform/report/relatorio.h"
#include "platform/text/currency.h"
#include "rentals/caixa/caixa_relatorios.h"

#include <cmath>

namespace alugueis {

using namespace relatorio;
namespace A = campos::Alugueis;

namespace {

const Fonte Normal8(QStringLiteral("Arial"), 8);
const Fonte Negrito8(QStringLiteral("Arial"), 8, Negrito);
const Fonte Negrito9(QStringLiteral("Arial"), 9, Negrito);

qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

QString moeda(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toString();
    return Currency::deDouble(v.toDouble()).toString();
}

QString data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString inteiro(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(std::llround(v.toDouble()));
}

enum class Tipo { Texto, Inteiro, Moeda, Data };

// The printed columns: caption, field, kind, share of the width.
struct Coluna {
    const char* titulo;
    const char* campo;
    Tipo tipo;
    qreal peso;
};
const Coluna Colunas[] = {
    {"Mês", A::Mes, Tipo::Texto, 9},
    {"Ano", A::Ano, Tipo::Inteiro, 5},
    {"Aluguel", A::Pagar, Tipo::Moeda, 8},
    {"Valor Pago", A::Pago, Tipo::Moeda, 8},
    {"Vencimento", A::Vencimento, Tipo::Data, 8},
    {"Dt. Pagto.", A::Dt_pagamento, Tipo::Data, 8},
    {"Parcela", A::Parcela, Tipo::Texto, 6},
    {"Água", A::Agua, Tipo::Moeda, 7},
    {"Luz", A::Luz, Tipo::Moeda, 7},
    {"Iptu", A::Iptu, Tipo::Moeda, 7},
    {"Condomínio", A::Cond, Tipo::Moeda, 8},
    {"Seguro", A::Seguro, Tipo::Moeda, 7},
    {"Outros +", A::Credito, Tipo::Moeda, 7},
    {"Outros -", A::Debito, Tipo::Moeda, 7},
};

} // namespace

std::unique_ptr<LinhasDados> linhasLista(db::Table& t)
{
    QStringList nomes;
    QList<int> indices;
    for (const Coluna& c : Colunas) {
        nomes << QString::fromLatin1(c.campo);
        indices << t.campo(QString::fromLatin1(c.campo)).indice();
    }
    auto linhas = std::make_unique<LinhasDados>(nomes);
    const qint64 n = t.recordCount();
    for (qint64 r = 0; r < n; ++r) {
        QVariantList valores;
        for (qsizetype i = 0; i < indices.size(); ++i) {
            const QVariant v = t.valueAt(r, indices[i]);
            switch (Colunas[i].tipo) {
            case Tipo::Texto:
                valores << v.toString();
                break;
            case Tipo::Inteiro:
                valores << inteiro(v);
                break;
            case Tipo::Moeda:
                valores << moeda(v);
                break;
            case Tipo::Data:
                valores << data(v);
                break;
            }
        }
        linhas->adicionar(valores);
    }
    return linhas;
}

std::unique_ptr<Relatorio> relatorioLista(db::Table& alugueis, const CabecalhoLista& c, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Aluguéis");
    r->agora = agora;
    r->papel.orientacao = QPageLayout::Landscape;
    cabecalhoEmpresa(*r, caixa::dadosEmpresa(alugueis.banco()), r->titulo);
    const qreal w = larguraUtil(*r);
    auto& col = r->cabecalhoColunas(42);
    col.rotulo({0, 2, w * 0.2, 16}, QStringLiteral("Imóvel: ") + c.imovel).fonte(Negrito9).cortar();
    col.rotulo({w * 0.2, 2, w * 0.45, 16}, QStringLiteral("Endereço: ") + c.endereco).fonte(Negrito9).cortar();
    col.rotulo({w * 0.65, 2, w * 0.35, 16}, QStringLiteral("Locatário: ") + c.inquilino).fonte(Negrito9).cortar();
    qreal soma = 0;
    for (const Coluna& k : Colunas)
        soma += k.peso;
    auto& det = r->detalhe(15);
    qreal x = 0;
    for (const Coluna& k : Colunas) {
        const qreal largura = w * k.peso / soma;
        auto& rot = col.rotulo({x, 22, largura - 4, 16}, QString::fromUtf8(k.titulo)).fonte(Negrito8);
        auto& cam = det.campo({x, 0, largura - 4, 14}, QString::fromLatin1(k.campo)).fonte(Normal8).cortar();
        if (k.tipo == Tipo::Moeda) {
            rot.alinhar(Qt::AlignRight);
            cam.alinhar(Qt::AlignRight);
        }
        x += largura;
    }
    col.linha({0, 41}, {w, 41});
    r->definirDados(linhasLista(alugueis));
    return r;
}

} // namespace alugueis
