/*
 * Joins message and detail with a newline only when a detail exists, and throws the silent veto as
 * a type that a handler for Erro does not catch.
 */
#include "platform/db/erro.h"

namespace db {

Erro::Erro(TipoErro tipo, const QString& mensagem, const QString& detalhe)
    : std::runtime_error((detalhe.isEmpty() ? mensagem : mensagem + QLatin1Char('\n') + detalhe).toStdString()),
      m_tipo(tipo), m_mensagem(mensagem), m_detalhe(detalhe)
{}

QString Erro::textoCompleto() const
{
    return m_detalhe.isEmpty() ? m_mensagem : m_mensagem + QLatin1Char('\n') + m_detalhe;
}

const char* Abortar::what() const noexcept
{
    return "operação abortada";
}

void abortar()
{
    throw Abortar{};
}

} // namespace db
