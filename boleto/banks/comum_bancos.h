// Small rules the bank files share: inscription codes, the payer's address
// line, protest and write-off day counts (refused when they do not fit their
// field).
#pragma once

#include "boleto/motor/tipos_boleto.h"
#include "platform/text/currency.h"
#include "platform/text/registro_valor.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

class TTitulo;
struct TEndereco;

namespace bancos {

// The code of a person's kind: `fisica` for tiPessoaFisica, `juridica` for
// tiPessoaJuridica, `outro` for tiOutro ("1"/"2"/"3", "01"/"02"/"03" ...).
QString CodigoInscricao(TTipoInscricao tipo, QStringView fisica, QStringView juridica, QStringView outro);

// The kind read from a return file: `fisica` gives tiPessoaFisica, `juridica`
// tiPessoaJuridica, anything else tiOutro.
TTipoInscricao InscricaoLida(QStringView codigo, QStringView fisica, QStringView juridica);

// The occurrences that settle a title (the billing form pays the boleto, rent
// or instalment for these only).
bool EhLiquidacao(TTipoOcorrencia tipo);

// A code of a description table read as a whole number: -1 when it is blank
// or holds anything but digits (such a code has no row).
int NumeroDoCodigo(QStringView codigo);

// True when `s` is not empty and holds digits only.
bool SoDigitos(QStringView s);

// The amount paid of a return detail whose occurrence has been read: for a
// settling occurrence (EhLiquidacao) the field must be a number, or the whole
// file is refused at its line and position (a payment read as 0,00 would settle
// nothing); for any other occurrence a field that is not a number counts as 0.
Currency ValorPagoLido(const TTitulo& titulo, const registro::Lido& campo);

// A number field read back as the remittance registered it: trimmed, the
// zeros in front of its digits dropped ("0" stays "0").
QString SemZerosAEsquerda(QStringView campo);

// The payer's address as the remittances write it: street, number, complement.
QString EnderecoSacado(const TEndereco& endereco);

// A CPF/CNPJ read from a 15-digit field: the leading zero of the width is
// dropped, so a CNPJ reads back as its 14 digits.
QString DocumentoLido(QStringView campo);

// True when the title has a protest date later than its due date.
bool TemProtesto(const TTitulo& titulo);
// Whole days from the due date to the protest date when TemProtesto, else 0.
// More days than `maximo` (the field's width) refuse the remittance, naming
// the title, instead of writing the last digits.
int DiasProtesto(const TTitulo& titulo, int maximo);

// The same for the write-off date (DataBaixa).
bool TemBaixa(const TTitulo& titulo);
int DiasBaixa(const TTitulo& titulo, int maximo);

// Refuses a title whose nosso número has more than `maximo` digits without
// its zeros in front (a detail that carries `maximo` digits would lose its
// first digits and the return would never find the title; zeros in front
// lose nothing): "O nosso número do título (Nosso número: %s) tem %d dígitos;
// o arquivo remessa aceita no máximo %d dígitos."
void ConferirDigitosNossoNumero(const TTitulo& titulo, int maximo);
// The same for the barcode and the slip of bank `codigo` - `nome`: "O nosso
// número do título (Nosso número: %s) tem %d dígitos; o código de barras do
// banco %s - %s aceita no máximo %d dígitos." Two titles whose numbers differ
// only in the digits cut would otherwise share one barcode.
void ConferirNossoNumeroNoBoleto(const TTitulo& titulo, int maximo, const QString& codigo, const QString& nome);

} // namespace bancos
