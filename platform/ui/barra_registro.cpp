/*
 * A toolbar that runs the record commands on the table of a FonteDados and shows the outcome in a
 * status label. A click calls the matching method, which runs its steps inside executarAcao: write
 * the focused control where needed, ask or call the hooks in m_ganchos, change the table, set the
 * status, call the closing hook. Signals of the table and of the FonteDados lead back to
 * habilitar, which works out the buttons from the current state. The bar also filters the events
 * of its window, so that closing it during an edit asks first.
 */
#include "platform/ui/barra_registro.h"

#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace ui {

const QString BarraRegistro::StatusInsira = QStringLiteral("Insira os dados");
const QString BarraRegistro::StatusSalvo = QStringLiteral("Registro Salvo");
const QString BarraRegistro::StatusCancelado = QStringLiteral("Registro Cancelado");
const QString BarraRegistro::StatusExcluido = QStringLiteral("Registro Excluído");
const QString BarraRegistro::StatusAtualizada = QStringLiteral("Base atualizada");
const QString BarraRegistro::StatusPesquisa = QStringLiteral("Pesquisa Ativa");
const QString BarraRegistro::PerguntaCancelar = QStringLiteral("Posso cancelar este registro?");
const QString BarraRegistro::PerguntaExcluir = QStringLiteral("Posso excluir este registro?");
const QString BarraRegistro::PerguntaSair = QStringLiteral("Deseja salvar as alterações?");

namespace {

// The order here is the order on screen. m_botoes is indexed by the enum value instead, so the two
// may differ.
constexpr std::array<BotaoBarra, 7> Todos = {BotaoBarra::Novo,    BotaoBarra::Salvar,    BotaoBarra::Cancelar,
                                             BotaoBarra::Excluir, BotaoBarra::Atualizar, BotaoBarra::Pesquisar,
                                             BotaoBarra::Sair};

QStyle::StandardPixmap icone(BotaoBarra b)
{
    switch (b) {
    case BotaoBarra::Novo:
        return QStyle::SP_FileIcon;
    case BotaoBarra::Salvar:
        return QStyle::SP_DialogSaveButton;
    case BotaoBarra::Cancelar:
        return QStyle::SP_DialogCancelButton;
    case BotaoBarra::Excluir:
        return QStyle::SP_TrashIcon;
    case BotaoBarra::Atualizar:
        return QStyle::SP_BrowserReload;
    case BotaoBarra::Pesquisar:
        return QStyle::SP_FileDialogContentsView;
    case BotaoBarra::Sair:
        return QStyle::SP_DialogCloseButton;
    }
    return QStyle::SP_FileIcon;
}

} // namespace

QString BarraRegistro::legenda(BotaoBarra b)
{
    switch (b) {
    case BotaoBarra::Novo:
        return QStringLiteral("Novo");
    case BotaoBarra::Salvar:
        return QStringLiteral("Salvar");
    case BotaoBarra::Cancelar:
        return QStringLiteral("Cancelar");
    case BotaoBarra::Excluir:
        return QStringLiteral("Excluir");
    case BotaoBarra::Atualizar:
        return QStringLiteral("Atualizar");
    case BotaoBarra::Pesquisar:
        return QStringLiteral("Pesquisar");
    case BotaoBarra::Sair:
        return QStringLiteral("Sair");
    }
    return {};
}

