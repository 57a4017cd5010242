#include "core/main_modulos.h"

#include "billing/boletos/boletos_registro.h"
#include "core/aberturas.h"
#include "core/nucleo_registro.h"
#include "lots/loteamentos/loteamentos_registro.h"
#include "lots/lotes/lotes_registro.h"
#include "lots/parcelamento/parcelamento_registro.h"
#include "lots/promissorias/promissorias_registro.h"
#include "reports/fiscal_registro.h"
#include "reports/gerador/gerador_registro.h"
#include "rentals/alugueis/alugueis_registro.h"
#include "rentals/cadastros/cadastros_registro.h"
#include "rentals/caixa/caixa_registro.h"
#include "rentals/comissoes/comissoes_registro.h"
#include "rentals/carnes/carnes_registro.h"
#include "rentals/contas/contas_registro.h"
#include "rentals/contratos/contratos_registro.h"
#include "rentals/recibos/recibos_registro.h"

#include <QtWidgets/QStyle>

namespace {

// The buttons of the modules not part of the program yet: disabled, their
// openers absent. Each moves to its module's registration unit with the
// module.
void botoesDeModulosAusentes()
{
    struct Linha {
        const char* botao;
        const char* legenda;
        int ordem;
        const char* abertura; // the module's name, as its screen will register it
        QStyle::StandardPixmap icone;
    };
    static const Linha linhas[] = {
        {"Image13", "Relatório", 180, "Relatórios", QStyle::SP_FileDialogToParent},
    };
    for (const Linha& l : linhas)
        aberturas::registrarBotao({QString::fromLatin1(l.botao), QString::fromUtf8(l.legenda),
                                   aberturas::Painel::Modulos, l.ordem, QString::fromUtf8(l.abertura),
                                   static_cast<int>(l.icone)});
}

} // namespace

void registrarModulos()
{
    nucleo::registrar();
    cadastros::registrar();
    caixa::registrar();
    alugueis::registrar();
    parcelamento::registrar();
    lotes::registrar();
    loteamentos::registrar();
    boletos::registrar();
    contas::registrar();
    promissorias::registrar();
    comissoes::registrar();
    fiscal::registrar();
    gerador::registrar();
    recibos::registrar();
    carnes::registrar();
    contratos::registrar();
    botoesDeModulosAusentes();
}
