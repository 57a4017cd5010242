/*
 * Helpers that put a screen together: which buttons a record bar shows, a panel of captioned
 * controls, and a grid with its model and its keys. The panel places its controls through
 * colocar(), which moves a row and column cursor with each one, so the order of the calls is the
 * order on screen. The grid comes complete from novaGrade(), and ligarTeclas() then binds the
 * given actions to keys on a grid.
 */
#include "platform/ui/montagem_tela.h"

#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace ui {

void mostrarSomente(BarraRegistro& barra, std::initializer_list<BotaoBarra> botoes)
{
    // Each button listed is set either way, so the outcome does not depend on what an earlier call
    // had shown or hidden.
    for (BotaoBarra b : {BotaoBarra::Novo, BotaoBarra::Salvar, BotaoBarra::Cancelar, BotaoBarra::Excluir,
                         BotaoBarra::Atualizar, BotaoBarra::Pesquisar, BotaoBarra::Sair})
        barra.setVisivel(b, std::find(botoes.begin(), botoes.end(), b) != botoes.end());
}

// A negative limit becomes 0, which means one unbroken column of controls.
PainelCampos::PainelCampos(FonteDados& fonte, int linhasPorColuna, QWidget* pai)
    : QWidget(pai), m_fonte(fonte), m_linhasPorColuna(std::max(0, linhasPorColuna))
{
    m_grade = new QGridLayout(this);
    m_grade->setContentsMargins(0, 0, 0, 0);
}

PainelCampos::~PainelCampos() = default;

void PainelCampos::adicionarWidget(const QString& rotulo, QWidget* controle, const QString& campo)
{
    colocar(rotulo, controle, campo, QString());
}

void PainelCampos::colocar(const QString& rotulo, QWidget* controle, const QString& campo, const QString& nome)
{
    // A null control takes no cell and leaves the cursor where it was.
    if (!controle)
        return;
    if (!nome.isEmpty())
        controle->setObjectName(nome);
    auto* legenda = new QLabel(rotulo, this);
    legenda->setBuddy(controle);
    m_grade->addWidget(legenda, m_linha, m_coluna);
    m_grade->addWidget(controle, m_linha, m_coluna + 1);
    m_grade->setColumnStretch(m_coluna + 1, 1);
    // The key is in lower case so that controle() finds the field however its name is written; a
    // later control for the same field is the one found.
    if (!campo.isEmpty())
        m_controles.insert(campo.toLower(), controle);
    // Each entry takes two layout columns, caption and control. With a limit of 3, the first three
    // fill rows 0 to 2 of columns 0 and 1, and the fourth starts at row 0, column 2.
    if (m_linhasPorColuna > 0 && ++m_linha == m_linhasPorColuna) {
        m_linha = 0;
        m_coluna += 2;
    } else if (m_linhasPorColuna == 0) {
        ++m_linha;
    }
}

QWidget* PainelCampos::controle(const QString& campo) const
{
    // Gives null for a field that has no control here.
    return m_controles.value(campo.toLower());
}

GradeDados* novaGrade(FonteDados& fonte, const QList<ColunaGrade>& colunas, QWidget* pai)
{
    auto* grade = new GradeDados(pai);
    // The grid is the model's parent and deletes it. An empty column list keeps the default
    // columns the model set for itself when built.
    auto* modelo = new ModeloGrade(fonte, grade);
    if (!colunas.isEmpty())
        modelo->setColunas(colunas);
    grade->setModelo(modelo);
    // Widths come last, when the grid has its model and the model its final columns.
    grade->aplicarLarguras();
    return grade;
}

MapaTeclas* ligarTeclas(GradeDados* grade, QWidget* tela, const AcoesLivro& acoes)
{
    auto* teclas = new MapaTeclas(grade);
    // The grid was already given to the constructor, so only a different widget is installed as
    // well.
    if (tela && tela != grade)
        teclas->instalar(tela);
    const std::pair<AcaoTecla, const std::function<void()>*> pares[] = {
        {AcaoTecla::Inserir, &acoes.inserir},
        {AcaoTecla::Alterar, &acoes.alterar},
        {AcaoTecla::PagarOuSalvar, &acoes.pagarOuSalvar},
        {AcaoTecla::Repassar, &acoes.repassar},
        {AcaoTecla::Excluir, &acoes.excluir},
        {AcaoTecla::Cancelar, &acoes.cancelar},
    };
    // An action left empty is not defined, so no empty function is ever handed over to be called.
    for (const auto& [acao, slot] : pares)
        if (*slot)
            teclas->definir(acao, *slot);
    return teclas;
}

} // namespace ui
