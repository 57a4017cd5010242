#include "core/modulos.h"

#include "core/configuracoes.h"
#include "core/frm_log.h"
#include "core/importacao.h"
#include "modelo/permissao.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QWidget>

namespace modulos {

const QList<Modulo>& tabela()
{
    using P = Painel;
    using E = Exibicao;
    static const QList<Modulo> lista = {
        // Module panel
        {"Image11", "Clientes", "Clientes", P::Modulos, E::Modal, {}},
        {"Image10", "Imóveis", "Imóveis", P::Modulos, E::Modal, {}},
        {"Image8", "Caixa", "Caixa", P::Modulos, E::Janela, {}},
        {"Image7", "Aluguéis", "Aluguéis", P::Modulos, E::Modal, {}},
        {"Image25", "Parcelamento", "Parcelamentos", P::Modulos, E::Janela, {}},
        {"Image17", "Loteamentos", "Loteamentos", P::Modulos, E::Janela, {}},
        {"Image20", "Lotes", "Lotes", P::Modulos, E::Janela, {}},
        {"Image21", "Carnês", "Carnês", P::Modulos, E::Janela, {}},
        {"Image9", "Contrato", "Contratos", P::Modulos, E::Janela, {}},
        {"Image1", "Boleto", "Boletos", P::Modulos, E::Janela, {}},
        {"Image32", "Contas", "Contas", P::Modulos, E::Janela, {}},
        {"Image22", "Promissória", "Promissórias", P::Modulos, E::Janela, {}},
        {"Image6", "Recibo Autom.", "Recibos", P::Modulos, E::Modal, {}},
        {"Image26", "Recibo", "Recibos Manuais", P::Modulos, E::Janela, {}},
        {"Image23", "Comissões", "Comissões", P::Modulos, E::Janela, {}},
        {"Image4", "Divulgar Lista", "Divulgar Lista", P::Modulos, E::Janela, {}},
        {"Image5", "Agenda", "Agenda", P::Modulos, E::Janela, {}},
        {"Image13", "Relatório", "Relatórios", P::Modulos, E::Janela, {}},
        // Tools panel
        {"Image36", "Importar/Exportar", "Importar", P::Ferramentas, E::Janela,
         [](QWidget* p) -> QWidget* { return new TFrmImportacao(p); }},
        {"Image38", "Log de ações", "Log", P::Ferramentas, E::Modal,
         [](QWidget* p) -> QWidget* { return new TFrmLog(p); }},
        {"Image2", "Configurações", "Configurações", P::Ferramentas, E::Janela,
         [](QWidget* p) -> QWidget* { return new TFrmConfiguracoes(p); }},
    };
    return lista;
}

Abertura abrir(const Modulo& m, QWidget* principal, const std::function<bool(const QString&)>& permissao)
{
    if (!m.criar)
        return Abertura::Indisponivel;
    if (!permissao || !permissao(m.modulo)) {
        dialogos().erro(permissao::SemPermissoes);
        return Abertura::Recusado;
    }
    QWidget* form = m.criar(principal);
    if (!form)
        return Abertura::Indisponivel;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (principal) {
        const QRect r = principal->window()->frameGeometry();
        form->move(r.center() - QPoint(form->width() / 2, form->height() / 2));
    }
    if (m.exibicao == Exibicao::Modal)
        form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
    return Abertura::Aberto;
}

} // namespace modulos
