/*
 * Runs the window where the clerk picks a subdivision and then browses, edits, searches, prints
 * and sells its lots. The screen works straight on the data module's lots table: choosing a
 * subdivision stores its code in m_codigoLoteamento and filters the table, and the bound controls,
 * toolbar and side panels then act on the current row. Saving and deleting go through the toolbar,
 * whose hooks call antesDeSalvar and antesDeExcluir. The instalment plan and the photos replace
 * the main panel while they are open. Calculations, filters and reports are delegated to the
 * lotes:: functions, so the methods here mostly check state, move input and show results.
 */
#include "lots/lotes/lotes.h"

#include "core/cep_maiusculas.h"
#include "modelo/log_erros.h"

#include "core/selecionar.h"
#include "lots/carne_lote/carne_lote.h"
#include "lots/lotes/gerador_parcelas.h"
#include "lots/lotes/lotes_regras.h"
#include "lots/lotes/lotes_relatorios.h"
#include "lots/lotes/medidas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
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
#include "platform/ui/vinculo_campo.h"
#include "rentals/datas_dinheiro.h"

#include <QtCore/QEvent>
#include <QtGui/QPixmap>
#include <QtGui/QShortcut>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmLotes* FrmLotes = nullptr;

namespace L = campos::Lotes_;

namespace {

// A number typed in a plain input ("1.200,00", "12"); nullopt when blank or not a number.
std::optional<Currency> numero(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    // Spaces alone count as blank, because the text is trimmed first.
    if (t.isEmpty())
        return std::nullopt;
    return Currency::parse(t);
}

// Builds on numero and accepts whole numbers only: "1.200,00" gives 1200, while "12,5", a blank or
// plain text gives nullopt. Callers can therefore treat a bad entry and a missing one alike.
std::optional<int> inteiro(const QLineEdit* e)
{
    const auto n = numero(e);
    if (!n)
        return std::nullopt;
    // The limit of 1e9 keeps the cast at the end within the range of int, which ends a little
    // above 2.1e9.
    const double d = n->toDouble();
    if (d != std::floor(d) || std::fabs(d) > 1e9)
        return std::nullopt;
    return static_cast<int>(d);
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // In a dialog, Qt lets Enter press an auto-default button. Turning that off keeps Enter in an
    // input from starting one of these actions.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The data module and its lots table must exist before this runs, since the initialiser list
// dereferences both. The toolbar is created first because montarPainelLote hands it to the
// navigator. The panels share one column and are built hidden, so until a subdivision is chosen
// the window shows just the toolbar row and the subdivision list.
TFrmLotes::TFrmLotes(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmLotes"), QStringLiteral("Lotes"), QSize(980, 680)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblLotes)), m_ultima(this, FrmLotes)
{
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    m_barra->setObjectName(QStringLiteral("Menu"));
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [b, n] : nomes)
        m_barra->botao(b)->setObjectName(QString::fromLatin1(n));
    // The two "antes" hooks refuse an operation by throwing, so a check added to them must throw
    // as well; returning normally lets the save or delete go on.
    auto& g = m_barra->ganchos();
    g.antesSalvar = [this] { antesDeSalvar(); };
    g.antesExcluir = [this] { antesDeExcluir(); };
    g.confirmarExcluir = [] { return dialogos().simNao(QStringLiteral("Deseja realmente excluir este registro?")); };
    g.pesquisar = [this] { alternarPesquisa(); };
    // "Sair" closes; a lot with unsaved changes is asked about first (the toolbar's question).
    g.sair = [this] { close(); };
    // HabilitaMenu(false) until a subdivision is chosen: every button but "Sair", after the
    // toolbar's own enabling by the table's state.
    for (auto sinal : {&db::Table::estadoMudou, &db::Table::registroMudou, &db::Table::dadosMudaram})
        connect(&m_ds->tabela(), sinal, this, &TFrmLotes::habilitaMenu);
    // A change of permission can make the toolbar enable its buttons again, so the restriction has
    // to be applied after it too.
    connect(m_ds.get(), &ui::FonteDados::permissaoMudou, this, &TFrmLotes::habilitaMenu);
    auto* linhaBarra = new QHBoxLayout;
    linhaBarra->addWidget(m_barra, 1);
    m_imprimir = botao(QStringLiteral("Imprimir"), "Image7", this); // Image7Click: imprimir()
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmLotes::imprimir);
    linhaBarra->addWidget(m_imprimir);
    m_carne = botao(QStringLiteral("Imprimir Carnê"), "Label34", this); // Label34Click: imprimirCarne()
    connect(m_carne, &QPushButton::clicked, this, &TFrmLotes::imprimirCarne);
    linhaBarra->addWidget(m_carne);
    // Called once both print buttons exist, because habilitaMenu uses m_imprimir without a null
    // check. It sets the starting state before any table signal arrives.
    habilitaMenu();
    v->addLayout(linhaBarra);

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Loteamento"), this));
    m_loteamento = new ui::ComboLookup(this);
    m_loteamento->setObjectName(QStringLiteral("DBLookupComboBox1")); // DBLookupComboBox1Click: escolherLoteamento()
    m_loteamento->setLista(*dmDados->TblLoteamento, QString::fromLatin1(campos::Loteamento::Codigo),
                           QString::fromLatin1(campos::Loteamento::Loteamento));
    // The chosen key arrives as a QVariant and is the subdivision's code, not its position in the
    // list.
    connect(m_loteamento, &ui::ComboLookup::chaveEscolhida, this,
            [this](const QVariant& chave) { escolherLoteamento(chave.toInt()); });
    linha->addWidget(m_loteamento, 1);
    v->addLayout(linha);

    montarPainelLote();
    v->addWidget(m_painelLote);
    montarPesquisa();
    v->addWidget(m_pesquisa);
    montarPlano();
    v->addWidget(m_plano);
    // Built in place and not in a method of its own, but it follows the same pattern as the other
    // panels: created hidden, then shown on request by mostrarHistorico.
    m_historico = new QGroupBox(QStringLiteral("Antigos Clientes"), this);
    m_historico->setObjectName(QStringLiteral("GroupBox6"));
    auto* hv = new QVBoxLayout(m_historico);
    m_textoHistorico = new QPlainTextEdit(m_historico);
    m_textoHistorico->setObjectName(QStringLiteral("DBRichEdit2"));
    m_textoHistorico->setReadOnly(true);
    hv->addWidget(m_textoHistorico);
    auto* ok = botao(QStringLiteral("OK"), "Button7", m_historico); // Button7Click: mostrarHistorico(false)
    connect(ok, &QPushButton::clicked, this, [this] { mostrarHistorico(false); });
    hv->addWidget(ok, 0, Qt::AlignRight);
    m_historico->hide();
    v->addWidget(m_historico);
    montarFotos();
    v->addWidget(m_fotos);
    montarConjugados();
    v->addWidget(m_conjugados);
    v->addStretch(1);
}

// Defaulted here, where ui::FonteDados is a complete type, which m_ds needs in order to delete its
// object.
TFrmLotes::~TFrmLotes() = default;

// Builds the main editing panel. Its controls are bound to fields of the lots table through m_ds,
// so moving to another lot refreshes them without code here. The buyer list is the exception: it
// stays unbound until escolherLoteamento links it.
void TFrmLotes::montarPainelLote()
{
    m_painelLote = new QGroupBox(QStringLiteral("Lotes"), this);
    m_painelLote->setObjectName(QStringLiteral("GroupBox1"));
    auto* v = new QVBoxLayout(m_painelLote);
    m_campos = new ui::PainelCampos(*m_ds, 7, m_painelLote);
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Quadra"), L::Quadra, QStringLiteral("DBEdit1"));
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Lote"), L::Lote, QStringLiteral("DBEdit2"))->setCasas(-1);
    m_comprador = new ui::ComboLookup(m_painelLote);
    m_comprador->setObjectName(QStringLiteral("DBLookupComboBox2")); // DBLookupComboBox2Click: escolherComprador()
    m_comprador->setToolTip(QStringLiteral("Ctrl+Y para limpar"));
    // Sized by a fixed width, not by measuring every person's name.
    m_comprador->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_comprador->setMinimumContentsLength(30);
    // The people's list is read when a subdivision is first chosen (escolherLoteamento).
    connect(m_comprador, &ui::ComboLookup::chaveEscolhida, this, &TFrmLotes::escolherComprador);
    // The shortcut's context limits Ctrl+Y to moments when the buyer list or one of its children
    // has the focus, so the keys do not clear the buyer from elsewhere in the window.
    auto* limpar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), m_comprador, nullptr, nullptr,
                                 Qt::WidgetWithChildrenShortcut);
    connect(limpar, &QShortcut::activated, this, &TFrmLotes::limparComprador);
    m_campos->adicionarWidget(QStringLiteral("Cliente"), m_comprador, QString::fromLatin1(L::Cliente));
    m_campos->adicionar<ui::EditMascara>(QStringLiteral("Telefone"), L::Telefone, QStringLiteral("DBEdit3"));
    auto* frente = m_campos->adicionar<ui::EditNumero>(QStringLiteral("Frente"), L::Frente, QStringLiteral("DBEdit4"));
    auto* fundo = m_campos->adicionar<ui::EditNumero>(QStringLiteral("Lateral"), L::Fundo, QStringLiteral("DBEdit5"));
    frente->setCasas(-1);
    fundo->setCasas(-1);
    // DBEdit4Exit: calcularArea()
    connect(frente, &QLineEdit::editingFinished, this, &TFrmLotes::calcularArea);
    // Either side may be typed last, so both recompute the area.
    connect(fundo, &QLineEdit::editingFinished, this, &TFrmLotes::calcularArea);
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Área (m²)"), L::Area, QStringLiteral("DBEdit8"))->setCasas(-1);
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Valor"), L::Valor, QStringLiteral("DBEdit6"));
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Valor M²"), L::Valorm2, QStringLiteral("DBEdit12"));
    auto* status = new ui::ComboLookup(m_painelLote);
    status->setObjectName(QStringLiteral("DBLookupComboBox3"));
    status->setLista(*dmDados->TblStatus, QString::fromLatin1(campos::Status::Codigo),
                     QString::fromLatin1(campos::Status::Status));
    // Shows the status name from TblStatus but stores its code in the lot; the broker list below
    // works the same way.
    status->ligar(m_ds.get(), QString::fromLatin1(L::Status));
    m_campos->adicionarWidget(QStringLiteral("Status"), status, QString::fromLatin1(L::Status));
    auto* corretor = new ui::ComboLookup(m_painelLote);
    corretor->setObjectName(QStringLiteral("DBLookupComboBox4"));
    corretor->setLista(*dmDados->TblCorretores, QString::fromLatin1(campos::Corretores::Codigo),
                       QString::fromLatin1(campos::Corretores::Corretor));
    corretor->ligar(m_ds.get(), QString::fromLatin1(L::Corretor));
    m_campos->adicionarWidget(QStringLiteral("Corretor"), corretor, QString::fromLatin1(L::Corretor));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Endereço"), L::Endereco, QStringLiteral("DBEdit7"));
    auto* cep = m_campos->adicionar<ui::EditMascara>(QStringLiteral("Cep"), L::Cep, QStringLiteral("DBEdit11"));
    // DBEdit11Exit: the street of the postal code.
    connect(cep, &QLineEdit::editingFinished, this, [this, cep] {
        // The signal also fires when the clerk merely tabs through the field. Outside an edit the
        // stored address must stay as it is.
        if (!m_ds->editando())
            return;
        // A postal code with no match leaves the typed address alone.
        if (const auto e = dmDados->buscarCep(cep->text())) {
            try {
                // In upper case while Caps Lock is on.
                m_ds->tabela().campo(L::Endereco).setAsString(cep::naCaixaDoTeclado(e->logradouro));
            } catch (const db::Erro& e) {
                // The screen carries on as it was; the failure goes to the error log.
                logerros::registrarErro(e.textoCompleto());
            }
        }
    });
    v->addWidget(m_campos);
    auto* descricao = new ui::EditorRtf(*m_ds, QString::fromLatin1(L::Descricao), m_painelLote);
    descricao->setObjectName(QStringLiteral("DBRichEdit1"));
    descricao->setBarraVisivel(false);
    descricao->setMaximumHeight(90);
    v->addWidget(new QLabel(QStringLiteral("Descrição"), m_painelLote));
    v->addWidget(descricao);

    auto* botoes = new QHBoxLayout;
    auto* acoesLote = new QHBoxLayout;
    m_navegador = new ui::Navegador(*m_ds, m_painelLote);
    m_navegador->setObjectName(QStringLiteral("DBNavigator1")); // DBNavigator1BeforeAction: perguntarSalvar
    // Inserting, saving, deleting and cancelling belong to the toolbar, where the hooks run.
    // Showing these buttons here would offer a second way in that has to keep the same checks.
    for (auto b : {ui::BotaoNavegador::Inserir, ui::BotaoNavegador::Excluir, ui::BotaoNavegador::Editar,
                   ui::BotaoNavegador::Salvar, ui::BotaoNavegador::Cancelar, ui::BotaoNavegador::Atualizar})
        m_navegador->setVisivel(b, false);
    m_navegador->antesDaAcao = ui::perguntarSalvar(*m_barra); // Yes: the toolbar's save
    botoes->addWidget(m_navegador);
    // One row per button: caption, object name, handler and tooltip. The handler type takes no
    // argument, so mostrarHistorico(bool) does not fit it; its row holds a null slot and the loop
    // below connects a lambda instead.
    const struct {
        const char* texto;
        const char* nome;
        void (TFrmLotes::*slot)();
        const char* dica;
    } acoes[] = {
        {"+", "Label131", &TFrmLotes::adicionarCompradores, "Outros compradores"},
        {"Transferir Cliente", "SpeedButton1", &TFrmLotes::transferirComprador, ""},
        {"Antigos clientes", "SpeedButton2", nullptr, ""},
        {"Medidas para lote irregular", "SpeedButton3", &TFrmLotes::abrirMedidas, ""},
        {"m2", "SpeedButton4", &TFrmLotes::calcularValorPeloM2, "Calcular o valor total baseado na metragem quadrada"},
        {"$", "SpeedButton5", &TFrmLotes::calcularM2PeloValor,
         "Calcular o valor do m2 baseado no valor total e na metragem do lote"},
        {"Gerar Parcelamento", "Label26", &TFrmLotes::abrirPlano, ""},
        {"Fotos", "Image8", &TFrmLotes::mostrarFotos, "Clique para exibir as fotos do lote"},
        {"Lotes Conjugados", "SpeedButton6", &TFrmLotes::mostrarConjugados, ""},
    };
    // The caption's length also decides the row: "+", "m2" and "$" have at most two characters and
    // go beside the navigator. Lengthening one of them moves its button to the row below.
    for (const auto& a : acoes) {
        auto* b = botao(QString::fromUtf8(a.texto), a.nome, m_painelLote);
        b->setToolTip(QString::fromUtf8(a.dica));
        // The two price buttons are recognised by their handler and kept in members. The
        // comparison depends on the slot, so renaming a caption does not disturb it.
        if (a.slot == &TFrmLotes::calcularValorPeloM2)
            m_botaoM2 = b;
        else if (a.slot == &TFrmLotes::calcularM2PeloValor)
            m_botaoCifrao = b;
        if (a.slot)
            connect(b, &QPushButton::clicked, this, a.slot);
        else
            connect(b, &QPushButton::clicked, this, [this] { mostrarHistorico(true); });
        // The short ones beside the navigator, the others in a row of their own.
        (QString::fromUtf8(a.texto).size() <= 2 ? botoes : acoesLote)->addWidget(b);
    }
    botoes->addStretch(1);
    v->addLayout(botoes);
    v->addLayout(acoesLote);
    m_painelLote->hide();
}

