#include "lots/lotes/plano_parcelas.h"

#include "rentals/datas_dinheiro.h"

namespace lotes {

QString chaveBarras(const ChaveLote& lote, int k)
{
    return QString::number(lote.loteamento) + QString::number(lote.codigo) + QString::number(lote.lote) +
           QString::number(k);
}

QDate vencimentoParcela(int dia, int ano, int mes)
{
    if (dia < 1 || dia > 30)
        return {};
    if (mes == 2 && dia > 28)
        dia = 28;
    return QDate(ano, mes, dia);
}

int mesesEntre(const QDate& primeira, const QDate& ultima)
{
    if (!primeira.isValid() || !ultima.isValid())
        return 0;
    const int n = (ultima.year() - primeira.year()) * 12 + (ultima.month() - primeira.month()) + 1;
    return n > 0 ? n : 0;
}

std::optional<Currency> valorDaParcela(Currency total, int n)
{
    if (n < 1)
        return std::nullopt;
    return imoveis::Arredondar(total.toDouble() / n, 2);
}

std::vector<ParcelaPlanejada> planejarParcelas(const PedidoPlano& p)
{
    std::vector<ParcelaPlanejada> plano;
    const int meses = mesesEntre(p.primeira, p.ultima);
    if (p.dia < 1 || p.dia > 30 || meses == 0)
        return plano;
    plano.reserve(static_cast<size_t>(meses));
    // Month by month from the first date's month; the day of that date does not count.
    const QDate inicio(p.primeira.year(), p.primeira.month(), 1);
    Currency soma;
    for (int k = 1; k <= meses; ++k) {
        const QDate mes = inicio.addMonths(k - 1);
        ParcelaPlanejada r;
        r.numero = k;
        r.parcela = QStringLiteral("%1/%2").arg(k).arg(p.numero);
        r.ano = mes.year();
        r.mes = imoveis::NomeDoMes(mes.month());
        r.vencimento = vencimentoParcela(p.dia, mes.year(), mes.month());
        r.pagar = p.valor;
        if (p.totalAjustado && k == meses)
            r.pagar = *p.totalAjustado - soma;
        soma = soma + r.pagar;
        r.barras = chaveBarras(p.lote, k);
        plano.push_back(std::move(r));
    }
    return plano;
}

} // namespace lotes
