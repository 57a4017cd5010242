// The grid model over a table object: one row per row of the table in its
// order and filter, the record being inserted shown where the table puts it
// (before the current row, or at the end after append()), and the row being
// edited with its edited values.
//
// It follows the table's signals: a move repaints the two rows involved (the
// vertical header marks the current row: "▶" browsing, "✎" editing, "*"
// inserting); starting or dropping an insert adds or removes that one row; a
// change of the rows with the same count repaints; a new count (a post of an
// insert, a delete, a filter) resets the model. Rows are read through the
// table's valueAt(), which pages them in as the view asks.
//
// Editing (setData) happens on the current row: the first change puts the
// table into edit state (auto edit), the value goes through the field's
// conversions; a refused value shows its Portuguese message through Dialogs
// and nothing changes. Posting is the grid's business (grade_dados.h).
#pragma once

#include "platform/ui/coluna_grade.h"

#include <QtCore/QAbstractTableModel>

namespace db {
class Table;
struct DefCampo;
} // namespace db

namespace ui {

class FonteDados;

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrade(FonteDados& fonte, QObject* parent = nullptr);
    ~ModeloGrade() override;

    FonteDados& fonte() const { return m_fonte; }
    db::Table& tabela() const;

    // Throws db::Erro for an unknown field. Default: every field but pictures.
    void setColunas(const QList<ColunaGrade>& colunas);
    const QList<ColunaGrade>& colunas() const { return m_colunas; }
    int campoDaColuna(int coluna) const;
    const db::DefCampo& definicaoDaColuna(int coluna) const;
    void setSomenteLeitura(bool ligado);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // Model row <-> table row (the record being inserted has no table row: -1).
    qint64 linhaTabela(int linhaModelo) const;
    int linhaModelo(qint64 linhaTabela) const;
    // The model row of the current record (-1 without one).
    int linhaAtual() const { return m_layout.atual; }
    // The model row of the record being inserted (-1 when not inserting).
    int linhaInsercao() const { return int(m_layout.insercao); }
    // True while the model announces a change of the table (views must not
    // move the table in answer to it).
    bool sincronizando() const { return m_sincronizando; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

signals:
    // The current record is now on this model row (-1: none).
    void linhaAtualMudou(int linha);

private:
    struct Layout {
        qint64 total = 0;     // rows of the table
        qint64 insercao = -1; // model row of the record being inserted
        int atual = -1;       // model row of the current record
        bool operator==(const Layout&) const = default;
    };
    Layout ler() const;
    int linhas(const Layout& l) const;
    void sincronizar(bool todas);
    void repintarLinha(int linha);
    QVariant valor(int linha, int campo) const;

    FonteDados& m_fonte;
    QList<ColunaGrade> m_colunas;
    QList<int> m_campos;
    bool m_somenteLeitura = false;
    bool m_sincronizando = false;
    Layout m_layout;
};

} // namespace ui
