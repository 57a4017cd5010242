// The messages the bank classes share, word for word, so that every bank
// refuses the same fault with the same text. Each returns the exception to
// throw: `throw mensagens::retornoVazio();`.
#pragma once

#include "boleto/motor/erro_boleto.h"

#include <QtCore/QString>

class TTitulo;

namespace mensagens {

// "O retorno está vazio. Não há dados para processar"
ErroBoleto retornoVazio();
// "Tamanho de registro inválido: %d"
ErroBoleto tamanhoRegistroInvalido(qsizetype tamanho);
// "Tamanho de registro diferente de 240 bytes. Tamanho = %d bytes"
ErroBoleto tamanhoRegistroDiferente(int esperado, qsizetype tamanho);
// nomeArquivo + " não é um arquivo de retorno de cobrança" + complemento, where
// complemento is "", " com layout CNAB240" or " com layout CNAB400".
ErroBoleto naoEhArquivoRetorno(const QString& nomeArquivo, const QString& complemento = {});
// "Este não é um retorno de cobrança do banco %s - %s"
ErroBoleto naoEhRetornoDoBanco(const QString& codigo, const QString& nome);
// "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"
ErroBoleto headerCnab240Invalido();
// "Este não é um lote de retorno de cobrança"
ErroBoleto naoEhLoteRetorno();
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s"
ErroBoleto ocorrenciaInvalida(const TTitulo& titulo);
// "Titulo não pertence ao banco %s - %s"
ErroBoleto tituloNaoPertence400(const QString& codigo, const QString& nome);
// "O título (Nosso Número: %s) não pertence ao banco %s (%s)"
ErroBoleto tituloNaoPertence240(const TTitulo& titulo, const QString& codigo, const QString& nome);
// "Não há títulos para gerar remessa"
ErroBoleto semTitulosParaRemessa();
// A bank that writes its remittance only in CNAB 400, asked for CNAB 240:
// "O arquivo remessa do banco %s - %s é gerado somente no layout CNAB400. ..."
ErroBoleto remessaSomenteCnab400(const QString& codigo, const QString& nome);
// A bank that reads its return only in CNAB 400, given a CNAB 240 file:
// "O arquivo retorno do banco %s - %s é lido somente no layout CNAB400. ..."
ErroBoleto retornoSomenteCnab400(const QString& codigo, const QString& nome);

} // namespace mensagens
