#include "core/configuracoes_boleto.h"

#include "core/configuracoes_combo.h"
#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

AbaBoleto::AbaBoleto(QWidget* pai) : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCfgBoletos))
{
    db::Table& t = m_ds->tabela();
    auto* v = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Bancos cadastrados"), this));
    m_bancos = new ui::ComboLookup(this);
    m_bancos->setObjectName(QStringLiteral("JvDBSearchComboBox1"));
    m_bancos->setLista(t, campos::Cfgboleto::Codigo, campos::Cfgboleto::BancoNome);
    topo->addWidget(m_bancos, 1);
    m_navegador = new ui::Navegador(*m_ds, this);
    m_navegador->setObjectName(QStringLiteral("DBNavigator2"));
    m_navegador->setVisivel(ui::BotaoNavegador::Editar, false);
    m_navegador->antesDaAcao = [this](ui::BotaoNavegador b) { return antesDaAcao(int(b)); };
    topo->addWidget(m_navegador);
    v->addLayout(topo);

    auto* g = new QGridLayout;
    int linha = 0, coluna = 0;
    auto adicionar = [&](const char* rotulo, QWidget* w, const QString& nome) {
        w->setObjectName(nome);
        auto* legenda = new QLabel(QString::fromUtf8(rotulo), this);
        legenda->setBuddy(w); // messages about the field name it by this caption
        g->addWidget(legenda, linha, coluna);
        g->addWidget(w, linha, coluna + 1);
        if (++linha == 10) {
            linha = 0;
            coluna += 2;
        }
    };
    auto texto = [&](const char* rotulo, const char* campo) {
        adicionar(rotulo, new ui::EditDados(*m_ds, QString::fromUtf8(campo), this), QString::fromUtf8(campo));
    };
    auto contador = [&](const char* rotulo, const char* campo) {
        auto* e = new ui::EditNumero(*m_ds, QString::fromUtf8(campo), this);
        e->setCasas(0);
        adicionar(rotulo, e, QString::fromUtf8(campo));
    };
    m_layout = new ComboDados(*m_ds, campos::Cfgboleto::Layout, layoutsBoleto(), false, this);
    adicionar("Layout do Boleto", m_layout, QStringLiteral("DBComboBox2"));
    texto("Nome do Banco", campos::Cfgboleto::BancoNome);
    texto("Codigo do Banco", campos::Cfgboleto::BancoNumero);
    texto("Local de Pagamento", campos::Cfgboleto::LocalPagamento);
    texto("Carteira", campos::Cfgboleto::Carteira);
    texto("Convênio", campos::Cfgboleto::Convenio);
    contador("Nº Documento atual", campos::Cfgboleto::NumeroDocumento);
    contador("Nosso Nº atual", campos::Cfgboleto::NossoNumero);
    texto("Nome Cedente", campos::Cfgboleto::NomeCedente);
    texto("Código Cedente", campos::Cfgboleto::CodigoCedente);
    texto("Dígito Cód. Cedente", campos::Cfgboleto::DigitoCedente);
    texto("Código Agência", campos::Cfgboleto::Agencia);
    texto("Dígito Cód. Agência", campos::Cfgboleto::CodigoAgencia);
    texto("Código Conta", campos::Cfgboleto::Conta);
    texto("Dígito Cód. Conta", campos::Cfgboleto::CodigoConta);
    m_inscricao = new ComboDados(*m_ds, campos::Cfgboleto::Inscricao, inscricoes(), false, this);
    adicionar("Inscrição", m_inscricao, QStringLiteral("Inscricao"));
    texto("CNPJ / CPF", campos::Cfgboleto::CnpjCpf);
    m_especie = new ComboDados(*m_ds, campos::Cfgboleto::Especie, especiesDocumento(), false, this);
    adicionar("Espécie", m_especie, QStringLiteral("DBComboBox4"));
    for (int c = 1; c < 4; c += 2)
        g->setColumnStretch(c, 1);
    v->addLayout(g);
    v->addWidget(new QLabel(QStringLiteral("Instruções"), this));
    auto* instrucoes = new ui::MemoDados(*m_ds, campos::Cfgboleto::Instrucoes, this);
    instrucoes->setObjectName(QStringLiteral("Instrucoes"));
    v->addWidget(instrucoes, 1);

    connect(m_layout, &ComboDados::escolhido, this, &AbaBoleto::layoutEscolhido);
    connect(m_bancos, &ui::ComboLookup::chaveEscolhida, this, &AbaBoleto::escolherBanco);
    connect(&t, &db::Table::registroMudou, this, &AbaBoleto::mostrarBanco);
    connect(&t, &db::Table::estadoMudou, this, &AbaBoleto::mostrarBanco);
    mostrarBanco();
}

