/*
 * Lets the clerk adjust the rents of one property or the instalments of one lot, in two
 * independent halves of one group box. Controls feed slots: dates and status fill the property
 * list, a subdivision fills its blocks and a block fills its lots, and each "Reajustar" button
 * checks its inputs before calling the functions of namespace reajuste. Those return a Resultado,
 * whose failure text is shown with the inputs left in place. The constructor leaves the statuses
 * and subdivisions empty, so recarregarListas has to run before they can be chosen.
 */
#include "core/reajuste_grupo.h"

#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "core/painel_sql.h"
#include "core/reajuste.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/os/relogio.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const QString MensagemCampos = QStringLiteral("Informe todos os campos");

// The validator allows a leading minus, dots and up to four decimals after a comma, as in
// "-1.250,1234". It also lets an empty text or a lone "-" through; lerPercentual turns those away
// later.
QLineEdit* novoPercentual(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]{0,4})?")), e));
    return e;
}

ui::EditData* novaData(QWidget* pai)
{
    auto* e = new ui::EditData(pai);
    e->setMascara(QStringLiteral("99.99.9999"));
    return e;
}

// A combo of key and name rows of a select (first column the key).
void preencher(QComboBox* combo, db::Database& banco, const QString& sql, const QVariantList& valores = {})
{
    combo->clear();
    auto q = painel::sql::selecionar(banco, sql, valores);
    for (; !q->eof(); q->next())
        combo->addItem(q->field(1).asString(), q->field(0).value());
    // The first item added to an empty combo becomes current by itself; without this line the
    // clerk would seem to have chosen it.
    combo->setCurrentIndex(-1);
}

} // namespace

TGrupoReajuste::TGrupoReajuste(TdmDados& dm, QWidget* parent) : QGroupBox(QStringLiteral("Reajuste"), parent), m_dm(dm)
{
    auto* aluguel = new QGroupBox(QStringLiteral("Aluguel"), this);
    auto* fa = new QFormLayout(aluguel);
    m_contratosDe = novaData(aluguel);
    m_contratosAte = novaData(aluguel);
    auto* datas = new QHBoxLayout;
    datas->addWidget(m_contratosDe);
    datas->addWidget(new QLabel(QStringLiteral("a"), aluguel));
    datas->addWidget(m_contratosAte);
    fa->addRow(QStringLiteral("Contratos com vencimento entre"), datas);
    m_status = new QComboBox(aluguel);
    fa->addRow(QStringLiteral("Status"), m_status);
    m_percentualAluguel = novoPercentual(aluguel);
    auto* pa = new QHBoxLayout;
    pa->addWidget(m_percentualAluguel);
    pa->addWidget(new QLabel(QStringLiteral("%"), aluguel));
    fa->addRow(QStringLiteral("Porcentagem de reajuste"), pa);
    m_imovel = new QComboBox(aluguel);
    // A code may be typed that is not in the list. NoInsert keeps it from becoming an item, so it
    // has text but no item data.
    m_imovel->setEditable(true);
    m_imovel->setInsertPolicy(QComboBox::NoInsert);
    fa->addRow(QStringLiteral("Imóvel"), m_imovel);
    m_reajustarAluguel = new QPushButton(QStringLiteral("Reajustar"), aluguel);
    m_cancelarAluguel = new QPushButton(QStringLiteral("Cancelar"), aluguel);
    auto* ba = new QHBoxLayout;
    ba->addStretch();
    ba->addWidget(m_reajustarAluguel);
    ba->addWidget(m_cancelarAluguel);
    fa->addRow(ba);

    auto* lote = new QGroupBox(QStringLiteral("Lote"), this);
    auto* fl = new QFormLayout(lote);
    m_percentualLote = novoPercentual(lote);
    auto* pl = new QHBoxLayout;
    pl->addWidget(m_percentualLote);
    pl->addWidget(new QLabel(QStringLiteral("%"), lote));
    fl->addRow(QStringLiteral("Porcentagem de reajuste"), pl);
    m_loteamento = new QComboBox(lote);
    fl->addRow(QStringLiteral("Loteamento"), m_loteamento);
    m_quadra = new QComboBox(lote);
    fl->addRow(QStringLiteral("Quadra"), m_quadra);
    m_lote = new QComboBox(lote);
    fl->addRow(QStringLiteral("Lote"), m_lote);
    m_reajustarLote = new QPushButton(QStringLiteral("Reajustar"), lote);
    m_cancelarLote = new QPushButton(QStringLiteral("Cancelar"), lote);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(m_reajustarLote);
    bl->addWidget(m_cancelarLote);
    fl->addRow(bl);

    auto* l = new QHBoxLayout(this);
    l->addWidget(aluguel);
    l->addWidget(lote);

    // Every control by the name an error log line gives it.
    setObjectName(QStringLiteral("GroupBox2"));
    const std::pair<QWidget*, const char*> nomes[] = {
        {m_contratosDe, "MaskEdit1"}, // MaskEdit1Exit (also for MaskEdit2 and DBLookupComboBox4): listarImoveis()
        {m_contratosAte, "MaskEdit2"},
        {m_status, "DBLookupComboBox4"},
        {m_percentualAluguel, "CurrencyEdit1"},
        {m_imovel, "ComboBox1"},
        {m_reajustarAluguel, "Button2"}, // Button2Click: reajustarAluguel()
        {m_cancelarAluguel, "Button3"},  // Button3Click: cancelarAluguel()
        {m_percentualLote, "CurrencyEdit2"},
        {m_loteamento, "DBLookupComboBox1"}, // DBLookupComboBox1Click: escolherLoteamento()
        {m_quadra, "DBLookupComboBox2"},     // DBLookupComboBox2Click: escolherQuadra()
        {m_lote, "DBLookupComboBox3"},       // the lot chosen is the combo's current item
        {m_reajustarLote, "Button5"},        // Button5Click: reajustarLote()
        {m_cancelarLote, "Button4"},         // Button4Click: cancelarLote()
    };
    for (const auto& [w, nome] : nomes)
        w->setObjectName(QString::fromLatin1(nome));

    // editingFinished can come when a date loses the focus or Enter is pressed, often before the
    // other fields are filled; listarImoveis then returns without a message.
    connect(m_contratosDe, &QLineEdit::editingFinished, this, &TGrupoReajuste::listarImoveis);
    connect(m_contratosAte, &QLineEdit::editingFinished, this, &TGrupoReajuste::listarImoveis);
    // activated is sent for a choice by the user, not for setCurrentIndex or clear, so refilling a
    // combo in code starts none of these slots.
    connect(m_status, &QComboBox::activated, this, &TGrupoReajuste::listarImoveis);
    connect(m_reajustarAluguel, &QPushButton::clicked, this, &TGrupoReajuste::reajustarAluguel);
    connect(m_cancelarAluguel, &QPushButton::clicked, this, &TGrupoReajuste::cancelarAluguel);
    connect(m_loteamento, &QComboBox::activated, this, &TGrupoReajuste::escolherLoteamento);
    connect(m_quadra, &QComboBox::activated, this, &TGrupoReajuste::escolherQuadra);
    connect(m_reajustarLote, &QPushButton::clicked, this, &TGrupoReajuste::reajustarLote);
    connect(m_cancelarLote, &QPushButton::clicked, this, &TGrupoReajuste::cancelarLote);

    limparLote();
    // Hidden explicitly, so that showing the parent window doesn't bring the group up with it.
    hide();
}

