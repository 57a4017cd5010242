#include "rentals/alugueis/alugueis.h"

#include "core/aberturas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/alugueis/alugueis_gravacao.h"
#include "rentals/alugueis/alugueis_relatorios.h"
#include "rentals/alugueis/alugueis_sql.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/boletos_aluguel.h"
#include "rentals/alugueis/exclusao_regras.h"
#include "rentals/alugueis/pagamento_regras.h"
#include "rentals/alugueis/repasse_regras.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QColor>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

TFrmAlugueis* FrmAlugueis = nullptr;

namespace {

namespace A = campos::Alugueis;
namespace D = campos::C_Debitos;

// The box combo reads the boxes again whenever the clerk drops its list down
// or enters it: a box added meanwhile (in the settings, or on another station
// of the same database) can be chosen at once.
class ComboCaixas : public QComboBox {
public:
    ComboCaixas(std::function<void()> recarregar, QWidget* pai)
        : QComboBox(pai), m_recarregar(std::move(recarregar))
    {}
    void showPopup() override
    {
        m_recarregar();
        QComboBox::showPopup();
    }

protected:
    void focusInEvent(QFocusEvent* evento) override
    {
        m_recarregar();
        QComboBox::focusInEvent(evento);
    }

private:
    std::function<void()> m_recarregar;
};

QString txt(const char* s)
{
    return QString::fromUtf8(s);
}

// The rent grid's model with the rows painted by their state
// (DBGrid1DrawColumnCell); the state's caption is the row's tooltip.
class ModeloAlugueis : public ui::ModeloGrade {
public:
    using ModeloGrade::ModeloGrade;
    double carencia = 0;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole && papel != Qt::ToolTipRole)
            return ModeloGrade::data(indice, papel);
        const qint64 linha = linhaTabela(indice.row());
        db::Table& t = tabela();
        const auto valor = [&](const char* campo) {
            // The row being inserted is read from its fields.
            const int i = t.campo(txt(campo)).indice();
            return linha < 0 ? t.field(i).value() : t.valueAt(linha, i);
        };
        const alugueis::Situacao s = alugueis::situacao(valor(A::Vencimento).toDate(), valor(A::Dt_pagamento).toDate(),
                                                        valor(A::Repasse).toBool(), dmDados->agora().date(), carencia);
        if (papel == Qt::ToolTipRole) {
            const QString legenda = alugueis::legenda(s);
            return legenda.isEmpty() ? QVariant() : QVariant(legenda);
        }
        const alugueis::Cores c = alugueis::cores(s, valor(A::Codigo).toLongLong());
        return QColor(papel == Qt::BackgroundRole ? c.fundo : c.texto);
    }
};

// The agency grid: the zebra of the rows on their Codigo (DBGrid2DrawColumnCell).
class ModeloDebitos : public ui::ModeloGrade {
public:
    using ModeloGrade::ModeloGrade;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole)
            return ModeloGrade::data(indice, papel);
        const qint64 linha = linhaTabela(indice.row());
        db::Table& t = tabela();
        const int i = t.campo(txt(D::Codigo)).indice();
        const qint64 codigo = (linha < 0 ? t.field(i).value() : t.valueAt(linha, i)).toLongLong();
        const alugueis::Cores c = alugueis::cores(alugueis::Situacao::Normal, codigo);
        return QColor(papel == Qt::BackgroundRole ? c.fundo : c.texto);
    }
};

// A grid over `fonte` with the model M painting its rows.
template <typename M>
ui::GradeDados* gradePintada(ui::FonteDados& fonte, const QList<ui::ColunaGrade>& colunas, QWidget* pai, M** modelo)
{
    ui::GradeDados* grade = ui::novaGrade(fonte, colunas, pai);
    ui::ModeloGrade* simples = grade->modeloGrade();
    auto* m = new M(fonte, grade);
    m->setColunas(simples->colunas());
    grade->setModelo(m);
    grade->aplicarLarguras();
    delete simples;
    grade->setPermiteInserir(false); // new rows come from F1, with their marks
    grade->setEnterAvanca(true);
    if (modelo)
        *modelo = m;
    return grade;
}

ui::ColunaGrade coluna(const char* campo, const char* titulo, int largura, bool somenteLeitura = false)
{
    ui::ColunaGrade c(txt(campo), txt(titulo), largura);
    c.somenteLeitura = somenteLeitura;
    return c;
}

} // namespace