AbaBoleto::~AbaBoleto() = default;

void AbaBoleto::layoutEscolhido(const QString& layout)
{
    const auto codigo = bancoDoLayout(layout);
    if (!codigo || !m_ds->editando())
        return;
    try {
        m_ds->tabela().campo(campos::Cfgboleto::BancoNumero).setAsString(*codigo);
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações de boleto: número do banco do layout"), e);
    }
}

bool AbaBoleto::salvar()
{
    if (!m_ds->editando())
        return true;
    db::Table& t = m_ds->tabela();
    // A carteira the bank's rules cannot read is not saved: the slip and the
    // files would each read a different part of it.
    QString recusa;
    try {
        recusa = motivoCarteiraRecusada(t.campo(campos::Cfgboleto::BancoNumero).asString(),
                                        t.campo(campos::Cfgboleto::Carteira).asString());
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações de boleto: carteira da conta"), e);
    }
    if (!recusa.isEmpty()) {
        dialogos().erro(recusa);
        if (auto* carteira = findChild<QWidget*>(QString::fromUtf8(campos::Cfgboleto::Carteira)))
            carteira->setFocus();
        return false;
    }
    if (!m_ds->salvar())
        return false;
    // The row just posted is the current one.
    QString banco;
    try {
        banco = t.campo(campos::Cfgboleto::BancoNumero).asString();
    } catch (const db::Erro&) {
        return true;
    }
    const QString aviso = avisoBancoSemRegras(banco);
    if (!aviso.isEmpty())
        dialogos().aviso(aviso);
    return true;
}

bool AbaBoleto::antesDaAcao(int botao)
{
    const auto b = ui::BotaoNavegador(botao);
    if (b == ui::BotaoNavegador::Excluir)
        return dialogos().simNao(PerguntaExcluirRegistro);
    if (b == ui::BotaoNavegador::Cancelar || !m_ds->editando())
        return true;
    // Every other button posts the account being edited first: saved here,
    // so that the clerk hears about a bank without rules.
    if (!salvar())
        return false;
    return b != ui::BotaoNavegador::Salvar;
}

void AbaBoleto::escolherBanco(const QVariant& codigo)
{
    db::Table& t = m_ds->tabela();
    if (m_ds->editando() && !salvar())
        return mostrarBanco();
    ui::executarAcao([&] { return t.locate(campos::Cfgboleto::Codigo, codigo); });
    mostrarBanco();
}

void AbaBoleto::mostrarBanco()
{
    db::Table& t = m_ds->tabela();
    QVariant codigo;
    try {
        if (t.active() && t.state() == db::Estado::Navegacao && !t.isEmpty())
            codigo = t.campo(campos::Cfgboleto::Codigo).value();
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações de boleto: conta atual"), e);
    }
    m_bancos->setValorChave(codigo);
}

bool AbaBoleto::pendente() const
{
    return pendenteEm(*m_ds);
}

void AbaBoleto::descartarPendente()
{
    descartarEm(*m_ds);
}

} // namespace configuracoes
