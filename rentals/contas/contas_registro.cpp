#include "rentals/contas/contas_registro.h"

#include "core/aberturas.h"
#include "rentals/contas/contas.h"
#include "rentals/contas/contas_gravacao.h"
#include "rentals/contas/fornecedores.h"
#include "rentals/contas/plano.h"

#include <QtWidgets/QStyle>

namespace contas {

void registrar()
{
    using aberturas::Exibicao;
    registrarRegras();
    aberturas::registrar({QStringLiteral("Contas"), QStringLiteral("Contas"), Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmContas(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image32"), QStringLiteral("Contas"), aberturas::Painel::Modulos, 110,
                               QStringLiteral("Contas"), QStyle::SP_DialogYesButton});
    // The settings form's buttons; the settings' own level.
    aberturas::registrar({aberturas::nome::PlanoDeContas, QStringLiteral("Configurações"), Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmPlano(pai); }});
    aberturas::registrar({aberturas::nome::Fornecedores, QStringLiteral("Configurações"), Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmFornecedores(pai); }});
}

} // namespace contas
