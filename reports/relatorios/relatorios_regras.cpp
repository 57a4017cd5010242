#include "reports/relatorios/relatorios_regras.h"

#include "platform/text/formato.h"
#include "rentals/datas_dinheiro.h"
#include "rentals/encargos.h"

namespace relatorios {

QString Formata(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return QStringLiteral("0,00");
    QString sinal;
    if (t.startsWith(u'-')) {
        sinal = QStringLiteral("-");
        t = t.mid(1);
    }
    const qsizetype virgula = t.indexOf(u',');
    QString inteiro = virgula < 0 ? t : t.left(virgula);
    QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    decimais = (decimais + QStringLiteral("00")).left(2);
    QString agrupado;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado += u'.';
        agrupado += inteiro.at(i);
    }
    return sinal + agrupado + u',' + decimais;
}

QString dinheiro(Currency valor)
{
    const Currency r = imoveis::Arredondar(valor.toDouble(), 2);
    return Formata(r.toPlainString().replace(u'.', u','));
}

QStringList nomesDosMeses()
{
    QStringList r;
    for (int m = 1; m <= 12; ++m)
        r << imoveis::NomeDoMes(m);
    return r;
}

namespace {
QString semAcento(const QString& s)
{
    QString d = s.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toLower().trimmed();
}
} // namespace

int numeroDoMes(const QString& nome)
{
    const QString n = semAcento(nome);
    for (int m = 1; m <= 12; ++m)
        if (semAcento(imoveis::NomeDoMes(m)) == n)
            return m;
    return 0;
}

ResultadoPeriodo lerPeriodo(const QString& de, const QString& ate)
{
    const auto d1 = formato::lerData(de.trimmed());
    if (!d1)
        return {std::nullopt, QStringLiteral("Informe a data inicial")};
    const auto d2 = formato::lerData(ate.trimmed());
    if (!d2)
        return {std::nullopt, QStringLiteral("Informe a data final")};
    return {Periodo{*d1, *d2}, {}};
}

bool paga(const Parcela& p)
{
    return p.pago && *p.pago > Currency();
}

FigurasLote figurasLote(const QList<Parcela>& parcelas, const Encargos& e, const QDate& hoje)
{
    FigurasLote f;
    const QDate limite = hoje.addDays(-qint64(e.carenciaDias));
    Currency jurosMensais, jurosDiarios;
    for (const Parcela& p : parcelas) {
        if (paga(p)) {
            ++f.pagas;
            f.montantePagas += *p.pago;
            continue;
        }
        ++f.naoPagas;
        f.montanteNaoPagas += p.pagar;
        if (!p.vencimento.isValid() || p.vencimento >= limite)
            continue;
        ++f.emAtraso;
        f.montanteAtraso += p.pagar;
        jurosMensais += encargos::jurosMensais(p.pagar, e.juros, p.vencimento, hoje);
        jurosDiarios += encargos::jurosDiarios(p.pagar, e.multaDiaria, p.vencimento, hoje, e.diariaMaximo);
    }
    f.comMulta = f.montanteAtraso + encargos::multa(f.montanteAtraso, e.multa);
    f.comJurosMensais = f.comMulta + jurosMensais;
    f.comJurosDiarios = f.comMulta + jurosDiarios;
    return f;
}

bool atrasada(const Parcela& p, const QDate& hoje, double carenciaDias)
{
    if (paga(p) || !p.vencimento.isValid())
        return false;
    return hoje > p.vencimento.addDays(qint64(carenciaDias));
}

void somar(SaldosComprador& s, const Parcela& p, const QDate& hoje, double carenciaDias)
{
    if (atrasada(p, hoje, carenciaDias))
        s.atraso += p.pagar;
    if (paga(p))
        s.pago += *p.pago;
    else
        s.devedor += p.pagar;
}

bool emRenovacao(const QDate& inicio, const QDate& hoje)
{
    if (!inicio.isValid())
        return false;
    for (int anos = 1; anos <= 6; ++anos) {
        const QDate de = imoveis::calculames(12 * anos, inicio);
        const QDate ate = imoveis::calculames(12 * anos + 1, inicio);
        if (hoje >= de && hoje < ate)
            return true;
    }
    return false;
}

