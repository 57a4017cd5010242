// The file chooser's list in Portuguese: Qt writes a file's size and date in
// the desktop's language, which an installed system may leave in English
// ("18 Dec 2026 09:07:00", "1.2 KiB"). Set as the chooser's proxy model, it
// shows them as the rest of the program does ("18/12/2026 09:07", "1,2 KiB").
#pragma once

#include <QtCore/QIdentityProxyModel>

namespace ui {

class ArquivosEmPortugues final : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override;
};

} // namespace ui
