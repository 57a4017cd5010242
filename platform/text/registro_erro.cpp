#include "platform/text/registro_erro.h"

namespace registro {

Erro::Erro(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}

ErroLeitura::ErroLeitura(int linha, int posicao, const QString& motivo)
    : Erro(QStringLiteral("Linha %1, posição %2: %3").arg(linha).arg(posicao).arg(motivo)), m_linha(linha),
      m_posicao(posicao), m_motivo(motivo)
{}

} // namespace registro
