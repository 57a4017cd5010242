// A small postal-code database in a program folder, for the screens' tests of
// the postal-code fill: the Access file stand-in and the cache the program reads.
// Streets: 01001000 "Praça da Sé" (district "Sé", São Paulo/SP) and 80020000
// "Rua XV de Novembro" (a district missing from its table, Curitiba/PR).
#pragma once

#include <QtCore/QString>

namespace cepteste {

void criarBaseCep(const QString& pastaPrograma);

} // namespace cepteste
