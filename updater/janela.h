// The updater's only window: a framed window titled "Migrel – Atualização do
// banco de dados", brought to the front when it opens; it shows the steps of the
// update as they run (the same lines the program writes to its standard
// output), a progress bar, and the outcome; then the program ends.
#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // One line of the update, shown at once.
    void acrescentarLinha(const QString& linha);
    void mostrarProgresso(int feito, int total);
    // The outcome: the title says it and the close button is offered.
    void concluir(bool sucesso);

    QString textoRelato() const;
    QString textoTitulo() const;

private slots:
    void fechar();

private:
    QLabel* m_titulo = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPlainTextEdit* m_relato = nullptr; // Memo1
    QPushButton* m_fechar = nullptr;    // Button1
};
