// The records of the DIMOB file, each a compile-time-checked table of fields
// (platform/text/registro_fixo.h) at the layout's positions and widths: the
// header (374), the declarant R01 (270), the lease R02 (799), the lot sale in
// instalments R03 (249), the intermediation of a sale R04 (323) and the
// trailer T9 (102). R02, R03 and R04 number their records in 7 digits
// (positions 22-28), and R04 names the buyer before the seller, as the import
// instructions of the tax authority's current DIMOB program give them. Values reach these functions already read from the
// database and the form; the records only place them.
//
// Formatters of the layout, n the field's width:
//   N(s, n)  the text without the mask characters ". , - /", its first n
//            characters, "0" on the left;
//   A(s, n)  the same, blanks on the right (documents);
//   T(s, n)  the text as stored, folded to printable ASCII (accents dropped,
//            case kept), its first n characters, blanks on the right;
//   UF       a state's two letters in upper case ("rs" typed is "RS"), the
//            form of the tax authority's codes;
//   M(x, n)  the amount in whole cents, "0" on the left: 1.234,50 in 14
//            positions is 00000000123450;
//   I(k, n)  a whole number, "0" on the left;
//   D(t)     ddmmyyyy.
// Every text is cleaned and folded to printable ASCII (fiscal::textoAscii)
// before it is placed: the file holds no byte outside 0x20-0x7E but its CR LF.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>

namespace dimob {

// What the form gives: the header fields of every record and R01.
struct Declarante {
    QString cnpj;              // MaskEdit8
    QString ano;               // MaskEdit7
    bool retificadora = false; // CheckBox4
    QString recibo;            // MaskEdit9 (its first 10 characters)
    bool situacaoEspecial = false;
    QDate dataEvento;       // MaskEdit10; invalid: none typed
    QString codigoSituacao; // MaskEdit11
    QString nome;           // Edit1
    QString cpfResponsavel; // MaskEdit12
    QString endereco;       // MaskEdit13
    QString uf;             // MaskEdit14
    QString municipio;      // MaskEdit15, the code of the tax authority's table
    QString cidade;         // MaskEdit17, looked up again when the file is made
    QString cep;            // MaskEdit16
};

struct Pessoa {
    QString documento; // CPF_CNPJ as stored
    QString nome;
};

struct Locacao {
    int sequencia = 0;
    Pessoa proprietario, inquilino;
    QString contrato;
    QDate inicio;
    std::array<Currency, 12> aluguel{}; // January to December
    std::array<Currency, 12> comissao{};
    QString endereco, cep;
    int municipio = 0;
    QString uf;
};

// A lot sold in instalments. Its contract, postal code, municipality and
// state are the lot's own (the rules fill in the declarant's where the
// database holds none; see dimob_regras.h).
struct VendaLote {
    int sequencia = 0;
    Pessoa comprador;
    QString contrato;   // the number of the lot's sale contract; blank when none
    QDate dataContrato; // the date of that sale
    Currency valor;     // the lot's value
    Currency pago;      // paid by the buyer in the period
    QString endereco;
    QString cep;
    int municipio = 0;
    QString uf;
};

struct Intermediacao {
    int sequencia = 0;
    Pessoa vendedor, comprador;
    QString contrato;
    QDate data; // Alterado
    Currency valorVenda;
    Currency comissao;
    QString endereco, cep;
    int municipio = 0;
    QString uf;
};

// Each returns one line of exactly the record's length. Throws registro::Erro
// for an amount that cannot be written (negative, or too large for its field).
QString header();
QString r01(const Declarante& d);
QString r02(const Declarante& d, const Locacao& l);
QString r03(const Declarante& d, const VendaLote& v);
QString r04(const Declarante& d, const Intermediacao& i);
QString trailer();

// The records' lengths.
inline constexpr int TamanhoHeader = 374;
inline constexpr int TamanhoR01 = 270;
inline constexpr int TamanhoR02 = 799;
inline constexpr int TamanhoR03 = 249;
inline constexpr int TamanhoR04 = 323;
inline constexpr int TamanhoTrailer = 102;

} // namespace dimob
