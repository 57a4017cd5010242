/*
 * Turns key presses on the watched widgets into calls of the slots set for each action. The event
 * filter looks for an action whose key matches and whose slot is set, then runs it through
 * disparar, the same path a button or menu item uses. Slots are stored by the numeric value of the
 * action, so the enum order, the array size and the key names must change together.
 */
#include "platform/ui/mapa_teclas.h"

#include "platform/ui/fonte_dados.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace ui {

namespace {

constexpr std::array<AcaoTecla, 6> Todas = {AcaoTecla::Inserir,  AcaoTecla::Alterar, AcaoTecla::PagarOuSalvar,
                                            AcaoTecla::Repassar, AcaoTecla::Excluir, AcaoTecla::Cancelar};

} // namespace

MapaTeclas::MapaTeclas(QWidget* alvo) : QObject(alvo)
{
    if (alvo)
        instalar(alvo);
}

MapaTeclas::~MapaTeclas() = default;

int MapaTeclas::tecla(AcaoTecla acao)
{
    switch (acao) {
    case AcaoTecla::Inserir:
        return Qt::Key_F1;
    case AcaoTecla::Alterar:
        return Qt::Key_F2;
    case AcaoTecla::PagarOuSalvar:
        return Qt::Key_F3;
    case AcaoTecla::Repassar:
        return Qt::Key_F4;
    case AcaoTecla::Excluir:
        return Qt::Key_F5;
    case AcaoTecla::Cancelar:
        return Qt::Key_Escape;
    }
    return 0;
}

QString MapaTeclas::nomeTecla(AcaoTecla acao)
{
    // Counts on the enum order: Inserir is 0 and gives F1, Excluir is 4 and gives F5.
    return acao == AcaoTecla::Cancelar ? QStringLiteral("Esc") : QStringLiteral("F%1").arg(int(acao) + 1);
}

void MapaTeclas::instalar(QWidget* widget)
{
    if (widget)
        widget->installEventFilter(this);
}

void MapaTeclas::definir(AcaoTecla acao, std::function<void()> slot)
{
    // Replaces the earlier slot; an empty function leaves the action undefined, and its key passes
    // on again.
    m_slots[size_t(acao)] = std::move(slot);
}

bool MapaTeclas::definida(AcaoTecla acao) const
{
    return bool(m_slots[size_t(acao)]);
}

bool MapaTeclas::disparar(AcaoTecla acao)
{
    const auto slot = m_slots[size_t(acao)]; // the slot may redefine the map
    if (!slot)
        return false;
    executarAcao([&] {
        slot();
        return true;
    });
    return true;
}

bool MapaTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The keypad flag is masked out because it tells where the key sits, not that a modifier
        // is held.
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            for (AcaoTecla a : Todas) {
                if (k->key() != tecla(a) || !definida(a))
                    continue;
                if (tipo == QEvent::ShortcutOverride) {
                    // Ours, not a window shortcut's (a dialog's Esc).
                    k->accept();
                    return true;
                }
                // A key held down runs its slot once; the repeats are still consumed, so the
                // widget does not see them.
                if (!k->isAutoRepeat())
                    disparar(a);
                k->accept();
                return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace ui
