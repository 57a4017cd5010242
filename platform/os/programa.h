// The program folder and the database name every program of the suite uses.
#pragma once

#include <QtCore/QString>

namespace programa {

// The folder of the running program file, with a trailing separator.
QString DiretoriodoExecutavel();
// Tests point the program folder elsewhere; an empty text restores the real one.
void definirDiretorioPrograma(const QString& pasta);

// The default database name: the alias the network set-up wizard creates.
inline const QString AliasPadrao = QStringLiteral("Nivo");

// The database name of a program folder: the first line of `path.ali` there,
// unchanged; when the file is missing, empty or unreadable, "Nivo".
QString lerAliasBanco(const QString& pastaPrograma);
// lerAliasBanco of the running program's folder.
QString AliasBanco();

} // namespace programa
