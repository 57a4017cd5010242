// The cash, bills and commissions screens under test: the data module of the
// save rules' tests (both backends, user "ana" of level 10), the module's
// openers registered as at start-up, scripted dialogs.
#pragma once

#include "tests/support/regras_teste.h"
#include "tests/support/config_teste.h"

namespace telasteste {

using regrasteste::Backends;
using regrasteste::NomesBackends;

template <typename B>
class TelaTeste : public regrasteste::RegrasTeste<B> {
public:
    void TearDown() override
    {
        fechar();
        regrasteste::RegrasTeste<B>::TearDown();
    }
    // Shows a form as its opener does, kept until the test ends.
    template <typename T>
    T& mostrar(T* form)
    {
        m_form.reset(form);
        form->show();
        return *form;
    }
    void fechar()
    {
        if (m_form)
            m_form->close();
        m_form.reset();
    }
    QVariant valor(const QString& sql, const QVariantList& args = {}) { return this->banco().valor(sql, args); }
    int contar(const QString& tabela) { return regrasteste::contar(this->banco(), tabela); }

private:
    std::unique_ptr<QWidget> m_form;
};

} // namespace telasteste
