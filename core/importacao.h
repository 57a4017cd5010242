// "Importação / Exportação": moves the agency's data between two
// installations as an export file of statements (".cli"). "Exportar" writes
// the chosen tables into today's file in the chosen folder (exportacao.h);
// "Importar" applies a chosen file in mode "Pulo" or "Copio"
// (importacao_dados.h), in one transaction, and writes one action-log row.
// A read-only user may export but not import.
#pragma once

#include "core/importacao_dados.h"

#include <QtWidgets/QDialog>

class QFileSystemModel;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;

class TFrmImportacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImportacao(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr;         // "O que fazer com os registros duplicados"
    QRadioButton* Pulo = nullptr;             // "Pulo" (the default)
    QRadioButton* Copio = nullptr;            // "Copio (Pode gerar duplicidade em seus dados)"
    QPushButton* JvXPButton2 = nullptr;       // "Importar"
    QTreeView* JvDirectoryListBox1 = nullptr; // the folder of the export
    QListWidget* ListBox1 = nullptr;          // the tables, sorted, several at once
    QPushButton* JvXPButton1 = nullptr;       // "Exportar"

    // The folder chosen in the folder list.
    QString pastaEscolhida() const;
    void definirPasta(const QString& pasta);
    // Selects the list items of these captions (and only them).
    void selecionarTabelas(const QStringList& legendas);
    importacao::Modo modo() const;

    // Imports the file `arquivo` in the chosen mode: the result's message is
    // shown, and a successful import writes one action-log row.
    importacao::Resultado importarArquivo(const QString& arquivo);

public Q_SLOTS:
    void FormShow();
    void JvXPButton1Click();
    void JvXPButton2Click();
    void BaixaArquivo();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QFileSystemModel* m_pastas = nullptr;
};
