// A text field chosen from a fixed list (the property's "Chaves", "Garantia"
// and "Placa"): the combo shows the field's text, and choosing an entry puts
// the table into edit state and writes that text. A stored text that is not in
// the list is shown as it is.
#pragma once

#include <QtWidgets/QComboBox>
#include <memory>

namespace ui {
class FonteDados;
class VinculoCampo;
} // namespace ui

class ComboLista : public QComboBox {
    Q_OBJECT
public:
    ComboLista(ui::FonteDados& fonte, const QString& campo, const QStringList& itens, QWidget* pai = nullptr);
    ~ComboLista() override;

private:
    void mostrar(const QString& texto);

    QStringList m_itens;
    std::unique_ptr<ui::VinculoCampo> m_vinculo;
};
