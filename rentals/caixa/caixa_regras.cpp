#include "rentals/caixa/caixa_regras.h"

#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/formato.h"
#include "rentals/datas_dinheiro.h"

#include <array>

namespace caixa {

bool AnoBissexto(int ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int DiasNoMes(int ano, int mes)
{
    static constexpr std::array<int, 12> dias{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    return dias[size_t(mes - 1)] + (mes == 2 && AnoBissexto(ano) ? 1 : 0);
}

QString textoCurto(Currency valor)
{
    return valor.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
}

Currency moedaDaSoma(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        if (auto c = Currency::parsePonto(v.toString()))
            return *c;
        throw db::Erro(db::TipoErro::ValorInvalido, QStringLiteral("Soma de valores inválida."));
    }
    if (auto c = Currency::fromDouble(v.toDouble()))
        return *c;
    throw db::Erro(db::TipoErro::ValorInvalido, QStringLiteral("Soma de valores inválida."));
}

Currency saldo(db::Database& banco, const QDate& de, const QDate& ate, std::optional<int> caixa)
{
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN entrada = ? THEN valor END) AS %1, "
                                 "SUM(CASE WHEN entrada = ? THEN valor END) AS %2 FROM caixa WHERE 1 = 1")
                      .arg(QLatin1String(somas::Entradas), QLatin1String(somas::Saidas));
    QVariantList valores{true, false};
    if (de.isValid()) {
        sql += QStringLiteral(" AND data >= ?");
        valores << de;
    }
    if (ate.isValid()) {
        sql += QStringLiteral(" AND data <= ?");
        valores << ate;
    }
    if (caixa) {
        sql += QStringLiteral(" AND caixa = ?");
        valores << double(*caixa);
    }
    db::Query q(banco, sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.open();
    if (q.eof())
        return {};
    return moedaDaSoma(q.campo(somas::Entradas).value()) - moedaDaSoma(q.campo(somas::Saidas).value());
}

std::pair<QDate, QDate> mesDe(const QDate& d)
{
    return {QDate(d.year(), d.month(), 1), QDate(d.year(), d.month(), DiasNoMes(d.year(), d.month()))};
}

namespace {

// The sums of one box in the month and in the day, besides the month's totals.
constexpr char EntradasCaixa[] = "entracaixa";
constexpr char SaidasCaixa[] = "saicaixa";
constexpr char EntradasDia[] = "entradia";
constexpr char SaidasDia[] = "saidia";

} // namespace

Saldos calcularSaldos(db::Database& banco, const QDate& dia, std::optional<int> caixa)
{
    Saldos s;
    const auto [primeiro, ultimo] = mesDe(dia);
    // The day and the month come from one pass over the month's entries
    // (the index on the date); the all-time total of the box on its own.
    try {
        if (caixa) {
            db::Query q(banco,
                        QStringLiteral("SELECT SUM(CASE WHEN entrada = ? THEN valor END) AS %1, "
                                       "SUM(CASE WHEN entrada = ? THEN valor END) AS %2, "
                                       "SUM(CASE WHEN caixa = ? AND entrada = ? THEN valor END) AS %3, "
                                       "SUM(CASE WHEN caixa = ? AND entrada = ? THEN valor END) AS %4, "
                                       "SUM(CASE WHEN caixa = ? AND data = ? AND entrada = ? THEN valor END) AS %5, "
                                       "SUM(CASE WHEN caixa = ? AND data = ? AND entrada = ? THEN valor END) AS %6 "
                                       "FROM caixa WHERE data >= ? AND data <= ?")
                            .arg(QLatin1String(somas::Entradas), QLatin1String(somas::Saidas),
                                 QLatin1String(EntradasCaixa), QLatin1String(SaidasCaixa), QLatin1String(EntradasDia),
                                 QLatin1String(SaidasDia)));
            const double b = *caixa;
            for (const QVariant& v :
                 QVariantList{true, false, b, true, b, false, b, dia, true, b, dia, false, primeiro, ultimo})
                q.addBindValue(v);
            q.open();
            auto soma = [&q](const char* coluna) { return moedaDaSoma(q.campo(QString::fromLatin1(coluna)).value()); };
            s.mensalTodos = soma(somas::Entradas) - soma(somas::Saidas);
            s.mensal = soma(EntradasCaixa) - soma(SaidasCaixa);
            s.diario = soma(EntradasDia) - soma(SaidasDia);
        } else {
            s.mensalTodos = saldo(banco, primeiro, ultimo, std::nullopt);
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    if (caixa) {
        try {
            s.total = saldo(banco, {}, {}, caixa);
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
    }
    return s;
}

namespace {
// Money on the cash screen always with its cents and the thousands marked:
// "R$ 2.756,00", "R$ 300,50".
QString rotulo(const QString& prefixo, Currency v)
{
    return prefixo + formato::moeda(imoveis::Arredondar(v.toDouble(), 2));
}
} // namespace

QString textoDiario(Currency v)
{
    return rotulo(QStringLiteral("Caixa Diário: R$ "), v);
}
QString textoMensal(Currency v)
{
    return rotulo(QStringLiteral("Caixa Mensal: R$ "), v);
}
QString textoMensalTodos(Currency v)
{
    return rotulo(QStringLiteral("Somatório dos Caixas (mensal): R$ "), v);
}
QString textoTotal(Currency v)
{
    return rotulo(QStringLiteral("Total do caixa: R$ "), v);
}

namespace {
QStringList nomes(db::Database& banco, const QString& sql)
{
    QStringList r;
    db::Query q(banco, sql);
    q.open();
    for (; !q.eof(); q.next())
        r << q.field(0).asString();
    return r;
}
} // namespace

QStringList nomesPlano(db::Database& banco)
{
    return nomes(banco, QStringLiteral("SELECT nome FROM plano ORDER BY codigo"));
}

QStringList nomesCategoria(db::Database& banco)
{
    return nomes(banco, QStringLiteral("SELECT nome FROM categoria ORDER BY codigo"));
}

std::optional<ContaPlano> contaDoPlano(db::Database& banco, const QString& nome)
{
    if (nome.isEmpty())
        return std::nullopt;
    db::Query q(banco, QStringLiteral("SELECT entrada, categoria FROM plano WHERE nome = ? ORDER BY codigo DESC"));
    q.addBindValue(nome);
    q.setTipos(*esquema::porTabela(QStringLiteral("Plano")));
    q.open();
    if (q.eof())
        return std::nullopt;
    ContaPlano c;
    c.entrada = q.campo(campos::Plano::Entrada).asBoolean();
    c.categoria = q.campo(campos::Plano::Categoria).asString();
    return c;
}

} // namespace caixa
