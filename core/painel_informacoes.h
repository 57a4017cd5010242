// The information panel of the main window: "Painel de Controle", the late
// rents ("Aluguéis", "Atrasados") and late lots ("Loteamentos"), the open lot
// notices ("Reajustes para os lotes"), the accounts panel ("Controle de
// Contas"), the adjustment group ("Reajuste") and the three prints. The main
// window embeds it and:
//   - calls preencher() and preencherContas() at start-up (before the login);
//   - calls aplicarLogin() after each login and ocultarNoLogoff() at a logoff;
//   - calls Image41Click() from its "Reajustes" button;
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
    // The keys a late-lot entry of ListBox2 carries.
    static constexpr int PapelLoteamento = Qt::UserRole; // Loteamento.Codigo
    static constexpr int PapelQuadra = Qt::UserRole + 1;
    static constexpr int PapelLote = Qt::UserRole + 2;
    // The property code of a ListBox1 entry.
    static constexpr int PapelImovel = Qt::UserRole;

    explicit TPainelInformacoes(TdmDados& dm, QWidget* parent = nullptr);
    ~TPainelInformacoes() override;

    // TFrmPrincipal.Permissao. Without it every module is refused.
    void setPermissao(std::function<bool(const QString& modulo)> permissao);
    // The clock (today and the time the prints show); the machine's by default.
    void setRelogio(std::function<QDateTime()> relogio);
    // Where the prints go; the preview by default.
    void setSaida(std::function<void(relatorio::Relatorio&)> saida);
    // RegistraErro: where a failed rebuild step goes (the error log).
    void setRegistrarErro(std::function<void(const QString&)> registrar);
    // What "Não" then "Sim" of Image41Click opens; TFrmReajustes, modal, by default.
    void setAbrirReajustesMensais(std::function<void()> abrir);

    // The main window's `painel`: rebuilds the panel (lot notices included) and
    // shows "Reajuste de Aluguel/Lote" and "Atualizar Painéis de Informação"
    // when it holds notices and the user may see the panel.
    void preencher();
    // The accounts panel (Memo2), filled once at start-up.
    void preencherContas();
    // PainelComAvisos: the last rebuild found a rent or contract anniversary or
    // an open lot notice.
    bool painelComAvisos() const { return m_comAvisos; }

    // After a login: the panel groups when "Painel de Informações" passes, the
    // accounts button when "Contas" passes.
    void aplicarLogin();
    // At a confirmed logoff: every group and button hidden.
    void ocultarNoLogoff();

    // Controls, with the names the agency's documentation uses.
    QGroupBox* GroupBox1 = nullptr; // "Painel de Controle"
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox5 = nullptr; // "Aluguéis"
    QToolButton* Image27 = nullptr; // print the late rents
    QToolButton* Image37 = nullptr; // collection letter
    QGroupBox* GroupBox3 = nullptr; // "Atrasados"
    QListWidget* ListBox1 = nullptr;
    QGroupBox* GroupBox6 = nullptr; // "Loteamentos"
    QToolButton* Image31 = nullptr; // print the late lots
    QGroupBox* GroupBox4 = nullptr; // "Atrasados - Loteamento, Quadra,Lote"
    QListWidget* ListBox2 = nullptr;
    QGroupBox* GroupBox7 = nullptr; // "Reajustes para os lotes"
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label13 = nullptr;      // "Atualizar Painéis de Informação"
    QToolButton* Image24 = nullptr; // "Reajuste de Aluguel/Lote"
    QToolButton* Image33 = nullptr; // "Controle de Contas"
    QGroupBox* GroupBox8 = nullptr; // "Controle de Contas"
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Fechar"
    QPushButton* SpeedButton2 = nullptr; // "Imprimir"
    TGrupoReajuste* GroupBox2 = nullptr; // "Reajuste"

public Q_SLOTS:
    void Label13Click();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void Image27Click();
    void Image31Click();
    void Image37Click();
    void Image33Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image24Click();
    // The main window's "Reajustes": yearly adjustments (the group) or the
    // monthly instalment adjustment.
    void Image41Click();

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
    std::function<QDateTime()> m_relogio;
    std::function<void(relatorio::Relatorio&)> m_saida;
    std::function<void(const QString&)> m_registrarErro;
    std::function<void()> m_abrirMensais;
    bool m_comAvisos = false;
};
