/*
 * Edits and prints receipts typed by hand, on the data module's TblRecibom. The toolbar, the
 * search panel and the bound fields share the data source m_ds, so they work on one current
 * record. An event filter on two fields fills in the amount in words and the date as the clerk
 * enters them, and the client lookup copies a name into the record. Whatever reads or sets a field
 * first calls gravarControles, because text just typed may still be only in its control.
 */
#include "rentals/recibos/recibom.h"

#include "core/logotipo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/extenso.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"
#include "rentals/recibos/recibos_regras.h"
#include "rentals/recibos/recibos_relatorios.h"

#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmReciboManual* FrmReciboManual = nullptr;

namespace M = campos::ReciboM;

namespace {
QString nome(const char* c)
{
    return QString::fromLatin1(c);
}
} // namespace

TFrmReciboManual::TFrmReciboManual(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmReciboManual"), QStringLiteral("Recibo Manual"), QSize(700, 500)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblRecibom)), m_ultima(this, FrmReciboManual)
{
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    // Image11Click "Novo", Image1Click "Salvar", Image2Click "Cancelar", Image3Click "Excluir",
    // Image4Click "Atualizar", Image5Click "Pesquisar", Image6Click "Sair": the toolbar's.
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [b, n] : nomes)
        m_barra->botao(b)->setObjectName(QString::fromLatin1(n));
    v->addWidget(m_barra);

    // The search panel, hidden until "Pesquisar".
    m_pesquisa = new QWidget(this);
    m_pesquisa->setObjectName(QStringLiteral("PnPesquisa"));
    auto* hp = new QHBoxLayout(m_pesquisa);
    hp->setContentsMargins(0, 0, 0, 0);
    auto* nav = new ui::Navegador(*m_ds, m_pesquisa);
    // The navigator keeps only the buttons not hidden here, so the panel serves to move between
    // records while inserting, editing and saving stay with the toolbar.
    for (auto b : {ui::BotaoNavegador::Inserir, ui::BotaoNavegador::Excluir, ui::BotaoNavegador::Editar,
                   ui::BotaoNavegador::Salvar, ui::BotaoNavegador::Cancelar, ui::BotaoNavegador::Atualizar})
        nav->setVisivel(b, false);
    // Set before the navigator can be used, so that an unfinished edit is asked about before the
    // record is left.
    nav->antesDaAcao = ui::perguntarSalvar(*m_ds);
    hp->addWidget(nav);
    m_busca = new ui::ComboLookup(m_pesquisa);
    // The list shows names but its key is the receipt's code, so two receipts for the same person
    // remain distinct choices.
    m_busca->setLista(*dmDados->TblRecibom, nome(M::Codigo), nome(M::Nome));
    hp->addWidget(m_busca, 1);
    m_pesquisa->hide();
    v->addWidget(m_pesquisa);
    // A toggle: pressing the button again hides the panel.
    m_barra->ganchos().pesquisar = [this] { m_pesquisa->setVisible(!m_pesquisa->isVisible()); };
    connect(m_busca, &ui::ComboLookup::chaveEscolhida, this, &TFrmReciboManual::irParaRecibo);

    m_campos = new ui::PainelCampos(*m_ds, 0, this);
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Nome"), nome(M::Nome));
    m_clientes = new ui::ComboLookup(this);
    m_clientes->setObjectName(QStringLiteral("DBLookupComboBox2")); // DBLookupComboBox2Click: usarCliente()
    // The name is the key too, as usarCliente copies the key straight into the receipt's name
    // field.
    m_clientes->setLista(*dmDados->TblCliente, nome(campos::Clientes::Nome), nome(campos::Clientes::Nome));
    m_campos->adicionarWidget(QStringLiteral("Buscar em Clientes"), m_clientes);
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Valor"), nome(M::Valor));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Extenso"), nome(M::Extenso), QStringLiteral("DBEdit3"));
    m_campos->adicionar<ui::MemoDados>(QStringLiteral("Referente"), nome(M::Descricao));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Cidade"), nome(M::Cidade));
    m_campos->adicionar<ui::EditData>(QStringLiteral("Data"), nome(M::Data), QStringLiteral("DBEdit5"));
    v->addWidget(m_campos, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_imprimir->setObjectName(QStringLiteral("Image7")); // Image7Click: imprimir()
    botoes->addWidget(m_imprimir);
    v->addLayout(botoes);

    // controle finds a control by its field name in m_campos, so both filters must be installed
    // after the fields have been added above.
    controle(nome(M::Extenso))->installEventFilter(this); // DBEdit3Enter: preencherExtenso()
    controle(nome(M::Data))->installEventFilter(this);    // DBEdit5Enter: preencherData()
    connect(m_clientes, &ui::ComboLookup::chaveEscolhida, this, &TFrmReciboManual::usarCliente);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmReciboManual::imprimir);
    if (!m_ds->tabela().active())
        m_ds->tabela().open();
}

