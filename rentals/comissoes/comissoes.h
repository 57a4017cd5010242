// "Controle de Comissões" (TFrmComissoes): the commissions of property sales
// in the grid "Quadro de Comissões" (broker chosen from the brokers, amount,
// date, property), the split with the broker's share ("Dividir Comissão",
// percentage in "%"), the payment with its cash entry ("Comissão Paga", the
// box chosen in TFrmEscolheCaixa), the filter box and the report. Decisions
// and writes live in comissoes_regras.h, the report in comissoes_relatorios.h.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "rentals/comissoes/comissoes_regras.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace ui {
class FonteDados;
class GradeDados;
} // namespace ui

class TFrmComissoes : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmComissoes(QWidget* pai = nullptr);
    ~TFrmComissoes() override;

    ui::GradeDados* grade() const { return m_grade; }
    QLineEdit* percentual() const { return m_percentual; }
    QDateEdit* filtroDe() const { return m_de; }
    QDateEdit* filtroAte() const { return m_ate; }
    QComboBox* filtroPaga() const { return m_paga; }
    QComboBox* filtroCorretor() const { return m_corretor; }
    QComboBox* filtroImovel() const { return m_imovel; }
    QStringList listaCorretores() const { return m_corretores; }
    // The box dialog the payment shows; tests put their own.
    void definirEscolhaCaixa(comissoes::EscolherCaixa escolher) { m_escolher = std::move(escolher); }

public Q_SLOTS:
    void novo();       // Image11Click
    void salvar();     // Image1Click
    void cancelar();   // Image2Click
    void excluir();    // Image3Click
    void atualizar();  // Image4Click
    void sair();       // Image6Click
    void dividir();    // Button2Click
    void pagar();      // Button1Click
    void filtrar();    // Button3Click
    void limpar();     // Button4Click
    void visualizar(); // Image5Click
    void imprimir();   // Image8Click

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void montar();
    void relatorio(bool visualizar);

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
    QLineEdit* m_percentual = nullptr;
    QDateEdit* m_de = nullptr;
    QDateEdit* m_ate = nullptr;
    QComboBox* m_paga = nullptr;
    QComboBox* m_corretor = nullptr;
    QComboBox* m_imovel = nullptr;
    QStringList m_corretores;
    comissoes::EscolherCaixa m_escolher;
    ui::UltimaInstancia<TFrmComissoes> m_ultima;
};

extern TFrmComissoes* FrmComissoes;
