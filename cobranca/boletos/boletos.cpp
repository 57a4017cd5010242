#include "cobranca/boletos/boletos.h"

#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/combo_pessoas.h"
#include "cobranca/boletos/emissao_regras.h"
#include "cobranca/boletos/layout_remessa_regras.h"
#include "cobranca/boletos/selecaocedente.h"
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmBoletos* FrmBoletos = nullptr;

namespace {

namespace B = campos::Boletos;
namespace Cfg = campos::Cfgboleto;

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

QPushButton* botao(const QString& texto, const QString& objeto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(objeto);
    return b;
}

} // namespace

TFrmBoletos::TFrmBoletos(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmBoletos"), QStringLiteral("Emissão de Boleto Bancário"), {1180, 700}),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblBoletos)), m_titulo(boletos::tituloInicial()),
      m_ultima(this, FrmBoletos)
{
    db::Table& t = m_ds->tabela();
    // A slip paid or settled elsewhere shows here as soon as it is done.
    connect(&t.banco(), &db::Database::tabelaAlterada, this, [this](const QString& tabela) {
        if (tabela.isEmpty() || tabela.compare(QString::fromLatin1(B::TABELA), Qt::CaseInsensitive) == 0)
            agendarReleitura();
    });
    connect(&t.banco(), &db::Database::transacaoDesfeita, this, &TFrmBoletos::agendarReleitura);
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    raiz->addLayout(esquerda, 3);
    raiz->addLayout(direita, 2);

    // The list.
    auto* caixaLista = new QGroupBox(QStringLiteral("Boletos Emitidos"), this);
    auto* vl = new QVBoxLayout(caixaLista);
    m_grade = ui::novaGrade(*m_ds,
                            {{nome(B::Nossonumero), QStringLiteral("Nosso Número"), 110},
                             {nome(B::Documento), QStringLiteral("Nº Documento"), 100},
                             {nome(B::Vencimento), QStringLiteral("Vencimento"), 90},
                             {nome(B::Data), QStringLiteral("Emissão"), 90},
                             {nome(B::Valor), QStringLiteral("Valor"), 90},
                             {nome(B::Pago), QStringLiteral("Pago"), 50}},
                            caixaLista);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setPermiteInserir(false);
    vl->addWidget(m_grade);
    esquerda->addWidget(caixaLista, 1);

    // "Pesquisar".
    auto* caixaPesquisa = new QGroupBox(QStringLiteral("Pesquisar"), this);
    auto* gp = new QGridLayout(caixaPesquisa);
    m_pesquisaNosso = new QLineEdit(caixaPesquisa);
    m_pesquisaNosso->setObjectName(QStringLiteral("JvDBLookupCombo1"));
    m_pesquisaDocumento = new QLineEdit(caixaPesquisa);
    m_pesquisaDocumento->setObjectName(QStringLiteral("JvDBLookupCombo2"));
    m_filtroSacado = new ComboPessoas(caixaPesquisa);
    m_filtroSacado->setObjectName(QStringLiteral("DBLookupComboBox4")); // DBLookupComboBox4Click: filtrarSacado()
    m_exibir = new QListWidget(caixaPesquisa);
    m_exibir->setObjectName(QStringLiteral("ListBox1")); // ListBox1Click: exibir()
    m_exibir->addItems(boletos::itensExibicao());
    m_exibir->setFlow(QListView::TopToBottom);
    m_exibir->setWrapping(true);
    m_exibir->setMaximumHeight(70);
    gp->addWidget(new QLabel(QStringLiteral("Nosso Número"), caixaPesquisa), 0, 0);
    gp->addWidget(m_pesquisaNosso, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nº Documento"), caixaPesquisa), 1, 0);
    gp->addWidget(m_pesquisaDocumento, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Sacado"), caixaPesquisa), 2, 0);
    gp->addWidget(m_filtroSacado, 2, 1);
    gp->addWidget(new QLabel(QStringLiteral("Exibir"), caixaPesquisa), 3, 0);
    gp->addWidget(m_exibir, 3, 1);
    esquerda->addWidget(caixaPesquisa);

    // "Dados do Boleto".
    auto* caixaDados = new QGroupBox(QStringLiteral("Dados do Boleto"), this);
    auto* vd = new QVBoxLayout(caixaDados);
    m_navegador = new ui::Navegador(*m_ds, caixaDados);
    m_navegador->setObjectName(QStringLiteral("DBNavigator2")); // DBNavigator2BeforeAction, DBNavigator2Click
    m_navegador->setVisivel(ui::BotaoNavegador::Editar, false);
    m_navegador->antesDaAcao = [this](ui::BotaoNavegador b) { return antesDaAcao(int(b)); };
    vd->addWidget(m_navegador);
    m_campos = new ui::PainelCampos(*m_ds, 0, caixaDados);
    auto* sacado = new ComboPessoas(m_campos);
    sacado->setObjectName(QStringLiteral("DBLookupComboBox1"));
    sacado->ligarPessoa(m_ds.get(), nome(B::Sacado));
    m_campos->adicionarWidget(QStringLiteral("Cliente (Sacado)"), sacado, nome(B::Sacado));
    m_campos->adicionar<ui::EditData>(QStringLiteral("Data de Emissão"), nome(B::Data), QStringLiteral("DBEdit1"));
    m_campos->adicionar<ui::EditData>(QStringLiteral("Vencimento em"), nome(B::Vencimento), QStringLiteral("DBEdit2"));
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Nº Documento"), nome(B::Documento), QStringLiteral("DBEdit3"))
        ->setCasas(0);
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Nosso Número"), nome(B::Nossonumero), QStringLiteral("DBEdit4"))
        ->setCasas(0);
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Valor"), nome(B::Valor), QStringLiteral("DBEdit5"))
        ->setCasas(2);
    m_campos->adicionar<ui::MemoDados>(QStringLiteral("Instruções"), nome(B::Instrucoes), QStringLiteral("DBMemo1"));
    auto* banco = new ui::ComboLookup(m_campos);
    banco->setObjectName(QStringLiteral("DBLookupComboBox2")); // DBLookupComboBox2Click: escolherBanco()
    banco->setLista(*dmDados->TblCfgBoletos, campos::Cfgboleto::Codigo, campos::Cfgboleto::BancoNome);
    banco->ligar(m_ds.get(), nome(B::Banco));
    m_campos->adicionarWidget(QStringLiteral("Banco"), banco, nome(B::Banco));
    vd->addWidget(m_campos);
    auto* linhaPago = new QHBoxLayout;
    m_pago = botao(QStringLiteral("Boleto Pago"), QStringLiteral("SpeedButton1"), caixaDados); // pagar()
    m_caixa = new ui::ComboLookup(caixaDados);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox3"));
    m_caixa->setLista(*dmDados->TblCaixas, campos::Caixas::Codigo, campos::Caixas::Nome);
    linhaPago->addWidget(m_pago);
    linhaPago->addWidget(new QLabel(QStringLiteral("Caixa para lançamento"), caixaDados));
    linhaPago->addWidget(m_caixa, 1);
    vd->addLayout(linhaPago);
    direita->addWidget(caixaDados, 1);

    // Commands.
    auto* comandos = new QGridLayout;
    m_visualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("Image7"), this);      // visualizar()
    m_email = botao(QStringLiteral("Email"), QStringLiteral("Image4"), this);                // enviarEmail()
    m_matricial = botao(QStringLiteral("Boleto Matricial"), QStringLiteral("Image3"), this); // imprimirMatricial()
    m_alugueis = botao(QStringLiteral("Gerar boletos do mês para todos aluguéis"), QStringLiteral("JvXPButton3"), this);
    m_lotes = botao(QStringLiteral("Gerar boletos do mês para todos lotes"), QStringLiteral("JvXPButton4"), this);
    m_layout = new QComboBox(this);
    m_layout->setObjectName(QStringLiteral("ComboBox1"));
    m_layout->addItems({QStringLiteral("CNAB240"), QStringLiteral("CNAB400")});
    m_remessa = botao(QStringLiteral("Gerar Remessa"), QStringLiteral("JvXPButton1"), this);
    m_retorno = botao(QStringLiteral("Recepcionar Retorno"), QStringLiteral("JvXPButton2"), this);
    comandos->addWidget(m_visualizar, 0, 0);
    comandos->addWidget(m_email, 0, 1);
    comandos->addWidget(m_matricial, 0, 2);
    comandos->addWidget(m_alugueis, 1, 0, 1, 3);
    comandos->addWidget(m_lotes, 2, 0, 1, 3);
    comandos->addWidget(new QLabel(QStringLiteral("Layout"), this), 3, 0);
    comandos->addWidget(m_layout, 3, 1, 1, 2);
    comandos->addWidget(m_remessa, 4, 0, 1, 2);
    comandos->addWidget(m_retorno, 4, 2);
    direita->addLayout(comandos);

    connect(m_exibir, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { exibir(i->text()); });
    connect(m_filtroSacado, &ui::ComboLookup::chaveEscolhida, this, &TFrmBoletos::filtrarSacado);
    connect(m_pesquisaNosso, &QLineEdit::returnPressed, this, &TFrmBoletos::localizarNossoNumero);
    connect(m_pesquisaDocumento, &QLineEdit::returnPressed, this, &TFrmBoletos::localizarDocumento);
    connect(banco, &ui::ComboLookup::chaveEscolhida, this, &TFrmBoletos::escolherBanco);
    connect(m_navegador, &ui::Navegador::acaoExecutada, this, [this](ui::BotaoNavegador b) { depoisDaAcao(int(b)); });
    connect(m_pago, &QPushButton::clicked, this, &TFrmBoletos::pagar);
    connect(m_visualizar, &QPushButton::clicked, this, &TFrmBoletos::visualizar);
    connect(m_email, &QPushButton::clicked, this, &TFrmBoletos::enviarEmail);
    connect(m_matricial, &QPushButton::clicked, this, &TFrmBoletos::imprimirMatricial);
    connect(m_alugueis, &QPushButton::clicked, this, &TFrmBoletos::gerarBoletosAlugueis);
    connect(m_lotes, &QPushButton::clicked, this, &TFrmBoletos::gerarBoletosLotes);
    connect(m_remessa, &QPushButton::clicked, this, &TFrmBoletos::gerarRemessa);
    connect(m_retorno, &QPushButton::clicked, this, &TFrmBoletos::recepcionarRetorno);

    connect(&t, &db::Table::registroMudou, this, &TFrmBoletos::atualizarLayouts);

    if (!t.active())
        t.open();
    // A new form lists every slip, whatever filter an earlier one left.
    try {
        if (t.filtered())
            t.limparFiltro();
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Filtro dos boletos: ") + e.textoCompleto());
    }
    atualizarLayouts();
}

TFrmBoletos::~TFrmBoletos() = default;

void TFrmBoletos::agendarReleitura()
{
    if (m_releituraAgendada)
        return;
    m_releituraAgendada = true;
    QTimer::singleShot(0, this, [this] {
        m_releituraAgendada = false;
        db::Table& t = m_ds->tabela();
        try {
            if (t.active() && t.state() == db::Estado::Navegacao)
                t.refresh();
        } catch (const db::Erro& e) {
            logerros::registrarErro(QStringLiteral("Boletos: ") + e.textoCompleto());
        }
    });
}

bool TFrmBoletos::resolverEdicao()
{
    if (!m_ds->editando())
        return true;
    switch (dialogos().simNaoCancelar(QStringLiteral("Deseja salvar o registro atual?"))) {
    case Resposta::Sim:
        return m_ds->salvar();
    case Resposta::Nao:
        // Dropped as the navigator's "Cancelar" drops it.
        if (antesDaAcao(int(ui::BotaoNavegador::Cancelar)))
            m_ds->tabela().cancel();
        return true;
    case Resposta::Cancelar:
        break;
    }
    return false;
}

void TFrmBoletos::closeEvent(QCloseEvent* evento)
{
    if (!resolverEdicao()) {
        evento->ignore();
        return;
    }
    JanelaModulo::closeEvent(evento);
}

void TFrmBoletos::atualizarLayouts()
{
    // The layouts the current slip's bank writes; every layout when no account is known.
    QStringList layouts = boletos::todosLayouts();
    QString padrao = layouts.first();
    try {
        db::Table& t = m_ds->tabela();
        if (t.active() && !t.isEmpty()) {
            const QVariant conta = t.campo(nome(B::Banco)).value();
            if (conta.isValid() && !conta.isNull()) {
                const QVariant banco = t.banco().valor(
                    QStringLiteral("SELECT banconumero FROM cfgboleto WHERE codigo = ?"), {conta});
                if (banco.isValid() && !banco.isNull()) {
                    layouts = boletos::layoutsDoBanco(banco.toString());
                    padrao = boletos::layoutPadrao(banco.toString());
                }
            }
        }
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Layouts da remessa: ") + e.textoCompleto());
    }
    QStringList atuais;
    for (int i = 0; i < m_layout->count(); ++i)
        atuais << m_layout->itemText(i);
    if (atuais == layouts)
        return; // the clerk's choice among the same layouts stays
    m_layout->clear();
    m_layout->addItems(layouts);
    m_layout->setCurrentIndex(std::max(0, int(layouts.indexOf(padrao))));
}

QWidget* TFrmBoletos::controle(const QString& campo) const
{
    return m_campos->controle(campo);
}

void TFrmBoletos::exibir(const QString& item)
{
    db::Table& t = m_ds->tabela();
    const auto f = boletos::filtroExibicao(boletos::exibicaoDe(item), dmDados->agora().date());
    if (!f)
        return; // the empty item: the filter in force stays
    try {
        t.setFiltered(false);
        t.setFiltro(*f);
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Filtro dos boletos: ") + e.textoCompleto());
    }
}

void TFrmBoletos::filtrarSacado()
{
    const QVariant chave = m_filtroSacado->valorChave();
    if (!chave.isValid() || chave.isNull())
        return;
    try {
        m_ds->tabela().setFiltro(boletos::filtroSacado(chave.toLongLong()));
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Filtro dos boletos por sacado: ") + e.textoCompleto());
    }
}

namespace {

void localizar(QWidget* pai, db::Table& t, const char* campo, QLineEdit* edit)
{
    Q_UNUSED(pai);
    bool ok = false;
    const qlonglong numero = edit->text().trimmed().toLongLong(&ok);
    if (!ok) {
        dialogos().aviso(QStringLiteral("Número informado é inválido"));
        return;
    }
    if (!t.locate(QString::fromLatin1(campo), double(numero)))
        dialogos().informacao(QStringLiteral("Boleto não encontrado na lista"));
}

} // namespace

void TFrmBoletos::localizarNossoNumero()
{
    localizar(this, m_ds->tabela(), B::Nossonumero, m_pesquisaNosso);
}

void TFrmBoletos::localizarDocumento()
{
    localizar(this, m_ds->tabela(), B::Documento, m_pesquisaDocumento);
}

void TFrmBoletos::escolherBanco()
{
    db::Table& t = m_ds->tabela();
    if (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao)
        return;
    try {
        const QVariant conta = t.campo(nome(B::Banco)).value();
        if (!conta.isValid() || conta.isNull())
            return;
        const QVariant instr =
            t.banco().valor(QStringLiteral("SELECT instrucoes FROM cfgboleto WHERE codigo = ?"), {conta});
        const QVariant nosso =
            t.banco().valor(QStringLiteral("SELECT nossonumero FROM cfgboleto WHERE codigo = ?"), {conta});
        const QVariant doc =
            t.banco().valor(QStringLiteral("SELECT numerodocumento FROM cfgboleto WHERE codigo = ?"), {conta});
        t.campo(nome(B::Instrucoes)).setAsString(instr.toString());
        t.campo(nome(B::Nossonumero)).setValue(nosso);
        t.campo(nome(B::Documento)).setValue(doc);
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Conta do boleto: ") + e.textoCompleto());
    }
}

bool TFrmBoletos::antesDaAcao(int botao)
{
    db::Table& t = m_ds->tabela();
    const auto b = ui::BotaoNavegador(botao);
    if (b == ui::BotaoNavegador::Excluir) {
        if (t.isEmpty() || !dialogos().simNao(QStringLiteral("Confirma a exclusão do registro")))
            return false;
        // Removed with its ties to rents and instalments, in one transaction.
        const qint64 codigo = t.campo(nome(B::Codigo)).asLargeInt();
        if (boletos::excluirBoleto(*dmDados, codigo))
            t.refresh();
        return false;
    }
    // A slip dropped before it was saved has no Codigo yet: nothing can be tied to it.
    return true;
}

void TFrmBoletos::depoisDaAcao(int botao)
{
    db::Table& t = m_ds->tabela();
    if (ui::BotaoNavegador(botao) == ui::BotaoNavegador::Inserir && t.state() == db::Estado::Insercao)
        t.campo(nome(B::Pago)).setAsBoolean(false);
}

void TFrmBoletos::voltarAFrente()
{
    if (!isVisible())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TFrmBoletos::pagar()
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    db::Table& t = m_ds->tabela();
    if (t.isEmpty())
        return;
    if (t.state() != db::Estado::Navegacao && !m_ds->salvar())
        return;
    std::optional<int> caixa;
    const QVariant chave = m_caixa->valorChave();
    if (chave.isValid() && !chave.isNull())
        caixa = chave.toInt();
    const auto r = boletos::pagarBoleto(*dmDados, t.campo(nome(B::Codigo)).asLargeInt(), caixa);
    if (r.pago)
        t.refresh();
}

namespace {

std::optional<QDate> perguntarData(const QString& prompt, const QDate& hoje)
{
    const auto texto =
        dialogos().entrada(QStringLiteral("Nivo Profissional"), prompt, hoje.toString(QStringLiteral("dd/MM/yyyy")));
    if (!texto)
        return std::nullopt;
    const auto d = boletos::lerData(*texto);
    if (!d)
        dialogos().erro(QStringLiteral("Data informada é inválida. Refaça a operação"));
    return d;
}

} // namespace

void TFrmBoletos::gerarDoPeriodo(bool lotes)
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    // A slip being typed is saved or dropped by the clerk first, as on closing.
    if (!resolverEdicao())
        return;
    const QDate hoje = dmDados->agora().date();
    const auto de = perguntarData(QStringLiteral("Informe a data inicial desejada para gerar os boletos"), hoje);
    if (!de)
        return;
    const auto ate = perguntarData(QStringLiteral("Informe a data final desejada para gerar os boletos"), hoje);
    if (!ate)
        return;
    const auto conta = boletos::escolherCedente(this);
    if (!conta) {
        dialogos().aviso(QStringLiteral("Nenhum cedente escolhido.  Nenhum boleto foi gerado"));
        return;
    }
    if (lotes)
        dialogos().informacao(
            QStringLiteral("Este processo pode levar algum tempo para ser concluído.  Seja paciente!  Clique em OK "
                           "para iniciar"));
    const auto r = lotes ? boletos::emitirBoletosParcelas(*dmDados, *conta, *de, *ate)
                         : boletos::emitirBoletosAlugueis(*dmDados, *conta, *de, *ate);
    m_ds->tabela().refresh();
    dmDados->TblCfgBoletos->refresh();
    QString texto = boletos::resumoEmissao(r);
    if (lotes && r.ok())
        texto = QStringLiteral("Procedimento concluído\n") + texto;
    if (!r.ok() || !r.naoEmitidos.isEmpty())
        dialogos().aviso(texto);
    else
        dialogos().informacao(texto);
}

void TFrmBoletos::gerarBoletosAlugueis()
{
    gerarDoPeriodo(false);
}

void TFrmBoletos::gerarBoletosLotes()
{
    gerarDoPeriodo(true);
}
