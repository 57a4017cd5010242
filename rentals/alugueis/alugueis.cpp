#include "rentals/alugueis/alugueis.h"
#include "rentals/alugueis/boletos_aluguel.h"
#include "modelo/log_erros.h"

#include "core/aberturas.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/alugueis_regras.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/pagamento_regras.h"
#include "rentals/alugueis/repasse_regras.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

TFrmAlugueis* FrmAlugueis = nullptr;

namespace {

QString moeda(const std::optional<Currency>& v)
{
    return v ? formato::moeda(*v) : QString();
}

} // namespace

TFrmAlugueis::TFrmAlugueis(QWidget* pai, int imovel)
    : JanelaModulo(pai, QStringLiteral("FrmAlugueis"), QStringLiteral("Controle de Aluguéis"), {1180, 640}),
      m_ultima(this, FrmAlugueis)
{
    montar();
    if (imovel > 0) {
        m_imovel->setText(QString::number(imovel));
        carregarImovel();
    }
}

TFrmAlugueis::~TFrmAlugueis() = default;

QString TFrmAlugueis::textoImovel() const
{
    return m_imovel->text();
}

void TFrmAlugueis::montar()
{
    auto* v = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Imóvel:"), this));
    m_imovel = new QLineEdit(this);
    m_imovel->setObjectName(QStringLiteral("ComboBox1")); // ComboBox1Change: carregarImovel()
    m_imovel->setMaximumWidth(90);
    connect(m_imovel, &QLineEdit::returnPressed, this, &TFrmAlugueis::carregarImovel);
    topo->addWidget(m_imovel);
    auto* carregar = new QPushButton(QStringLiteral("Carregar"), this);
    connect(carregar, &QPushButton::clicked, this, &TFrmAlugueis::carregarImovel);
    topo->addWidget(carregar);
    m_endereco = new QLabel(this);
    m_endereco->setObjectName(QStringLiteral("Label10"));
    m_proprietario = new QLabel(this);
    m_proprietario->setObjectName(QStringLiteral("Label8"));
    m_inquilino = new QLabel(this);
    m_inquilino->setObjectName(QStringLiteral("Label6"));
    topo->addWidget(new QLabel(QStringLiteral("Endereço:"), this));
    topo->addWidget(m_endereco, 1);
    topo->addWidget(new QLabel(QStringLiteral("Proprietário:"), this));
    topo->addWidget(m_proprietario, 1);
    topo->addWidget(new QLabel(QStringLiteral("Locatário:"), this));
    topo->addWidget(m_inquilino, 1);
    v->addLayout(topo);

    m_grade = new QTableWidget(0, 10, this);
    m_grade->setObjectName(QStringLiteral("DBGrid1")); // DBGrid1DrawColumnCell: the row colours
    m_grade->setHorizontalHeaderLabels(
        {QStringLiteral("Mês"), QStringLiteral("Ano"), QStringLiteral("Valor a Receber"), QStringLiteral("Valor Pago"),
         QStringLiteral("Vencimento"), QStringLiteral("Data de Pagamento"), QStringLiteral("Data do Repasse"),
         QStringLiteral("Descrição"), QStringLiteral("Parcela"), QStringLiteral("Situação")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
    m_grade->verticalHeader()->hide();
    v->addWidget(m_grade, 1);

    auto* baixo = new QHBoxLayout;
    auto* caixaGrupo = new QGroupBox(QStringLiteral("Caixa"), this);
    auto* cg = new QHBoxLayout(caixaGrupo);
    cg->addWidget(new QLabel(QStringLiteral("Data:"), caixaGrupo));
    m_dataCaixa = new QLineEdit(caixaGrupo);
    m_dataCaixa->setObjectName(QStringLiteral("MaskEdit1"));
    m_dataCaixa->setInputMask(QStringLiteral("99/99/9999; "));
    m_dataCaixa->setMaximumWidth(100);
    cg->addWidget(m_dataCaixa);
    cg->addWidget(new QLabel(QStringLiteral("Caixa:"), caixaGrupo));
    m_caixa = new QSpinBox(caixaGrupo);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_caixa->setRange(1, 9999);
    m_caixa->setValue(1);
    cg->addWidget(m_caixa);
    baixo->addWidget(caixaGrupo);

    auto* acoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* ag = new QHBoxLayout(acoes);
    auto* pagarB = new QPushButton(QStringLiteral("F3 - Registrar Pagamento"), acoes);
    pagarB->setObjectName(QStringLiteral("Label5")); // Label5Click: pagar()
    connect(pagarB, &QPushButton::clicked, this, &TFrmAlugueis::pagar);
    auto* repassarB = new QPushButton(QStringLiteral("F4 - Repasse para Locador"), acoes);
    repassarB->setObjectName(QStringLiteral("Label15")); // Label15Click: repassar()
    connect(repassarB, &QPushButton::clicked, this, &TFrmAlugueis::repassar);
    auto* estornarB = new QPushButton(QStringLiteral("Estornar Pagamento"), acoes);
    estornarB->setObjectName(QStringLiteral("Estornar1")); // Estornar1Click: estornar()
    connect(estornarB, &QPushButton::clicked, this, &TFrmAlugueis::estornar);
    m_boleto = new QPushButton(QStringLiteral("Gerar Boleto"), acoes);
    m_boleto->setObjectName(QStringLiteral("GerarBoleto1")); // GerarBoleto1Click: alugueis::gerarBoleto()
    m_boletos = new QPushButton(QStringLiteral("Gerar Boletos"), acoes);
    m_boletos->setObjectName(QStringLiteral("Label21")); // JvXPButton1Click: alugueis::gerarBoletos()
    alugueis::ligarBoletos(*this, m_boleto, m_boletos);
    for (QPushButton* b : {pagarB, repassarB, estornarB, m_boleto, m_boletos})
        ag->addWidget(b);
    baixo->addWidget(acoes, 1);

    auto* painel = new QGroupBox(QStringLiteral("Valores em atraso"), this);
    auto* pg = new QVBoxLayout(painel);
    auto* op = new QHBoxLayout;
    m_multa = new QCheckBox(QStringLiteral("Multa"), painel);
    m_multa->setObjectName(QStringLiteral("CheckBox1"));
    m_multa->setChecked(true);
    m_mensais = new QRadioButton(QStringLiteral("Juros Mensais"), painel);
    m_mensais->setObjectName(QStringLiteral("RadioButton1"));
    m_mensais->setChecked(true);
    m_diarios = new QRadioButton(QStringLiteral("Juros Diários"), painel);
    m_diarios->setObjectName(QStringLiteral("RadioButton2"));
    for (QWidget* w :
         {static_cast<QWidget*>(m_multa), static_cast<QWidget*>(m_mensais), static_cast<QWidget*>(m_diarios)})
        op->addWidget(w);
    connect(m_multa, &QCheckBox::toggled, this, &TFrmAlugueis::calcular);
    connect(m_mensais, &QRadioButton::toggled, this, &TFrmAlugueis::calcular);
    pg->addLayout(op);
    m_atrasado = new QLabel(painel);
    m_atrasado->setObjectName(QStringLiteral("CurrencyEdit4"));
    m_devido = new QLabel(painel);
    m_devido->setObjectName(QStringLiteral("CurrencyEdit5"));
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(QStringLiteral("Valor total atrasado:"), painel));
    linha1->addWidget(m_atrasado);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(QStringLiteral("Valor total devido:"), painel));
    linha2->addWidget(m_devido);
    pg->addLayout(linha1);
    pg->addLayout(linha2);
    baixo->addWidget(painel);
    v->addLayout(baixo);

    auto* chaveGrupo = new QGroupBox(QStringLiteral("Pagamento via código de barras"), this);
    auto* kg = new QHBoxLayout(chaveGrupo);
    m_chave = new QLineEdit(chaveGrupo);
    m_chave->setObjectName(QStringLiteral("CurrencyEdit1")); // CurrencyEdit1KeyPress: pagarPelaChave()
    m_chave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), m_chave));
    connect(m_chave, &QLineEdit::returnPressed, this, &TFrmAlugueis::pagarPelaChave);
    m_aguardando = new QLabel(QStringLiteral("Aguardando entrada"), chaveGrupo);
    m_aguardando->setObjectName(QStringLiteral("Label17"));
    m_aguardando->setMinimumWidth(150);
    auto* multiplo = new QPushButton(QStringLiteral("Realizar pagamento múltiplo"), chaveGrupo);
    multiplo->setObjectName(QStringLiteral("Label27")); // Label27Click: pagamentoMultiplo()
    connect(multiplo, &QPushButton::clicked, this, &TFrmAlugueis::pagamentoMultiplo);
    kg->addWidget(new QLabel(QStringLiteral("Código:"), chaveGrupo));
    kg->addWidget(m_chave);
    kg->addWidget(m_aguardando);
    kg->addStretch(1);
    kg->addWidget(multiplo);
    v->addWidget(chaveGrupo);
    auto* relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("Timer1"));
    connect(relogio, &QTimer::timeout, this, &TFrmAlugueis::animarAguardando);
    relogio->start(1000);

    // F3 and F4 on the grid and on every control of the form.
    m_grade->installEventFilter(this);
}

