#include "rentals/alugueis/baixa_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/vinculo_boletos.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/alugueis_regras.h"
#include "rentals/alugueis/movimentos_regras.h"
#include "rentals/encargos.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace alugueis {

namespace {

namespace A = campos::Alugueis;

QString n(const char* campo)
{
    return QString::fromLatin1(campo);
}

// What the multiple payment decides on: a rent still without its payment
// and transfer, as it was read.
struct EstadoPagamento {
    QVariant pago, dtPagamento, repasse, dtRepasse;
    bool operator==(const EstadoPagamento&) const = default;
};

EstadoPagamento estadoPagamento(db::Table& t)
{
    return {t.campo(n(A::Pago)).value(), t.campo(n(A::Dt_pagamento)).value(), t.campo(n(A::Repasse)).value(),
            t.campo(n(A::DtRepasse)).value()};
}

} // namespace

QList<AluguelDaChave> alugueisDaChave(TdmDados& dm, const QString& chave)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,15}$"));
    const QString c = chave.trimmed();
    QList<AluguelDaChave> r;
    if (!digitos.match(c).hasMatch())
        return r;
    db::Query q(dm.banco(), QStringLiteral("SELECT codigo, imovel, vencimento FROM alugueis WHERE barras = :b "
                                           "ORDER BY vencimento, codigo"));
    q.setTipos(*esquema::porTabela(n(A::TABELA)));
    q.bind(QStringLiteral("b"), c.toDouble());
    q.open();
    for (; !q.eof(); q.next())
        r << AluguelDaChave{q.campo(A::Codigo).asLargeInt(), q.campo(A::Imovel).asInteger(),
                            q.campo(A::Vencimento).asDate()};
    return r;
}

std::optional<AluguelDaChave> escolherPelaChave(TdmDados& dm, const QString& chave, std::optional<int> imovelDoLedger)
{
    Dialogos& d = dialogos();
    QList<AluguelDaChave> achados;
    try {
        achados = alugueisDaChave(dm, chave);
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível procurar o código de barras.\n") + e.mensagem());
        return std::nullopt;
    }
    if (achados.isEmpty()) {
        d.informacao(QStringLiteral("Nenhum registro encontrado"));
        return std::nullopt;
    }
    if (achados.size() > 1) {
        for (const AluguelDaChave& a : achados)
            if (d.simNao(QStringLiteral("Este código corresponde a mais de um aluguel.\nImóvel %1, vencimento %2.\n"
                                        "É este o aluguel a pagar?")
                             .arg(a.imovel)
                             .arg(formato::data(a.vencimento))))
                return a;
        return std::nullopt;
    }
    const AluguelDaChave& a = achados.first();
    if (imovelDoLedger && *imovelDoLedger != a.imovel &&
        !d.simNao(QStringLiteral("Este código pertence a um aluguel do imóvel %1 (vencimento %2), não do imóvel %3.\n"
                                 "Deseja pagar o aluguel do imóvel %1?")
                      .arg(a.imovel)
                      .arg(formato::data(a.vencimento))
                      .arg(*imovelDoLedger)))
        return std::nullopt;
    return a;
}

