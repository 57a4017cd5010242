#include "lots/parcelamento/parcelamento_gravacao.h"
#include "modelo/log_erros.h"

#include "lots/parcelamento/parcelamento_tela.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/telas.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/encargos.h"

#include <stdexcept>

namespace parcelamento {

namespace {

namespace P = campos::Parcelamento;

struct Estado {
    // The instalment screen's row being inserted or edited.
    const db::Table* parcelaDaTela = nullptr;
    bool pagamentoPorBarras = false;
};

Estado& estado(TdmDados& dm)
{
    return dm.regras().estado<Estado>();
}

bool editando(const db::Table& t)
{
    return t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao;
}

// The start of another row, a cancel or a post end the screen's mark.
void fimDaMarca(TdmDados& dm, db::Table& t)
{
    Estado& e = estado(dm);
    if (e.parcelaDaTela == &t)
        e.parcelaDaTela = nullptr;
}

QDate comoData(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// A paid instalment keeps its payment date: clearing it (in the grid, with F2)
// would leave the payment's cash entry and receipt standing, and a new
// payment would book both again. Refused with the reason; the row stays in
// edit for the clerk to cancel (Esc).
void recusarPagamentoApagado(db::Table& t)
{
    if (t.state() != db::Estado::Edicao)
        return;
    const QDate antes = comoData(t.campo(P::Dt_pagamento).oldValue());
    if (encargos::semPagamento(antes) || !encargos::semPagamento(t.campo(P::Dt_pagamento).asDate()))
        return;
    const QVariant pago = t.campo(P::Pago).oldValue();
    dialogos().aviso(
        QStringLiteral("A parcela %1 foi paga em %2 (%3): o pagamento não pode ser desfeito apagando a data de "
                       "pagamento, porque o lançamento no caixa e o recibo desse pagamento continuariam valendo e "
                       "um novo pagamento os faria de novo. A alteração não foi gravada: pressione Esc para "
                       "cancelá-la.")
            .arg(t.campo(P::Parcela).asString(), antes.toString(QStringLiteral("dd/MM/yyyy")),
                 (pago.canConvert<Currency>() ? pago.value<Currency>() : Currency()).toStringReais()));
    db::abortar();
}

void TblParcelamentoBeforePost(TdmDados& dm, db::Table& t)
{
    recusarPagamentoApagado(t);
    if (estado(dm).pagamentoPorBarras || !parcelaDaTela(dm, t))
        return;
    const IParcelamentoTela* tela = telas::atual<IParcelamentoTela>();
    if (!tela)
        return;
    // Filled in order; the first thing missing stops the filling and the
    // post goes on with what was filled.
    try {
        const std::optional<int> loteamento = tela->loteamento();
        if (!loteamento)
            return;
        t.campo(P::Loteamento).setAsFloat(*loteamento);
        t.campo(P::Quadra).setAsString(tela->quadra());
        const std::optional<int> lote = tela->lote();
        if (!lote)
            return;
        t.campo(P::Lote).setAsFloat(*lote);
        const QDate vencimento = t.campo(P::Vencimento).asDate();
        if (!vencimento.isValid())
            return;
        // The stored month names are the fixed Portuguese ones, whatever the
        // machine's language.
        t.campo(P::Mes).setAsString(formato::NomesDosMeses.at(static_cast<size_t>(vencimento.month() - 1)));
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

} // namespace

void marcarParcelaDaTela(TdmDados& dm, db::Table& tabela)
{
    if (&tabela != dm.TblParcelamento)
        throw std::logic_error("marcarParcelaDaTela: só TblParcelamento");
    if (!editando(tabela))
        throw std::logic_error("marcarParcelaDaTela: a tabela não está inserindo nem alterando");
    estado(dm).parcelaDaTela = &tabela;
}

bool parcelaDaTela(TdmDados& dm, const db::Table& tabela)
{
    return estado(dm).parcelaDaTela == &tabela && editando(tabela);
}

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblParcelamento", Evento::BeforeInsert, fimDaMarca},
        {"TblParcelamento", Evento::BeforeEdit, fimDaMarca},
        {"TblParcelamento", Evento::AfterCancel, fimDaMarca},
        {"TblParcelamento", Evento::BeforePost, TblParcelamentoBeforePost},
        {"TblParcelamento", Evento::AfterPost, fimDaMarca},
    };
    regras::registrar(QStringLiteral("parcelamento"), linhas);
}

} // namespace parcelamento

PagamentoPorBarras::PagamentoPorBarras(TdmDados& dm) : m_dm(dm)
{
    parcelamento::estado(m_dm).pagamentoPorBarras = true;
}

PagamentoPorBarras::~PagamentoPorBarras()
{
    parcelamento::estado(m_dm).pagamentoPorBarras = false;
}
