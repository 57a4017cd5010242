// The one exception type of the boleto engine: a refusal with a Portuguese
// message the clerk can read (a bank missing, a barcode that cannot be made, a
// file that is not what it should be). Reading a return file adds the line and
// the position where it stopped. They are the record toolkit's own refusals, so
// a field the toolkit cannot write or read stops the engine the same way.
#pragma once

#include "platform/text/registro_erro.h"

using ErroBoleto = registro::Erro;

// `linha` counts from 1 (the header is line 1) and `posicao` is the first byte
// of the field, from 1, as the bank's layout counts.
using ErroLeituraRetorno = registro::ErroLeitura;