// Builds the search inputs, which are plain and not bound to the table: typing here never edits a
// lot. The status list stays empty until alternarPesquisa fills it.
void TFrmLotes::montarPesquisa()
{
    m_pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), this);
    m_pesquisa->setObjectName(QStringLiteral("PnPesquisa"));
    auto* h = new QHBoxLayout(m_pesquisa);
    // Adds a label and its input to the row and returns the input, so the order of the calls below
    // is the order on screen.
    auto entrada = [&](const QString& rotulo, const char* nome) {
        h->addWidget(new QLabel(rotulo, m_pesquisa));
        auto* e = new QLineEdit(m_pesquisa);
        e->setObjectName(QString::fromLatin1(nome));
        h->addWidget(e);
        return e;
    };
    m_pqQuadra = entrada(QStringLiteral("Quadra"), "Edit1");
    m_pqLote = entrada(QStringLiteral("Lote"), "CurrencyEdit2");
    m_pqFrente = entrada(QStringLiteral("Frente (Mínimo)"), "CurrencyEdit3");
    m_pqLateral = entrada(QStringLiteral("Lateral (Mínimo)"), "CurrencyEdit4");
    h->addWidget(new QLabel(QStringLiteral("Status"), m_pesquisa));
    m_pqStatus = new QComboBox(m_pesquisa);
    m_pqStatus->setObjectName(QStringLiteral("ComboBox1"));
    h->addWidget(m_pqStatus);
    auto* ok = botao(QStringLiteral("OK"), "Button1", m_pesquisa);         // Button1Click: pesquisar()
    auto* limpar = botao(QStringLiteral("Limpar"), "Button2", m_pesquisa); // Button2Click: limparPesquisa()
    connect(ok, &QPushButton::clicked, this, &TFrmLotes::pesquisar);
    connect(limpar, &QPushButton::clicked, this, &TFrmLotes::limparPesquisa);
    h->addWidget(ok);
    h->addWidget(limpar);
    m_pesquisa->hide();
}

