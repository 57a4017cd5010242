#include "rentals/cadastros/cadastros_registro.h"

#include "core/aberturas.h"
#include "rentals/cadastros/cadastros_gravacao.h"
#include "rentals/imoveis/imoveis.h"
#include "rentals/pessoas/clientes.h"

#include <QtWidgets/QStyle>

namespace cadastros {

void registrar()
{
    using aberturas::Exibicao;
    registrarRegras();
    aberturas::registrar({QStringLiteral("Clientes"), QStringLiteral("Clientes"), Exibicao::Modal,
                          [](QWidget* pai) -> QWidget* { return new TFrmClientes(pai); }});
    aberturas::abrirClientes.preencher(
        QStringLiteral("Clientes"), Exibicao::Modal,
        [](QWidget* pai, int codigo) -> QWidget* { return new TFrmClientes(pai, codigo); });
    aberturas::registrarBotao({QStringLiteral("Image11"), QStringLiteral("Clientes"), aberturas::Painel::Modulos, 10,
                               QStringLiteral("Clientes"), QStyle::SP_DirHomeIcon});
    aberturas::registrar({QStringLiteral("Imóveis"), QStringLiteral("Imóveis"), Exibicao::Modal,
                          [](QWidget* pai) -> QWidget* { return new TFrmImoveis(pai); }});
    aberturas::abrirImovel.preencher(QStringLiteral("Imóveis"), Exibicao::Modal,
                                     [](QWidget* pai, int codigo) -> QWidget* { return new TFrmImoveis(pai, codigo); });
    aberturas::registrarBotao({QStringLiteral("Image10"), QStringLiteral("Imóveis"), aberturas::Painel::Modulos, 20,
                               QStringLiteral("Imóveis"), QStyle::SP_DirIcon});
}

} // namespace cadastros
