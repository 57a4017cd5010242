#include "core/configuracoes_aba.h"
#include "modelo/log_erros.h"

#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"

#include <QtWidgets/QToolButton>

namespace configuracoes {

bool pendenteEm(const ui::FonteDados& fonte)
{
    const db::Table& t = fonte.tabela();
    return fonte.editando() && t.modified();
}

void descartarEm(ui::FonteDados& fonte)
{
    if (!fonte.editando())
        return;
    try {
        fonte.tabela().cancel();
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações: cancelar a edição"), e);
    }
}

QToolButton* botaoImagem(const QString& legenda, const QString& nome, QStyle::StandardPixmap figura, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(legenda);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(80);
    return b;
}

} // namespace configuracoes
