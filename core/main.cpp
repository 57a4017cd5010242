// The program body of Nivo.
#include <QtWidgets/QApplication>

#include "platform/os/sinais.h"

#include "core/principal.h"
#include "platform/os/instancia_unica.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("Nivo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nivo"));

    // One instance per user: a second start brings the first to the front and ends.
    InstanciaUnica instancia(QStringLiteral("NIVOAPP"));
    if (!instancia.iniciar())
        return 0;

    TFrmPrincipal janela;
    QObject::connect(&instancia, &InstanciaUnica::pedidoParaMostrar, &janela, [&janela] { trazerParaFrente(&janela); });
    janela.show();
    return app.exec();
}
