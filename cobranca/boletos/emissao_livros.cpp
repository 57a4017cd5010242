#include "cobranca/boletos/emissao_livros.h"

#include "cobranca/boletos/emissao_livros_regras.h"
#include "cobranca/boletos/selecaocedente.h"
#include "core/aberturas.h"
#include "modelo/dm.h"
#include "platform/ui/dialogos.h"

namespace boletos {

void emitirDoLivro(QWidget* pai, const aberturas::PedidoBoletos& pedido)
{
    const auto conta = escolherCedente(pai);
    if (!conta) {
        dialogos().aviso(QStringLiteral("Nenhum cedente escolhido.  Nenhum boleto foi gerado"));
        return;
    }
    const auto r = pedido.livro == aberturas::LivroBoletos::Alugueis
                       ? emitirDoLivroAlugueis(*dmDados, *conta, pedido.codigos)
                       : emitirDoLivroParcelas(*dmDados, *conta, pedido.codigos);
    if (!r)
        return; // stopped at a question: nothing written
    if (pedido.recarregar)
        pedido.recarregar();
    if (r->ok() && r->naoEmitidos.isEmpty() && r->boletos.size() == pedido.codigos.size())
        dialogos().informacao(pedido.sucesso);
    else
        dialogos().aviso(resumoEmissao(*r));
    if (!r->boletos.isEmpty())
        aberturas::abrir(QStringLiteral("Boletos"), pai);
}

} // namespace boletos
