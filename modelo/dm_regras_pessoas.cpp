// Rules of the people (Clientes) and properties (Imoveis): the client code
// lock, the exclusive-broker rule, the late fee of a new property and the
// parts of the property screen an exclusive broker may see.
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/esquema.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QMetaMethod>

void RegrasGravacao::TblClienteAfterEdit(db::Table& t)
{
    m_codigoCliente = t.campo(QStringLiteral("Codigo")).asInteger();
}

void RegrasGravacao::TblClienteBeforePost(db::Table& t)
{
    if (t.state() == db::Estado::Edicao && m_codigoCliente &&
        t.campo(QStringLiteral("Codigo")).asInteger() != *m_codigoCliente) {
        dialogos().informacao(QStringLiteral("Não é possível alterar o código de um cadastro"));
        // The whole edit is dropped, not only the code.
        t.cancel();
        db::abortar();
    }
    regraCorretor(t);
}

void RegrasGravacao::TblClienteBeforeDelete(db::Table& t)
{
    regraCorretor(t);
    antesDeExcluir(t);
}

void RegrasGravacao::TblImoveisBeforePost(db::Table& t)
{
    regraCorretor(t);
}

void RegrasGravacao::TblImoveisBeforeDelete(db::Table& t)
{
    regraCorretor(t);
    antesDeExcluir(t);
}

void RegrasGravacao::regraCorretor(db::Table& t)
{
    const auto usuario = sessao::usuarioLogado(t.banco());
    if (!usuario || !usuario->exclusivo)
        return;
    // The broker's name as the record's broker code gives it now; a record
    // without a broker has none and belongs to no exclusive broker.
    if (t.campo(QStringLiteral("CorretorNome")).asString() == usuario->usuario)
        return;
    dialogos().informacao(QStringLiteral("Sem Permissões.  Entre em contato com o corretor responsável"));
    db::abortar();
}

void RegrasGravacao::TblImoveisAfterInsert(db::Table& t)
{
    // The settings' late fee is the new property's; a settings row that
    // cannot be read leaves the field empty.
    try {
        db::Query q(t.banco(), QStringLiteral("SELECT multa FROM configuracoes ORDER BY nivo_rid"));
        if (const db::DefTabela* def = esquema::porTabela(QStringLiteral("Configuracoes")))
            q.setTipos(*def);
        q.open();
        if (!q.eof() && !q.campo(QStringLiteral("Multa")).isNull())
            t.campo(QStringLiteral("Multa_aluguel")).setAsFloat(q.campo(QStringLiteral("Multa")).asFloat());
    } catch (const db::Erro&) {
    }
}

void RegrasGravacao::TblImoveisAfterScroll(db::Table& t)
{
    static const QMetaMethod sinal = QMetaMethod::fromSignal(&TdmDados::TblImoveisAfterScroll);
    if (!m_dm.isSignalConnected(sinal))
        return;
    bool visiveis = true;
    try {
        if (const auto corretor = sessao::corretorExclusivo(t.banco())) {
            const db::Field& doImovel = t.campo(QStringLiteral("Corretor"));
            visiveis = !doImovel.isNull() && doImovel.asInteger() == *corretor;
        }
    } catch (const db::Erro&) {
        // Without the user's row the screen shows what it shows to everybody.
    }
    emit m_dm.TblImoveisAfterScroll(visiveis);
}
