#include "platform/ui/fonte_dados.h"

#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/vinculo_campo.h"

#include <QtWidgets/QWidget>

namespace ui {

void mostrarErro(const db::Erro& erro)
{
    dialogos().erro(erro.mensagem());
}

bool executarAcao(const std::function<bool()>& acao)
{
    try {
        return acao();
    } catch (const db::Abortar&) {
        return false;
    } catch (const db::Erro& e) {
        mostrarErro(e);
        return false;
    }
}

FonteDados::FonteDados(db::Table& tabela, QObject* parent) : QObject(parent), m_tabela(&tabela) {}

FonteDados::~FonteDados() = default;

void FonteDados::setAutoEdit(bool ligado)
{
    if (m_autoEdit == ligado)
        return;
    m_autoEdit = ligado;
    emit permissaoMudou();
}

void FonteDados::setSomenteLeitura(bool ligado)
{
    if (m_somenteLeitura == ligado)
        return;
    m_somenteLeitura = ligado;
    emit permissaoMudou();
}

bool FonteDados::podeAlterar() const
{
    return !m_somenteLeitura && m_tabela->active() && !m_tabela->readOnly() && !m_tabela->banco().somenteLeitura();
}

bool FonteDados::editando() const
{
    const db::Estado e = m_tabela->state();
    return e == db::Estado::Edicao || e == db::Estado::Insercao;
}

bool FonteDados::iniciarEdicao()
{
    if (!podeAlterar())
        return false;
    if (editando())
        return true;
    return executarAcao([this] { return m_tabela->edit(); }) && editando();
}

bool FonteDados::gravarControles()
{
    const auto vinculos = m_vinculos;
    for (const QPointer<VinculoCampo>& v : vinculos) {
        if (!v)
            continue;
        if (!v->confirmar()) {
            if (QWidget* w = v->controle(); w && w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool FonteDados::salvar()
{
    if (!gravarControles())
        return false;
    return executarAcao([this] { return m_tabela->post(); });
}

void FonteDados::registrar(VinculoCampo* vinculo)
{
    if (!m_vinculos.contains(vinculo))
        m_vinculos << vinculo;
}

void FonteDados::remover(VinculoCampo* vinculo)
{
    m_vinculos.removeAll(vinculo);
    m_vinculos.removeAll(nullptr);
}

} // namespace ui
