/*
 * Lists the stored receipts, filters them by name, deletes them and prints them. The form works on
 * the data module's TblRecibo through m_ds, and its actions apply to that table's current record,
 * so each filter change is followed by a move to the first row. Printing ends in the free function
 * imprimirRecibo, which needs no form: it reads the receipt by code, asks for the date, builds the
 * report and sends it.
 */
#include "rentals/recibos/recibo.h"

#include "core/logotipo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/recibos/recibos_regras.h"
#include "rentals/recibos/recibos_relatorios.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Handed to m_ultima together with the form in the constructor; nothing else here assigns it.
TFrmRecibo* FrmRecibo = nullptr;

namespace R = campos::Recibo;

TFrmRecibo::TFrmRecibo(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmRecibo"), QStringLiteral("Recibo"), QSize(760, 540)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblRecibo)), m_ultima(this, FrmRecibo)
{
    auto* v = new QVBoxLayout(this);
    auto* filtro = new QGroupBox(QStringLiteral("Filtrar por nome de cliente"), this);
    auto* hf = new QHBoxLayout(filtro);
    m_nome = new ui::ComboLookup(filtro);
    m_nome->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The name is both key and text, because filtrar compares the key with the name written in the
    // receipt and not with a client code.
    m_nome->setLista(*dmDados->TblCliente, QString::fromLatin1(campos::Clientes::Nome),
                     QString::fromLatin1(campos::Clientes::Nome));
    hf->addWidget(m_nome, 1);
    m_filtrar = new QPushButton(QStringLiteral("Filtrar"), filtro);
    m_filtrar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: filtrar()
    m_limpar = new QPushButton(QStringLiteral("Limpar"), filtro);
    m_limpar->setObjectName(QStringLiteral("SpeedButton2")); // SpeedButton2Click: limparFiltro()
    hf->addWidget(m_filtrar);
    hf->addWidget(m_limpar);
    v->addWidget(filtro);

    v->addWidget(new QLabel(QStringLiteral("Reimpressão de Recibo"), this));
    m_lista = ui::novaGrade(*m_ds,
                            {{QString::fromLatin1(R::Codigo), QStringLiteral("Recibo"), 70},
                             {QString::fromLatin1(R::Data), QStringLiteral("Data"), 90},
                             {QString::fromLatin1(R::Nome), QStringLiteral("Nome"), 300},
                             {QString::fromLatin1(R::Total), QStringLiteral("Total"), 100}},
                            this);
    m_lista->setObjectName(QStringLiteral("DBLookupListBox1"));
    // Receipts are not edited in place: this form prints or deletes them.
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(m_lista, 1);

    auto* botoes = new QHBoxLayout;
    auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    m_imprimir = botao(QStringLiteral("Imprimir"), "Image7");           // Image7Click: imprimir()
    m_excluir = botao(QStringLiteral("Excluir"), "Button1");            // Button1Click: excluir()
    m_excluirTodos = botao(QStringLiteral("Excluir Todos"), "Button2"); // Button2Click: excluirTodos()
    botoes->addStretch(1);
    m_sair = botao(QStringLiteral("Sair"), "Image6"); // Image6Click: close()
    v->addLayout(botoes);

    connect(m_filtrar, &QPushButton::clicked, this, &TFrmRecibo::filtrar);
    connect(m_limpar, &QPushButton::clicked, this, &TFrmRecibo::limparFiltro);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmRecibo::imprimir);
    connect(m_excluir, &QPushButton::clicked, this, &TFrmRecibo::excluir);
    connect(m_excluirTodos, &QPushButton::clicked, this, &TFrmRecibo::excluirTodos);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
    // The table belongs to the data module and may already be open, in which case it is left as it
    // stands.
    if (!m_ds->tabela().active())
        m_ds->tabela().open();
}

// The grid is a child widget, so Qt would otherwise destroy it in the base class destructor, after
// the member m_ds is gone. Deleting it here also takes it off the parent's list of children, so it
// is not deleted twice.
TFrmRecibo::~TFrmRecibo()
{
    // The grid reads the data source: it goes before the source does.
    delete m_lista;
}

void TFrmRecibo::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    // A spontaneous event comes from the window system, as when a minimised window is restored,
    // and keeps the flag. A show made by the program clears it, so a caller has to set
    // ReciboComCheque after showing the form.
    if (!evento->spontaneous())
        ReciboComCheque = false;
}

