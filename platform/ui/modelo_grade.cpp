/*
 * Shows the rows of a table, plus the record being inserted, as model rows. The layout in m_layout
 * is what the views have been told; sincronizar() compares it with a fresh ler() and announces the
 * steps from one to the other. Cell reads translate the model row through linhaTabela(), except
 * for the inserted record, whose values come from the table's fields. An edit enters by setData(),
 * which brings the table to the row and into edit state before it writes the field.
 */
#include "platform/ui/modelo_grade.h"

#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/valores.h"
#include "platform/ui/fonte_dados.h"

#include <climits>
#include <utility>

namespace ui {

ModeloGrade::ModeloGrade(FonteDados& fonte, QObject* parent) : QAbstractTableModel(parent), m_fonte(fonte)
{
    setColunas(colunasPadrao(fonte.tabela().definicao().campos));
    db::Table* t = &fonte.tabela();
    connect(t, &db::Table::estadoMudou, this, [this] { sincronizar(false); });
    connect(t, &db::Table::registroMudou, this, [this] { sincronizar(false); });
    connect(t, &db::Table::dadosMudaram, this, [this] { sincronizar(true); });
    // A changed field concerns the current record only, so one row is repainted and the layout is
    // not read again.
    connect(t, &db::Table::campoMudou, this, [this](int) { repintarLinha(m_layout.atual); });
    connect(&fonte, &FonteDados::permissaoMudou, this, [this] { sincronizar(true); });
    m_layout = ler();
}

ModeloGrade::~ModeloGrade() = default;

db::Table& ModeloGrade::tabela() const
{
    return m_fonte.tabela();
}

void ModeloGrade::setColunas(const QList<ColunaGrade>& colunas)
{
    // The names are resolved before the reset begins, so an unknown field throws while the old
    // columns are still whole and no reset is left open.
    QList<int> campos;
    const auto& defs = tabela().definicao().campos;
    for (const ColunaGrade& c : colunas) {
        int achado = -1;
        for (int i = 0; i < defs.size() && achado < 0; ++i)
            if (defs.at(i).nome.compare(c.campo, Qt::CaseInsensitive) == 0)
                achado = i;
        if (achado < 0)
            throw db::Erro(db::TipoErro::CampoInexistente,
                           QStringLiteral("A tabela %1 não tem o campo %2.").arg(tabela().tableName(), c.campo));
        campos << achado;
    }
    beginResetModel();
    m_colunas = colunas;
    m_campos = campos;
    m_layout = ler();
    endResetModel();
}

int ModeloGrade::campoDaColuna(int coluna) const
{
    // A column out of range gives -1 here, whereas definicaoDaColuna() uses at() and needs a valid
    // column.
    return m_campos.value(coluna, -1);
}

const db::DefCampo& ModeloGrade::definicaoDaColuna(int coluna) const
{
    return tabela().definicao().campos.at(m_campos.at(coluna));
}

void ModeloGrade::setSomenteLeitura(bool ligado)
{
    if (m_somenteLeitura == ligado)
        return;
    m_somenteLeitura = ligado;
    sincronizar(true);
}

ModeloGrade::Layout ModeloGrade::ler() const
{
    Layout l;
    db::Table& t = tabela();
    if (!t.active())
        return l;
    // A db::Erro while counting or locating rows gives the default layout, an empty grid with no
    // current row, instead of escaping into the signal handlers.
    try {
        l.total = t.recordCount();
        const qint64 atual = t.currentRow();
        if (t.state() == db::Estado::Insercao) {
            // During an insert the table's current row is the place of the new record, held within
            // 0 to total: with 5 rows, position 5 puts it on model row 5, after the last one.
            l.insercao = std::clamp<qint64>(atual, 0, l.total);
            l.atual = int(l.insercao);
        } else {
            l.atual = atual < 0 ? -1 : int(atual);
        }
    } catch (const db::Erro&) {
        return {};
    }
    // Stopping one short of INT_MAX leaves room for the inserted row that linhas() adds.
    if (l.total > INT_MAX - 1)
        l.total = INT_MAX - 1;
    return l;
}

int ModeloGrade::linhas(const Layout& l) const
{
    return int(l.total) + (l.insercao >= 0 ? 1 : 0);
}

qint64 ModeloGrade::linhaTabela(int linhaModelo) const
{
    // With the insert on model row 2, model rows 0 and 1 are table rows 0 and 1, model row 2 has
    // no table row (-1), and model row 3 is table row 2.
    if (m_layout.insercao < 0 || linhaModelo < m_layout.insercao)
        return linhaModelo;
    if (linhaModelo == m_layout.insercao)
        return -1;
    return linhaModelo - 1;
}

int ModeloGrade::linhaModelo(qint64 linhaTabela) const
{
    if (linhaTabela < 0)
        return -1;
    // The reverse shift: with the insert on model row 2, table row 2 is found on model row 3.
    if (m_layout.insercao >= 0 && linhaTabela >= m_layout.insercao)
        return int(linhaTabela + 1);
    return int(linhaTabela);
}

void ModeloGrade::sincronizar(bool todas)
{
    const Layout novo = ler();
    const Layout velho = m_layout;
    // The former value is kept and put back at the end, so a nested call made in answer to these
    // signals does not clear the flag while the outer one is still announcing.
    const bool jaSincronizando = std::exchange(m_sincronizando, true);
    // A different count does not tell which rows came or went, so everything is reset. This comes
    // before the insert steps below, which are right only while the table's own count stands
    // still.
    if (novo.total != velho.total) {
        beginResetModel();
        m_layout = novo;
        endResetModel();
        m_sincronizando = jaSincronizando;
        emit linhaAtualMudou(novo.atual);
        return;
    }
    if (novo.insercao != velho.insercao) {
        if (velho.insercao >= 0) {
            beginRemoveRows({}, int(velho.insercao), int(velho.insercao));
            // The layout has to change between the begin and end calls, because views read
            // rowCount() when the end call notifies them. An insert that moved, say from row 2 to
            // row 4, is removed first and then added again, each step with a matching count.
            m_layout.insercao = -1;
            m_layout.atual = -1;
            endRemoveRows();
        }
        if (novo.insercao >= 0) {
            beginInsertRows({}, int(novo.insercao), int(novo.insercao));
            m_layout.insercao = novo.insercao;
            endInsertRows();
        }
    }
    m_layout = novo;
    const int n = linhas(novo);
    if (todas) {
        // Without rows or columns the corner indexes would be invalid, so nothing is emitted.
        if (n > 0 && !m_colunas.isEmpty()) {
            emit dataChanged(index(0, 0), index(n - 1, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, 0, n - 1);
        }
    } else {
        // The row left (its stored values and marker) and the row now current.
        if (velho.atual != novo.atual && velho.insercao == novo.insercao)
            repintarLinha(velho.atual);
        repintarLinha(novo.atual);
    }
    m_sincronizando = jaSincronizando;
    // The comparison uses the copy taken on entry, since m_layout already holds the new state. The
    // signal goes out after the flag is put back, so its receivers are not held to be inside this
    // announcement.
    if (velho.atual != novo.atual || velho.insercao != novo.insercao)
        emit linhaAtualMudou(novo.atual);
}

void ModeloGrade::repintarLinha(int linha)
{
    if (linha < 0 || linha >= rowCount() || m_colunas.isEmpty())
        return;
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, linha, linha);
}

int ModeloGrade::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : linhas(m_layout);
}