BarraRegistro::BarraRegistro(FonteDados& fonte, QWidget* parent) : QWidget(parent), m_fonte(fonte)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    for (BotaoBarra b : Todos) {
        auto* botao = new QToolButton(this);
        botao->setText(legenda(b));
        botao->setIcon(style()->standardIcon(icone(b)));
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setAutoRaise(true);
        // A click leaves the focus in the field being edited, so the field gets no focus change to
        // store its text; the commands call gravarControles for that.
        botao->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(botao);
        m_botoes[size_t(b)] = botao;
    }
    linha->addStretch();
    m_status = new QLabel(StatusInsira, this);
    m_status->setObjectName(QStringLiteral("Status"));
    linha->addWidget(m_status);

    connect(botao(BotaoBarra::Novo), &QToolButton::clicked, this, [this] { novo(); });
    connect(botao(BotaoBarra::Salvar), &QToolButton::clicked, this, [this] { salvar(); });
    connect(botao(BotaoBarra::Cancelar), &QToolButton::clicked, this, [this] { cancelar(); });
    connect(botao(BotaoBarra::Excluir), &QToolButton::clicked, this, [this] { excluir(); });
    connect(botao(BotaoBarra::Atualizar), &QToolButton::clicked, this, [this] { atualizar(); });
    connect(botao(BotaoBarra::Pesquisar), &QToolButton::clicked, this, [this] { pesquisar(); });
    connect(botao(BotaoBarra::Sair), &QToolButton::clicked, this, [this] { sair(); });

    // Default questions, in place from the start. The code that calls them accepts an empty hook,
    // which means going ahead without asking.
    m_ganchos.confirmarCancelar = [] { return dialogos().okCancelar(PerguntaCancelar); };
    m_ganchos.confirmarExcluir = [] { return dialogos().okCancelar(PerguntaExcluir); };
    m_ganchos.confirmarSair = [this] { return perguntarAoSair(); };

    // Any of these changes can alter which commands make sense, so each recomputes the whole set
    // of buttons. The call at the end gives the first state.
    db::Table* t = &fonte.tabela();
    connect(t, &db::Table::estadoMudou, this, &BarraRegistro::habilitar);
    connect(t, &db::Table::registroMudou, this, &BarraRegistro::habilitar);
    connect(t, &db::Table::dadosMudaram, this, &BarraRegistro::habilitar);
    connect(&fonte, &FonteDados::permissaoMudou, this, &BarraRegistro::habilitar);
    habilitar();
}

void BarraRegistro::showEvent(QShowEvent* evento)
{
    // The bar may not be in its final window when it is constructed, so the window is looked up
    // each time it is shown.
    QWidget::showEvent(evento);
    vigiarJanela();
}

// Keeps the filter on one window: when the bar has moved to another, it leaves the old one first.
// A bar that is itself the window is not watched.
void BarraRegistro::vigiarJanela()
{
    QWidget* janela = window();
    if (janela == m_janela || janela == this)
        return;
    if (m_janela)
        m_janela->removeEventFilter(this);
    m_janela = janela;
    m_janela->installEventFilter(this);
}

bool BarraRegistro::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == m_janela && evento->type() == QEvent::Close && m_ganchos.confirmarSair && !m_ganchos.confirmarSair()) {
        // Both steps are needed: ignore() tells Qt that the close was refused, and returning true
        // keeps the event from the window, which could accept it.
        evento->ignore();
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}

// True lets the window close. With no edit under way, or with nothing changed, it does not ask.
bool BarraRegistro::perguntarAoSair()
{
    db::Table& t = m_fonte.tabela();
    if (!t.active() || !m_fonte.editando())
        return true;
    // What is typed in the focused control counts too. A value the field
    // refuses is a change all the same.
    bool alterado = true;
    try {
        // The control is written first, so that modified() sees what was just typed. A refused
        // value or a database error counts as a change, and the question is asked.
        alterado = !m_fonte.gravarControles() || t.modified();
    } catch (const db::Erro&) {
        alterado = true;
    }
    if (!alterado)
        return true;
    switch (dialogos().simNaoCancelar(PerguntaSair, {}, Icone::Pergunta)) {
    case Resposta::Sim:
        // The screen's own save: its checks, stamps and messages.
        botao(BotaoBarra::Salvar)->click();
        // The save reports no result here, so success is judged by whether the edit has ended. If
        // a check stopped it, the window stays open.
        return !m_fonte.editando();
    case Resposta::Nao:
        // Closing is also allowed when cancel() gave no success but the record is no longer being
        // edited.
        return executarAcao([&] { return t.cancel(); }) || !m_fonte.editando();
    case Resposta::Cancelar:
        break;
    }
    return false;
}

void BarraRegistro::setVisivel(BotaoBarra b, bool visivel)
{
    m_botoes[size_t(b)]->setVisible(visivel);
}

QString BarraRegistro::status() const
{
    return m_status->text();
}

void BarraRegistro::setStatus(const QString& texto)
{
    // The label changes before the signal, so a receiver that calls status() reads the new text.
    m_status->setText(texto);
    emit statusMudou(texto);
}

void BarraRegistro::passo(const GanchosBarra::Passo& p)
{
    if (p)
        p();
}

