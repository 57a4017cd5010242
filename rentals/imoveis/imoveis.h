// The property screen (`TFrmImoveis`, caption "Imóveis"): the current
// property of `Imoveis` (TblImoveis) on its tabs ("&Geral", "&Descrição",
// "&Croqui", "&Aluguel", "&Venda", "&Metragens", "&Interessados",
// "Financiamento", "Clientes em Potencial"), the photo and video panels, the
// data panel, the extra phones and brokers, the search panel with its prints,
// the rent ledger shortcut and the map. The decisions are in imoveis_regras.h,
// the search in imoveis_sql.h, the prints in imoveis_relatorios.h; the rent
// schedule comes from gerador_alugueis.h.
//
// The "Financiamento" tab is TFinanciamentoImovel (financiamento.h), kept on
// the current property.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <QtCore/QHash>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace ui {
class BarraRegistro;
class ComboLookup;
class EditNumero;
class FonteDados;
class GradeDados;
class ModeloConsulta;
class PainelCampos;
} // namespace ui

// True after the screen has been shown once: the next opening without a
// property goes to the last one. Lives as long as the program.
extern bool PosicionaUltimoImovel;

namespace db {
class Table;
}

namespace imoveis {
class ReprodutorVideo;
struct TextosChave;
}

class ListaPessoas;
class TFinanciamentoImovel;
class TPesquisaImoveis;

class TFrmImoveis : public ui::JanelaModulo {
    Q_OBJECT
public:
    // `codigo` other than 0 opens on that property.
    explicit TFrmImoveis(QWidget* pai = nullptr, int codigo = 0);
    ~TFrmImoveis() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    QString status() const;
    // The bound control of an `Imoveis` field; nullptr when not shown.
    QWidget* controle(const QString& campo) const;
    QTabWidget* abas() const { return m_abas; }
    QWidget* painel(const QString& nome) const; // "Fotos", "Videos", "Dados", "Descreve", "Telefones",
                                                // "Corretores", "Pesquisa"
    QPlainTextEdit* textoDados() const { return m_textoDados; }
    ui::GradeDados* gradeFotos() const { return m_gradeFotos; }
    ui::GradeDados* gradeVideos() const { return m_gradeVideos; }
    imoveis::ReprodutorVideo* reprodutorVideo() const { return m_reprodutor; }
    ui::GradeDados* gradeVisitas() const { return m_gradeVisitas; }
    ui::GradeDados* gradePotencial() const { return m_gradePotencial; }
    QLabel* foto() const { return m_foto; }
    QLineEdit* descricaoMidia() const { return m_descricaoMidia; }
    QCheckBox* arquivoMorto() const { return m_arquivoMorto; }
    ui::EditNumero* percentualComissao() const { return m_percentualComissao; }
    QComboBox* comodo() const { return m_comodo; }
    QList<ui::EditNumero*> medidas() const { return m_medidas; }
    QRadioButton* iptuMensal() const { return m_iptuMensal; }
    // Whether the client, owner and guarantor are shown (the exclusive broker).
    bool pessoasVisiveis() const;
    TPesquisaImoveis* pesquisa() const { return m_pesquisa; }
    TFinanciamentoImovel* financiamento() const { return m_financiamento; }
    // The people list the screen's person combos share.
    ListaPessoas& listaPessoas() const { return *m_listaPessoas; }
    // The text a key lookup shows ("Tipo", "Categoria", "Modalidade", "Status", "Corretor").
    QString textoLookup(const QString& campo) const;

public slots:
    void salvar();
    void excluir();
    void imprimir();
    void abrirControleAluguel();
    void gerarControleAluguel();
    void renovarAluguel();
    void verificarVencimento();
    void gerarMetragem();
    void abrirMapa();
    void mostrarDados();
    void exibirParaCliente();
    void importarProprietario();
    void importarCondominio();
    void buscarCep();
    void aplicarArquivoMorto();
    void recarregarListas();
    void mostrarFotos();
    void mostrarFoto();
    void inserirFoto();
    void excluirFoto();
    void mostrarVideos();
    void inserirVideo();
    void excluirVideo();
    void reproduzirVideo(); // the chosen row of the video list
    void confirmarDescricao();
    void novaVisita();
    void salvarVisita();
    void cancelarVisita();
    void excluirVisita();
    void posicionarVisita();
    void cruzarPotencial();
    void abrirPotencial();
    void adicionarCorretor();
    void editarAdicionais(const QString& campo);
    void abrirPessoa(const QString& campo);
    void mostrarPessoas(bool visiveis);
    // Makes a property current (the search's "Abrir registro"): lists
    // reloaded, the exclusive broker's rule applied. False when not found.
    bool irPara(int codigo);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // A photo or video chosen by the clerk, checked, then described: the
    // description panel opens for the media table `tabela`.
    struct EscolhaMidia {
        QString tabela, titulo, filtros, recusa, tituloDescricao;
        QStringList extensoes;
    };
    void inserirMidia(const EscolhaMidia& e);
    // After a refused save: offers to open where the empty key lists are filled.
    void abrirListasVazias(const imoveis::TextosChave& textos);
    void montarBarra();
    QWidget* montarGeral();
    QWidget* montarDescricao();
    QWidget* montarCroqui();
    QWidget* montarAluguel();
    QWidget* montarVenda();
    QWidget* montarMetragens();
    QWidget* montarInteressados();
    QWidget* montarFinanciamento();
    QWidget* montarPotencial();
    void montarPaineis();
    ui::ComboLookup* lookup(ui::PainelCampos* p, const QString& rotulo, const char* campo, db::Table& lista,
                            const char* chave, const char* mostrado);
    int codigoAtual() const;
    void habilitarEdicaoMidia(bool sim);

