/*
 * Raises stored amounts by a percentage in three batch runs: rents with their agency rows,
 * instalments of a lot, instalments due in a period. Each run hands a body to executar, which
 * opens the transaction, commits when the body returns and turns an exception into the text in
 * Resultado. The body filters a table, walks the rows left and passes each to reajustarCampo,
 * which posts the amount computed by reajustar. The two runs on the data module's tables also hold
 * an Arrumar, so that no edit or filter outlives them.
 */
#include "core/reajuste.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "core/painel_sql.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/text/formato.h"
#include "rentals/datas_dinheiro.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace reajuste {

namespace {

// A failure with the clerk's message.
class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

void abrir(db::Table& t)
{
    if (!t.active())
        t.open();
}

// Leaves a table browsing (a failed edit is dropped) and without the filter
// the adjustment set, whatever happened.
class Arrumar {
public:
    explicit Arrumar(std::initializer_list<db::Table*> tabelas) : m_tabelas(tabelas) {}
    ~Arrumar()
    {
        // Each table has its own try: a failure on the first must not keep the second from being
        // cleaned, and an exception leaving a destructor would end the program.
        for (db::Table* t : m_tabelas) {
            try {
                if (t->state() == db::Estado::Edicao || t->state() == db::Estado::Insercao)
                    t->cancel();
                t->limparFiltro();
            } catch (...) {
                logerros::registrarIgnorado(QStringLiteral("Reajuste: desfazer a edição e o filtro"));
            }
        }
    }
    Arrumar(const Arrumar&) = delete;
    Arrumar& operator=(const Arrumar&) = delete;

private:
    std::vector<db::Table*> m_tabelas;
};

// Changes one money field of the current record and posts it. The new amount starts from the
// stored one, so two runs at 10 compound: 100.00 becomes 110.00, then 121.00.
void reajustarCampo(db::Table& t, const QString& campo, double percentual)
{
    if (!t.edit())
        throw Falha(QStringLiteral("O registro não pôde ser alterado."));
    try {
        db::Field& f = t.campo(campo);
        f.setAsCurrency(reajustar(f.asCurrency(), percentual));
        if (!t.post())
            throw Falha(QStringLiteral("O registro não pôde ser gravado."));
    } catch (...) {
        // The record is dropped before the transaction rolls back.
        if (t.state() == db::Estado::Edicao)
            t.cancel();
        throw;
    }
}

// Runs `corpo` in one transaction; any failure rolls everything back and
// becomes the message.
Resultado executar(db::Database& banco, const QString& inicio, const std::function<void(Resultado&)>& corpo)
{
    Resultado r;
    try {
        db::Transacao t(banco);
        corpo(r);
        t.confirmar();
        // Set only after the commit, so a commit that throws is reported as a failure too.
        r.ok = true;
    } catch (const Falha& f) {
        // The counts gathered before the failure belong to rows that are rolled back, so they go
        // back to 0. This handler must stand before the one for std::exception, a base of Falha,
        // which would take the text from what() and read its UTF-8 bytes as the local encoding.
        r = Resultado{};
        r.erro = inicio + f.mensagem + QStringLiteral("\nNenhum valor foi alterado.");
    } catch (const db::Erro& e) {
        r = Resultado{};
        r.erro = inicio + e.mensagem() + QStringLiteral("\nNenhum valor foi alterado.");
    } catch (const std::exception& e) {
        r = Resultado{};
        r.erro = inicio + QString::fromLocal8Bit(e.what()) + QStringLiteral("\nNenhum valor foi alterado.");
    }
    return r;
}

} // namespace

