// The SPED EFD-Contribuições export without a window: the form's inputs
// checked, then the file of a period built from the agency's data and the
// lot instalments received (block 0 with 0000, 0001, 0100, 0110, 0140; A, C
// and D without data; F with F010 and one F200 per lot with instalments
// received in the period, by their payment date; I without data where the
// version has it; M with M200, M210, M600, M610 over the revenue; P where the
// version has it, and 1, without data; the x990 counts and block 9), every
// text in plain characters, written with CR LF through a temporary file.
//
// Lots with inconsistent data are listed (AVISOS IMPORTANTES) and still
// written: a buyer not found gives an empty CPF_CNPJ_ADQU, a lot whose sale
// total is zero a PERC_REC_RECEB of 0,00; an instalment marked paid without a
// payment date cannot be placed in a period and is listed, not counted.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

namespace db {
class Database;
}

namespace sped {

struct Contador {
    QString nome, cpf, crc, cnpj, endereco, numero, complemento, bairro, cep, municipio;
};

struct Parametros {
    QDate de, ate;
    QString layout = QStringLiteral("100"); // "100", "101", "200" or "201"
    Contador contador;
    bool concordo = false; // "Li e concordo"
};

// COD_VER of a layout item: "100" -> "001", "101" and "200" -> "002",
// "201" -> "003"; empty for another.
QString codigoVersao(const QString& layout);

// The blocks the layout item's file holds, in the file's order: "100" and
// "101": 0 A C D F M 1 9; "200" and "201" add I (after F) and P (after M).
// Empty for another.
QList<QChar> blocos(const QString& layout);

// What the form says of the versions it offers.
inline const QString kVersoes =
    QStringLiteral("Leiautes oferecidos: 100 e 101 (blocos 0, A, C, D, F, M, 1 e 9) e 200 e 201 (também os blocos I "
                   "e P), COD_VER 001 a 003. Confira na tabela de versões do Guia Prático da EFD-Contribuições se "
                   "a versão vale para o período: o programa validador recusa um arquivo cuja versão não vale para o "
                   "período escolhido.");

// The first input that stops the export, as the message to show; empty when
// the inputs can be used.
QString validar(const Parametros& p);

struct Resultado {
    QStringList linhas;
    QStringList avisos;  // one line each, naming the lot
    QString impedimento; // why no file can be made (no lines then)
    Currency receita;    // the sum of VL_TOT_REC, the revenue of M210 and M610
    int operacoes = 0;   // F200 written
};

// Builds the file's lines. Throws db::Erro when the database cannot be read.
Resultado gerar(db::Database& banco, const Parametros& p);

inline const QString kAguarde =
    QStringLiteral("Este processo pode demorar minutos.  Seja paciente.  Clique em OK para iniciar");
inline const QString kConcorde = QStringLiteral("Concorde com os termos antes de prosseguir");
inline const QString kSucesso = QStringLiteral("Arquivo Sped gerado com sucesso");

} // namespace sped
