// Qt's own texts in Brazilian Portuguese: the buttons of message boxes, the
// file chooser, the print and page set-up dialogs and the print preview. Each
// program of the suite installs the translator right after creating its
// application object.
#pragma once

#include <QtCore/QString>

class QTranslator;

namespace traducao {

// Loads Qt's pt_BR translation (qt_pt_BR, which gathers qtbase's and the
// other modules' files; else qtbase_pt_BR alone) from Qt's translations
// folder, or from `pasta` when given, and installs it into the application.
// The translator installed, a child of the application (it lives as long as the
// application); nullptr when no translation file could be loaded, and the
// texts then stay in English.
QTranslator* instalarPortugues(const QString& pasta = {});

} // namespace traducao
