// Test program: takes the single-instance guard under the name given; prints
// "PRIMEIRA" when it became the running instance (then "MOSTRAR" each time a later
// start asks it to come forward) or "SEGUNDA" when it handed over and ends with 0.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <cstdio>

#include "platform/os/instancia_unica.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString nome = args.value(1, QStringLiteral("NIVOTESTE"));
    const int duracaoMs = args.value(2, QStringLiteral("20000")).toInt();
    InstanciaUnica instancia(nome);
    if (!instancia.iniciar()) {
        std::printf("SEGUNDA\n");
        std::fflush(stdout);
        return 0;
    }
    std::printf("PRIMEIRA\n");
    std::fflush(stdout);
    QObject::connect(&instancia, &InstanciaUnica::pedidoParaMostrar, [] {
        std::printf("MOSTRAR\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(duracaoMs, &app, &QCoreApplication::quit);
    return app.exec();
}
