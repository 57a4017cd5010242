#include "core/configuracoes_parametros.h"

#include "core/aberturas.h"
#include "core/configuracoes.h"
#include "modelo/campos.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

namespace {

// `legenda`: how a message names the field ("Taxa de Juros (mensal)").
ui::EditNumero* numero(ui::FonteDados& ds, const char* campo, const char* legenda, QWidget* pai)
{
    auto* e = new ui::EditNumero(ds, QString::fromUtf8(campo), pai);
    e->setObjectName(QString::fromUtf8(campo));
    e->setProperty("legenda", QString::fromUtf8(legenda));
    e->setCasas(-1); // the rate as it is stored: a daily rate has more than two decimals
    e->setMaximumWidth(90);
    return e;
}

QLabel* rotulo(const char* texto, QWidget* pai)
{
    return new QLabel(QString::fromUtf8(texto), pai);
}

} // namespace

QWidget* criarAbaJuros(ui::FonteDados& ds, QWidget* pai)
{
    auto* aba = new QWidget(pai);
    auto* g = new QGridLayout(aba);
    g->addWidget(rotulo("Taxa de Juros", aba), 0, 0);
    g->addWidget(numero(ds, campos::Configuracoes::Juros, "Taxa de Juros (mensal)", aba), 0, 1);
    g->addWidget(rotulo("%", aba), 0, 2);
    g->addWidget(rotulo("(mensal)", aba), 0, 3);
    g->addWidget(rotulo("Taxa de Juros", aba), 1, 0);
    g->addWidget(numero(ds, campos::Configuracoes::Multa_diaria, "Taxa de Juros (diária)", aba), 1, 1);
    g->addWidget(rotulo("%", aba), 1, 2);
    g->addWidget(rotulo("(diária)", aba), 1, 3);
    g->addWidget(rotulo("Máximo de dias para aplicação da multa diária", aba), 2, 0);
    g->addWidget(numero(ds, campos::Configuracoes::Diaria_maximo, "Máximo de dias para aplicação da multa diária", aba),
                 2, 1);
    g->setColumnStretch(4, 1);
    g->setRowStretch(3, 1);
    return aba;
}

QWidget* criarAbaMulta(ui::FonteDados& ds, QWidget* pai)
{
    auto* aba = new QWidget(pai);
    auto* g = new QGridLayout(aba);
    g->addWidget(rotulo("Multa por atraso", aba), 0, 0);
    g->addWidget(numero(ds, campos::Configuracoes::Multa, "Multa por atraso", aba), 0, 1);
    g->addWidget(rotulo("%", aba), 0, 2);
    g->addWidget(rotulo("Aplicar após", aba), 1, 0);
    g->addWidget(numero(ds, campos::Configuracoes::Multa_dias, "Aplicar após (dias)", aba), 1, 1);
    g->addWidget(rotulo("dias", aba), 1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    return aba;
}

QWidget* criarAbaInstrucoes(ui::FonteDados& ds, QWidget* pai)
{
    auto* aba = new QWidget(pai);
    auto* v = new QVBoxLayout(aba);
    v->addWidget(rotulo("Digite as instruções de pagamento que serão impressas no carnê", aba));
    auto* editor = new ui::EditorRtf(ds, campos::Configuracoes::Instrucoes, aba);
    editor->setObjectName(QStringLiteral("DBRichEdit1"));
    QToolButton* fonte = editor->botao(ui::BotaoEditor::Fonte);
    fonte->setText(QStringLiteral("Formatar Fonte"));
    fonte->setObjectName(QStringLiteral("SpeedButton1"));
    v->addWidget(editor, 1);
    return aba;
}

QWidget* criarAbaDiversos(ui::FonteDados& ds, QWidget* pai)
{
    auto* aba = new QWidget(pai);
    auto* v = new QVBoxLayout(aba);
    auto* atualizacao = new ui::CaixaMarcarDados(
        ds, campos::Configuracoes::Atualizacao,
        QStringLiteral(
            "Verificar se existem atualizações disponíveis todas as vezes em que iniciar o Nivo Profissional"),
        aba);
    atualizacao->setObjectName(QStringLiteral("Atualizacao"));
    auto* adiantado = new ui::CaixaMarcarDados(ds, campos::Configuracoes::AluguelAdiantado,
                                               QStringLiteral("Aluguel é cobrado adiantado"), aba);
    adiantado->setObjectName(QStringLiteral("AluguelAdiantado"));
    v->addWidget(atualizacao);
    v->addWidget(adiantado);
    v->addStretch(1);
    return aba;
}

QWidget* criarAbaMargens(QWidget* pai)
{
    auto* aba = new QWidget(pai);
    auto* v = new QVBoxLayout(aba);
    auto* botao = new QPushButton(QStringLiteral("Modificar Margens do Boleto Matricial"), aba);
    botao->setObjectName(QStringLiteral("Button9"));
    botao->setEnabled(aberturas::disponivel(aberturas::nome::MargensMatricial));
    QObject::connect(botao, &QPushButton::clicked, aba,
                     [aba] { aberturas::abrir(aberturas::nome::MargensMatricial, aba->window()); });
    v->addWidget(botao, 0, Qt::AlignLeft);
    v->addStretch(1);
    return aba;
}

QWidget* criarAbaCarta(ui::FonteDados& ds, QWidget* pai)
{
    auto* aba = new QWidget(pai);
    auto* v = new QVBoxLayout(aba);
    auto* editor = new ui::EditorRtf(ds, campos::Configuracoes::InstrucoesCarta, aba);
    editor->setObjectName(QStringLiteral("DBRichEdit3"));
    v->addWidget(editor, 1);
    return aba;
}

} // namespace configuracoes
