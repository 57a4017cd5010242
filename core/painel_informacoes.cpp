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
    m_grupoPainel = new QGroupBox(QStringLiteral("Painel de Controle"), this);
    m_textoPainel = memo(m_grupoPainel);
    (new QVBoxLayout(m_grupoPainel))->addWidget(m_textoPainel);

    m_grupoAlugueis = new QGroupBox(QStringLiteral("Aluguéis"), this);
    m_imprimirAlugueis = botao(m_grupoAlugueis, QStringLiteral("Imprimir"),
                               QStringLiteral("Imprimir todos os nomes e telefones dos aluguéis atrasados"),
                               QStyle::SP_FileDialogDetailedView);
    m_carta =
        botao(m_grupoAlugueis, QStringLiteral("Carta"), QStringLiteral("Gerar Carta de Cobrança"), QStyle::SP_FileIcon);
    m_grupoAlugueisAtrasados = new QGroupBox(QStringLiteral("Atrasados"), m_grupoAlugueis);
    m_alugueisAtrasados = new QListWidget(m_grupoAlugueisAtrasados);
    (new QVBoxLayout(m_grupoAlugueisAtrasados))->addWidget(m_alugueisAtrasados);
    auto* l5 = new QVBoxLayout(m_grupoAlugueis);
    auto* b5 = new QHBoxLayout;
    b5->addWidget(m_imprimirAlugueis);
    b5->addWidget(m_carta);
    b5->addStretch();
    l5->addLayout(b5);
    l5->addWidget(m_grupoAlugueisAtrasados);

    m_grupoLoteamentos = new QGroupBox(QStringLiteral("Loteamentos"), this);
    m_imprimirLotes = botao(m_grupoLoteamentos, QStringLiteral("Imprimir"),
                            QStringLiteral("Imprimir todos os nomes e telefones dos lotes atrasados"),
                            QStyle::SP_FileDialogDetailedView);
    m_grupoLotesAtrasados = new QGroupBox(QStringLiteral("Atrasados - Loteamento, Quadra,Lote"), m_grupoLoteamentos);
    m_lotesAtrasados = new QListWidget(m_grupoLotesAtrasados);
    (new QVBoxLayout(m_grupoLotesAtrasados))->addWidget(m_lotesAtrasados);
    auto* l6 = new QVBoxLayout(m_grupoLoteamentos);
    auto* b6 = new QHBoxLayout;
    b6->addWidget(m_imprimirLotes);
    b6->addStretch();
    l6->addLayout(b6);
    l6->addWidget(m_grupoLotesAtrasados);

    m_grupoReajustesLotes = new QGroupBox(QStringLiteral("Reajustes para os lotes"), this);
    m_reajustesLotes = new QTableWidget(0, 4, m_grupoReajustesLotes);
    m_reajustesLotes->setHorizontalHeaderLabels(
        {QStringLiteral("Loteamento"), QStringLiteral("Quadra"), QStringLiteral("Lote"), QStringLiteral("Data")});
    m_reajustesLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_reajustesLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_reajustesLotes->verticalHeader()->hide();
    // Each column at least as wide as its caption and its values.
    m_reajustesLotes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_reajustesLotes->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(m_grupoReajustesLotes))->addWidget(m_reajustesLotes);

    m_atualizar = new QLabel(QStringLiteral("<a href=\"atualizar\">Atualizar Painéis de Informação</a>"), this);
    m_atualizar->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_botaoReajuste = botao(this, QStringLiteral("Reajuste de Aluguel/Lote"),
                            QStringLiteral("Reajuste de Aluguel/Lote"), QStyle::SP_MessageBoxWarning);
    m_botaoContas = botao(this, QStringLiteral("Controle de Contas"), QStringLiteral("Controle de Contas"),
                          QStyle::SP_FileDialogListView);

    m_grupoContas = new QGroupBox(QStringLiteral("Controle de Contas"), this);
    m_textoContas = memo(m_grupoContas);
    m_fecharContas = new QPushButton(QStringLiteral("Fechar"), m_grupoContas);
    m_imprimirContas = new QPushButton(QStringLiteral("Imprimir"), m_grupoContas);
    auto* l8 = new QVBoxLayout(m_grupoContas);
    l8->addWidget(m_textoContas);
    auto* b8 = new QHBoxLayout;
    b8->addStretch();
    b8->addWidget(m_imprimirContas);
    b8->addWidget(m_fecharContas);
    l8->addLayout(b8);

    m_grupoReajuste = new TGrupoReajuste(dm, this);

    auto* ferramentas = new QHBoxLayout;
    ferramentas->addWidget(m_atualizar);
    ferramentas->addWidget(m_botaoReajuste);
    ferramentas->addWidget(m_botaoContas);
    ferramentas->addStretch();

    auto* g = new QGridLayout(this);
    g->addWidget(m_grupoPainel, 0, 0, 2, 1);
    g->addWidget(m_grupoAlugueis, 0, 1);
    g->addWidget(m_grupoLoteamentos, 0, 2);
    g->addWidget(m_grupoReajustesLotes, 1, 1, 1, 2);
    g->addLayout(ferramentas, 2, 0, 1, 3);
    g->addWidget(m_grupoReajuste, 3, 0, 1, 3);
    g->addWidget(m_grupoContas, 4, 0, 1, 3);

    connect(m_atualizar, &QLabel::linkActivated, this, [this](const QString&) { atualizarPaineis(); });
    connect(m_alugueisAtrasados, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { abrirAluguelAtrasado(); });
    connect(m_lotesAtrasados, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { abrirLoteAtrasado(); });
    connect(m_imprimirAlugueis, &QToolButton::clicked, this, &TPainelInformacoes::imprimirAlugueisAtrasados);
    connect(m_imprimirLotes, &QToolButton::clicked, this, &TPainelInformacoes::imprimirLotesAtrasados);
    connect(m_carta, &QToolButton::clicked, this, &TPainelInformacoes::imprimirCarta);
    connect(m_botaoContas, &QToolButton::clicked, this, &TPainelInformacoes::mostrarContas);
    connect(m_botaoReajuste, &QToolButton::clicked, this, &TPainelInformacoes::mostrarReajuste);
    connect(m_fecharContas, &QPushButton::clicked, this, &TPainelInformacoes::fecharContas);
    connect(m_imprimirContas, &QPushButton::clicked, this, &TPainelInformacoes::imprimirContas);
    connect(m_grupoReajuste, &TGrupoReajuste::painelDesatualizado, this, &TPainelInformacoes::preencher);

    // Every control by the name an error log line gives it.
    const std::pair<QWidget*, const char*> nomes[] = {
        {m_grupoPainel, "GroupBox1"},
        {m_textoPainel, "Memo1"},
        {m_grupoAlugueis, "GroupBox5"},
        {m_imprimirAlugueis, "Image27"}, // Image27Click: imprimirAlugueisAtrasados()
        {m_carta, "Image37"},            // Image37Click: imprimirCarta()
        {m_grupoAlugueisAtrasados, "GroupBox3"},
        {m_alugueisAtrasados, "ListBox1"}, // ListBox1DblClick: abrirAluguelAtrasado()
        {m_grupoLoteamentos, "GroupBox6"},
        {m_imprimirLotes, "Image31"}, // Image31Click: imprimirLotesAtrasados()
        {m_grupoLotesAtrasados, "GroupBox4"},
        {m_lotesAtrasados, "ListBox2"}, // ListBox2DblClick: abrirLoteAtrasado()
        {m_grupoReajustesLotes, "GroupBox7"},
        {m_reajustesLotes, "DBGrid1"},
        {m_atualizar, "Label13"},     // Label13Click: atualizarPaineis()
        {m_botaoReajuste, "Image24"}, // Image24Click: mostrarReajuste()
        {m_botaoContas, "Image33"},   // Image33Click: mostrarContas()
        {m_grupoContas, "GroupBox8"},
        {m_textoContas, "Memo2"},
        {m_fecharContas, "SpeedButton1"},   // SpeedButton1Click: fecharContas()
        {m_imprimirContas, "SpeedButton2"}, // SpeedButton2Click: imprimirContas()
        {m_grupoReajuste, "GroupBox2"},
    };
    // The main window's "Reajustes" (Image41Click) runs reajustar().
    for (const auto& [w, nome] : nomes)
        w->setObjectName(QString::fromLatin1(nome));
    setObjectName(QStringLiteral("PainelInformacoes"));

    // Nothing shows before a login admits it.
    for (QWidget* w : {static_cast<QWidget*>(m_grupoPainel), static_cast<QWidget*>(m_grupoAlugueis),
                       static_cast<QWidget*>(m_grupoLoteamentos), static_cast<QWidget*>(m_grupoReajustesLotes),
                       static_cast<QWidget*>(m_atualizar), static_cast<QWidget*>(m_botaoReajuste),
                       static_cast<QWidget*>(m_botaoContas), static_cast<QWidget*>(m_grupoContas)})
        w->hide();
}

