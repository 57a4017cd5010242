// The Dialogs facade shown as Qt's message boxes, input and file dialogs.
#pragma once

namespace ui {

// Makes the Qt dialogs the program's dialogs (dialogos()): each program with a
// window calls it once, right after the application object exists. Until then
// (and in programs without windows) messages go to the standard error output.
void usarDialogosQt();

} // namespace ui
