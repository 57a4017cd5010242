#include "core/painel_informacoes.h"

#include "modelo/dm.h"
#include "core/painel.h"
#include "core/painel_relatorios.h"
#include "core/reajuste_grupo.h"
#include "core/reajustes.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/os/relogio.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString ModuloPainel = QStringLiteral("Painel de Informações");
const QString ModuloContas = QStringLiteral("Contas");

QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica, QStyle::StandardPixmap icone)
{
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

QPlainTextEdit* memo(QWidget* pai)
{
    auto* m = new QPlainTextEdit(pai);
    m->setReadOnly(true);
    // A long line wraps: nothing of it is hidden in a narrow column.
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

} // namespace

TPainelInformacoes::TPainelInformacoes(TdmDados& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    GroupBox1 = new QGroupBox(QStringLiteral("Painel de Controle"), this);
    Memo1 = memo(GroupBox1);
    (new QVBoxLayout(GroupBox1))->addWidget(Memo1);

    GroupBox5 = new QGroupBox(QStringLiteral("Aluguéis"), this);
    Image27 = botao(GroupBox5, QStringLiteral("Imprimir"),
                    QStringLiteral("Imprimir todos os nomes e telefones dos aluguéis atrasados"),
                    QStyle::SP_FileDialogDetailedView);
    Image37 = botao(GroupBox5, QStringLiteral("Carta"), QStringLiteral("Gerar Carta de Cobrança"), QStyle::SP_FileIcon);
    GroupBox3 = new QGroupBox(QStringLiteral("Atrasados"), GroupBox5);
    ListBox1 = new QListWidget(GroupBox3);
    (new QVBoxLayout(GroupBox3))->addWidget(ListBox1);
    auto* l5 = new QVBoxLayout(GroupBox5);
    auto* b5 = new QHBoxLayout;
    b5->addWidget(Image27);
    b5->addWidget(Image37);
    b5->addStretch();
    l5->addLayout(b5);
    l5->addWidget(GroupBox3);

    GroupBox6 = new QGroupBox(QStringLiteral("Loteamentos"), this);
    Image31 = botao(GroupBox6, QStringLiteral("Imprimir"),
                    QStringLiteral("Imprimir todos os nomes e telefones dos lotes atrasados"),
                    QStyle::SP_FileDialogDetailedView);
    GroupBox4 = new QGroupBox(QStringLiteral("Atrasados - Loteamento, Quadra,Lote"), GroupBox6);
    ListBox2 = new QListWidget(GroupBox4);
    (new QVBoxLayout(GroupBox4))->addWidget(ListBox2);
    auto* l6 = new QVBoxLayout(GroupBox6);
    auto* b6 = new QHBoxLayout;
    b6->addWidget(Image31);
    b6->addStretch();
    l6->addLayout(b6);
    l6->addWidget(GroupBox4);

    GroupBox7 = new QGroupBox(QStringLiteral("Reajustes para os lotes"), this);
    DBGrid1 = new QTableWidget(0, 4, GroupBox7);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Loteamento"), QStringLiteral("Quadra"), QStringLiteral("Lote"), QStringLiteral("Data")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(GroupBox7))->addWidget(DBGrid1);

    Label13 = new QLabel(QStringLiteral("<a href=\"atualizar\">Atualizar Painéis de Informação</a>"), this);
    Label13->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Image24 = botao(this, QStringLiteral("Reajuste de Aluguel/Lote"), QStringLiteral("Reajuste de Aluguel/Lote"),
                    QStyle::SP_MessageBoxWarning);
    Image33 = botao(this, QStringLiteral("Controle de Contas"), QStringLiteral("Controle de Contas"),
                    QStyle::SP_FileDialogListView);

    GroupBox8 = new QGroupBox(QStringLiteral("Controle de Contas"), this);
    Memo2 = memo(GroupBox8);
    SpeedButton1 = new QPushButton(QStringLiteral("Fechar"), GroupBox8);
    SpeedButton2 = new QPushButton(QStringLiteral("Imprimir"), GroupBox8);
    auto* l8 = new QVBoxLayout(GroupBox8);
    l8->addWidget(Memo2);
    auto* b8 = new QHBoxLayout;
    b8->addStretch();
    b8->addWidget(SpeedButton2);
    b8->addWidget(SpeedButton1);
    l8->addLayout(b8);

    GroupBox2 = new TGrupoReajuste(dm, this);

    auto* ferramentas = new QHBoxLayout;
    ferramentas->addWidget(Label13);
    ferramentas->addWidget(Image24);
    ferramentas->addWidget(Image33);
    ferramentas->addStretch();

    auto* g = new QGridLayout(this);
    g->addWidget(GroupBox1, 0, 0, 2, 1);
    g->addWidget(GroupBox5, 0, 1);
    g->addWidget(GroupBox6, 0, 2);
    g->addWidget(GroupBox7, 1, 1, 1, 2);
    g->addLayout(ferramentas, 2, 0, 1, 3);
    g->addWidget(GroupBox2, 3, 0, 1, 3);
    g->addWidget(GroupBox8, 4, 0, 1, 3);

    connect(Label13, &QLabel::linkActivated, this, [this](const QString&) { Label13Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBox1DblClick(); });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBox2DblClick(); });
    connect(Image27, &QToolButton::clicked, this, &TPainelInformacoes::Image27Click);
    connect(Image31, &QToolButton::clicked, this, &TPainelInformacoes::Image31Click);
    connect(Image37, &QToolButton::clicked, this, &TPainelInformacoes::Image37Click);
    connect(Image33, &QToolButton::clicked, this, &TPainelInformacoes::Image33Click);
    connect(Image24, &QToolButton::clicked, this, &TPainelInformacoes::Image24Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TPainelInformacoes::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TPainelInformacoes::SpeedButton2Click);
    connect(GroupBox2, &TGrupoReajuste::painelDesatualizado, this, &TPainelInformacoes::preencher);
    GroupBox2->setHoje([this]() { return agora().date(); });

    // Every control by the name an error log line gives it.
    const std::pair<QWidget*, const char*> nomes[] = {
        {GroupBox1, "GroupBox1"},       {Memo1, "Memo1"},
        {GroupBox5, "GroupBox5"},       {Image27, "Image27"},
        {Image37, "Image37"},           {GroupBox3, "GroupBox3"},
        {ListBox1, "ListBox1"},         {GroupBox6, "GroupBox6"},
        {Image31, "Image31"},           {GroupBox4, "GroupBox4"},
        {ListBox2, "ListBox2"},         {GroupBox7, "GroupBox7"},
        {DBGrid1, "DBGrid1"},           {Label13, "Label13"},
        {Image24, "Image24"},           {Image33, "Image33"},
        {GroupBox8, "GroupBox8"},       {Memo2, "Memo2"},
        {SpeedButton1, "SpeedButton1"}, {SpeedButton2, "SpeedButton2"},
        {GroupBox2, "GroupBox2"},
    };
    for (const auto& [w, nome] : nomes)
        w->setObjectName(QString::fromLatin1(nome));
    setObjectName(QStringLiteral("PainelInformacoes"));

    // Nothing shows before a login admits it.
    for (QWidget* w :
         {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox5), static_cast<QWidget*>(GroupBox6),
          static_cast<QWidget*>(GroupBox7), static_cast<QWidget*>(Label13), static_cast<QWidget*>(Image24),
          static_cast<QWidget*>(Image33), static_cast<QWidget*>(GroupBox8)})
        w->hide();
}

