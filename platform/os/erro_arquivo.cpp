#include "platform/os/erro_arquivo.h"

#include <QtCore/QFileInfo>

namespace arquivos {

namespace {

// `falha`, followed by the system's own text when it says more than Qt's
// "Unknown error".
QString comTextoDoSistema(const QString& falha, const QFileDevice& arquivo)
{
    const QString sistema = arquivo.errorString();
    if (sistema.isEmpty() || sistema == QLatin1String("Unknown error"))
        return falha;
    return QStringLiteral("%1 (%2)").arg(falha, sistema);
}

} // namespace

QString motivoFalha(const QFileDevice& arquivo)
{
    switch (arquivo.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("não há espaço em disco (ou a cota do usuário acabou)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("sem permissão para gravar nesse local");
    case QFileDevice::OpenError:
        return QStringLiteral("o arquivo não pôde ser criado (a pasta não existe ou não permite gravação)");
    case QFileDevice::WriteError:
        return QStringLiteral("falha de gravação no disco");
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return QStringLiteral("o arquivo gravado não pôde tomar o lugar do anterior");
    case QFileDevice::NoError:
        break;
    default:
        break;
    }
    return comTextoDoSistema(QStringLiteral("falha de gravação no disco"), arquivo);
}

QString motivoFalhaLeitura(const QFileDevice& arquivo)
{
    const QFileInfo info(arquivo.fileName());
    switch (arquivo.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        // The system says why in English; what the clerk can act on is known
        // from the path itself.
        if (!info.exists())
            return QStringLiteral("o arquivo não existe");
        if (info.isDir())
            return QStringLiteral("o caminho é uma pasta, não um arquivo");
        if (!info.isReadable())
            return QStringLiteral("sem permissão para ler o arquivo");
        return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::ResourceError:
        return QStringLiteral("o sistema não tem recursos para abrir mais arquivos agora");
    case QFileDevice::ReadError:
        return QStringLiteral("falha de leitura no disco");
    case QFileDevice::NoError:
        break;
    default:
        break;
    }
    return comTextoDoSistema(QStringLiteral("falha de leitura no disco"), arquivo);
}

} // namespace arquivos
