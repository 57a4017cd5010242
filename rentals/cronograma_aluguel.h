// The rent schedule of a let property, computed without a window or a table:
// from the rental terms, one rent per month with its due date, month name,
// amount, property tax, payment key and the agency's fee on it.
//
// How a contract is billed. Rents fall due on day D of each month; day 30 of
// February falls on 2 March and day 29 on 1 March (in a leap year too), and
// the rent keeps the name "Fevereiro". Every day of the contract, from Inicio to Fim inclusive, is
// billed exactly once: a whole month between two due days at the monthly rent
// V, a partial period at V / 30 per day. The periods are cut at each month's
// own day D (a February shorter than D at its last day), never at a due date
// moved into March: from 29 February with D = 29 the first period runs to
// 28 March, and a February rent of a contract ending on February's last day
// falls due on that day (no rent falls due after Fim).
// - In arrears (the usual case) a rent pays for the month that ends on its due
//   date. The first rent falls due on the first due day after Inicio and pays
//   from Inicio: the whole month when D is Inicio's day, otherwise the days up to
//   its due date (counting the due date itself when D is after Inicio's day). The
//   days after the last whole month are added to the last rent, which falls due
//   on Fim when D is not after Inicio's day.
// - In advance (the setting AluguelAdiantado or the property's Adiantado) the
//   first rent falls due on Inicio and pays up to the day before the first due
//   day (a whole month when D is Inicio's day); then one rent on every due day up
//   to Fim, the last one cut at Fim.
// - A contract shorter than its first period has one rent for its days, due on
//   Fim at the latest.
// The agency's fee is the property's monthly percentage of each rent; its first
// rent percentage goes on the first rent (on the second when the clerk says so
// for a partial first month). Every amount is rounded to cents.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace imoveis {

// The property-tax option of the property form: "Anualmente (cota única)" or
// "Mensalmente (Parcelado)".
enum class OpcaoIptu { Anual, Mensal };

struct TermosAluguel {
    qint64 imovel = 0;                  // Codigo
    Currency valor;                     // Valor: the monthly rent V
    int diaVencimento = 0;              // Vencimento: the due day D, 1 to 30
    QDate inicio;                       // Inicio
    QDate fim;                          // Fim, after Inicio
    double porcentagem = 0;             // Porcentagem: the agency's monthly %
    double primeiro = 0;                // Primeiro: the agency's % of the first rent
    std::optional<Currency> iptu;       // Iptu (empty when the property has none)
    std::optional<Currency> condominio; // Condominio
    bool adiantado = false;             // billed in advance
    OpcaoIptu opcaoIptu = OpcaoIptu::Anual;
    int parcelasIptu = 0; // monthly option: number of instalments
    QString mesIptu;      // the month the tax starts, compared as typed ("03")
};

struct AluguelPlanejado {
    int numero = 0;  // 1, 2, ...
    QString parcela; // "3/12"
    int ano = 0;
    QString mes; // "Março"
    QDate vencimento;
    Currency pagar;
    std::optional<Currency> iptu; // only on the months of the property tax
    QString descricao;            // "(IPTU:2/3)" with the monthly option
    std::optional<Currency> condominio;
    Currency comissao; // the agency's fee (C_Debitos.Valor)
    QString barras;    // the payment key as digits
};

// "O aluguel do primeiro mês será parcial ..." — asked once, while the first
// rent is made, when D is after Inicio's day: true charges the first rent
// percentage on the first rent, false on the second.
using PerguntaPrimeiroMes = std::function<bool()>;

// The schedule. Requires 1 <= D <= 30 and fim > inicio (empty otherwise).
std::vector<AluguelPlanejado> planejarAlugueis(const TermosAluguel& termos,
                                               const PerguntaPrimeiroMes& cobrarNoPrimeiroMes);

// The due date of month `mes` of `ano` on day `dia`, with the February moves:
// 29 falls on 1 March in every year (a leap year's 29 February included), 30
// on 2 March.
QDate diaDeVencimento(int dia, int ano, int mes);

// The payment key: the property code, the rent number and the due date as
// ddmmyyyy, one after the other (property 15, rent 3, 10/03/2021: "15310032021").
QString chaveBarras(qint64 imovel, int numero, const QDate& vencimento);

} // namespace imoveis
