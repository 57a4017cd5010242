// The link between one data-aware control and one field of a data source: the
// part every bound control shares (its field data link).
//
// The control gives three functions: how to show the field, how to write its
// own value into the field (throwing db::Erro when it does not convert), and
// how to accept or refuse typing. The link then
// - shows the field whenever the record moves, is re-read, changes state or
//   the field changes (not while the control itself is writing);
// - on alterado() (the clerk changed the control) puts the table into edit
//   state and writes through; a value that does not convert stays pending;
// - commits on focus out and on Enter, and when the data source commits before
//   a post: a pending value shows its message through Dialogs.
#pragma once

#include "platform/ui/fonte_dados.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace db {
class Field;
}

namespace ui {

class FonteDados;

// The caption the clerk knows a control by: its property "legenda", else the
// text of the label whose buddy it is (without "&" and a final ":"); empty
// when it has neither.
QString legendaDoControle(const QWidget* controle);
// A message of the data layer that names the column ("campo NossoNumero")
// with the caption instead ("campo \"Nosso Nº atual\""); unchanged without a
// caption.
QString mensagemComLegenda(const QString& mensagem, const QString& nomeCampo, const QString& legenda);

class VinculoCampo : public QObject {
    Q_OBJECT
public:
    struct Funcoes {
        std::function<void(const db::Field* campo)> mostrar; // nullptr: no field (unbound, closed table)
        std::function<void(db::Field& campo)> escrever;      // may throw db::Erro
        std::function<void(bool editavel)> permitir;
        bool confirmaComEnter = true; // Enter commits (not in a memo)
    };

    // The control owns its link (a member), so the link dies first.
    VinculoCampo(QWidget* controle, Funcoes funcoes);
    ~VinculoCampo() override;

    // Binds to a field of the source (throws db::Erro for an unknown field) or,
    // with nullptr, unbinds.
    void ligar(FonteDados* fonte, const QString& campo);
    FonteDados* fonte() const { return m_fonte; }
    QString nomeCampo() const { return m_nomeCampo; }
    // The bound field while the table is open, else nullptr.
    db::Field* campo() const;
    QWidget* controle() const { return m_controle; }

    // The clerk changed the control.
    void alterado();
    // Commit point: true when nothing is pending; else the message is shown.
    bool confirmar();
    // A value the clerk typed that the field refused, waiting for the commit.
    bool pendente() const { return m_erro.has_value(); }
    // Shows the field again, dropping whatever is pending.
    void recarregar();
    bool editavel() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void conectar();
    void atualizarPermissao();
    void aoMudarCampo(int indice);
    void escrever(db::Field& campo);

    QWidget* m_controle;
    Funcoes m_funcoes;
    QPointer<FonteDados> m_fonte;
    QString m_nomeCampo;
    int m_indice = -1;
    bool m_escrevendo = false; // our own write: do not show it back
    bool m_sujo = false;       // changed by the clerk since the last commit
    bool m_confirmando = false;
    std::optional<QString> m_erro;
    QVariant m_valorAntes; // the field when the clerk began typing here
    QList<QMetaObject::Connection> m_conexoes;
};

} // namespace ui
