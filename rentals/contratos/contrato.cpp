#include "rentals/contratos/contrato.h"

#include "core/logotipo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"
#include "rentals/contratos/contratos_regras.h"
#include "rentals/contratos/contratos_relatorios.h"

#include <QtCore/QEvent>
#include <QtCore/QStringListModel>
#include <QtGui/QCloseEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmContrato* FrmContrato = nullptr;

namespace C = campos::Contrato;

namespace {

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

// A person chosen by name and stored by code.
ui::ComboLookup* pessoa(ui::PainelCampos& p, const QString& rotulo, const char* campo, const char* componente)
{
    auto* c = new ui::ComboLookup(&p);
    c->setObjectName(QString::fromLatin1(componente));
    c->setLista(*dmDados->TblCliente, nome(campos::Clientes::Codigo), nome(campos::Clientes::Nome));
    c->ligar(&p.fonte(), nome(campo));
    p.adicionarWidget(rotulo, c, nome(campo));
    return c;
}

ui::ComboLookup* imovel(ui::PainelCampos& p, const char* componente)
{
    auto* c = new ui::ComboLookup(&p);
    c->setObjectName(QString::fromLatin1(componente));
    c->setLista(*dmDados->TblImoveis, nome(campos::Imoveis::Codigo), nome(campos::Imoveis::Codigo));
    c->ligar(&p.fonte(), nome(C::Imovel));
    p.adicionarWidget(QStringLiteral("Imóvel"), c, nome(C::Imovel));
    return c;
}

} // namespace