TPainelInformacoes::~TPainelInformacoes() = default;

void TPainelInformacoes::setPermissao(std::function<bool(const QString&)> permissao)
{
    m_permissao = std::move(permissao);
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
    return relogio::agora();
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
    m_alugueisAtrasados->clear();
    m_lotesAtrasados->clear();
    m_textoPainel->clear();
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
    m_textoPainel->setPlainText(p.controle.join(QLatin1Char('\n')));
    for (int imovel : p.imoveisAtrasados) {
        auto* item = new QListWidgetItem(QString::number(imovel), m_alugueisAtrasados);
        item->setData(PapelImovel, imovel);
    }
    for (const painel::LoteAtrasado& l : p.lotesAtrasados) {
        auto* item = new QListWidgetItem(l.texto(), m_lotesAtrasados);
        item->setData(PapelLoteamento, l.loteamento);
        item->setData(PapelQuadra, l.quadra);
        item->setData(PapelLote, l.lote);
    }
    m_grupoReajuste->definirImoveis(p.imoveisReajuste);
    m_reajustesLotes->setRowCount(0);
    m_reajustesLotes->setRowCount(static_cast<int>(p.avisosAbertos.size()));
    for (int i = 0; i < p.avisosAbertos.size(); ++i) {
        const painel::AvisoLote& a = p.avisosAbertos.at(i);
        const QString nome = a.nomeLoteamento.isEmpty() ? QString::number(a.loteamento) : a.nomeLoteamento;
        m_reajustesLotes->setItem(i, 0, new QTableWidgetItem(nome));
        m_reajustesLotes->setItem(i, 1, new QTableWidgetItem(a.quadra));
        m_reajustesLotes->setItem(i, 2, new QTableWidgetItem(QString::number(a.lote)));
        m_reajustesLotes->setItem(i, 3, new QTableWidgetItem(formato::data(a.data)));
    }
    m_comAvisos = p.comAvisos;
    registrar(p.erro);
    for (const QString& e : p.errosAvisos)
        registrar(e);

    const bool mostrar = m_comAvisos && permite(ModuloPainel);
    m_botaoReajuste->setVisible(mostrar);
    m_atualizar->setVisible(mostrar);
}

