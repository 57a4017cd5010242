#include "core/configuracoes_acessos.h"

#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

PainelAcessos::PainelAcessos(QWidget* pai) : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblAcesso))
{
    setObjectName(QStringLiteral("PnAcesso"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Permissões aos usuários"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("DBGrid5"));
    auto* modelo = new ui::ModeloGrade(*m_ds, m_grade);
    ui::ColunaGrade nivel(campos::Nivel::Nivel, QStringLiteral("Nível"), 80);
    for (int i = 0; i <= 10; ++i)
        nivel.opcoes << QString::number(i);
    modelo->setColunas({ui::ColunaGrade(campos::Nivel::Modulo, QStringLiteral("Módulo"), 300), nivel});
    m_grade->setModelo(modelo);
    m_grade->aplicarLarguras();
    m_grade->setPermiteInserir(false);
    m_grade->installEventFilter(this);
    v->addWidget(m_grade, 1);

    auto* botoes = new QHBoxLayout;
    m_salvar = botaoImagem(QStringLiteral("Salvar"), QStringLiteral("Image14"), QStyle::SP_DialogSaveButton, this);
    m_sair = botaoImagem(QStringLiteral("Sair"), QStringLiteral("Image12"), QStyle::SP_DialogCloseButton, this);
    botoes->addStretch(1);
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_sair);
    v->addLayout(botoes);
    connect(m_salvar, &QToolButton::clicked, this, &PainelAcessos::salvar);
    connect(m_sair, &QToolButton::clicked, this, &PainelAcessos::sair);
    abrir();
}

PainelAcessos::~PainelAcessos() = default;

void PainelAcessos::abrir()
{
    m_ds->setSomenteLeitura(!administraUsuarios());
}

bool PainelAcessos::eventFilter(QObject* objeto, QEvent* evento)
{
    // DBGrid5KeyDown: Insert is turned into Enter.
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Insert) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, tecla->modifiers());
            QCoreApplication::sendEvent(m_grade, &enter);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool PainelAcessos::salvar()
{
    if (!m_grade->confirmarCelula())
        return false;
    if (m_ds->editando() && !m_ds->salvar())
        return false;
    hide();
    emit fechado();
    return true;
}

void PainelAcessos::sair()
{
    descartarEm(*m_ds);
    hide();
    emit fechado();
}

bool PainelAcessos::pendente() const
{
    return pendenteEm(*m_ds);
}

bool PainelAcessos::salvarPendente()
{
    return m_grade->confirmarCelula() && (!m_ds->editando() || m_ds->salvar());
}

void PainelAcessos::descartarPendente()
{
    descartarEm(*m_ds);
}

} // namespace configuracoes
