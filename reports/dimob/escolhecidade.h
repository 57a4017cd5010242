// "Escolha a Cidade": the chooser the DIMOB export opens for a city the
// municipality table does not know. A red "CIDADE NÃO ENCONTRADA", the city
// sought, a search box that moves to the first municipality beginning with
// the text typed (ignoring case), and the list of municipalities; the clerk
// picks one ("Escolher" or a double click) or closes it without choosing.
#pragma once

#include "reports/dimob/municipios.h"

#include <QtWidgets/QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFrmEscolheCidade : public QDialog {
    Q_OBJECT
public:
    TFrmEscolheCidade(const fiscal::TabelaMunicipios& tabela, const QString& cidade, QWidget* pai = nullptr);

    QLineEdit* busca() const { return m_busca; }
    QListWidget* lista() const { return m_lista; }
    QLabel* procurada() const { return m_procurada; }
    // The code of the municipality chosen; nullopt until one is.
    std::optional<QString> escolhido() const { return m_escolhido; }

public Q_SLOTS:
    void procurar(const QString& texto); // Edit1Change
    void escolher();

private:
    const fiscal::TabelaMunicipios& m_tabela;
    QLabel* m_procurada = nullptr;
    QLineEdit* m_busca = nullptr;
    QListWidget* m_lista = nullptr;
    QPushButton* m_escolher = nullptr;
    std::optional<QString> m_escolhido;
};
