#include "platform/os/traducao.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

namespace traducao {

QTranslator* instalarPortugues(const QString& pasta)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QString origem = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // qt_pt_BR gathers the modules' files; qtbase alone is the one the
    // widgets' dialogs need, when the gathering file is missing.
    for (const char* base : {"qt", "qtbase"}) {
        auto* t = new QTranslator(app);
        if (t->load(brasil, QString::fromLatin1(base), QStringLiteral("_"), origem) &&
            QCoreApplication::installTranslator(t))
            return t;
        delete t;
    }
    return nullptr;
}

} // namespace traducao
