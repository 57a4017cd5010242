#include "modelo/atualiza_ambiente.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace atualizacao {

QString arquivoConfiguracao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("nivo/nivo.ini"));
}

Enderecos lerEnderecos(const QString& arquivo)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    auto texto = [&ini](const char* chave) { return ini.value(QLatin1String(chave)).toString().trimmed(); };
    Enderecos e;
    e.lista = texto("Atualizacao/EnderecoLista");
    e.atualizador = texto("Atualizacao/EnderecoAtualizador");
    e.chavePublica = texto("Atualizacao/ChavePublica");
    e.instaladorSite = texto("SeuSite/EnderecoInstalador");
    e.programaSite = texto("SeuSite/Programa");
    return e;
}

QString pastaPrivadaPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("nivo/downloads"));
}

QString prepararPastaPrivada(const QString& pasta)
{
    const QString nome = QDir::toNativeSeparators(pasta);
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return QStringLiteral("Não foi possível criar a pasta %1.").arg(nome);
    const QByteArray caminho = QFile::encodeName(pasta);
    struct stat st {};
    if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return QStringLiteral("A pasta %1 não pertence a este usuário: os programas baixados não foram guardados.")
            .arg(nome);
    if ((st.st_mode & 077) != 0 && ::chmod(caminho.constData(), 0700) != 0)
        return QStringLiteral("Não foi possível restringir o acesso à pasta %1.").arg(nome);
    return {};
}

QString caminhoProgramaSite(const Enderecos& e)
{
    if (e.programaSite.isEmpty())
        return {};
    return QDir::cleanPath(QDir::root().filePath(e.programaSite));
}

QString iniciarPrograma(const QString& programa, const QStringList& argumentos, const QString& pasta)
{
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    processo.setWorkingDirectory(pasta);
    processo.setStandardInputFile(QProcess::nullDevice());
    if (!processo.startDetached())
        return QStringLiteral("Não foi possível iniciar %1: %2")
            .arg(QDir::toNativeSeparators(programa), processo.errorString());
    return {};
}

} // namespace atualizacao
