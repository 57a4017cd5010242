// Small helpers shared by the test executables.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace nivotest {

// Writes `conteudo` to `caminho`, creating folders; fails the test on error.
void escreverArquivo(const QString& caminho, const QByteArray& conteudo);
QByteArray lerArquivo(const QString& caminho);
// The project's source folder (for fixtures) and the shared read-only fixtures.
QString pastaFonte();
QString pastaFixtures();
// Runs a program and returns its standard output; exit code in *codigo.
QByteArray executar(const QString& programa, const QStringList& argumentos, int* codigo = nullptr,
                    int esperaMs = 60000);

} // namespace nivotest
