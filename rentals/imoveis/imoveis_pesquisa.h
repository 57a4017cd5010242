// The search panel of the property screen (`PnPesquisa`, "Pesquisa"): the
// criteria with their check boxes, "Ordenar por", the result grid over
// SqlPesquisa, "Abrir registro", the enlarged result and the two prints of the
// result. The query is imoveis_sql.h; the prints imoveis_relatorios.h.
#pragma once

#include "rentals/imoveis/imoveis_sql.h"

#include <QtCore/QHash>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TFrmImoveis;

namespace ui {
class ComboLookup;
class GradeDados;
class ModeloConsulta;
} // namespace ui

class TPesquisaImoveis : public QGroupBox {
    Q_OBJECT
public:
    explicit TPesquisaImoveis(TFrmImoveis* tela);

    // The check box of a criterion by its caption ("Bairro", "VENDA Valor Mínimo" ...).
    QCheckBox* criterio(const QString& legenda) const { return m_marcas.value(legenda); }
    // Its control: a QLineEdit or a ui::ComboLookup.
    QWidget* valor(const QString& legenda) const { return m_valores.value(legenda); }
    QComboBox* ordem() const { return m_ordem; }
    ui::GradeDados* grade() const { return m_grade; }
    // The criteria as checked and typed (a number that does not read stays out).
    imoveis::CriteriosPesquisa criterios() const;

public slots:
    void pesquisar();
    void ordenarPorTitulo(int coluna);
    void abrirRegistro();
    void expandir();
    void imprimirImoveis();
    void imprimirListagem();

private:
    void adicionar(const QString& legenda, QWidget* controle);

    TFrmImoveis* m_tela;
    QHash<QString, QCheckBox*> m_marcas;
    QHash<QString, QWidget*> m_valores;
    QComboBox* m_ordem = nullptr;
    ui::GradeDados* m_grade = nullptr;
    ui::ModeloConsulta* m_modelo = nullptr;
};

// The enlarged result (`TFrmExpandeResultado`, "Resultados da Pesquisa"): the
// same result maximised; a double click opens the row's property on the
// property screen.
class TFrmExpandeResultado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExpandeResultado(QWidget* pai = nullptr);
    ui::GradeDados* grade() const { return m_grade; }

public slots:
    void abrirImovel();

private:
    ui::GradeDados* m_grade = nullptr;
};
