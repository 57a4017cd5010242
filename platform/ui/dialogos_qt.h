// The Dialogs facade shown as Qt's message boxes, input and file dialogs.
#pragma once

namespace ui {

// Makes the Qt dialogs the program's dialogs (dialogos()): each program with a
// window calls it once, right after the application object exists. Until then
// (and in programs without windows) messages go to the standard error output.
// It also puts in place the program's window habits: the window the clerk
// works in comes back to the front when a dialog closes (janelas.h), and a
// click into a masked field's empty part types on its first free position
// (cursor_mascara.h).
void usarDialogosQt();

} // namespace ui
