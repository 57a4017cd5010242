#include "cobranca/boletos/matricial.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

TFrmMatricial* FrmMatricial = nullptr;

namespace {
namespace Mg = campos::Margens;
namespace Mt = campos::Matricial;
QString nome(const char* c)
{
    return QString::fromLatin1(c);
}
} // namespace

TFrmMatricial::TFrmMatricial(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmMatricial"), QStringLiteral("Configurações Boleto Matricial"), {620, 560}),
      m_dsPosicoes(std::make_unique<ui::FonteDados>(*dmDados->TblMatricial)),
      m_dsMargens(std::make_unique<ui::FonteDados>(*dmDados->TblMargens)), m_ultima(this, FrmMatricial)
{
    auto* v = new QVBoxLayout(this);
    m_grade = ui::novaGrade(*m_dsPosicoes,
                            {{nome(Mt::Campo), QStringLiteral("Campo"), 220},
                             {nome(Mt::Topo), QStringLiteral("Margem Superior (mm)"), 150},
                             {nome(Mt::Esquerdo), QStringLiteral("Margem Esquerda (mm)"), 150}},
                            this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    v->addWidget(m_grade, 1);
    m_navegador = new ui::Navegador(*m_dsPosicoes, this);
    m_navegador->setObjectName(QStringLiteral("DBNavigator1"));
    m_navegador->setVisivel(ui::BotaoNavegador::Editar, false);
    v->addWidget(m_navegador);

    auto* caixa = new QGroupBox(QStringLiteral("Margens (mm)"), this);
    auto* vc = new QVBoxLayout(caixa);
    m_margens = new ui::PainelCampos(*m_dsMargens, 3, caixa);
    auto numero = [&](const char* rotulo, const char* campo, const char* objeto) {
        m_margens->adicionar<ui::EditNumero>(QString::fromUtf8(rotulo), nome(campo), QString::fromLatin1(objeto))
            ->setCasas(2);
    };
    numero("Largura Boleto", Mg::FolhaLargura, "DBEdit1");
    numero("Altura Boleto", Mg::FolhaAltura, "DBEdit2");
    numero("Margem Superior", Mg::MargemSuperior, "DBEdit3");
    numero("Margem Inferior", Mg::MargemInferior, "DBEdit4");
    numero("Margem Esquerda", Mg::MargemEsquerda, "DBEdit5");
    numero("Margem Direita", Mg::MargemDireita, "DBEdit6");
    vc->addWidget(m_margens);
    v->addWidget(caixa);

    for (db::Table* t : {&m_dsPosicoes->tabela(), &m_dsMargens->tabela()})
        if (!t->active())
            t->open();
}

TFrmMatricial::~TFrmMatricial() = default;

QWidget* TFrmMatricial::controleMargem(const QString& campo) const
{
    return m_margens->controle(campo);
}

void TFrmMatricial::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    editarMargens();
}

void TFrmMatricial::editarMargens()
{
    db::Table& t = m_dsMargens->tabela();
    try {
        t.first();
        if (t.state() == db::Estado::Navegacao)
            t.edit(); // an empty table starts its first row
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Margens do boleto matricial: ") + e.textoCompleto());
    }
}

bool TFrmMatricial::salvarMargens()
{
    db::Table& t = m_dsMargens->tabela();
    if (t.state() == db::Estado::Navegacao)
        return true;
    try {
        if (t.post())
            return true;
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Margens do boleto matricial: ") + e.textoCompleto());
        dialogos().erro(QStringLiteral("Não foi possível gravar as margens do boleto matricial.\n") + e.mensagem());
        return false;
    }
    dialogos().erro(QStringLiteral("Não foi possível gravar as margens do boleto matricial."));
    return false;
}

void TFrmMatricial::closeEvent(QCloseEvent* evento)
{
    if (m_dsPosicoes->tabela().state() != db::Estado::Navegacao && !m_dsPosicoes->salvar()) {
        evento->ignore();
        return;
    }
    if (!m_dsMargens->gravarControles() || !salvarMargens()) {
        evento->ignore();
        return;
    }
    JanelaModulo::closeEvent(evento);
}
