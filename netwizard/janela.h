// The network set-up wizard's window.
#pragma once

#include <QtWidgets/QMainWindow>

namespace diraroduzu {

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);
};

} // namespace diraroduzu
