#include "rentals/encargos.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "rentals/datas_dinheiro.h"

#include <cmath>

namespace encargos {

namespace {

// valor x taxa / 100, to four decimals.
Currency percentual(Currency valor, double taxa)
{
    return valor.vezes(static_cast<long double>(taxa) / 100.0L);
}

double lerNumero(db::Table& t, const char* campo)
{
    db::Field* f = t.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

} // namespace

Regras lerRegras(db::Table& configuracoes)
{
    Regras r;
    r.multa = lerNumero(configuracoes, campos::Configuracoes::Multa);
    r.carenciaDias = lerNumero(configuracoes, campos::Configuracoes::Multa_dias);
    r.juros = lerNumero(configuracoes, campos::Configuracoes::Juros);
    r.multaDiaria = lerNumero(configuracoes, campos::Configuracoes::Multa_diaria);
    r.diariaMaximo = lerNumero(configuracoes, campos::Configuracoes::Diaria_maximo);
    return r;
}

bool semPagamento(const QDate& dataPagamento)
{
    // The old tables wrote an empty date as day zero of their calendar.
    return !dataPagamento.isValid() || dataPagamento <= QDate(1899, 12, 30);
}

bool emAtraso(const QDate& vencimento, const QDate& dataPagamento, const QDate& hoje, double carenciaDias)
{
    if (!semPagamento(dataPagamento) || !vencimento.isValid() || !hoje.isValid())
        return false;
    const double dias = static_cast<double>(vencimento.daysTo(hoje));
    return dias > carenciaDias;
}

Currency multa(Currency valor, double taxa)
{
    return percentual(valor, taxa);
}

QList<QDate> datasJurosMensais(const QDate& vencimento, const QDate& hoje)
{
    QList<QDate> datas;
    if (!vencimento.isValid() || !hoje.isValid())
        return datas;
    // Each date from the previous one, not from the due date: 31/01, 28/02, 28/03.
    for (QDate d = vencimento; d <= hoje; d = imoveis::calculames(1, d))
        datas.append(d);
    return datas;
}

Currency jurosMensais(Currency valor, double taxa, const QDate& vencimento, const QDate& hoje)
{
    return percentual(valor, taxa) * static_cast<std::int64_t>(datasJurosMensais(vencimento, hoje).size());
}

int diasJurosDiarios(const QDate& vencimento, const QDate& hoje, double maximoDias)
{
    if (!vencimento.isValid() || !hoje.isValid() || !(maximoDias > 0))
        return 0;
    // Day k (1, 2, ...) counts while the day before it lies before the due
    // date plus the maximum, and while day k itself is not after today.
    const qint64 decorridos = vencimento.daysTo(hoje);
    if (decorridos <= 0)
        return 0;
    const double teto = std::ceil(maximoDias);
    const qint64 limite = teto >= static_cast<double>(decorridos) ? decorridos : static_cast<qint64>(teto);
    return static_cast<int>(limite);
}

Currency jurosDiarios(Currency valor, double taxa, const QDate& vencimento, const QDate& hoje, double maximoDias)
{
    return percentual(valor, taxa) * static_cast<std::int64_t>(diasJurosDiarios(vencimento, hoje, maximoDias));
}

Currency juros(TipoJuros tipo, Currency valor, const QDate& vencimento, const QDate& hoje, const Regras& regras)
{
    switch (tipo) {
    case TipoJuros::Mensais:
        return jurosMensais(valor, regras.juros, vencimento, hoje);
    case TipoJuros::Diarios:
        return jurosDiarios(valor, regras.multaDiaria, vencimento, hoje, regras.diariaMaximo);
    case TipoJuros::Nenhum:
        break;
    }
    return {};
}

Painel painelAtraso(const QList<Parcela>& parcelas, bool aplicarMulta, double taxaMulta, TipoJuros tipoJuros,
                    const Regras& regras, const QDate& hoje)
{
    Painel p;
    for (const Parcela& parcela : parcelas) {
        if (!emAtraso(parcela.vencimento, parcela.dataPagamento, hoje, regras.carenciaDias))
            continue;
        ++p.parcelasEmAtraso;
        p.atrasado += parcela.valor;
        p.juros += juros(tipoJuros, parcela.valor, parcela.vencimento, hoje, regras);
    }
    if (aplicarMulta)
        p.multa = multa(p.atrasado, taxaMulta);
    p.devido = p.atrasado + p.multa + p.juros;
    return p;
}

} // namespace encargos
