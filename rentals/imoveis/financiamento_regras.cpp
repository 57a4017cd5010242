#include "rentals/imoveis/financiamento_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/datas_dinheiro.h"

#include <cmath>
#include <functional>

namespace financiamento {

namespace {

namespace F = campos::financiamento;

const QString Titulo = QStringLiteral("Nivo Profissional");
const QString Invalido = QStringLiteral("Valor informado é inválido.  Refaça a operação");
const QString InvalidoAmortizacao = QStringLiteral("Valor informado é inválido. Refaça a operação");

QString col(const char* c)
{
    return QString::fromLatin1(c);
}

// "SELECT ... FROM financiamento" with the names of the registry.
QString sql(const QString& modelo)
{
    return QString(modelo)
        .replace(QStringLiteral("{T}"), col(F::TABELA))
        .replace(QStringLiteral("{Codigo}"), col(F::Codigo))
        .replace(QStringLiteral("{Imovel}"), col(F::Imovel))
        .replace(QStringLiteral("{Parcela}"), col(F::Parcela))
        .replace(QStringLiteral("{Valor}"), col(F::Valor))
        .replace(QStringLiteral("{Vencimento}"), col(F::Vencimento))
        .replace(QStringLiteral("{Pago}"), col(F::Pago))
        .replace(QStringLiteral("{Entrada}"), col(F::Entrada));
}

QVariant dinheiro(Currency v)
{
    return QVariant::fromValue(v);
}

// The columns read with the types of the registry (money, booleans).
void tipar(db::Query& q)
{
    if (const db::DefTabela* def = esquema::porTabela(col(F::TABELA)))
        q.setTipos(*def);
}

struct Aberta {
    qint64 codigo = 0;
    Currency valor;
};

// The open rows of one property (or of every property), in code order.
QList<Aberta> abertas(db::Database& banco, std::optional<int> imovel, bool comEntradas)
{
    QString s = QStringLiteral("SELECT {Codigo}, {Valor} FROM {T} WHERE ({Pago} = ? OR {Pago} IS NULL)");
    QVariantList v{false};
    if (imovel) {
        s += QStringLiteral(" AND {Imovel} = ?");
        v << *imovel;
    }
    if (!comEntradas) {
        s += QStringLiteral(" AND ({Entrada} = ? OR {Entrada} IS NULL)");
        v << false;
    }
    s += QStringLiteral(" ORDER BY {Codigo}");
    db::Query q(banco, sql(s));
    tipar(q);
    for (const QVariant& x : v)
        q.addBindValue(x);
    q.openAll();
    QList<Aberta> r;
    for (qint64 i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        r << Aberta{q.field(0).value().toLongLong(), q.field(1).asCurrency()};
    }
    return r;
}

// One action-log row for a row written by statement, with the texts the
// table object's own saves log (the property and the instalment).
void registrar(TdmDados& dm, qint64 codigo, const QString& operacao)
{
    const QVariant parcela =
        dm.banco().valor(sql(QStringLiteral("SELECT {Parcela} FROM {T} WHERE {Codigo} = ?")), {codigo});
    const QVariant imovel =
        dm.banco().valor(sql(QStringLiteral("SELECT {Imovel} FROM {T} WHERE {Codigo} = ?")), {codigo});
    dm.Log(QStringLiteral("TblFinanciamento"), operacao, QString::number(codigo), imovel.toString(),
           parcela.toString());
}

// The pago = false guard keeps a paid row out of reach even when the caller
// read it a moment before another station paid it. A blank Pago (older
// databases, imports) is an unpaid instalment, here as everywhere.
void gravarValor(TdmDados& dm, qint64 codigo, Currency valor)
{
    if (dm.banco().executar(
            sql(QStringLiteral("UPDATE {T} SET {Valor} = ? WHERE {Codigo} = ? AND ({Pago} = ? OR {Pago} IS NULL)")),
            {dinheiro(valor), codigo, false}) == 1)
        registrar(dm, codigo, QStringLiteral("Salvar"));
}

int marcarPaga(TdmDados& dm, qint64 codigo)
{
    const int n = dm.banco().executar(
        sql(QStringLiteral("UPDATE {T} SET {Pago} = ? WHERE {Codigo} = ? AND ({Pago} = ? OR {Pago} IS NULL)")),
        {true, codigo, false});
    if (n == 1)
        registrar(dm, codigo, QStringLiteral("Salvar"));
    return n;
}

// Runs `corpo` as one transaction: committed only when it says Feito; a
// database failure shows its message and rolls everything back.
Resultado emTransacao(TdmDados& dm, const std::function<Resultado()>& corpo)
{
    try {
        db::Transacao t(dm.banco());
        const Resultado r = corpo();
        if (r == Resultado::Feito)
            t.confirmar();
        return r;
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível gravar o financiamento.\n") + e.mensagem());
        return Resultado::Falhou;
    }
}

// The readjustment's questions; nullopt when declined or unreadable (the
// message already shown when unreadable).
struct Reajuste {
    double percentual = 0;
    bool comEntradas = false;
};
enum class Escolha { Aplicar, Desistiu, Invalido };
Escolha perguntarReajuste(const QString& confirmacao, Reajuste& r)
{
    if (!dialogos().simNao(confirmacao))
        return Escolha::Desistiu;
    const auto texto =
        dialogos().entrada(Titulo, QStringLiteral("Informe o percentual para reajuste"), QStringLiteral("0"));
    if (!texto)
        return Escolha::Desistiu;
    const auto p = lerPercentual(*texto);
    if (!p || *p <= -100) {
        dialogos().erro(Invalido);
        return Escolha::Invalido;
    }
    r.percentual = *p;
    r.comEntradas = dialogos().simNao(QStringLiteral("Aplicar o reajuste também nas parcelas de entrada?"));
    return Escolha::Aplicar;
}

void aplicarReajuste(TdmDados& dm, std::optional<int> imovel, const Reajuste& r)
{
    for (const Aberta& a : abertas(dm.banco(), imovel, r.comEntradas))
        gravarValor(dm, a.codigo, reajustado(a.valor, r.percentual));
}

Resultado reajustarEm(TdmDados& dm, std::optional<int> imovel, const QString& confirmacao)
{
    Reajuste r;
    switch (perguntarReajuste(confirmacao, r)) {
    case Escolha::Desistiu:
        return Resultado::Desistiu;
    case Escolha::Invalido:
        return Resultado::Recusado;
    case Escolha::Aplicar:
        break;
    }
    const Resultado res = emTransacao(dm, [&] {
        aplicarReajuste(dm, imovel, r);
        return Resultado::Feito;
    });
    if (res == Resultado::Feito)
        dialogos().informacao(QStringLiteral("Reajuste aplicado com sucesso"));
    return res;
}

} // namespace

QList<NovaParcela> planoParcelas(Currency valor, int n, const QDate& primeiro)
{
    QList<NovaParcela> r;
    QDate d = primeiro;
    for (int k = 1; k <= n; ++k) {
        r << NovaParcela{QStringLiteral("%1/%2").arg(k).arg(n), valor, d};
        d = imoveis::calculames(1, d);
    }
    return r;
}

QList<Currency> dividir(Currency total, int n)
{
    QList<Currency> r;
    if (n < 1)
        return r;
    const std::int64_t c = total.centavos();
    const std::int64_t base = c / n;
    std::int64_t resto = c % n; // same sign as c
    for (int i = 0; i < n; ++i) {
        std::int64_t parte = base;
        if (resto > 0) {
            ++parte;
            --resto;
        } else if (resto < 0) {
            --parte;
            ++resto;
        }
        r << Currency::fromCentavos(parte);
    }
    return r;
}

Currency reajustado(Currency valor, double percentual)
{
    // Not rounded to cents: the amount keeps the currency's four decimals.
    return valor + valor.vezes(static_cast<long double>(percentual) / 100.0L);
}

std::optional<Currency> lerValor(const QString& texto)
{
    return Currency::parse(texto.trimmed());
}

std::optional<int> lerQuantidade(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

std::optional<QDate> lerVencimento(const QString& texto)
{
    return formato::lerData(texto.trimmed());
}

std::optional<double> lerPercentual(const QString& texto)
{
    const auto n = formato::lerNumero(texto.trimmed());
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    return n;
}

Currency saldoAberto(db::Database& banco, int imovel)
{
    Currency s;
    for (const Aberta& a : abertas(banco, imovel, true))
        s += a.valor;
    return s;
}

Resultado gerar(TdmDados& dm, int imovel)
{
    if (!dialogos().simNao(QStringLiteral("Confirma a geração das parcelas de financiamento deste imóvel?")))
        return Resultado::Desistiu;
    const auto tv = dialogos().entrada(Titulo, QStringLiteral("Informe o valor de cada parcela"), QStringLiteral("0"));
    if (!tv)
        return Resultado::Desistiu;
    const auto valor = lerValor(*tv);
    if (!valor || *valor <= Currency()) {
        dialogos().erro(Invalido);
        return Resultado::Recusado;
    }
    const auto tn =
        dialogos().entrada(Titulo, QStringLiteral("Informe o número total de parcelas"), QStringLiteral("1"));
    if (!tn)
        return Resultado::Desistiu;
    const auto n = lerQuantidade(*tn);
    if (!n) {
        dialogos().erro(Invalido);
        return Resultado::Recusado;
    }
    const auto td = dialogos().entrada(Titulo, QStringLiteral("Informe a data do primeiro vencimento"),
                                       formato::data(dm.agora().date()));
    if (!td)
        return Resultado::Desistiu;
    const auto d = lerVencimento(*td);
    if (!d) {
        dialogos().erro(Invalido);
        return Resultado::Recusado;
    }
    const Resultado r = emTransacao(dm, [&] {
        const QString s = sql(QStringLiteral("INSERT INTO {T} ({Imovel}, {Parcela}, {Valor}, {Vencimento}, {Pago}, "
                                             "{Entrada}) VALUES (?, ?, ?, ?, ?, ?)"));
        const QString ultimo =
            sql(QStringLiteral("SELECT MAX({Codigo}) FROM {T} WHERE {Imovel} = ? AND {Parcela} = ?"));
        for (const NovaParcela& p : planoParcelas(*valor, *n, *d)) {
            dm.banco().executar(s, {imovel, p.parcela, dinheiro(p.valor), p.vencimento, false, false});
            registrar(dm, dm.banco().valor(ultimo, {imovel, p.parcela}).toLongLong(), QStringLiteral("Salvar"));
        }
        return Resultado::Feito;
    });
    if (r == Resultado::Feito)
        dialogos().informacao(QStringLiteral("Financiamento gerado com sucesso"));
    return r;
}

Resultado pagar(TdmDados& dm, int imovel, qint64 codigo)
{
    db::Query q(dm.banco(),
                sql(QStringLiteral("SELECT {Parcela}, {Valor}, {Pago} FROM {T} WHERE {Codigo} = ? AND {Imovel} = ?")));
    tipar(q);
    q.addBindValue(codigo);
    q.addBindValue(imovel);
    q.openAll();
    if (q.recordCount() == 0) {
        dialogos().informacao(QStringLiteral("Selecione a parcela a ser paga"));
        return Resultado::Recusado;
    }
    q.first();
    const QString parcela = q.field(0).asString();
    const Currency valor = q.field(1).asCurrency();
    if (q.field(2).asBoolean()) {
        dialogos().informacao(QStringLiteral("Parcela já paga"));
        return Resultado::Recusado;
    }
    if (!dialogos().simNao(QStringLiteral("Confirma o pagamento desta parcela?")))
        return Resultado::Desistiu;
    const std::optional<int> escolhido = dm.SelecionaNovoCaixa();
    return emTransacao(dm, [&] {
        if (marcarPaga(dm, codigo) != 1) {
            dialogos().informacao(QStringLiteral("Parcela já paga"));
            return Resultado::Recusado;
        }
        caixa::Lancamento l;
        l.data = dm.agora().date();
        l.caixa = escolhido;
        l.descricao = QStringLiteral("Pagamento de Financiamento - Imóvel: %1 - Parcela: %2").arg(imovel).arg(parcela);
        l.valor = valor;
        l.entrada = true;
        return caixa::lancar(dm, l) ? Resultado::Feito : Resultado::Falhou;
    });
}

Resultado amortizar(TdmDados& dm, int imovel)
{
    if (!dialogos().simNao(QStringLiteral("Confirma a amortização deste financiamento?")))
        return Resultado::Desistiu;
    const auto ta = dialogos().entrada(Titulo, QStringLiteral("Informe o valor a ser amortizado"), QStringLiteral("0"));
    if (!ta)
        return Resultado::Desistiu;
    const auto lido = lerValor(*ta);
    if (!lido || lido->arredondadoCentavos() <= Currency()) {
        dialogos().erro(InvalidoAmortizacao);
        return Resultado::Recusado;
    }
    const Currency valor = lido->arredondadoCentavos();
    std::optional<Reajuste> reajuste;
    if (dialogos().simNao(QStringLiteral("Deseja reajustar as parcelas antes de amortizar?"))) {
        Reajuste r;
        switch (perguntarReajuste(QStringLiteral("Confirma o reajuste das parcelas em aberto?"), r)) {
        case Escolha::Aplicar:
            reajuste = r;
            break;
        case Escolha::Invalido:
            return Resultado::Recusado;
        case Escolha::Desistiu:
            break;
        }
    }
    const bool ultimas = dialogos().simNao(
        QStringLiteral("Deseja amortizar as últimas parcelas ou diminuir o valor entre todas abertas?\n"
                       "SIM = Amortizar últimas\nNÃO = Diminuir valor"));
    const Resultado r = emTransacao(dm, [&] {
        db::Database& b = dm.banco();
        if (reajuste)
            aplicarReajuste(dm, imovel, *reajuste);
        const QList<Aberta> lista = abertas(b, imovel, true);
        if (lista.isEmpty()) {
            dialogos().erro(InvalidoAmortizacao);
            return Resultado::Recusado;
        }
        Currency saldo;
        for (const Aberta& a : lista)
            saldo += a.valor;
        if (valor > saldo) {
            dialogos().aviso(
                QStringLiteral("O valor a ser amortizado (%1) é maior que o saldo em aberto do financiamento (%2).")
                    .arg(valor.toStringReais(), saldo.toStringReais()));
            return Resultado::Recusado;
        }
        if (ultimas) {
            Currency resta = valor;
            for (auto it = lista.crbegin(); it != lista.crend() && resta > Currency(); ++it) {
                if (resta >= it->valor) {
                    marcarPaga(dm, it->codigo);
                    resta -= it->valor;
                } else {
                    gravarValor(dm, it->codigo, it->valor - resta);
                    resta = Currency();
                }
            }
            return Resultado::Feito;
        }
        const QList<Currency> partes = dividir(valor, int(lista.size()));
        for (int i = 0; i < lista.size(); ++i) {
            if (partes[i] > lista[i].valor) {
                dialogos().aviso(QStringLiteral("O valor a diminuir de cada parcela (%1) é maior que o valor de "
                                                "uma das parcelas em aberto (%2).")
                                     .arg(partes[i].toStringReais(), lista[i].valor.toStringReais()));
                return Resultado::Recusado;
            }
        }
        for (int i = 0; i < lista.size(); ++i)
            gravarValor(dm, lista[i].codigo, lista[i].valor - partes[i]);
        return Resultado::Feito;
    });
    if (r == Resultado::Feito)
        dialogos().informacao(QStringLiteral("Amortização realizada com sucesso"));
    return r;
}

Resultado reajustar(TdmDados& dm, int imovel)
{
    return reajustarEm(dm, imovel, QStringLiteral("Confirma o reajuste das parcelas em aberto?"));
}

Resultado reajustarTodos(TdmDados& dm)
{
    return reajustarEm(
        dm, std::nullopt,
        QStringLiteral("Confirma o reajuste das parcelas em aberto PARA O FINANCIAMENTO DE TODOS OS IMÓVEIS?"));
}

Resultado excluirTodos(TdmDados& dm, int imovel)
{
    if (!dialogos().simNao(QStringLiteral("Confirma a exclusão de todos os registros do financiamento deste imóvel?")))
        return Resultado::Desistiu;
    return emTransacao(dm, [&] {
        db::Query q(dm.banco(), sql(QStringLiteral("SELECT {Codigo} FROM {T} WHERE {Imovel} = ? ORDER BY {Codigo}")));
        q.addBindValue(imovel);
        q.openAll();
        for (qint64 i = 0; i < q.recordCount(); ++i) {
            q.moveTo(i);
            registrar(dm, q.field(0).value().toLongLong(), QStringLiteral("Exclusão"));
        }
        dm.banco().executar(sql(QStringLiteral("DELETE FROM {T} WHERE {Imovel} = ?")), {imovel});
        return Resultado::Feito;
    });
}

} // namespace financiamento