// Saving and cancelling need an edit under way; the other record commands need it finished.
// Without permission to alter, Novo, Salvar and Excluir stay off, but Cancelar does not depend on
// it.
void BarraRegistro::habilitar()
{
    db::Table& t = m_fonte.tabela();
    const bool ativa = t.active();
    const bool editando = ativa && m_fonte.editando();
    const bool altera = m_fonte.podeAlterar();
    // The table is asked only outside an edit; during one Excluir is off anyway, so the value has
    // no effect.
    bool vazia = true;
    if (ativa && !editando) {
        try {
            vazia = t.isEmpty();
        } catch (const db::Erro&) {
            // A table that cannot be read counts as empty: the buttons that need a row stay off.
        }
    }
    auto ligar = [this](BotaoBarra b, bool sim) { m_botoes[size_t(b)]->setEnabled(sim); };
    ligar(BotaoBarra::Novo, altera && !editando);
    ligar(BotaoBarra::Salvar, altera && editando);
    ligar(BotaoBarra::Cancelar, editando);
    ligar(BotaoBarra::Excluir, altera && !editando && !vazia);
    ligar(BotaoBarra::Atualizar, ativa && !editando);
    ligar(BotaoBarra::Pesquisar, ativa && !editando);
    ligar(BotaoBarra::Sair, true);
}

bool BarraRegistro::novo()
{
    db::Table& t = m_fonte.tabela();
    return executarAcao([&] {
        // The button is off during an edit, so this serves direct callers: a value that its field
        // refuses stops the command before the hook runs.
        if (m_fonte.editando() && !m_fonte.gravarControles())
            return false;
        passo(m_ganchos.antesNovo);
        if (!(m_anexar ? t.append() : t.insert()))
            return false;
        // The status is set before the closing hook, here and in the commands below, so the hook
        // may replace the text.
        setStatus(StatusInsira);
        passo(m_ganchos.depoisNovo);
        return true;
    });
}

bool BarraRegistro::salvar()
{
    db::Table& t = m_fonte.tabela();
    return executarAcao([&] {
        // Before antesSalvar, so that the hook finds the typed value already in the record.
        if (!m_fonte.gravarControles())
            return false;
        passo(m_ganchos.antesSalvar);
        if (!t.post())
            return false;
        setStatus(StatusSalvo);
        passo(m_ganchos.depoisSalvar);
        return true;
    });
}

bool BarraRegistro::cancelar()
{
    db::Table& t = m_fonte.tabela();
    return executarAcao([&] {
        // Asked first, so that a refusal leaves the record and the status as they were. The
        // controls are not written, as their content is being given up.
        if (m_ganchos.confirmarCancelar && !m_ganchos.confirmarCancelar())
            return false;
        if (!t.cancel())
            return false;
        setStatus(StatusCancelado);
        passo(m_ganchos.depoisCancelar);
        return true;
    });
}

bool BarraRegistro::excluir()
{
    db::Table& t = m_fonte.tabela();
    return executarAcao([&] {
        // An empty table has nothing to delete, except while a new record is being inserted.
        // Tested before the question, so nobody is asked in vain.
        if (!t.active() || (t.state() != db::Estado::Insercao && t.isEmpty()))
            return false;
        if (m_ganchos.confirmarExcluir && !m_ganchos.confirmarExcluir())
            return false;
        passo(m_ganchos.antesExcluir);
        if (!t.remove())
            return false;
        setStatus(StatusExcluido);
        passo(m_ganchos.depoisExcluir);
        return true;
    });
}

bool BarraRegistro::atualizar()
{
    db::Table& t = m_fonte.tabela();
    return executarAcao([&] {
        // What was typed goes to the record before the refresh, and a refused value keeps the
        // refresh from happening.
        if (m_fonte.editando() && !m_fonte.gravarControles())
            return false;
        t.refresh();
        setStatus(StatusAtualizada);
        passo(m_ganchos.depoisAtualizar);
        return true;
    });
}

bool BarraRegistro::pesquisar()
{
    return executarAcao([&] {
        // The search itself belongs to the hook; the status changes even when none is set.
        passo(m_ganchos.pesquisar);
        setStatus(StatusPesquisa);
        return true;
    });
}

void BarraRegistro::sair()
{
    executarAcao([&] {
        // A sair hook replaces the closing of the window. Without one, close() sends the event
        // that eventFilter catches, so the question about unsaved changes is asked there and not
        // here.
        if (m_ganchos.sair)
            m_ganchos.sair();
        else if (QWidget* janela = window())
            janela->close();
        return true;
    });
}

} // namespace ui
