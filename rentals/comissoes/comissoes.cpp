/*
 * Shows the commissions in an editable grid and lets the clerk split, pay, filter and print them.
 * Grid, buttons and reports all work on one table, dmDados->TblComissao, reached through m_ds, so
 * an edit or a filter made by one action is there for the next. Splitting, paying, the filter's
 * text and the report's rows are left to functions in the comissoes namespace; the methods here
 * gather the input and call them. Closing the window cancels a pending edit and removes the
 * filter, as the table belongs to the data module and outlives the window.
 */
#include "rentals/comissoes/comissoes.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/acoes_livro.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/comissoes/comissoes_relatorios.h"
#include "rentals/comissoes/escolhecaixa.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmComissoes* FrmComissoes = nullptr;

namespace {

namespace C = campos::Comissao;

// Returns the first column of each row as text. On a database error the rows read so far are
// returned, so a combo may come out short or empty but the window still opens.
QStringList textos(const QString& sql)
{
    QStringList r;
    try {
        db::Query q(dmDados->banco(), sql);
        q.open();
        for (; !q.eof(); q.next())
            r << q.field(0).asString();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    return r;
}

} // namespace

TFrmComissoes::TFrmComissoes(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmComissoes"), QStringLiteral("Controle de Comissões"), QSize(900, 600)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblComissao)), m_ultima(this, FrmComissoes)
{
    // The table is shared, so it may already be open; it is opened before montar() builds the grid
    // on it.
    if (!dmDados->TblComissao->active())
        dmDados->TblComissao->open();
    // How pagar() asks for the cash box. It is kept as a function so that the payment rule
    // receives the question without depending on the dialog.
    m_escolher = [this] { return TFrmEscolheCaixa::perguntar(this); };
    montar();
    // The help shown for this screen.
    try {
        db::Table& ajuda = *dmDados->TblAjuda;
        if (!ajuda.active())
            ajuda.open();
        ajuda.locate(QString::fromLatin1(campos::Ajuda::Codigo), 20);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

TFrmComissoes::~TFrmComissoes() = default;

void TFrmComissoes::montar()
{
    // FormShow: the brokers, the properties, both dates today.
    m_corretores = textos(QStringLiteral("SELECT corretor FROM corretores ORDER BY codigo"));
    const QStringList imoveis = textos(QStringLiteral("SELECT codigo FROM imoveis ORDER BY codigo"));
    const QDate hoje = dmDados->agora().date();

    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // Makes a button owned by dono, places it in l and connects it to a slot of this window. The
    // layout and the owner are passed apart because the filter's buttons belong to the group box,
    // not to the window.
    auto botao = [&](QLayout* l, QWidget* dono, const char* legenda, const char* nome, void (TFrmComissoes::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), dono);
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, slot);
        l->addWidget(b);
    };
    botao(barra, this, "Novo", "Image11", &TFrmComissoes::novo);
    botao(barra, this, "Salvar", "Image1", &TFrmComissoes::salvar);
    botao(barra, this, "Cancelar", "Image2", &TFrmComissoes::cancelar);
    botao(barra, this, "Excluir", "Image3", &TFrmComissoes::excluir);
    botao(barra, this, "Atualizar", "Image4", &TFrmComissoes::atualizar);
    botao(barra, this, "Visualizar", "Image5", &TFrmComissoes::visualizar);
    botao(barra, this, "Imprimir", "Image8", &TFrmComissoes::imprimir);
    botao(barra, this, "Sair", "Image6", &TFrmComissoes::sair);
    barra->addStretch(1);
    v->addLayout(barra);

    auto* meio = new QHBoxLayout;
    auto* quadro = new QGroupBox(QStringLiteral("Quadro de Comissões"), this);
    auto* q = new QVBoxLayout(quadro);
    QList<ui::ColunaGrade> colunas{{QString::fromLatin1(C::Corretor), QStringLiteral("Corretor"), 260},
                                   {QString::fromLatin1(C::Valor), QStringLiteral("Valor"), 100},
                                   {QString::fromLatin1(C::Data), QStringLiteral("Data"), 90},
                                   {QString::fromLatin1(C::Imovel), QStringLiteral("Imóvel"), 70}};
    // Index 0 is the Corretor column in the list above; moving the columns means changing this
    // index as well.
    colunas[0].opcoes = m_corretores;
    m_grade = ui::novaGrade(*m_ds, colunas, quadro);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    q->addWidget(m_grade);
    meio->addWidget(quadro, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("%"), this));
    m_percentual = new QLineEdit(this);
    m_percentual->setObjectName(QStringLiteral("CurrencyEdit1"));
    // Four characters are enough for "100" or "12,5".
    m_percentual->setMaxLength(4);
    m_percentual->setMaximumWidth(80);
    lado->addWidget(m_percentual);
    botao(lado, this, "Dividir Comissão", "Button2", &TFrmComissoes::dividir);
    botao(lado, this, "Comissão Paga", "Button1", &TFrmComissoes::pagar);
    lado->addStretch(1);
    meio->addLayout(lado);
    v->addLayout(meio, 1);

    auto* filtro = new QGroupBox(QStringLiteral("Filtrar Comissões"), this);
    auto* g = new QGridLayout(filtro);
    // Both dates start as today, but they are just the boxes' first values: no filter is set until
    // filtrar() runs.
    auto data = [&](const char* nome) {
        auto* d = new QDateEdit(hoje, filtro);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    g->addWidget(new QLabel(QStringLiteral("De"), filtro), 0, 0);
    m_de = data("DateTimePicker1");
    g->addWidget(m_de, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), filtro), 0, 2);
    m_ate = data("DateTimePicker2");
    g->addWidget(m_ate, 0, 3);
    // Starts the combo with a blank entry that stands for no choice, so the real entries begin at
    // index 1. filtrar() and limpar() rely on this.
    auto combo = [&](const char* nome, const QStringList& itens) {
        auto* c = new QComboBox(filtro);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItem(QString());
        c->addItems(itens);
        return c;
    };
    g->addWidget(new QLabel(QStringLiteral("Paga"), filtro), 1, 0);
    m_paga = combo("ComboBox1", {QStringLiteral("Sim"), QStringLiteral("Não")});
    g->addWidget(m_paga, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Corretor"), filtro), 1, 2);
    m_corretor = combo("ComboBox2", m_corretores);
    g->addWidget(m_corretor, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Imóvel"), filtro), 1, 4);
    m_imovel = combo("ComboBox3", imoveis);
    g->addWidget(m_imovel, 1, 5);
    auto* bf = new QHBoxLayout;
    botao(bf, filtro, "Filtrar", "Button3", &TFrmComissoes::filtrar);
    botao(bf, filtro, "Limpar", "Button4", &TFrmComissoes::limpar);
    g->addLayout(bf, 0, 4, 1, 2);
    v->addWidget(filtro);
}

// Closing with a row still being edited drops that edit without asking. A database error here is
// logged and the close goes on.
void TFrmComissoes::closeEvent(QCloseEvent* evento)
{
    try {
        // The edit is cancelled first, so that the filter is not changed while a row is half
        // typed.
        if (m_ds->editando())
            m_ds->tabela().cancel();
        m_ds->tabela().limparFiltro();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    JanelaModulo::closeEvent(evento);
}

// Only starts a new row; nothing is stored until the row is posted, and cancelar() or closing the
// window drops it.
void TFrmComissoes::novo()
{
    try {
        m_ds->tabela().insert();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmComissoes::salvar()
{
    try {
        // The order matters: the cell being typed goes into the record first, then the other bound
        // controls, and only then is there something to post. If either of the first two steps
        // refuses, post() is not reached; with no edit under way nothing happens.
        if (m_grade->confirmarCelula() && m_ds->gravarControles() && m_ds->editando())
            m_ds->tabela().post();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmComissoes::cancelar()
{
    livro::cancelar(m_ds->tabela());
}

void TFrmComissoes::excluir()
{
    livro::excluir(m_ds->tabela(), QStringLiteral("Deseja realmente excluir este registro?"));
}

void TFrmComissoes::atualizar()
{
    try {
        m_ds->tabela().refresh();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmComissoes::sair()
{
    close();
}

void TFrmComissoes::dividir()
{
    // Takes in the cell still being typed, so that the split works on the amount the clerk sees in
    // the grid.
    m_grade->confirmarCelula();
    comissoes::dividir(m_ds->tabela(), comissoes::lerPercentual(m_percentual->text()));
}

void TFrmComissoes::pagar()
{
    // As in dividir(), a value still in the cell editor must reach the table before the payment
    // reads it.
    m_grade->confirmarCelula();
    comissoes::pagar(*dmDados, m_ds->tabela(), m_escolher);
}

// Gathers the boxes into a FiltroComissoes and replaces the table's filter with the text made from
// it. Both dates are passed each time, while a blank combo adds no choice of its own.
void TFrmComissoes::filtrar()
{
    comissoes::FiltroComissoes f;
    f.de = m_de->date();
    f.ate = m_ate->date();
    // Index 1 is "Sim" and 2 is "Não"; index 0, the blank entry, leaves paga as the structure
    // created it.
    if (m_paga->currentIndex() == 1)
        f.paga = true;
    else if (m_paga->currentIndex() == 2)
        f.paga = false;
    f.corretor = m_corretor->currentText();
    bool ok = false;
    // The blank entry is not a number, so ok turns false and no property is set; "12" sets
    // property 12.
    const int imovel = m_imovel->currentText().toInt(&ok);
    if (ok)
        f.imovel = imovel;
    ui::executarAcao([&] {
        m_ds->tabela().setFiltro(comissoes::filtroComissoes(f));
        return true;
    });
}

// Removes the table's filter and sets the three combos back to blank. The dates stay as the clerk
// left them, ready for another filtrar().
void TFrmComissoes::limpar()
{
    ui::executarAcao([&] {
        m_ds->tabela().limparFiltro();
        return true;
    });
    m_paga->setCurrentIndex(0);
    m_corretor->setCurrentIndex(0);
    m_imovel->setCurrentIndex(0);
}

void TFrmComissoes::relatorio(bool visualizar)
{
    // Declared outside the try so that only reading the rows and building the report are covered
    // by the catch. Both early returns leave before r is used, so enviar() is never called on an
    // empty pointer.
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        const auto linhas = comissoes::linhasComissoes(m_ds->tabela());
        if (linhas.isEmpty()) {
            dialogos().informacao(QStringLiteral("Sem registros para o período"));
            return;
        }
        r = comissoes::relatorioComissoes(caixa::dadosEmpresa(dmDados->banco()), linhas, dmDados->agora());
    } catch (const db::Erro&) {
        dialogos().informacao(QStringLiteral("Sem registros para o período"));
        return;
    }
    // One report serves both buttons; only the destination differs, the preview for visualizar()
    // and the printer for imprimir().
    r->enviar(visualizar ? DestinoImpressao::Visualizar : DestinoImpressao::Imprimir, this);
}

void TFrmComissoes::visualizar()
{
    relatorio(true);
}

void TFrmComissoes::imprimir()
{
    relatorio(false);
}
