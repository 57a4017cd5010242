// A data-aware combo with a fixed list of texts over a String or number field
// (the settings' bank layout, document kind, assignor's tax-number kind and
// user level): it shows the field's text, and the clerk's choice, or a text
// typed when it is editable, puts the table into edit state and writes it.
#pragma once

#include <QtWidgets/QComboBox>
#include <memory>

namespace ui {
class FonteDados;
class VinculoCampo;
} // namespace ui

namespace configuracoes {

class ComboDados : public QComboBox {
    Q_OBJECT
public:
    ComboDados(const QStringList& itens, bool editavel, QWidget* parent = nullptr);
    ComboDados(ui::FonteDados& fonte, const QString& campo, const QStringList& itens, bool editavel,
               QWidget* parent = nullptr);
    ~ComboDados() override;

    void ligar(ui::FonteDados* fonte, const QString& campo);
    ui::VinculoCampo& vinculo() const { return *m_vinculo; }

    // Chooses an item as the clerk does (the text written, then `escolhido`).
    void escolher(const QString& texto);

signals:
    // After the clerk's choice from the list was written to the field.
    void escolhido(const QString& texto);

private:
    void mostrar(const QString& texto);

    std::unique_ptr<ui::VinculoCampo> m_vinculo;
    bool m_mostrando = false;
};

} // namespace configuracoes
