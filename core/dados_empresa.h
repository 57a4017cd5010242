// The company data form (`TFrmDados`, caption "Dados da Imobiliária"): the
// one row of `Dados`, the agency itself, whose name, address and logo head
// nearly every printed page. "Salvar", "Cancelar" and "Sair" are the record
// toolbar's; "..." chooses the logo picture, shows it and saves its path.
// What it decides apart from its widgets is in dados_empresa_regras.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class QLabel;
class QPushButton;

namespace ui {
class BarraRegistro;
class EditDados;
class FonteDados;
class PainelCampos;
} // namespace ui

class TFrmDados : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmDados(QWidget* pai = nullptr);
    ~TFrmDados() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    // The bound control of a field of `Dados` ("Nome", "Cnpj", ...); nullptr
    // for a field the form does not show.
    QWidget* controle(const QString& campo) const;
    ui::EditDados* logotipo() const { return m_logotipo; }
    QPushButton* botaoLogotipo() const { return m_escolher; }
    // The preview picture: empty when no logo could be loaded.
    QLabel* previa() const { return m_previa; }
    QString status() const;

public slots:
    // "...": the open-picture dialog; a file chosen is written into
    // "Logotipo", shown and saved at once. Cancelling changes nothing.
    void escolherLogotipo();
    // Loads the logo of the row into the preview; a picture that cannot be
    // read goes to the error log.
    void mostrarLogotipo();
    // Leaving the CNPJ box: "CNPJ inválido" (or "CPF inválido" for 11 digits)
    // when the check digits are wrong; the value stays.
    void conferirDocumento();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void mostrarImagem(const QString& caminho);

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    ui::EditDados* m_logotipo = nullptr;
    QPushButton* m_escolher = nullptr;
    QLabel* m_previa = nullptr;
    ui::UltimaInstancia<TFrmDados> m_ultima;
};

// The latest company data form still open.
extern TFrmDados* FrmDados;

// For the settings' "Dados da Imobiliária" (and the main window): a new form,
// centred on `pai`, shown without waiting and deleted when closed.
TFrmDados* abrirDados(QWidget* pai);