ResultadoMultiplo pagamentoMultiplo(TdmDados& dm, int imovel)
{
    ResultadoMultiplo r;
    Dialogos& d = dialogos();
    if (!d.simNao(QStringLiteral("Confirma o pagamento múltiplo de parcelas?")))
        return r;
    const QDate hoje = dm.agora().date();
    const auto inicial = d.entrada(QStringLiteral("Aluguéis"),
                                   QStringLiteral("Informe o vencimento inicial para a baixa"), formato::data(hoje));
    if (!inicial)
        return r;
    const auto de = formato::lerData(inicial->trimmed());
    if (!de) {
        d.erro(QStringLiteral("Data informada é inválida.  Refaça a operação"));
        return r;
    }
    const auto final_ = d.entrada(QStringLiteral("Aluguéis"), QStringLiteral("Informe o vencimento final para a baixa"),
                                  formato::data(hoje));
    if (!final_)
        return r;
    const auto ate = formato::lerData(final_->trimmed());
    if (!ate) {
        d.erro(QStringLiteral("Data informada é inválida.  Refaça a operação"));
        return r;
    }
    const db::Filtro filtro = db::Filtro::igual(n(A::Imovel), double(imovel)) &&
                              db::Filtro::comparar(n(A::Vencimento), db::Filtro::Op::MaiorIgual, *de) &&
                              db::Filtro::comparar(n(A::Vencimento), db::Filtro::Op::MenorIgual, *ate);
    // The open slips of the rents about to be marked: the tenant may pay them
    // at the bank too. The clerk is told which before anything is taken.
    QSet<qint64> avisados;
    try {
        QStringList avisos;
        auto t = tabelaPropria(dm, QStringLiteral("TblAlugueis"));
        t->setFiltro(filtro);
        t->open();
        for (bool ok = t->first(); ok; ok = t->next())
            if (encargos::semPagamento(t->campo(n(A::Dt_pagamento)).asDate()))
                if (const auto aviso = avisoBoletoEmAberto(dm, t->campo(n(A::Codigo)).asLargeInt())) {
                    avisos << *aviso;
                    avisados.insert(t->campo(n(A::Codigo)).asLargeInt());
                }
        if (!avisos.isEmpty() && !d.simNao(vinculoboletos::perguntaNoBalcao(avisos), {}, Icone::Aviso))
            return r;
    } catch (const db::Erro& e) {
        d.erro(e.mensagem());
        return r;
    }
    try {
        db::Transacao transacao(dm.banco());
        auto t = tabelaPropria(dm, QStringLiteral("TblAlugueis"));
        t->setFiltro(filtro);
        t->open();
        for (bool ok = t->first(); ok; ok = t->next()) {
            if (!encargos::semPagamento(t->campo(n(A::Dt_pagamento)).asDate())) {
                ++r.ignorados;
                continue;
            }
            // Another station may be paying, transferring or reversing this
            // rent right now: hold it, then edit it as it now stands (the edit
            // reads the row again), and leave it alone when it changed.
            const EstadoPagamento lido = estadoPagamento(*t);
            db::travarLinhas(dm.banco(), n(A::TABELA), n(A::Codigo), t->campo(n(A::Codigo)).asFloat());
            if (!t->edit())
                throw db::Erro(db::TipoErro::Estado, QStringLiteral("O aluguel não pôde ser alterado."));
            // A slip issued meanwhile that the clerk was not told of leaves the
            // rent alone too.
            const qint64 codigo = t->campo(n(A::Codigo)).asLargeInt();
            if (!(estadoPagamento(*t) == lido) ||
                (!avisados.contains(codigo) &&
                 vinculoboletos::boletoEmAberto(dm.banco(), vinculoboletos::Registro::Aluguel, codigo))) {
                t->cancel();
                r.alterados << QStringLiteral("vencimento %1%2")
                                   .arg(formato::data(t->campo(n(A::Vencimento)).asDate()),
                                        t->campo(n(A::Parcela)).asString().trimmed().isEmpty()
                                            ? QString()
                                            : QStringLiteral(" (parcela %1)")
                                                  .arg(t->campo(n(A::Parcela)).asString().trimmed()));
                continue;
            }
            const db::Field& campoPagar = t->campo(n(A::Pagar));
            const Currency pagar = campoPagar.isNull() ? Currency() : campoPagar.asCurrency();
            t->campo(n(A::Pago)).setAsCurrency(pagar);
            t->campo(n(A::Dt_pagamento)).setAsDate(hoje);
            t->campo(n(A::Repasse)).setAsBoolean(true);
            if (!t->post())
                throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("O aluguel não pôde ser gravado."));
            // The data module logs rent rows on delete only: this bulk change is logged here.
            dm.Log(*t, QStringLiteral("Salvar"), t->campo(n(A::Codigo)).asString());
            // It took the plain rent: no charge, debit or credit.
            gravarMovimento(dm, t->campo(n(A::Codigo)).asLargeInt(),
                            {.operacao = OperacaoMultiplo, .recebido = Composicao{.aluguel = pagar}});
            ++r.marcados;
        }
        transacao.confirmar();
    } catch (const db::Erro& e) {
        d.erroComDetalhes(QStringLiteral("Houve um erro na baixa automática.  Refaça a operação"), e.mensagem());
        return ResultadoMultiplo{};
    }
    r.feito = true;
    d.informacao(
        QStringLiteral("%1 aluguel(éis) marcado(s) como pago(s).").arg(r.marcados) +
        (r.ignorados ? QStringLiteral(" %1 já estava(m) pago(s) e não foi(ram) alterado(s).").arg(r.ignorados)
                     : QString()) +
        (r.alterados.isEmpty()
             ? QString()
             : QStringLiteral("\nAlterado(s) em outra estação durante a baixa e não marcado(s): %1. Confira esse(s) "
                              "aluguel(éis).")
                   .arg(r.alterados.join(QStringLiteral("; ")))));
    return r;
}

} // namespace alugueis