TFrmReciboManual::~TFrmReciboManual() = default;

QWidget* TFrmReciboManual::controle(const QString& campo) const
{
    return m_campos->controle(campo);
}

// Entering either field fills it. Leaving the date moves on to the client lookup only for a
// forward Tab: Shift+Tab arrives with BacktabFocusReason and a click with MouseFocusReason, so in
// those cases the focus goes where the clerk sent it.
bool TFrmReciboManual::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == controle(nome(M::Extenso)))
            preencherExtenso();
        else if (objeto == controle(nome(M::Data)))
            preencherData();
    } else if (evento->type() == QEvent::FocusOut && objeto == controle(nome(M::Data))) {
        // DBEdit5Exit: on to the people lookup.
        if (static_cast<QFocusEvent*>(evento)->reason() == Qt::TabFocusReason)
            m_clientes->setFocus();
    }
    // The events are watched, not swallowed, so the controls still do their own focus handling.
    return JanelaModulo::eventFilter(objeto, evento);
}

void TFrmReciboManual::preencherExtenso()
{
    db::Table& t = m_ds->tabela();
    // While the record is only being viewed nothing is filled in, so passing through the field
    // does not start an edit.
    if (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao)
        return;
    // The words are made from the record's amount, not from the control's text. Without this step
    // an amount typed just before entering the field would be spelled out with its old value.
    m_ds->gravarControles();
    ui::executarAcao([&] {
        t.campo(nome(M::Extenso)).setAsString(ValorPorExtenso(t.campo(nome(M::Valor)).asCurrency()));
        return true;
    });
}

void TFrmReciboManual::preencherData()
{
    db::Table& t = m_ds->tabela();
    // The same rule as for the words: only a record already being edited or inserted is changed.
    if (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao)
        return;
    m_ds->gravarControles();
    ui::executarAcao([&] {
        // Replaces a date already in the field, at each entry while editing. The day comes from
        // the data module's clock.
        t.campo(nome(M::Data)).setAsDate(dmDados->agora().date());
        return true;
    });
}

void TFrmReciboManual::usarCliente()
{
    // Choosing a client is a wish to change the receipt, so this one starts the edit itself,
    // unlike the two fills above. If the edit cannot start, the name stays as it was.
    if (!m_ds->iniciarEdicao())
        return;
    // What was typed in the other fields goes into the record before the name is set.
    m_ds->gravarControles();
    ui::executarAcao([&] {
        m_ds->tabela().campo(nome(M::Nome)).setAsString(m_clientes->valorChave().toString());
        return true;
    });
}

void TFrmReciboManual::irParaRecibo()
{
    // The key of m_busca is a receipt code, as set up in the constructor, so it is looked for in
    // Codigo.
    ui::executarAcao([&] { return m_ds->tabela().locate(nome(M::Codigo), m_busca->valorChave()); });
}

bool TFrmReciboManual::imprimir()
{
    db::Table& t = m_ds->tabela();
    // An insert under way counts as a record, so the first receipt can be printed while the table
    // is still empty.
    if (t.isEmpty() && t.state() != db::Estado::Insercao)
        return false;
    // The print takes its values from the record, so it is given up when the controls cannot be
    // written to it.
    if (!m_ds->gravarControles())
        return false;
    // The values are copied out of the table first; the report is built from this struct and does
    // not read the record.
    recibos::ReciboManual m;
    m.codigo = t.campo(nome(M::Codigo)).asLargeInt();
    m.nome = t.campo(nome(M::Nome)).asString();
    m.valor = t.campo(nome(M::Valor)).asCurrency();
    m.descricao = t.campo(nome(M::Descricao)).asString();
    m.cidade = t.campo(nome(M::Cidade)).asString();
    m.data = formato::data(t.campo(nome(M::Data)).asDate());
    // From the length limit on there is room for one copy only. The clerk is told beforehand and
    // the print goes on.
    if (recibos::viaUnica(m.descricao))
        dialogos().informacao(QStringLiteral("Devido ao tamanho da descrição do recibo, o mesmo será impresso em uma "
                                             "página inteira.  Se necessário, imprima 2 vias do mesmo"));
    return ui::executarAcao([&] {
        auto rel = recibos::relatorioReciboManual(m, logotipo::dadosEmpresa(t.banco()), dmDados->agora());
        return rel->enviar(dialogos().destinoImpressao(QStringLiteral("Recibo Manual")), this,
                           QStringLiteral("Recibo Manual %1.pdf").arg(m.codigo));
    });
}
