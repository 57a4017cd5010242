/*
 * Keeps the shape of the query, not its cells: ler() works out the columns, the query field behind
 * each and the row count, while data() fetches a value from the query when a view asks for it. The
 * lists m_colunas and m_campos run in parallel, so one model column number indexes both. The
 * signal dadosMudaram and a new column list both read the shape again inside a model reset.
 */
#include "platform/ui/modelo_consulta.h"

#include "platform/db/definicao.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <climits>

namespace ui {

ModeloConsulta::ModeloConsulta(db::Query& consulta, QObject* parent) : QAbstractTableModel(parent), m_consulta(consulta)
{
    connect(&consulta, &db::Query::dadosMudaram, this, [this] {
        beginResetModel();
        ler();
        endResetModel();
    });
    // The query may be open already, and then no signal would come to announce its rows.
    ler();
}

ModeloConsulta::~ModeloConsulta() = default;

void ModeloConsulta::setColunas(const QList<ColunaGrade>& colunas)
{
    beginResetModel();
    m_pedidas = colunas;
    ler();
    endResetModel();
}

void ModeloConsulta::ler()
{
    m_colunas.clear();
    m_campos.clear();
    m_linhas = 0;
    // A closed query leaves no columns and no rows, even when setColunas() named some; m_pedidas
    // keeps those for the next opening.
    if (!m_consulta.active())
        return;
    if (m_pedidas.isEmpty()) {
        for (int i = 0; i < m_consulta.fieldCount(); ++i) {
            if (m_consulta.field(i).tipo() == db::TipoCampo::Blob)
                continue;
            ColunaGrade c;
            c.campo = m_consulta.field(i).nome();
            m_colunas << c;
            m_campos << i;
        }
    } else {
        m_colunas = m_pedidas;
        for (const ColunaGrade& c : m_pedidas) {
            // A missing field still takes its place as -1, which keeps both lists the same length;
            // data() then leaves that column blank.
            const db::Field* f = m_consulta.findField(c.campo);
            m_campos << (f ? f->indice() : -1);
        }
    }
    // Views count rows in int, so a larger 64-bit count is cut at INT_MAX.
    m_linhas = int(std::min<qint64>(m_consulta.recordCount(), INT_MAX));
}

int ModeloConsulta::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_linhas;
}

int ModeloConsulta::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int papel) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int campo = m_campos.at(indice.column());
    if (campo < 0)
        return {};
    // Other roles leave here, before a value is fetched from the query for nothing.
    if (papel != Qt::DisplayRole && papel != Qt::EditRole && papel != Qt::CheckStateRole &&
        papel != Qt::TextAlignmentRole)
        return {};
    const db::DefCampo& def = m_consulta.field(campo).definicao();
    return celula::dado(def, m_colunas.at(indice.column()), m_consulta.valueAt(indice.row(), campo), papel);
}

QVariant ModeloConsulta::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole) {
        if (secao < 0 || secao >= m_colunas.size())
            return {};
        const ColunaGrade& c = m_colunas.at(secao);
        return c.titulo.isEmpty() ? c.campo : c.titulo;
    }
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ModeloConsulta::flags(const QModelIndex& indice) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace ui
