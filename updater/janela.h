// The updater's only window: borderless and black; it runs every update step
// when shown and then ends the program.
#pragma once

#include <QtWidgets/QWidget>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};
