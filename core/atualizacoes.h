// "Atualizações disponíveis": the change list of the update on offer, read-only,
// closed by "OK".
#pragma once

#include <QtWidgets/QDialog>

class QPlainTextEdit;
class QPushButton;

class TFrmAtualizacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtualizacoes(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "OK"

public Q_SLOTS:
    void SpeedButton1Click();
};
