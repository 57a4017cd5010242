// The forms the main window's buttons open: one line per button in
// modulos.cpp. A line names the button, its caption, the module whose level
// the user needs (checked before the form is built, so that a refused user
// never sees its data), how the form shows, and the function that builds it.
//
// To add a module once its form exists, fill in its line's `criar`:
//
//   {"Image8", "Caixa", "Caixa", Painel::Modulos, Exibicao::Janela,
//    [](QWidget* principal) { return new TFrmCaixa(principal); }},
//
// The form's constructor makes its global (FrmCaixa) name the new instance.
// The form gets the main window as parent and should be a window of its own
// (Qt::Window); it opens centred on the main window and is freed when it
// closes. A line without `criar` leaves its button disabled.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

class QWidget;

namespace modulos {

enum class Painel { Modulos, Ferramentas };
// Modal: the main window waits until the form closes; Janela: both stay usable.
enum class Exibicao { Modal, Janela };

using Fabrica = std::function<QWidget*(QWidget* principal)>;

struct Modulo {
    QString botao;   // the main window's button ("Image11")
    QString legenda; // its caption ("Clientes")
    QString modulo;  // the name TFrmPrincipal::Permissao checks ("Clientes")
    Painel painel = Painel::Modulos;
    Exibicao exibicao = Exibicao::Janela;
    Fabrica criar; // a new form each call; empty while the form does not exist
};

// The buttons in the order the panels show them.
const QList<Modulo>& tabela();

enum class Abertura { Aberto, Recusado, Indisponivel };

// What a button does: refuses with "Sem permissões para acessar este recurso"
// (nothing built) when `permissao` refuses the module; otherwise builds a new
// form and shows it as the line says. Indisponivel when the line has no form.
Abertura abrir(const Modulo& modulo, QWidget* principal, const std::function<bool(const QString& modulo)>& permissao);

} // namespace modulos
