// The lot register (TFrmLotes, caption "Lotes"): the lots of one subdivision
// at a time (TblLotes filtered to it) with their block, number, buyer,
// measures, value, status, broker, address and postal code; the search over
// them (by status code); the buyer's transfer to the history; the area and
// the value per square metre; the irregular lot's measures; and the
// instalment-plan panel, whose generation is gerador_parcelas.h. Its
// decisions are in lotes_regras.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <QtCore/QString>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class BarraRegistro;
class ComboLookup;
class EditData;
class FonteDados;
class Navegador;
class PainelCampos;
} // namespace ui

class TFrmLotes : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmLotes(QWidget* pai = nullptr);
    ~TFrmLotes() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    ui::ComboLookup* loteamento() const { return m_loteamento; }
    QGroupBox* painelLote() const { return m_painelLote; }
    QWidget* controle(const QString& campo) const;
    // The search panel.
    QGroupBox* painelPesquisa() const { return m_pesquisa; }
    QLineEdit* pesquisaQuadra() const { return m_pqQuadra; }
    QLineEdit* pesquisaLote() const { return m_pqLote; }
    QLineEdit* pesquisaFrente() const { return m_pqFrente; }
    QLineEdit* pesquisaLateral() const { return m_pqLateral; }
    QComboBox* pesquisaStatus() const { return m_pqStatus; }
    // The plan panel.
    QGroupBox* painelPlano() const { return m_plano; }
    QLineEdit* totalPlano() const { return m_total; }
    QLineEdit* numeroParcelas() const { return m_numero; }
    QLineEdit* valorParcela() const { return m_valor; }
    QLineEdit* diaVencimento() const { return m_dia; }
    ui::EditData* primeiraParcela() const { return m_inicio; }
    ui::EditData* ultimaParcela() const { return m_termino; }
    QPushButton* botaoGerarPlano() const { return m_gerarPlano; }
    QGroupBox* painelHistorico() const { return m_historico; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    QPushButton* botaoCarne() const { return m_carne; }
    // "m2" (the value from the area) and "$" (the value per m² from the value); the navigator.
    QPushButton* botaoValorPeloM2() const { return m_botaoM2; }
    QPushButton* botaoM2PeloValor() const { return m_botaoCifrao; }
    ui::Navegador* navegador() const { return m_navegador; }
    // The photo panel: the list (description, path) and the picture.
    QGroupBox* painelFotos() const { return m_fotos; }
    QTableWidget* listaFotos() const { return m_listaFotos; }
    QLabel* imagemFoto() const { return m_imagem; }
    // The joined-lot panel.
    QGroupBox* painelConjugados() const { return m_conjugados; }
    QComboBox* escolhaConjugado() const { return m_escolhaConjugado; }
    QPlainTextEdit* textoConjugados() const { return m_textoConjugados; }
    QString status() const;

public slots:
    // DBLookupComboBox1Click: the lots of the subdivision; the lot panel shown.
    void escolherLoteamento(int codigo);
    // Button1Click and Button2Click.
    void pesquisar();
    void limparPesquisa();
    void alternarPesquisa();
    // Image7Click ("Imprimir"): the lot list as filtered, where the clerk chooses.
    void imprimir();
    // Label34Click ("Imprimir Carnê"): the current lot's booklet; the search cleared afterwards.
    void imprimirCarne();
    // Label26Click, CurrencyEdit6Exit, CurrencyEdit8Exit, DBEdit9Exit,
    // Button3Click, Button4Click.
    void abrirPlano();
    void calcularValorParcela();
    void conferirDia();
    void calcularUltimaParcela();
    void gerarParcelamento();
    void fecharPlano();
    // DBLookupComboBox2Click, SpeedButton1Click, SpeedButton2Click/Button7Click.
    void escolherComprador();
    // Ctrl+Y on the buyer: no buyer.
    void limparComprador();
    void transferirComprador();
    void mostrarHistorico(bool visivel);
    // DBEdit4Exit, SpeedButton4Click ("m2"), SpeedButton5Click ("$").
    void calcularArea();
    void calcularValorPeloM2();
    void calcularM2PeloValor();
    // SpeedButton3Click ("Medidas para lote irregular"), Label131Click ("+").
    void abrirMedidas();
    void adicionarCompradores();
    // Image8Click, DBGrid1CellClick, InserirFoto1Click, ExcluirFoto1Click, Label39Click.
    void mostrarFotos();
    void mostrarFoto(int linha);
    void inserirFoto();
    void excluirFoto();
    void fecharFotos();
    // SpeedButton6Click, Button9Click, Button8Click.
    void mostrarConjugados();
    void adicionarConjugado();
    void fecharConjugados();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarPainelLote();
    void montarPesquisa();
    void montarPlano();
    void montarFotos();
    void montarConjugados();
    void mostrarPaineis(bool principal);
    // HabilitaMenu: the toolbar (but "Sair") and "Imprimir" stay disabled until a subdivision is chosen.
    void habilitaMenu();
    void antesDeSalvar();
    void antesDeExcluir();

    std::unique_ptr<ui::FonteDados> m_ds;
    std::optional<int> m_codigoLoteamento;
    ui::BarraRegistro* m_barra = nullptr;
    ui::ComboLookup* m_loteamento = nullptr;
    QGroupBox* m_painelLote = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    ui::ComboLookup* m_comprador = nullptr;
    ui::Navegador* m_navegador = nullptr;
    QGroupBox* m_pesquisa = nullptr;
    QLineEdit *m_pqQuadra = nullptr, *m_pqLote = nullptr, *m_pqFrente = nullptr, *m_pqLateral = nullptr;
    QComboBox* m_pqStatus = nullptr;
    QGroupBox* m_plano = nullptr;
    QLineEdit *m_total = nullptr, *m_numero = nullptr, *m_valor = nullptr, *m_dia = nullptr;
    QPushButton* m_gerarPlano = nullptr;
    ui::EditData *m_inicio = nullptr, *m_termino = nullptr;
    // The text of "Valor de cada parcela" as last computed from the total and the count.
    std::optional<QString> m_valorCalculado;
    QGroupBox* m_historico = nullptr;
    QPlainTextEdit* m_textoHistorico = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_carne = nullptr;
    QPushButton* m_botaoM2 = nullptr;
    QPushButton* m_botaoCifrao = nullptr;
    QGroupBox* m_fotos = nullptr;
    QTableWidget* m_listaFotos = nullptr;
    QLabel* m_imagem = nullptr;
    QGroupBox* m_conjugados = nullptr;
    QComboBox* m_escolhaConjugado = nullptr;
    QPlainTextEdit* m_textoConjugados = nullptr;
    ui::UltimaInstancia<TFrmLotes> m_ultima;
};

// The latest lot register still open.
extern TFrmLotes* FrmLotes;

// The register on one lot: the subdivision chosen, the search filled with the
// block and the lot number and run (the lot map and the people register).
TFrmLotes* novoFrmLotesNoLote(QWidget* pai, int loteamento, const QString& quadra, int lote);
// The register on a new lot of a subdivision with its buyer set (the people register).
TFrmLotes* novoFrmLotesComComprador(QWidget* pai, int loteamento, int cliente);
