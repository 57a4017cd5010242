#include "core/configuracoes_listas.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

PainelListas::PainelListas(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("Dados"));
    struct Def {
        db::Table* tabela;
        const char* titulo;
        const char* campo;
        const char* tituloColuna;
        const char* grade;
        const char* menu;
        const char* itemInserir;
        const char* itemCancelar;
    };
    const Def defs[] = {
        {dmDados->TblStatus, "Status do Imóvel", campos::Status::Status, "Status", "DBGrid1", "PopupMenu1", "Inserir1",
         "Cancelar1"},
        {dmDados->TblModalidade, "Modalidade do Imóvel", campos::Modalidade::Modalidade, "Modalidade", "DBGrid2",
         "PopupMenu2", "MenuItem2", "MenuItem3"},
        {dmDados->TblTipo, "Categoria do Imóvel", campos::Tipo::Tipo, "Categoria", "DBGrid3", "PopupMenu3", "Inserir2",
         "Cancelar2"},
        {dmDados->TblClassificacao, "Tipo do Imóvel", campos::Classificacao::Tipo, "Tipo", "DBGrid4", "PopupMenu4",
         "MenuItem1", "MenuItem4"},
    };
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const Def& d = defs[i];
        m_fontes[i] = std::make_unique<ui::FonteDados>(*d.tabela);
        auto* caixa = new QGroupBox(QString::fromUtf8(d.titulo), this);
        auto* v = new QVBoxLayout(caixa);
        auto* grade = new ui::GradeDados(caixa);
        grade->setObjectName(QString::fromUtf8(d.grade));
        auto* modelo = new ui::ModeloGrade(*m_fontes[i], grade);
        modelo->setColunas({ui::ColunaGrade(QString::fromUtf8(d.campo), QString::fromUtf8(d.tituloColuna), 200)});
        grade->setModelo(modelo);
        grade->aplicarLarguras();
        v->addWidget(grade);
        auto* menu = new QMenu(grade);
        menu->setObjectName(QString::fromUtf8(d.menu));
        QAction* inserirItem = menu->addAction(QStringLiteral("Inserir"));
        inserirItem->setObjectName(QString::fromUtf8(d.itemInserir));
        QAction* cancelarItem = menu->addAction(QStringLiteral("Cancelar"));
        cancelarItem->setObjectName(QString::fromUtf8(d.itemCancelar));
        const auto lista = Lista(i);
        connect(inserirItem, &QAction::triggered, this, [this, lista] { inserir(lista); });
        connect(cancelarItem, &QAction::triggered, this, [this, lista] { cancelar(lista); });
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, menu,
                [menu, grade](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
        m_grades[i] = grade;
        m_menus[i] = menu;
        g->addWidget(caixa, i / 2, i % 2);
    }
}

PainelListas::~PainelListas() = default;

void PainelListas::inserir(Lista l)
{
    db::Table& t = m_fontes[l]->tabela();
    if (!m_grades[l]->confirmarCelula())
        return;
    if (ui::executarAcao([&] { return t.insert(); }))
        m_grades[l]->setFocus();
}

void PainelListas::cancelar(Lista l)
{
    db::Table& t = m_fontes[l]->tabela();
    ui::executarAcao([&] { return t.cancel(); });
}

void PainelListas::atualizar()
{
    for (Lista l : {Status, Modalidade, Categoria}) {
        db::Table& t = m_fontes[l]->tabela();
        ui::executarAcao([&] {
            if (t.active())
                t.refresh();
            return true;
        });
    }
}

bool PainelListas::pendente() const
{
    for (const auto& f : m_fontes)
        if (pendenteEm(*f))
            return true;
    return false;
}

bool PainelListas::salvarPendente()
{
    for (int i = 0; i < 4; ++i) {
        if (!pendenteEm(*m_fontes[i]))
            continue;
        if (!m_grades[i]->confirmarCelula() || !m_fontes[i]->salvar())
            return false;
    }
    return true;
}

void PainelListas::descartarPendente()
{
    for (const auto& f : m_fontes)
        descartarEm(*f);
}

} // namespace configuracoes
