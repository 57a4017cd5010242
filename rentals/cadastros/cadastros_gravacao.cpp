#include "rentals/cadastros/cadastros_gravacao.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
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
#include <optional>

namespace cadastros {

namespace {

namespace C = campos::Clientes;
namespace I = campos::Imoveis;

struct Estado {
    // The remembered client code, from the start of an edit to its post.
    std::optional<int> codigoCliente;
};

void regraCorretor(db::Table& t)
{
    const auto usuario = sessao::usuarioLogado(t.banco());
    if (!usuario || !usuario->exclusivo)
        return;
    // The broker's name (CorretorNome in both tables) as the record's broker
    // code gives it now; a record without a broker has none and belongs to no
    // exclusive broker.
    if (t.campo(C::CorretorNome).asString() == usuario->usuario)
        return;
    dialogos().informacao(QStringLiteral("Sem Permissões.  Entre em contato com o corretor responsável"));
    db::abortar();
}

void TblClienteAfterEdit(TdmDados& dm, db::Table& t)
{
    dm.regras().estado<Estado>().codigoCliente = t.campo(C::Codigo).asInteger();
}

void TblClienteBeforePost(TdmDados& dm, db::Table& t)
{
    const std::optional<int>& lembrado = dm.regras().estado<Estado>().codigoCliente;
    if (t.state() == db::Estado::Edicao && lembrado && t.campo(C::Codigo).asInteger() != *lembrado) {
        dialogos().informacao(QStringLiteral("Não é possível alterar o código de um cadastro"));
        // The whole edit is dropped, not only the code.
        t.cancel();
        db::abortar();
    }
    regraCorretor(t);
}

void aplicarRegraCorretor(TdmDados&, db::Table& t)
{
    regraCorretor(t);
}

void TblImoveisAfterInsert(TdmDados&, db::Table& t)
{
    // The settings' late fee is the new property's; a settings row that
    // cannot be read leaves the field empty.
    try {
        db::Query q(t.banco(), QStringLiteral("SELECT multa FROM configuracoes ORDER BY nivo_rid"));
        if (const db::DefTabela* def = esquema::porTabela(QStringLiteral("Configuracoes")))
            q.setTipos(*def);
        q.open();
        if (!q.eof() && !q.campo(campos::Configuracoes::Multa).isNull())
            t.campo(I::Multa_aluguel).setAsFloat(q.campo(campos::Configuracoes::Multa).asFloat());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TblImoveisAfterScroll(TdmDados& dm, db::Table& t)
{
    static const QMetaMethod sinal = QMetaMethod::fromSignal(&TdmDados::TblImoveisAfterScroll);
    if (!dm.conectadoAoSinal(sinal))
        return;
    bool visiveis = true;
    try {
        if (const auto corretor = sessao::corretorExclusivo(t.banco())) {
            const db::Field& doImovel = t.campo(I::Corretor);
            visiveis = !doImovel.isNull() && doImovel.asInteger() == *corretor;
        }
    } catch (const db::Erro&) {
        // Without the user's row the screen shows what it shows to everybody.
    }
    emit dm.TblImoveisAfterScroll(visiveis);
}

} // namespace

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblCliente", Evento::AfterEdit, TblClienteAfterEdit},
        {"TblCliente", Evento::BeforePost, TblClienteBeforePost},
        {"TblCliente", Evento::BeforeDelete, aplicarRegraCorretor},
        {"TblImoveis", Evento::BeforePost, aplicarRegraCorretor},
        {"TblImoveis", Evento::BeforeDelete, aplicarRegraCorretor},
        // Filled as the program's value, not as the clerk's change: leaving an
        // untouched new property drops it instead of saving an empty one.
        {"TblImoveis", Evento::OnNewRecord, TblImoveisAfterInsert},
        {"TblImoveis", Evento::AfterScroll, TblImoveisAfterScroll},
    };
    regras::registrar(QStringLiteral("cadastros"), linhas);
}

} // namespace cadastros
