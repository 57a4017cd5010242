#include "core/reajuste_grupo.h"

#include "modelo/dm.h"
#include "core/painel_sql.h"
#include "core/reajuste.h"
#include "modelo/log_erros.h"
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
    combo->setCurrentIndex(-1);
}

} // namespace

TGrupoReajuste::TGrupoReajuste(TdmDados& dm, QWidget* parent) : QGroupBox(QStringLiteral("Reajuste"), parent), m_dm(dm)
{
    auto* aluguel = new QGroupBox(QStringLiteral("Aluguel"), this);
    auto* fa = new QFormLayout(aluguel);
    MaskEdit1 = novaData(aluguel);
    MaskEdit2 = novaData(aluguel);
    auto* datas = new QHBoxLayout;
    datas->addWidget(MaskEdit1);
    datas->addWidget(new QLabel(QStringLiteral("a"), aluguel));
    datas->addWidget(MaskEdit2);
    fa->addRow(QStringLiteral("Contratos com vencimento entre"), datas);
    DBLookupComboBox4 = new QComboBox(aluguel);
    fa->addRow(QStringLiteral("Status"), DBLookupComboBox4);
    CurrencyEdit1 = novoPercentual(aluguel);
    auto* pa = new QHBoxLayout;
    pa->addWidget(CurrencyEdit1);
    pa->addWidget(new QLabel(QStringLiteral("%"), aluguel));
    fa->addRow(QStringLiteral("Porcentagem de reajuste"), pa);
    ComboBox1 = new QComboBox(aluguel);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    fa->addRow(QStringLiteral("Imóvel"), ComboBox1);
    Button2 = new QPushButton(QStringLiteral("Reajustar"), aluguel);
    Button3 = new QPushButton(QStringLiteral("Cancelar"), aluguel);
    auto* ba = new QHBoxLayout;
    ba->addStretch();
    ba->addWidget(Button2);
    ba->addWidget(Button3);
    fa->addRow(ba);

    auto* lote = new QGroupBox(QStringLiteral("Lote"), this);
    auto* fl = new QFormLayout(lote);
    CurrencyEdit2 = novoPercentual(lote);
    auto* pl = new QHBoxLayout;
    pl->addWidget(CurrencyEdit2);
    pl->addWidget(new QLabel(QStringLiteral("%"), lote));
    fl->addRow(QStringLiteral("Porcentagem de reajuste"), pl);
    DBLookupComboBox1 = new QComboBox(lote);
    fl->addRow(QStringLiteral("Loteamento"), DBLookupComboBox1);
    DBLookupComboBox2 = new QComboBox(lote);
    fl->addRow(QStringLiteral("Quadra"), DBLookupComboBox2);
    DBLookupComboBox3 = new QComboBox(lote);
    fl->addRow(QStringLiteral("Lote"), DBLookupComboBox3);
    Button5 = new QPushButton(QStringLiteral("Reajustar"), lote);
    Button4 = new QPushButton(QStringLiteral("Cancelar"), lote);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(Button5);
    bl->addWidget(Button4);
    fl->addRow(bl);

    auto* l = new QHBoxLayout(this);
    l->addWidget(aluguel);
    l->addWidget(lote);

    // Every control by the name an error log line gives it.
    setObjectName(QStringLiteral("GroupBox2"));
    const std::pair<QWidget*, const char*> nomes[] = {
        {MaskEdit1, "MaskEdit1"},
        {MaskEdit2, "MaskEdit2"},
        {DBLookupComboBox4, "DBLookupComboBox4"},
        {CurrencyEdit1, "CurrencyEdit1"},
        {ComboBox1, "ComboBox1"},
        {Button2, "Button2"},
        {Button3, "Button3"},
        {CurrencyEdit2, "CurrencyEdit2"},
        {DBLookupComboBox1, "DBLookupComboBox1"},
        {DBLookupComboBox2, "DBLookupComboBox2"},
        {DBLookupComboBox3, "DBLookupComboBox3"},
        {Button5, "Button5"},
        {Button4, "Button4"},
    };
    for (const auto& [w, nome] : nomes)
        w->setObjectName(QString::fromLatin1(nome));

    connect(MaskEdit1, &QLineEdit::editingFinished, this, &TGrupoReajuste::MaskEdit1Exit);
    connect(MaskEdit2, &QLineEdit::editingFinished, this, &TGrupoReajuste::MaskEdit1Exit);
    connect(DBLookupComboBox4, &QComboBox::activated, this, &TGrupoReajuste::MaskEdit1Exit);
    connect(Button2, &QPushButton::clicked, this, &TGrupoReajuste::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TGrupoReajuste::Button3Click);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TGrupoReajuste::DBLookupComboBox1Click);
    connect(DBLookupComboBox2, &QComboBox::activated, this, &TGrupoReajuste::DBLookupComboBox2Click);
    connect(DBLookupComboBox3, &QComboBox::activated, this, &TGrupoReajuste::DBLookupComboBox3Click);
    connect(Button5, &QPushButton::clicked, this, &TGrupoReajuste::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TGrupoReajuste::Button4Click);

    limparLote();
    hide();
}

QDate TGrupoReajuste::hoje() const
{
    return m_hoje ? m_hoje() : relogio::hoje();
}

