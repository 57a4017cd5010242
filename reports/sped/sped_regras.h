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
    Contador contador;
    bool concordo = false; // "Li e concordo"
};

// One line of the layout-version table (COD_VER) of the EFD-Contribuições
// Guia Prático: the code and the periods it declares (fim invalid: no end).
struct Versao {
    QString codigo;
    QDate inicio, fim;
};
const QList<Versao>& versoes();

// COD_VER of the period: the version in force on its first day, so long as
// its last day falls in the same one. Empty when no version covers the start
// or the period crosses from one version into the next.
QString versaoDoPeriodo(const QDate& de, const QDate& ate);

// The blocks the version's file holds, in the file's order: "002":
// 0 A C D F M 1 9; "003" to "006" add I (after F) and P (after M). Empty for
// another code.
QList<QChar> blocos(const QString& codVer);

// Whether the version's M210 and M610 carry the three adjustment fields of
// the base (VL_AJUS_ACRES_BC, VL_AJUS_REDUC_BC, VL_BC_CONT_AJUS), in force
// from January 2019 (COD_VER "005" on).
bool ajustesDaBase(const QString& codVer);

// What the form says of the versions: which one the file gets and which
// periods the program can declare.
inline const QString kVersoes =
    QStringLiteral("A versão do leiaute (COD_VER) é escolhida pela data \"De\", conforme a tabela de versões do Guia "
                   "Prático da EFD-Contribuições: 002 (01/2011 a 06/2012), 003 (07/2012 a 05/2018), 004 (06/2018 a "
                   "12/2018), 005 (01/2019 a 12/2019) e 006 (a partir de 01/2020). O programa declara períodos a "
                   "partir de 01/01/2011; um período não pode passar de uma versão para outra.");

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
