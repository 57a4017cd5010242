// MotorBoleto, the boleto engine: include this to use it as a whole.
//
//   titulo.h            TTitulo, TCedente, TPessoa, TContaBancaria, TBanco, TEndereco
//   tipos_boleto.h      the enumerations
//   rotinas.h           FatorVencimento, Modulo10, Modulo11, FormatarCampo, AplicarMascara
//   codigo_barras.h     MontarCodigoBarras, MontarLinhaDigitavel, PadraoI25, ImagemCodigoBarras
//   banco_base.h        TBancoBase, the rules of one bank
//   registro_bancos.h   code -> bank class, NIVO_REGISTRAR_BANCO
//   remessa.h           TRemessa, TTituloList: remittance, return, report
//   cnab.h              the fixed-width record toolkit the banks write and read with
//                       (cnab_valor.h, cnab_campo.h, cnab_registro.h, cnab_contexto.h)
//   arquivo_cnab.h      bank files on disk (Windows-1252, CR LF)
//   mensagens_banco.h   the refusals the banks share
//   tabelas_febraban.h  code tables the banks share
//   relogio.h           the engine's clock
//   erro_boleto.h       ErroBoleto, ErroLeituraRetorno
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/titulo.h"
