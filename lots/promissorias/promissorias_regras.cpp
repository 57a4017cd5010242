#include "lots/promissorias/promissorias_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/extenso.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"

#include <QtCore/QRegularExpression>
#include <array>

namespace promissorias {

namespace {

namespace P = campos::Promissoria;

constexpr std::array<const char*, 31> Dias = {
    "Primeiro",      "Dois",         "Três",         "Quatro",       "Cinco",        "Seis",
    "Sete",          "Oito",         "Nove",         "Dez",          "Onze",         "Doze",
    "Treze",         "Quatorze",     "Quinze",       "Dezesseis",    "Dezessete",    "Dezoito",
    "Dezenove",      "Vinte",        "Vinte e Um",   "Vinte e Dois", "Vinte e Três", "Vinte e Quatro",
    "Vinte e Cinco", "Vinte e Seis", "Vinte e Sete", "Vinte e Oito", "Vinte e Nove", "Trinta",
    "Trinta e Um"};

constexpr std::array<const char*, 12> Meses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The amount routine writes "Tres"; dates write "Três", as the day words do.
QString centena(int n)
{
    QString t = CentenaPorExtenso(QString::number(n).rightJustified(3, QLatin1Char('0')));
    static const QRegularExpression tres(QStringLiteral("\\bTres\\b"));
    return t.replace(tres, QStringLiteral("Três"));
}

std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<QDate> dataDigitada(const QString& texto, const QString& caixa, QString* erro)
{
    const QString t = texto.trimmed();
    // A blank box, or only the mask's separators: no bound.
    if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        if (erro)
            *erro = QStringLiteral("A data \"%1\" em \"%2\" não é válida.").arg(t, caixa);
        return std::nullopt;
    }
    return d;
}

} // namespace

QString AnoPorExtenso(int ano)
{
    if (ano < 1 || ano > 999999)
        return {};
    const int milhares = ano / 1000;
    const int resto = ano % 1000;
    QString m;
    if (milhares == 1)
        m = QStringLiteral("Mil");
    else if (milhares > 1)
        m = centena(milhares) + QStringLiteral(" Mil");
    if (resto == 0)
        return m;
    const QString r = centena(resto);
    if (m.isEmpty())
        return r;
    // "Dois Mil e Quinze", "Dois Mil e Cem", but "Dois Mil Cento e Cinco".
    const bool comE = resto < 100 || resto % 100 == 0;
    return m + (comE ? QStringLiteral(" e ") : QStringLiteral(" ")) + r;
}

QString DataPorExtenso(const QDate& data)
{
    if (!data.isValid())
        return {};
    return QString::fromUtf8(Dias[data.day() - 1]) + QStringLiteral(" dia(s) do mês de ") +
           QString::fromUtf8(Meses[data.month() - 1]) + QStringLiteral(" do ano de ") + AnoPorExtenso(data.year());
}

QString PorExtenso(const Currency& valor)
{
    return ValorPorExtenso(valor);
}

std::optional<int> lerQuantidade(const QString& texto)
{
    const auto n = inteiro(texto);
    return n && *n >= 1 ? n : std::nullopt;
}

std::optional<int> lerDia(const QString& texto)
{
    const auto d = inteiro(texto);
    return d && *d >= 1 && *d <= 30 ? d : std::nullopt;
}

std::optional<int> lerIntervalo(const QString& texto)
{
    const auto t = inteiro(texto);
    return t && *t >= 1 ? t : std::nullopt;
}

std::vector<QDate> vencimentosSerie(const QDate& d0, int n, const RegraSerie& regra)
{
    std::vector<QDate> datas;
    if (!d0.isValid() || n < 2)
        return datas;
    QDate anterior = d0;
    for (int k = 2; k <= n; ++k) {
        QDate venc;
        if (regra.diaFixo) {
            int mes = anterior.month() + 1;
            int ano = anterior.year();
            if (mes == 13) {
                mes = 1;
                ++ano;
            }
            const QDate primeiro(ano, mes, 1);
            venc = QDate(ano, mes, std::min(regra.dia, primeiro.daysInMonth()));
        } else {
            venc = anterior.addDays(regra.intervalo);
        }
        datas.push_back(venc);
        anterior = venc;
    }
    return datas;
}