QDate TGrupoReajuste::hoje() const
{
    return relogio::hoje();
}

void TGrupoReajuste::definirImoveis(const QList<int>& codigos)
{
    m_imovel->clear();
    for (int c : codigos)
        m_imovel->addItem(QString::number(c), c);
    // With no current item the edit text is empty too, and reajustarAluguel refuses it until a
    // code is picked or typed.
    m_imovel->setCurrentIndex(-1);
}

void TGrupoReajuste::recarregarListas()
{
    try {
        preencher(m_status, m_dm.banco(), QStringLiteral("SELECT codigo, status FROM status ORDER BY status, codigo"));
        preencher(m_loteamento, m_dm.banco(),
                  QStringLiteral("SELECT codigo, loteamento FROM loteamento ORDER BY nivo_dobra(loteamento), codigo"));
    } catch (const db::Erro&) {
        // The lists stay as they were; the adjustments say what is missing.
    }
    // Done whether or not the queries succeeded: blocks and lots belong to a subdivision choice
    // that no longer holds.
    limparLote();
}

void TGrupoReajuste::listarImoveis()
{
    if (m_contratosDe->vazia() || m_contratosAte->vazia() || m_status->currentIndex() < 0)
        return;
    const QDate de = m_contratosDe->data();
    const QDate ate = m_contratosAte->data();
    if (!de.isValid() || !ate.isValid()) {
        dialogos().erro(QStringLiteral("Parâmetros informados estão incorretos"));
        return;
    }
    try {
        // The whole list is read before the combo is touched, so a failed query leaves the former
        // codes in it.
        const QList<int> codigos = reajuste::imoveisPorFim(m_dm.banco(), de, ate, m_status->currentData().toInt());
        definirImoveis(codigos);
    } catch (const db::Erro&) {
        dialogos().erro(QStringLiteral("Parâmetros informados estão incorretos"));
    }
}

