#include "rentals/contas/plano.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"
#include "rentals/caixa/caixa_regras.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmPlano* FrmPlano = nullptr;

namespace {
namespace P = campos::Plano;

void semNavegacao(ui::Navegador* n)
{
    for (auto b : {ui::BotaoNavegador::Primeiro, ui::BotaoNavegador::Anterior, ui::BotaoNavegador::Proximo,
                   ui::BotaoNavegador::Ultimo})
        n->setVisivel(b, false);
}
} // namespace

TFrmPlano::TFrmPlano(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmPlano"), QStringLiteral("Plano de Contas"), QSize(760, 480)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblPlano)),
      m_dsCategoria(std::make_unique<ui::FonteDados>(*dmDados->TblCategoria)), m_ultima(this, FrmPlano)
{
    for (db::Table* t : {dmDados->TblPlano, dmDados->TblCategoria})
        if (!t->active())
            t->open();
    auto* h = new QHBoxLayout(this);
    auto* v = new QVBoxLayout;
    m_navegador = new ui::Navegador(*m_ds, this);
    m_navegador->setObjectName(QStringLiteral("DBNavigator1"));
    semNavegacao(m_navegador);
    v->addWidget(m_navegador);
    m_grade = ui::novaGrade(*m_ds, {}, this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    v->addWidget(m_grade, 1);
    h->addLayout(v, 1);

    auto* caixa = new QGroupBox(QStringLiteral("Categoria"), this);
    auto* c = new QVBoxLayout(caixa);
    c->addWidget(new QLabel(QStringLiteral("Nome da Categoria"), caixa));
    m_nome = new ui::EditDados(*m_dsCategoria, QString::fromLatin1(campos::Categoria::Nome), caixa);
    m_nome->setObjectName(QStringLiteral("DBEdit1"));
    c->addWidget(m_nome);
    c->addWidget(new QLabel(QStringLiteral("Categorias cadastradas"), caixa));
    m_categorias = new ui::ComboLookup(caixa);
    m_categorias->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_categorias->setLista(*dmDados->TblCategoria, campos::Categoria::Codigo, campos::Categoria::Nome);
    c->addWidget(m_categorias);
    auto botao = [&](const char* legenda, const char* nome, void (TFrmPlano::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), caixa);
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, slot);
        c->addWidget(b);
    };
    botao("Nova", "Button1", &TFrmPlano::novaCategoria);
    botao("Salvar", "Button2", &TFrmPlano::salvarCategoria);
    botao("Excluir", "Button3", &TFrmPlano::excluirCategoria);
    c->addStretch(1);
    h->addWidget(caixa);
    connect(m_categorias, &ui::ComboLookup::chaveEscolhida, this, [this](const QVariant& chave) {
        dmDados->TblCategoria->locate(QString::fromLatin1(campos::Categoria::Codigo), chave);
    });
    carregarCategorias();
}

TFrmPlano::~TFrmPlano() = default;

QStringList TFrmPlano::listaCategorias() const
{
    const auto& cols = m_grade->modeloGrade()->colunas();
    return cols.size() > 1 ? cols[1].opcoes : QStringList();
}

void TFrmPlano::carregarCategorias()
{
    QList<ui::ColunaGrade> colunas{{QString::fromLatin1(P::Nome), QStringLiteral("Nome"), 300},
                                   {QString::fromLatin1(P::Categoria), QStringLiteral("Categoria"), 180},
                                   {QString::fromLatin1(P::Entrada), QStringLiteral("Tipo"), 90}};
    try {
        colunas[1].opcoes = caixa::nomesCategoria(dmDados->banco());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    colunas[2].opcoes = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    colunas[2].booleano = ui::ColunaGrade::Booleano::Texto;
    m_grade->modeloGrade()->setColunas(colunas);
    m_grade->aplicarLarguras();
}

void TFrmPlano::novaCategoria()
{
    ui::executarAcao([] { return dmDados->TblCategoria->insert(); });
    m_nome->setFocus();
}

void TFrmPlano::salvarCategoria()
{
    try {
        if (m_dsCategoria->gravarControles() && m_dsCategoria->editando())
            dmDados->TblCategoria->post();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_categorias->recarregarLista();
    carregarCategorias();
}

void TFrmPlano::excluirCategoria()
{
    db::Table& t = *dmDados->TblCategoria;
    if (t.isEmpty())
        return;
    if (!dialogos().simNao(QStringLiteral("Deseja realmente excluir")))
        return;
    try {
        t.remove();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_categorias->recarregarLista();
}
