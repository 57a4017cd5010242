#include "rentals/imoveis/financiamento.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/navegador.h"
#include "rentals/imoveis/financiamento_regras.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace F = campos::financiamento;

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QString col(const char* c)
{
    return QString::fromLatin1(c);
}

} // namespace

TFinanciamentoImovel::TFinanciamentoImovel(QWidget* pai)
    : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblFinanciamento))
{
    auto* v = new QVBoxLayout(this);
    auto* modelo = new ui::ModeloGrade(*m_ds, this);
    ui::ColunaGrade pago(col(F::Pago), QStringLiteral("Pago"), 60);
    pago.booleano = ui::ColunaGrade::Booleano::Texto;
    pago.opcoes = {QStringLiteral("Sim"), QStringLiteral("Não")};
    ui::ColunaGrade entrada(col(F::Entrada), QStringLiteral("Entrada"), 60);
    entrada.booleano = ui::ColunaGrade::Booleano::Texto;
    entrada.opcoes = {QStringLiteral("Sim"), QStringLiteral("Não")};
    modelo->setColunas({{col(F::Parcela), QStringLiteral("Parcela"), 90},
                        {col(F::Valor), QStringLiteral("Valor"), 110},
                        {col(F::Vencimento), QStringLiteral("Vencimento"), 90},
                        pago,
                        entrada});
    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("DBGrid5"));
    m_grade->setModelo(modelo);
    v->addWidget(m_grade, 1);

    auto* linha = new QHBoxLayout;
    m_navegador = new ui::Navegador(*m_ds, this);
    m_navegador->setObjectName(QStringLiteral("DBNavigator2")); // DBNavigator2BeforeAction
    m_navegador->setConfirmarExclusao(QStringLiteral("Confirma a exclusão deste registro?"));
    linha->addWidget(m_navegador);
    linha->addStretch(1);
    m_excluirTodos = botao(QStringLiteral("Excluir todos os registros"), "Label135", this); // Label135Click
    m_excluirTodos->setFlat(true);
    linha->addWidget(m_excluirTodos);
    v->addLayout(linha);

    auto* botoes = new QHBoxLayout;
    m_gerar = botao(QStringLiteral("Gerar"), "Button8", this);                     // Button8Click
    m_pagar = botao(QStringLiteral("Pagar"), "Button9", this);                     // Button9Click
    m_amortizar = botao(QStringLiteral("Amortizar"), "Button10", this);            // Button10Click
    m_reajustar = botao(QStringLiteral("Reajustar"), "Button11", this);            // Button11Click
    m_reajustarTodos = botao(QStringLiteral("Reajustar Todos"), "Button12", this); // Button12Click
    for (QPushButton* b : {m_gerar, m_pagar, m_amortizar, m_reajustar, m_reajustarTodos})
        botoes->addWidget(b);
    botoes->addStretch(1);
    v->addLayout(botoes);

    connect(m_gerar, &QPushButton::clicked, this, &TFinanciamentoImovel::gerar);
    connect(m_pagar, &QPushButton::clicked, this, &TFinanciamentoImovel::pagar);
    connect(m_amortizar, &QPushButton::clicked, this, &TFinanciamentoImovel::amortizar);
    connect(m_reajustar, &QPushButton::clicked, this, &TFinanciamentoImovel::reajustar);
    connect(m_reajustarTodos, &QPushButton::clicked, this, &TFinanciamentoImovel::reajustarTodos);
    connect(m_excluirTodos, &QPushButton::clicked, this, &TFinanciamentoImovel::excluirTodos);
    // A row typed in the grid belongs to the property shown.
    connect(&tabela(), &db::Table::estadoMudou, this, &TFinanciamentoImovel::preencherNovaLinha);
    if (!tabela().active())
        tabela().open();
    restringir();
}

TFinanciamentoImovel::~TFinanciamentoImovel()
{
    try {
        db::Table& t = tabela();
        if (t.active()) {
            if (t.state() != db::Estado::Navegacao)
                t.cancel();
            t.limparFiltro();
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

db::Table& TFinanciamentoImovel::tabela() const
{
    return m_ds->tabela();
}

void TFinanciamentoImovel::mostrarImovel(int codigo)
{
    if (codigo == m_imovel && tabela().filtered())
        return;
    m_imovel = codigo;
    restringir();
}

void TFinanciamentoImovel::restringir()
{
    db::Table& t = tabela();
    try {
        if (t.state() != db::Estado::Navegacao && t.state() != db::Estado::Inativo)
            t.cancel();
        t.setFiltro(db::Filtro::igual(col(F::Imovel), m_imovel));
        t.refresh();
        t.first();
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível ler o financiamento do imóvel.\n") + e.mensagem());
    }
    const bool temImovel = m_imovel > 0;
    for (QPushButton* b : {m_gerar, m_pagar, m_amortizar, m_reajustar, m_excluirTodos})
        b->setEnabled(temImovel);
}

void TFinanciamentoImovel::preencherNovaLinha()
{
    db::Table& t = tabela();
    if (t.state() != db::Estado::Insercao || !t.campo(F::Imovel).isNull())
        return;
    t.campo(F::Imovel).setValue(m_imovel);
    t.campo(F::Pago).setAsBoolean(false);
    t.campo(F::Entrada).setAsBoolean(false);
}

bool TFinanciamentoImovel::terminarEdicao()
{
    db::Table& t = tabela();
    if (t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao)
        return t.post();
    return true;
}

void TFinanciamentoImovel::gerar()
{
    if (!terminarEdicao())
        return;
    financiamento::gerar(*dmDados, m_imovel);
    restringir();
}

void TFinanciamentoImovel::pagar()
{
    if (!terminarEdicao())
        return;
    db::Table& t = tabela();
    if (t.isEmpty()) {
        dialogos().informacao(QStringLiteral("Selecione a parcela a ser paga"));
        return;
    }
    const qint64 codigo = t.campo(F::Codigo).value().toLongLong();
    const db::Marcador linha = t.bookmark();
    financiamento::pagar(*dmDados, m_imovel, codigo);
    restringir();
    t.gotoBookmark(linha);
}

void TFinanciamentoImovel::amortizar()
{
    if (!terminarEdicao())
        return;
    financiamento::amortizar(*dmDados, m_imovel);
    restringir();
}

void TFinanciamentoImovel::reajustar()
{
    if (!terminarEdicao())
        return;
    financiamento::reajustar(*dmDados, m_imovel);
    restringir();
}

void TFinanciamentoImovel::reajustarTodos()
{
    if (!terminarEdicao())
        return;
    financiamento::reajustarTodos(*dmDados);
    restringir();
}

void TFinanciamentoImovel::excluirTodos()
{
    if (!terminarEdicao())
        return;
    financiamento::excluirTodos(*dmDados, m_imovel);
    restringir();
}
