// The backup utility's main window.
#pragma once

#include <QtWidgets/QMainWindow>

class TFrmBackup : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);
};
