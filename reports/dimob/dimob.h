// "Exportação DIMOB" (TFrmDimob): the declarant's data, the three sections
// (leases, lots sold in instalments, brokered sales) each with its period and
// status, and "Gerar Arquivo", which builds the file (dimob_regras.h), asks
// where to save it ("DIMOB|*.txt", ".txt" added to a name without extension)
// and writes it whole. What could not be found is listed under "Erros" and
// the success message is then not shown. Leaving the state or the city looks
// the city's code up (MaskEdit14Exit); a city the table does not know opens
// the chooser; the declarant's code is looked up again when the file is made,
// and an unknown one refuses the file with a line under "Erros". The inputs
// start from "Dados da Imobiliária". An administrator (level 10) imports the
// tax authority's official municipality list with "Importar municípios".
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "reports/dimob/dimob_regras.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class EditData;
}
namespace fiscal {
class TabelaMunicipios;
}

class TFrmDimob : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmDimob(QWidget* pai = nullptr);
    ~TFrmDimob() override;

    // The inputs by role: "ano", "cnpj", "recibo", "dataEvento", "codigo",
    // "nome", "cpf", "endereco", "uf", "cidade", "municipio", "cep".
    QLineEdit* controle(const QString& papel) const;
    // "retificadora", "situacaoEspecial", "locacao", "loteamentos", "vendas".
    QCheckBox* marca(const QString& papel) const;
    // Section dates: "locacaoDe", "locacaoAte", "loteamentosDe", ...
    ui::EditData* data(const QString& papel) const;
    // "statusLocacao", "statusLoteamentos", "statusVendas", "loteamento".
    QComboBox* lista(const QString& papel) const;
    QListWidget* erros() const { return m_erros; }
    QPushButton* botaoGerar() const { return m_gerar; }
    QPushButton* botaoImportar() const { return m_importar; }

    // The clerk's answers during an export; the form's own by default (the
    // chooser, the input box). Tests put theirs.
    void definirInteracao(dimob::Interacao interacao);

    // What the inputs hold now.
    dimob::Parametros parametros() const;

public Q_SLOTS:
    void gerarArquivo();      // Image1Click
    void procurarMunicipio(); // MaskEdit14Exit
    void importarMunicipios();

private:
    void montar();
    // What "Dados da Imobiliária" has: CNPJ, name, address, state, city, postal code.
    void preencherDaEmpresa();
    const fiscal::TabelaMunicipios& tabela();
    std::optional<QString> escolherCidade(const QString& cidade);

    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QCheckBox*> m_marcas;
    QHash<QString, ui::EditData*> m_datas;
    QHash<QString, QComboBox*> m_listas;
    QListWidget* m_erros = nullptr;
    QPushButton* m_gerar = nullptr;
    QPushButton* m_importar = nullptr;
    std::unique_ptr<fiscal::TabelaMunicipios> m_tabela;
    dimob::Interacao m_interacao;
    ui::UltimaInstancia<TFrmDimob> m_ultima;
};

extern TFrmDimob* FrmDimob;
