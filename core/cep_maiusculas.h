// Upper case for the address a postal code fills in, while Caps Lock is on.
// The state of Caps Lock is read from the X11 keyboard (XKB) when the program
// runs on an X11 display. Where it cannot be read (Wayland, no display) there
// is no portable way to know it, and the setting "Cep/Maiusculas" of the
// program's settings file (true or false, false when missing) says whether the
// filled address goes in upper case.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace cep {

inline constexpr char ChaveMaiusculas[] = "Cep/Maiusculas";

// Caps Lock as the keyboard has it; std::nullopt when it cannot be read.
std::optional<bool> capsLockLigado();

// The decision: the keyboard's state when known, else the setting.
bool usarMaiusculas(std::optional<bool> capsLock, bool configuracao);

// The filled text as it is stored: upper case when usarMaiusculas() says so
// for this machine (the keyboard, else the setting).
QString naCaixaDoTeclado(const QString& texto);

// For tests: replaces the keyboard reader (empty: the real one again).
void definirLeitorCapsLock(std::function<std::optional<bool>()> leitor);

} // namespace cep
