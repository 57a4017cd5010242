// Errors that no code of the program caught. Qt delivers every event, timer
// and queued call through QApplication::notify; the program's application
// object catches there whatever an event handler or a slot let escape, so one
// failed click never ends the program.
//
// Until the main window is first shown such an error is shown to the clerk
// (an error box). From then on RegistraErro is in force: the error goes to the
// error log (log_erros.h) with the active window and control, and nothing is
// shown.
#pragma once

#include <QtWidgets/QApplication>
#include <exception>
#include <functional>

// Appends one row to the error log: the active window's name, its focused
// control's name and the message. Nothing is shown, whatever happens.
void RegistraErro(const QString& mensagem);
void RegistraErro(QObject* sender, const std::exception& erro);

namespace erros {

// The text of an error for the log: a database error with its detail, any
// other exception's own text (UTF-8).
QString textoDoErro(const std::exception& erro);

// What the application object does with an error no code caught.
using Tratador = std::function<void(QObject* receptor, const QString& mensagem)>;
void definirTratador(Tratador tratador);
// Makes RegistraErro the handler (the main window does it when first shown).
void instalarRegistraErro();
bool registraErroInstalado();

// Hands an escaped error to the handler in force (what notify() does).
void tratar(QObject* receptor, const QString& mensagem) noexcept;

} // namespace erros

class AplicacaoNivo : public QApplication {
    Q_OBJECT
public:
    AplicacaoNivo(int& argc, char** argv);
    ~AplicacaoNivo() override;

    bool notify(QObject* receptor, QEvent* evento) override;
};