void TFrmRecibo::filtrar()
{
    const QString nome = m_nome->valorChave().toString();
    try {
        m_ds->tabela().setFiltro(db::Filtro::igual(QString::fromLatin1(R::Nome), nome));
        // imprimir and excluir act on the current record, so the cursor is put on a row of the
        // filtered set.
        m_ds->tabela().first();
    } catch (const db::Erro&) {
        // A filter that cannot be applied leaves the list as it was.
    }
}

void TFrmRecibo::limparFiltro()
{
    // The filter lives in the table; emptying the combo alone would leave the list filtered.
    m_ds->tabela().limparFiltro();
    m_ds->tabela().first();
    m_nome->setValorChave({});
}

bool TFrmRecibo::imprimir()
{
    db::Table& t = m_ds->tabela();
    // This also covers a filter that matches no receipt: there is no record to take a code from.
    if (t.isEmpty())
        return false;
    const bool comCheque = ReciboComCheque;
    // The sentence is passed even when the flag is off; montarRecibo then leaves it out, so text
    // kept from an earlier cheque is not printed.
    return imprimirRecibo(this, t.campo(QString::fromLatin1(R::Codigo)).asLargeInt(), comCheque, cheque);
}

void TFrmRecibo::excluir()
{
    db::Table& t = m_ds->tabela();
    // The empty list is tested first, so the question is not asked when there is nothing to
    // delete.
    if (t.isEmpty() || !dialogos().simNao(QStringLiteral("Deseja excluir este registro?")))
        return;
    try {
        t.remove();
    } catch (const db::Erro&) {
        // A receipt that cannot be deleted stays; the list shows it.
    }
}

void TFrmRecibo::excluirTodos()
{
    dialogos().erro(QStringLiteral("CUIDADO: operação sem volta"));
    dialogos().informacao(
        QStringLiteral("Esta operação exclui todos os recibos, independente do filtro aplicado!!!!!"));
    if (!dialogos().simNao(QStringLiteral("Deseja excluir todos os registros?")))
        return;
    // The DELETE goes straight to the database, past the table object and its filter, so the
    // refresh below is needed for the list to follow. In read-only mode excluirTodos returns false
    // and no row is touched.
    ui::executarAcao([&] { return recibos::excluirTodos(m_ds->tabela().banco(), SomenteLeitura); });
    m_ds->tabela().refresh();
}

// The receipt is built twice: first with empty options, just to learn its date for the question,
// then with the confirmed date and the cheque sentence. A code that does not exist throws in the
// first build, before the clerk is asked anything.
bool imprimirRecibo(QWidget* pai, qint64 codigo, bool comCheque, const QString& cheque)
{
    return ui::executarAcao([&] {
        db::Database& banco = dmDados->banco();
        const QString padrao =
            recibos::dataPadrao(recibos::montarRecibo(banco, codigo, {}).data, dmDados->agora().date());
        // The answer is printed as typed; cancelling keeps the date offered.
        const QString local =
            dialogos()
                .entrada(QStringLiteral("Nivo Profissional"), QStringLiteral("Confirme a data do recibo"), padrao)
                .value_or(padrao);
        const recibos::ReciboImpresso impresso = recibos::montarRecibo(banco, codigo, {comCheque, cheque, local});
        // montarRecibo has already tried the agency's present name, so a blank one here means
        // there is none on record. The notice does not stop the print.
        if (impresso.deProprietario && impresso.nome.trimmed().isEmpty())
            dialogos().aviso(QStringLiteral("O nome da imobiliária não está cadastrado: o recibo do proprietário sai "
                                            "sem o nome de quem paga. Cadastre-o em Ferramentas > Configurações, "
                                            "botão \"Dados da Imobiliária\", e imprima o recibo de novo."));
        auto rel = recibos::relatorioRecibo(impresso, logotipo::dadosEmpresa(banco), dmDados->agora());
        // The destination is asked for after the report is built, so a failure in building comes
        // before that question. The code names the PDF: receipt 87 gives "Recibo 87.pdf".
        return rel->enviar(dialogos().destinoImpressao(QStringLiteral("Recibo")), pai,
                           QStringLiteral("Recibo %1.pdf").arg(codigo));
    });
}
