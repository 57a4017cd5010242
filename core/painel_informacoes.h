// The information panel of the main window: "Painel de Controle", the late
// rents ("Aluguéis", "Atrasados") and late lots ("Loteamentos"), the open lot
// notices ("Reajustes para os lotes"), the accounts panel ("Controle de
// Contas"), the adjustment group ("Reajuste") and the three prints. The main
// window embeds it and:
//   - calls preencher() and preencherContas() at start-up (before the login);
//   - calls aplicarLogin() after each login and ocultarNoLogoff() at a logoff;
//   - calls reajustar() from its "Reajustes" button;
//   - connects abrirAlugueis / abrirParcelamento to the openers of the rent
//     ledger and the instalment screen (core/aberturas.h); while their
//     modules have not filled them in, a double click does nothing visible.
// The content comes from painel.h; the prints from painel_relatorios.h.
#pragma once

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TdmDados;
class TGrupoReajuste;

namespace relatorio {
class Relatorio;
}

class TPainelInformacoes : public QWidget {
    Q_OBJECT
public:
    // The keys a late-lot entry carries.
    static constexpr int PapelLoteamento = Qt::UserRole; // Loteamento.Codigo
    static constexpr int PapelQuadra = Qt::UserRole + 1;
    static constexpr int PapelLote = Qt::UserRole + 2;
    // The property code of a late-rent entry.
    static constexpr int PapelImovel = Qt::UserRole;

    explicit TPainelInformacoes(TdmDados& dm, QWidget* parent = nullptr);
    ~TPainelInformacoes() override;

    // TFrmPrincipal.Permissao. Without it every module is refused.
    void setPermissao(std::function<bool(const QString& modulo)> permissao);
    // The clock (today and the time the prints show); the machine's by default.
    // Where the prints go; the preview by default.
    void setSaida(std::function<void(relatorio::Relatorio&)> saida);
    // RegistraErro: where a failed rebuild step goes (the error log).
    void setRegistrarErro(std::function<void(const QString&)> registrar);
    // What "Não" then "Sim" of reajustar() opens; TFrmReajustes, modal, by default.
    void setAbrirReajustesMensais(std::function<void()> abrir);

    // The main window's `painel`: rebuilds the panel (lot notices included) and
    // shows "Reajuste de Aluguel/Lote" and "Atualizar Painéis de Informação"
    // when it holds notices and the user may see the panel.
    void preencher();
    // The accounts panel, filled once at start-up.
    void preencherContas();
    // PainelComAvisos: the last rebuild found a rent or contract anniversary or
    // an open lot notice.
    bool painelComAvisos() const { return m_comAvisos; }

    // After a login: the panel groups when "Painel de Informações" passes, the
    // accounts button when "Contas" passes.
    void aplicarLogin();
    // At a confirmed logoff: every group and button hidden.
    void ocultarNoLogoff();

