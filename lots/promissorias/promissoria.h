// The promissory notes screen (`TFrmPromissoria`, caption "Nota
// Promissória"): the notes of `Promissoria` with the record toolbar, the
// payee (a client or the agency), the issuer's CPF or CNPJ mask, the numbered
// series made from the current note ("Gerar série"), the print of the current
// note or of a range of internal codes ("Imprimir"), and the search panel
// ("Pesquisar") with the notes' grid, the filter and "Excluir Todas". The
// decisions are in promissorias_regras.h, the print in promissorias_relatorios.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class BarraRegistro;
class ComboLookup;
class EditMascara;
class FonteDados;
class GradeDados;
class PainelCampos;
} // namespace ui

class TFrmPromissoria : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmPromissoria(QWidget* pai = nullptr);
    ~TFrmPromissoria() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::BarraRegistro* barra() const { return m_barra; }
    // The bound control of a field of `Promissoria`.
    QWidget* controle(const QString& campo) const;
    QRadioButton* favorecidoCliente() const { return m_cliente; }
    QRadioButton* favorecidoImobiliaria() const { return m_imobiliaria; }
    ui::ComboLookup* clientes() const { return m_clientes; }
    QRadioButton* opcaoCpf() const { return m_cpf; }
    QRadioButton* opcaoCnpj() const { return m_cnpj; }
    ui::EditMascara* editCpf() const { return m_editCpf; }
    QComboBox* pago() const { return m_pago; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    QPushButton* botaoSerie() const { return m_serie; }
    // The search panel and its pieces.
    QWidget* pesquisa() const { return m_pesquisa; }
    ui::GradeDados* grade() const { return m_grade; }
    QComboBox* filtroPago() const { return m_filtroPago; }
    QLineEdit* vencimentoInicial() const { return m_de; }
    QLineEdit* vencimentoFinal() const { return m_ate; }

    // TFrmPromissoria.PorExtenso: the amount in words (no state of the form).
    static QString PorExtenso(double valor);

public slots:
    void gerarSerie();
    // Prints the current note or a range of notes; false when nothing printed.
    bool imprimir();
    void filtrar();
    void limparFiltro();
    void excluirTodas();
    void usarCpf();
    void usarCnpj();
    // The payee choice written into the record, the client list enabled with "Cliente".
    void escolherFavorecido();

private:
    void mostrarRegistro();
    void habilitarClientes();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    QRadioButton* m_cliente = nullptr;
    QRadioButton* m_imobiliaria = nullptr;
    ui::ComboLookup* m_clientes = nullptr;
    QRadioButton* m_cpf = nullptr;
    QRadioButton* m_cnpj = nullptr;
    ui::EditMascara* m_editCpf = nullptr;
    QComboBox* m_pago = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_serie = nullptr;
    QWidget* m_pesquisa = nullptr;
    ui::GradeDados* m_grade = nullptr;
    QComboBox* m_filtroPago = nullptr;
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    QPushButton* m_excluirTodas = nullptr;
    bool m_mostrando = false;
    ui::UltimaInstancia<TFrmPromissoria> m_ultima;
};

extern TFrmPromissoria* FrmPromissoria;