TFrmContrato::TFrmContrato(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmContrato"), QStringLiteral("Contrato"), QSize(785, 640)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblContrato)), m_ultima(this, FrmContrato)
{
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    m_barra = new ui::BarraRegistro(*m_ds, this);
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [b, n] : nomes)
        m_barra->botao(b)->setObjectName(QString::fromLatin1(n));
    topo->addWidget(m_barra, 1);
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_imprimir->setObjectName(QStringLiteral("Image7")); // Image7Click: imprimir()
    topo->addWidget(m_imprimir);
    v->addLayout(topo);

    auto* linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(new QLabel(QStringLiteral("Modelo do contrato"), this));
    m_modelo = new ui::ComboLookup(this);
    m_modelo->setObjectName(QStringLiteral("DBLookupComboBox5")); // DBLookupComboBox5Click: usarModelo()
    m_modelo->setLista(*dmDados->TblModelos, nome(campos::Modelos::Nome), nome(campos::Modelos::Nome));
    linhaModelo->addWidget(m_modelo, 1);
    v->addLayout(linhaModelo);

    // The search panel, hidden until "Pesquisar".
    m_localizar = new QWidget(this);
    m_localizar->setObjectName(QStringLiteral("Localizar"));
    auto* hl = new QHBoxLayout(m_localizar);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Contrato de Número"), m_localizar));
    m_numero = new ui::ComboLookup(m_localizar);
    m_numero->setObjectName(QStringLiteral("DBLookupComboBox1")); // DBLookupComboBox1Click: irParaContrato()
    m_numero->setLista(*dmDados->TblContrato, nome(C::Codigo), nome(C::Codigo));
    hl->addWidget(m_numero, 1);
    auto* nav = new ui::Navegador(*m_ds, m_localizar);
    nav->setObjectName(QStringLiteral("DBNavigator1")); // DBNavigator1Click: the contract's tab
    for (auto b : {ui::BotaoNavegador::Inserir, ui::BotaoNavegador::Excluir, ui::BotaoNavegador::Editar,
                   ui::BotaoNavegador::Salvar, ui::BotaoNavegador::Cancelar, ui::BotaoNavegador::Atualizar})
        nav->setVisivel(b, false);
    nav->antesDaAcao = ui::perguntarSalvar(*m_barra); // Yes: the toolbar's save (type of the tab, association)
    for (auto b : {ui::BotaoNavegador::Primeiro, ui::BotaoNavegador::Anterior, ui::BotaoNavegador::Proximo,
                   ui::BotaoNavegador::Ultimo})
        connect(nav->botao(b), &QToolButton::clicked, this, [this] { mostrarAbaDoContrato(); });
    hl->addWidget(nav);
    m_localizar->hide();
    v->addWidget(m_localizar);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1")); // PageControl1Change: filtrarPelaAba()
    for (int i = 0; i < 3; ++i)
        m_paineis[i] = new ui::PainelCampos(*m_ds, 6, m_abas);
    auto& al = *m_paineis[0];
    al.adicionar<ui::EditDados>(QStringLiteral("Código"), nome(C::Codigo))->setReadOnly(true);
    pessoa(al, QStringLiteral("Cliente"), C::Cliente, "DBLookupComboBox2");
    imovel(al, "DBLookupComboBox3");
    pessoa(al, QStringLiteral("Fiador"), C::Fiador, "DBLookupComboBox4");
    pessoa(al, QStringLiteral("Locador"), C::Locador, "DBLookupComboBox6");
    al.adicionar<ui::EditData>(QStringLiteral("Início em"), nome(C::Dt_Inicio));
    al.adicionar<ui::EditData>(QStringLiteral("Término em"), nome(C::Dt_Termino), QStringLiteral("DBEdit2"))
        ->installEventFilter(this); // DBEdit2Exit: calcularDuracao()
    al.adicionar<ui::EditNumero>(QStringLiteral("Duração (meses)"), nome(C::Duracao));
    al.adicionar<ui::EditData>(QStringLiteral("Data do contrato"), nome(C::Data));
    al.adicionar<ui::EditDados>(QStringLiteral("Índice de Correção"), nome(C::Indice));
    al.adicionar<ui::EditNumero>(QStringLiteral("Valor do aluguel"), nome(C::Valor));
    m_abas->addTab(&al, QStringLiteral("Aluguel"));

    auto& vi = *m_paineis[1];
    vi.adicionar<ui::EditDados>(QStringLiteral("Código"), nome(C::Codigo))->setReadOnly(true);
    pessoa(vi, QStringLiteral("Comprador"), C::Comprador, "DBLookupComboBox7");
    pessoa(vi, QStringLiteral("Vendedor"), C::Vendedor, "DBLookupComboBox8");
    imovel(vi, "DBLookupComboBox9");
    vi.adicionar<ui::EditData>(QStringLiteral("Data do contrato"), nome(C::Data));
    vi.adicionar<ui::EditNumero>(QStringLiteral("Valor"), nome(C::Valor));
    vi.adicionar<ui::EditDados>(QStringLiteral("Medidas Exatas"), nome(C::Medidas));
    vi.adicionar<ui::EditDados>(QStringLiteral("Condições de Pgto"), nome(C::Pagamento));
    m_abas->addTab(&vi, QStringLiteral("Venda de Imóvel"));

    auto& lo = *m_paineis[2];
    lo.adicionar<ui::EditDados>(QStringLiteral("Código"), nome(C::Codigo))->setReadOnly(true);
    pessoa(lo, QStringLiteral("Comprador"), C::Comprador, "DBLookupComboBox10");
    m_loteamento = new ui::ComboLookup(&lo);
    m_loteamento->setObjectName(
        QStringLiteral("DBLookupComboBox12")); // DBLookupComboBox12Click: carregarQuadrasELotes()
    m_loteamento->setLista(*dmDados->TblLoteamento, nome(campos::Loteamento::Codigo),
                           nome(campos::Loteamento::Loteamento));
    m_loteamento->ligar(m_ds.get(), nome(C::Loteamento));
    lo.adicionarWidget(QStringLiteral("Loteamento"), m_loteamento, nome(C::Loteamento));
    // Block and lot: typed, or taken from the subdivision's lists.
    m_completaQuadra = new QCompleter(new QStringListModel(this), this);
    m_completaLote = new QCompleter(new QStringListModel(this), this);
    lo.adicionar<ui::EditDados>(QStringLiteral("Quadra"), nome(C::Quadra), QStringLiteral("DBComboBox1"))
        ->setCompleter(m_completaQuadra);
    lo.adicionar<ui::EditDados>(QStringLiteral("Lote"), nome(C::Lote), QStringLiteral("DBComboBox2"))
        ->setCompleter(m_completaLote);
    lo.adicionar<ui::EditData>(QStringLiteral("Data do contrato"), nome(C::Data));
    lo.adicionar<ui::EditNumero>(QStringLiteral("Valor"), nome(C::Valor));
    lo.adicionar<ui::EditDados>(QStringLiteral("Medidas Exatas"), nome(C::Medidas));
    lo.adicionar<ui::EditDados>(QStringLiteral("Condições de Pgto"), nome(C::Pagamento));
    m_abas->addTab(&lo, QStringLiteral("Venda de Lote"));
    v->addWidget(m_abas);

    m_clausulas = new ui::EditorRtf(*m_ds, nome(C::Clausulas), this);
    m_clausulas->setObjectName(QStringLiteral("DBRichEdit1"));
    m_clausulas->botao(ui::BotaoEditor::Fonte)->setText(QStringLiteral("Formatar Fonte"));
    v->addWidget(m_clausulas, 1);
    auto* alinhamentos = new QHBoxLayout;
    m_justificar = new QPushButton(QStringLiteral("Justificar"), this);
    m_justificar->setObjectName(QStringLiteral("JvXPButton2")); // JvXPButton2Click: justificar()
    alinhamentos->addWidget(m_justificar);
    alinhamentos->addStretch(1);
    v->addLayout(alinhamentos);

    m_barra->ganchos().antesSalvar = [this] {
        m_ds->tabela().campo(nome(C::Tipo)).setAsString(contratos::tipoDaAba(m_abas->currentIndex()));
    };
    m_barra->ganchos().depoisSalvar = [this] { associarAoImovel(); };
    m_barra->ganchos().pesquisar = [this] { m_localizar->setVisible(!m_localizar->isVisible()); };
    // The contract asks its own question when it closes (closeEvent).
    m_barra->ganchos().confirmarSair = {};
    m_barra->ganchos().depoisAtualizar = [this] { mostrarAbaDoContrato(); };

    connect(m_modelo, &ui::ComboLookup::chaveEscolhida, this, &TFrmContrato::usarModelo);
    connect(m_numero, &ui::ComboLookup::chaveEscolhida, this, &TFrmContrato::irParaContrato);
    connect(m_loteamento, &ui::ComboLookup::chaveEscolhida, this, &TFrmContrato::carregarQuadrasELotes);
    connect(m_abas, &QTabWidget::currentChanged, this, &TFrmContrato::filtrarPelaAba);
    connect(m_justificar, &QPushButton::clicked, this, &TFrmContrato::justificar);
    connect(m_clausulas, &ui::EditorRtf::alinhamentoEscolhido, this, &TFrmContrato::alinhamentoEscolhido);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmContrato::imprimir);
    if (!m_ds->tabela().active())
        m_ds->tabela().open();
}