TFrmAlugueis::TFrmAlugueis(QWidget* pai, int imovel)
    : JanelaModulo(pai, QStringLiteral("FrmAlugueis"), QStringLiteral("Controle de Aluguéis"), {1280, 700}),
      m_dsAlugueis(std::make_unique<ui::FonteDados>(*dmDados->TblAlugueis)),
      m_dsDebitos(std::make_unique<ui::FonteDados>(*dmDados->TblC_Debitos)), m_ultima(this, FrmAlugueis)
{
    // FormShow: nothing shown until a property is loaded.
    try {
        for (db::Table* t : {dmDados->TblAlugueis, dmDados->TblC_Debitos}) {
            if (!t->active())
                t->open();
            if (t->state() != db::Estado::Navegacao)
                t->cancel();
            t->setFiltro(db::Filtro::igual(txt(A::Imovel), 0));
        }
        dmDados->TblAlugueis->setIndexName(QStringLiteral("IdxVencimento"));
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    montar();
    // Opened on a property, or else on the first active one.
    if (imovel > 0)
        m_imovel->setText(QString::number(imovel));
    else if (m_comboImovel->count() > 0)
        m_comboImovel->setCurrentIndex(0);
    if (!m_imovel->text().trimmed().isEmpty())
        carregarImovel();
}

TFrmAlugueis::~TFrmAlugueis()
{
    // The grids read their sources while the window hides: they go first.
    delete m_grade;
    delete m_gradeImob;
}

QString TFrmAlugueis::textoImovel() const
{
    return m_imovel->text();
}

void TFrmAlugueis::agendarReleitura()
{
    if (m_releituraAgendada)
        return;
    m_releituraAgendada = true;
    QTimer::singleShot(0, this, [this] {
        m_releituraAgendada = false;
        if (!m_imovelCarregado)
            return;
        try {
            for (db::Table* t : {dmDados->TblAlugueis, dmDados->TblC_Debitos})
                if (t->active() && t->state() == db::Estado::Navegacao)
                    t->refresh();
        } catch (const db::Erro& e) {
            // The grid keeps what it showed; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
        calcular();
    });
}

void TFrmAlugueis::montar()
{
    // A settlement or payment made elsewhere shows here as soon as it is done.
    db::Database& banco = dmDados->banco();
    connect(&banco, &db::Database::tabelaAlterada, this, [this](const QString& tabela) {
        if (tabela.isEmpty() || tabela.compare(QString::fromLatin1(A::TABELA), Qt::CaseInsensitive) == 0 ||
            tabela.compare(QString::fromLatin1(D::TABELA), Qt::CaseInsensitive) == 0)
            agendarReleitura();
    });
    connect(&banco, &db::Database::transacaoDesfeita, this, &TFrmAlugueis::agendarReleitura);

    auto* v = new QVBoxLayout(this);
    v->addWidget(montarTopo());
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(montarAbas(), 1);
    esquerda->addWidget(montarLegenda());
    meio->addLayout(esquerda, 1);
    meio->addWidget(montarComandos());
    v->addLayout(meio, 1);
    v->addWidget(montarRodape());

    // The money keys and F5 act on the rents only while their tab is shown
    // (the map also watches the fields around the grids).
    m_teclas = ui::ligarTeclas(m_grade, this,
                               {.inserir = [this] { inserir(); },
                                .alterar = [this] { editar(); },
                                .pagarOuSalvar =
                                    [this] {
                                        if (abaLocatario())
                                            pagar();
                                    },
                                .repassar =
                                    [this] {
                                        if (abaLocatario())
                                            repassar();
                                    },
                                .excluir =
                                    [this] {
                                        if (abaLocatario())
                                            excluir();
                                    },
                                .cancelar = [this] { cancelar(); }});
    // DBGrid2KeyUp: F1 and F2 only; the other keys do nothing on the agency rows.
    m_teclasImob = new ui::MapaTeclas(m_gradeImob);
    m_teclasImob->definir(ui::AcaoTecla::Inserir, [this] { inserir(); });
    m_teclasImob->definir(ui::AcaoTecla::Alterar, [this] { editar(); });
    for (ui::AcaoTecla a : {ui::AcaoTecla::PagarOuSalvar, ui::AcaoTecla::Repassar, ui::AcaoTecla::Excluir})
        m_teclasImob->definir(a, [] {});
    trocarAba(0);
}

QWidget* TFrmAlugueis::montarTopo()
{
    auto* topo = new QWidget(this);
    auto* h = new QHBoxLayout(topo);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Código do Imóvel"), topo));
    // The codes of the active properties to choose from; any code may be typed.
    m_comboImovel = new QComboBox(topo);
    m_comboImovel->setObjectName(QStringLiteral("ComboBox1")); // ComboBox1Change: carregarImovel()
    m_comboImovel->setEditable(true);
    m_comboImovel->setInsertPolicy(QComboBox::NoInsert);
    m_comboImovel->setMaximumWidth(110);
    try {
        for (int codigo : alugueis::sql::imoveisAtivos(dmDados->banco()))
            m_comboImovel->addItem(QString::number(codigo));
    } catch (const db::Erro& e) {
        // The list only helps the choice: a code can still be typed.
        logerros::registrarErro(e.textoCompleto());
    }
    m_imovel = m_comboImovel->lineEdit();
    connect(m_imovel, &QLineEdit::returnPressed, this, &TFrmAlugueis::carregarImovel);
    connect(m_comboImovel, &QComboBox::activated, this, &TFrmAlugueis::carregarImovel);
    h->addWidget(m_comboImovel);
    auto* carregar = new QPushButton(QStringLiteral("Carregar"), topo);
    connect(carregar, &QPushButton::clicked, this, &TFrmAlugueis::carregarImovel);
    h->addWidget(carregar);
    m_localizar = new QPushButton(QStringLiteral("Localizar"), topo);
    m_localizar->setObjectName(QStringLiteral("Image2")); // Image2Click: localizar()
    m_localizar->setEnabled(static_cast<bool>(aberturas::abrirLocalizar));
    connect(m_localizar, &QPushButton::clicked, this, &TFrmAlugueis::localizar);
    h->addWidget(m_localizar);
    m_inquilino = new QLabel(topo);
    m_inquilino->setObjectName(QStringLiteral("Label6"));
    m_proprietario = new QLabel(topo);
    m_proprietario->setObjectName(QStringLiteral("Label8"));
    m_endereco = new QLabel(topo);
    m_endereco->setObjectName(QStringLiteral("Label10"));
    h->addWidget(new QLabel(QStringLiteral("Locatário:"), topo));
    h->addWidget(m_inquilino, 1);
    h->addWidget(new QLabel(QStringLiteral("Locador:"), topo));
    h->addWidget(m_proprietario, 1);
    h->addWidget(new QLabel(QStringLiteral("Endereço:"), topo));
    h->addWidget(m_endereco, 2);
    return topo;
}

QWidget* TFrmAlugueis::montarAbas()
{
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1")); // PageControl1Change: trocarAba()

    auto* aba1 = new QWidget(m_abas);
    aba1->setObjectName(QStringLiteral("TabSheet1"));
    auto* l1 = new QVBoxLayout(aba1);
    ModeloAlugueis* modelo = nullptr;
    m_grade = gradePintada(*m_dsAlugueis,
                           {coluna(A::Mes, "Mês", 70), coluna(A::Ano, "Ano", 45),
                            coluna(A::Pagar, "Valor a Receber", 110), coluna(A::Pago, "Valor Pago", 85),
                            coluna(A::Vencimento, "Vencimento", 80), coluna(A::Dt_pagamento, "Data de Pagamento", 125),
                            coluna(A::DtRepasse, "Data do Repasse", 115, true), coluna(A::Descricao, "Descrição", 220),
                            coluna(A::Agua, "Água", 70), coluna(A::Luz, "Luz", 70), coluna(A::Iptu, "Iptu", 70),
                            coluna(A::TaxaLixo, "Taxa Lixo", 70), coluna(A::Cond, "Condomínio", 80),
                            coluna(A::Seguro, "Seguro", 70), coluna(A::Debito, "Outros Débitos", 90),
                            coluna(A::Credito, "Outros Créditos", 95), coluna(A::Parcela, "Parcela", 60),
                            coluna(A::IRPJ, "IRPJ", 70), coluna(A::NossoNumero, "Nosso Número", 110)},
                           aba1, &modelo);
    m_grade->setObjectName(QStringLiteral("DBGrid1")); // DBGrid1KeyUp, DBGrid1KeyPress: the keys
    try {
        modelo->carencia = encargos::lerRegras(*dmDados->TblConfiguracoes).carenciaDias;
    } catch (const db::Erro& e) {
        // The rows are painted without grace days; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    // The grid's menu (PopupMenu1).
    m_menu = new QMenu(m_grade);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* boleto = m_menu->addAction(QStringLiteral("Gerar Boleto"));
    boleto->setObjectName(QStringLiteral("GerarBoleto1")); // the same command as the button beside the grid
    connect(boleto, &QAction::triggered, this, [this] {
        if (m_boleto->isEnabled())
            m_boleto->click();
    });
    QAction* estorno = m_menu->addAction(QStringLiteral("Estornar Pagamento"));
    estorno->setObjectName(QStringLiteral("Estornar1")); // Estornar1Click: estornar()
    connect(estorno, &QAction::triggered, this, &TFrmAlugueis::estornar);
    connect(m_menu, &QMenu::aboutToShow, this, [this, boleto] { boleto->setEnabled(m_boleto->isEnabled()); });
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grade->viewport()->mapToGlobal(p)); });
    l1->addWidget(m_grade, 1);
    auto* aviso = new QLabel(QStringLiteral("Para inserir um novo registro utilize obrigatoriamente a tecla F1"), aba1);
    aviso->setObjectName(QStringLiteral("Label16"));
    l1->addWidget(aviso);
    m_abas->addTab(aba1, QStringLiteral("Locatário"));

    auto* aba2 = new QWidget(m_abas);
    aba2->setObjectName(QStringLiteral("TabSheet2"));
    auto* l2 = new QVBoxLayout(aba2);
    m_gradeImob = gradePintada<ModeloDebitos>(*m_dsDebitos,
                                              {coluna(D::Mes, "Mês", 90), coluna(D::Ano, "Ano", 60),
                                               coluna(D::Descricao, "Descrição", 320),
                                               coluna(D::Vencimento, "Vencimento", 90), coluna(D::Valor, "Valor", 100)},
                                              aba2, nullptr);
    m_gradeImob->setObjectName(QStringLiteral("DBGrid2")); // DBGrid2KeyUp, DBGrid2KeyPress: the keys
    l2->addWidget(m_gradeImob, 1);
    m_abas->addTab(aba2, QStringLiteral("Imobiliária"));
    connect(m_abas, &QTabWidget::currentChanged, this, &TFrmAlugueis::trocarAba);
    return m_abas;
}

