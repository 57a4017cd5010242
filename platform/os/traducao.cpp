#include "platform/os/traducao.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

namespace traducao {

namespace {

// Texts of Qt 6.4 that its pt_BR files do not translate: the file chooser's
// "Type" column names a folder "Folder" (the icon provider's context changed
// name in Qt 6 and the translation files kept the old one).
class Complemento final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* fonte, const char* desambiguacao, int n) const override
    {
        Q_UNUSED(desambiguacao);
        Q_UNUSED(n);
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        struct Par {
            const char* fonte;
            const char* texto;
        };
        static constexpr Par pares[] = {
            {"Folder", "Pasta"},         {"File", "Arquivo"},     {"%1 File", "Arquivo %1"},
            {"Drive", "Unidade"},        {"Shortcut", "Atalho"},  {"Alias", "Atalho"},
            {"Unknown", "Desconhecido"},
        };
        for (const Par& p : pares)
            if (qstrcmp(fonte, p.fonte) == 0)
                return QString::fromUtf8(p.texto);
        return {};
    }
};

} // namespace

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
            QCoreApplication::installTranslator(t)) {
            // Installed after Qt's file, so it is asked first; it answers only
            // the texts that file lacks. A child of Qt's translator: deleting
            // that one deletes it, and a deleted translator uninstalls itself.
            QCoreApplication::installTranslator(new Complemento(t));
            return t;
        }
        delete t;
    }
    return nullptr;
}

} // namespace traducao