QString descricaoExtra(const QString& descricao)
{
    static const QStringList itens = {
        QStringLiteral("(iptu"),         QStringLiteral("(+)iptu"),         QStringLiteral("(-)iptu"),
        QStringLiteral("(+)água"),       QStringLiteral("(-)água"),         QStringLiteral("(+)luz"),
        QStringLiteral("(-)luz"),        QStringLiteral("(+)taxa de lixo"), QStringLiteral("(-)taxa de lixo"),
        QStringLiteral("(+)seguro"),     QStringLiteral("(-)seguro"),       QStringLiteral("(+)condomínio"),
        QStringLiteral("(-)condomínio"), QStringLiteral("outros créditos"), QStringLiteral("outros débitos")};
    // The receipt lists its items as " / item: R$ valor"; keep what is not a
    // known charge.
    const QStringList partes = descricao.toLower().split(u'/');
    QStringList resto;
    for (const QString& parte : partes) {
        const QString p = parte.trimmed();
        if (p.isEmpty())
            continue;
        bool conhecido = false;
        for (const QString& item : itens)
            if (p.startsWith(item))
                conhecido = true;
        if (!conhecido)
            resto << p;
    }
    return resto.join(QStringLiteral(" / "));
}

QList<LinhaExtrato> linhasAluguel(const AluguelExtrato& a, const std::optional<QString>& outros)
{
    QList<LinhaExtrato> l;
    const auto linha = [&l](const QString& t, bool negrito = false) { l.append({t, negrito}); };
    linha(a.mes + QStringLiteral(" - Vencimento: ") + formato::data(a.vencimento), true);
    linha({});
    linha(QStringLiteral("Valor total recebido: R$ ") + dinheiro(a.recebido()));
    if (a.temRecibo) {
        Currency incluido;
        linha({});
        linha(QStringLiteral("----------Detalhamento dos valores----------"));
        // A charge is shown only when the rent's payment took it, in the
        // amount it took: from the transfer's receipt, when it was also passed
        // on to the owner ("(+)").
        const alugueis::Composicao& c = a.levou;
        const struct {
            const char* token;
            const char* rotulo;
            Currency valor;
        } encargos[] = {{"(+)Iptu", "Iptu: R$ ", c.iptu},
                        {"(+)Água", "Água: R$ ", c.agua},
                        {"(+)Luz", "Luz: R$ ", c.luz},
                        {"(+)Condomínio", "Condomínio: R$ ", c.cond},
                        {"(+)Taxa de Lixo", "Taxa de Lixo: R$ ", c.taxaLixo},
                        {"(+)Seguro", "Seguro: R$ ", c.seguro}};
        for (const auto& e : encargos) {
            if (!e.valor.isZero() && (!a.doRepasse || a.reciboDescricao.contains(QString::fromUtf8(e.token)))) {
                linha(QString::fromUtf8(e.rotulo) + dinheiro(e.valor));
                incluido += e.valor;
            }
        }
        if (a.reciboDescricao.contains(QStringLiteral("Outros Créditos")) && !a.credito.isZero()) {
            linha(QStringLiteral("Outros créditos: R$ ") + dinheiro(a.credito));
            incluido -= a.credito;
        }
        if (!c.debito.isZero() && a.reciboDescricao.contains(QStringLiteral("Outros Débitos"))) {
            linha(QStringLiteral("Outros débitos: R$ ") + dinheiro(c.debito));
            incluido += c.debito;
        }
        linha(QStringLiteral("Aluguel: ") + formato::reais(a.reciboValor + a.reciboMulta - incluido));
        if (outros)
            linha(QStringLiteral("Outros Lançamentos: ") + *outros);
        linha(QStringLiteral("--------------------------------------------------"));
        linha({});
    }
    // Fine and interest: as the payment took them.
    if (a.levou.multaJuros > Currency())
        linha(QStringLiteral("Multa / Juros: ") + formato::reais(a.levou.multaJuros));
    linha({});
    linha(QStringLiteral("Desconto da Comissão: - R$ ") + dinheiro(a.comissao));
    linha(QStringLiteral("Total: R$ ") + dinheiro(a.liquido()));
    linha({});
    linha({});
    linha(QStringLiteral("**********************************"));
    linha({});
    return l;
}

} // namespace relatorios
