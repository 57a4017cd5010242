// The record navigator: first, prior, next, last, insert, delete, edit, post,
// cancel, refresh, with the hints "Primeiro", "Anterior", "Próximo", "Último",
// "Inserir", "Excluir", "Editar", "Salvar", "Cancelar", "Atualizar". Buttons are
// enabled by the table's state; they take no focus, so a control being typed in
// is committed by the action itself.
//
// antesDaAcao is the screen's before-action: returning false (or throwing
// db::Abortar) abandons the action silently. perguntarSalvar() is the usual
// one: while the record is being edited, a move asks "Deseja salvar o registro
// atual?" (Yes posts, or saves through a record screen's toolbar; No cancels,
// Cancel stays).
//
// "Excluir" asks nothing of its own unless setConfirmarExclusao() gives a text.
#pragma once

#include <QtWidgets/QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace ui {

class FonteDados;

enum class BotaoNavegador {
    Primeiro,
    Anterior,
    Proximo,
    Ultimo,
    Inserir,
    Excluir,
    Editar,
    Salvar,
    Cancelar,
    Atualizar
};

class Navegador : public QWidget {
    Q_OBJECT
public:
    explicit Navegador(FonteDados& fonte, QWidget* parent = nullptr);

    std::function<bool(BotaoNavegador)> antesDaAcao;

    void setVisivel(BotaoNavegador botao, bool visivel);
    void setConfirmarExclusao(const QString& pergunta);
    QToolButton* botao(BotaoNavegador b) const { return m_botoes[size_t(b)]; }

    // Runs a button's action as a click does; true when it ran.
    bool clicar(BotaoNavegador botao);

    static QString dica(BotaoNavegador botao);

signals:
    void acaoExecutada(ui::BotaoNavegador botao);

private:
    void atualizar();

    FonteDados& m_fonte;
    std::array<QToolButton*, 10> m_botoes{};
    QString m_confirmarExclusao;
};

class BarraRegistro;

// The before-action that asks to save a record being edited before moving.
std::function<bool(BotaoNavegador)> perguntarSalvar(FonteDados& fonte);
// The same on a record screen: Yes saves through its toolbar's "Salvar", with
// the screen's own steps (a key filled, a duplicate question, words written).
std::function<bool(BotaoNavegador)> perguntarSalvar(BarraRegistro& barra);

} // namespace ui