// Builds the instalment form, which mixes two kinds of input. The two dates are bound to the lot's
// Inicio and Termino fields, while the total, count, value and day are plain text that fecharPlano
// clears. That is why the plan needs the lot in edit state and why its dates are flushed before
// being read.
void TFrmLotes::montarPlano()
{
    m_plano = new QGroupBox(QStringLiteral("Parcelamento de lote"), this);
    m_plano->setObjectName(QStringLiteral("GroupBox3"));
    auto* f = new QFormLayout(m_plano);
    auto entrada = [&](const QString& rotulo, const char* nome) {
        auto* e = new QLineEdit(m_plano);
        e->setObjectName(QString::fromLatin1(nome));
        f->addRow(rotulo, e);
        return e;
    };
    m_total = entrada(QStringLiteral("Valor total a parcelar"), "CurrencyEdit5");
    m_numero = entrada(QStringLiteral("Número de parcelas"), "CurrencyEdit6");
    m_valor = entrada(QStringLiteral("Valor de cada parcela"), "CurrencyEdit7");
    m_inicio = new ui::EditData(*m_ds, QString::fromLatin1(L::Inicio), m_plano);
    m_inicio->setObjectName(QStringLiteral("DBEdit9")); // DBEdit9Exit: calcularUltimaParcela()
    f->addRow(QStringLiteral("Primeira parcela em"), m_inicio);
    m_termino = new ui::EditData(*m_ds, QString::fromLatin1(L::Termino), m_plano);
    m_termino->setObjectName(QStringLiteral("DBEdit10"));
    f->addRow(QStringLiteral("Última parcela em"), m_termino);
    m_dia = entrada(QStringLiteral("Vencimento todo dia"), "CurrencyEdit8");
    // CurrencyEdit6Exit (also on entering CurrencyEdit7: eventFilter), CurrencyEdit8Exit, DBEdit9Exit.
    connect(m_numero, &QLineEdit::editingFinished, this, &TFrmLotes::calcularValorParcela);
    // QLineEdit has no signal for gaining the focus, so the window watches the input's events
    // itself.
    m_valor->installEventFilter(this);
    connect(m_dia, &QLineEdit::editingFinished, this, &TFrmLotes::conferirDia);
    connect(m_inicio, &QLineEdit::editingFinished, this, &TFrmLotes::calcularUltimaParcela);
    auto* h = new QHBoxLayout;
    auto* gerar = m_gerarPlano = botao(QStringLiteral("Gerar Parcelamento"), "Button3", m_plano); // Button3Click
    auto* cancelar = botao(QStringLiteral("Cancelar"), "Button4", m_plano);        // Button4Click
    connect(gerar, &QPushButton::clicked, this, &TFrmLotes::gerarParcelamento);
    connect(cancelar, &QPushButton::clicked, this, &TFrmLotes::fecharPlano);
    h->addWidget(gerar);
    h->addWidget(cancelar);
    f->addRow(h);
    m_plano->hide();
}

