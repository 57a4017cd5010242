// The save rules of every module, registered as the program registers them at
// start-up, for the tests that create a data module (tests/support/dm_teste.h
// does it for its Ambiente). Registering again changes nothing.
#pragma once

namespace nivotest {

void registrarRegrasDosModulos();

} // namespace nivotest
