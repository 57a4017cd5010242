#include "rentals/comissoes/comissoes_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"
#include "rentals/caixa/caixa_regras.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/comissoes/comissoes_regras.h"

namespace comissoes {

using namespace relatorio;

namespace {
namespace C = campos::Comissao;
const Fonte Normal8(QStringLiteral("Arial"), 8);
const Fonte Negrito8(QStringLiteral("Arial"), 8, Negrito);
} // namespace

QList<LinhaComissao> linhasComissoes(db::Table& t)
{
    auto indice = [&](const char* nome) { return t.campo(QString::fromLatin1(nome)).indice(); };
    const int iCorretor = indice(C::Corretor), iImovel = indice(C::Imovel), iData = indice(C::Data),
              iValor = indice(C::Valor);
    QList<LinhaComissao> r;
    const qint64 n = t.recordCount();
    for (qint64 i = 0; i < n; ++i) {
        LinhaComissao l;
        l.corretor = t.valueAt(i, iCorretor).toString();
        const QVariant imovel = t.valueAt(i, iImovel);
        if (imovel.isValid() && !imovel.isNull())
            l.imovel = QString::number(qRound64(imovel.toDouble()));
        l.data = t.valueAt(i, iData).toDate();
        l.valor = valorEmCentavos(t.valueAt(i, iValor).value<Currency>());
        r << l;
    }
    return r;
}

std::unique_ptr<Relatorio> relatorioComissoes(const DadosEmpresa& empresa, const QList<LinhaComissao>& linhas,
                                              const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Controle de Comissões");
    r->agora = agora;
    cabecalhoEmpresa(*r, empresa, r->titulo);
    const qreal w =
        r->papel.tamanhoPixels().width() - (r->papel.margens.left() + r->papel.margens.right()) * PixelsPorMm;

    auto& col = r->cabecalhoColunas(20);
    col.rotulo({0, 3, 260, 14}, QStringLiteral("Corretor")).fonte(Negrito8);
    col.rotulo({265, 3, 60, 14}, QStringLiteral("Imóvel")).fonte(Negrito8);
    col.rotulo({330, 3, 80, 14}, QStringLiteral("Data")).fonte(Negrito8);
    col.rotulo({415, 3, 70, 14}, QStringLiteral("Tipo")).fonte(Negrito8);
    col.rotulo({490, 3, 100, 14}, QStringLiteral("Valor")).fonte(Negrito8).alinhar(Qt::AlignRight);
    col.linha({0, 19}, {w, 19});

    Currency entradas, saidas;
    auto dados = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Corretor"), QStringLiteral("Imovel"),
                                                           QStringLiteral("Data"), QStringLiteral("Tipo"),
                                                           QStringLiteral("Valor")});
    for (const LinhaComissao& l : linhas) {
        // Each line in cents, as printed: the totals are the sums of the lines shown.
        const Currency valor = valorEmCentavos(l.valor);
        (l.entrada() ? entradas : saidas) += valor;
        dados->adicionar({l.corretor, l.imovel, l.data,
                          l.entrada() ? QStringLiteral("Entrada") : QStringLiteral("Saída"),
                          QVariant::fromValue(valor)});
    }
    r->definirDados(std::move(dados));
    auto& det = r->detalhe(15);
    det.campo({0, 0, 260, 14}, QStringLiteral("Corretor")).fonte(Normal8).cortar();
    det.campo({265, 0, 60, 14}, QStringLiteral("Imovel")).fonte(Normal8);
    det.campo({330, 0, 80, 14}, QStringLiteral("Data")).fonte(Normal8);
    det.campo({415, 0, 70, 14}, QStringLiteral("Tipo")).fonte(Normal8);
    det.campo({490, 0, 100, 14}, QStringLiteral("Valor")).fonte(Normal8).alinhar(Qt::AlignRight);

    auto& res = r->resumo(70);
    res.linha({0, 2}, {w, 2});
    const QStringList rotulos = caixa::rotulosTotais();
    const Currency valores[] = {entradas, saidas, entradas - saidas};
    for (int i = 0; i < 3; ++i)
        res.rotulo({20, 8.0 + i * 15, 360, 14}, rotulos[i] + QStringLiteral(" R$ ") + caixa::textoCurto(valores[i]))
            .fonte(Negrito8);
    return r;
}

} // namespace comissoes
