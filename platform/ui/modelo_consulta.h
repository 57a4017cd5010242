// A read-only grid model over a query read whole (db::Query::openAll()):
// the same cells as the table grid (coluna_grade.h). It resets when the query
// is opened, closed or re-run.
#pragma once

#include "platform/ui/coluna_grade.h"

#include <QtCore/QAbstractTableModel>

namespace db {
class Query;
}

namespace ui {

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(db::Query& consulta, QObject* parent = nullptr);
    ~ModeloConsulta() override;

    db::Query& consulta() const { return m_consulta; }
    // Empty: every column of the query. Columns the query lacks show nothing.
    void setColunas(const QList<ColunaGrade>& colunas);
    const QList<ColunaGrade>& colunas() const { return m_colunas; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    void ler();

    db::Query& m_consulta;
    QList<ColunaGrade> m_pedidas; // as the screen gave them
    QList<ColunaGrade> m_colunas; // in force
    QList<int> m_campos;          // query column of each, -1 when missing
    int m_linhas = 0;
};

} // namespace ui
