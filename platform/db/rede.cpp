#include "platform/db/rede.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <sys/vfs.h>

namespace db {

QString sistemaDeArquivosDeRede(const QString& pasta)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(QFileInfo(pasta).absoluteFilePath()).constData(), &info) != 0)
        return {};
    return nomeSistemaDeRede(static_cast<quint64>(info.f_type));
}

QString nomeSistemaDeRede(quint64 tipo)
{
    switch (tipo) {
    case 0x6969ULL:
        return QStringLiteral("NFS");
    case 0x517BULL:
        return QStringLiteral("SMB");
    case 0xFF534D42ULL:
        return QStringLiteral("CIFS");
    case 0xFE534D42ULL:
        return QStringLiteral("SMB2");
    case 0x564CULL:
        return QStringLiteral("NCP");
    case 0x73757245ULL:
        return QStringLiteral("Coda");
    case 0x5346414FULL:
        return QStringLiteral("AFS");
    case 0x6B414653ULL:
        return QStringLiteral("AFS");
    case 0x01021997ULL:
        return QStringLiteral("9P");
    case 0x00C36400ULL:
        return QStringLiteral("Ceph");
    case 0x0BD00BD0ULL:
        return QStringLiteral("Lustre");
    case 0x47504653ULL:
        return QStringLiteral("GPFS");
    default:
        return {};
    }
}

} // namespace db