int ModeloGrade::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloGrade::valor(int linha, int campo) const
{
    db::Table& t = tabela();
    if (!t.active())
        return {};
    try {
        // The inserted record is read from the fields, as valueAt() has no row for it. The state
        // is checked too, because the table may have left the insert before m_layout has caught
        // up; the cell is then blank.
        if (linha == m_layout.insercao)
            return t.state() == db::Estado::Insercao ? t.field(campo).value() : QVariant();
        return t.valueAt(linhaTabela(linha), campo);
    } catch (const db::Erro&) {
        return {};
    }
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int campo = m_campos.at(indice.column());
    const db::DefCampo& def = tabela().definicao().campos.at(campo);
    const ColunaGrade& col = m_colunas.at(indice.column());
    // Alignment needs no value, so it is answered without reading the table.
    if (papel == Qt::TextAlignmentRole)
        return celula::dado(def, col, {}, papel);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole && papel != Qt::CheckStateRole)
        return {};
    return celula::dado(def, col, valor(indice.row(), campo), papel);
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (orientacao == Qt::Horizontal) {
        if (secao < 0 || secao >= m_colunas.size())
            return {};
        const ColunaGrade& c = m_colunas.at(secao);
        return c.titulo.isEmpty() ? tabela().definicao().campos.at(m_campos.at(secao)).nome : c.titulo;
    }
    // Only the current row carries a marker; the others get an empty text, which keeps the default
    // row numbers of the base class from showing.
    if (secao != m_layout.atual || secao < 0)
        return QString();
    switch (tabela().state()) {
    case db::Estado::Insercao:
        return QStringLiteral("*");
    case db::Estado::Edicao:
        return QStringLiteral("✎");
    default:
        return QStringLiteral("▶");
    }
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const db::DefCampo& def = definicaoDaColuna(indice.column());
    const ColunaGrade& col = m_colunas.at(indice.column());
    // Auto-increment, lookup and blob fields are never editable, whatever the column asks. Without
    // auto edit, cells open only once the source is already editing.
    const bool editavel = !m_somenteLeitura && !col.somenteLeitura && def.tipo != db::TipoCampo::AutoInc &&
                          def.tipo != db::TipoCampo::Lookup && def.tipo != db::TipoCampo::Blob &&
                          m_fonte.podeAlterar() && (m_fonte.autoEdit() || m_fonte.editando());
    // A check box cell is made checkable instead of editable, so a view toggles it and opens no
    // text editor.
    if (editavel)
        f |= celula::caixa(def, col) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool ModeloGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // The flags are asked again because setData() can be called directly, without a view having
    // looked at them.
    if (!(flags(indice) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const bool marcar = papel == Qt::CheckStateRole;
    if (!marcar && papel != Qt::EditRole)
        return false;
    db::Table& t = tabela();
    const int campo = m_campos.at(indice.column());
    // Unchanged: no edit state for a cell opened and left as it was.
    const QVariant atual = this->valor(indice.row(), campo);
    const bool nuloAtual = !atual.isValid() || atual.isNull();
    const bool nuloNovo = !valor.isValid() || valor.isNull();
    if (marcar) {
        // A null counts as unchecked, so unchecking a null cell is no change and it stays null
        // instead of becoming false.
        if ((valor.toInt() == Qt::Checked) == (!nuloAtual && atual.toBool()))
            return true;
    } else if (nuloNovo ? nuloAtual : valor.toString() == data(indice, Qt::EditRole).toString()) {
        return true;
    }
    return executarAcao([&] {
        // Fields are those of the current record, so the table must reach the row before the edit
        // starts. A row without a table row, or a refused move, ends the action with nothing
        // written.
        if (indice.row() != m_layout.atual) {
            const qint64 alvo = linhaTabela(indice.row());
            if (alvo < 0 || !t.moveTo(alvo))
                return false;
        }
        const db::DefCampo& def = t.definicao().campos.at(campo);
        if (!marcar && !nuloNovo && valor.typeId() != QMetaType::Bool)
            db::converterValor(valor.toString(), def); // refused before the record leaves its state
        // Edit state comes before the field is touched; if the source refuses it, the field keeps
        // its value.
        if (!m_fonte.iniciarEdicao())
            return false;
        db::Field& f = t.field(campo);
        if (marcar)
            f.setAsBoolean(valor.toInt() == Qt::Checked);
        else if (!valor.isValid() || valor.isNull())
            f.clear();
        else if (valor.typeId() == QMetaType::Bool)
            f.setAsBoolean(valor.toBool());
        else
            f.setAsString(valor.toString());
        return true;
    });
}

} // namespace ui
