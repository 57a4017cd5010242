#include "cobranca/boletos/boletos_registro.h"

#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/boletos_gravacao.h"
#include "cobranca/boletos/emissao_livros.h"
#include "cobranca/boletos/matricial.h"
#include "core/aberturas.h"

#include <QtWidgets/QStyle>

namespace boletos {

void registrar()
{
    registrarRegras();
    aberturas::registrar({QStringLiteral("Boletos"), QStringLiteral("Boletos"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmBoletos(pai); }});
    // The settings form's "Modificar Margens do Boleto Matricial".
    aberturas::registrar({aberturas::nome::MargensMatricial, QStringLiteral("Configurações"),
                          aberturas::Exibicao::Modal, [](QWidget* pai) { return new TFrmMatricial(pai); }});
    // The ledgers' slip buttons.
    aberturas::registrarEmissaoBoletos(emitirDoLivro);
    aberturas::registrarBotao({QStringLiteral("Image1"), QStringLiteral("Boleto"), aberturas::Painel::Modulos, 100,
                               QStringLiteral("Boletos"), QStyle::SP_DialogApplyButton});
}

} // namespace boletos