// Builds the photo list and the preview. Column 0 shows the description and carries the photo's
// code in Qt::UserRole, and column 1 holds the file path; mostrarFoto and excluirFoto rely on that
// layout.
void TFrmLotes::montarFotos()
{
    m_fotos = new QGroupBox(QStringLiteral("Fotos do lote"), this);
    m_fotos->setObjectName(QStringLiteral("GroupBox7"));
    auto* h = new QHBoxLayout(m_fotos);
    auto* esquerda = new QVBoxLayout;
    m_listaFotos = new QTableWidget(0, 2, m_fotos);
    m_listaFotos->setObjectName(QStringLiteral("DBGrid1")); // DBGrid1CellClick: mostrarFoto()
    m_listaFotos->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Caminho")});
    m_listaFotos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listaFotos->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_listaFotos, &QTableWidget::cellClicked, this, [this](int linha, int) { mostrarFoto(linha); });
    esquerda->addWidget(m_listaFotos);
    auto* botoes = new QHBoxLayout;
    auto* inserir = botao(QStringLiteral("Inserir Foto"), "InserirFoto1", m_fotos);
    auto* excluir = botao(QStringLiteral("Excluir Foto"), "ExcluirFoto1", m_fotos);
    auto* fechar = botao(QStringLiteral("Fechar"), "Label39", m_fotos);
    connect(inserir, &QPushButton::clicked, this, &TFrmLotes::inserirFoto);
    connect(excluir, &QPushButton::clicked, this, &TFrmLotes::excluirFoto);
    connect(fechar, &QPushButton::clicked, this, &TFrmLotes::fecharFotos);
    for (QPushButton* b : {inserir, excluir, fechar})
        botoes->addWidget(b);
    esquerda->addLayout(botoes);
    h->addLayout(esquerda, 1);
    m_imagem = new QLabel(m_fotos);
    m_imagem->setObjectName(QStringLiteral("Image9"));
    // mostrarFoto scales pictures to the label's current size. With a fixed size, a large picture
    // cannot stretch the window and then be measured against the stretched label.
    m_imagem->setFixedSize(360, 270);
    m_imagem->setAlignment(Qt::AlignCenter);
    m_imagem->setFrameShape(QFrame::StyledPanel);
    h->addWidget(m_imagem);
    m_fotos->hide();
}

// Builds the joined-lots panel: a list of candidates that mostrarConjugados refills at each
// opening, and a read-only view of the text stored in the lot.
void TFrmLotes::montarConjugados()
{
    m_conjugados = new QGroupBox(QStringLiteral("Lotes Conjugados"), this);
    m_conjugados->setObjectName(QStringLiteral("GroupBox8"));
    auto* v = new QVBoxLayout(m_conjugados);
    auto* linha = new QHBoxLayout;
    m_escolhaConjugado = new QComboBox(m_conjugados);
    m_escolhaConjugado->setObjectName(QStringLiteral("JvDBLookupCombo1"));
    linha->addWidget(m_escolhaConjugado, 1);
    auto* adicionar = botao(QStringLiteral("Adicionar"), "Button9", m_conjugados); // Button9Click
    connect(adicionar, &QPushButton::clicked, this, &TFrmLotes::adicionarConjugado);
    linha->addWidget(adicionar);
    v->addLayout(linha);
    m_textoConjugados = new QPlainTextEdit(m_conjugados);
    m_textoConjugados->setObjectName(QStringLiteral("DBMemo1"));
    m_textoConjugados->setReadOnly(true);
    m_textoConjugados->setMaximumHeight(100);
    v->addWidget(m_textoConjugados);
    auto* ok = botao(QStringLiteral("OK"), "Button8", m_conjugados); // Button8Click
    connect(ok, &QPushButton::clicked, this, &TFrmLotes::fecharConjugados);
    v->addWidget(ok, 0, Qt::AlignRight);
    m_conjugados->hide();
}

QWidget* TFrmLotes::controle(const QString& campo) const
{
    return m_campos->controle(campo);
}

