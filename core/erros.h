// "Controle de Erros": the error log in a grid, rows in file order. Opened by
// the main window's hidden item "Erro" (Ctrl+E), a new one each time.
#pragma once

#include <QtWidgets/QDialog>

class QTableWidget;

class TFrmErros : public QDialog {
    Q_OBJECT
public:
    // Reads `arquivo` when shown; empty: the log in use (logerros::arquivo()).
    explicit TFrmErros(QWidget* parent = nullptr, const QString& arquivo = {});
    ~TFrmErros() override;

    // "Data Hora", "Janela", "Controle", "Mensagem"
    QTableWidget* grade() const { return m_grade; }

    // Reads the log into the grid; a log that cannot be read shows no rows.
    void lerLog();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_arquivo;
    QTableWidget* m_grade = nullptr;
};

// The latest error list.
extern TFrmErros* FrmErros;
