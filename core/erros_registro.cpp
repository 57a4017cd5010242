#include "core/erros_registro.h"
#include "platform/ui/dialogos_qt.h"

#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QWidget>

namespace erros {

namespace {

struct Estado {
    Tratador tratador;
    bool registraErro = false;
};

Estado& estado()
{
    static Estado e;
    return e;
}

// Before the main window shows: the error box of the toolkit's default handler.
void mostrar(QObject*, const QString& mensagem)
{
    dialogos().erro(mensagem);
}

} // namespace

QString textoDoErro(const std::exception& erro)
{
    if (const auto* e = dynamic_cast<const db::Erro*>(&erro))
        return e->textoCompleto();
    return QString::fromUtf8(erro.what());
}

void definirTratador(Tratador tratador)
{
    estado().tratador = std::move(tratador);
    estado().registraErro = false;
}

void instalarRegistraErro()
{
    estado().tratador = [](QObject*, const QString& mensagem) { RegistraErro(mensagem); };
    estado().registraErro = true;
}

bool registraErroInstalado()
{
    return estado().registraErro;
}

void tratar(QObject* receptor, const QString& mensagem) noexcept
{
    try {
        if (estado().tratador)
            estado().tratador(receptor, mensagem);
        else
            mostrar(receptor, mensagem);
    } catch (...) {
        // The handler itself failed (the log cannot be written): not logged.
    }
}

} // namespace erros

void RegistraErro(const QString& mensagem)
{
    try {
        QString form, controle;
        if (QWidget* janela = QApplication::activeWindow()) {
            form = janela->objectName();
            if (QWidget* foco = janela->focusWidget())
                controle = foco->objectName();
        }
        logerros::registrar(form, controle, mensagem);
    } catch (...) {
        // The error log is the last place an error can go: nothing more can be done.
    }
}

void RegistraErro(QObject*, const std::exception& erro)
{
    RegistraErro(erros::textoDoErro(erro));
}

AplicacaoNivo::AplicacaoNivo(int& argc, char** argv) : QApplication(argc, argv)
{
    ui::usarDialogosQt();
    // Errors of the code without windows name the active window too.
    logerros::definirRegistroDeErros([](const QString& m) { RegistraErro(m); });
}

AplicacaoNivo::~AplicacaoNivo() = default;

bool AplicacaoNivo::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const db::Abortar&) {
        // The silent veto that escaped a handler: nothing to say.
    } catch (const std::exception& e) {
        erros::tratar(receptor, erros::textoDoErro(e));
    } catch (...) {
        erros::tratar(receptor, QStringLiteral("Erro desconhecido."));
    }
    return false;
}
