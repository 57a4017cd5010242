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

    // The change list.
    QPlainTextEdit* lista() const { return m_lista; }
    QPushButton* botaoOk() const { return m_ok; } // "OK"

public Q_SLOTS:
    // "OK": closes the list.
    void fechar();

private:
    QPlainTextEdit* m_lista = nullptr;
    QPushButton* m_ok = nullptr;
};
