#include "core/cep_maiusculas.h"

#include "modelo/atualiza_ambiente.h"

#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Last: the X11 headers define plain names (Bool, Status, None) that Qt's
// headers must not see.
#include <X11/XKBlib.h>

namespace cep {

namespace {

std::function<std::optional<bool>()>& leitorDeTeste()
{
    static std::function<std::optional<bool>()> leitor;
    return leitor;
}

std::optional<bool> lerX11()
{
    if (!qGuiApp)
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return std::nullopt;
    unsigned int indicadores = 0;
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &indicadores) != Success)
        return std::nullopt;
    // Caps Lock is the keyboard's first indicator.
    return (indicadores & 1u) != 0;
}

} // namespace

std::optional<bool> capsLockLigado()
{
    if (leitorDeTeste())
        return leitorDeTeste()();
    return lerX11();
}

bool usarMaiusculas(std::optional<bool> capsLock, bool configuracao)
{
    return capsLock ? *capsLock : configuracao;
}

QString naCaixaDoTeclado(const QString& texto)
{
    const std::optional<bool> caps = capsLockLigado();
    bool configuracao = false;
    if (!caps)
        configuracao = QSettings(atualizacao::arquivoConfiguracao(), QSettings::IniFormat)
                           .value(QString::fromLatin1(ChaveMaiusculas), false)
                           .toBool();
    return usarMaiusculas(caps, configuracao) ? texto.toUpper() : texto;
}

void definirLeitorCapsLock(std::function<std::optional<bool>()> leitor)
{
    leitorDeTeste() = std::move(leitor);
}

} // namespace cep
