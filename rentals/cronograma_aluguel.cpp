#include "rentals/cronograma_aluguel.h"

#include "rentals/datas_dinheiro.h"

namespace imoveis {

namespace {

// A due day with the month whose rent it is (a February rent moved into March
// is still February's), and where that month's period ends. The period of a
// rent is cut at its month's own day D, or at the month's end when the month is
// shorter than D (a February with D of 29 or 30): a rent moved into March
// still pays up to February's end only, so a contract that starts or ends
// between that end and the moved due date bills no day twice.
struct Vencimento {
    QDate data;
    int ano = 0;
    int mes = 0;
    QDate corte;   // the first day of the next period (D in arrears not after Inicio's day)
    QDate nominal; // day D of the month, or its last day when shorter
};

Vencimento vencimentoDe(int dia, int ano, int mes)
{
    Vencimento v;
    v.data = diaDeVencimento(dia, ano, mes);
    v.ano = ano;
    v.mes = mes;
    const QDate primeiro(ano, mes, 1);
    if (dia <= primeiro.daysInMonth()) {
        v.nominal = QDate(ano, mes, dia);
        v.corte = v.nominal;
    } else {
        v.nominal = QDate(ano, mes, primeiro.daysInMonth());
        v.corte = v.nominal.addDays(1);
    }
    return v;
}

// The due days whose periods end after `inicio`, one per month, far enough to
// pass `fim`. (On 29 February with D = 29 the month's own day is Inicio: its
// rent, moved to 1 March, would pay Inicio alone; the first period runs to
// March's day instead.)
std::vector<Vencimento> vencimentosApos(int dia, const QDate& inicio, const QDate& fim)
{
    std::vector<Vencimento> v;
    int ano = inicio.year();
    int mes = inicio.month();
    const QDate alem = fim.addDays(62);
    for (;;) {
        const Vencimento d = vencimentoDe(dia, ano, mes);
        if (d.corte > inicio)
            v.push_back(d);
        if (d.data > alem && v.size() >= 2)
            break;
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
    return v;
}

// V / 30 per day, rounded to cents.
Currency porDias(Currency valor, qint64 dias)
{
    const long double x = valor.toLongDouble() * static_cast<long double>(dias) / 30.0L;
    return Arredondar(static_cast<double>(x), 2);
}

Currency mesInteiro(Currency valor)
{
    return Arredondar(valor.toDouble(), 2);
}

Currency taxa(double porcento, Currency valor)
{
    const long double x = static_cast<long double>(porcento) * valor.toLongDouble() / 100.0L;
    return Arredondar(static_cast<double>(x), 2);
}

qint64 diasEntre(const QDate& de, const QDate& ate)
{
    return de.daysTo(ate) + 1; // both days included
}

// One rent: its due date in the run, the period it pays and the month it names.
struct Periodo {
    Vencimento vencimento;
    QDate inicio;        // first day paid
    QDate fimInteiro;    // last day of the whole period
    bool inteiro = true; // a whole month when it runs to fimInteiro
};

std::vector<Periodo> periodosEmAtraso(const TermosAluguel& t, const std::vector<Vencimento>& venc)
{
    const int D = t.diaVencimento;
    const int dI = t.inicio.day();
    // When D is after Inicio's day the first rent counts its due day and each
    // later rent pays the days after the previous due day up to its own;
    // otherwise each rent pays up to the day before its due day.
    // The periods are cut at each month's own day (see Vencimento), never at
    // a due date moved into March.
    const bool ateOVencimento = D > dI;
    auto fimDoPeriodo = [ateOVencimento](const Vencimento& v) {
        return ateOVencimento ? v.nominal : v.corte.addDays(-1);
    };
    std::vector<Periodo> p;
    for (size_t k = 0; k < venc.size(); ++k) {
        const QDate fimInteiro = fimDoPeriodo(venc[k]);
        if (fimInteiro > t.fim && !p.empty())
            break;
        Periodo r;
        r.vencimento = venc[k];
        r.inicio = k == 0 ? t.inicio : fimDoPeriodo(venc[k - 1]).addDays(1);
        r.fimInteiro = fimInteiro;
        r.inteiro = k > 0 || D == dI;
        p.push_back(r);
        if (fimInteiro > t.fim)
            break; // a contract shorter than its first period
    }
    return p;
}

std::vector<Periodo> periodosAdiantados(const TermosAluguel& t, const std::vector<Vencimento>& venc)
{
    std::vector<Periodo> p;
    Periodo primeiro;
    primeiro.vencimento = {t.inicio, t.inicio.year(), t.inicio.month(), t.inicio, t.inicio};
    primeiro.inicio = t.inicio;
    primeiro.fimInteiro = venc[0].data.addDays(-1);
    primeiro.inteiro = t.diaVencimento == t.inicio.day();
    p.push_back(primeiro);
    for (size_t k = 0; k + 1 < venc.size() && venc[k].data <= t.fim; ++k) {
        Periodo r;
        r.vencimento = venc[k];
        r.inicio = venc[k].data;
        r.fimInteiro = venc[k + 1].data.addDays(-1);
        p.push_back(r);
    }
    return p;
}

} // namespace

QDate diaDeVencimento(int dia, int ano, int mes)
{
    // Day 29 of February is moved in every year, a leap year too: the rent
    // named "Fevereiro" falls due on 1 March whatever the year.
    if (mes == 2 && dia == 29)
        return QDate(ano, 3, 1);
    const QDate d(ano, mes, dia);
    if (d.isValid())
        return d;
    if (mes == 2 && dia == 30)
        return QDate(ano, 3, 2);
    // No other day is missing from a month for a due day up to 30; the last day
    // of the month keeps any other caller safe.
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, primeiro.daysInMonth());
}

QString chaveBarras(qint64 imovel, int numero, const QDate& vencimento)
{
    return QString::number(imovel) + QString::number(numero) + vencimento.toString(QStringLiteral("ddMMyyyy"));
}

std::vector<AluguelPlanejado> planejarAlugueis(const TermosAluguel& t, const PerguntaPrimeiroMes& cobrarNoPrimeiroMes)
{
    std::vector<AluguelPlanejado> linhas;
    const int D = t.diaVencimento;
    if (D < 1 || D > 30 || !t.inicio.isValid() || !t.fim.isValid() || t.fim <= t.inicio)
        return linhas;
    const int dI = t.inicio.day();

    const std::vector<Vencimento> venc = vencimentosApos(D, t.inicio, t.fim);
    const std::vector<Periodo> periodos = t.adiantado ? periodosAdiantados(t, venc) : periodosEmAtraso(t, venc);
    const int n = static_cast<int>(periodos.size());

    // The first rent percentage: on the first rent, or on the second when the
    // clerk defers it. A rent billed in advance from Inicio's own day or later
    // pays the monthly percentage.
    bool adiarPrimeiro = false;
    int contadorIptu = 0;
    for (int i = 0; i < n; ++i) {
        const Periodo& p = periodos[static_cast<size_t>(i)];
        const bool ultimo = i == n - 1;
        AluguelPlanejado r;
        r.numero = i + 1;
        r.parcela = QStringLiteral("%1/%2").arg(r.numero).arg(n);
        r.ano = p.vencimento.ano;
        r.mes = NomeDoMes(p.vencimento.mes);
        r.vencimento = p.vencimento.data;

        // Amount.
        if (p.fimInteiro <= t.fim) {
            r.pagar = p.inteiro ? mesInteiro(t.valor) : porDias(t.valor, diasEntre(p.inicio, p.fimInteiro));
            if (ultimo && !t.adiantado && p.fimInteiro < t.fim)
                r.pagar += porDias(t.valor, p.fimInteiro.daysTo(t.fim));
        } else {
            r.pagar = porDias(t.valor, diasEntre(p.inicio, t.fim));
        }

        // The first-month question, when the first rent is partial with its due
        // day after Inicio's day.
        double porcento = t.porcentagem;
        if (i == 0) {
            if (D > dI) {
                const bool noPrimeiro = cobrarNoPrimeiroMes ? cobrarNoPrimeiroMes() : true;
                adiarPrimeiro = !noPrimeiro;
            }
            if (!adiarPrimeiro && !(t.adiantado && D >= dI))
                porcento = t.primeiro;
        } else if (i == 1 && adiarPrimeiro) {
            porcento = t.primeiro;
        }

        // Property tax, by the month of the due date as written dd/mm/yyyy.
        const QString mesTexto = r.vencimento.toString(QStringLiteral("MM"));
        if (t.opcaoIptu == OpcaoIptu::Anual) {
            if (mesTexto == t.mesIptu)
                r.iptu = t.iptu;
        } else {
            if (mesTexto == t.mesIptu)
                contadorIptu = 1; // the instalments start again every year
            if (contadorIptu >= 1 && contadorIptu <= t.parcelasIptu) {
                r.iptu = t.iptu;
                r.descricao = QStringLiteral("(IPTU:%1/%2)").arg(contadorIptu).arg(t.parcelasIptu);
                ++contadorIptu;
            }
        }
        r.condominio = t.condominio;
        r.barras = chaveBarras(t.imovel, r.numero, r.vencimento);

        // The last rent of a contract billed in arrears falls due on Fim, or on
        // Fim's month when Fim comes before its due day.
        if (ultimo) {
            if (t.fim < r.vencimento) {
                r.vencimento = t.fim;
                r.mes = NomeDoMes(t.fim.month());
                r.ano = t.fim.year();
            } else if (!t.adiantado && D <= dI) {
                r.vencimento = t.fim;
            }
        }
        r.comissao = taxa(porcento, r.pagar);
        linhas.push_back(std::move(r));
    }
    return linhas;
}

} // namespace imoveis
