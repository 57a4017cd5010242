// "Plano de Contas" (TFrmPlano): the chart of accounts edited in its grid
// (name, category chosen from the categories, type "Entrada"/"Saída") with a
// navigator, and the categories kept in the box beside it ("Nova", "Salvar",
// "Excluir"). A category saved is offered at once in the grid's pick list;
// deleting one changes no account, entry or bill that names it (the links
// are by text). Opened from the settings form.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

namespace ui {
class ComboLookup;
class EditDados;
class FonteDados;
class GradeDados;
class Navegador;
} // namespace ui

class TFrmPlano : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmPlano(QWidget* pai = nullptr);
    ~TFrmPlano() override;

    ui::GradeDados* grade() const { return m_grade; }
    ui::Navegador* navegador() const { return m_navegador; }
    ui::EditDados* nomeCategoria() const { return m_nome; }
    ui::ComboLookup* categorias() const { return m_categorias; }
    // The pick list of the grid's "Categoria" column.
    QStringList listaCategorias() const;

public Q_SLOTS:
    void carregarCategorias(); // FormShow
    void novaCategoria();      // Button1Click
    void salvarCategoria();    // Button2Click
    void excluirCategoria();   // Button3Click

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    std::unique_ptr<ui::FonteDados> m_dsCategoria;
    ui::GradeDados* m_grade = nullptr;
    ui::Navegador* m_navegador = nullptr;
    ui::EditDados* m_nome = nullptr;
    ui::ComboLookup* m_categorias = nullptr;
    ui::UltimaInstancia<TFrmPlano> m_ultima;
};

extern TFrmPlano* FrmPlano;
