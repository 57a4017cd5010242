// "Escolha o caixa a ser lançado" (TFrmEscolheCaixa): the box of a commission
// payment. "OK" (or closing the window) answers the box chosen, or no box;
// "Cancelar" gives up the payment.
#pragma once

#include "rentals/comissoes/comissoes_regras.h"

#include <QtWidgets/QDialog>

namespace ui {
class ComboLookup;
}

class TFrmEscolheCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEscolheCaixa(QWidget* pai = nullptr);

    ui::ComboLookup* comboCaixa() const { return m_caixa; }
    comissoes::EscolhaCaixa escolha() const;

    // Shows a new dialog, modal, and answers what the clerk did.
    static comissoes::EscolhaCaixa perguntar(QWidget* pai);

private:
    ui::ComboLookup* m_caixa = nullptr;
    bool m_cancelado = false;
};
