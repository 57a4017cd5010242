// The program body of Nivo.
#include "core/atualiza.h"
#include "modelo/copia_seguranca.h"
#include "modelo/dm.h"
#include "core/erros_registro.h"
#include "core/inicializacao.h"
#include "core/main_modulos.h"
#include "modelo/log_erros.h"
#include "core/principal.h"
#include "core/selecao_caixa.h"
#include "platform/os/instancia_unica.h"
#include "platform/ui/janelas.h"
#include "platform/os/traducao.h"
#include "platform/ui/sinais.h"

#include <memory>

int main(int argc, char* argv[])
{
    AplicacaoNivo app(argc, argv);
    traducao::instalarPortugues();
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("Nivo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nivo"));

    // One instance per user: a second start brings the first to the front and ends.
    InstanciaUnica instancia(QStringLiteral("NIVOAPP"));
    if (!instancia.iniciar())
        return 0;

    // Day/month/year for every date of this program.
    inicio::FormataData();

    // Every module's save rules, buttons and openers, before the data module
    // installs the rules and the main window lays out its buttons.
    registrarModulos();

    // The main window first, then the data module (which opens the database).
    auto janela = std::make_unique<TFrmPrincipal>();
    QObject::connect(&instancia, &InstanciaUnica::pedidoParaMostrar, janela.get(),
                     [j = janela.get()] { trazerParaFrente(j); });
    auto dm = std::make_unique<TdmDados>();

    // Every table, with one message for those that failed.
    if (!inicio::abrirBanco(*dm))
        return 0;

    // Every money posting asks its cash box through the chooser.
    instalarSelecaoCaixa(*dm, janela.get());

    // The update check (its download form with it), and at start when the
    // settings ask for it.
    auto* verificador = new VerificadorAtualizacao(inicio::contextoAtualizacao(*dm), janela.get());
    janela->definirVerificador(verificador);
    verificador->verificarNoInicio();

    // The error log: the program folder, else the data folder.
    logerros::definirPastas(dm->pastaPrograma(), inicio::pastaDados(*dm));

    janela->show();
    const int codigo = app.exec();

    // The window is gone: close the data, then copy it into the day's folder.
    const copiaseguranca::Origem origem = copiaseguranca::origemDe(*dm);
    janela.reset();
    dm.reset();
    copiaseguranca::copiar(origem);
    return codigo;
}