    QGroupBox* grupoPainel() const { return m_grupoPainel; } // "Painel de Controle"
    QPlainTextEdit* textoPainel() const { return m_textoPainel; }
    QGroupBox* grupoAlugueis() const { return m_grupoAlugueis; }                   // "Aluguéis"
    QToolButton* botaoImprimirAlugueis() const { return m_imprimirAlugueis; }      // print the late rents
    QToolButton* botaoCarta() const { return m_carta; }                            // collection letter
    QGroupBox* grupoAlugueisAtrasados() const { return m_grupoAlugueisAtrasados; } // "Atrasados"
    QListWidget* listaAlugueisAtrasados() const { return m_alugueisAtrasados; }
    QGroupBox* grupoLoteamentos() const { return m_grupoLoteamentos; }  // "Loteamentos"
    QToolButton* botaoImprimirLotes() const { return m_imprimirLotes; } // print the late lots
    // "Atrasados - Loteamento, Quadra,Lote"
    QGroupBox* grupoLotesAtrasados() const { return m_grupoLotesAtrasados; }
    QListWidget* listaLotesAtrasados() const { return m_lotesAtrasados; }
    QGroupBox* grupoReajustesLotes() const { return m_grupoReajustesLotes; } // "Reajustes para os lotes"
    QTableWidget* gradeReajustesLotes() const { return m_reajustesLotes; }
    QLabel* rotuloAtualizar() const { return m_atualizar; }        // "Atualizar Painéis de Informação"
    QToolButton* botaoReajuste() const { return m_botaoReajuste; } // "Reajuste de Aluguel/Lote"
    QToolButton* botaoContas() const { return m_botaoContas; }     // "Controle de Contas"
    QGroupBox* grupoContas() const { return m_grupoContas; }       // "Controle de Contas"
    QPlainTextEdit* textoContas() const { return m_textoContas; }
    QPushButton* botaoFecharContas() const { return m_fecharContas; }     // "Fechar"
    QPushButton* botaoImprimirContas() const { return m_imprimirContas; } // "Imprimir"
    TGrupoReajuste* grupoReajuste() const { return m_grupoReajuste; }     // "Reajuste"

public Q_SLOTS:
    // "Atualizar Painéis de Informação": rebuilds the panel, the link staying.
    void atualizarPaineis();
    // Double click on a late property or a late lot: its screen.
    void abrirAluguelAtrasado();
    void abrirLoteAtrasado();
    // The prints: late rents, late lots, the collection letter of the
    // property chosen, the accounts panel.
    void imprimirAlugueisAtrasados();
    void imprimirLotesAtrasados();
    void imprimirCarta();
    void imprimirContas();
    // "Controle de Contas" shows the accounts panel; "Fechar" hides it.
    void mostrarContas();
    void fecharContas();
    // "Reajuste de Aluguel/Lote": the adjustment group, its lists re-read.
    void mostrarReajuste();
    // The main window's "Reajustes": yearly adjustments (the group) or the
    // monthly instalment adjustment.
    void reajustar();

Q_SIGNALS:
    // Double click on a late property: its rent ledger.
    void abrirAlugueis(int imovel);
    // Double click on a late lot: its instalment screen.
    void abrirParcelamento(int loteamento, const QString& quadra, int lote);

private:
    QDateTime agora() const;
    bool permite(const QString& modulo) const;
    void imprimir(const std::function<std::unique_ptr<relatorio::Relatorio>()>& montar);
    void registrar(const QString& erro);

    TdmDados& m_dm;
    std::function<bool(const QString&)> m_permissao;
    std::function<void(relatorio::Relatorio&)> m_saida;
    std::function<void(const QString&)> m_registrarErro;
    std::function<void()> m_abrirMensais;
    bool m_comAvisos = false;

    QGroupBox* m_grupoPainel = nullptr;
    QPlainTextEdit* m_textoPainel = nullptr;
    QGroupBox* m_grupoAlugueis = nullptr;
    QToolButton* m_imprimirAlugueis = nullptr;
    QToolButton* m_carta = nullptr;
    QGroupBox* m_grupoAlugueisAtrasados = nullptr;
    QListWidget* m_alugueisAtrasados = nullptr;
    QGroupBox* m_grupoLoteamentos = nullptr;
    QToolButton* m_imprimirLotes = nullptr;
    QGroupBox* m_grupoLotesAtrasados = nullptr;
    QListWidget* m_lotesAtrasados = nullptr;
    QGroupBox* m_grupoReajustesLotes = nullptr;
    QTableWidget* m_reajustesLotes = nullptr;
    QLabel* m_atualizar = nullptr;
    QToolButton* m_botaoReajuste = nullptr;
    QToolButton* m_botaoContas = nullptr;
    QGroupBox* m_grupoContas = nullptr;
    QPlainTextEdit* m_textoContas = nullptr;
    QPushButton* m_fecharContas = nullptr;
    QPushButton* m_imprimirContas = nullptr;
    TGrupoReajuste* m_grupoReajuste = nullptr;
};