TFrmContrato::~TFrmContrato() = default;

QWidget* TFrmContrato::controle(int aba, const QString& campo) const
{
    return aba >= 0 && aba < 3 ? m_paineis[aba]->controle(campo) : nullptr;
}

QStringList TFrmContrato::quadras() const
{
    return static_cast<QStringListModel*>(m_completaQuadra->model())->stringList();
}

QStringList TFrmContrato::lotes() const
{
    return static_cast<QStringListModel*>(m_completaLote->model())->stringList();
}

void TFrmContrato::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    if (!evento->spontaneous())
        mostrarAbaDoContrato();
}

bool TFrmContrato::emEdicao() const
{
    const db::Estado e = m_ds->tabela().state();
    return e == db::Estado::Edicao || e == db::Estado::Insercao;
}

void TFrmContrato::closeEvent(QCloseEvent* evento)
{
    m_ds->gravarControles();
    if (emEdicao() && m_ds->tabela().modified()) {
        switch (dialogos().simNaoCancelar(QStringLiteral("Salvar as alterações?"))) {
        case Resposta::Sim:
            if (!m_barra->salvar()) {
                evento->ignore();
                return;
            }
            break;
        case Resposta::Nao:
            m_ds->tabela().cancel();
            break;
        default:
            evento->ignore();
            return;
        }
    } else if (emEdicao()) {
        m_ds->tabela().cancel();
    }
    JanelaModulo::closeEvent(evento);
}

bool TFrmContrato::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut && objeto == controle(0, nome(C::Dt_Termino)))
        calcularDuracao();
    return JanelaModulo::eventFilter(objeto, evento);
}

void TFrmContrato::mostrarAbaDoContrato()
{
    db::Table& t = m_ds->tabela();
    if (t.isEmpty())
        return;
    m_mudandoAba = true;
    m_abas->setCurrentIndex(contratos::abaDoTipo(t.campo(nome(C::Tipo)).asString()));
    m_mudandoAba = false;
}

void TFrmContrato::filtrarPelaAba(int aba)
{
    if (m_mudandoAba)
        return;
    db::Table& t = m_ds->tabela();
    if (emEdicao())
        return; // the clerk is filling a contract: the tab chooses its kind
    try {
        t.setFiltro(db::Filtro::igual(nome(C::Tipo), contratos::tipoDaAba(aba)));
        t.first();
    } catch (const db::Erro&) {
        // A filter that cannot be applied leaves the contracts as they were.
    }
}

void TFrmContrato::irParaContrato()
{
    db::Table& t = m_ds->tabela();
    ui::executarAcao([&] {
        t.limparFiltro();
        return t.locate(nome(C::Codigo), m_numero->valorChave());
    });
    mostrarAbaDoContrato();
}

void TFrmContrato::usarModelo()
{
    if (!m_ds->iniciarEdicao())
        return;
    m_ds->gravarControles();
    ui::executarAcao([&] {
        return contratos::copiarModelo(m_ds->tabela().banco(), m_modelo->valorChave().toString(), m_ds->tabela());
    });
    if (m_ds->tabela().campo(nome(C::Justificado)).asBoolean())
        ui::AlinhaParagrafo(*m_clausulas->texto(), true, int(ui::AlinhamentoParagrafo::Justificado));
}

