#include "platform/ui/navegador.h"

#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

namespace ui {

namespace {

constexpr std::array<BotaoNavegador, 10> Todos = {
    BotaoNavegador::Primeiro, BotaoNavegador::Anterior,  BotaoNavegador::Proximo, BotaoNavegador::Ultimo,
    BotaoNavegador::Inserir,  BotaoNavegador::Excluir,   BotaoNavegador::Editar,  BotaoNavegador::Salvar,
    BotaoNavegador::Cancelar, BotaoNavegador::Atualizar,
};

QString simbolo(BotaoNavegador b)
{
    switch (b) {
    case BotaoNavegador::Primeiro:
        return QStringLiteral("|◀");
    case BotaoNavegador::Anterior:
        return QStringLiteral("◀");
    case BotaoNavegador::Proximo:
        return QStringLiteral("▶");
    case BotaoNavegador::Ultimo:
        return QStringLiteral("▶|");
    case BotaoNavegador::Inserir:
        return QStringLiteral("+");
    case BotaoNavegador::Excluir:
        return QStringLiteral("−");
    case BotaoNavegador::Editar:
        return QStringLiteral("▲");
    case BotaoNavegador::Salvar:
        return QStringLiteral("✓");
    case BotaoNavegador::Cancelar:
        return QStringLiteral("✗");
    case BotaoNavegador::Atualizar:
        return QStringLiteral("↻");
    }
    return {};
}

bool movimento(BotaoNavegador b)
{
    return b == BotaoNavegador::Primeiro || b == BotaoNavegador::Anterior || b == BotaoNavegador::Proximo ||
           b == BotaoNavegador::Ultimo || b == BotaoNavegador::Atualizar;
}

} // namespace

QString Navegador::dica(BotaoNavegador b)
{
    switch (b) {
    case BotaoNavegador::Primeiro:
        return QStringLiteral("Primeiro");
    case BotaoNavegador::Anterior:
        return QStringLiteral("Anterior");
    case BotaoNavegador::Proximo:
        return QStringLiteral("Próximo");
    case BotaoNavegador::Ultimo:
        return QStringLiteral("Último");
    case BotaoNavegador::Inserir:
        return QStringLiteral("Inserir");
    case BotaoNavegador::Excluir:
        return QStringLiteral("Excluir");
    case BotaoNavegador::Editar:
        return QStringLiteral("Editar");
    case BotaoNavegador::Salvar:
        return QStringLiteral("Salvar");
    case BotaoNavegador::Cancelar:
        return QStringLiteral("Cancelar");
    case BotaoNavegador::Atualizar:
        return QStringLiteral("Atualizar");
    }
    return {};
}

Navegador::Navegador(FonteDados& fonte, QWidget* parent) : QWidget(parent), m_fonte(fonte)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(1);
    for (BotaoNavegador b : Todos) {
        auto* botao = new QToolButton(this);
        botao->setText(simbolo(b));
        botao->setToolTip(dica(b));
        botao->setAccessibleName(dica(b));
        botao->setFocusPolicy(Qt::NoFocus);
        connect(botao, &QToolButton::clicked, this, [this, b] { clicar(b); });
        linha->addWidget(botao);
        m_botoes[size_t(b)] = botao;
    }
    linha->addStretch();
    db::Table* t = &fonte.tabela();
    connect(t, &db::Table::estadoMudou, this, &Navegador::atualizar);
    connect(t, &db::Table::registroMudou, this, &Navegador::atualizar);
    connect(t, &db::Table::dadosMudaram, this, &Navegador::atualizar);
    connect(&fonte, &FonteDados::permissaoMudou, this, &Navegador::atualizar);
    atualizar();
}

void Navegador::setVisivel(BotaoNavegador b, bool visivel)
{
    m_botoes[size_t(b)]->setVisible(visivel);
}

void Navegador::setConfirmarExclusao(const QString& pergunta)
{
    m_confirmarExclusao = pergunta;
}

