#include "rentals/cadastros/cadastros_registro.h"

#include "core/aberturas.h"
#include "rentals/cadastros/cadastros_gravacao.h"
#include "rentals/agenda/agenda.h"
#include "rentals/agenda/divulga.h"
#include "rentals/agenda/localizar.h"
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

    aberturas::registrar({QStringLiteral("Agenda"), QStringLiteral("Agenda"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmAgenda(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image5"), QStringLiteral("Agenda"), aberturas::Painel::Modulos, 170,
                               QStringLiteral("Agenda"), QStyle::SP_FileDialogStart});
    aberturas::registrar({QStringLiteral("Divulgar Lista"), QStringLiteral("Divulgar Lista"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmDivulga(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image4"), QStringLiteral("Divulgar Lista"), aberturas::Painel::Modulos,
                               160, QStringLiteral("Divulgar Lista"), QStyle::SP_FileDialogInfoView});
    // The settings form's "Corretores": the brokers have no level of their own.
    aberturas::registrar({aberturas::nome::Corretores, QStringLiteral("Configurações"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmCorretores(pai); }});
    // The rent ledger's finder.
    aberturas::abrirLocalizar.preencher(QStringLiteral("Aluguéis"), Exibicao::Modal,
                                        [](QWidget* pai, std::function<void(int)> escolhido) -> QWidget* {
                                            return new TFrmLocalizar(std::move(escolhido), pai);
                                        });
}

} // namespace cadastros
