// What the start-up tests share: a program folder with its data on either
// backend (tests/support/dm_teste.h), the data module with every table open,
// users written to `Security`, module levels in `Nivel`, and the action log
// counted.
#pragma once

#include "modelo/dm.h"
#include "tests/support/dm_teste.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <memory>

class TFrmPrincipal;

namespace inicioteste {

// The error log's folder of the whole run (set by main); tests that point the
// log elsewhere put it back here.
extern QString pastaLogDoTeste;
void restaurarPastasDoLog();

using dmteste::Backends;
using dmteste::NomesBackends;

class Base : public ::testing::Test {
protected:
    void preparar(bool pg);
    void TearDown() override;

    // A data module with every table open (fails the test when one fails).
    TdmDados& abrirDm();
    db::Database& banco() { return dm->banco(); }

    // A `Security` row (through the data module's table); the user's code.
    int criarUsuario(const QString& usuario, const QString& senhaArmazenada, int nivel, bool leitura = false);
    QString senhaArmazenada(int codigo);
    // The minimum level of a module (the row created or changed), or no row.
    void definirNivel(const QString& modulo, int nivel);
    void removerNivel(const QString& modulo);
    int linhasDoLog();

    bool pg = false;
    std::unique_ptr<dmteste::Ambiente> amb;
    std::unique_ptr<TdmDados> dm;
};

template <typename B>
class PorBackend : public Base {
protected:
    void SetUp() override
    {
        NIVOTEST_PULAR_SEM_PG(B::pg);
        preparar(B::pg);
    }
};

// A module form for the window tests: counts how many were built and names
// the latest, as a form's global does.
struct FormTeste : QWidget {
    explicit FormTeste(QWidget* pai);
    ~FormTeste() override;
    static int construidos;
    static QPointer<FormTeste> ultimo;
};

// The modules of the tests: every module registered as the program does it
// (core/main_modulos.cpp), with "Caixa" (Image8) opening a FormTeste;
// "Clientes" (Image11) has no form yet. retirar... takes the test's opener
// away again.
void registrarModulosDeTeste();
void retirarModulosDeTeste();

// Every text a window shows cut, one line each: a button or a caption
// narrower than its text (in its own font), a header section or a tab
// narrower than its caption, a field (line edit, list, spin box) lower than
// its own minimum height. Only the widgets shown.
QStringList textosCortados(QWidget* janela);

} // namespace inicioteste
