// The people screen (`TFrmClientes`, caption "Clientes"): the current person
// of `Clientes` (TblCliente) with the person type and its CPF/CNPJ mask and
// check, the five role flags, the broker, the postal-code fill, the hidden
// panels (bank, spouse, extra phones, notes, company representatives, wishes),
// the lists of the person's properties and lots with their "open" commands,
// the search panel and the print panel. The decisions are in
// clientes_regras.h, the queries in clientes_sql.h, the prints in
// clientes_relatorios.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace ui {
class BarraRegistro;
class ComboLookup;
class EditMascara;
class FonteDados;
class GradeDados;
class ModeloConsulta;
class PainelCampos;
} // namespace ui

class TFrmClientes : public ui::JanelaModulo {
    Q_OBJECT
public:
    // `codigo` other than 0 opens on that person.
    explicit TFrmClientes(QWidget* pai = nullptr, int codigo = 0);
    ~TFrmClientes() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    QString status() const;
    // The bound control of a `Clientes` field; nullptr when not shown.
    QWidget* controle(const QString& campo) const;
    QRadioButton* pessoaFisica() const { return m_fisica; }
    QRadioButton* pessoaJuridica() const { return m_juridica; }
    QLabel* rotuloRg() const { return m_rotuloRg; }
    ui::EditMascara* documento() const { return m_documento; }
    ui::GradeDados* gradeImoveis() const { return m_gradeImoveis; }
    ui::GradeDados* gradeLotes() const { return m_gradeLotes; }
    QWidget* painel(const QString& nome) const; // "Dados", "Imoveis", "Bancarios", "Conjuge", "Telefones",
                                                // "Observacoes", "Representantes", "Interesse", "Localizar",
                                                // "Impressao"
    QLineEdit* referenciaBusca() const { return m_referencia; }
    // The print panel's controls.
    QLineEdit* impressaoDe() const { return m_de; }
    QLineEdit* impressaoAte() const { return m_ate; }
    QCheckBox* impressaoPapel(const QString& campo) const; // "Locatario", ... "Comprador"
    QLineEdit* impressaoSinalizacao() const { return m_sinalizacao; }
    QCheckBox* somenteListagem() const { return m_somenteListagem; }

public slots:
    bool salvar(); // true when posted
    void excluir();
    void pesquisar();
    void recarregarListas();
    void escolherPessoa(bool juridica);
    void verificarDocumento();
    void buscarCep();
    void buscarReferencia(const QString& texto);
    void abrirRegistro();
    void abrirControle();
    void novoLote();
    void imprimir();
    void visualizarImpressao();
    void cancelarImpressao();
    void mostrarPotencial();
    void imoveisEmPotencial();
    void mostrarPainel(const QString& nome);
    void ocultarPainel(const QString& nome);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    // The register's save; true when the person was saved.
    bool gravar();
    void mostrarPessoa();
    void aplicarFiltroCorretor();
    int codigoAtual() const;
    bool focoNosLotes() const;

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    QHash<QString, QWidget*> m_controles;
    QHash<QString, QWidget*> m_paineis;
    QHash<QString, QCheckBox*> m_papeisImpressao;
    QRadioButton* m_fisica = nullptr;
    QRadioButton* m_juridica = nullptr;
    QLabel* m_rotuloRg = nullptr;
    ui::EditMascara* m_documento = nullptr;
    ui::GradeDados* m_gradeImoveis = nullptr;
    ui::GradeDados* m_gradeLotes = nullptr;
    ui::ModeloConsulta* m_modeloImoveis = nullptr;
    ui::ModeloConsulta* m_modeloLotes = nullptr;
    QLineEdit* m_referencia = nullptr;
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    QLineEdit* m_sinalizacao = nullptr;
    QCheckBox* m_somenteListagem = nullptr;
    bool m_lotesComFoco = false;
    int m_codigoInicial = 0;
    ui::UltimaInstancia<TFrmClientes> m_ultima;
};

// The latest people screen still open.
extern TFrmClientes* FrmClientes;
