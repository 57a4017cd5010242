// The modules of the nivo program: the one list of every module's
// registration (save rules, main-window buttons, openers), run once at start
// before the data module and the main window are created. It is the
// program's own unit, not part of the shell library: the shell never names a
// module.
#pragma once

void registrarModulos();
