// The values the bank files move are the record toolkit's: cnab::Valor (what a
// field's getter gives the writer), cnab::Lido (a field read from a return line)
// and cnab::Linha (one numbered line of a return file, linhas_retorno.h). Part
// of cnab.h.
#pragma once

#include "boleto/motor/linhas_retorno.h"
#include "platform/text/registro_valor.h"

namespace cnab {

using registro::Formato;
using registro::Lido;
using registro::SeculoAno;
using registro::Valor;

} // namespace cnab
