// The settings and company data forms under test: the data module of the save
// rules' tests (both backends, every table open, user "ana" of level 10), the
// form shown offscreen, and the clerk's typing and clicking.
#pragma once

#include "core/configuracoes.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QVariant>
#include <memory>

class QWidget;
class QAbstractButton;

namespace configteste {

using regrasteste::Backends;
using regrasteste::NomesBackends;

// Types `texto` into a widget key by key (accents included), after clearing
// a line edit; `limpar` false appends.
void digitar(QWidget* w, const QString& texto, bool limpar = true);
void clicar(QAbstractButton* b);
// Leaves a control as the clerk does (its value is committed).
void sair(QWidget* w);

template <typename B>
class ConfigTeste : public regrasteste::RegrasTeste<B> {
public:
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        // A dialog no test foresaw fails the test instead of waiting for a click.
        semDialogos = std::make_unique<nivotest::Roteiro>();
    }
    void TearDown() override
    {
        form.reset();
        semDialogos.reset();
        regrasteste::RegrasTeste<B>::TearDown();
    }

    // The settings form as the main window opens it, shown.
    TFrmConfiguracoes& abrir()
    {
        form = std::make_unique<TFrmConfiguracoes>();
        form->show();
        return *form;
    }
    template <typename W>
    W* achar(const char* nome) const
    {
        W* w = form->findChild<W*>(QString::fromUtf8(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // A value straight from the database.
    QVariant valor(const QString& sql, const QVariantList& args = {}) { return this->banco().valor(sql, args); }
    int contar(const QString& tabela) { return regrasteste::contar(this->banco(), tabela); }
    // Logs in another user (the globals the login fills).
    void entrarComo(int codigo, const QString& nome, int nivel) { sessao::entrar({codigo, nome, nivel, false}); }

    std::unique_ptr<TFrmConfiguracoes> form;
    std::unique_ptr<nivotest::Roteiro> semDialogos;
};

} // namespace configteste
