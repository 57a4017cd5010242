#include "lots/promissorias/promissorias_gravacao.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace promissorias {

namespace {

namespace P = campos::Promissoria;

struct Estado {
    // The note being saved becomes paid with this post.
    bool ficaPaga = false;
};

void TblPromissoriaBeforePost(TdmDados& dm, db::Table& t)
{
    // Only the post that makes the note paid offers the cash entry: saving a
    // paid note again must not post its income twice.
    const db::Field& pago = t.campo(P::Pago);
    const bool eraPaga = t.state() == db::Estado::Edicao && pago.oldValue().toBool();
    dm.regras().estado<Estado>().ficaPaga = pago.asBoolean() && !eraPaga;
}

void lancarPromissoriaNoCaixa(TdmDados& dm, db::Table& nota)
{
    bool gravado = false;
    try {
        // The box the clerk chooses; the entry is dated today (the posting's default).
        const std::optional<int> escolhido = dm.SelecionaNovoCaixa();
        gravado = caixa::lancar(dm, {.caixa = escolhido,
                                     .conta = QStringLiteral("Recebimento de promissória"),
                                     .descricao = QStringLiteral("Recebimento de promissória - cód. interno ") +
                                                  nota.campo(P::Codigo).asString(),
                                     .valor = nota.campo(P::Valor).asCurrency(),
                                     .entrada = true})
                      .gravado;
    } catch (const std::exception&) {
        gravado = false;
    }
    if (!gravado)
        dialogos().erro(QStringLiteral("Erro ao lançar no caixa"));
}

// Before the general rule commits and logs the note. The entry is written
// once the note is saved as paid (never for a note whose save failed), and
// with the note's code, which a new note only has now.
void TblPromissoriaAfterPost(TdmDados& dm, db::Table& t)
{
    if (std::exchange(dm.regras().estado<Estado>().ficaPaga, false) &&
        dialogos().simNao(QStringLiteral("Deseja realizar este lançamento no caixa?")))
        lancarPromissoriaNoCaixa(dm, t);
}

} // namespace

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblPromissoria", Evento::BeforePost, TblPromissoriaBeforePost},
        {"TblPromissoria", Evento::AfterPost, TblPromissoriaAfterPost},
    };
    regras::registrar(QStringLiteral("promissorias"), linhas);
}

} // namespace promissorias