void TGrupoReajuste::reajustarAluguel()
{
    const auto percentual = reajuste::lerPercentual(m_percentualAluguel->text());
    bool ok = false;
    // Taken from the text and not from the item data, because a typed code has no item.
    // Surrounding blanks are dropped; "12a" or an empty text leaves ok false.
    const int imovel = m_imovel->currentText().trimmed().toInt(&ok);
    if (!percentual || !ok) {
        dialogos().aviso(MensagemCampos);
        return;
    }
    const reajuste::Resultado r = reajuste::reajustarAlugueis(m_dm, imovel, *percentual, hoje());
    if (!r.ok) {
        dialogos().erro(r.erro);
        return;
    }
    dialogos().informacao(QStringLiteral("Índice atualizado com sucesso"));
    dialogos().informacao(QStringLiteral("IMPORTANTE\nO Aviso de reajuste será mantido por mais alguns dias, "
                                         "sumindo automaticamente após o período"));
    cancelarAluguel();
}

// Hides and nothing more: the dates, status, percentage and property keep their values for the
// next time the group is shown, and painelDesatualizado is not sent.
void TGrupoReajuste::cancelarAluguel()
{
    hide();
}

void TGrupoReajuste::limparLote()
{
    // Setting the index in code does not send activated, so escolherLoteamento isn't run and the
    // two dependent combos have to be emptied here. The subdivision list itself and the percentage
    // are kept.
    m_loteamento->setCurrentIndex(-1);
    m_quadra->clear();
    m_lote->clear();
    m_quadra->setEnabled(false);
    m_lote->setEnabled(false);
}

void TGrupoReajuste::escolherLoteamento()
{
    // Emptied before anything else, so a block or lot of the former subdivision can't be adjusted
    // under the new one.
    m_quadra->clear();
    m_lote->clear();
    m_lote->setEnabled(false);
    if (m_loteamento->currentIndex() < 0)
        return;
    try {
        // Only notices still open are asked for, and DISTINCT lists a block once however many of
        // its lots have one.
        auto q = painel::sql::selecionar(m_dm.banco(),
                                         QStringLiteral("SELECT DISTINCT quadra FROM reajuste WHERE loteamento = ? "
                                                        "AND reajuste = ? ORDER BY quadra"),
                                         {m_loteamento->currentData().toInt(), false});
        for (; !q->eof(); q->next()) {
            const QString quadra = q->field(0).asString();
            m_quadra->addItem(quadra, quadra);
        }
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Reajuste em grupo: quadras do loteamento"), e);
    }
    m_quadra->setCurrentIndex(-1);
    m_quadra->setEnabled(true);
}

void TGrupoReajuste::escolherQuadra()
{
    m_lote->clear();
    if (m_loteamento->currentIndex() < 0 || m_quadra->currentIndex() < 0)
        return;
    try {
        // The block condition is the same as in the update of reajuste::reajustarLote, so the
        // block that finds notices here finds them again when they are to be marked.
        auto q =
            painel::sql::selecionar(m_dm.banco(),
                                    QStringLiteral("SELECT DISTINCT lote FROM reajuste WHERE loteamento = ? "
                                                   "AND COALESCE(quadra, '') = ? AND reajuste = ? ORDER BY lote"),
                                    {m_loteamento->currentData().toInt(), m_quadra->currentData().toString(), false});
        for (; !q->eof(); q->next()) {
            const int lote = painel::sql::inteiro(q->field(0));
            m_lote->addItem(QString::number(lote), lote);
        }
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Reajuste em grupo: lotes da quadra"), e);
    }
    m_lote->setCurrentIndex(-1);
    m_lote->setEnabled(true);
}

void TGrupoReajuste::reajustarLote()
{
    const auto percentual = reajuste::lerPercentual(m_percentualLote->text());
    // A combo without a current item would hand on 0 or an empty text as if it had been chosen, so
    // all three are checked first.
    if (!percentual || m_loteamento->currentIndex() < 0 || m_quadra->currentIndex() < 0 || m_lote->currentIndex() < 0) {
        dialogos().aviso(MensagemCampos);
        return;
    }
    const reajuste::Resultado r =
        reajuste::reajustarLote(m_dm, m_loteamento->currentData().toInt(), m_quadra->currentData().toString(),
                                m_lote->currentData().toInt(), *percentual);
    if (!r.ok) {
        dialogos().erro(r.erro);
        return;
    }
    dialogos().informacao(QStringLiteral("Índice atualizado com sucesso"));
    // The notices just marked must leave the panel, and the signal sent by cancelarLote asks for
    // that.
    cancelarLote();
}

void TGrupoReajuste::cancelarLote()
{
    hide();
    limparLote();
    // Sent last, so a directly connected slot finds the group hidden and the lot half cleared.
    emit painelDesatualizado();
}