QString TFrmLotes::status() const
{
    return m_barra->status();
}

// Makes a subdivision the current one: remembers its code, filters the table to it and shows the
// lot panel. It is called by the list, by the functions that open the window on a given lot or
// buyer, and by limparPesquisa, so it must stay safe to repeat with the same code.
void TFrmLotes::escolherLoteamento(int codigo)
{
    // The buyer list has no source until it is linked, so this block runs on the first choice and
    // is skipped afterwards. That keeps the window from loading the people before they are needed.
    if (!m_comprador->vinculo().fonte()) {
        m_comprador->setLista(*dmDados->TblCliente, QString::fromLatin1(campos::Clientes::Codigo),
                              QString::fromLatin1(campos::Clientes::Nome));
        m_comprador->ligar(m_ds.get(), QString::fromLatin1(L::Cliente));
    }
    // Needed when the call comes from code and not from a click, so that the list shows the
    // subdivision in use. The error message and the report title also read its text.
    m_loteamento->setValorChave(codigo);
    // Set before the filter, because the table's signals call habilitaMenu, which reads this code
    // to decide whether the buttons may be enabled.
    m_codigoLoteamento = codigo;
    try {
        // Replaces whatever filter was in force, including one set by pesquisar.
        m_ds->tabela().setFiltro(lotes::filtroLoteamento(codigo));
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Nenhum Lote encontrado para este loteamento: ") + m_loteamento->currentText() +
                        e.mensagem());
        return;
    }
    m_painelLote->show();
    habilitaMenu();
}

// Reapplies the button rules after the toolbar has set its own. Without a subdivision it switches
// the editing and search buttons off; with one it leaves them to the toolbar.
void TFrmLotes::habilitaMenu()
{
    // "Imprimir Carnê" only with a lot shown (the booklet is the current lot's).
    db::Table& t = m_ds->tabela();
    // An edit in progress counts as a lot shown even when the table is empty, as when the first
    // lot of a subdivision is being typed.
    if (m_carne)
        m_carne->setEnabled(m_codigoLoteamento && t.active() && (m_ds->editando() || !t.isEmpty()));
    if (m_codigoLoteamento) {
        // The toolbar's own state: once only, when the subdivision is first chosen.
        if (!m_imprimir->isEnabled()) {
            // The print button doubles as the mark that this step was done. It is enabled before
            // the permission is reassessed, so if that call leads back here through
            // permissaoMudou, the step is not repeated.
            m_imprimir->setEnabled(true);
            m_ds->reavaliarPermissao();
        }
        return;
    }
    for (auto b : {ui::BotaoBarra::Novo, ui::BotaoBarra::Salvar, ui::BotaoBarra::Cancelar, ui::BotaoBarra::Excluir,
                   ui::BotaoBarra::Atualizar, ui::BotaoBarra::Pesquisar})
        m_barra->botao(b)->setEnabled(false);
    m_imprimir->setEnabled(false);
}

// Builds the report before asking for a destination, so a database failure is reported without the
// clerk having chosen a printer or file for nothing.
void TFrmLotes::imprimir()
{
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        r = lotes::relatorioLotes(m_ds->tabela(), m_loteamento->currentText(), dmDados->agora());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    r->enviar(dialogos().destinoImpressao(QStringLiteral("Lotes")), this, QStringLiteral("lotes.pdf"));
}

// Opens or closes the search panel. In both directions the inputs are cleared and the
// subdivision's full list returns, so closing the panel also ends a search.
void TFrmLotes::alternarPesquisa()
{
    m_pesquisa->setVisible(!m_pesquisa->isVisible());
    m_pqStatus->clear();
    db::Query q(dmDados->banco(), QStringLiteral("SELECT codigo, status FROM status ORDER BY codigo"));
    q.open();
    // The blank first entry, at index 0, stands for no status condition; pesquisar looks at the
    // status only above that index.
    m_pqStatus->addItem(QString());
    // The code travels as the item's data, rounded from the numeric field to an integer, so gaps
    // in the codes do not matter.
    for (; !q.eof(); q.next())
        m_pqStatus->addItem(q.field(1).asString(), std::llround(q.field(0).asFloat()));
    // Comes after the list is filled, because adding the first item to an empty combo box selects
    // it and this call removes the selection.
    limparPesquisa();
    m_barra->setStatus(ui::BarraRegistro::StatusPesquisa);
}

