#include "lots/parcelamento/parcelamento.h"
#include "lots/parcelamento/boletos_parcelamento.h"
#include "modelo/log_erros.h"

#include "core/aberturas.h"
#include "lots/parcelamento/parcelamento_gravacao.h"
#include "lots/parcelamento/parcelamento_regras.h"
#include "lots/parcelamento/parcelamento_relatorios.h"
#include "lots/parcelamento/renegociacao_regras.h"
#include "lots/parcelamento/tabela_price_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/janelas.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/recibos/recibos_regras.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QColor>
#include <QtGui/QDesktopServices>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

TFrmParcelamento* FrmParcelamento = nullptr;

namespace {

namespace P = campos::Parcelamento;

QString txt(const char* s)
{
    return QString::fromUtf8(s);
}

QLineEdit* somenteLeitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The ledger's grid model with the rows painted by their state.
class ModeloParcelas : public ui::ModeloGrade {
public:
    using ModeloGrade::ModeloGrade;
    double carencia = 0;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
            return ModeloGrade::data(indice, papel);
        const qint64 linha = linhaTabela(indice.row());
        if (linha < 0)
            return {};
        db::Table& t = tabela();
        const auto valor = [&](const char* campo) { return t.valueAt(linha, t.campo(txt(campo)).indice()); };
        const parcelamento::EstadoParcela e =
            parcelamento::estadoParcela(valor(P::Codigo).toLongLong(), valor(P::Vencimento).toDate(),
                                        valor(P::Dt_pagamento).toDate(), dmDados->agora().date(), carencia);
        switch (e) {
        case parcelamento::EstadoParcela::Atrasada:
            return papel == Qt::BackgroundRole ? QVariant(QColor(Qt::red)) : QVariant(QColor(Qt::white));
        case parcelamento::EstadoParcela::Paga:
            return papel == Qt::BackgroundRole ? QVariant(QColor(0, 128, 0)) : QVariant(QColor(Qt::white));
        case parcelamento::EstadoParcela::Impar:
            return papel == Qt::BackgroundRole ? QVariant(QColor(Qt::white)) : QVariant(QColor(Qt::black));
        case parcelamento::EstadoParcela::Par:
            return papel == Qt::BackgroundRole ? QVariant(QColor(0xEF, 0xEF, 0xEF)) : QVariant(QColor(Qt::black));
        }
        return {};
    }
};

} // namespace

