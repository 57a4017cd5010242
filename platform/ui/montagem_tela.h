// The few pieces a record screen or a ledger is put together from, so that each
// screen writes only what is its own.
//
// A record screen: the toolbar with the buttons the screen offers, and its
// labelled controls bound to the same data source, in columns.
//
//   auto* barra = new ui::BarraRegistro(*m_ds, this);
//   ui::mostrarSomente(*barra, {ui::BotaoBarra::Salvar, ui::BotaoBarra::Cancelar, ui::BotaoBarra::Sair});
//   m_campos = new ui::PainelCampos(*m_ds, 9, this);          // nine rows a column
//   m_campos->adicionar<ui::EditDados>(QStringLiteral("Nome"), QStringLiteral("Nome"));
//   m_campos->adicionar<ui::EditMascara>(QStringLiteral("Cep"), QStringLiteral("Cep"));
//
// A ledger: the grid over the source with its columns, and the shared function
// keys on the grid and on the form around it.
//
//   m_grade = ui::novaGrade(*m_ds, {{QStringLiteral("Vencimento"), QStringLiteral("Venc."), 80}}, this);
//   ui::ligarTeclas(m_grade, this, {.inserir = [this] { novo(); }, .pagarOuSalvar = [this] { pagar(); }});
#pragma once

#include "platform/ui/barra_registro.h"
#include "platform/ui/coluna_grade.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <functional>
#include <initializer_list>

class QGridLayout;

namespace ui {

class FonteDados;
class GradeDados;
class MapaTeclas;

// Shows only the given buttons of the toolbar; the others are hidden.
void mostrarSomente(BarraRegistro& barra, std::initializer_list<BotaoBarra> botoes);

// Labelled controls of one data source, label beside control, filling a column
// of `linhasPorColuna` rows before starting the next (0: a single column). The
// controls' columns stretch; the labels keep their width.
class PainelCampos : public QWidget {
    Q_OBJECT
public:
    PainelCampos(FonteDados& fonte, int linhasPorColuna, QWidget* pai = nullptr);
    ~PainelCampos() override;

    // A bound control of type W (EditDados, EditMascara, EditData, EditNumero,
    // or any control built as W(fonte, campo, pai)) for `campo`, under its
    // label. Its object name is the field's name unless `nome` gives another.
    template <typename W>
    W* adicionar(const QString& rotulo, const QString& campo, const QString& nome = {})
    {
        auto* w = new W(m_fonte, campo, this);
        colocar(rotulo, w, campo, nome.isEmpty() ? campo : nome);
        return w;
    }
    // Any widget under its label, found by controle(campo) when `campo` is given.
    void adicionarWidget(const QString& rotulo, QWidget* controle, const QString& campo = {});

    // The control added for a field (ignoring case); nullptr when none.
    QWidget* controle(const QString& campo) const;
    FonteDados& fonte() const { return m_fonte; }
    QGridLayout* grade() const { return m_grade; }

private:
    void colocar(const QString& rotulo, QWidget* controle, const QString& campo, const QString& nome);

    FonteDados& m_fonte;
    int m_linhasPorColuna;
    int m_linha = 0, m_coluna = 0;
    QGridLayout* m_grade = nullptr;
    QHash<QString, QPointer<QWidget>> m_controles;
};

// A grid over the source showing `colunas` (every field but pictures when
// empty), with their widths applied. The model belongs to the grid.
GradeDados* novaGrade(FonteDados& fonte, const QList<ColunaGrade>& colunas, QWidget* pai);

// What a ledger's function keys run. Each is empty unless given, so that a
// ledger names only its own keys; an empty one leaves its key to the control
// that has the focus.
struct AcoesLivro {
    std::function<void()> inserir = {};       // F1
    std::function<void()> alterar = {};       // F2
    std::function<void()> pagarOuSalvar = {}; // F3
    std::function<void()> repassar = {};      // F4
    std::function<void()> excluir = {};       // F5
    std::function<void()> cancelar = {};      // Esc
};

// The shared key map on the grid and on the form that holds it (the filters and
// fields around the grid included). The map belongs to the grid; its slots can
// be changed later through it.
MapaTeclas* ligarTeclas(GradeDados* grade, QWidget* tela, const AcoesLivro& acoes);

} // namespace ui
