#include "lots/lotes/gerador_parcelas.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"

#include <cmath>
#include <stdexcept>

namespace lotes {

namespace L = campos::Lotes_;
namespace P = campos::Parcelamento;

namespace {

// Keys compared per statement, so that no statement binds too many values.
constexpr int ChavesPorConsulta = 200;

bool editando(const db::Table& t)
{
    return t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao;
}

qint64 inteiro(const db::Field& f)
{
    return f.isNull() ? 0 : std::llround(f.asFloat());
}

QString descreverLote(const QString& quadra, qint64 lote, qint64 loteamento)
{
    return QStringLiteral("loteamento %1, quadra %2, lote %3").arg(loteamento).arg(quadra).arg(lote);
}

// The first unpaid instalment of another lot that carries one of `chaves`,
// described; empty when none. `outras` gets how many such instalments there are.
QString chaveDeOutroLote(db::Database& banco, const std::vector<ParcelaPlanejada>& plano, qint64 loteamento,
                         const QString& quadra, qint64 lote, int& outras, QString& chaveRepetida, int& parcela)
{
    QString primeira;
    outras = 0;
    const QString base = QStringLiteral("SELECT loteamento, quadra, lote, barras FROM parcelamento "
                                        "WHERE dt_pagamento IS NULL AND NOT (loteamento = ? AND quadra = ? AND "
                                        "lote = ?) AND barras IN (%1)");
    for (size_t i = 0; i < plano.size(); i += ChavesPorConsulta) {
        const size_t fim = std::min(plano.size(), i + ChavesPorConsulta);
        QStringList marcas;
        db::Query q(banco);
        for (size_t j = i; j < fim; ++j)
            marcas << QStringLiteral("?");
        q.setSql(base.arg(marcas.join(QLatin1Char(','))));
        q.addBindValue(static_cast<double>(loteamento));
        q.addBindValue(quadra);
        q.addBindValue(static_cast<double>(lote));
        for (size_t j = i; j < fim; ++j)
            q.addBindValue(plano[j].barras.toDouble());
        q.open();
        for (; !q.eof(); q.next()) {
            ++outras;
            if (!primeira.isEmpty())
                continue;
            const QString chave = QString::number(std::llround(q.field(3).asFloat()));
            chaveRepetida = chave;
            for (const ParcelaPlanejada& p : plano)
                if (p.barras == chave) {
                    parcela = p.numero;
                    break;
                }
            primeira = descreverLote(q.field(1).asString(), std::llround(q.field(2).asFloat()),
                                     std::llround(q.field(0).asFloat()));
        }
    }
    return primeira;
}

// After a rollback the tables re-read what is stored.
void reler(const TabelasPlano& tab)
{
    for (db::Table* t : {&tab.lotes, &tab.parcelamento}) {
        try {
            if (t->active()) {
                t->cancel();
                t->refresh();
            }
        } catch (...) {
            // Called while a failure is being reported; a failed re-read only leaves the cursor as it was.
        }
    }
}

bool gravarParcela(db::Table& p, const ParcelaPlanejada& r, qint64 loteamento, const QString& quadra, qint64 lote,
                   const QDate& hoje)
{
    if (!p.append())
        return false;
    p.campo(P::Loteamento).setAsFloat(static_cast<double>(loteamento));
    p.campo(P::Quadra).setAsString(quadra);
    p.campo(P::Lote).setAsFloat(static_cast<double>(lote));
    p.campo(P::Mes).setAsString(r.mes);
    p.campo(P::Ano).setAsFloat(r.ano);
    p.campo(P::Pagar).setAsCurrency(r.pagar);
    p.campo(P::Vencimento).setAsDate(r.vencimento);
    p.campo(P::Parcela).setAsString(r.parcela);
    p.campo(P::Dt_Cadastro).setAsDate(hoje);
    p.campo(P::Barras).setAsFloat(r.barras.toDouble());
    return p.post();
}

} // namespace

QString perguntaNumeroParcelas(int digitado, int meses)
{
    return QStringLiteral("O número de parcelas (%1) difere dos meses entre as datas (%2). Gerar %2 parcelas?")
        .arg(digitado)
        .arg(meses);
}

QString mensagemValorDesatualizado(Currency valor, int numero, Currency total, Currency calculado)
{
    return QStringLiteral("O valor de cada parcela (%1) não corresponde ao total a parcelar: %2 x %1 = %3 e o total é "
                          "%4.  O valor foi recalculado para %5; confira e gere o parcelamento novamente.  Nenhuma "
                          "parcela foi gerada.")
        .arg(valor.toString())
        .arg(numero)
        .arg(valor.vezes(numero).toString(), total.toString(), calculado.toString());
}

ResultadoPlano GerarParcelamento(const TabelasPlano& tab, const EntradaPlano& e)
{
    db::Table& lotes = tab.lotes;
    db::Table& parc = tab.parcelamento;
    db::Database& banco = parc.banco();
    if (&lotes.banco() != &banco)
        throw std::invalid_argument("GerarParcelamento: as tabelas devem estar no mesmo banco");
    Dialogos& dlg = dialogos();

    // The inputs.
    const QDate primeira = lotes.campo(L::Inicio).asDate();
    const QDate ultima = lotes.campo(L::Termino).asDate();
    if (!e.loteamento || !e.total || !e.numero || !e.valor || !e.dia || !primeira.isValid() || !ultima.isValid()) {
        dlg.informacao(MsgPreencha);
        return ResultadoPlano::Recusado;
    }
    int dia = *e.dia;
    if (dia == 31) {
        dlg.informacao(MsgDia31);
        dia = 30;
    }
    if (dia < 1 || dia > 31) {
        dlg.informacao(QStringLiteral("O dia de vencimento deve estar entre 1 e 30"));
        return ResultadoPlano::Recusado;
    }
    if (*e.numero < 1) {
        dlg.informacao(QStringLiteral("O número de parcelas deve ser maior que zero"));
        return ResultadoPlano::Recusado;
    }
    if (*e.valor <= Currency()) {
        dlg.informacao(QStringLiteral("O valor de cada parcela deve ser maior que zero"));
        return ResultadoPlano::Recusado;
    }
    if (e.valorCalculado) {
        // Computed for another total or count: writing it would charge what the panel no longer shows.
        const std::optional<Currency> certo = valorDaParcela(*e.total, *e.numero);
        if (certo && *certo != *e.valor) {
            dlg.aviso(mensagemValorDesatualizado(*e.valor, *e.numero, *e.total, *certo));
            return ResultadoPlano::ValorDesatualizado;
        }
    }
    const int meses = mesesEntre(primeira, ultima);
    if (meses == 0) {
        dlg.informacao(QStringLiteral("A última parcela não pode ser anterior à primeira"));
        return ResultadoPlano::Recusado;
    }
    if (lotes.state() == db::Estado::Insercao || lotes.campo(L::Codigo).isNull()) {
        dlg.informacao(QStringLiteral("Salve o lote antes de gerar o parcelamento"));
        return ResultadoPlano::Recusado;
    }

    const qint64 loteamento = *e.loteamento;
    const QString quadra = lotes.campo(L::Quadra).asString();
    const qint64 lote = inteiro(lotes.campo(L::Lote));
    const qint64 codigo = inteiro(lotes.campo(L::Codigo));

    // A plan already there.
    const QVariant existentes = banco.valor(
        QStringLiteral("SELECT COUNT(*) FROM parcelamento WHERE loteamento = ? AND quadra = ? AND lote = ?"),
        {static_cast<double>(loteamento), quadra, static_cast<double>(lote)});
    if (existentes.toLongLong() > 0 && !dlg.simNao(MsgPlanoAtivo))
        return ResultadoPlano::Desistiu;

    // The count against the months between the dates.
    int numero = *e.numero;
    if (numero != meses) {
        if (!dlg.simNao(perguntaNumeroParcelas(numero, meses)))
            return ResultadoPlano::Desistiu;
        numero = meses;
    }

    PedidoPlano pedido;
    // The key is made of the lot row's own subdivision code (the one chosen, for a row that has none).
    const db::Field& doLote = lotes.campo(L::Loteamento);
    pedido.lote = {doLote.isNull() ? loteamento : inteiro(doLote), codigo, lote};
    pedido.primeira = primeira;
    pedido.ultima = ultima;
    pedido.dia = dia;
    pedido.numero = numero;
    // The value the panel computed from the total (not typed over) is split
    // again over the count generated, and the last instalment closes the total.
    const std::optional<Currency> calculado = valorDaParcela(*e.total, *e.numero);
    if (calculado && *calculado == *e.valor) {
        pedido.valor = *valorDaParcela(*e.total, numero);
        pedido.totalAjustado = *e.total;
    } else {
        pedido.valor = *e.valor;
    }
    const std::vector<ParcelaPlanejada> plano = planejarParcelas(pedido);

    // Keys a double holds exactly.
    for (const ParcelaPlanejada& p : plano) {
        if (p.barras.size() > MaxDigitosChave) {
            dlg.aviso(QStringLiteral("A chave de pagamento da parcela %1 do %2 teria %3 dígitos (%4), mais que os %5 "
                                     "que podem ser gravados.  Nenhuma parcela foi gerada.")
                          .arg(p.parcela, descreverLote(quadra, lote, loteamento))
                          .arg(p.barras.size())
                          .arg(p.barras)
                          .arg(MaxDigitosChave));
            return ResultadoPlano::Recusado;
        }
    }

    // Keys that another lot's unpaid instalments carry.
    int outras = 0, parcela = 0;
    QString chave;
    const QString outro = chaveDeOutroLote(banco, plano, loteamento, quadra, lote, outras, chave, parcela);
    if (!outro.isEmpty()) {
        QString texto = QStringLiteral("A chave de pagamento %1 da parcela %2 do %3 já está numa parcela em aberto "
                                       "do %4.")
                            .arg(chave)
                            .arg(parcela)
                            .arg(descreverLote(quadra, lote, loteamento), outro);
        if (outras > 1)
            texto += QStringLiteral("  Há %1 parcelas em aberto de outros lotes com chaves deste plano.").arg(outras);
        texto += QStringLiteral("  Deseja prosseguir?");
        if (!dlg.simNao(texto, {}, Icone::Aviso, false))
            return ResultadoPlano::Desistiu;
    }

    bool gravado = false;
    try {
        db::Transacao transacao(banco);
        bool ok = true;
        if (editando(lotes))
            ok = lotes.post();
        for (size_t i = 0; ok && i < plano.size(); ++i)
            ok = gravarParcela(parc, plano[i], loteamento, quadra, lote, e.hoje);
        if (ok) {
            transacao.confirmar();
            gravado = true;
        }
    } catch (const db::Erro& erro) {
        reler(tab);
        dlg.erro(QStringLiteral("Não foi possível gerar o parcelamento.  Nada foi gravado.\n") + erro.mensagem());
        return ResultadoPlano::Interrompido;
    } catch (...) {
        reler(tab);
        throw;
    }
    if (!gravado) {
        // A save rule vetoed a row: it has shown its own message.
        reler(tab);
        return ResultadoPlano::Interrompido;
    }
    dlg.informacao(MsgSucessoPlano);
    return ResultadoPlano::Gerado;
}

} // namespace lotes
