// CNAB 240 return lines shared by a bank's own tests and the table of CNAB 240
// return positions (test_posicoes_retorno240.cpp): each line a list of
// {first position, text} written by hand at the positions of the bank's
// return, and the file they make.
#pragma once

#include "boleto/motor/cnab.h"
#include "tests/boleto/banks/apoio_campos.h"

#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <vector>

namespace retornos240 {

using campos::Campos;
using campos::Posicao;
using campos::operator+;

// A line of 240 holding the fields, blank elsewhere.
inline cnab::LinhaFixa linha(const Campos& lista)
{
    return campos::linha(lista, 240);
}

// The file: header, batch header, the details, then the batch trailer and the
// file trailer of bank `banco` (its code, batch 0001 / 9999, kinds 5 and 9).
inline QStringList arquivo(QStringView banco, const Campos& cabecalho, const Campos& lote, const QStringList& detalhes)
{
    QStringList l{linha(cabecalho), linha(lote)};
    l += detalhes;
    l << linha({{1, banco.toString() + QStringLiteral("00015")}});
    l << linha({{1, banco.toString() + QStringLiteral("99999")}});
    return l;
}

// A segment U of bank `banco` with every amount zero (18-137) and no dates.
inline Campos segmentoUSemValores(QStringView banco)
{
    const QString zeros(15, u'0');
    return {{1, banco.toString() + QStringLiteral("00013")},
            {14, u"U"},
            {18, zeros},
            {33, zeros},
            {48, zeros},
            {63, zeros},
            {78, zeros},
            {93, zeros},
            {108, zeros},
            {123, zeros}};
}

// ----- Banco do Brasil (001) -----

// The beneficiary: a company, CNPJ 12345678000190, agreement code 4567 (33-48),
// agency 00123-4, account 000000098765-0.
inline Campos cabecalho001()
{
    return {{1, u"00100000"},
            {18, u"2"},
            {19, u"12345678000190"},
            {33, u"0000000000004567"},
            {53, u"00123"},
            {58, u"4"},
            {59, u"000000098765"},
            {71, u"0"},
            {73, u"IMOBILIARIA CONCEICAO LTDA"},
            {143, u"2"}};
}

// Batch 0001 of returns (T01), file number 42 at 184-191, date 06/03/2024 at 192-199.
inline Campos lote001()
{
    return {{1, u"00100011T01"}, {184, u"00000042"}, {192, u"06032024"}};
}

// A segment T: the occurrence at 16-17, the nosso número at 38-57 as the
// bank registered it (left-aligned); everything else blank.
inline Campos segmentoT001(QStringView ocorrencia, QStringView nossoNumero)
{
    return {{1, u"00100013"}, {14, u"T"}, {16, ocorrencia}, {38, nossoNumero}};
}

// ----- Santander (033) -----

// The beneficiary: a company, CNPJ 012345678000190 at 18-32, agency 0123-4,
// account 000098765-0; the file's date 18/03/2024 and number 42, version 040.
inline Campos cabecalho033()
{
    return {{1, u"03300000"},
            {17, u"2"},
            {18, u"012345678000190"},
            {33, u"0123"},
            {37, u"4"},
            {38, u"000098765"},
            {47, u"0"},
            {73, u"IMOBILIARIA CONCEICAO LTDA"},
            {103, u"BANCO SANTANDER"},
            {143, u"2"},
            {144, u"18032024"},
            {158, u"000042"},
            {164, u"040"}};
}

inline Campos lote033()
{
    return {{1, u"03300011T01"}, {14, u"  030"}};
}

// A payment's segment T: occurrence 06, the title's identification
// 01234000098765 at 18-31, its nosso número 0000000001001 at 41-53 and digit
// 1, the beneficiary's reference, due date 10/03/2024, amount 1.234,57, a
// person payer, fee 2,50 and reason 03.
inline Campos segmentoT033()
{
    return {{1, u"03300013"},
            {9, u"00001"},
            {14, u"T"},
            {16, u"06"},
            {18, u"01234000098765"},
            {41, u"0000000001001"},
            {54, u"1"},
            {55, u"ALUGUEL 1"},
            {70, u"10032024"},
            {78, u"000000000123457"},
            {128, u"1"},
            {129, u"000012345678901"},
            {144, u"JOSE DA SILVA ARAUJO"},
            {194, u"000000000000250"},
            {209, u"03"}};
}

// A payment's segment U: interest 15,44, discount 0,14, rebate 0,13, IOF
// 0,12, paid 1.250,01, no fee, other costs 0,11, other credits 0,15,
// occurrence date 15/03/2024, credit date 18/03/2024.
inline Campos segmentoU033()
{
    return {{1, u"03300013"},
            {9, u"00002"},
            {14, u"U"},
            {18, u"000000000001544"},
            {33, u"000000000000014"},
            {48, u"000000000000013"},
            {63, u"000000000000012"},
            {78, u"000000000125001"},
            {93, u"000000000000000"},
            {108, u"000000000000011"},
            {123, u"000000000000015"},
            {138, u"15032024"},
            {146, u"18032024"}};
}

// ----- Caixa (104) -----

// The beneficiary: a company, CNPJ 12345678000190, agency 00123-4 and its
// code 123456 at 59-64 (no account); no file date nor number (zeros).
inline Campos cabecalho104()
{
    return {
        {1, u"10400000"}, {18, u"2"},      {19, u"12345678000190"}, {33, u"00000000000000000000"},       {53, u"00123"},
        {58, u"4"},       {59, u"123456"}, {65, u"00000000"},       {73, u"IMOBILIARIA CONCEICAO LTDA"}, {143, u"2"}};
}

inline Campos lote104()
{
    return {{1, u"10400011T01"}, {184, u"00000000"}, {192, u"00000000"}};
}

// A segment T: the occurrence at 16-17, the beneficiary code 123456 at
// 24-29, zeros, the modality 14 at 40-41 and the nosso número (15 digits) at
// 42-56; amount and fee zero.
inline Campos segmentoT104(QStringView ocorrencia, QStringView nossoNumero)
{
    return {{1, u"10400013"},         {14, u"T"},  {16, ocorrencia},  {24, u"123456"},
            {30, u"0000000000"},      {40, u"14"}, {42, nossoNumero}, {82, u"000000000000000"},
            {199, u"000000000000000"}};
}

// ----- Sicoob (756) -----

// The beneficiary at the frame's positions: a company, CNPJ 12345678000190,
// beneficiary code 4567 (33-52), cooperative 00123-4, account
// 000000098765-0.
inline Campos cabecalho756()
{
    return {{1, u"75600000"},
            {18, u"2"},
            {19, u"12345678000190"},
            {33, u"00000000000000004567"},
            {53, u"00123"},
            {58, u"4"},
            {59, u"000000098765"},
            {71, u"0"},
            {73, u"IMOBILIARIA CONCEICAO LTDA"},
            {143, u"2"}};
}

// Batch 0001 of returns (T01), file number 42 at 184-191, date 06/03/2024 at 192-199.
inline Campos lote756()
{
    return {{1, u"75600011T01"}, {184, u"00000042"}, {192, u"06032024"}};
}

// A segment T: the occurrence at 16-17 and 38-57 as Sicoob fills them (the
// number and its digit in ten digits, instalment, modality, form type,
// blanks); everything else blank.
inline Campos segmentoT756(QStringView ocorrencia, QStringView nossoNumero)
{
    return {{1, u"75600013"}, {14, u"T"}, {16, ocorrencia}, {38, nossoNumero}};
}

} // namespace retornos240