TPainelInformacoes::~TPainelInformacoes() = default;

void TPainelInformacoes::setPermissao(std::function<bool(const QString&)> permissao)
{
    m_permissao = std::move(permissao);
}

void TPainelInformacoes::setRelogio(std::function<QDateTime()> relogio)
{
    m_relogio = std::move(relogio);
}

void TPainelInformacoes::setSaida(std::function<void(relatorio::Relatorio&)> saida)
{
    m_saida = std::move(saida);
}

void TPainelInformacoes::setRegistrarErro(std::function<void(const QString&)> registrar)
{
    m_registrarErro = std::move(registrar);
}

void TPainelInformacoes::setAbrirReajustesMensais(std::function<void()> abrir)
{
    m_abrirMensais = std::move(abrir);
}

QDateTime TPainelInformacoes::agora() const
{
    return m_relogio ? m_relogio() : relogio::agora();
}

bool TPainelInformacoes::permite(const QString& modulo) const
{
    return m_permissao && m_permissao(modulo);
}

void TPainelInformacoes::registrar(const QString& erro)
{
    if (m_registrarErro && !erro.isEmpty())
        m_registrarErro(erro);
}

void TPainelInformacoes::preencher()
{
    ListBox1->clear();
    ListBox2->clear();
    Memo1->clear();
    m_comAvisos = false;
    for (db::Table* t : {m_dm.TblAlugueis, m_dm.TblParcelamento}) {
        try {
            if (t->active() && t->state() == db::Estado::Navegacao)
                t->refresh();
        } catch (const db::Erro& e) {
            logerros::registrarIgnorado(QStringLiteral("Painel: atualizar a tabela"), e);
        }
    }

    const painel::Painel p = painel::montar(m_dm.banco(), agora().date());
    Memo1->setPlainText(p.controle.join(QLatin1Char('\n')));
    for (int imovel : p.imoveisAtrasados) {
        auto* item = new QListWidgetItem(QString::number(imovel), ListBox1);
        item->setData(PapelImovel, imovel);
    }
    for (const painel::LoteAtrasado& l : p.lotesAtrasados) {
        auto* item = new QListWidgetItem(l.texto(), ListBox2);
        item->setData(PapelLoteamento, l.loteamento);
        item->setData(PapelQuadra, l.quadra);
        item->setData(PapelLote, l.lote);
    }
    GroupBox2->definirImoveis(p.imoveisReajuste);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(static_cast<int>(p.avisosAbertos.size()));
    for (int i = 0; i < p.avisosAbertos.size(); ++i) {
        const painel::AvisoLote& a = p.avisosAbertos.at(i);
        const QString nome = a.nomeLoteamento.isEmpty() ? QString::number(a.loteamento) : a.nomeLoteamento;
        DBGrid1->setItem(i, 0, new QTableWidgetItem(nome));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(a.quadra));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(a.lote)));
        DBGrid1->setItem(i, 3, new QTableWidgetItem(formato::data(a.data)));
    }
    m_comAvisos = p.comAvisos;
    registrar(p.erro);
    for (const QString& e : p.errosAvisos)
        registrar(e);

    const bool mostrar = m_comAvisos && permite(ModuloPainel);
    Image24->setVisible(mostrar);
    Label13->setVisible(mostrar);
}

