// The report generator's form (`TFrmRelatorios`, caption "Relatórios"): an
// advanced user picks a table and its fields, builds the command, up to four
// conditions and an order, previews the listing, and saves the definition
// under a name to run it later with new condition values ("Relatórios
// salvos"). The command runs as written with the conditions' values bound,
// on a read-only connection of its own whose database refuses anything but one
// query and the secret tables (gerador_regras.h, gerador_sql.h); while it runs
// (on a thread of its own) and while the listing's pages are laid out, the
// form waits and "Cancelar" stops it. The listing is gerador_relatorios.h's.
#pragma once

#include "reports/gerador/gerador_regras.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Database;
class Query;
} // namespace db

class TFrmRelatorios : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmRelatorios(QWidget* pai = nullptr);
    ~TFrmRelatorios() override;

    // "Gerar / editar relatório".
    QComboBox* tabelas() const { return m_tabelas; }
    QListWidget* campos() const { return m_campos; }
    QPlainTextEdit* comando() const { return m_comando; }
    // Conditions 1 to 4 (linha 0..3) and the order (linha 4).
    QLineEdit* condicao(int linha) const { return m_condicoes[linha]; }
    QLineEdit* ordem() const { return m_condicoes[4]; }
    // The operator button of a row ("=", ">=", "<=", ">", "<", "<>", "E", "OU",
    // "> >"); nullptr where the row has none.
    QPushButton* botao(int linha, const QString& legenda) const;
    QComboBox* salvosExcluir() const { return m_salvosExcluir; }
    // "Relatórios salvos".
    QComboBox* salvos() const { return m_salvos; }
    QLineEdit* valor(int i) const { return m_valores[i]; }
    QLabel* rotuloValor(int i) const { return m_rotulosValor[i]; }
    // "Cancelar": enabled only while a query runs.
    QPushButton* cancelar() const { return m_cancelar; }

    // The read-only connection the runs use; by default one opened from the
    // database location of the run.
    void definirConexaoLeitura(std::function<std::unique_ptr<db::Database>()> abrir);

public slots:
    void escolherTabela();                                    // ComboBox1Change
    void montarComando();                                     // SpeedButton1Click "<<"
    void copiarCampo(int linha);                              // "> >"
    void aplicarOperador(int linha, const QString& operador); // sinal()
    void aplicarConector(int linha, bool ou);                 // "E" / "OU"
    void preVisualizar();                                     // Button2Click
    void salvar();                                            // Button3Click
    void excluir();                                           // Button1Click
    void escolherSalvo();                                     // DBLookupComboBox2Click
    void visualizar();                                        // Button4Click
    void cancelarConsulta();

protected:
    // While a query runs the window stays open: closing it cancels the query.
    void closeEvent(QCloseEvent* e) override;

private:
    // While a run lasts (query and layout): the form's groups disabled,
    // "Cancelar" live and calling `interromper`; undone by terminar() or at
    // the end of the scope.
    class Espera {
    public:
        Espera(TFrmRelatorios& tela, std::function<void()> interromper);
        ~Espera();
        Espera(const Espera&) = delete;
        Espera& operator=(const Espera&) = delete;
        void terminar();

    private:
        TFrmRelatorios& m_tela;
        bool m_terminada = false;
    };

    void recarregarSalvos();
    void rodar(const gerador::Definicao& d, const QStringList& valores);
    std::unique_ptr<db::Query> abrirEmSegundoPlano(db::Database& leitura, gerador::Consulta& c);
    db::Database& banco() const;

    QComboBox* m_tabelas = nullptr;
    QListWidget* m_campos = nullptr;
    QPlainTextEdit* m_comando = nullptr;
    QLineEdit* m_condicoes[5] = {};
    QHash<QString, QPushButton*> m_botoes; // "linha|legenda"
    QComboBox* m_salvosExcluir = nullptr;
    QComboBox* m_salvos = nullptr;
    QLineEdit* m_valores[4] = {};
    QLabel* m_rotulosValor[4] = {};
    QPushButton* m_cancelar = nullptr;
    QList<QWidget*> m_bloquear;          // disabled while a query runs
    std::function<void()> m_interromper; // while a query runs
    std::function<std::unique_ptr<db::Database>()> m_abrirLeitura;
    ui::UltimaInstancia<TFrmRelatorios> m_ultima;
};

// The latest generator form still open.
extern TFrmRelatorios* FrmRelatorios;
