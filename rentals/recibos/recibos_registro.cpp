/*
 * Enters the two receipt forms, their main-window buttons and the receipt print in the program's
 * register of openers, so that other modules reach them by name and not by class. It must run
 * before one of them is asked for; each opening builds a new form on the given parent.
 */
#include "rentals/recibos/recibos_registro.h"

#include "core/aberturas.h"
#include "rentals/recibos/recibo.h"
#include "rentals/recibos/recibom.h"

#include <QtWidgets/QStyle>

namespace recibos {

void registrar()
{
    using aberturas::Exibicao;
    aberturas::registrar({QStringLiteral("Recibos"), QStringLiteral("Recibos"), Exibicao::Modal,
                          [](QWidget* pai) { return new TFrmRecibo(pai); }});
    aberturas::registrar({QStringLiteral("Recibos Manuais"), QStringLiteral("Recibos Manuais"), Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmReciboManual(pai); }});
    // The opener's name is repeated here and must stay equal to the one registered above.
    aberturas::registrarBotao({QStringLiteral("Image6"), QStringLiteral("Recibo Autom."), aberturas::Painel::Modulos,
                               130, QStringLiteral("Recibos"), QStyle::SP_DialogOkButton});
    aberturas::registrarBotao({QStringLiteral("Image26"), QStringLiteral("Recibo"), aberturas::Painel::Modulos, 140,
                               QStringLiteral("Recibos Manuais"), QStyle::SP_FileDialogNewFolder});
    // The payment screens print the receipt they wrote without opening the form.
    aberturas::registrarImpressaoRecibo([](QWidget* pai, qint64 codigo, const QString& cheque) {
        // The callback carries no flag for a cheque: a non-empty sentence is what switches it on.
        return imprimirRecibo(pai, codigo, !cheque.isEmpty(), cheque);
    });
}

} // namespace recibos