TFrmParcelamento::TFrmParcelamento(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmParcelamento"), QStringLiteral("Parcelamento"), QSize(1000, 660)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblParcelamento)), m_ultima(this, FrmParcelamento)
{
    db::Table& t = *dmDados->TblParcelamento;
    // FormShow: nothing shown until a lot is loaded.
    try {
        if (!t.active())
            t.open();
        t.setIndexName(QStringLiteral("IdxVencimento"));
        t.setFiltro(db::Filtro::igual(txt(P::Codigo), 0));
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_escolherLote = [this](const QStringList& lotes) -> std::optional<int> {
        bool ok = false;
        const QString escolhido = QInputDialog::getItem(
            this, QStringLiteral("Parcelamento"), QStringLiteral("Esta chave pertence a mais de um lote. Qual lote?"),
            lotes, 0, false, &ok);
        if (!ok)
            return std::nullopt;
        return static_cast<int>(lotes.indexOf(escolhido));
    };
    m_abrirArquivo = [](const QString& arquivo) { return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
    montar();
}

TFrmParcelamento::~TFrmParcelamento()
{
    // The grid reads its source while the window hides: it goes first.
    delete m_grade;
}

void TFrmParcelamento::montar()
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(montarLote());

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1"));
    auto* aba1 = new QWidget(m_abas);
    aba1->setObjectName(QStringLiteral("TabSheet1"));
    auto* l1 = new QVBoxLayout(aba1);
    m_grade = ui::novaGrade(*m_ds,
                            {{txt(P::Ano), QStringLiteral("Ano"), 50},
                             {txt(P::Pagar), QStringLiteral("Valor a Pagar"), 100},
                             {txt(P::Pago), QStringLiteral("Valor Pago"), 100},
                             {txt(P::Vencimento), QStringLiteral("Vencimento"), 90},
                             {txt(P::Dt_pagamento), QStringLiteral("Data de Pagamento"), 110},
                             {txt(P::Parcela), QStringLiteral("Parcela"), 70},
                             {txt(P::Descricao), QStringLiteral("Descrição"), 200},
                             {txt(P::NossoNumero), QStringLiteral("Nosso Número"), 110}},
                            aba1);
    {
        // DBGrid1DrawColumnCell: the rows painted by their state.
        ui::ModeloGrade* simples = m_grade->modeloGrade();
        auto* modelo = new ModeloParcelas(*m_ds, m_grade);
        modelo->setColunas(simples->colunas());
        try {
            modelo->carencia = encargos::lerRegras(*dmDados->TblConfiguracoes).carenciaDias;
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
        m_grade->setModelo(modelo);
        m_grade->aplicarLarguras();
        delete simples;
    }
    m_grade->setObjectName(QStringLiteral("DBGrid1")); // DBGrid1KeyUp: the keys below
    m_grade->setPermiteInserir(false);                 // F1 inserts, with the lot mark
    m_grade->setEnterAvanca(true); // DBGrid1KeyPress: Enter / Shift+Enter move between the columns
    l1->addWidget(m_grade);
    m_abas->addTab(aba1, QStringLiteral("Parcelamento"));
    m_abas->addTab(montarPrice(), QStringLiteral("Evolução Contratual (Tabela Price)"));
    auto* aba3 = new QWidget(m_abas);
    aba3->setObjectName(QStringLiteral("TabSheet3"));
    auto* l3 = new QVBoxLayout(aba3);
    m_conjugados = new QPlainTextEdit(aba3);
    m_conjugados->setObjectName(QStringLiteral("DBMemo1"));
    m_conjugados->setReadOnly(true);
    l3->addWidget(m_conjugados);
    m_abas->addTab(aba3, QStringLiteral("Lotes Conjugados"));

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(m_abas, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(montarPainel());
    lado->addWidget(montarComandos());
    lado->addStretch(1);
    baixo->addLayout(lado);
    v->addLayout(baixo, 1);

    m_teclas = ui::ligarTeclas(m_grade, this,
                               {.inserir = [this] { inserir(); },
                                .alterar = [this] { editar(); },
                                .pagarOuSalvar = [this] { pagar(); },
                                .excluir = [this] { excluir(); },
                                .cancelar = [this] { cancelar(); }});
}

QWidget* TFrmParcelamento::montarLote()
{
    auto* caixa = new QGroupBox(QStringLiteral("Parcelamento do"), this);
    auto* g = new QGridLayout(caixa);
    m_loteamento = new QComboBox(caixa);
    m_loteamento->setObjectName(QStringLiteral("DBLookupComboBox1")); // DBLookupComboBox1Click: carregar()
    m_loteamento->addItem(QString(), QVariant());
    try {
        db::Query q(dmDados->banco(), QStringLiteral("SELECT Codigo, Loteamento FROM loteamento ORDER BY Loteamento"));
        q.open();
        for (; !q.eof(); q.next())
            m_loteamento->addItem(q.field(1).asString(), q.field(0).asLargeInt());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_quadra = new QLineEdit(caixa);
    m_quadra->setObjectName(QStringLiteral("Edit1")); // Edit1Change: carregar()
    m_lote = new QLineEdit(caixa);
    m_lote->setObjectName(QStringLiteral("CurrencyEdit3")); // CurrencyEdit3Change: carregar()
    m_lote->setValidator(new QIntValidator(0, 999999999, m_lote));
    auto* ok = new QPushButton(QStringLiteral("OK"), caixa);
    ok->setObjectName(QStringLiteral("Button1"));
    m_cliente = new QLabel(caixa);
    m_cliente->setObjectName(QStringLiteral("Label11"));
    g->addWidget(new QLabel(QStringLiteral("Loteamento"), caixa), 0, 0);
    g->addWidget(m_loteamento, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Quadra"), caixa), 0, 1);
    g->addWidget(m_quadra, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Lote"), caixa), 0, 2);
    g->addWidget(m_lote, 1, 2);
    g->addWidget(ok, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), caixa), 0, 4);
    g->addWidget(m_cliente, 1, 4);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(4, 3);
    connect(ok, &QPushButton::clicked, this, &TFrmParcelamento::carregar);
    connect(m_loteamento, &QComboBox::currentIndexChanged, this, &TFrmParcelamento::carregar);
    connect(m_quadra, &QLineEdit::textChanged, this, &TFrmParcelamento::carregar);
    connect(m_lote, &QLineEdit::textChanged, this, &TFrmParcelamento::carregar);
    return caixa;
}

QWidget* TFrmParcelamento::montarPainel()
{
    auto* painel = new QGroupBox(QStringLiteral("Painel de Controle - Valores atrasados"), this);
    auto* g = new QGridLayout(painel);
    m_atrasado = somenteLeitura(painel, "CurrencyEdit4");
    m_devido = somenteLeitura(painel, "CurrencyEdit5");
    m_multa = new QCheckBox(QStringLiteral("Multa"), painel);
    m_multa->setObjectName(QStringLiteral("CheckBox1"));
    m_multa->setChecked(true);
    m_mensais = new QRadioButton(QStringLiteral("Juros Mensais"), painel);
    m_mensais->setObjectName(QStringLiteral("RadioButton2"));
    m_mensais->setChecked(true);
    m_diarios = new QRadioButton(QStringLiteral("Juros Diários"), painel);
    m_diarios->setObjectName(QStringLiteral("RadioButton1"));
    auto* atualizar = new QPushButton(QStringLiteral("Atualizar"), painel);
    atualizar->setObjectName(QStringLiteral("SpeedButton1"));
    g->addWidget(new QLabel(QStringLiteral("Valor total atrasado"), painel), 0, 0);
    g->addWidget(m_atrasado, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor total devido"), painel), 1, 0);
    g->addWidget(m_devido, 1, 1);
    g->addWidget(m_multa, 2, 0);
    g->addWidget(atualizar, 2, 1);
    g->addWidget(m_mensais, 3, 0);
    g->addWidget(m_diarios, 3, 1);
    connect(atualizar, &QPushButton::clicked, this, &TFrmParcelamento::calcular);
    connect(m_multa, &QCheckBox::toggled, this, &TFrmParcelamento::calcular);
    connect(m_mensais, &QRadioButton::toggled, this, &TFrmParcelamento::calcular);

    // Each caption beside its field, so that the column fits the screen's
    // height on a larger font too.
    g->addWidget(new QLabel(QStringLiteral("Data para lançamento no caixa"), painel), 4, 0);
    m_dataCaixa = new QLineEdit(dmDados->agora().date().toString(QStringLiteral("dd/MM/yyyy")), painel);
    m_dataCaixa->setObjectName(QStringLiteral("MaskEdit1"));
    m_dataCaixa->setInputMask(QStringLiteral("99/99/9999"));
    g->addWidget(m_dataCaixa, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Caixa para lançamento"), painel), 5, 0);
    m_caixa = new QComboBox(painel);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_caixa->addItem(QString(), QVariant());
    try {
        db::Query q(dmDados->banco(), QStringLiteral("SELECT Codigo, Nome FROM caixas ORDER BY Codigo"));
        q.open();
        for (; !q.eof(); q.next())
            m_caixa->addItem(q.field(1).asString(), q.field(0).asLargeInt());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_caixa->setCurrentIndex(std::max(0, m_caixa->findData(1)));
    g->addWidget(m_caixa, 5, 1);
    return painel;
}

QWidget* TFrmParcelamento::montarComandos()
{
    auto* comandos = new QGroupBox(QStringLiteral("Comandos"), this);
    auto* v = new QVBoxLayout(comandos);
    auto novoBotao = [&](const QString& legenda, const char* nome, void (TFrmParcelamento::*slot)()) {
        auto* b = new QPushButton(legenda, comandos);
        b->setObjectName(QString::fromLatin1(nome));
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto botao = [&](const QString& legenda, const char* nome, void (TFrmParcelamento::*slot)()) {
        auto* b = novoBotao(legenda, nome, slot);
        v->addWidget(b);
        return b;
    };
    // The short key buttons two by two, so that the column fits the screen's
    // height on a larger font too.
    auto* teclas = new QGridLayout;
    v->addLayout(teclas);
    const struct {
        const char* legenda;
        const char* nome;
        void (TFrmParcelamento::*slot)();
        int linha, coluna, colunas;
    } botoesTeclas[] = {{"F1 - Inserir", "Label1", &TFrmParcelamento::inserir, 0, 0, 1},
                        {"F2 - Editar", "Label2", &TFrmParcelamento::editar, 0, 1, 1},
                        {"F3 - Registrar Pagamento", "Label5", &TFrmParcelamento::pagar, 1, 0, 2},
                        {"F5 - Excluir", "Label3", &TFrmParcelamento::excluir, 2, 0, 1},
                        {"Esc - Cancelar", "Label4", &TFrmParcelamento::cancelar, 2, 1, 1}};
    for (const auto& t : botoesTeclas) {
        teclas->addWidget(novoBotao(QString::fromUtf8(t.legenda), t.nome, t.slot), t.linha, t.coluna, 1, t.colunas);
    }
    botao(QStringLiteral("Realizar pagamento múltiplo"), "Label24", &TFrmParcelamento::pagamentoMultiplo);
    botao(QStringLiteral("Renegociar a dívida"), "Label23", &TFrmParcelamento::renegociar);
    botao(QStringLiteral("Excluir todos os registros"), "Label21", &TFrmParcelamento::excluirTodos);
    m_imprimir = botao(QStringLiteral("Imprimir Parcelamento"), "Image7", &TFrmParcelamento::imprimir);
    m_boletos = botao(QStringLiteral("Gerar Boleto"), "GerarBoleto1", nullptr); // parcelamento::gerarBoletos()
    parcelamento::ligarBoletos(*this, m_boletos);

    v->addWidget(new QLabel(QStringLiteral("Pagamento via código de barras"), comandos));
    m_chave = new QLineEdit(comandos);
    m_chave->setObjectName(QStringLiteral("CurrencyEdit1")); // CurrencyEdit1KeyPress: pagarPorChave()
    m_chave->setPlaceholderText(QStringLiteral("Aguardando entrada"));
    connect(m_chave, &QLineEdit::returnPressed, this, &TFrmParcelamento::pagarPorChave);
    v->addWidget(m_chave);
    return comandos;
}

QWidget* TFrmParcelamento::montarPrice()
{
    auto* aba = new QWidget(this);
    aba->setObjectName(QStringLiteral("TabSheet2"));
    auto* v = new QVBoxLayout(aba);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Juros Mensais"), aba));
    m_percentual = new QLineEdit(aba);
    m_percentual->setObjectName(QStringLiteral("DBEdit1"));
    linha->addWidget(m_percentual);
    linha->addWidget(new QLabel(QStringLiteral("Entrada"), aba));
    m_entrada = new QLineEdit(aba);
    m_entrada->setObjectName(QStringLiteral("DBEdit2"));
    linha->addWidget(m_entrada);
    auto* ok = new QPushButton(QStringLiteral("OK"), aba);
    ok->setObjectName(QStringLiteral("Button2"));
    connect(ok, &QPushButton::clicked, this, &TFrmParcelamento::calcularPrice);
    linha->addWidget(ok);
    auto* exportar = new QPushButton(QStringLiteral("Exportar Evolução"), aba);
    exportar->setObjectName(QStringLiteral("Image2"));
    connect(exportar, &QPushButton::clicked, this, &TFrmParcelamento::exportarEvolucao);
    linha->addWidget(exportar);
    linha->addStretch(1);
    v->addLayout(linha);
    m_price = new QTableWidget(0, 5, aba);
    m_price->setObjectName(QStringLiteral("JvStringGrid1"));
    m_price->setHorizontalHeaderLabels(parcelamento::cabecalhoPrice());
    m_price->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_price->verticalHeader()->hide();
    // Each column as wide as its caption and its values (the captions are
    // long: "Valor da Parcela Prevista").
    m_price->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    v->addWidget(m_price, 1);
    return aba;
}

std::optional<int> TFrmParcelamento::loteamento() const
{
    const QVariant d = m_loteamento->currentData();
    if (!d.isValid() || m_loteamento->currentText().isEmpty())
        return std::nullopt;
    return d.toInt();
}

QString TFrmParcelamento::quadra() const
{
    return m_quadra->text();
}

std::optional<int> TFrmParcelamento::lote() const
{
    bool ok = false;
    const int n = m_lote->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool TFrmParcelamento::loteCompleto() const
{
    return loteamento() && !m_quadra->text().isEmpty() && lote();
}

void TFrmParcelamento::escolherLoteamento(int codigo)
{
    m_loteamento->setCurrentIndex(std::max(0, m_loteamento->findData(static_cast<qlonglong>(codigo))));
}

void TFrmParcelamento::mostrarLote(const parcelamento::ChaveLote& l)
{
    // The inputs change together: no load halfway through.
    const QSignalBlocker b1(m_loteamento), b2(m_quadra), b3(m_lote);
    escolherLoteamento(l.loteamento);
    m_quadra->setText(l.quadra);
    m_lote->setText(QString::number(l.lote));
    try {
        m_cliente->setText(parcelamento::compradorDoLote(dmDados->banco(), l).nome);
    } catch (const db::Erro& e) {
        m_cliente->clear();
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmParcelamento::carregar()
{
    if (m_carregando || !loteCompleto())
        return;
    m_carregando = true;
    const parcelamento::ChaveLote l{*loteamento(), quadra(), *lote()};
    try {
        db::Table& t = *dmDados->TblParcelamento;
        if (t.state() != db::Estado::Navegacao)
            t.cancel();
        t.setFiltro(parcelamento::filtroLote(l));
        t.refresh();
        t.first();
        db::Database& b = dmDados->banco();
        m_cliente->setText(parcelamento::compradorDoLote(b, l).nome);
        const QVariantList lote =
            b.linha(QStringLiteral(
                        "SELECT Lote_conjugado, Percentual, Quitacao FROM lotes_ WHERE Loteamento = ? AND Quadra = ? "
                        "AND Lote = ?"),
                    {static_cast<double>(l.loteamento), l.quadra, static_cast<double>(l.lote)});
        m_conjugados->setPlainText(lote.value(0).toString());
        const double percentual = lote.value(1).toDouble();
        m_percentual->setText(QString::number(percentual, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')));
        const std::optional<Currency> quitacao = Currency::fromDouble(lote.value(2).toDouble());
        m_entrada->setText(quitacao ? quitacao->toString() : QStringLiteral("0,00"));
    } catch (const db::Erro&) {
        // A load that fails keeps what the screen showed.
    }
    m_carregando = false;
    calcular();
    mostrarPrice();
}

void TFrmParcelamento::calcular()
{
    if (!loteCompleto())
        return;
    try {
        const encargos::Regras regras = encargos::lerRegras(*dmDados->TblConfiguracoes);
        const encargos::Painel p = parcelamento::painelDoLote(
            *dmDados, {*loteamento(), quadra(), *lote()}, m_multa->isChecked(),
            m_mensais->isChecked() ? encargos::TipoJuros::Mensais : encargos::TipoJuros::Diarios, regras,
            dmDados->agora().date());
        m_atrasado->setText(p.atrasado.toString());
        m_devido->setText(p.devido.toString());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmParcelamento::inserir()
{
    const ui::FrenteAoTerminar frente(this);
    db::Table& t = *dmDados->TblParcelamento;
    if (!loteCompleto()) {
        dialogos().informacao(QStringLiteral("Escolha o loteamento, a quadra e o lote antes de inserir uma parcela."));
        return;
    }
    if (t.state() != db::Estado::Navegacao && !t.post())
        return;
    if (t.append())
        parcelamento::marcarParcelaDaTela(*dmDados, t);
}

void TFrmParcelamento::editar()
{
    db::Table& t = *dmDados->TblParcelamento;
    if (t.isEmpty() || !loteCompleto())
        return;
    if (t.state() == db::Estado::Navegacao && t.edit())
        parcelamento::marcarParcelaDaTela(*dmDados, t);
}

void TFrmParcelamento::cancelar()
{
    db::Table& t = *dmDados->TblParcelamento;
    if (t.state() != db::Estado::Navegacao)
        t.cancel();
}

void TFrmParcelamento::excluir()
{
    const ui::FrenteAoTerminar frente(this);
    db::Table& t = *dmDados->TblParcelamento;
    if (t.isEmpty())
        return;
    if (!dialogos().simNao(QStringLiteral("Deseja realmente excluir este registro"), {}, Icone::Pergunta))
        return;
    try {
        if (t.state() != db::Estado::Navegacao)
            t.cancel();
        t.remove();
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    calcular();
}

void TFrmParcelamento::pagar()
{
    // The screen comes back to the front after the questions and prints it opens.
    const ui::FrenteAoTerminar frente(this);
    const QVariant caixa = m_caixa->currentData();
    const parcelamento::ResultadoPagamento r =
        parcelamento::pagarParcela(*dmDados, *dmDados->TblParcelamento,
                                   {dmDados->agora().date(), m_dataCaixa->text(),
                                    caixa.isValid() ? std::optional<int>(caixa.toInt()) : std::nullopt});
    if (r.estado == parcelamento::ResultadoPagamento::Estado::Pago && r.recibo != 0)
        imprimirRecibo(r.recibo);
    calcular();
}

void TFrmParcelamento::imprimirRecibo(qint64 recibo)
{
    if (!dialogos().simNao(QStringLiteral("Deseja imprimir o recibo ?"), {}, Icone::Pergunta))
        return;
    QString cheque;
    if (dialogos().simNao(QStringLiteral("O pagamento foi realizado em CHEQUE"), {}, Icone::Nenhum)) {
        // Cancelled at the cheque's number: no receipt, as for rents.
        const auto numero = recibos::perguntarNumeroCheque(dialogos());
        if (!numero)
            return;
        const QString banco = dialogos()
                                  .entrada(QStringLiteral("Cheque"), QStringLiteral("Nome do Banco"), QString())
                                  .value_or(QString());
        cheque = recibos::textoCheque(*numero, banco);
    }
    aberturas::imprimirRecibo(this, recibo, cheque);
}

void TFrmParcelamento::pagarPorChave()
{
    const ui::FrenteAoTerminar frente(this);
    const QString texto = m_chave->text();
    m_chave->clear();
    try {
        const QList<parcelamento::ParcelaDaChave> achadas = parcelamento::parcelasDaChave(*dmDados, texto);
        if (achadas.isEmpty()) {
            dialogos().informacao(txt(parcelamento::MsgNenhumRegistro));
            return;
        }
        const std::optional<qint64> codigo = parcelamento::parcelaAPagar(dmDados->banco(), achadas, m_escolherLote);
        if (!codigo)
            return;
        // The header names the lot being paid (subdivision, block, lot and
        // buyer) before any question of the payment, and the lot's
        // instalments are the ones shown after it.
        for (const parcelamento::ParcelaDaChave& p : achadas)
            if (p.codigo == *codigo) {
                mostrarLote(p.lote);
                break;
            }
        db::Table& t = *dmDados->TblParcelamento;
        if (t.state() != db::Estado::Navegacao)
            t.cancel();
        t.setFiltro(db::Filtro::igual(txt(P::Codigo), static_cast<double>(*codigo)));
        t.refresh();
        {
            // The row found may be of another lot: it keeps its own.
            PagamentoPorBarras barras(*dmDados);
            pagar();
        }
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    if (loteCompleto())
        carregar();
}

void TFrmParcelamento::pagamentoMultiplo()
{
    const ui::FrenteAoTerminar frente(this);
    if (!loteCompleto())
        return;
    parcelamento::pagamentoMultiplo(*dmDados, *dmDados->TblParcelamento, {*loteamento(), quadra(), *lote()},
                                    dmDados->agora().date());
    calcular();
}

void TFrmParcelamento::renegociar()
{
    const ui::FrenteAoTerminar frente(this);
    if (!loteCompleto())
        return;
    parcelamento::renegociacao(*dmDados, *dmDados->TblParcelamento, {*loteamento(), quadra(), *lote()},
                               dmDados->agora().date());
    calcular();
    mostrarPrice();
}

void TFrmParcelamento::excluirTodos()
{
    const ui::FrenteAoTerminar frente(this);
    if (!loteCompleto())
        return;
    parcelamento::exclusaoDoPlano(*dmDados, *dmDados->TblParcelamento, {*loteamento(), quadra(), *lote()},
                                  SomenteLeitura);
    calcular();
    mostrarPrice();
}

void TFrmParcelamento::calcularPrice()
{
    const ui::FrenteAoTerminar frente(this);
    if (!loteCompleto())
        return;
    const parcelamento::ChaveLote l{*loteamento(), quadra(), *lote()};
    QString p = m_percentual->text().trimmed();
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = p.isEmpty();
    const double percentual = p.isEmpty() ? 0 : p.toDouble(&ok);
    const std::optional<Currency> entrada =
        m_entrada->text().trimmed().isEmpty() ? Currency() : Currency::parse(m_entrada->text().trimmed());
    if (!ok || percentual < 0 || !entrada) {
        dialogos().informacao(QStringLiteral("Informe os juros mensais e a entrada como números (por exemplo 1,5 e "
                                             "2.000,00)."));
        return;
    }
    try {
        // The inputs belong to the lot.
        dmDados->banco().executar(
            QStringLiteral("UPDATE lotes_ SET Percentual = ?, Quitacao = ? WHERE Loteamento = ? AND Quadra = ? AND "
                           "Lote = ?"),
            {percentual, entrada->toDouble(), static_cast<double>(l.loteamento), l.quadra,
             static_cast<double>(l.lote)});
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    mostrarPrice();
}

void TFrmParcelamento::mostrarPrice()
{
    m_price->setRowCount(0);
    m_linhasPrice.clear();
    if (!loteCompleto())
        return;
    QString p = m_percentual->text().trimmed();
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    const double percentual = p.toDouble();
    const Currency entrada = Currency::parse(m_entrada->text().trimmed()).value_or(Currency());
    try {
        const parcelamento::BasePrice base = parcelamento::basePrice(*dmDados, {*loteamento(), quadra(), *lote()});
        m_linhasPrice = parcelamento::tabelaPrice(base.soma - entrada, percentual, base.n);
        m_price->setRowCount(static_cast<int>(m_linhasPrice.size()));
        for (int r = 0; r < m_linhasPrice.size(); ++r) {
            const QStringList c = parcelamento::textosLinha(m_linhasPrice[r]);
            for (int k = 0; k < c.size(); ++k)
                m_price->setItem(r, k, new QTableWidgetItem(c[k]));
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmParcelamento::exportarEvolucao()
{
    const ui::FrenteAoTerminar frente(this);
    const QString caminho = dialogos().salvarArquivo(
        QStringLiteral("Exportar Evolução"), QStringLiteral("Planilha (*.csv)"), parcelamento::caminhoPadraoEvolucao());
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!parcelamento::gravarEvolucao(caminho, m_linhasPrice, &erro)) {
        dialogos().erro(erro);
        return;
    }
    // The file is whole: a desktop without a program for it only hears so.
    if (m_abrirArquivo && !m_abrirArquivo(caminho))
        dialogos().erro(parcelamento::mensagemEvolucaoNaoAberta(caminho));
}

void TFrmParcelamento::imprimir()
{
    const ui::FrenteAoTerminar frente(this);
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        r = parcelamento::relatorioLivro(
            *dmDados->TblParcelamento,
            {m_loteamento->currentText(), m_quadra->text(), m_lote->text(), m_cliente->text()}, dmDados->agora());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    r->enviar(dialogos().destinoImpressao(QStringLiteral("Parcelamento")), this, QStringLiteral("parcelamento.pdf"));
}

void TFrmParcelamento::closeEvent(QCloseEvent* evento)
{
    try {
        db::Table& t = *dmDados->TblParcelamento;
        if (t.state() != db::Estado::Navegacao && !t.post()) {
            evento->ignore();
            return;
        }
        t.limparFiltro();
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    JanelaModulo::closeEvent(evento);
}

TFrmParcelamento* novoFrmParcelamentoNoLote(QWidget* pai, int loteamento, const QString& quadra, int lote)
{
    auto* f = new TFrmParcelamento(pai);
    f->escolherLoteamento(loteamento);
    f->editQuadra()->setText(quadra);
    f->editLote()->setText(QString::number(lote));
    f->carregar();
    return f;
}
