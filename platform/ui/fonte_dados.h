// A data source: what the data-aware controls, grids, navigators and record
// toolbars of one screen bind to for one table object (the screens' `Ds...`).
//
// - Auto edit: the first change a clerk makes in a bound control puts the
//   table into edit state (on an empty table, into insert: "edit on an empty
//   table inserts").
// - Controls write through to the field as the clerk types; a text that does not
//   convert (a non-date, a non-number, a text longer than its column) stays in
//   the control, pending. gravarControles() is the commit point before a post:
//   it shows the first pending control's message through Dialogs, puts the
//   focus there and answers false, and nothing is written.
// - executarAcao() runs an action the way every screen does: the silent veto
//   (db::Abortar) gives false with no message, a db::Erro shows its Portuguese
//   message through Dialogs and gives false.
//
// The table (a data module's table object) outlives the source, and the source
// outlives the controls, grids and toolbars bound to it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

namespace db {
class Table;
class Erro;
} // namespace db

namespace ui {

class VinculoCampo;

// Runs `acao`: its result; false after a silent veto or after showing a db::Erro.
bool executarAcao(const std::function<bool()>& acao);
// The message box of a db::Erro (its Portuguese text).
void mostrarErro(const db::Erro& erro);

class FonteDados : public QObject {
    Q_OBJECT
public:
    explicit FonteDados(db::Table& tabela, QObject* parent = nullptr);
    ~FonteDados() override;

    db::Table& tabela() const { return *m_tabela; }

    void setAutoEdit(bool ligado);
    bool autoEdit() const { return m_autoEdit; }
    // A screen may show a table read-only without closing it for writes.
    void setSomenteLeitura(bool ligado);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // The table is open and may be changed (neither the connection, the table
    // nor this source is read-only).
    bool podeAlterar() const;
    // Tells the bound controls to look again after Table::setReadOnly() or the
    // connection's read-only switch (which the table does not announce).
    void reavaliarPermissao() { emit permissaoMudou(); }
    bool editando() const;

    // Puts the table into edit state when it browses (auto edit). False when not
    // allowed, vetoed or failed (the message shown).
    bool iniciarEdicao();
    // Commits every bound control; false after showing the first refusal.
    bool gravarControles();
    // gravarControles() and post(); errors through Dialogs. True when saved.
    bool salvar();

    // Bound controls register themselves.
    void registrar(VinculoCampo* vinculo);
    void remover(VinculoCampo* vinculo);

signals:
    // autoEdit or read-only changed: controls update whether they accept typing.
    void permissaoMudou();

private:
    db::Table* m_tabela;
    bool m_autoEdit = true;
    bool m_somenteLeitura = false;
    QList<QPointer<VinculoCampo>> m_vinculos;
};

} // namespace ui
