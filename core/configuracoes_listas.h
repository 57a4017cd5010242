// The settings' panel `Dados`: the four property lists, each a grid that edits
// in place with a pop-up menu "Inserir" / "Cancelar": "Status do Imóvel"
// (`Status`), "Modalidade do Imóvel" (`Modalidade`), "Categoria do Imóvel"
// (table `Tipo`, the properties' `Categoria`) and "Tipo do Imóvel" (table
// `Classificacao`, the properties' `Tipo`). A row is posted when the clerk
// leaves it.
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <array>
#include <memory>

class QMenu;

namespace ui {
class FonteDados;
class GradeDados;
} // namespace ui

namespace configuracoes {

class PainelListas : public QWidget, public Pendencia {
    Q_OBJECT
public:
    enum Lista { Status, Modalidade, Categoria, TipoImovel };

    explicit PainelListas(QWidget* pai = nullptr);
    ~PainelListas() override;

    ui::GradeDados* grade(Lista l) const { return m_grades[l]; }
    QMenu* menu(Lista l) const { return m_menus[l]; }
    ui::FonteDados& fonte(Lista l) const { return *m_fontes[l]; }

    // The pop-up menu's items.
    void inserir(Lista l);
    void cancelar(Lista l);
    // "Atualizar": re-reads the status, modality and category lists (the type
    // list is not re-read, as the agency has always had it).
    void atualizar();

    bool pendente() const override;
    bool salvarPendente() override;
    void descartarPendente() override;

private:
    std::array<std::unique_ptr<ui::FonteDados>, 4> m_fontes;
    std::array<ui::GradeDados*, 4> m_grades{};
    std::array<QMenu*, 4> m_menus{};
};

} // namespace configuracoes
