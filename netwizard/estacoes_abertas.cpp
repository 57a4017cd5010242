#include "netwizard/estacoes_abertas.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace diraroduzu {

namespace {

struct Identidade {
    quint64 dispositivo = 0;
    quint64 inode = 0;
};

bool identidade(const QString& caminho, Identidade* id)
{
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    id->dispositivo = st.st_dev;
    id->inode = st.st_ino;
    return true;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The processes /proc/locks lists as holding a lock on one of the files:
// "1: POSIX  ADVISORY  READ 23099 fe:00:10953571 128 128".
QSet<qint64> pelasTravas(const QList<Identidade>& arquivos)
{
    QSet<qint64> r;
    const QList<QByteArray> linhas = lerArquivo(QStringLiteral("/proc/locks")).split('\n');
    for (const QByteArray& linha : linhas) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        // A lock someone waits for ("->") has one field more before the kind.
        const int base = campos.value(1) == "->" ? 1 : 0;
        if (campos.size() < base + 6)
            continue;
        bool ok = false;
        const qint64 pid = campos.at(base + 4).toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        const QList<QByteArray> onde = campos.at(base + 5).split(':');
        if (onde.size() != 3)
            continue;
        bool okMaior = false, okMenor = false, okInode = false;
        const uint maior = onde.at(0).toUInt(&okMaior, 16);
        const uint menor = onde.at(1).toUInt(&okMenor, 16);
        const quint64 inode = onde.at(2).toULongLong(&okInode);
        if (!okMaior || !okMenor || !okInode)
            continue;
        for (const Identidade& a : arquivos)
            if (a.inode == inode && a.dispositivo == quint64(makedev(maior, menor)))
                r.insert(pid);
    }
    return r;
}

// The processes whose open files this user may read and that have one of the
// files open.
QSet<qint64> pelosArquivosAbertos(const QStringList& caminhos)
{
    QSet<qint64> r;
    const QStringList processos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& p : processos) {
        bool ok = false;
        const qint64 pid = p.toLongLong(&ok);
        if (!ok)
            continue;
        const QDir fd(QStringLiteral("/proc/%1/fd").arg(p));
        const QStringList abertos = fd.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& a : abertos) {
            const QString alvo = QFile::symLinkTarget(fd.filePath(a));
            if (!alvo.isEmpty() && caminhos.contains(alvo)) {
                r.insert(pid);
                break;
            }
        }
    }
    return r;
}

ProgramaComOBanco descrever(qint64 pid)
{
    ProgramaComOBanco p;
    p.pid = pid;
    // The program's name as it was started (argv[0]), else the kernel's short name.
    const QByteArray linha = lerArquivo(QStringLiteral("/proc/%1/cmdline").arg(pid));
    const QString inicio = QFile::decodeName(linha.left(linha.indexOf('\0')));
    p.programa = inicio.isEmpty()
                     ? QString::fromLocal8Bit(lerArquivo(QStringLiteral("/proc/%1/comm").arg(pid))).trimmed()
                     : QFileInfo(inicio).fileName();
    for (const QByteArray& l : lerArquivo(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        if (!l.startsWith("Uid:"))
            continue;
        bool ok = false;
        const uint uid = l.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        if (ok) {
            if (const passwd* pw = ::getpwuid(uid))
                p.usuario = QString::fromLocal8Bit(pw->pw_name);
            else
                p.usuario = QString::number(uid);
        }
        break;
    }
    return p;
}

} // namespace

QString ProgramaComOBanco::descricao() const
{
    QString r = programa.isEmpty() ? QStringLiteral("um programa") : programa;
    r += QStringLiteral(" (processo %1").arg(pid);
    if (!usuario.isEmpty())
        r += QStringLiteral(", usuário %1").arg(usuario);
    return r + QLatin1Char(')');
}

QList<ProgramaComOBanco> programasComOBanco(const QString& arquivo)
{
    const QString banco = QFileInfo(arquivo).absoluteFilePath();
    QStringList caminhos;
    QList<Identidade> ids;
    for (const QString& c : {banco, banco + QStringLiteral("-shm"), banco + QStringLiteral("-wal")}) {
        Identidade id;
        if (identidade(c, &id)) {
            ids << id;
            caminhos << QFileInfo(c).canonicalFilePath();
        }
    }
    if (ids.isEmpty())
        return {};
    QSet<qint64> pids = pelasTravas(ids);
    pids.unite(pelosArquivosAbertos(caminhos));
    pids.remove(qint64(::getpid()));
    QMap<qint64, ProgramaComOBanco> r;
    for (qint64 pid : pids)
        if (QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            r.insert(pid, descrever(pid));
    return r.values();
}

} // namespace diraroduzu
