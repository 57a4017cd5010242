#include "core/dados_empresa.h"

#include "core/configuracoes_combo.h"
#include "core/dados_empresa_regras.h"
#include "core/logotipo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/montagem_tela.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmDados* FrmDados = nullptr;

namespace cd = campos::Dados;

TFrmDados::TFrmDados(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmDados"), dadosempresa::Titulo, QSize(792, 566)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblDados)), m_ultima(this, FrmDados)
{
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    ui::mostrarSomente(*m_barra, {ui::BotaoBarra::Salvar, ui::BotaoBarra::Cancelar, ui::BotaoBarra::Sair});
    m_barra->botao(ui::BotaoBarra::Salvar)->setObjectName(QStringLiteral("Image1"));
    m_barra->botao(ui::BotaoBarra::Cancelar)->setObjectName(QStringLiteral("Image2"));
    m_barra->botao(ui::BotaoBarra::Sair)->setObjectName(QStringLiteral("Image6"));
    // "Cancelar" brings the stored logo back into the preview.
    m_barra->ganchos().depoisCancelar = [this] { mostrarLogotipo(); };
    v->addWidget(m_barra);

    // The fields in two columns of nine rows; each control is named after its field.
    m_campos = new ui::PainelCampos(*m_ds, 9, this);
    auto texto = [&](const char* rotulo, const char* campo) {
        m_campos->adicionar<ui::EditDados>(QString::fromUtf8(rotulo), QString::fromLatin1(campo));
    };
    auto mascara = [&](const char* rotulo, const char* campo) {
        m_campos->adicionar<ui::EditMascara>(QString::fromUtf8(rotulo), QString::fromLatin1(campo));
    };
    texto("Nome", cd::Nome);
    texto("Endereço", cd::Endereco);
    texto("Bairro", cd::Bairro);
    mascara("Cep", cd::Cep);
    texto("Cidade", cd::Cidade);
    // The 27 states to choose from.
    auto* uf =
        new configuracoes::ComboDados(*m_ds, QString::fromLatin1(cd::UF), dadosempresa::estados(), false, m_campos);
    uf->setObjectName(QString::fromLatin1(cd::UF));
    m_campos->adicionarWidget(QStringLiteral("Estado"), uf, QString::fromLatin1(cd::UF));
    mascara("Telefone", cd::Telefone);
    mascara("Fax", cd::Fax);
    texto("E-mail", cd::Email);
    texto("Site", cd::Site);
    mascara("CNPJ", cd::Cnpj);
    texto("I. E.", cd::Ie);
    texto("Creci", cd::Creci);
    texto("Representante", cd::Representante);
    texto("Nacionalidade", cd::Nacionalidade);
    texto("Profissão", cd::Profissao);
    v->addWidget(m_campos);
    // The number's check digits, when the clerk leaves its box (a warning:
    // the value stays and can be saved).
    if (auto* cnpj = qobject_cast<QLineEdit*>(m_campos->controle(QString::fromLatin1(cd::Cnpj))))
        connect(cnpj, &QLineEdit::editingFinished, this, &TFrmDados::conferirDocumento);

    auto* linhaLogo = new QHBoxLayout;
    linhaLogo->addWidget(new QLabel(QStringLiteral("Logotipo"), this));
    m_logotipo = new ui::EditDados(*m_ds, QString::fromLatin1(cd::Logotipo), this);
    m_logotipo->setObjectName(QString::fromLatin1(cd::Logotipo));
    linhaLogo->addWidget(m_logotipo, 1);
    m_escolher = new QPushButton(QStringLiteral("..."), this);
    m_escolher->setObjectName(QStringLiteral("BitBtn1")); // BitBtn1Click: escolherLogotipo()
    m_escolher->setMaximumWidth(40);
    linhaLogo->addWidget(m_escolher);
    v->addLayout(linhaLogo);

    m_previa = new QLabel(this);
    m_previa->setObjectName(QStringLiteral("Image3"));
    m_previa->setFixedSize(240, 150);
    m_previa->setAlignment(Qt::AlignCenter);
    m_previa->setFrameShape(QFrame::StyledPanel);
    v->addWidget(m_previa, 0, Qt::AlignLeft);
    v->addStretch(1);

    connect(m_escolher, &QPushButton::clicked, this, &TFrmDados::escolherLogotipo);
}

TFrmDados::~TFrmDados() = default;

QWidget* TFrmDados::controle(const QString& campo) const
{
    if (campo.compare(QLatin1String(cd::Logotipo), Qt::CaseInsensitive) == 0)
        return m_logotipo;
    return m_campos->controle(campo);
}

QString TFrmDados::status() const
{
    return m_barra->status();
}

void TFrmDados::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    if (evento->spontaneous())
        return;
    // FormShow: the first (only) row and its logo.
    dadosempresa::mostrarPrimeiro(m_ds->tabela());
    mostrarLogotipo();
}

void TFrmDados::mostrarLogotipo()
{
    mostrarImagem(dadosempresa::caminhoLogotipo(m_ds->tabela()));
}

void TFrmDados::conferirDocumento()
{
    auto* cnpj = qobject_cast<QLineEdit*>(m_campos->controle(QString::fromLatin1(cd::Cnpj)));
    if (!cnpj || cnpj->isReadOnly())
        return;
    const QString aviso = dadosempresa::avisoDocumento(cnpj->displayText());
    if (!aviso.isEmpty())
        dialogos().erro(aviso);
}

void TFrmDados::mostrarImagem(const QString& caminho)
{
    QString erro;
    const QImage imagem = logotipo::carregarLogotipo(caminho, &erro);
    if (!erro.isEmpty())
        logerros::registrarErro(erro);
    if (imagem.isNull()) {
        m_previa->clear();
        return;
    }
    m_previa->setPixmap(
        QPixmap::fromImage(imagem).scaled(m_previa->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmDados::escolherLogotipo()
{
    if (!m_ds->iniciarEdicao())
        return;
    const QString arquivo = dialogos().abrirArquivo(QStringLiteral("Logotipo"), dadosempresa::filtroImagens());
    if (arquivo.isEmpty() || !dadosempresa::escreverLogotipo(m_ds->tabela(), arquivo))
        return;
    mostrarImagem(arquivo);
    m_ds->salvar();
}

TFrmDados* abrirDados(QWidget* pai)
{
    return ui::mostrarJanela(new TFrmDados(pai));
}
