// The updater's only window: a framed window titled "Migrel – Atualização do
// banco de dados", brought to the front when it opens; it shows the steps of the
// update as they run (the same lines the program writes to its standard
// output), a progress bar, and the outcome; then the program ends. It closes
// by itself a few seconds after the outcome, except while it shows a list the
// clerk has to read (rows left without their slip), which stays until
// "Fechar".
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
    // A list the clerk has to read was shown, and written to `arquivo` (empty:
    // it could not be written): the window then stays open until "Fechar",
    // and its title names the file.
    void mostrarLista(const QString& arquivo);
    // The outcome: the title says it and the close button is offered.
    void concluir(bool sucesso);
    // Closes the window `segundos` after the outcome, unless it shows a list
    // (`mesmoComLista`: an unattended run closes it all the same).
    void agendarFechamento(int segundos, bool mesmoComLista);
    bool mostraLista() const { return m_lista; }

    QString textoRelato() const;
    QString textoTitulo() const;

private slots:
    void fechar();

private:
    QLabel* m_titulo = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPlainTextEdit* m_relato = nullptr; // Memo1
    QPushButton* m_fechar = nullptr;    // Button1
    bool m_lista = false;
    QString m_arquivoLista;
};