QWidget* TFrmAlugueis::montarLegenda()
{
    auto* caixa = new QWidget(this);
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    using alugueis::Situacao;
    for (Situacao s :
         {Situacao::EmAtraso, Situacao::RepasseAntecipado, Situacao::RepassePendente, Situacao::Concluido}) {
        auto* item = new QWidget(caixa);
        auto* l = new QHBoxLayout(item);
        l->setContentsMargins(0, 0, 8, 0);
        auto* quadrado = new QLabel(item);
        quadrado->setFixedSize(14, 14);
        quadrado->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(alugueis::cores(s, 1).fundo));
        l->addWidget(quadrado);
        l->addWidget(new QLabel(alugueis::legenda(s), item));
        h->addWidget(item);
        m_legendas[int(s)] = item;
    }
    h->addStretch(1);
    return caixa;
}

QWidget* TFrmAlugueis::legenda(alugueis::Situacao s) const
{
    return m_legendas[int(s)];
}

QWidget* TFrmAlugueis::montarComandos()
{
    auto* comandos = new QGroupBox(QStringLiteral("Comandos"), this);
    auto* v = new QVBoxLayout(comandos);
    auto botao = [&](const QString& legenda, const char* nome, void (TFrmAlugueis::*slot)()) {
        auto* b = new QPushButton(legenda, comandos);
        b->setObjectName(QString::fromLatin1(nome));
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        v->addWidget(b);
        return b;
    };
    botao(QStringLiteral("F1 - Inserir"), "Label1", &TFrmAlugueis::inserir);
    botao(QStringLiteral("F2 - Editar"), "Label2", &TFrmAlugueis::editar);
    botao(QStringLiteral("F3 - Registrar Pagamento"), "Label5", &TFrmAlugueis::pagar);
    botao(QStringLiteral("F4 - Repasse para Locador"), "Label15", &TFrmAlugueis::repassar);
    botao(QStringLiteral("F5 - Excluir"), "Label3", &TFrmAlugueis::excluir);
    botao(QStringLiteral("Esc - Cancelar"), "Label4", &TFrmAlugueis::cancelar);
    botao(QStringLiteral("Estornar Pagamento"), "BtnEstornar", &TFrmAlugueis::estornar);
    m_excluirTodos = botao(QStringLiteral("Excluir todos os registros"), "Label19", &TFrmAlugueis::excluirTodos);
    m_imprimir = botao(QStringLiteral("Imprimir"), "Image7", &TFrmAlugueis::imprimir);
    m_boleto = botao(QStringLiteral("Gerar Boleto"), "GerarBoleto1", nullptr); // GerarBoleto1Click
    m_boletos = botao(QStringLiteral("Gerar Boletos"), "Label21", nullptr);    // JvXPButton1Click
    alugueis::ligarBoletos(*this, m_boleto, m_boletos);
    botao(QStringLiteral("Realizar pagamento múltiplo"), "Label27", &TFrmAlugueis::pagamentoMultiplo);
    v->addStretch(1);
    return comandos;
}

