#include "billing/motor/erro_boleto.h"

ErroBoleto::ErroBoleto(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}

ErroLeituraRetorno::ErroLeituraRetorno(int linha, int posicao, const QString& motivo)
    : ErroBoleto(QStringLiteral("Linha %1, posição %2: %3").arg(linha).arg(posicao).arg(motivo)), m_linha(linha),
      m_posicao(posicao), m_motivo(motivo)
{}
