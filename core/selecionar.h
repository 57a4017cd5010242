// "Adicional": the list of extra people (additional owners, tenants or
// guarantors) kept in a memo field of a property, lot or subdivision row: the
// client names, each preceded by one carriage return (CR name1 CR name2; an
// empty list is an empty field). The names are the `Nome` of `Clientes` rows
// as the chooser shows them; nothing links them to the rows afterwards.
//
// The caller positions the row, sets TabelaAdicional and CampoAdicional, and
// shows the dialog modally; each change is posted at once, and the table is
// left in edit state.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace db {
class Table;
}
namespace ui {
class ComboLookup;
}

// The data-module table object whose current row the dialog edits
// (TblImoveis, TblLotes or TblLoteamento), and the memo field's name.
extern db::Table* TabelaAdicional;
extern QString CampoAdicional;

namespace adicional {

// The names of a field's text: the first character (the leading carriage
// return) skipped, a carriage return closing each name, the last name added
// also when empty (an empty field lists one empty line).
QStringList nomes(const QString& texto);
// The text with `nome` added at the end (a carriage return, then the name).
QString comNome(const QString& texto, const QString& nome);
// The text without the first entry that is exactly `nome` (a carriage return,
// the name, then the next carriage return or the end; letter case counts);
// unchanged when there is none.
QString semNome(const QString& texto, const QString& nome);

} // namespace adicional

class TFrmSelecionar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecionar(QWidget* parent = nullptr);

    QLabel* instrucao() const { return m_instrucao; }           // "Informe o nome do cliente e adicione-o"
    ui::ComboLookup* comboCliente() const { return m_cliente; } // over `Clientes` (Codigo, Nome)
    QPushButton* botaoAdicionar() const { return m_adicionar; } // "+"
    QListWidget* lista() const { return m_lista; }              // the names of the field
    QPushButton* botaoRemover() const { return m_remover; }     // "-"

    // Fills the list from the field of the table's current row (refreshed
    // first); read errors leave what could be read. The table is left in
    // edit state.
    static void carregarLista(QListWidget* lista, db::Table* tabela, const QString& campo);

public Q_SLOTS:
    // Re-reads the list from the field (on showing).
    void recarregar();
    // "+": adds the client chosen in the combo.
    void adicionar();
    // "-": removes the name selected in the list.
    void remover();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLabel* m_instrucao = nullptr;
    ui::ComboLookup* m_cliente = nullptr;
    QPushButton* m_adicionar = nullptr;
    QListWidget* m_lista = nullptr;
    QPushButton* m_remover = nullptr;
};

// The dialog of the run (the latest made).
extern TFrmSelecionar* FrmSelecionar;

// The screens' way in: edits `campo` of the current row of `tabela` in the
// dialog of the run (made when missing, child of `parent`), modally.
void abrirSelecionar(QWidget* parent, db::Table& tabela, const QString& campo);
