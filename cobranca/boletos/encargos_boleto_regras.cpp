#include "cobranca/boletos/encargos_boleto_regras.h"

#include "platform/ui/dialogos.h"

namespace boletos {

namespace {

QString taxaTexto(double taxa)
{
    QString t = QString::number(taxa, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A rate asked in an input box; nullopt when cancelled or not a number (after saying so).
std::optional<double> perguntarTaxa(const QString& titulo, const QString& prompt, double padrao)
{
    const auto texto = dialogos().entrada(titulo, prompt, taxaTexto(padrao));
    if (!texto)
        return std::nullopt;
    const auto taxa = lerTaxa(*texto);
    if (!taxa)
        dialogos().erro(QStringLiteral("Taxa informada é inválida.  Refaça a operação"));
    return taxa;
}

} // namespace

std::optional<double> lerTaxa(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('%'));
    t = t.trimmed();
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

std::optional<Currency> baseComEncargos(Cobrado tipo, const Devido& d, const encargos::Regras& regras,
                                        const QDate& hoje)
{
    const bool pagoZero = !d.pago || d.pago->isZero();
    if (!encargos::emAtraso(d.vencimento, d.dataPagamento, hoje, regras.carenciaDias))
        return d.pagar;
    if (tipo == Cobrado::Parcela && !pagoZero)
        return d.pagar;
    Currency f, j;
    if (tipo == Cobrado::Aluguel) {
        // A rent transferred in advance already has its Pago: no fine, but the
        // interest of the days it is late is still the tenant's.
        if (pagoZero &&
            dialogos().simNao(
                QStringLiteral("Aluguel em atraso.\nDeseja aplicar a multa moratória ao valor do boleto?"))) {
            const auto taxa = perguntarTaxa(QStringLiteral("Multa"), QStringLiteral("% de multa"), regras.multa);
            if (!taxa)
                return std::nullopt;
            f = encargos::multa(d.pagar, *taxa);
        }
        if (dialogos().simNao(QStringLiteral("Deseja gerar o boleto com juros mensais?"))) {
            const auto taxa = perguntarTaxa(QStringLiteral("Juros"), QStringLiteral("% de juros"), regras.juros);
            if (!taxa)
                return std::nullopt;
            j = encargos::jurosMensais(d.pagar, *taxa, d.vencimento, hoje);
        } else if (dialogos().simNao(QStringLiteral("Deseja gerar o boleto com juros diários"))) {
            const auto taxa =
                perguntarTaxa(QStringLiteral("Juros"), QStringLiteral("% de juros diários"), regras.multaDiaria);
            if (!taxa)
                return std::nullopt;
            j = encargos::jurosDiarios(d.pagar, *taxa, d.vencimento, hoje, regras.diariaMaximo);
        }
    } else {
        if (dialogos().simNao(QStringLiteral("Pagamento atrasado.  Gerar boleto com multa?")))
            f = encargos::multa(d.pagar, regras.multa);
        if (dialogos().simNao(QStringLiteral("Deseja gerar o boleto com juros mensais")))
            j = encargos::juros(encargos::TipoJuros::Mensais, d.pagar, d.vencimento, hoje, regras);
        else if (dialogos().simNao(QStringLiteral("Deseja gerar o boleto com juros diários")))
            j = encargos::juros(encargos::TipoJuros::Diarios, d.pagar, d.vencimento, hoje, regras);
    }
    return d.pagar + f + j;
}

} // namespace boletos