    std::unique_ptr<ui::FonteDados> m_ds;
    std::unique_ptr<ui::FonteDados> m_dsVisita;
    std::unique_ptr<ListaPessoas> m_listaPessoas;
    ui::BarraRegistro* m_barra = nullptr;
    QTabWidget* m_abas = nullptr;
    QList<ui::PainelCampos*> m_paineisCampos;
    QHash<QString, QWidget*> m_controles;
    QHash<QString, QWidget*> m_paineis;
    QList<QWidget*> m_pessoas; // client, owner, guarantor lookups and captions
    QPlainTextEdit* m_textoDados = nullptr;
    ui::GradeDados* m_gradeFotos = nullptr;
    ui::GradeDados* m_gradeVideos = nullptr;
    imoveis::ReprodutorVideo* m_reprodutor = nullptr;
    ui::GradeDados* m_gradeVisitas = nullptr;
    ui::GradeDados* m_gradePotencial = nullptr;
    ui::ModeloConsulta* m_modeloFotos = nullptr;
    ui::ModeloConsulta* m_modeloVideos = nullptr;
    ui::ModeloConsulta* m_modeloVisitas = nullptr;
    ui::ModeloConsulta* m_modeloPotencial = nullptr;
    QLabel* m_foto = nullptr;
    QLabel* m_tituloDescreve = nullptr;
    QLineEdit* m_descricaoMidia = nullptr;
    QCheckBox* m_arquivoMorto = nullptr;
    ui::EditNumero* m_percentualComissao = nullptr;
    QComboBox* m_comodo = nullptr;
    QList<ui::EditNumero*> m_medidas;
    QRadioButton* m_iptuMensal = nullptr;
    ui::ComboLookup* m_corretorAdd = nullptr;
    TPesquisaImoveis* m_pesquisa = nullptr;
    TFinanciamentoImovel* m_financiamento = nullptr;
    QString m_tabelaMidia; // "Fotos" or "Videos" while a description is typed
    bool m_pessoasVisiveis = true;
    bool m_filtroPessoas = false; // this screen set the exclusive broker's people filter
    int m_codigoInicial = 0;
    int m_codigoPotencial = 0; // the property the potential-client list was made for
    // An archived property the screen was opened on: shown although the
    // archive is hidden (the filter is lifted for it alone).
    int m_arquivadoLiberado = 0;
    ui::UltimaInstancia<TFrmImoveis> m_ultima;
};

// The latest property screen still open.
extern TFrmImoveis* FrmImoveis;
