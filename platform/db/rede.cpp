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
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL: return QStringLiteral("NFS");
    case 0x517BUL: return QStringLiteral("SMB");
    case 0xFF534D42UL: return QStringLiteral("CIFS");
    case 0xFE534D42UL: return QStringLiteral("SMB2");
    case 0x564CUL: return QStringLiteral("NCP");
    case 0x73757245UL: return QStringLiteral("Coda");
    case 0x5346414FUL: return QStringLiteral("AFS");
    case 0x6B414653UL: return QStringLiteral("AFS");
    case 0x01021997UL: return QStringLiteral("9P");
    case 0x00C36400UL: return QStringLiteral("Ceph");
    case 0x0BD00BD0UL: return QStringLiteral("Lustre");
    case 0x47504653UL: return QStringLiteral("GPFS");
    default: return {};
    }
}

} // namespace db
