#include "lots/parcelamento/parcelamento_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/cabecalho_empresa.h"
#include "platform/report/relatorio.h"
#include "platform/text/currency.h"
#include "rentals/caixa/caixa_relatorios.h"

#include <cmath>

namespace parcelamento {

using namespace relatorio;
namespace P = campos::Parcelamento;

namespace {

const Fonte Normal9(QStringLiteral("Arial"), 9);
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

} // namespace

std::unique_ptr<LinhasDados> linhasLivro(db::Table& t)
{
    auto linhas = std::make_unique<LinhasDados>(
        QStringList{QStringLiteral("Ano"), QStringLiteral("Pagar"), QStringLiteral("Parcela"), QStringLiteral("Pago"),
                    QStringLiteral("Vencimento"), QStringLiteral("Dt_pagamento"), QStringLiteral("Descricao")});
    const auto indice = [&t](const char* c) { return t.campo(QString::fromLatin1(c)).indice(); };
    const int iAno = indice(P::Ano), iPagar = indice(P::Pagar), iParcela = indice(P::Parcela), iPago = indice(P::Pago),
              iVenc = indice(P::Vencimento), iDt = indice(P::Dt_pagamento), iDesc = indice(P::Descricao);
    const qint64 n = t.recordCount();
    for (qint64 r = 0; r < n; ++r) {
        const QVariant ano = t.valueAt(r, iAno);
        linhas->adicionar({ano.isNull() ? QString() : QString::number(std::llround(ano.toDouble())),
                           moeda(t.valueAt(r, iPagar)), t.valueAt(r, iParcela).toString(), moeda(t.valueAt(r, iPago)),
                           data(t.valueAt(r, iVenc)), data(t.valueAt(r, iDt)), t.valueAt(r, iDesc).toString()});
    }
    return linhas;
}

std::unique_ptr<Relatorio> relatorioLivro(db::Table& parcelas, const CabecalhoLivro& c, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Parcelamento");
    r->agora = agora;
    cabecalhoEmpresa(*r, caixa::dadosEmpresa(parcelas.banco()), r->titulo);
    const qreal w = larguraUtil(*r);
    auto& col = r->cabecalhoColunas(58);
    col.rotulo({0, 2, w / 2, 16}, QStringLiteral("Loteamento: ") + c.loteamento).fonte(Negrito9).cortar();
    col.rotulo({w / 2, 2, 120, 16}, QStringLiteral("Quadra: ") + c.quadra).fonte(Negrito9).cortar();
    col.rotulo({w / 2 + 125, 2, 120, 16}, QStringLiteral("Lote: ") + c.lote).fonte(Negrito9).cortar();
    col.rotulo({0, 20, w, 16}, QStringLiteral("Comprador: ") + c.comprador).fonte(Negrito9).cortar();
    const struct {
        qreal x, largura;
        const char* titulo;
        const char* campo;
        bool direita;
    } colunas[] = {{0, 40, "Ano", "Ano", false},
                   {45, 85, "Valor a Pagar", "Pagar", true},
                   {135, 55, "Parcela", "Parcela", false},
                   {195, 85, "Valor Pago", "Pago", true},
                   {290, 75, "Vencimento", "Vencimento", false},
                   {370, 85, "Dt. Pagamento", "Dt_pagamento", false},
                   {460, w - 460, "Descrição", "Descricao", false}};
    auto& det = r->detalhe(16);
    for (const auto& k : colunas) {
        auto& rot = col.rotulo({k.x, 40, k.largura, 16}, QString::fromUtf8(k.titulo)).fonte(Negrito9);
        auto& cam = det.campo({k.x, 0, k.largura, 14}, QString::fromLatin1(k.campo)).fonte(Normal9).cortar();
        if (k.direita) {
            rot.alinhar(Qt::AlignRight);
            cam.alinhar(Qt::AlignRight);
        }
    }
    col.linha({0, 57}, {w, 57});
    r->definirDados(linhasLivro(parcelas));
    return r;
}

} // namespace parcelamento
