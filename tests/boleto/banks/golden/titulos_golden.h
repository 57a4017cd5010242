// The titles of the golden files: for each bank and layout, a beneficiary the
// bank accepts and three titles that differ in what the records carry (payer
// kind, fine, interest, discount, rebate, nosso-número width, instruction).
#pragma once

#include "boleto/motor/remessa.h"
#include "boleto/motor/titulo.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace golden {

struct Caso {
    const char* nome; // the golden file's name, without extension
    const char16_t* banco;
    TLayoutArquivo layout;
    std::function<void(TTitulo&)> ajustar; // the bank's beneficiary and carteira
    QList<QString> nossosNumeros;          // one per title
};

// Three titles of `c`: the first plain, the second a company payer with fine,
// interest, discount and rebate, the third due later with its own numbers.
inline QList<TTitulo> titulos(const Caso& c)
{
    QList<TTitulo> r;
    for (int n = 1; n <= 3; ++n) {
        TTitulo t = tituloDeTeste(n, c.banco);
        c.ajustar(t);
        t.NossoNumero = c.nossosNumeros.value(n - 1);
        if (n == 2) {
            t.Sacado.TipoInscricao = tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
            t.Sacado.Nome = QStringLiteral("Comércio de Imóveis Ávila S/A");
            t.ValorMoraJuros = Currency::fromCentavos(41);
            t.DataMoraJuros = QDate(2024, 3, 11);
            t.ValorDesconto = Currency::fromCentavos(1000);
            t.DataDesconto = QDate(2024, 3, 5);
            t.ValorAbatimento = Currency::fromCentavos(250);
            t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento")};
        }
        if (n == 3) {
            t.DataVencimento = QDate(2025, 3, 10);
            t.ValorDocumento = Currency::fromCentavos(98765432);
            t.Sacado.Endereco.Cidade = QStringLiteral("Ribeirão Preto");
        }
        r.append(t);
    }
    return r;
}

// The cases of the golden files: every registered bank (but the fallback code)
// in each layout it writes, with a beneficiary and numbers it accepts.
inline const QList<Caso>& casos()
{
    static const QList<Caso> lista = {
        {"001_cnab240",
         u"001",
         laCNAB240,
         [](TTitulo& t) {
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             t.LayoutNN = lnC7_N10;
         },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567890")}},
        {"001_cnab400_convenio7",
         u"001",
         laCNAB400,
         [](TTitulo& t) {
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             t.LayoutNN = lnC7_N10;
         },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567890")}},
        {"001_cnab400_convenio6",
         u"001",
         laCNAB400,
         [](TTitulo& t) {
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456");
             t.LayoutNN = lnC6_N5;
         },
         {QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("12345")}},
        {"001_cnab400_convenio4",
         u"001",
         laCNAB400,
         [](TTitulo& t) {
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234");
             t.LayoutNN = lnC4_N7;
         },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567")}},
        {"033_cnab240",
         u"033",
         laCNAB240,
         [](TTitulo& t) { t.Carteira = QStringLiteral("101"); },
         {QStringLiteral("1"), QStringLiteral("1234567"), QStringLiteral("123456789012")}},
        {"044_cnab400",
         u"044",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("09"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("12345678901")}},
        {"104_cnab240",
         u"104",
         laCNAB240,
         [](TTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("123456");
             t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
             t.Carteira = QStringLiteral("01");
         },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("123456789012345")}},
        {"104_cnab400",
         u"104",
         laCNAB400,
         [](TTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("123456");
             t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
             t.Carteira = QStringLiteral("01");
         },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("123456789012345")}},
        {"237_cnab400",
         u"237",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("09"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("12345678901")}},
        {"275_cnab400",
         u"275",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("3"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567")}},
        {"341_cnab400",
         u"341",
         laCNAB400,
         [](TTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
             t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
             t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
             t.Cedente.CodigoCedente = QStringLiteral("12345");
             t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
             t.Carteira = QStringLiteral("109");
         },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("12345678")}},
        {"356_cnab400",
         u"356",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("3"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567")}},
        {"399_cnab400",
         u"399",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("1"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567890")}},
        {"409_cnab400",
         u"409",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("5"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("12345678901234")}},
        {"748_cnab400",
         u"748",
         laCNAB400,
         [](TTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("678"); },
         {QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("12345")}},
        {"756_cnab240",
         u"756",
         laCNAB240,
         [](TTitulo& t) { t.Carteira = QStringLiteral("01"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567")}},
        {"756_cnab400",
         u"756",
         laCNAB400,
         [](TTitulo& t) { t.Carteira = QStringLiteral("01"); },
         {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("1234567")}},
    };
    return lista;
}

} // namespace golden