std::optional<double> lerPercentual(const QString& texto)
{
    QString t = texto.trimmed();
    // The thousands dots must go before the comma turns into a dot; the other way round "7,5"
    // would end as 75. As written, "1.234,5" passes through "1234,5" to 1234.5, and "7.5" is read
    // as 75.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Currency reajustar(Currency valor, double percentual)
{
    // At 7.5, 333.33 gains 24.99975 and the sum is rounded to 358.33. A negative percentage lowers
    // the amount: 200.00 at -10 gives 180.00.
    const Currency bruto = valor + valor.vezes(static_cast<long double>(percentual) / 100.0L);
    return imoveis::Arredondar(bruto.toDouble(), 2);
}

QList<int> imoveisPorFim(db::Database& banco, const QDate& de, const QDate& ate, int status)
{
    QList<int> codigos;
    auto q = painel::sql::selecionar(banco,
                                     QStringLiteral("SELECT codigo FROM imoveis WHERE fim >= ? AND fim <= ? "
                                                    "AND status = ? ORDER BY codigo"),
                                     {de, ate, status});
    for (; !q->eof(); q->next())
        codigos << painel::sql::inteiro(q->campo(campos::Imoveis::Codigo));
    return codigos;
}

Resultado reajustarAlugueis(TdmDados& dm, int imovel, double percentual, const QDate& hoje)
{
    db::Table& alugueis = *dm.TblAlugueis;
    db::Table& debitos = *dm.TblC_Debitos;
    const QString inicio = QStringLiteral("Não foi possível reajustar os aluguéis do imóvel %1.\n").arg(imovel);
    try {
        abrir(alugueis);
        abrir(debitos);
    } catch (const db::Erro& e) {
        Resultado r;
        r.erro = inicio + e.mensagem();
        return r;
    }
    // Declared outside executar, so its cleanup runs after the transaction has been committed or
    // rolled back.
    Arrumar arrumar{&alugueis, &debitos};
    return executar(dm.banco(), inicio, [&](Resultado& r) {
        alugueis.setFiltro(db::Filtro::igual(campos::Alugueis::Imovel, imovel) &&
                           db::Filtro::maiorIgual(campos::Alugueis::Vencimento, hoje) &&
                           db::Filtro::nulo(campos::Alugueis::Dt_pagamento));
        for (alugueis.first(); !alugueis.eof(); alugueis.next()) {
            const db::Field& cod = alugueis.campo(campos::Alugueis::Cod_CDebito);
            const QString qual = QStringLiteral("O aluguel de %1/%2 (vencimento %3) ")
                                     .arg(alugueis.campo(campos::Alugueis::Mes).asString(),
                                          painel::sql::textoInteiro(alugueis.campo(campos::Alugueis::Ano)),
                                          formato::data(alugueis.campo(campos::Alugueis::Vencimento).asDate()));
            const int codigo = painel::sql::inteiro(cod);
            if (codigo == 0)
                throw Falha(qual + QStringLiteral("não tem o lançamento da imobiliária."));
            // The rent is posted before its agency row is looked up; if the row is missing, the
            // exception makes the transaction take this posting back as well.
            reajustarCampo(alugueis, campos::Alugueis::Pagar, percentual);
            ++r.alteradas;
            debitos.setFiltro(db::Filtro::igual(campos::C_Debitos::Codigo, codigo));
            if (debitos.isEmpty())
                throw Falha(qual +
                            QStringLiteral("aponta o lançamento da imobiliária %1, que não existe.").arg(codigo));
            reajustarCampo(debitos, campos::C_Debitos::Valor, percentual);
            ++r.debitos;
        }
    });
}

Resultado reajustarLote(TdmDados& dm, int loteamento, const QString& quadra, int lote, double percentual)
{
    db::Table& parcelas = *dm.TblParcelamento;
    const QString inicio =
        QStringLiteral("Não foi possível reajustar as parcelas do lote %1 da quadra %2.\n").arg(lote).arg(quadra);
    try {
        abrir(parcelas);
    } catch (const db::Erro& e) {
        Resultado r;
        r.erro = inicio + e.mensagem();
        return r;
    }
    Arrumar arrumar{&parcelas};
    return executar(dm.banco(), inicio, [&](Resultado& r) {
        parcelas.setFiltro(db::Filtro::igual(campos::Parcelamento::Loteamento, loteamento) &&
                           db::Filtro::igual(campos::Parcelamento::Quadra, quadra) &&
                           db::Filtro::igual(campos::Parcelamento::Lote, lote) &&
                           db::Filtro::nulo(campos::Parcelamento::Dt_pagamento));
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            reajustarCampo(parcelas, campos::Parcelamento::Pagar, percentual);
            ++r.alteradas;
        }
        // Runs in the same transaction as the instalments, so notices are marked only if the new
        // amounts stay. The row count becomes avisos; notices already marked fail the last
        // condition and are not counted. A null lote matches lot 0.
        r.avisos = dm.banco().executar(
            QStringLiteral("UPDATE reajuste SET reajuste = ? WHERE loteamento = ? AND COALESCE(quadra, '') = ? "
                           "AND COALESCE(lote, 0) = ? AND reajuste = ?"),
            {true, loteamento, quadra, lote, false});
    });
}

Resultado reajusteMensal(db::Database& banco, int loteamento, double percentual, const QDate& de, const QDate& ate)
{
    const QString inicio = QStringLiteral("Parâmetros incorretos.  Impossível aplicar o reajuste\n");
    // Checked before a transaction is opened. Equal dates are accepted and cover a single day.
    if (!de.isValid() || !ate.isValid() || de > ate) {
        Resultado r;
        r.erro = inicio + QStringLiteral("Informe um período válido.");
        return r;
    }
    return executar(banco, inicio, [&](Resultado& r) {
        // A table of its own: the statement bypasses the data module's rules.
        db::Table parcelas(banco, *esquema::porTabela(campos::Parcelamento::TABELA));
        // Opened inside the body, so a failure to open is reported by executar like any other. The
        // table is local and needs no Arrumar: its filter goes with it when the body returns.
        parcelas.open();
        parcelas.setFiltro(db::Filtro::igual(campos::Parcelamento::Loteamento, loteamento) &&
                           db::Filtro::maiorIgual(campos::Parcelamento::Vencimento, de) &&
                           db::Filtro::menorIgual(campos::Parcelamento::Vencimento, ate) &&
                           db::Filtro::nulo(campos::Parcelamento::Dt_pagamento));
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            reajustarCampo(parcelas, campos::Parcelamento::Pagar, percentual);
            ++r.alteradas;
        }
    });
}

} // namespace reajuste
