#include "rentals/caixa/caixa.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/caixa/caixa_relatorios.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmCaixa* FrmCaixa = nullptr;

namespace {

namespace C = campos::Caixa;

const QString semRegistros = QStringLiteral("Sem registros para o período");
const QString inconsistencia = QStringLiteral("Não foi possível concluir a pesquisa, pois há inconsistência de dados");

void abrir(db::Table& t)
{
    if (!t.active())
        t.open();
}

} // namespace

TFrmCaixa::TFrmCaixa(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmCaixa"), QStringLiteral("Frente de Caixa"), QSize(1000, 660)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCaixa)), m_ultima(this, FrmCaixa)
{
    for (db::Table* t : {dmDados->TblCaixa, dmDados->TblCaixas, dmDados->TblFornecedores})
        abrir(*t);
    montar();
}

TFrmCaixa::~TFrmCaixa() = default;

void TFrmCaixa::montar()
{
    auto* v = new QVBoxLayout(this);

    // The day and the box.
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Data"), this));
    m_data = new QDateEdit(this);
    m_data->setObjectName(QStringLiteral("DateTimePicker1")); // DateTimePicker1Change: mudarData()
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    m_data->setDate(dmDados->agora().date());
    topo->addWidget(m_data);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(QStringLiteral("Caixa"), this));
    m_caixa = new ui::ComboLookup(this);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox1")); // DBLookupComboBox1Click: escolherCaixa()
    m_caixa->setLista(*dmDados->TblCaixas, campos::Caixas::Codigo, campos::Caixas::Nome);
    m_caixa->setMinimumWidth(200);
    topo->addWidget(m_caixa);
    topo->addStretch(1);
    v->addLayout(topo);

    // The entries of the day.
    m_grade = ui::novaGrade(*m_ds, {}, this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    carregaplano();
    v->addWidget(m_grade, 1);
    m_teclas = ui::ligarTeclas(m_grade, this,
                               {.inserir = [this] { inserir(); },
                                .alterar = [this] { alterar(); },
                                .pagarOuSalvar = [this] { salvar(); },
                                .excluir = [this] { excluir(); },
                                .cancelar = [this] { cancelar(); }});
    m_grade->installEventFilter(this);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex&, const QModelIndex& anterior) {
                if (anterior.isValid() && anterior.column() == 0)
                    copiarDoPlano();
            });

    // The keys' captions, the supplier of the entry.
    auto* comandos = new QHBoxLayout;
    auto comando = [&](const char* legenda, const char* nome, void (TFrmCaixa::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        comandos->addWidget(b);
    };
    comando("F1 - Inserir", "Label1", &TFrmCaixa::inserir);
    comando("F2 - Editar", "Label2", &TFrmCaixa::alterar);
    comando("F3 - Salvar", "Label7", &TFrmCaixa::salvar);
    comando("F5 - Excluir", "Label3", &TFrmCaixa::excluir);
    comando("Esc - Cancelar", "Label4", &TFrmCaixa::cancelar);
    comandos->addSpacing(20);
    comandos->addWidget(new QLabel(QStringLiteral("Fornecedor"), this));
    m_fornecedor = new ui::ComboLookup(this);
    m_fornecedor->setObjectName(QStringLiteral("DBLookupComboBox3"));
    m_fornecedor->setLista(*dmDados->TblFornecedores, campos::Fornecedores::Codigo, campos::Fornecedores::Fornecedor);
    m_fornecedor->ligar(m_ds.get(), QString::fromLatin1(C::Fornecedor));
    m_fornecedor->setEnabled(false);
    m_fornecedor->setMinimumWidth(180);
    comandos->addWidget(m_fornecedor);
    m_trocar = new QToolButton(this);
    m_trocar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: trocarFornecedor()
    m_trocar->setText(QStringLiteral("/"));
    m_trocar->setToolTip(QStringLiteral("Trocar Fornecedor"));
    comandos->addWidget(m_trocar);
    comandos->addStretch(1);
    v->addLayout(comandos);
    connect(m_trocar, &QToolButton::clicked, this, &TFrmCaixa::trocarFornecedor);
    connect(m_fornecedor, &ui::ComboLookup::chaveEscolhida, this, &TFrmCaixa::escolherCaixa);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        static const QStringList passos{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("\\"),
                                        QStringLiteral("|")};
        const int i = int(passos.indexOf(m_trocar->text()));
        m_trocar->setText(passos[(i + 1) % passos.size()]);
    });
    m_timer->start();

    // The balances.
    auto* saldos = new QGridLayout;
    const char* nomes[] = {"Label6", "Label15", "Label16", "Label17"};
    for (int i = 0; i < 4; ++i) {
        m_saldos[size_t(i)] = new QLabel(this);
        m_saldos[size_t(i)]->setObjectName(QString::fromLatin1(nomes[i]));
        m_saldos[size_t(i)]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        saldos->addWidget(m_saldos[size_t(i)], i / 2, i % 2);
    }
    v->addLayout(saldos);

    // "Impressão de Relatórios - Financeiro".
    auto* grupo = new QGroupBox(QStringLiteral("Impressão de Relatórios - Financeiro"), this);
    auto* g = new QGridLayout(grupo);
    const QString hoje = dmDados->agora().date().toString(QStringLiteral("dd.MM.yyyy"));
    auto dataMascara = [&](const char* nome) {
        auto* e = new QLineEdit(grupo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99.99.9999"));
        e->setText(hoje);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("De"), grupo), 0, 0);
    m_de = dataMascara("MaskEdit1");
    g->addWidget(m_de, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), grupo), 0, 2);
    m_ate = dataMascara("MaskEdit2");
    g->addWidget(m_ate, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), grupo), 0, 4);
    m_tipo = new QComboBox(grupo);
    m_tipo->setObjectName(QStringLiteral("ComboBox2"));
    m_tipo->addItems({QStringLiteral("Todos"), QStringLiteral("Entrada"), QStringLiteral("Saída")});
    g->addWidget(m_tipo, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Caixa"), grupo), 1, 0);
    m_caixaRelatorio = new ui::ComboLookup(grupo);
    m_caixaRelatorio->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_caixaRelatorio->setLista(*dmDados->TblCaixas, campos::Caixas::Codigo, campos::Caixas::Nome);
    g->addWidget(m_caixaRelatorio, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), grupo), 1, 2);
    m_fornecedorRelatorio = new ui::ComboLookup(grupo);
    m_fornecedorRelatorio->setObjectName(QStringLiteral("DBLookupComboBox4"));
    m_fornecedorRelatorio->setLista(*dmDados->TblFornecedores, campos::Fornecedores::Codigo,
                                    campos::Fornecedores::Fornecedor);
    g->addWidget(m_fornecedorRelatorio, 1, 3);
    auto botao = [&](const char* legenda, const char* nome, int linha, int coluna, void (TFrmCaixa::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), grupo);
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, slot);
        g->addWidget(b, linha, coluna);
    };
    g->addWidget(new QLabel(QStringLiteral("Detalhamento"), grupo), 0, 6);
    botao("Visualizar", "Image1", 0, 7, &TFrmCaixa::visualizarDetalhamento);
    botao("Imprimir", "Image8", 0, 8, &TFrmCaixa::imprimirDetalhamento);
    g->addWidget(new QLabel(QStringLiteral("Movimentação"), grupo), 1, 6);
    botao("Visualizar", "Image3", 1, 7, &TFrmCaixa::visualizarMovimentacao);
    botao("Imprimir", "Image2", 1, 8, &TFrmCaixa::imprimirMovimentacao);
    v->addWidget(grupo);

    // An entry typed and not yet saved belongs to the day and box it was
    // typed on: it is saved with the day and box shown before the picker or
    // the combo moved (both have already changed when this runs), then the
    // new day or box is shown. An entry that cannot be saved (its message
    // shown once, by the save) keeps the screen on its day and box.
    m_diaMostrado = m_data->date();
    connect(m_data, &QDateEdit::dateChanged, this, [this](const QDate& novo) {
        if (!salvarPendente()) { // DateTimePicker1Enter: data() still gives the day shown
            const QSignalBlocker bloqueio(m_data);
            m_data->setDate(m_diaMostrado);
            return;
        }
        m_diaMostrado = novo;
        mudarData();
    });
    connect(m_caixa, &ui::ComboLookup::chaveEscolhida, this, &TFrmCaixa::escolherCaixa);

    // Money posted by other screens (the posting service) shows in the
    // balances once control returns to the clerk; the date and box stay.
    db::Database& banco = dmDados->banco();
    connect(&banco, &db::Database::tabelaAlterada, this, [this](const QString& tabela) {
        if (tabela.isEmpty() || tabela.compare(QString::fromLatin1(C::TABELA), Qt::CaseInsensitive) == 0)
            agendarSaldos();
    });
    connect(&banco, &db::Database::transacaoDesfeita, this, &TFrmCaixa::agendarSaldos);
}

