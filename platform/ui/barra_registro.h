// The record toolbar every record screen shares: "Novo", "Salvar", "Cancelar",
// "Excluir", "Atualizar", "Pesquisar", "Sair", and the status text beside them.
// Novo       insert; status "Insira os dados"   Salvar     commit the bound
// controls, post; status "Registro Salvo"   Cancelar   "Posso cancelar este
// registro?" (OK/Cancel); OK cancels; "Registro Cancelado"   Excluir    "Posso
// excluir este registro?" (OK/Cancel); OK deletes; "Registro Excluído"
// Atualizar  refresh; "Base atualizada"   Pesquisar  the screen's search;
// "Pesquisa Ativa"   Sair       closes the window; a record with unsaved changes
// asks first (see below)  A save rule's silent veto
// leaves everything as it was: no message and no status. A db::Erro shows its
// message through Dialogs; the record keeps its state and the clerk's changes.
// The buttons take no focus (a control being typed in stays focused) and are
// enabled by the table's state: "Novo", "Excluir", "Atualizar" and "Pesquisar"
// while browsing, "Salvar" and "Cancelar" while editing; a read-only table or
// source disables the writes.  Ganchos are the screen's own steps. An "antes"
// hook may throw db::Abortar to stop the action silently, or db::Erro to stop
// it with the message; "depois" hooks run after a successful action (reload a
// list, focus the first field). The confirmations can be replaced (a screen
// that asks Yes/No, or a second question) or removed (an empty function: no
// question).
//
// Closing the window ("Sair", the window's close button, the program's end)
// while the record holds changes not saved asks "Deseja salvar as
// alterações?" (Sim / Não / Cancelar): "Sim" runs the screen's save (whatever
// its "Salvar" button runs) and the window closes only when the record was
// saved; "Não" drops the changes; "Cancelar" keeps the window and the record as
// typed. A screen with a question of its own clears `confirmarSair`.
#pragma once

#include <QtWidgets/QWidget>
#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace ui {

class FonteDados;

enum class BotaoBarra { Novo, Salvar, Cancelar, Excluir, Atualizar, Pesquisar, Sair };

struct GanchosBarra {
    using Passo = std::function<void()>;
    Passo antesNovo, depoisNovo;
    Passo antesSalvar, depoisSalvar; // antesSalvar: fill a key, check the record
    Passo depoisCancelar;
    Passo antesExcluir, depoisExcluir;
    Passo depoisAtualizar;
    Passo pesquisar; // open the search form or panel
    Passo sair;      // instead of closing the window
    std::function<bool()> confirmarCancelar, confirmarExcluir;
    // Asked when the window closes; false keeps it open. Empty: no question.
    std::function<bool()> confirmarSair;
};

class BarraRegistro : public QWidget {
    Q_OBJECT
public:
    explicit BarraRegistro(FonteDados& fonte, QWidget* parent = nullptr);

    GanchosBarra& ganchos() { return m_ganchos; }
    FonteDados& fonte() const { return m_fonte; }

    QToolButton* botao(BotaoBarra b) const { return m_botoes[size_t(b)]; }
    void setVisivel(BotaoBarra b, bool visivel);
    // Insert at the end instead of before the current row.
    void setAnexar(bool ligado) { m_anexar = ligado; }

    QString status() const;
    void setStatus(const QString& texto);

    // The actions, as the buttons run them; true when done.
    bool novo();
    bool salvar();
    bool cancelar();
    bool excluir();
    bool atualizar();
    bool pesquisar();
    void sair();

    static QString legenda(BotaoBarra b);

    static const QString StatusInsira, StatusSalvo, StatusCancelado, StatusExcluido, StatusAtualizada, StatusPesquisa;
    static const QString PerguntaCancelar, PerguntaExcluir, PerguntaSair;

    // The closing question (confirmarSair's default): true when the window
    // may close.
    bool perguntarAoSair();

signals:
    void statusMudou(const QString& texto);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void habilitar();
    void vigiarJanela();
    static void passo(const GanchosBarra::Passo& p);

    FonteDados& m_fonte;
    GanchosBarra m_ganchos;
    std::array<QToolButton*, 7> m_botoes{};
    QLabel* m_status = nullptr;
    bool m_anexar = false;
    QWidget* m_janela = nullptr; // the window whose closing asks first
};

} // namespace ui