void TFrmAlugueis::carregarImovel()
{
    const auto imovel = alugueis::imovelDoTexto(m_imovel->text());
    if (!imovel) {
        dialogos().aviso(QStringLiteral("Informe o código do imóvel (um número inteiro)."));
        return;
    }
    try {
        const auto c = alugueis::sql::cabecalho(dmDados->banco(), *imovel);
        m_endereco->setText(c.endereco);
        m_proprietario->setText(c.proprietario);
        m_inquilino->setText(c.inquilino);
        m_linhas = alugueis::sql::alugueisDoImovel(dmDados->banco(), *imovel);
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível ler os aluguéis do imóvel.\n") + e.mensagem());
        return;
    }
    m_imovelCarregado = imovel;
    preencherGrade();
    calcular();
    QList<QDate> vencimentos;
    for (const auto& l : m_linhas)
        vencimentos << l.vencimento;
    if (const auto i = alugueis::linhaMesAtual(vencimentos, dmDados->agora().date()))
        m_grade->setCurrentCell(int(*i), 0);
}

void TFrmAlugueis::preencherGrade()
{
    double carencia = 0;
    try {
        carencia = dmDados->banco().valor(QStringLiteral("SELECT multa_dias FROM configuracoes")).toDouble();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    const QDate hoje = dmDados->agora().date();
    m_grade->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const auto& l = m_linhas[i];
        const auto s = alugueis::situacao(l.vencimento, l.dtPagamento, l.repasse, hoje, carencia);
        const auto cor = alugueis::cores(s, l.codigo);
        const QStringList textos = {l.mes,
                                    QString::number(l.ano),
                                    formato::moeda(l.pagar),
                                    moeda(l.pago),
                                    formato::data(l.vencimento),
                                    formato::data(l.dtPagamento),
                                    formato::data(l.dtRepasse),
                                    l.descricao,
                                    l.parcela,
                                    alugueis::legenda(s)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setForeground(QColor(cor.texto));
            item->setBackground(QColor(cor.fundo));
            if (c == 0)
                item->setData(Qt::UserRole, l.codigo);
            m_grade->setItem(i, c, item);
        }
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

void TFrmAlugueis::animarAguardando()
{
    m_pontos = (m_pontos + 1) % 4;
    m_aguardando->setText(QStringLiteral("Aguardando entrada") + QString(m_pontos, QLatin1Char('.')));
}

void TFrmAlugueis::pagarPelaChave()
{
    const QString chave = m_chave->text();
    m_chave->clear();
    const auto a = alugueis::escolherPelaChave(*dmDados, chave, m_imovelCarregado);
    if (!a)
        return;
    // The grid shows the property paid, on the rent paid.
    m_imovel->setText(QString::number(a->imovel));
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
    alugueis::pagamentoMultiplo(*dmDados, *m_imovelCarregado);
    carregarImovel();
}

bool TFrmAlugueis::teclaDoLivro(int tecla)
{
    if (tecla == Qt::Key_F3) {
        pagar();
        return true;
    }
    if (tecla == Qt::Key_F4) {
        repassar();
        return true;
    }
    return false;
}

bool TFrmAlugueis::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && teclaDoLivro(static_cast<QKeyEvent*>(evento)->key()))
        return true;
    return JanelaModulo::eventFilter(objeto, evento);
}

