// The engine title (TTitulo) of a bank slip row: filled from the slip (Boletos),
// its bank account (Cfgboleto, by the slip's Banco), the agency (the one Dados
// row) and the payer (Clientes, by the slip's Sacado).
//
// The billing form keeps one title and fills it for every preview, mail and
// remittance; what an operation does not set stays as the previous operation
// left it. So a payer whose Pessoa is neither "0: Física" nor "1: Jurídica",
// and an account whose Especie is not a known kind name, keep the title's
// previous payer type and document kind. tituloInicial() is the title as the
// form starts with it.
//
// Banco do Brasil's title takes the nosso número's layout (LayoutNN) from the
// account's agreement and carteira, as the barcode is built from them: the slip
// prints, and both remittances register, the number the barcode carries. The
// carteira goes to the title as the account has it; the engine reads it one
// way for every bank (boleto/motor/carteira.h: "17/019" is Banco do Brasil's
// carteira 17 with variation 019), and a carteira the bank cannot read is the
// reason the title is not ready.
//
// For a remittance (Uso::Remessa) the fill differs: the beneficiary's CPF/CNPJ
// loses ".", "/" and "-", its inscription type comes from the account's
// Inscricao ("Pessoa Física" / "Pessoa Jurídica", otherwise unchanged), and the
// document kind and payment place are left as they were. The document date is
// the slip's issue date in both (today only for a slip saved without one), so
// a slip issued in December and sent in January registers its own number.
//
// preencherTitulo answers "" when the title is ready, or the reason in Portuguese
// when it is not (no account, no payer, a bank the engine does not know, account
// data the bank cannot make a nosso número or barcode from). The billing form
// shows mensagemDadosIncompativeis() for any such reason.
#pragma once

#include "boleto/motor/titulo.h"
#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace boletos {

// A Boletos row.
struct LinhaBoleto {
    qint64 codigo = 0;
    double sacado = 0; // Clientes.Codigo
    QDate vencimento;
    QDate data; // issue date
    double documento = 0;
    Currency valor;
    QString instrucoes;
    bool pago = false;
    double nossoNumero = 0;
    double banco = 0; // Cfgboleto.Codigo
};

// A Cfgboleto row (a bank account with its counters).
struct ContaBoleto {
    qint64 codigo = 0;
    QString codigoCedente, digitoCedente, agencia, codigoAgencia, conta, codigoConta;
    QString nomeCedente, cnpjCpf, inscricao, bancoNumero, bancoNome, convenio, carteira;
    QString localPagamento, especie, instrucoes;
    double nossoNumero = 0, numeroDocumento = 0;
};

// The agency (Dados): the beneficiary's address.
struct EmpresaBoleto {
    QString endereco, bairro, cidade, uf;
};

// A Clientes row as the payer of a slip.
struct PagadorBoleto {
    qint64 codigo = 0;
    QString nome, cpfCnpj, pessoa, endereco, bairro, cidade, email, cep, uf;
};

enum class Uso { Boleto, Remessa };

// "Erro ao gerar o boleto.  Os dados informados sobre o banco nas configurações
// do Nivo são incompatíveis"
QString mensagemDadosIncompativeis();

// The billing form's title before any fill.
TTitulo tituloInicial();

// The document kind of an account's Especie text; std::nullopt for any other
// text (including "Warrant", which has no name).
std::optional<TEspecieDocumento> especiePorNome(const QString& especie);

// A number column (nosso número, document) as the slip shows it: "1234".
QString numeroComoTexto(double numero);

// Fills `titulo` as told above. `hoje` is the processing date (and, for the
// remittance, the issue date of a slip given without one).
QString preencherTitulo(TTitulo& titulo, const LinhaBoleto& boleto, const ContaBoleto& conta,
                        const EmpresaBoleto& empresa, const PagadorBoleto& pagador, const QDate& hoje,
                        Uso uso = Uso::Boleto);

// The same, reading the account, the agency and the payer from the database.
// A slip saved without an issue date (an older row) gets `hoje` written on its
// row first (fixarDataDeEmissao): the first print or mail dates it, and every
// page and file after it carries that date.
QString preencherTitulo(TTitulo& titulo, db::Database& banco, const LinhaBoleto& boleto, const QDate& hoje,
                        Uso uso = Uso::Boleto);

// Readers of the rows (bound keys).
std::optional<ContaBoleto> lerConta(db::Database& banco, double codigo);
EmpresaBoleto lerEmpresa(db::Database& banco);
std::optional<PagadorBoleto> lerPagador(db::Database& banco, double codigo);

// The slip on the current record of a table or query over Boletos (TblBoletos,
// or a query selecting boletos' columns).
template <class Fonte>
LinhaBoleto linhaBoleto(Fonte& fonte)
{
    namespace B = campos::Boletos;
    LinhaBoleto b;
    b.codigo = fonte.campo(B::Codigo).asLargeInt();
    b.sacado = fonte.campo(B::Sacado).asFloat();
    b.vencimento = fonte.campo(B::Vencimento).asDate();
    b.data = fonte.campo(B::Data).asDate();
    b.documento = fonte.campo(B::Documento).asFloat();
    b.valor = fonte.campo(B::Valor).asCurrency();
    b.instrucoes = fonte.campo(B::Instrucoes).asString();
    b.pago = fonte.campo(B::Pago).asBoolean();
    b.nossoNumero = fonte.campo(B::Nossonumero).asFloat();
    b.banco = fonte.campo(B::Banco).asFloat();
    return b;
}

} // namespace boletos
