// Qt's own dialog texts in Portuguese once the translator is installed, and
// English (nothing installed) when no translation file is found.
#include "platform/os/traducao.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString texto(const char* contexto, const char* fonte)
{
    return QCoreApplication::translate(contexto, fonte);
}

TEST(Traducao, TextosDoQtEmPortugues)
{
    ASSERT_EQ(texto("QFileDialog", "Open"), QStringLiteral("Open"));
    std::unique_ptr<QTranslator> t(traducao::instalarPortugues());
    ASSERT_NE(t, nullptr) << "tradução pt_BR do Qt não encontrada (pacote qt6-translations-l10n)";
    // The file chooser, the message boxes' buttons and the print dialog.
    EXPECT_EQ(texto("QFileDialog", "Open"), QStringLiteral("Abrir"));
    EXPECT_EQ(texto("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_NE(texto("QPrintDialog", "Print"), QStringLiteral("Print"));
    // The file chooser's "Type" column: a folder is "Pasta", not "Folder".
    EXPECT_EQ(texto("QAbstractFileIconProvider", "Folder"), QStringLiteral("Pasta"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(QStringLiteral("txt")),
              QStringLiteral("Arquivo txt"));
    QCoreApplication::removeTranslator(t.get());
    EXPECT_EQ(texto("QFileDialog", "Open"), QStringLiteral("Open"));
}

TEST(Traducao, SemArquivoNadaEInstalado)
{
    QTemporaryDir vazia;
    EXPECT_EQ(traducao::instalarPortugues(vazia.path()), nullptr);
    EXPECT_EQ(texto("QFileDialog", "Open"), QStringLiteral("Open"));
}

} // namespace