QWidget* TFrmAlugueis::montarRodape()
{
    auto* rodape = new QWidget(this);
    auto* baixo = new QHBoxLayout(rodape);
    baixo->setContentsMargins(0, 0, 0, 0);

    auto* caixaGrupo = new QGroupBox(QStringLiteral("Caixa"), rodape);
    auto* cg = new QGridLayout(caixaGrupo);
    cg->addWidget(new QLabel(QStringLiteral("Data para lançamento no caixa"), caixaGrupo), 0, 0);
    m_dataCaixa = new QLineEdit(caixaGrupo);
    m_dataCaixa->setObjectName(QStringLiteral("MaskEdit1"));
    m_dataCaixa->setInputMask(QStringLiteral("99/99/9999; "));
    m_dataCaixa->setText(formato::data(dmDados->agora().date()));
    m_dataCaixa->setMaximumWidth(100);
    cg->addWidget(m_dataCaixa, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Caixa para lançamento"), caixaGrupo), 1, 0);
    // The boxes by name (the code as data); box 1 when the screen opens. The
    // list follows the boxes table: read again when a box is written here,
    // and when the clerk drops the list down or enters it.
    m_caixa = new ComboCaixas([this] { recarregarCaixas(); }, caixaGrupo);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox2"));
    recarregarCaixas();
    m_caixa->setCurrentIndex(std::max(0, m_caixa->findData(1)));
    // Read once control is back with the clerk, not inside the write.
    connect(&dmDados->banco(), &db::Database::tabelaAlterada, m_caixa, [this](const QString& tabela) {
        if (tabela.compare(QString::fromLatin1(campos::Caixas::TABELA), Qt::CaseInsensitive) == 0)
            QTimer::singleShot(0, m_caixa, [this] { recarregarCaixas(); });
    });
    cg->addWidget(m_caixa, 1, 1);
    baixo->addWidget(caixaGrupo);

    auto* painel = new QGroupBox(QStringLiteral("Painel de Controle - Valores atrasados"), rodape);
    auto* pg = new QGridLayout(painel);
    m_multa = new QCheckBox(QStringLiteral("Multa"), painel);
    m_multa->setObjectName(QStringLiteral("CheckBox1"));
    m_multa->setChecked(true);
    m_mensais = new QRadioButton(QStringLiteral("Juros Mensais"), painel);
    m_mensais->setObjectName(QStringLiteral("RadioButton2"));
    m_mensais->setChecked(true);
    m_diarios = new QRadioButton(QStringLiteral("Juros Diários"), painel);
    m_diarios->setObjectName(QStringLiteral("RadioButton1"));
    auto* atualizar = new QPushButton(QStringLiteral("Atualizar"), painel);
    atualizar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: calcular()
    connect(atualizar, &QPushButton::clicked, this, &TFrmAlugueis::calcular);
    connect(m_multa, &QCheckBox::toggled, this, &TFrmAlugueis::calcular);
    connect(m_mensais, &QRadioButton::toggled, this, &TFrmAlugueis::calcular);
    m_atrasado = new QLabel(painel);
    m_atrasado->setObjectName(QStringLiteral("CurrencyEdit4"));
    m_devido = new QLabel(painel);
    m_devido->setObjectName(QStringLiteral("CurrencyEdit5"));
    pg->addWidget(m_multa, 0, 0);
    pg->addWidget(m_mensais, 0, 1);
    pg->addWidget(m_diarios, 0, 2);
    pg->addWidget(atualizar, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("Valor total atrasado:"), painel), 1, 0);
    pg->addWidget(m_atrasado, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Valor total devido:"), painel), 1, 2);
    pg->addWidget(m_devido, 1, 3);
    baixo->addWidget(painel, 1);

    auto* chaveGrupo = new QGroupBox(QStringLiteral("Pagamento via código de barras"), rodape);
    auto* kg = new QHBoxLayout(chaveGrupo);
    m_chave = new QLineEdit(chaveGrupo);
    m_chave->setObjectName(QStringLiteral("CurrencyEdit1")); // CurrencyEdit1KeyPress: pagarPelaChave()
    m_chave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), m_chave));
    connect(m_chave, &QLineEdit::returnPressed, this, &TFrmAlugueis::pagarPelaChave);
    m_aguardando = new QLabel(QStringLiteral("Aguardando entrada"), chaveGrupo);
    m_aguardando->setObjectName(QStringLiteral("Label17"));
    // Room for the text with its three dots, in the desktop's font.
    m_aguardando->setMinimumWidth(
        std::max(130, m_aguardando->fontMetrics().horizontalAdvance(QStringLiteral("Aguardando entrada...")) + 4));
    kg->addWidget(m_chave);
    kg->addWidget(m_aguardando);
    baixo->addWidget(chaveGrupo);
    auto* relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("Timer1"));
    connect(relogio, &QTimer::timeout, this, &TFrmAlugueis::animarAguardando);
    relogio->start(1000);
    return rodape;
}

