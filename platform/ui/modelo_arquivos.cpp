/*
 * Gives the date column and the size of files in Brazilian Portuguese form, asking the file system
 * model for the raw values, and leaves every other cell and role to the proxied model.
 */
#include "platform/ui/modelo_arquivos.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>

namespace ui {

namespace {

// The columns of QFileSystemModel.
constexpr int ColunaTamanho = 1;
constexpr int ColunaData = 3;

} // namespace

QVariant ArquivosEmPortugues::data(const QModelIndex& indice, int papel) const
{
    const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Over a source that is not a QFileSystemModel the cast gives null, and the proxy passes its
    // data through unchanged.
    if (papel != Qt::DisplayRole || !arquivos || !indice.isValid())
        return QIdentityProxyModel::data(indice, papel);
    const QModelIndex origem = mapToSource(indice);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (indice.column() == ColunaData) {
        const QDateTime quando = arquivos->lastModified(origem);
        // A file without a valid date shows an empty cell.
        return quando.isValid() ? brasil.toString(quando, QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
    }
    if (indice.column() == ColunaTamanho && !arquivos->isDir(origem))
        return brasil.formattedDataSize(arquivos->size(origem));
    return QIdentityProxyModel::data(indice, papel);
}

} // namespace ui