void TPainelInformacoes::preencherContas()
{
    m_textoContas->clear();
    try {
        m_textoContas->setPlainText(painel::contas(m_dm.banco(), agora().date()).join(QLatin1Char('\n')));
    } catch (const db::Erro& e) {
        registrar(e.textoCompleto());
    }
}

void TPainelInformacoes::aplicarLogin()
{
    const bool painel = permite(ModuloPainel);
    if (painel) {
        for (QWidget* w : {static_cast<QWidget*>(m_grupoPainel), static_cast<QWidget*>(m_grupoAlugueisAtrasados),
                           static_cast<QWidget*>(m_grupoLotesAtrasados), static_cast<QWidget*>(m_grupoAlugueis),
                           static_cast<QWidget*>(m_grupoLoteamentos), static_cast<QWidget*>(m_grupoReajustesLotes),
                           static_cast<QWidget*>(m_atualizar), static_cast<QWidget*>(m_imprimirAlugueis),
                           static_cast<QWidget*>(m_carta), static_cast<QWidget*>(m_imprimirLotes),
                           static_cast<QWidget*>(m_botaoReajuste)})
            w->show();
    }
    if (permite(ModuloContas))
        m_botaoContas->show();
    if (m_comAvisos)
        m_botaoReajuste->setVisible(painel);
}

void TPainelInformacoes::ocultarNoLogoff()
{
    // The open accounts panel and adjustment group go too: the next clerk sees
    // only what the login admits.
    for (QWidget* w : {static_cast<QWidget*>(m_grupoPainel), static_cast<QWidget*>(m_grupoAlugueis),
                       static_cast<QWidget*>(m_grupoLoteamentos), static_cast<QWidget*>(m_grupoReajustesLotes),
                       static_cast<QWidget*>(m_atualizar), static_cast<QWidget*>(m_botaoReajuste),
                       static_cast<QWidget*>(m_botaoContas), static_cast<QWidget*>(m_grupoContas),
                       static_cast<QWidget*>(m_grupoReajuste)})
        w->hide();
}

void TPainelInformacoes::atualizarPaineis()
{
    preencher();
    m_atualizar->setVisible(true);
}

void TPainelInformacoes::abrirAluguelAtrasado()
{
    const QListWidgetItem* item = m_alugueisAtrasados->currentItem();
    if (item)
        emit abrirAlugueis(item->data(PapelImovel).toInt());
}

void TPainelInformacoes::abrirLoteAtrasado()
{
    const QListWidgetItem* item = m_lotesAtrasados->currentItem();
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

void TPainelInformacoes::imprimirAlugueisAtrasados()
{
    imprimir([this]() { return painel::relatorioAtrasados(m_dm.banco(), painel::ModoAtraso::Imoveis, agora()); });
}

void TPainelInformacoes::imprimirLotesAtrasados()
{
    imprimir([this]() { return painel::relatorioAtrasados(m_dm.banco(), painel::ModoAtraso::Lotes, agora()); });
}

void TPainelInformacoes::imprimirCarta()
{
    const QListWidgetItem* item = m_alugueisAtrasados->currentItem();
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

void TPainelInformacoes::mostrarContas()
{
    m_grupoContas->show();
    m_grupoContas->raise();
}

void TPainelInformacoes::fecharContas()
{
    m_grupoContas->hide();
}

void TPainelInformacoes::imprimirContas()
{
    const QString texto = m_textoContas->toPlainText();
    imprimir([this, texto]() { return painel::relatorioContas(m_dm.banco(), texto, agora()); });
}

void TPainelInformacoes::mostrarReajuste()
{
    m_grupoReajuste->recarregarListas();
    m_grupoReajuste->show();
}

void TPainelInformacoes::reajustar()
{
    if (dialogos().simNao(QStringLiteral("Deseja visualizar os reajustes anuais?"))) {
        mostrarReajuste();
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
