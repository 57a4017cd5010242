/*
 * Creates folders and files whose mode and group follow the folder that holds them. modoEm reads
 * that folder and chooses the mode; the other functions apply it through aplicar or, for a new
 * file, through its open descriptor.
 */
#include "platform/os/arquivo_privado.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace privado {

namespace {

QByteArray nome(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

// Gives `caminho` the mode, and the group when one is asked for.
bool aplicar(const QString& caminho, unsigned modo, long long grupo)
{
    const QByteArray n = nome(caminho);
    bool ok = ::chmod(n.constData(), modo) == 0;
    // An owner of -1 leaves the owner unchanged. The group is tried even when the mode failed, and
    // either failure gives false.
    if (grupo >= 0)
        ok = ::chown(n.constData(), uid_t(-1), gid_t(grupo)) == 0 && ok;
    return ok;
}

} // namespace

Modo modoEm(const QString& pasta)
{
    Modo m;
    struct stat st {};
    if (::stat(nome(pasta.isEmpty() ? QStringLiteral(".") : pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return m;
    // A folder writable by its group but not by others counts as shared: 0770 does, while 0755 and
    // 0777 keep the defaults of Modo.
    if ((st.st_mode & S_IWGRP) && !(st.st_mode & S_IWOTH)) {
        m.arquivo = 0660;
        m.pasta = 0770;
        m.grupo = st.st_gid;
    }
    return m;
}

bool criarPasta(const QString& caminho)
{
    if (caminho.isEmpty())
        return false;
    const QString alvo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    if (QFileInfo(alvo).isDir())
        return true;
    // The missing folders, from the top down.
    QStringList faltam;
    // With only "/a" present, "/a/b/c" yields "/a/b" and then "/a/b/c". The root is its own
    // parent, which ends the walk.
    for (QString p = alvo; !QFileInfo::exists(p); p = QFileInfo(p).absolutePath()) {
        faltam.prepend(p);
        if (QFileInfo(p).absolutePath() == p)
            break;
    }
    for (const QString& p : faltam) {
        // Read inside the loop because the parent may be a folder made one step earlier.
        const Modo m = modoEm(QFileInfo(p).absolutePath());
        if (::mkdir(nome(p).constData(), m.pasta) != 0) {
            if (errno == EEXIST && QFileInfo(p).isDir())
                continue; // made meanwhile by someone else: left as it is
            return false;
        }
        // The umask may have taken bits away; the group is the parent's.
        aplicar(p, m.pasta, m.grupo);
    }
    return QFileInfo(alvo).isDir();
}

bool criarArquivo(const QString& caminho, QString* erro)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    const Modo m = modoEm(pasta);
    // O_EXCL makes an existing file an error, so nothing is overwritten.
    const int fd = ::open(nome(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m.arquivo);
    if (fd < 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Undoes what the umask removed at creation.
    bool ok = ::fchmod(fd, m.arquivo) == 0;
    if (m.grupo >= 0)
        ok = ::fchown(fd, uid_t(-1), gid_t(m.grupo)) == 0 && ok;
    // Saved because close may change errno.
    const int erroModo = errno;
    ::close(fd);
    if (!ok && erro)
        *erro = QString::fromLocal8Bit(std::strerror(erroModo));
    return ok;
}

bool proteger(const QString& caminho)
{
    const QFileInfo fi(caminho);
    const Modo m = modoEm(fi.absolutePath());
    return aplicar(fi.absoluteFilePath(), fi.isDir() ? m.pasta : m.arquivo, m.grupo);
}

} // namespace privado
