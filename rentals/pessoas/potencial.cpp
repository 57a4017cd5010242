/*
 * Lists the properties that fit a person's wishes in a grid over the data module's SqlPotencial
 * query. The constructor only builds and connects the widgets; the query is run by filtrarStatus,
 * which the status combo, the X button and the return from a property screen all lead to.
 * m_desejos is the form's own copy of the wishes, kept so that each rerun asks for the same match.
 */
#include "rentals/pessoas/potencial.h"

#include "core/aberturas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_consulta.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmPotencial::TFrmPotencial(const clientes::Desejos& desejos, QWidget* pai) : QDialog(pai), m_desejos(desejos)
{
    setObjectName(QStringLiteral("FrmPotencial"));
    setWindowTitle(QStringLiteral("Imóveis em potencial"));
    resize(760, 480);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Status"), this));
    m_status = new ui::ComboLookup(this);
    m_status->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_status->setLista(*dmDados->TblStatus, QStringLiteral("Codigo"), QStringLiteral("Status"));
    // An invalid key is how this form says "no status"; filtrarStatus tests for it with isValid.
    m_status->setValorChave({});
    h->addWidget(m_status, 1);
    auto* x = new QPushButton(QStringLiteral("X"), this);
    x->setObjectName(QStringLiteral("SpeedButton1"));
    h->addWidget(x);
    v->addLayout(h);
    m_modelo = new ui::ModeloConsulta(*dmDados->SqlPotencial, this);
    m_modelo->setColunas({{QStringLiteral("Codigo"), QStringLiteral("Imóvel"), 60},
                          {QStringLiteral("Endereco"), QStringLiteral("Endereço"), 260},
                          {QStringLiteral("Valor"), QStringLiteral("Valor"), 90},
                          {QStringLiteral("Bairro"), QStringLiteral("Bairro"), 140},
                          {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 140}});
    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("JvDBUltimGrid1"));
    m_grade->setModelo(m_modelo);
    m_grade->setToolTip(QStringLiteral("Duplo clique para abrir a ficha do imóvel"));
    v->addWidget(m_grade, 1);
    connect(m_status, &ui::ComboLookup::chaveEscolhida, this, &TFrmPotencial::filtrarStatus);
    connect(x, &QPushButton::clicked, this, &TFrmPotencial::limparStatus);
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &TFrmPotencial::abrirImovel);
}

void TFrmPotencial::filtrarStatus()
{
    // Stays empty without a valid key, so "no status" remains distinct from a status whose code is
    // 0.
    std::optional<int> status;
    if (m_status->valorChave().isValid())
        status = m_status->valorChave().toInt();
    try {
        clientes::abrirPotencial(*dmDados->SqlPotencial, m_desejos, true, status);
    } catch (const db::Erro&) {
        dialogos().informacao(QStringLiteral(
            "Houve um erro ao executar esta operação ou este imóvel não aceita este tipo de verificação"));
    }
}

void TFrmPotencial::limparStatus()
{
    m_status->setValorChave({});
    filtrarStatus();
}

void TFrmPotencial::abrirImovel()
{
    // The grid row serves as the row number in the query, so moveTo must succeed before Codigo is
    // read. With no current row the index gives -1 and nothing opens.
    const int linha = m_grade->currentIndex().row();
    db::Query& q = *dmDados->SqlPotencial;
    if (!q.active() || linha < 0 || !q.moveTo(linha))
        return;
    aberturas::abrirImovel(this, int(std::floor(q.campo(campos::Imoveis::Codigo).asFloat())));
    // The property may have been changed on its own screen and fit the wishes no longer, so the
    // match is run again.
    filtrarStatus();
}