ResultadoSerie gerarSerie(TdmDados& dm, db::Table& notas, int n, const RegraSerie& regra)
{
    ResultadoSerie r;
    r.notas = n;
    const qint64 codigo = notas.campo(P::Codigo).asLargeInt();
    const QDate d0 = notas.campo(P::Vencimento).asDate();
    if (n < 1) {
        r.mensagem = MsgNumeroInvalido;
        return r;
    }
    if (regra.diaFixo ? (regra.dia < 1 || regra.dia > 30) : regra.intervalo < 1) {
        r.mensagem = regra.diaFixo ? MsgDiaInvalido : MsgPeriodoInvalido;
        return r;
    }
    if (!d0.isValid()) {
        r.mensagem = QStringLiteral("Informe o vencimento da promissória antes de gerar a série.");
        return r;
    }
    // The values every note of the series carries.
    const Currency valor = notas.campo(P::Valor).asCurrency();
    const QString extenso = ValorPorExtenso(valor);
    const char* copiados[] = {P::Descricao,      P::Cpf,        P::Rg,    P::Endereco, P::Emitente, P::Data,
                              P::QuemFavorecido, P::Favorecido, P::Bairro};
    QVariantList valores;
    for (const char* c : copiados)
        valores << notas.campo(c).value();

    const auto numero = [n](int k) { return QStringLiteral("%1/%2").arg(k).arg(n); };
    int k = 1;
    try {
        db::Transacao transacao(dm.banco());
        if (!notas.edit())
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("a promissória não pôde ser alterada"));
        notas.campo(P::Numero).setAsString(numero(1));
        if (!notas.post())
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("a gravação foi recusada"));
        const std::vector<QDate> datas = vencimentosSerie(d0, n, regra);
        for (k = 2; k <= n; ++k) {
            const QDate venc = datas[static_cast<size_t>(k - 2)];
            if (!notas.append())
                throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("a inclusão foi recusada"));
            notas.campo(P::Numero).setAsString(numero(k));
            notas.campo(P::Vencimento).setAsDate(venc);
            notas.campo(P::DataExtenso).setAsString(DataPorExtenso(venc), db::Excesso::Cortar);
            notas.campo(P::Valor).setAsCurrency(valor);
            notas.campo(P::ValorExtenso).setAsString(extenso, db::Excesso::Cortar);
            for (size_t i = 0; i < std::size(copiados); ++i)
                notas.campo(copiados[i]).setValue(valores[static_cast<int>(i)]);
            notas.campo(P::Pago).setAsBoolean(false);
            if (!notas.post())
                throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("a gravação foi recusada"));
        }
        transacao.confirmar();
    } catch (const db::Erro& e) {
        if (notas.state() != db::Estado::Navegacao)
            notas.cancel();
        notas.refresh();
        notas.locate(P::Codigo, codigo);
        r.mensagem = QStringLiteral("A promissória %1 não pôde ser gravada: %2\nNenhuma promissória da série foi "
                                    "gravada.")
                         .arg(numero(k), e.mensagem());
        return r;
    }
    notas.refresh();
    notas.locate(P::Codigo, codigo);
    r.gravada = true;
    r.mensagem = n == 1 ? QStringLiteral("Série de promissórias geradas com sucesso: 1 promissória.")
                        : QStringLiteral("Série de promissórias geradas com sucesso: %1 promissórias.").arg(n);
    return r;
}

std::optional<db::Filtro> filtroNotas(const QString& pago, const QString& de, const QString& ate, QString* erro)
{
    db::Filtro f = db::Filtro::diferente(P::Codigo, 0);
    if (!pago.isEmpty())
        f = f && db::Filtro::igual(P::Pago, pago == QStringLiteral("Sim"));
    const auto inicio = dataDigitada(de, QStringLiteral("Vencimento inicial"), erro);
    if (!inicio)
        return std::nullopt;
    const auto fim = dataDigitada(ate, QStringLiteral("Vencimento final"), erro);
    if (!fim)
        return std::nullopt;
    if (inicio->isValid())
        f = f && db::Filtro::maiorIgual(P::Vencimento, *inicio);
    if (fim->isValid())
        f = f && db::Filtro::menorIgual(P::Vencimento, *fim);
    return f;
}

int excluirTodas(TdmDados& dm, db::Table& notas)
{
    int n = 0;
    db::Transacao transacao(dm.banco());
    notas.first();
    while (!notas.isEmpty()) {
        if (!notas.remove())
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("A promissória não pôde ser excluída."));
        ++n;
    }
    transacao.confirmar();
    return n;
}

std::optional<FaixaCodigos> lerFaixa(const QString& de, const QString& ate)
{
    bool ok1 = false, ok2 = false;
    const qint64 a = de.trimmed().toLongLong(&ok1);
    const qint64 b = ate.trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    return FaixaCodigos{a, b};
}

} // namespace promissorias
