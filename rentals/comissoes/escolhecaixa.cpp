#include "rentals/comissoes/escolhecaixa.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmEscolheCaixa::TFrmEscolheCaixa(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmEscolheCaixa"));
    setWindowTitle(QStringLiteral("Escolha o caixa a ser lançado"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Escolha o caixa a ser lançado"), this));
    m_caixa = new ui::ComboLookup(this);
    m_caixa->setObjectName(QStringLiteral("DBLookupComboBox1"));
    db::Table& caixas = *dmDados->TblCaixas;
    if (!caixas.active())
        caixas.open();
    m_caixa->setLista(caixas, campos::Caixas::Codigo, campos::Caixas::Nome);
    m_caixa->setValorChave(QVariant());
    v->addWidget(m_caixa);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        reject();
    });
}

comissoes::EscolhaCaixa TFrmEscolheCaixa::escolha() const
{
    using comissoes::EscolhaCaixa;
    if (m_cancelado)
        return {EscolhaCaixa::Tipo::Cancelado};
    const QVariant v = m_caixa->valorChave();
    if (!v.isValid() || v.isNull() || m_caixa->currentText().isEmpty())
        return {EscolhaCaixa::Tipo::SemCaixa};
    return {EscolhaCaixa::Tipo::Escolhido, int(v.toDouble())};
}

comissoes::EscolhaCaixa TFrmEscolheCaixa::perguntar(QWidget* pai)
{
    TFrmEscolheCaixa d(pai);
    d.exec();
    return d.escolha();
}
