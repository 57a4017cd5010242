// The program body of Migrel, the database updater: it reads no arguments,
// updates the database that path.ali names (as Nivo finds it), shows each
// step in its window and on standard output, and ends with the update's exit
// code (updater/atualizacao.h). The window stays a few seconds with the
// outcome (MIGREL_ESPERA seconds in the environment, 8 by default; "Fechar"
// closes it at once); while it shows the list of rows left without their slip
// it stays until "Fechar" (unless MIGREL_ESPERA is set: an unattended run).
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <cstdio>

#include "platform/ui/dialogos_qt.h"
#include "platform/ui/janelas.h"
#include "platform/os/traducao.h"
#include "platform/ui/sinais.h"

#include "updater/atualizacao.h"
#include "updater/janela.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    traducao::instalarPortugues();
    ui::usarDialogosQt();
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("update"));
    QApplication::setApplicationDisplayName(QStringLiteral("Migrel"));
    TForm1 janela;
    // Started while nivo runs, it comes up in front of nivo's windows.
    trazerParaFrente(&janela);

    int codigo = migrel::Sucesso;
    QTimer::singleShot(0, &janela, [&] {
        migrel::Relato relato;
        relato.linha = [&](const QString& linha) {
            std::fputs(linha.toUtf8().constData(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            janela.acrescentarLinha(linha);
        };
        relato.progresso = [&](int feito, int total) { janela.mostrarProgresso(feito, total); };
        relato.lista = [&](const QString& arquivo) { janela.mostrarLista(arquivo); };
        codigo = migrel::atualizar({}, relato);
        janela.concluir(codigo == migrel::Sucesso);
        // A list shown keeps the window open until "Fechar"; MIGREL_ESPERA
        // (an unattended run) closes it all the same.
        bool ok = false;
        const int espera = qEnvironmentVariableIntValue("MIGREL_ESPERA", &ok);
        janela.agendarFechamento(ok ? espera : 8, ok);
    });
    app.exec();
    return codigo;
}
