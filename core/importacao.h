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

    // "O que fazer com os registros duplicados"
    QGroupBox* grupoDuplicados() const { return m_duplicados; }
    QRadioButton* opcaoPulo() const { return m_pulo; }        // "Pulo" (the default)
    QRadioButton* opcaoCopio() const { return m_copio; }      // "Copio (Pode gerar duplicidade em seus dados)"
    QPushButton* botaoImportar() const { return m_importar; } // "Importar"
    QTreeView* listaPastas() const { return m_listaPastas; }  // the folder of the export
    QListWidget* listaTabelas() const { return m_tabelas; }   // the tables, sorted, several at once
    QPushButton* botaoExportar() const { return m_exportar; } // "Exportar"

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
    // On showing: "Importar" only for a user who may write.
    void conferirPermissao();
    // "Exportar": the selected tables into today's file in the chosen folder.
    void exportar();
    // "Importar": asks for the file, then imports it (importarArquivo).
    void importar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QFileSystemModel* m_pastas = nullptr;
    QGroupBox* m_duplicados = nullptr;
    QRadioButton* m_pulo = nullptr;
    QRadioButton* m_copio = nullptr;
    QPushButton* m_importar = nullptr;
    QTreeView* m_listaPastas = nullptr;
    QListWidget* m_tabelas = nullptr;
    QPushButton* m_exportar = nullptr;
};