bool TFrmAlugueis::abaLocatario() const
{
    return m_abas->currentIndex() == 0;
}

db::Table& TFrmAlugueis::tabelaDaAba() const
{
    return abaLocatario() ? *dmDados->TblAlugueis : *dmDados->TblC_Debitos;
}

void TFrmAlugueis::trocarAba(int aba)
{
    // The rent states are the rent grid's; the advance transfer's entry stays.
    using alugueis::Situacao;
    for (Situacao s : {Situacao::EmAtraso, Situacao::RepassePendente, Situacao::Concluido})
        m_legendas[int(s)]->setVisible(aba == 0);
    if (m_imovelCarregado)
        carregarImovel();
}

void TFrmAlugueis::carregarImovel()
{
    const auto imovel = alugueis::imovelDoTexto(m_imovel->text());
    if (!imovel) {
        dialogos().aviso(QStringLiteral("Informe o código do imóvel (um número inteiro)."));
        return;
    }
    if (!gravarPendente())
        return;
    try {
        db::Table& al = *dmDados->TblAlugueis;
        db::Table& cd = *dmDados->TblC_Debitos;
        al.setFiltro(db::Filtro::igual(txt(A::Imovel), double(*imovel)));
        cd.setFiltro(db::Filtro::igual(txt(D::Imovel), double(*imovel)));
        al.refresh();
        cd.refresh();
        al.first();
        cd.first();
        const auto c = alugueis::sql::cabecalho(dmDados->banco(), *imovel);
        m_endereco->setText(c.endereco);
        m_proprietario->setText(c.proprietario);
        m_inquilino->setText(c.inquilino);
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível ler os aluguéis do imóvel.\n") + e.mensagem());
        return;
    }
    m_imovelCarregado = imovel;
    calcular();
    posicionarMesAtual();
}

