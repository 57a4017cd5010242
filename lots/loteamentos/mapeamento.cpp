#include "lots/loteamentos/mapeamento.h"

#include "core/aberturas.h"
#include "lots/loteamentos/mapeamento_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel* quadrado(const QString& cor, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background:%1;").arg(cor));
    return l;
}

void colorir(QTableWidgetItem* item)
{
    using mapeamento::Cor;
    switch (mapeamento::corDaCelula(item->text())) {
    case Cor::BrancoPreto:
        item->setBackground(Qt::white);
        item->setForeground(Qt::black);
        break;
    case Cor::Verde:
        item->setBackground(Qt::darkGreen);
        item->setForeground(Qt::white);
        break;
    case Cor::Azul:
        item->setBackground(Qt::blue);
        item->setForeground(Qt::white);
        break;
    case Cor::Vermelho:
        item->setBackground(Qt::red);
        item->setForeground(Qt::white);
        break;
    case Cor::Padrao:
        break;
    }
}

} // namespace

TFrmMapeamento::TFrmMapeamento(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmMapeamento"));
    setWindowTitle(QStringLiteral("Mapeamento"));
    resize(1000, 620);
    auto* v = new QVBoxLayout(this);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("StringGrid1")); // StringGrid1DblClick: abrirLoteSelecionado()
    m_grade->horizontalHeader()->hide();
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setDefaultSectionSize(100);
    m_grade->verticalHeader()->setDefaultSectionSize(50);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { abrirLoteSelecionado(); });
    v->addWidget(m_grade, 1);
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(new QLabel(QStringLiteral("Legenda:"), this));
    for (const auto& [cor, texto] : {std::pair{"darkgreen", "Vendido"}, {"blue", "Vendendo"}, {"red", "Suspenso"}}) {
        legenda->addWidget(quadrado(QString::fromLatin1(cor), this));
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addSpacing(20);
    legenda->addWidget(new QLabel(QStringLiteral("Duplo clique para abrir o lote"), this));
    legenda->addStretch(1);
    v->addLayout(legenda);
}

void TFrmMapeamento::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        carregarMapa();
}

bool TFrmMapeamento::carregarMapa()
{
    // Nothing of an earlier showing stays.
    m_grade->clear();
    m_grade->setRowCount(0);
    try {
        const db::Field& codigo = dmDados->TblLoteamento->campo(campos::Loteamento::Codigo);
        if (codigo.isNull())
            throw db::Erro(db::TipoErro::Estado, QStringLiteral("sem loteamento"));
        const mapeamento::Mapa m = mapeamento::CarregaMapa(*dmDados, codigo.asInteger());
        m_grade->setColumnCount(m.colunas);
        m_grade->setRowCount(int(m.linhas.size()));
        for (int r = 0; r < m.linhas.size(); ++r)
            for (int c = 0; c < m.linhas[r].size() && c < m.colunas; ++c) {
                auto* item = new QTableWidgetItem(m.linhas[r][c]);
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
                colorir(item);
                m_grade->setItem(r, c, item);
            }
    } catch (const db::Erro&) {
        dialogos().erro(mapeamento::MsgErroMapa);
        return false;
    }
    return true;
}

void TFrmMapeamento::abrirLoteSelecionado()
{
    const int r = m_grade->currentRow(), c = m_grade->currentColumn();
    const auto texto = [this](int linha, int coluna) {
        const QTableWidgetItem* i = m_grade->item(linha, coluna);
        return i ? i->text() : QString();
    };
    const auto lote =
        r < 0 ? std::nullopt
              : mapeamento::loteDaCelula(texto(r, 0), texto(r, c), c, mapeamento::nomesDosStatus(dmDados->banco()));
    if (!lote) {
        dialogos().informacao(mapeamento::MsgLoteInvalido);
        return;
    }
    const int loteamento = dmDados->TblLoteamento->campo(campos::Loteamento::Codigo).asInteger();
    aberturas::abrirLote(this, loteamento, lote->quadra, lote->lote.toInt());
}