// Turns the search inputs into a filter on the same table, always inside the chosen subdivision.
// An input that is blank or cannot be read as a number leaves its condition unset, and without a
// subdivision nothing happens.
void TFrmLotes::pesquisar()
{
    if (!m_codigoLoteamento)
        return;
    lotes::Pesquisa p;
    p.quadra = m_pqQuadra->text();
    // A lot number must be whole: "12" is passed on as 12, while "12,5" leaves the condition
    // unset.
    p.lote = inteiro(m_pqLote);
    if (const auto f = numero(m_pqFrente))
        p.frenteMinima = f->toDouble();
    if (const auto l = numero(m_pqLateral))
        p.fundoMinimo = l->toDouble();
    // The status code of the name chosen, not its place in the list.
    if (m_pqStatus->currentIndex() > 0)
        p.status = m_pqStatus->currentData().toInt();
    try {
        m_ds->tabela().setFiltro(lotes::filtroPesquisa(*m_codigoLoteamento, p));
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

// Ends a search by choosing the current subdivision again, which puts its plain filter back, and
// then empties the inputs. Before any subdivision is chosen only the inputs are cleared.
void TFrmLotes::limparPesquisa()
{
    if (m_codigoLoteamento)
        escolherLoteamento(*m_codigoLoteamento);
    for (QLineEdit* e : {m_pqQuadra, m_pqLote, m_pqFrente, m_pqLateral})
        e->clear();
    // Index -1 means nothing selected, which pesquisar treats like the blank entry.
    m_pqStatus->setCurrentIndex(-1);
}

// Switches between the main view and a panel that takes its place. The search panel is hidden on
// the way out but not shown again on the way back, so a caller that wants it must show it.
void TFrmLotes::mostrarPaineis(bool principal)
{
    m_painelLote->setVisible(principal);
    m_barra->setVisible(principal);
    m_imprimir->setVisible(principal);
    m_carne->setVisible(principal);
    if (!principal)
        m_pesquisa->hide();
}

// Toolbar hook that runs before a lot is saved. It throws to stop the save and otherwise fills in
// the lot's subdivision.
void TFrmLotes::antesDeSalvar()
{
    db::Table& t = m_ds->tabela();
    if (!m_codigoLoteamento)
        throw db::Erro(db::TipoErro::Estado, QStringLiteral("Escolha o loteamento"));
    // A null code marks a lot that was never stored, so the duplicate question is asked for new
    // lots and not each time an existing one is saved.
    if (t.campo(L::Codigo).isNull()) {
        try {
            if (lotes::loteDuplicado(dmDados->banco(), *m_codigoLoteamento, t.campo(L::Quadra).asString(),
                                     t.campo(L::Lote).asFloat()) &&
                !dialogos().simNao(QStringLiteral("Quadra x Lote já cadastrado!  Deseja prosseguir?"), {},
                                   Icone::Aviso))
                db::abortar();
        } catch (const db::Abortar&) {
            // Passed on ahead of the db::Erro handler, so that the clerk's "no" stops the save and
            // is not mistaken for a failed check.
            throw;
        } catch (const db::Erro&) {
            // A check that could not be made does not block the save: the clerk is told and the
            // method goes on.
            dialogos().informacao(QStringLiteral("Foi impossível verificar a existência de outro registro duplicado"));
        }
    }
    // The subdivision has no input of its own in the lot panel; it is taken from the window's
    // choice at every save.
    t.campo(L::Loteamento).setAsFloat(*m_codigoLoteamento);
}

// Toolbar hook that runs before a delete. It looks for records that depend on the lot and, if
// there are any, throws with a message naming them, which keeps the lot in place.
void TFrmLotes::antesDeExcluir()
{
    db::Table& t = m_ds->tabela();
    const lotes::Dependentes d =
        lotes::dependentesDoLote(dmDados->banco(), t.campo(L::Loteamento).asInteger(), t.campo(L::Quadra).asString(),
                                 t.campo(L::Lote).asFloat(), t.campo(L::Codigo).asInteger());
    if (!d.vazio())
        throw db::Erro(db::TipoErro::Estado, lotes::mensagemLoteComDependentes(d));
}

// Opens the instalment form for a stored lot. The lot goes into edit state because the form's
// dates are bound to its fields; fecharPlano undoes whatever is still pending.
void TFrmLotes::abrirPlano()
{
    db::Table& t = m_ds->tabela();
    if (t.state() == db::Estado::Insercao || t.campo(L::Codigo).isNull()) {
        dialogos().informacao(QStringLiteral("Salve o lote antes de gerar o parcelamento"));
        return;
    }
    if (!m_ds->iniciarEdicao())
        return;
    mostrarPaineis(false);
    // mostrarPaineis does not handle the former-buyers panel, so it is closed separately.
    m_historico->hide();
    m_plano->show();
    m_total->setFocus();
}

bool TFrmLotes::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering "Valor de cada parcela" recomputes it (a total corrected after
    // the count was left unchanged would otherwise keep the old value).
    if (objeto == m_valor && evento->type() == QEvent::FocusIn)
        calcularValorParcela();
    // The event is passed on, so the input still receives its focus normally.
    return JanelaModulo::eventFilter(objeto, evento);
}

// Fills in the instalment value from the total and the count. It does nothing until both can be
// read, and it keeps the present value when lotes::valorDaParcela returns none.
void TFrmLotes::calcularValorParcela()
{
    const auto total = numero(m_total);
    const auto n = inteiro(m_numero);
    if (!total || !n)
        return;
    if (const auto valor = lotes::valorDaParcela(*total, *n)) {
        m_valor->setText(valor->toString());
        // Read back from the input so that gerarParcelamento later compares text with text. It
        // tells a computed value apart from one typed by the clerk.
        m_valorCalculado = m_valor->text();
    }
}

void TFrmLotes::conferirDia()
{
    // A blank or unreadable day is an empty optional, which never equals 31, so just a real 31 is
    // replaced by 30.
    if (inteiro(m_dia) == 31) {
        dialogos().informacao(lotes::MsgDia31);
        m_dia->setText(QStringLiteral("30"));
    }
}

// Derives the last due date from the first one and the count. The first instalment falls on the
// starting date itself, so 12 instalments pass 11 to calculames.
void TFrmLotes::calcularUltimaParcela()
{
    const auto n = inteiro(m_numero);
    // The date just typed may still be only in the control; it has to reach the field before the
    // field is read below.
    if (!n || !m_ds->gravarControles())
        return;
    db::Table& t = m_ds->tabela();
    const QDate inicio = t.campo(L::Inicio).asDate();
    if (inicio.isValid() && m_ds->iniciarEdicao())
        t.campo(L::Termino).setAsDate(imoveis::calculames(*n - 1, inicio));
}

// Collects the form into an EntradaPlano and leaves the checks and the creation of instalments to
// lotes::GerarParcelamento. Inputs that are blank or unreadable are passed as empty optionals, so
// that function can tell them from zero.
void TFrmLotes::gerarParcelamento()
{
    if (!m_ds->gravarControles())
        return;
    lotes::EntradaPlano e;
    e.loteamento = m_codigoLoteamento;
    e.total = numero(m_total);
    e.numero = inteiro(m_numero);
    e.valor = numero(m_valor);
    // True while the input still holds the text calcularValorParcela wrote. If that was "100,00"
    // and the clerk types "110,00", this becomes false and the value counts as typed by hand.
    e.valorCalculado = m_valorCalculado && m_valor->text().trimmed() == *m_valorCalculado;
    e.dia = inteiro(m_dia);
    e.hoje = dmDados->agora().date();
    // Success closes the form and an outdated value is recomputed. With any other result the form
    // stays open with its inputs, so the clerk can correct them.
    const auto r = lotes::GerarParcelamento({m_ds->tabela(), *dmDados->TblParcelamento}, e);
    if (r == lotes::ResultadoPlano::Gerado)
        fecharPlano();
    else if (r == lotes::ResultadoPlano::ValorDesatualizado)
        calcularValorParcela(); // the value the message announced
}

// Leaves the instalment form, both after a plan is generated and on "Cancelar".
void TFrmLotes::fecharPlano()
{
    m_plano->hide();
    mostrarPaineis(true);
    for (QLineEdit* e : {m_total, m_numero, m_valor, m_dia})
        e->clear();
    // Forgotten along with the inputs, so that a value computed for one lot is not matched against
    // the next lot's form.
    m_valorCalculado.reset();
    // Drops the edit started by abrirPlano. Anything the plan changes in the lot must therefore be
    // posted before this point, or it is lost here.
    if (m_ds->editando())
        m_ds->tabela().cancel();
}

// Reacts to a buyer chosen in the list: puts the lot in edit state and lets
// lotes::preencherComprador update the row for that person's code. Nothing is saved here; the
// clerk still has to save the lot.
void TFrmLotes::escolherComprador()
{
    const QVariant chave = m_comprador->valorChave();
    if (!chave.isValid() || !m_ds->iniciarEdicao())
        return;
    try {
        lotes::preencherComprador(m_ds->tabela(), dmDados->banco(), chave.toInt());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmLotes::limparComprador()
{
    if (!m_ds->iniciarEdicao())
        return;
    // Empties just the buyer; other fields, such as the telephone, keep their content. The change
    // stays pending until the lot is saved.
    m_ds->tabela().campo(L::Cliente).clear();
}

void TFrmLotes::transferirComprador()
{
    // The transfer posts the lot itself: a lot not saved yet goes through the toolbar's save first.
    if (m_ds->tabela().state() == db::Estado::Insercao) {
        dialogos().informacao(QStringLiteral("Salve o lote antes de transferir o cliente"));
        return;
    }
    if (!dialogos().simNao(QStringLiteral("Deseja realmente trocar o cliente atual e arquivá-lo?")))
        return;
    // The success message depends on the result of executarAcao, so it does not appear when the
    // transfer fails. The buyer's name is taken from the list's text as shown on screen.
    if (ui::executarAcao([&] {
            return lotes::transferirComprador(m_ds->tabela(), m_comprador->currentText(), dmDados->agora().date());
        }))
        dialogos().informacao(QStringLiteral("Procedimento realizado com sucesso"));
}

void TFrmLotes::mostrarHistorico(bool visivel)
{
    // The text is loaded at opening and not bound to the table. Carriage returns become line feeds
    // for display, and the field itself is not changed.
    if (visivel)
        m_textoHistorico->setPlainText(
            m_ds->tabela().campo(L::HistoricoClientes).asString().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_historico->setVisible(visivel);
}

void TFrmLotes::calcularArea()
{
    // Leaving an input must not start an edit, so this works only on a lot already being edited.
    // The typed sides are then flushed to their fields before the area is computed from them.
    if (!m_ds->editando() || !m_ds->gravarControles())
        return;
    try {
        lotes::calcularArea(m_ds->tabela());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

// Sets the total price to the price per square metre times the area and saves at once: 150,00 with
// an area of 300 gives 45.000,00. The lot is put in edit state if it was not there already.
void TFrmLotes::calcularValorPeloM2()
{
    if (!m_ds->iniciarEdicao())
        return;
    db::Table& t = m_ds->tabela();
    t.campo(L::Valor).setAsCurrency(t.campo(L::Valorm2).asCurrency().vezes(t.campo(L::Area).asFloat()));
    // Through the toolbar's save: a new lot takes its subdivision and the duplicate question.
    m_barra->salvar();
}

// The inverse of calcularValorPeloM2: 45.000,00 over an area of 300 gives 150,00 per square metre.
// It multiplies by the reciprocal of the area, so a zero area has to be turned away before the
// division.
void TFrmLotes::calcularM2PeloValor()
{
    db::Table& t = m_ds->tabela();
    const double area = t.campo(L::Area).asFloat();
    // A zero area changes nothing.
    if (area == 0 || !m_ds->iniciarEdicao())
        return;
    t.campo(L::Valorm2).setAsCurrency(t.campo(L::Valor).asCurrency().vezes(1.0L / area));
    m_barra->salvar(); // as "m2"
}

// Opens the measurements window modally; control returns here when it closes. It asks for a stored
// lot, recognised by its code.
void TFrmLotes::abrirMedidas()
{
    if (m_ds->tabela().campo(L::Codigo).isNull()) {
        dialogos().informacao(QStringLiteral("Salve o lote antes de informar as medidas"));
        return;
    }
    TFrmMedidas medidas(this);
    medidas.exec();
}

// The further buyers are kept in a field of their own, Clientes_add, apart from the main buyer in
// Cliente.
void TFrmLotes::adicionarCompradores()
{
    abrirSelecionar(this, m_ds->tabela(), QString::fromLatin1(L::Clientes_add));
}

// Loads the current lot's photos and switches to the photo panel. inserirFoto and excluirFoto call
// it again to refresh the list, so it must work with the panel already open.
void TFrmLotes::mostrarFotos()
{
    const db::Field& codigo = m_ds->tabela().campo(L::Codigo);
    if (m_ds->tabela().state() == db::Estado::Insercao || codigo.isNull()) {
        dialogos().informacao(QStringLiteral("Salve o lote antes de inserir a foto"));
        return;
    }
    const QList<lotes::Foto> fotos = lotes::fotosDoLote(dmDados->banco(), codigo.asInteger());
    m_listaFotos->setRowCount(int(fotos.size()));
    for (int i = 0; i < fotos.size(); ++i) {
        auto* d = new QTableWidgetItem(fotos[i].descricao);
        // The code is kept on the description cell, where excluirFoto looks for it.
        d->setData(Qt::UserRole, fotos[i].codigo);
        m_listaFotos->setItem(i, 0, d);
        m_listaFotos->setItem(i, 1, new QTableWidgetItem(fotos[i].caminho));
    }
    // The preview could otherwise show a picture from another lot, or one just deleted.
    m_imagem->clear();
    mostrarPaineis(false);
    m_fotos->show();
}

void TFrmLotes::mostrarFoto(int linha)
{
    const QTableWidgetItem* c = m_listaFotos->item(linha, 1);
    // QPixmap is null when the path is empty, the file is missing or its format cannot be read.
    // The preview is then emptied instead of keeping the previous photo. Proportions are kept when
    // scaling: a 1000 by 1000 picture becomes 270 by 270 in the 360 by 270 frame.
    const QPixmap p(c ? c->text() : QString());
    if (p.isNull())
        m_imagem->clear();
    else
        m_imagem->setPixmap(p.scaled(m_imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmLotes::inserirFoto()
{
    const QString arquivo = dialogos().abrirArquivo(
        QStringLiteral("Inserir Foto"), QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif);;Todos (*)"));
    // Cancelling the file choice ends the action before anything is written.
    if (arquivo.isEmpty())
        return;
    // Cancelling this second question does not cancel the photo: it is stored with an empty
    // description.
    const auto descricao =
        dialogos().entrada(QStringLiteral("Inserir Foto"), QStringLiteral("Informe a descrição da Foto"), QString());
    const int codigo = m_ds->tabela().campo(L::Codigo).asInteger();
    ui::executarAcao(
        [&] { return lotes::inserirFoto(*dmDados->TblFotosLotes, codigo, arquivo, descricao.value_or(QString())); });
    mostrarFotos();
}

// Deletes the selected photo by the code held on its row.
void TFrmLotes::excluirFoto()
{
    // With no row selected the current row is -1 and the item is null, so the method ends without
    // asking anything.
    const QTableWidgetItem* d = m_listaFotos->item(m_listaFotos->currentRow(), 0);
    if (!d || !dialogos().simNao(QStringLiteral("Deseja realmente excluir esta foto")))
        return;
    // The item belongs to the table widget and is read before mostrarFotos replaces the rows;
    // afterwards the pointer would no longer be valid.
    ui::executarAcao([&] { return lotes::excluirFoto(*dmDados->TblFotosLotes, d->data(Qt::UserRole).toInt()); });
    mostrarFotos();
}

void TFrmLotes::fecharFotos()
{
    m_fotos->hide();
    mostrarPaineis(true);
    m_pesquisa->show();
}

// Refills the list of candidates from the database and shows the lot's joined-lots text. Unlike
// the photos, this panel opens below the main one and does not replace it.
void TFrmLotes::mostrarConjugados()
{
    m_escolhaConjugado->clear();
    for (const lotes::LoteConjugavel& l : lotes::lotesConjugaveis(dmDados->banco()))
        m_escolhaConjugado->addItem(l.texto(), l.codigo);
    m_textoConjugados->setPlainText(
        m_ds->tabela().campo(L::Lote_conjugado).asString().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_conjugados->show();
}

// Adds the chosen lot to the text in Lote_conjugado and saves immediately. The entry is recorded
// by its displayed text, not by its code, so a change in how the list writes a lot also changes
// what gets stored.
void TFrmLotes::adicionarConjugado()
{
    if (m_escolhaConjugado->currentIndex() < 0 || !m_ds->iniciarEdicao())
        return;
    db::Table& t = m_ds->tabela();
    t.campo(L::Lote_conjugado)
        .setAsString(lotes::comLoteConjugado(t.campo(L::Lote_conjugado).asString(), m_escolhaConjugado->currentText()));
    // The view is refreshed from the field only after a successful save; otherwise it keeps
    // showing the earlier text.
    if (m_barra->salvar())
        m_textoConjugados->setPlainText(
            t.campo(L::Lote_conjugado).asString().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TFrmLotes::fecharConjugados()
{
    m_conjugados->hide();
    m_escolhaConjugado->clear();
}

// Opens the window on one lot by filling in the search inputs and running the same search the
// clerk would. The subdivision must be chosen first, because pesquisar returns at once without it.
TFrmLotes* novoFrmLotesNoLote(QWidget* pai, int loteamento, const QString& quadra, int lote)
{
    auto* f = new TFrmLotes(pai);
    f->escolherLoteamento(loteamento);
    f->pesquisaQuadra()->setText(quadra);
    f->pesquisaLote()->setText(QString::number(lote));
    f->pesquisar();
    return f;
}

// Opens the window with a new lot started for a given buyer. The subdivision comes first, since
// antesDeSalvar refuses a lot without one. If the insertion does not start, the window is still
// returned, without a new lot. The lot is left unsaved for the clerk to complete.
TFrmLotes* novoFrmLotesComComprador(QWidget* pai, int loteamento, int cliente)
{
    auto* f = new TFrmLotes(pai);
    f->escolherLoteamento(loteamento);
    db::Table& t = f->fonte().tabela();
    if (t.append())
        t.campo(L::Cliente).setAsFloat(cliente);
    return f;
}

// Opens the payment booklet for the current lot after settling any pending edit, so that what is
// printed matches what is stored.
void TFrmLotes::imprimirCarne()
{
    db::Table& t = m_ds->tabela();
    if (!m_codigoLoteamento)
        return;
    // The booklet reads the stored lot: a lot being edited is saved (through
    // the toolbar's save) or its changes dropped, as the clerk answers. The
    // booklet is the lot on screen's: a new lot dropped leaves no booklet to
    // print (the lot shown after it is another one).
    if (m_ds->editando()) {
        switch (dialogos().simNaoCancelar(QStringLiteral("Deseja salvar o registro atual?"))) {
        case Resposta::Sim:
            // A save that is refused or fails stops the printing too.
            if (!m_barra->salvar())
                return;
            break;
        case Resposta::Nao: {
            // Worked out before the cancel, because afterwards the table no longer stands on the
            // new row and the answer would be about another lot.
            const bool novo = t.state() == db::Estado::Insercao || t.campo(L::Codigo).isNull();
            // Both a failed cancel and a discarded new lot end the action here; an existing lot
            // goes on with its stored values.
            if (!ui::executarAcao([&] { return t.cancel(); }) || novo)
                return;
            break;
        }
        case Resposta::Cancelar:
            return;
        }
    }
    // Checked after the save or cancel, since either can change the current row. The booklet is
    // found by the lot's code, so without one there is nothing to open.
    if (t.isEmpty() || t.campo(L::Codigo).isNull())
        return;
    carnelote::abrirCarne(this, t.campo(L::Codigo).asLargeInt());
    // Comes after the code has been read and the booklet opened: it filters the table again, which
    // may move it to another lot.
    limparPesquisa();
}
