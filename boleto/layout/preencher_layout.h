// Filling the slip page from one title, and the texts it prints. Everything
// here runs without a window.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TTitulo;
class TLayoutBoleto;
struct TPessoa;
struct TEndereco;

// Fills every variable text of the slip from the title. The bank of the
// beneficiary may rewrite the agency/code, nosso-número and portfolio texts
// (FormatarBoleto), and may change the title itself (a bank replaces the default
// payment place). Refuses, with the engine's messages, a title whose bank has no
// rules, no nosso-número digit, no printed name or no barcode.
void PreencherLayout(TTitulo& titulo, TLayoutBoleto& layout);

namespace textos_boleto {

// The instruction lines of the compensation slip: protest, rebate, discount
// and interest as the title sets them, then the title's own lines.
QStringList Instrucoes(const TTitulo& titulo);
// "CPF: 123.456.789-01", "CNPJ: 12.345.678/0001-90", or the number as stored.
QString DocumentoSacado(const TPessoa& sacado);
// Street, number and complement, in capitals.
QString EnderecoSacado(const TEndereco& e);
// Postal code, district, city and state, in capitals.
QString CidadeSacado(const TEndereco& e);
// The beneficiary's address: street - district - city/state.
QString EnderecoCedente(const TEndereco& e);
// The customer-service block bank 104 asks for on the payer's receipt.
QStringList AtendimentoBanco104();

} // namespace textos_boleto
