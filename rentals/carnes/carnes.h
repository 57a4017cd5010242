// The booklet form (`TFrmCarnes`, caption "Carnês"): a property chosen by its
// code, a range of due dates, and the tenant's or the landlord's booklet.
// The rows and the print are in carnes_regras.h and carnes_relatorios.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ComboLookup;
}

class TFrmCarnes : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmCarnes(QWidget* pai = nullptr);
    ~TFrmCarnes() override;

    ui::ComboLookup* imovel() const { return m_imovel; }
    QLabel* endereco() const { return m_endereco; }
    QLineEdit* vencimentoDe() const { return m_de; }
    QLineEdit* vencimentoAte() const { return m_ate; }
    QPushButton* botaoLocatario() const { return m_locatario; }
    QPushButton* botaoLocador() const { return m_locador; }

public slots:
    // A property chosen: its address beside "Endereço:".
    void mostrarEndereco();
    // "Imprimir carnê Locatário" and "Imprimir carnê Locador"; false when
    // nothing was printed.
    bool imprimirLocatario();
    bool imprimirLocador();

private:
    bool imprimir(bool locatario);

    ui::ComboLookup* m_imovel = nullptr;
    QLabel* m_endereco = nullptr;
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    QPushButton* m_locatario = nullptr;
    QPushButton* m_locador = nullptr;
    QPushButton* m_sair = nullptr;
    ui::UltimaInstancia<TFrmCarnes> m_ultima;
};

extern TFrmCarnes* FrmCarnes;
