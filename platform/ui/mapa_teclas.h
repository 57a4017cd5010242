// The function keys of the grid ledgers, the same on every ledger screen:
// F1 insert, F2 edit, F3 payment or save, F4 transfer to the owner, F5
// delete, Esc cancel.
//
//   ui::MapaTeclas teclas(grade);                       // watches the grid
//   teclas.definir(ui::AcaoTecla::Inserir, [&] { ... });
//   teclas.definir(ui::AcaoTecla::PagarOuSalvar, [&] { pagar(); });
//   teclas.instalar(this);                              // and the form around it
//
// It filters key presses (without Ctrl, Alt or Shift) on the widgets it is
// installed on, before they handle them: a key with a slot runs it and is
// consumed; a key without one passes on. A cell being typed in the grid keeps
// its own Esc (the first Esc closes the cell editor). A slot's silent veto is
// silent; its db::Erro shows the message through Dialogs.
#pragma once

#include <QtCore/QObject>
#include <array>
#include <functional>

class QWidget;

namespace ui {

enum class AcaoTecla { Inserir, Alterar, PagarOuSalvar, Repassar, Excluir, Cancelar };

class MapaTeclas : public QObject {
    Q_OBJECT
public:
    explicit MapaTeclas(QWidget* alvo = nullptr);
    ~MapaTeclas() override;

    void instalar(QWidget* widget);
    void definir(AcaoTecla acao, std::function<void()> slot);
    bool definida(AcaoTecla acao) const;
    // Runs the slot of an action (for a menu item or button beside the grid);
    // false when it has none.
    bool disparar(AcaoTecla acao);

    static int tecla(AcaoTecla acao);
    static QString nomeTecla(AcaoTecla acao); // "F1" ... "Esc"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::array<std::function<void()>, 6> m_slots;
};

} // namespace ui
