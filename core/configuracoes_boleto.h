// The settings tab "Boleto Bancário": one row of `Cfgboleto` per bank account
// that issues boletos, with its running counters. Choosing a layout writes its
// bank code into "Codigo do Banco"; saving an account whose bank has no rules
// in the boleto engine warns the clerk (its boletos could not be issued); a
// carteira the bank's rules cannot read is refused with the reason, the
// account staying as typed with the cursor in "Carteira".
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

namespace ui {
class ComboLookup;
class FonteDados;
class Navegador;
} // namespace ui

namespace configuracoes {

class ComboDados;

class AbaBoleto : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit AbaBoleto(QWidget* pai = nullptr);
    ~AbaBoleto() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::Navegador* navegador() const { return m_navegador; }
    ComboDados* layout() const { return m_layout; }
    ComboDados* especie() const { return m_especie; }
    ComboDados* inscricao() const { return m_inscricao; }
    ui::ComboLookup* bancos() const { return m_bancos; }

    // The layout chosen (DBComboBox2Change): its first three characters
    // become `BancoNumero`; a shorter text or a failure changes nothing.
    void layoutEscolhido(const QString& layout);
    // Posts the account being edited (refused when its carteira cannot be
    // read by the bank's rules), then warns when its bank has no rules. False
    // when it was not saved (the message shown).
    bool salvar();
    // "Bancos cadastrados": moves to the account chosen.
    void escolherBanco(const QVariant& codigo);

    bool pendente() const override;
    bool salvarPendente() override { return salvar(); }
    void descartarPendente() override;

private:
    bool antesDaAcao(int botao);
    void mostrarBanco();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::Navegador* m_navegador = nullptr;
    ComboDados* m_layout = nullptr;
    ComboDados* m_especie = nullptr;
    ComboDados* m_inscricao = nullptr;
    ui::ComboLookup* m_bancos = nullptr;
};

} // namespace configuracoes