void Navegador::atualizar()
{
    db::Table& t = m_fonte.tabela();
    const bool ativa = t.active();
    const bool editando = ativa && m_fonte.editando();
    const bool altera = m_fonte.podeAlterar();
    qint64 total = 0, atual = -1;
    if (ativa) {
        try {
            total = t.recordCount();
            atual = t.currentRow();
        } catch (const db::Erro&) {
            total = 0;
        }
    }
    const bool temRegistro = total > 0;
    auto habilitar = [this](BotaoNavegador b, bool sim) { m_botoes[size_t(b)]->setEnabled(sim); };
    habilitar(BotaoNavegador::Primeiro, temRegistro && atual > 0);
    habilitar(BotaoNavegador::Anterior, temRegistro && atual > 0);
    habilitar(BotaoNavegador::Proximo, temRegistro && (editando ? atual < total : atual < total - 1));
    habilitar(BotaoNavegador::Ultimo, temRegistro && (editando ? atual < total : atual < total - 1));
    habilitar(BotaoNavegador::Inserir, altera);
    habilitar(BotaoNavegador::Excluir, altera && (temRegistro || t.state() == db::Estado::Insercao));
    habilitar(BotaoNavegador::Editar, altera && !editando && temRegistro);
    habilitar(BotaoNavegador::Salvar, altera && editando);
    habilitar(BotaoNavegador::Cancelar, editando);
    habilitar(BotaoNavegador::Atualizar, ativa);
}

bool Navegador::clicar(BotaoNavegador b)
{
    db::Table& t = m_fonte.tabela();
    if (!t.active())
        return false;
    bool feito = executarAcao([&] {
        if (antesDaAcao && !antesDaAcao(b))
            return false;
        // A move or a new record posts what is being typed: commit the controls first.
        if ((movimento(b) || b == BotaoNavegador::Inserir) && m_fonte.editando() && !m_fonte.gravarControles())
            return false;
        switch (b) {
        case BotaoNavegador::Primeiro:
            return t.first();
        case BotaoNavegador::Anterior:
            return t.prior();
        case BotaoNavegador::Proximo:
            return t.next();
        case BotaoNavegador::Ultimo:
            return t.last();
        case BotaoNavegador::Inserir:
            return t.insert();
        case BotaoNavegador::Excluir:
            if (!m_confirmarExclusao.isEmpty() && !dialogos().simNao(m_confirmarExclusao))
                return false;
            return t.remove();
        case BotaoNavegador::Editar:
            return t.edit();
        case BotaoNavegador::Salvar:
            return m_fonte.salvar();
        case BotaoNavegador::Cancelar:
            return t.cancel();
        case BotaoNavegador::Atualizar:
            t.refresh();
            return true;
        }
        return false;
    });
    atualizar();
    if (feito)
        emit acaoExecutada(b);
    return feito;
}

namespace {

std::function<bool(BotaoNavegador)> perguntarSalvarCom(FonteDados& fonte, std::function<bool()> salvar)
{
    return [&fonte, salvar = std::move(salvar)](BotaoNavegador b) {
        if (!movimento(b) || !fonte.editando())
            return true;
        switch (dialogos().simNaoCancelar(QStringLiteral("Deseja salvar o registro atual?"))) {
        case Resposta::Sim:
            return salvar();
        case Resposta::Nao:
            return fonte.tabela().cancel();
        case Resposta::Cancelar:
            break;
        }
        return false;
    };
}

} // namespace

std::function<bool(BotaoNavegador)> perguntarSalvar(FonteDados& fonte)
{
    return perguntarSalvarCom(fonte, [&fonte] { return fonte.salvar(); });
}

std::function<bool(BotaoNavegador)> perguntarSalvar(BarraRegistro& barra)
{
    return perguntarSalvarCom(barra.fonte(), [&barra] { return barra.salvar(); });
}

} // namespace ui