void TPainelInformacoes::preencherContas()
{
    Memo2->clear();
    try {
        Memo2->setPlainText(painel::contas(m_dm.banco(), agora().date()).join(QLatin1Char('\n')));
    } catch (const db::Erro& e) {
        registrar(e.textoCompleto());
    }
}

void TPainelInformacoes::aplicarLogin()
{
    const bool painel = permite(ModuloPainel);
    if (painel) {
        for (QWidget* w :
             {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(GroupBox4),
              static_cast<QWidget*>(GroupBox5), static_cast<QWidget*>(GroupBox6), static_cast<QWidget*>(GroupBox7),
              static_cast<QWidget*>(Label13), static_cast<QWidget*>(Image27), static_cast<QWidget*>(Image37),
              static_cast<QWidget*>(Image31), static_cast<QWidget*>(Image24)})
            w->show();
    }
    if (permite(ModuloContas))
        Image33->show();
    if (m_comAvisos)
        Image24->setVisible(painel);
}

void TPainelInformacoes::ocultarNoLogoff()
{
    // The open accounts panel and adjustment group go too: the next clerk sees
    // only what the login admits.
    for (QWidget* w :
         {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox5), static_cast<QWidget*>(GroupBox6),
          static_cast<QWidget*>(GroupBox7), static_cast<QWidget*>(Label13), static_cast<QWidget*>(Image24),
          static_cast<QWidget*>(Image33), static_cast<QWidget*>(GroupBox8), static_cast<QWidget*>(GroupBox2)})
        w->hide();
}

