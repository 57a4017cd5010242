#include "rentals/caixa/lancamento_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/caixa_tela.h"

namespace caixa {

namespace {

namespace C = campos::Caixa;

// A table object of the posting's own over `Caixa`, carrying the rules the
// data module hung on TblCaixa (they act on the table they are given).
std::unique_ptr<db::Table> tabelaDePostagem(TdmDados& dm)
{
    const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(C::TABELA));
    if (!def)
        throw db::Erro(db::TipoErro::CampoInexistente, QStringLiteral("A tabela Caixa não está declarada."));
    auto t = std::make_unique<db::Table>(dm.banco(), *def);
    t->setObjectName(def->objeto);
    // A new entry places the cursor first, which reads the table's first row
    // in its order: the declared order (IdxConta, as TblCaixa's), which its
    // index serves. In the key's order PostgreSQL sorted the whole cash book
    // for that one row (the key's index holds no nulls-first order).
    t->setIndexName(dm.TblCaixa->indexName());
    t->eventos() = dm.TblCaixa->eventos();
    t->setReadOnly(dm.TblCaixa->readOnly());
    t->open();
    return t;
}

void texto(db::Table& t, const char* campo, const QString& valor)
{
    if (!valor.isEmpty())
        t.campo(QString::fromLatin1(campo)).setAsString(valor, db::Excesso::Cortar);
}

} // namespace

ResultadoLancamento lancar(TdmDados& dm, const Lancamento& l)
{
    ResultadoLancamento r;
    if (l.valor < Currency()) {
        dialogos().erro(QStringLiteral("O valor do lançamento no caixa não pode ser negativo"));
        return r;
    }
    try {
        const QDate data = l.data.isValid() ? l.data : dm.agora().date();
        db::Transacao transacao(dm.banco());
        std::unique_ptr<db::Table> t = tabelaDePostagem(dm);
        // Stands for the cash form of this posting: its date, no box of its own.
        CaixaDePostagem tela(data, std::nullopt, t.get());
        t->append();
        texto(*t, C::Conta, l.conta);
        texto(*t, C::Descricao, l.descricao);
        texto(*t, C::Categoria, l.categoria);
        texto(*t, C::Descreve, l.descreve);
        t->campo(C::Valor).setAsCurrency(l.valor);
        t->campo(C::Entrada).setAsBoolean(l.entrada);
        t->campo(C::Data).setAsDate(data);
        if (l.caixa)
            t->campo(C::Caixa).setAsFloat(*l.caixa);
        if (l.fornecedor)
            t->campo(C::Fornecedor).setAsFloat(*l.fornecedor);
        if (!t->post()) {
            // Refused by a rule or failed in the database: the message is shown.
            if (t->state() != db::Estado::Navegacao)
                t->cancel();
            return r;
        }
        r.codigo = t->campo(C::Codigo).asLargeInt();
        transacao.confirmar();
        r.gravado = true;
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível gravar o lançamento no caixa.\n") + e.mensagem());
        r = {};
    }
    return r;
}

} // namespace caixa
