// The property listing (`TFrmDivulga`, caption "Divulgar Lista"): the criteria
// of "Informe os Dados", "Gerar" (divulga_regras.h) into the editable text
// "Lista Gerada", and "Imprimir", which prints the text as it stands, the
// clerk's edits included (TFrmPrincipal::Memo_Print).
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "rentals/agenda/divulga_regras.h"

#include <QtCore/QHash>

class QCheckBox;
class QPlainTextEdit;

class TFrmDivulga : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmDivulga(QWidget* pai = nullptr);

    // A criterion's check box and its chooser or amount box, by caption.
    QCheckBox* criterio(const QString& legenda) const { return m_marcas.value(legenda); }
    QWidget* valor(const QString& legenda) const { return m_valores.value(legenda); }
    QPlainTextEdit* lista() const { return m_lista; }
    divulga::Criterios criterios() const;

public slots:
    void gerar();
    void imprimir();

private:
    QHash<QString, QCheckBox*> m_marcas;
    QHash<QString, QWidget*> m_valores;
    QPlainTextEdit* m_lista = nullptr;
    ui::UltimaInstancia<TFrmDivulga> m_ultima;
};
extern TFrmDivulga* FrmDivulga;
