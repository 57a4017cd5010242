#include "platform/ui/sinais.h"

#include <QtCore/QSocketNotifier>
#include <QtWidgets/QApplication>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace sinais {

namespace {
int g_par[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] auto r = ::write(g_par[0], &c, 1);
}
} // namespace

void fecharJanelasAoTerminar()
{
    if (g_par[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0)
        return;
    auto* notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, qApp);
    QObject::connect(notificador, &QSocketNotifier::activated, qApp, [notificador] {
        notificador->setEnabled(false);
        char c;
        [[maybe_unused]] auto r = ::read(g_par[1], &c, 1);
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace sinais