void TFrmContrato::calcularDuracao()
{
    if (!emEdicao())
        return;
    m_ds->gravarControles();
    db::Table& t = m_ds->tabela();
    ui::executarAcao([&] {
        const QDate inicio = t.campo(nome(C::Dt_Inicio)).asDate();
        const QDate termino = t.campo(nome(C::Dt_Termino)).asDate();
        if (inicio.isValid() && termino.isValid())
            t.campo(nome(C::Duracao)).setAsInteger(contratos::duracaoEmMeses(inicio, termino));
        return true;
    });
}

void TFrmContrato::carregarQuadrasELotes()
{
    const qint64 loteamento = qint64(m_loteamento->valorChave().toDouble());
    ui::executarAcao([&] {
        db::Database& banco = m_ds->tabela().banco();
        static_cast<QStringListModel*>(m_completaQuadra->model())
            ->setStringList(contratos::quadrasDoLoteamento(banco, loteamento));
        static_cast<QStringListModel*>(m_completaLote->model())
            ->setStringList(contratos::lotesDoLoteamento(banco, loteamento));
        return true;
    });
}

void TFrmContrato::justificar()
{
    m_clausulas->texto()->setFocus();
    if (!m_ds->iniciarEdicao())
        return;
    m_clausulas->alinhar(int(ui::AlinhamentoParagrafo::Justificado));
    alinhamentoEscolhido(int(ui::AlinhamentoParagrafo::Justificado));
}

void TFrmContrato::alinhamentoEscolhido(int alinhamento)
{
    if (!m_ds->iniciarEdicao())
        return;
    ui::executarAcao([&] {
        m_ds->tabela()
            .campo(nome(C::Justificado))
            .setAsBoolean(alinhamento == int(ui::AlinhamentoParagrafo::Justificado));
        return true;
    });
}

void TFrmContrato::associarAoImovel()
{
    db::Table& t = m_ds->tabela();
    if (t.campo(nome(C::Tipo)).asString() == contratos::VendaLote)
        return;
    if (!dialogos().simNao(QStringLiteral("Deseja associar o código deste contrato com o cadastro do imóvel")))
        return;
    const qint64 imovel = qint64(t.campo(nome(C::Imovel)).asFloat());
    contratos::associarAoImovel(*dmDados->TblImoveis, imovel, t.campo(nome(C::Codigo)).asLargeInt());
}

bool TFrmContrato::imprimir()
{
    if (emEdicao() && !m_barra->salvar())
        return false;
    db::Table& t = m_ds->tabela();
    if (t.isEmpty())
        return false;
    const qint64 codigo = t.campo(nome(C::Codigo)).asLargeInt();
    std::optional<contratos::Impressao> im;
    try {
        if (!ui::executarAcao([&] {
                im = contratos::montarImpressao(t.banco(), codigo);
                return true;
            }))
            return false;
    } catch (const contratos::LoteInvalido& e) {
        dialogos().aviso(e.mensagem());
        return false;
    }
    if (dialogos().simNao(QStringLiteral("Deseja configurar as margens?"))) {
        const QString perguntas[] = {
            QStringLiteral("Informe a margem superior em mm"), QStringLiteral("Informe a margem inferior em mm"),
            QStringLiteral("Informe a margem esquerda em mm"), QStringLiteral("Informe a margem direita em mm")};
        QMarginsF m = m_margens.value_or(QMarginsF(10, 10, 10, 10));
        for (int i = 0; i < 4; ++i) {
            const auto resposta =
                dialogos().entrada(QStringLiteral("Nivo Profissional"), perguntas[i], QStringLiteral("10,0"));
            const auto mm = contratos::lerMargem(resposta.value_or(QString()));
            if (!mm) {
                dialogos().aviso(QStringLiteral("Valores informados são inválidos.  Margem padrão adotada"));
                break;
            }
            // Each margin counts the moment it is read.
            if (i == 0)
                m.setTop(*mm);
            else if (i == 1)
                m.setBottom(*mm);
            else if (i == 2)
                m.setLeft(*mm);
            else
                m.setRight(*mm);
            m_margens = m;
        }
    }
    contratos::OpcoesContrato op;
    op.margens = m_margens;
    op.assinaturas = dialogos().simNao(QStringLiteral("Imprimir as assinaturas?"));
    return ui::executarAcao([&] {
        auto rel = contratos::relatorioContrato(*im, logotipo::dadosEmpresa(t.banco()), op, dmDados->agora());
        return rel->enviar(dialogos().destinoImpressao(QStringLiteral("Contrato")), this,
                           QStringLiteral("Contrato %1.pdf").arg(codigo));
    });
}
