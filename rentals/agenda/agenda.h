// The address book (`TFrmAgenda`, caption "Agenda") and the broker register
// (`TFrmCorretores`, caption "Corretores"): record screens over `Agenda` and
// `Corretores` with the shared toolbar and a search panel with a "Nome"
// lookup. The broker register asks a second question before a delete.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

namespace ui {
class BarraRegistro;
class ComboLookup;
class FonteDados;
class PainelCampos;
} // namespace ui

class TFrmAgenda : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmAgenda(QWidget* pai = nullptr);
    ~TFrmAgenda() override;
    ui::BarraRegistro* barra() const { return m_barra; }
    QWidget* controle(const QString& campo) const;
    QWidget* painelPesquisa() const { return m_pesquisa; }
    QWidget* painelTelefones() const { return m_telefones; }
    QString status() const;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    QWidget* m_pesquisa = nullptr;
    QWidget* m_telefones = nullptr;
    QWidget* m_observacoes = nullptr;
    ui::UltimaInstancia<TFrmAgenda> m_ultima;
};
extern TFrmAgenda* FrmAgenda;

class TFrmCorretores : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmCorretores(QWidget* pai = nullptr);
    ~TFrmCorretores() override;
    ui::BarraRegistro* barra() const { return m_barra; }
    QWidget* controle(const QString& campo) const;
    QWidget* painelPesquisa() const { return m_pesquisa; }
    QString status() const;

    static const QString PerguntaExcluir;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    QWidget* m_pesquisa = nullptr;
    ui::UltimaInstancia<TFrmCorretores> m_ultima;
};
extern TFrmCorretores* FrmCorretores;