void TFrmAlugueis::keyPressEvent(QKeyEvent* evento)
{
    if (!teclaDoLivro(evento->key()))
        JanelaModulo::keyPressEvent(evento);
}

std::optional<qint64> TFrmAlugueis::aluguelAtual() const
{
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_linhas.size())
        return std::nullopt;
    return m_linhas[linha].codigo;
}

bool TFrmAlugueis::irPara(qint64 codigo)
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].codigo == codigo) {
            m_grade->setCurrentCell(i, 0);
            return true;
        }
    return false;
}

alugueis::ContextoLedger TFrmAlugueis::contexto()
{
    alugueis::ContextoLedger c;
    c.dataCaixa = m_dataCaixa->displayText();
    c.caixa = m_caixa->value();
    c.imprimir = [this](qint64 codigo, const QString& cheque) { aberturas::imprimirRecibo(this, codigo, cheque); };
    return c;
}

void TFrmAlugueis::pagar()
{
    const auto a = aluguelAtual();
    if (!a)
        return;
    const auto r = alugueis::registrarPagamento(*dmDados, *a, contexto());
    if (r.caixa)
        m_caixa->setValue(*r.caixa);
    carregarImovel();
    irPara(*a);
}

void TFrmAlugueis::repassar()
{
    const auto a = aluguelAtual();
    if (!a)
        return;
    const auto r = alugueis::registrarRepasse(*dmDados, *a, contexto());
    if (r.caixa)
        m_caixa->setValue(*r.caixa);
    carregarImovel();
    irPara(*a);
}

void TFrmAlugueis::estornar()
{
    const auto a = aluguelAtual();
    if (!a)
        return;
    alugueis::estornarPagamento(*dmDados, *a, contexto());
    carregarImovel();
    irPara(*a);
}
