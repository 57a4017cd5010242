// A termination request from the system (SIGTERM at logout or shutdown, SIGINT
// from a terminal) closes the program's windows the normal way, so their close
// events run, and then ends the event loop.
#pragma once

namespace sinais {

// Call once, after the application object exists.
void fecharJanelasAoTerminar();

} // namespace sinais
