// The four main-window buttons of receipts, booklets and contracts: each
// registered with its opener, and each opener builds its form for a user whose
// level allows it (and refuses one whose level does not).
#include "core/aberturas.h"
#include "modelo/sessao.h"
#include "rentals/carnes/carnes.h"
#include "rentals/carnes/carnes_registro.h"
#include "rentals/contratos/contrato.h"
#include "rentals/contratos/contratos_registro.h"
#include "rentals/recibos/recibo.h"
#include "rentals/recibos/recibom.h"
#include "rentals/recibos/recibos_registro.h"
#include "tests/rentals/recibos/escritorio_teste.h"
#include "tests/support/roteiro.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

using namespace escritorioteste;

namespace {

template <typename B>
class Registro : public EscritorioTeste<B> {};
TYPED_TEST_SUITE(Registro, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(Registro, BotoesAbremAsTelas)
{
    recibos::registrar();
    carnes::registrar();
    contratos::registrar();
    struct Caso {
        const char* botao;
        const char* legenda;
        const char* abertura;
        std::function<QWidget*()> global;
    };
    const Caso casos[] = {
        {"Image6", "Recibo Autom.", "Recibos", [] { return static_cast<QWidget*>(FrmRecibo); }},
        {"Image26", "Recibo", "Recibos Manuais", [] { return static_cast<QWidget*>(FrmReciboManual); }},
        {"Image21", "Carnês", "Carnês", [] { return static_cast<QWidget*>(FrmCarnes); }},
        {"Image9", "Contrato", "Contratos", [] { return static_cast<QWidget*>(FrmContrato); }},
    };
    sessao::entrar({1, QStringLiteral("ana"), 10, false});
    for (const Caso& c : casos) {
        bool achado = false;
        for (const aberturas::Botao& b : aberturas::botoes())
            if (b.botao == QString::fromLatin1(c.botao)) {
                achado = true;
                EXPECT_EQ(b.legenda, QString::fromUtf8(c.legenda));
                EXPECT_EQ(b.abertura, QString::fromUtf8(c.abertura));
            }
        EXPECT_TRUE(achado) << c.botao;
        ASSERT_TRUE(aberturas::disponivel(QString::fromUtf8(c.abertura))) << c.abertura;
        EXPECT_EQ(aberturas::abrir(QString::fromUtf8(c.abertura), nullptr), aberturas::Resultado::Aberto) << c.abertura;
        QWidget* form = c.global();
        ASSERT_NE(form, nullptr) << c.abertura;
        EXPECT_TRUE(form->isVisible());
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(c.global(), nullptr) << c.abertura; // freed on close
    }

    // A level that no module allows: refused before any form is built.
    nivotest::Roteiro roteiro;
    sessao::entrar({2, QStringLiteral("leo"), 0, false});
    EXPECT_EQ(aberturas::abrir(QStringLiteral("Contratos"), nullptr), aberturas::Resultado::Recusado);
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});
}

} // namespace
