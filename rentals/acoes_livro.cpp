#include "rentals/acoes_livro.h"

#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"

namespace livro {

void cancelar(db::Table& tabela)
{
    try {
        tabela.cancel();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

Exclusao excluir(db::Table& tabela, const QString& pergunta)
{
    if (tabela.isEmpty())
        return Exclusao::NadaFeito;
    if (!dialogos().simNao(pergunta))
        return Exclusao::NadaFeito;
    return ui::executarAcao([&] { return tabela.remove(); }) ? Exclusao::Excluido : Exclusao::Recusado;
}

} // namespace livro
