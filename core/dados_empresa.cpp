#include "core/dados_empresa.h"

#include "modelo/dm.h"
#include "core/logotipo.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"

#include <QtCore/QDebug>
#include <QtGui/QImageReader>
#include <QtGui/QShowEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmDados* FrmDados = nullptr;

namespace {

// The picture formats the picture layer reads, for the open-picture dialog.
QString filtroImagens()
{
    QStringList padroes;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(f);
    return QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(padroes.join(u' '));
}

} // namespace

TFrmDados::TFrmDados(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblDados))
{
    setObjectName(QStringLiteral("FrmDados"));
    setWindowTitle(QStringLiteral("Dados da Imobiliária"));
    setFixedSize(792, 566);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    for (ui::BotaoBarra b :
         {ui::BotaoBarra::Novo, ui::BotaoBarra::Excluir, ui::BotaoBarra::Atualizar, ui::BotaoBarra::Pesquisar})
        m_barra->setVisivel(b, false);
    m_barra->botao(ui::BotaoBarra::Salvar)->setObjectName(QStringLiteral("Image1"));
    m_barra->botao(ui::BotaoBarra::Cancelar)->setObjectName(QStringLiteral("Image2"));
    m_barra->botao(ui::BotaoBarra::Sair)->setObjectName(QStringLiteral("Image6"));
    // "Cancelar" brings the stored logo back into the preview.
    m_barra->ganchos().depoisCancelar = [this] { mostrarLogotipo(); };
    v->addWidget(m_barra);

    auto* g = new QGridLayout;
    int linha = 0, coluna = 0;
    auto adicionar = [&](const char* rotulo, QWidget* w, const char* campo) {
        w->setObjectName(QString::fromUtf8(campo));
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna);
        g->addWidget(w, linha, coluna + 1);
        if (++linha == 9) {
            linha = 0;
            coluna += 2;
        }
    };
    auto texto = [&](const char* rotulo, const char* campo) {
        adicionar(rotulo, new ui::EditDados(*m_ds, QString::fromUtf8(campo), this), campo);
    };
    auto mascara = [&](const char* rotulo, const char* campo) {
        adicionar(rotulo, new ui::EditMascara(*m_ds, QString::fromUtf8(campo), this), campo);
    };
    texto("Nome", "Nome");
    texto("Endereço", "Endereco");
    texto("Bairro", "Bairro");
    mascara("Cep", "Cep");
    texto("Cidade", "Cidade");
    texto("Estado", "UF");
    mascara("Telefone", "Telefone");
    mascara("Fax", "Fax");
    texto("E-mail", "Email");
    texto("Site", "Site");
    mascara("CNPJ", "Cnpj");
    texto("I. E.", "Ie");
    texto("Creci", "Creci");
    texto("Representante", "Representante");
    texto("Nacionalidade", "Nacionalidade");
    texto("Profissão", "Profissao");
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* linhaLogo = new QHBoxLayout;
    linhaLogo->addWidget(new QLabel(QStringLiteral("Logotipo"), this));
    m_logotipo = new ui::EditDados(*m_ds, QStringLiteral("Logotipo"), this);
    m_logotipo->setObjectName(QStringLiteral("Logotipo"));
    linhaLogo->addWidget(m_logotipo, 1);
    m_escolher = new QPushButton(QStringLiteral("..."), this);
    m_escolher->setObjectName(QStringLiteral("BitBtn1"));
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
    FrmDados = this;
}

TFrmDados::~TFrmDados()
{
    if (FrmDados == this)
        FrmDados = nullptr;
}

QString TFrmDados::status() const
{
    return m_barra->status();
}

void TFrmDados::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    // FormShow: the first (only) row and its logo.
    db::Table& t = m_ds->tabela();
    if (t.active() && t.state() == db::Estado::Navegacao)
        ui::executarAcao([&] {
            t.first();
            return true;
        });
    mostrarLogotipo();
}

void TFrmDados::mostrarLogotipo()
{
    QString caminho;
    db::Table& t = m_ds->tabela();
    try {
        if (t.active() && (m_ds->editando() || !t.isEmpty()))
            caminho = t.campo(QStringLiteral("Logotipo")).asString();
    } catch (const db::Erro&) {
    }
    mostrarImagem(caminho);
}

void TFrmDados::mostrarImagem(const QString& caminho)
{
    QString erro;
    const QImage imagem = logotipo::carregarLogotipo(caminho, &erro);
    if (!erro.isEmpty())
        qWarning().noquote() << erro;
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
    const QString arquivo = dialogos().abrirArquivo(QStringLiteral("Logotipo"), filtroImagens());
    if (arquivo.isEmpty())
        return;
    db::Table& t = m_ds->tabela();
    if (!ui::executarAcao([&] {
            t.campo(QStringLiteral("Logotipo")).setAsString(arquivo);
            return true;
        }))
        return;
    mostrarImagem(arquivo);
    m_ds->salvar();
}

TFrmDados* abrirDados(QWidget* pai)
{
    auto* f = new TFrmDados(pai);
    f->setAttribute(Qt::WA_DeleteOnClose);
    if (pai) {
        const QRect r = pai->window()->frameGeometry();
        f->move(r.center() - QPoint(f->width() / 2, f->height() / 2));
    }
    f->show();
    return f;
}