void TFrmAlugueis::posicionarMesAtual()
{
    // PosicionaMesAtual: the month's last-due row of the property.
    try {
        db::Table& t = *dmDados->TblAlugueis;
        const int i = t.campo(txt(A::Vencimento)).indice();
        QList<QDate> vencimentos;
        const qint64 n = t.recordCount();
        for (qint64 r = 0; r < n; ++r)
            vencimentos << t.valueAt(r, i).toDate();
        if (const auto linha = alugueis::linhaMesAtual(vencimentos, dmDados->agora().date()))
            t.moveTo(*linha);
    } catch (const db::Erro& e) {
        // The grid stays where it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmAlugueis::calcular()
{
    if (!m_imovelCarregado)
        return;
    try {
        const auto p =
            alugueis::Calculo(*dmDados, *m_imovelCarregado, m_multa->isChecked(),
                              m_mensais->isChecked() ? encargos::TipoJuros::Mensais : encargos::TipoJuros::Diarios,
                              dmDados->agora().date());
        m_atrasado->setText(formato::reais(p.atrasado));
        m_devido->setText(formato::reais(p.devido));
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível calcular os valores em atraso.\n") + e.mensagem());
    }
}

bool TFrmAlugueis::gravarPendente()
{
    for (auto [grade, ds] : {std::pair{m_grade, m_dsAlugueis.get()}, std::pair{m_gradeImob, m_dsDebitos.get()}}) {
        if (!grade->confirmarCelula())
            return false;
        db::Table& t = ds->tabela();
        if (!ds->editando())
            continue;
        if (t.modified() ? !ds->salvar() : !ui::executarAcao([&] { return t.cancel(); }))
            return false;
    }
    return true;
}

void TFrmAlugueis::reler(std::optional<qint64> aluguel)
{
    try {
        dmDados->TblAlugueis->refresh();
        dmDados->TblC_Debitos->refresh();
        if (aluguel)
            dmDados->TblAlugueis->locate(txt(A::Codigo), double(*aluguel));
    } catch (const db::Erro& e) {
        // The grid keeps what it showed; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    calcular();
}

void TFrmAlugueis::inserir()
{
    if (!m_imovelCarregado) {
        dialogos().informacao(QStringLiteral("Informe o código do imóvel antes de inserir um registro."));
        return;
    }
    if (!gravarPendente())
        return;
    db::Table& t = tabelaDaAba();
    if (ui::executarAcao([&] { return t.append(); }))
        alugueis::marcarInsercaoManualAluguel(*dmDados, t);
    (abaLocatario() ? m_grade : m_gradeImob)->setFocus();
}

void TFrmAlugueis::editar()
{
    // On the agency tab F2 edits the current agency row.
    db::Table& t = tabelaDaAba();
    if (!t.active() || t.isEmpty() || t.state() != db::Estado::Navegacao)
        return;
    ui::executarAcao([&] { return t.edit(); });
}

void TFrmAlugueis::cancelar()
{
    for (ui::GradeDados* g : {m_grade, m_gradeImob}) {
        db::Table& t = g->modeloGrade()->tabela();
        if (t.active() && t.state() != db::Estado::Navegacao) {
            g->confirmarCelula();
            ui::executarAcao([&] { return t.cancel(); });
        }
    }
}

void TFrmAlugueis::excluir()
{
    if (!m_imovelCarregado)
        return;
    db::Table& t = tabelaDaAba();
    (abaLocatario() ? m_grade : m_gradeImob)->confirmarCelula();
    if (alugueis::excluirLinha(*dmDados, t))
        reler(std::nullopt);
}

void TFrmAlugueis::excluirTodos()
{
    if (!m_imovelCarregado) {
        dialogos().informacao(QStringLiteral("Informe o código do imóvel (um número inteiro)."));
        return;
    }
    cancelar();
    alugueis::excluirTodos(*dmDados, *m_imovelCarregado, SomenteLeitura);
    reler(std::nullopt);
}

void TFrmAlugueis::localizar()
{
    QPointer<TFrmAlugueis> eu(this);
    aberturas::abrirLocalizar(this, [eu](int codigo) {
        if (!eu)
            return;
        eu->m_imovel->setText(QString::number(codigo));
        eu->carregarImovel();
    });
}

void TFrmAlugueis::imprimir()
{
    if (!gravarPendente())
        return;
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        r = alugueis::relatorioLista(*dmDados->TblAlugueis,
                                     {m_imovelCarregado ? QString::number(*m_imovelCarregado) : QString(),
                                      m_endereco->text(), m_inquilino->text()},
                                     dmDados->agora());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    r->enviar(dialogos().destinoImpressao(QStringLiteral("Aluguéis")), this, QStringLiteral("alugueis.pdf"));
}

void TFrmAlugueis::animarAguardando()
{
    m_pontos = (m_pontos + 1) % 4;
    m_aguardando->setText(QStringLiteral("Aguardando entrada") + QString(m_pontos, QLatin1Char('.')));
}

void TFrmAlugueis::pagarPelaChave()
{
    const QString chave = m_chave->text();
    m_chave->clear();
    if (!gravarPendente())
        return;
    const auto a = alugueis::escolherPelaChave(*dmDados, chave, m_imovelCarregado);
    if (!a)
        return;
    // The grid shows the property paid, on the rent paid.
    m_imovel->setText(QString::number(a->imovel));
    m_abas->setCurrentIndex(0);
    carregarImovel();
    irPara(a->codigo);
    pagar();
}

void TFrmAlugueis::pagamentoMultiplo()
{
    if (!m_imovelCarregado) {
        dialogos().aviso(QStringLiteral("Informe o código do imóvel (um número inteiro)."));
        return;
    }
    if (!gravarPendente())
        return;
    alugueis::pagamentoMultiplo(*dmDados, *m_imovelCarregado);
    reler(aluguelAtual());
}

std::optional<qint64> TFrmAlugueis::aluguelAtual() const
{
    db::Table& t = *dmDados->TblAlugueis;
    if (!m_imovelCarregado || !t.active() || t.state() == db::Estado::Insercao || t.isEmpty())
        return std::nullopt;
    return t.campo(txt(A::Codigo)).asLargeInt();
}

bool TFrmAlugueis::irPara(qint64 codigo)
{
    try {
        return dmDados->TblAlugueis->locate(txt(A::Codigo), double(codigo));
    } catch (const db::Erro& e) {
        logerros::registrarErro(e.textoCompleto());
        return false;
    }
}

void TFrmAlugueis::recarregarCaixas()
{
    QList<QPair<QString, int>> caixas;
    try {
        db::Query q(dmDados->banco(), QStringLiteral("SELECT codigo, nome FROM caixas ORDER BY codigo"));
        for (q.open(); !q.eof(); q.next())
            caixas.append({q.field(1).asString(), static_cast<int>(q.field(0).asLargeInt())});
    } catch (const db::Erro& e) {
        // The list stays as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
        return;
    }
    bool iguais = caixas.size() == m_caixa->count();
    for (int i = 0; iguais && i < caixas.size(); ++i)
        iguais = m_caixa->itemText(i) == caixas.at(i).first && m_caixa->itemData(i).toInt() == caixas.at(i).second;
    if (iguais)
        return;
    // The box chosen stays chosen while it exists.
    const QVariant escolhido = m_caixa->currentData();
    const QSignalBlocker bloqueio(m_caixa);
    m_caixa->clear();
    for (const auto& [nome, codigo] : caixas)
        m_caixa->addItem(nome, codigo);
    const int i = escolhido.isValid() ? m_caixa->findData(escolhido) : -1;
    m_caixa->setCurrentIndex(i >= 0 ? i : std::max(0, m_caixa->findData(1)));
}

alugueis::ContextoLedger TFrmAlugueis::contexto()
{
    alugueis::ContextoLedger c;
    c.dataCaixa = m_dataCaixa->displayText();
    if (m_caixa->currentData().isValid())
        c.caixa = m_caixa->currentData().toInt();
    c.imprimir = [this](qint64 codigo, const QString& cheque) { aberturas::imprimirRecibo(this, codigo, cheque); };
    return c;
}

void TFrmAlugueis::pagar()
{
    if (!gravarPendente())
        return;
    const auto a = aluguelAtual();
    if (!a)
        return;
    // An open slip of the rent: the clerk is told before anything is taken.
    try {
        if (const auto pergunta = alugueis::perguntaBoletoEmAberto(*dmDados, *a))
            if (!dialogos().simNao(*pergunta, {}, Icone::Aviso))
                return;
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    // What the clerk sees of the rent: the payment tells when another station
    // changed it since.
    std::optional<alugueis::VistoNaTela> visto;
    try {
        visto = alugueis::vistoNaTela(*dmDados->TblAlugueis);
    } catch (const db::Erro& e) {
        logerros::registrarErro(e.textoCompleto());
    }
    const auto r = alugueis::registrarPagamento(*dmDados, *a, contexto(), visto);
    if (r.caixa && m_caixa->findData(*r.caixa) >= 0)
        m_caixa->setCurrentIndex(m_caixa->findData(*r.caixa));
    reler(a);
}

void TFrmAlugueis::repassar()
{
    if (!gravarPendente())
        return;
    const auto a = aluguelAtual();
    if (!a)
        return;
    const auto r = alugueis::registrarRepasse(*dmDados, *a, contexto());
    if (r.caixa && m_caixa->findData(*r.caixa) >= 0)
        m_caixa->setCurrentIndex(m_caixa->findData(*r.caixa));
    reler(a);
}

void TFrmAlugueis::estornar()
{
    if (!gravarPendente())
        return;
    const auto a = aluguelAtual();
    if (!a)
        return;
    alugueis::estornarPagamento(*dmDados, *a, contexto());
    reler(a);
}

void TFrmAlugueis::closeEvent(QCloseEvent* evento)
{
    if (!gravarPendente()) {
        evento->ignore();
        return;
    }
    try {
        // FormClose: the shared tables show every row again.
        dmDados->TblAlugueis->limparFiltro();
        dmDados->TblC_Debitos->limparFiltro();
    } catch (const db::Erro& e) {
        logerros::registrarErro(e.textoCompleto());
    }
    JanelaModulo::closeEvent(evento);
}
