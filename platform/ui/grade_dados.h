// The data grid: a table view over a ModeloGrade (editable, in place) or a
// ModeloConsulta (read-only).
//
// Over a table it behaves as the agency's grids always did:
// - the current cell's row is the table's current record, both ways;
// - typing in a cell (or F2, or a double click) edits in place; the first
//   change puts the record into edit state; masked fields type through their
//   mask, booleans and pick lists choose from a list;
// - leaving the row posts it (bound controls of the same source are committed
//   first); a refused post shows its message through Dialogs and the row
//   stays, with the clerk's changes; an untouched new row is dropped;
// - Esc with no cell being typed cancels the record's changes;
// - Insert starts a new row before the current one, and Down on the last row
//   appends one (setPermiteInserir(false) turns both off);
// - with setEnterAvanca(true), Enter (in a cell being typed or not) moves to
//   the next column, and from the last column to the first column of the next
//   row (posting the row left); Shift+Enter moves back the same way. On the
//   last (first) row the row is posted and the cell goes to the other end.
#pragma once

// The guarded pointers below need the models' complete types.
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/modelo_grade.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTableView>

namespace ui {

class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* parent = nullptr);
    ~GradeDados() override;

    void setModelo(ModeloGrade* modelo);
    void setModelo(ModeloConsulta* modelo);
    ModeloGrade* modeloGrade() const { return m_grade; }

    void setPermiteInserir(bool ligado) { m_permiteInserir = ligado; }
    bool permiteInserir() const { return m_permiteInserir; }
    void setEnterAvanca(bool ligado) { m_enterAvanca = ligado; }
    bool enterAvanca() const { return m_enterAvanca; }
    // What Enter (voltar: Shift+Enter) does with setEnterAvanca(true).
    void avancarComEnter(bool voltar);

    // Leaves the current row for model row `destino` as a click does: commits
    // and posts, then moves the table. The model row now current, or -1 when
    // the row had to stay.
    int sairDaLinha(int destino);
    // Commits the cell being typed; false when its value was refused.
    bool confirmarCelula();
    // Column widths of the model's columns.
    void aplicarLarguras();
    // Over a table: the values of field `campo` in the rows chosen (a Ctrl or
    // Shift click adds rows), in the grid's order; empty when none is chosen
    // or the table has no such field.
    QVariantList valoresSelecionados(const QString& campo) const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void sincronizarAtual();
    bool gravarLinha();
    bool inserir(bool anexar);

    QPointer<ModeloGrade> m_grade;
    QPointer<ModeloConsulta> m_consulta;
    bool m_permiteInserir = true;
    bool m_enterAvanca = false;
    bool m_sincronizando = false;
    bool m_celulaRecusada = false;
    QList<QMetaObject::Connection> m_conexoes;

    friend class SelecaoGrade;
    friend class DelegadoGrade;
};

} // namespace ui
