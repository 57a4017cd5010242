#include "boleto/motor/mensagens_banco.h"

#include "boleto/motor/titulo.h"

namespace mensagens {

ErroBoleto retornoVazio()
{
    return ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

ErroBoleto tamanhoRegistroInvalido(qsizetype tamanho)
{
    return ErroBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

ErroBoleto tamanhoRegistroDiferente(int esperado, qsizetype tamanho)
{
    return ErroBoleto(
        QStringLiteral("Tamanho de registro diferente de %1 bytes. Tamanho = %2 bytes").arg(esperado).arg(tamanho));
}

ErroBoleto naoEhArquivoRetorno(const QString& nomeArquivo, const QString& complemento)
{
    return ErroBoleto(nomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança") + complemento);
}

ErroBoleto naoEhRetornoDoBanco(const QString& codigo, const QString& nome)
{
    return ErroBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
}

ErroBoleto headerCnab240Invalido()
{
    return ErroBoleto(
        QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
}

ErroBoleto naoEhLoteRetorno()
{
    return ErroBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));
}

ErroBoleto ocorrenciaInvalida(const TTitulo& titulo)
{
    return ErroBoleto(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                          .arg(titulo.NossoNumero, titulo.SeuNumero));
}

ErroBoleto tituloNaoPertence400(const QString& codigo, const QString& nome)
{
    return ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

ErroBoleto tituloNaoPertence240(const TTitulo& titulo, const QString& codigo, const QString& nome)
{
    return ErroBoleto(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                          .arg(titulo.NossoNumero, codigo, nome));
}

ErroBoleto semTitulosParaRemessa()
{
    return ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
}

ErroBoleto remessaSomenteCnab400(const QString& codigo, const QString& nome)
{
    return ErroBoleto(QStringLiteral("O arquivo remessa do banco %1 - %2 é gerado somente no layout CNAB400. "
                                     "Escolha o layout CNAB400 e gere o arquivo novamente.")
                          .arg(codigo, nome));
}

ErroBoleto retornoSomenteCnab400(const QString& codigo, const QString& nome)
{
    return ErroBoleto(QStringLiteral("O arquivo retorno do banco %1 - %2 é lido somente no layout CNAB400. "
                                     "Este arquivo tem o layout CNAB240; peça ao banco o retorno no layout CNAB400.")
                          .arg(codigo, nome));
}

} // namespace mensagens
