#include "rentals/alugueis/exclusao_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/movimentos_regras.h"

namespace alugueis {

namespace {

namespace A = campos::Alugueis;
namespace D = campos::C_Debitos;

QString txt(const char* s)
{
    return QString::fromUtf8(s);
}

// Removes every row `t` shows; the number removed. Throws db::Erro (a veto
// counts as a failure: the schedule goes whole or not at all).
int removerTodas(db::Table& t, const std::function<void(qint64)>& antes = {})
{
    int n = 0;
    t.open();
    while (t.first()) {
        const qint64 codigo = t.campo(txt(A::Codigo)).asLargeInt();
        if (antes)
            antes(codigo);
        if (!t.remove())
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("O registro %1 não pôde ser excluído.").arg(codigo));
        ++n;
    }
    return n;
}

} // namespace

ResultadoExclusao excluirTodos(TdmDados& dm, int imovel, bool somenteLeitura)
{
    ResultadoExclusao r;
    Dialogos& d = dialogos();
    if (!d.simNao(txt(MsgConfirmaExclusaoTodos), {}, Icone::Aviso)) {
        r.situacao = ResultadoExclusao::Situacao::Desistiu;
        return r;
    }
    if (somenteLeitura) {
        d.aviso(txt(MsgSomenteLeituraExclusao));
        r.situacao = ResultadoExclusao::Situacao::SomenteLeitura;
        return r;
    }
    try {
        db::Transacao transacao(dm.banco());
        auto alugueis = tabelaPropria(dm, QStringLiteral("TblAlugueis"));
        alugueis->setFiltro(db::Filtro::igual(txt(A::Imovel), double(imovel)));
        auto debitos = tabelaPropria(dm, QStringLiteral("TblC_Debitos"));
        debitos->setFiltro(db::Filtro::igual(txt(D::Imovel), double(imovel)));
        r.alugueis = removerTodas(*alugueis, [&dm](qint64 codigo) { apagarMovimentos(dm, codigo); });
        r.comissoes = removerTodas(*debitos);
        transacao.confirmar();
    } catch (const db::Erro& e) {
        d.erroComDetalhes(txt(MsgErroExclusao), e.mensagem());
        return ResultadoExclusao{};
    }
    r.situacao = ResultadoExclusao::Situacao::Excluido;
    d.informacao(txt(MsgSucessoExclusao));
    return r;
}

bool excluirLinha(TdmDados& dm, db::Table& tabela)
{
    if (tabela.state() == db::Estado::Insercao) {
        // A row not saved yet has nothing to delete.
        tabela.cancel();
        return false;
    }
    if (tabela.isEmpty())
        return false;
    if (!dialogos().simNao(txt(MsgConfirmaExclusaoLinha), {}, Icone::Pergunta))
        return false;
    try {
        if (tabela.state() != db::Estado::Navegacao)
            tabela.cancel();
        const bool aluguel = &tabela == dm.TblAlugueis;
        const qint64 codigo = tabela.campo(txt(A::Codigo)).asLargeInt();
        db::Transacao transacao(dm.banco());
        if (!tabela.remove())
            return false;
        if (aluguel)
            apagarMovimentos(dm, codigo);
        transacao.confirmar();
        return true;
    } catch (const db::Erro& e) {
        dialogos().erroComDetalhes(txt(MsgErroExclusao), e.mensagem());
        return false;
    }
}

} // namespace alugueis