void TGrupoReajuste::definirImoveis(const QList<int>& codigos)
{
    ComboBox1->clear();
    for (int c : codigos)
        ComboBox1->addItem(QString::number(c), c);
    ComboBox1->setCurrentIndex(-1);
}

void TGrupoReajuste::recarregarListas()
{
    try {
        preencher(DBLookupComboBox4, m_dm.banco(),
                  QStringLiteral("SELECT codigo, status FROM status ORDER BY status, codigo"));
        preencher(DBLookupComboBox1, m_dm.banco(),
                  QStringLiteral("SELECT codigo, loteamento FROM loteamento ORDER BY nivo_dobra(loteamento), codigo"));
    } catch (const db::Erro&) {
        // The lists stay as they were; the adjustments say what is missing.
    }
    limparLote();
}

void TGrupoReajuste::MaskEdit1Exit()
{
    if (MaskEdit1->vazia() || MaskEdit2->vazia() || DBLookupComboBox4->currentIndex() < 0)
        return;
    const QDate de = MaskEdit1->data();
    const QDate ate = MaskEdit2->data();
    if (!de.isValid() || !ate.isValid()) {
        dialogos().erro(QStringLiteral("Parâmetros informados estão incorretos"));
        return;
    }
    try {
        const QList<int> codigos =
            reajuste::imoveisPorFim(m_dm.banco(), de, ate, DBLookupComboBox4->currentData().toInt());
        definirImoveis(codigos);
    } catch (const db::Erro&) {
        dialogos().erro(QStringLiteral("Parâmetros informados estão incorretos"));
    }
}

void TGrupoReajuste::Button2Click()
{
    const auto percentual = reajuste::lerPercentual(CurrencyEdit1->text());
    bool ok = false;
    const int imovel = ComboBox1->currentText().trimmed().toInt(&ok);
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
    Button3Click();
}

void TGrupoReajuste::Button3Click()
{
    hide();
}

void TGrupoReajuste::limparLote()
{
    DBLookupComboBox1->setCurrentIndex(-1);
    DBLookupComboBox2->clear();
    DBLookupComboBox3->clear();
    DBLookupComboBox2->setEnabled(false);
    DBLookupComboBox3->setEnabled(false);
}

void TGrupoReajuste::DBLookupComboBox1Click()
{
    DBLookupComboBox2->clear();
    DBLookupComboBox3->clear();
    DBLookupComboBox3->setEnabled(false);
    if (DBLookupComboBox1->currentIndex() < 0)
        return;
    try {
        auto q = painel::sql::selecionar(m_dm.banco(),
                                         QStringLiteral("SELECT DISTINCT quadra FROM reajuste WHERE loteamento = ? "
                                                        "AND reajuste = ? ORDER BY quadra"),
                                         {DBLookupComboBox1->currentData().toInt(), false});
        for (; !q->eof(); q->next()) {
            const QString quadra = q->field(0).asString();
            DBLookupComboBox2->addItem(quadra, quadra);
        }
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Reajuste em grupo: quadras do loteamento"), e);
    }
    DBLookupComboBox2->setCurrentIndex(-1);
    DBLookupComboBox2->setEnabled(true);
}

void TGrupoReajuste::DBLookupComboBox2Click()
{
    DBLookupComboBox3->clear();
    if (DBLookupComboBox1->currentIndex() < 0 || DBLookupComboBox2->currentIndex() < 0)
        return;
    try {
        auto q = painel::sql::selecionar(
            m_dm.banco(),
            QStringLiteral("SELECT DISTINCT lote FROM reajuste WHERE loteamento = ? "
                           "AND COALESCE(quadra, '') = ? AND reajuste = ? ORDER BY lote"),
            {DBLookupComboBox1->currentData().toInt(), DBLookupComboBox2->currentData().toString(), false});
        for (; !q->eof(); q->next()) {
            const int lote = painel::sql::inteiro(q->field(0));
            DBLookupComboBox3->addItem(QString::number(lote), lote);
        }
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Reajuste em grupo: lotes da quadra"), e);
    }
    DBLookupComboBox3->setCurrentIndex(-1);
    DBLookupComboBox3->setEnabled(true);
}

void TGrupoReajuste::DBLookupComboBox3Click()
{
    // The chosen lot is the combos' current items; nothing else to do.
}

void TGrupoReajuste::Button5Click()
{
    const auto percentual = reajuste::lerPercentual(CurrencyEdit2->text());
    if (!percentual || DBLookupComboBox1->currentIndex() < 0 || DBLookupComboBox2->currentIndex() < 0 ||
        DBLookupComboBox3->currentIndex() < 0) {
        dialogos().aviso(MensagemCampos);
        return;
    }
    const reajuste::Resultado r = reajuste::reajustarLote(m_dm, DBLookupComboBox1->currentData().toInt(),
                                                          DBLookupComboBox2->currentData().toString(),
                                                          DBLookupComboBox3->currentData().toInt(), *percentual);
    if (!r.ok) {
        dialogos().erro(r.erro);
        return;
    }
    dialogos().informacao(QStringLiteral("Índice atualizado com sucesso"));
    Button4Click();
}

void TGrupoReajuste::Button4Click()
{
    hide();
    limparLote();
    emit painelDesatualizado();
}
