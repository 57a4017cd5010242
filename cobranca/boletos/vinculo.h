// TFrmVinculo ("Vínculo"): the result of a return settlement. The list holds
// one entry per title of the file with its outcome and client; the free memo
// takes the clerk's notes; "Imprimir" prints the list with the notes after it
// to the destination the clerk chooses.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFrmVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVinculo(QWidget* pai = nullptr);
    ~TFrmVinculo() override;

    void definirLinhas(const QStringList& linhas);
    QStringList linhas() const;

    QListWidget* lista() const { return m_lista; }
    QPlainTextEdit* memo() const { return m_memo; }
    QPushButton* botaoImprimir() const { return m_imprimir; }

public slots:
    void imprimir();

private:
    QListWidget* m_lista = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_imprimir = nullptr;
};

// The form while it is open (the latest one), for whoever needs to reach it.
extern TFrmVinculo* FrmVinculo;