void TPainelInformacoes::Label13Click()
{
    preencher();
    Label13->setVisible(true);
}

void TPainelInformacoes::ListBox1DblClick()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (item)
        emit abrirAlugueis(item->data(PapelImovel).toInt());
}

void TPainelInformacoes::ListBox2DblClick()
{
    const QListWidgetItem* item = ListBox2->currentItem();
    if (item)
        emit abrirParcelamento(item->data(PapelLoteamento).toInt(), item->data(PapelQuadra).toString(),
                               item->data(PapelLote).toInt());
}

void TPainelInformacoes::imprimir(const std::function<std::unique_ptr<relatorio::Relatorio>()>& montar)
{
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        r = montar();
    } catch (const db::Erro& e) {
        registrar(e.textoCompleto());
        dialogos().erro(e.mensagem());
        return;
    }
    if (!r)
        return;
    if (m_saida)
        m_saida(*r);
    else
        r->visualizar(window());
}

void TPainelInformacoes::Image27Click()
{
    imprimir([this]() { return painel::relatorioAtrasados(m_dm.banco(), painel::ModoAtraso::Imoveis, agora()); });
}

void TPainelInformacoes::Image31Click()
{
    imprimir([this]() { return painel::relatorioAtrasados(m_dm.banco(), painel::ModoAtraso::Lotes, agora()); });
}

void TPainelInformacoes::Image37Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item) {
        dialogos().informacao(QStringLiteral("Selecione na lista de atrasados o imóvel da carta de cobrança."));
        return;
    }
    const int imovel = item->data(PapelImovel).toInt();
    imprimir([this, imovel]() -> std::unique_ptr<relatorio::Relatorio> {
        const QDateTime momento = agora();
        const auto carta = painel::cartaCobranca(m_dm.banco(), imovel, momento.date());
        if (!carta) {
            dialogos().erro(QStringLiteral("O imóvel %1 não foi encontrado.").arg(imovel));
            return nullptr;
        }
        return painel::relatorioCarta(m_dm.banco(), *carta, momento);
    });
}

void TPainelInformacoes::Image33Click()
{
    GroupBox8->show();
    GroupBox8->raise();
}

void TPainelInformacoes::SpeedButton1Click()
{
    GroupBox8->hide();
}

void TPainelInformacoes::SpeedButton2Click()
{
    const QString texto = Memo2->toPlainText();
    imprimir([this, texto]() { return painel::relatorioContas(m_dm.banco(), texto, agora()); });
}

void TPainelInformacoes::Image24Click()
{
    GroupBox2->recarregarListas();
    GroupBox2->show();
}

void TPainelInformacoes::Image41Click()
{
    if (dialogos().simNao(QStringLiteral("Deseja visualizar os reajustes anuais?"))) {
        Image24Click();
        return;
    }
    if (!dialogos().simNao(QStringLiteral("Deseja acessar os reajustes mensais para loteamentos (parcelamento)?")))
        return;
    if (m_abrirMensais) {
        m_abrirMensais();
        return;
    }
    TFrmReajustes* f = FrmReajustes;
    if (!f)
        f = new TFrmReajustes(m_dm, this);
    f->setPermissao(m_permissao);
    f->recarregarLoteamentos();
    f->exec();
}
