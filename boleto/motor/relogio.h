// The engine's clock is the suite's one clock (platform/os/relogio.h): the date
// a bank rule takes as "today" (a bank whose nosso número carries the current
// year, the processing date printed on the slip). Tests fix it with
// relogio::Fixo so that results do not move with the calendar.
#pragma once

#include "platform/os/relogio.h"
