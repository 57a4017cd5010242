#include "rentals/contas/fornecedores.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"

#include <QtWidgets/QVBoxLayout>

TFrmFornecedores* FrmFornecedores = nullptr;

TFrmFornecedores::TFrmFornecedores(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmFornecedores"), QStringLiteral("Fornecedores"), QSize(460, 420)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblFornecedores)), m_ultima(this, FrmFornecedores)
{
    if (!dmDados->TblFornecedores->active())
        dmDados->TblFornecedores->open();
    auto* v = new QVBoxLayout(this);
    m_navegador = new ui::Navegador(*m_ds, this);
    m_navegador->setObjectName(QStringLiteral("DBNavigator1"));
    for (auto b : {ui::BotaoNavegador::Primeiro, ui::BotaoNavegador::Anterior, ui::BotaoNavegador::Proximo,
                   ui::BotaoNavegador::Ultimo})
        m_navegador->setVisivel(b, false);
    v->addWidget(m_navegador);
    m_grade = ui::novaGrade(
        *m_ds, {{QString::fromLatin1(campos::Fornecedores::Fornecedor), QStringLiteral("Fornecedor"), 380}}, this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    v->addWidget(m_grade, 1);
}

TFrmFornecedores::~TFrmFornecedores() = default;