void TFrmCaixa::agendarSaldos()
{
    if (m_saldosAgendados)
        return;
    m_saldosAgendados = true;
    QTimer::singleShot(0, this, [this] {
        m_saldosAgendados = false;
        atualizarSaldos();
    });
}

// ---- ICaixaTela ---------------------------------------------------------------

QDate TFrmCaixa::data() const
{
    return m_diaMostrado;
}

const db::Table* TFrmCaixa::tabela() const
{
    return &m_ds->tabela();
}

std::optional<int> TFrmCaixa::caixa() const
{
    return m_caixaMostrado;
}

std::optional<int> TFrmCaixa::caixaDoCombo() const
{
    const QVariant chave = m_caixa->valorChave();
    bool ok = false;
    const double c = chave.toDouble(&ok);
    if (!chave.isValid() || chave.isNull() || !ok || m_caixa->currentText().isEmpty())
        return std::nullopt;
    return int(c);
}

void TFrmCaixa::carregaplano()
{
    try {
        m_listaContas = caixa::nomesPlano(dmDados->banco());
        m_listaCategorias = caixa::nomesCategoria(dmDados->banco());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    QList<ui::ColunaGrade> colunas{{QString::fromLatin1(C::Descricao), QStringLiteral("Conta"), 220},
                                   {QString::fromLatin1(C::Descreve), QStringLiteral("Descrição"), 300},
                                   {QString::fromLatin1(C::Categoria), QStringLiteral("Categoria"), 150},
                                   {QString::fromLatin1(C::Valor), QStringLiteral("Valor"), 100},
                                   {QString::fromLatin1(C::Entrada), QStringLiteral("Tipo"), 90}};
    colunas[0].opcoes = m_listaContas;
    colunas[2].opcoes = m_listaCategorias;
    colunas[4].opcoes = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    colunas[4].booleano = ui::ColunaGrade::Booleano::Texto;
    if (ui::ModeloGrade* m = m_grade ? m_grade->modeloGrade() : nullptr) {
        if (m->colunas().size() == colunas.size()) {
            bool iguais = true;
            for (int i = 0; i < colunas.size(); ++i)
                iguais = iguais && m->colunas()[i].opcoes == colunas[i].opcoes;
            if (iguais)
                return;
        }
        m->setColunas(colunas);
        m_grade->aplicarLarguras();
    }
}

void TFrmCaixa::desabilitarFornecedor()
{
    m_fornecedor->setEnabled(false);
}

void TFrmCaixa::recalcularSaldos()
{
    mudarData();
}

// ---- Slots --------------------------------------------------------------------

void TFrmCaixa::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    if (m_mostrada || evento->spontaneous())
        return;
    // FormShow: today, box 1, the day's entries and balances.
    m_mostrada = true;
    const QSignalBlocker bloqueio(m_data);
    m_data->setDate(dmDados->agora().date());
    carregaplano();
    m_caixa->setValorChave(1);
    m_caixaMostrado = caixaDoCombo();
    mudarData();
    // The help shown for this screen.
    try {
        db::Table& ajuda = *dmDados->TblAjuda;
        if (!ajuda.active())
            ajuda.open();
        ajuda.locate(QString::fromLatin1(campos::Ajuda::Codigo), 13);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmCaixa::closeEvent(QCloseEvent* evento)
{
    salvarPendente();
    try {
        m_ds->tabela().limparFiltro();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    JanelaModulo::closeEvent(evento);
}

void TFrmCaixa::filtrarGrade()
{
    using db::Filtro;
    Filtro f = Filtro::igual(QString::fromLatin1(C::Data), data());
    if (const auto c = caixa())
        f = f && Filtro::igual(QString::fromLatin1(C::Caixa), *c);
    try {
        m_ds->tabela().setFiltro(f);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmCaixa::mudarData()
{
    filtrarGrade();
    atualizarSaldos();
}

void TFrmCaixa::atualizarSaldos()
{
    const caixa::Saldos s = caixa::calcularSaldos(dmDados->banco(), data(), caixa());
    if (s.diario)
        m_saldos[0]->setText(caixa::textoDiario(*s.diario));
    if (s.mensal)
        m_saldos[1]->setText(caixa::textoMensal(*s.mensal));
    if (s.mensalTodos)
        m_saldos[2]->setText(caixa::textoMensalTodos(*s.mensalTodos));
    if (s.total)
        m_saldos[3]->setText(caixa::textoTotal(*s.total));
}

void TFrmCaixa::escolherCaixa()
{
    const std::optional<int> escolhida = caixaDoCombo();
    if (escolhida != m_caixaMostrado) {
        // The pending entry goes to the box it was typed in, before the
        // screen shows the new one; when it cannot be saved the combo shows
        // its box again.
        if (!salvarPendente()) {
            if (m_caixaMostrado)
                m_caixa->setValorChave(*m_caixaMostrado);
            else
                m_caixa->setValorChave(QVariant());
            return;
        }
        m_caixaMostrado = escolhida;
    }
    mudarData();
}

bool TFrmCaixa::salvarPendente()
{
    db::Table& t = m_ds->tabela();
    auto pendente = [&] { return t.state() == db::Estado::Insercao || t.state() == db::Estado::Edicao; };
    if (!pendente())
        return true;
    try {
        m_grade->confirmarCelula();
        t.post();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    return !pendente();
}

void TFrmCaixa::inserir()
{
    db::Table& t = m_ds->tabela();
    ui::executarAcao([&] {
        t.first();
        return t.insert();
    });
    m_grade->setFocus();
    const int linha = m_grade->modeloGrade() ? m_grade->modeloGrade()->linhaAtual() : 0;
    if (m_grade->model())
        m_grade->setCurrentIndex(m_grade->model()->index(std::max(linha, 0), 0));
}

void TFrmCaixa::alterar()
{
    ui::executarAcao([&] { return m_ds->tabela().edit(); });
}

void TFrmCaixa::salvar()
{
    if (m_grade->confirmarCelula())
        salvarPendente();
}

void TFrmCaixa::excluir()
{
    db::Table& t = m_ds->tabela();
    if (t.isEmpty() && t.state() != db::Estado::Insercao)
        return;
    if (!dialogos().simNao(QStringLiteral("Confirma a exclusão do registro?")))
        return;
    ui::executarAcao([&] {
        if (t.state() == db::Estado::Insercao)
            return t.cancel();
        return t.remove();
    });
}

void TFrmCaixa::cancelar()
{
    ui::executarAcao([&] { return m_ds->tabela().cancel(); });
}

bool TFrmCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            proximaColuna(tecla->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return JanelaModulo::eventFilter(objeto, evento);
}

void TFrmCaixa::proximaColuna(bool voltar)
{
    QAbstractItemModel* m = m_grade->model();
    if (!m || m->columnCount() == 0)
        return;
    QModelIndex atual = m_grade->currentIndex();
    int linha = atual.isValid() ? atual.row() : 0;
    int coluna = atual.isValid() ? atual.column() + (voltar ? -1 : 1) : 0;
    if (coluna >= m->columnCount()) {
        coluna = 0;
        ++linha;
    } else if (coluna < 0) {
        coluna = m->columnCount() - 1;
        --linha;
    }
    if (linha < 0 || linha >= m->rowCount())
        return;
    m_grade->setCurrentIndex(m->index(linha, coluna));
}

void TFrmCaixa::trocarFornecedor()
{
    m_fornecedor->setEnabled(true);
}

void TFrmCaixa::copiarDoPlano()
{
    db::Table& t = m_ds->tabela();
    const QString conta = t.campo(C::Descricao).asString();
    if (conta.isEmpty())
        return;
    try {
        const auto p = caixa::contaDoPlano(dmDados->banco(), conta);
        if (!p)
            return;
        if (t.state() == db::Estado::Navegacao && !t.edit())
            return;
        t.campo(C::Entrada).setAsBoolean(p->entrada);
        t.campo(C::Categoria).setAsString(p->categoria, db::Excesso::Cortar);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

// ---- Reports ------------------------------------------------------------------

std::optional<caixa::FiltroRelatorio> TFrmCaixa::filtroRelatorio() const
{
    caixa::FiltroRelatorio f;
    const auto de = formato::lerData(m_de->text());
    const auto ate = formato::lerData(m_ate->text());
    if (!de || !ate) {
        dialogos().erro(QStringLiteral("Informe datas válidas no período do relatório"));
        return std::nullopt;
    }
    f.de = *de;
    f.ate = *ate;
    f.tipo = m_tipo->currentIndex() == 1   ? caixa::TipoFiltro::Entrada
             : m_tipo->currentIndex() == 2 ? caixa::TipoFiltro::Saida
                                           : caixa::TipoFiltro::Todos;
    auto codigo = [](const ui::ComboLookup* c) -> std::optional<int> {
        const QVariant v = c->valorChave();
        if (!v.isValid() || v.isNull() || c->currentText().isEmpty())
            return std::nullopt;
        return int(v.toDouble());
    };
    f.caixa = codigo(m_caixaRelatorio);
    f.fornecedor = codigo(m_fornecedorRelatorio);
    return f;
}

void TFrmCaixa::detalhamento(bool visualizar)
{
    const auto f = filtroRelatorio();
    if (!f)
        return;
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        const caixa::Detalhamento d = caixa::detalhamento(dmDados->banco(), *f);
        if (d.linhas.isEmpty()) {
            dialogos().informacao(semRegistros);
            return;
        }
        r = caixa::relatorioDetalhamento(caixa::dadosEmpresa(dmDados->banco()), d, dmDados->agora(), visualizar);
    } catch (const db::Erro&) {
        dialogos().erro(inconsistencia);
        return;
    }
    r->enviar(visualizar ? DestinoImpressao::Visualizar : DestinoImpressao::Imprimir, this);
}

void TFrmCaixa::movimentacao(bool visualizar)
{
    const auto f = filtroRelatorio();
    if (!f)
        return;
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        const caixa::Movimentacao m = caixa::movimentacao(dmDados->banco(), *f);
        if (m.linhas.isEmpty()) {
            dialogos().informacao(semRegistros);
            return;
        }
        r = caixa::relatorioMovimentacao(caixa::dadosEmpresa(dmDados->banco()), m, dmDados->agora());
    } catch (const db::Erro&) {
        dialogos().erro(inconsistencia);
        return;
    }
    r->enviar(visualizar ? DestinoImpressao::Visualizar : DestinoImpressao::Imprimir, this);
}

void TFrmCaixa::visualizarDetalhamento()
{
    detalhamento(true);
}
void TFrmCaixa::imprimirDetalhamento()
{
    detalhamento(false);
}
void TFrmCaixa::visualizarMovimentacao()
{
    movimentacao(true);
}
void TFrmCaixa::imprimirMovimentacao()
{
    movimentacao(false);
}
