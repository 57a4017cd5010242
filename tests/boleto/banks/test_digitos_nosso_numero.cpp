// The check digit of the nosso número (and, where a row gives it, the
// barcode's free field), one table of known answers (worked out by hand from
// each bank's rule, as the comments show): the title's own digit and the
// bank's.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

struct CasoDigito {
    std::vector<const char16_t*> bancos; // banks that share the rule and the answer
    const char* carteira;
    const char* nosso;
    const char* digito; // nullptr: only the free field is checked
    // nullptr / nullopt: the test title's (agency 0123, code 4567-8, its due date).
    const char* agencia = nullptr;
    const char* cedente = nullptr;
    const char* digitoCedente = nullptr;
    std::optional<QDate> vencimento = std::nullopt;
    const char* conta = nullptr; // nullptr: 98765
    const char* campo = nullptr; // the free field; nullptr: not checked here
    // Banco do Brasil's agreement and the number's layout; nullptr: the test title's.
    const char* convenio = nullptr;
    std::optional<TLayoutNN> layout = std::nullopt;
    // The slip's dates (Sicredi's number carries the year); nullopt: the
    // test title's document date and processing on 05/03/2024.
    std::optional<QDate> documento = std::nullopt;
    std::optional<QDate> processamento = std::nullopt;
    const char* digitoAgencia = nullptr;
};

const CasoDigito casos[] = {
    // Bradesco (237, and 044): modulus 11 of carteira and number, weights 2 to
    // 7; remainder 1 gives "P", remainder 0 gives 0.
    {{u"237", u"044"}, "19", "00000000002", "8"}, // the bank's own example
    {{u"237", u"044"}, "09", "2", "P"},           // remainder 1
    {{u"237", u"044"}, "09", "16", "P"},
    {{u"237", u"044"}, "09", "7", "0"}, // remainder 0
    {{u"237", u"044"}, "09", "10", "0"},
    {{u"237", u"044"}, "09", "1", "1"},
    {{u"237", u"044"}, "09", "3", "8"},
    {{u"237", u"044"}, "09", "123456", "3"},
    {{u"237", u"044"}, "09", "1001", "7"},

    // Banco Real (275, and 356): number, agency and account.
    {{u"275", u"356"}, "3", "1234567", "2", "0123", nullptr, nullptr, std::nullopt, "98765"},
    {{u"275", u"356"}, "3", "1001", "0", "0123", nullptr, nullptr, std::nullopt, "98765"},
    {{u"275", u"356"}, "3", "1002", "9", "0123", nullptr, nullptr, std::nullopt, "98765"},
    {{u"275", u"356"}, "3", "1", "6", "1", nullptr, nullptr, std::nullopt, "1"},
    {{u"275", u"356"}, "3", "7654321", "6", "2271", nullptr, nullptr, std::nullopt, "1234560"},
    {{u"275", u"356"}, "3", "0", "0", "0", nullptr, nullptr, std::nullopt, "0"},

    // Santander (033): modulus 11, weights 2 to 9 repeating, over the whole
    // number (up to twelve digits); remainders 0 and 1 give 0.
    {{u"033"}, "101", "1001", "4"},         // 0001001: sum 7, 11 - 7
    {{u"033"}, "101", "1002", "2"},         // sum 9
    {{u"033"}, "101", "1234", "3"},         // sum 52, remainder 8
    {{u"033"}, "101", "7", "8"},            // remainder 3
    {{u"033"}, "101", "14", "0"},           // remainder 0
    {{u"033"}, "101", "6", "0"},            // remainder 1
    {{u"033"}, "101", "1000008", "9"},      // all seven digits weigh
    {{u"033"}, "101", "566612457800", "2"}, // every one of the twelve digits weighs
    {{u"033"}, "101", "99912457800", "0"},  // the same last seven digits, another digit
    {{u"033"}, "101", "123456789012", "3"},
    {{u"033"}, "101", "", "0"},

    // Itaú (341): modulus 10 of agency, account, carteira and number; the
    // free field carteira, number, digit, agency, account, its digit, "000".
    // Modulo10 of 00571234510912345678 is 0; of 005712345, 7.
    {{u"341"}, "109", "12345678", "0", "0057", nullptr, nullptr, std::nullopt, "12345", "1091234567800057123457000"},
    {{u"341"}, "109", "1001", "5", "0057", nullptr, nullptr, std::nullopt, "12345", "1090000100150057123457000"},
    {{u"341"}, "109", "1002", "3", "0057", nullptr, nullptr, std::nullopt, "12345", "1090000100230057123457000"},
    // Modulo10 of 12340567817500001001: digit sums 49, so 1; of 123405678, 4.
    {{u"341"}, "175", "1001", "1", "1234", nullptr, nullptr, std::nullopt, "5678", "1750000100111234056784000"},

    // HSBC (399): d1 modulus 11 of the 13-digit number; "4" with due date,
    // "5" without; d2 modulus 11 of number+d1+identifier + code (+ due date
    // as DDMMYY).
    // 0000239104761 -> d1 9; 23910476194 + 8351202 + 040708 = 23918868104 -> 1
    {{u"399"}, "1", "239104761", "941", nullptr, "8351202", nullptr, QDate(2008, 7, 4)},
    // 23910476195 + 8351202 = 23918827397 -> 0
    {{u"399"}, "1", "239104761", "950", nullptr, "8351202", nullptr, QDate()},
    {{u"399"}, "1", "1001", "448", nullptr, "4567", nullptr, QDate(2024, 3, 10)},
    {{u"399"}, "1", "1001", "440", nullptr, "4567", nullptr, QDate(2010, 2, 1)},
    // 999999999999974 + 9999999 + 311299 = 1000000010311272: far beyond 32
    // bits, summed whole.
    {{u"399"}, "1", "9999999999999", "745", nullptr, "9999999", nullptr, QDate(2099, 12, 31)},

    // Unibanco (409): modulus 11 of the number as 14 digits; remainders 0 (28)
    // and 1 (37, 14 nines) give 0.
    {{u"409"}, "5", "12345", "5"},
    {{u"409"}, "5", "1", "9"},
    {{u"409"}, "5", "10", "8"},
    {{u"409"}, "5", "74", "4"},
    {{u"409"}, "5", "28", "0"},
    {{u"409"}, "5", "37", "0"},
    {{u"409"}, "5", "99999999999999", "0"},

    // Sicoob (756): agency (4), code (9), code digit (1), number (7); weights
    // 3, 7, 9, 1 from the right; 11 - (sum mod 11), 0 for the remainders 0
    // and 1.
    // 432700001654360000001: 1x3 + 6x1 + 3x3 + 4x7 + 5x9 + 6x1 + 1x3 + 7x7 +
    // 2x9 + 3x1 + 4x3 = 182; 182 mod 11 = 6 -> 5
    {{u"756"}, "01", "1", "5", "4327", "16543", "6"},
    {{u"756"}, "01", "1001", "1", "0123", "4567", "8"}, // remainder 10
    {{u"756"}, "01", "1002", "9", "0123", "4567", "8"}, // remainder 2
    {{u"756"}, "01", "4", "0", "0001", "1", "0"},       // remainder 0
    {{u"756"}, "01", "8", "0", "0001", "1", "0"},       // remainder 1
    // The code digit counts: 0001 000000001 5 0000004.
    {{u"756"}, "01", "4", "6", "0001", "1", "5"},

    // Banco do Brasil (001): agency 1234, code 5678. The digit over the number
    // as the layout prints it: weights 2 to 9 from the right, 11 - remainder,
    // 0 for remainders 0 and 1.
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "55",
     .digito = "2",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "1234567",
     .layout = lnC7_N10}, // 12345670000000055: sum 185, remainder 9
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "1001",
     .digito = "9",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "1234567",
     .layout = lnC7_N10}, // 12345670000001001
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "1001",
     .digito = "4",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "123456",
     .layout = lnN11}, // 00000001001
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "1002",
     .digito = "2",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "123456",
     .layout = lnN11}, // 00000001002
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "55",
     .digito = "8",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "123456",
     .layout = lnN17}, // 00000000055
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "55",
     .digito = "6",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "123456",
     .layout = lnC6_N5}, // 12345600055, the eleven digits printed
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "56",
     .digito = "4",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "123456",
     .layout = lnC6_N5}, // 12345600056
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "55",
     .digito = "0",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "1234",
     .layout = lnC4_N7}, // 12340000055
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "56",
     .digito = "9",
     .agencia = "1234",
     .cedente = "5678",
     .convenio = "1234",
     .layout = lnC4_N7}, // 12340000056
    // Its free field by agreement and carteira. 7 digits: "000000", agreement,
    // number N(10), carteira.
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "55",
     .digito = nullptr,
     .agencia = "1234",
     .cedente = "5678",
     .campo = "0000001234567000000005518",
     .convenio = "1234567",
     .layout = lnN11},
    {.bancos = {u"001"},
     .carteira = "16",
     .nosso = "1001",
     .digito = nullptr,
     .agencia = "1234",
     .cedente = "5678",
     .campo = "0000001234567000000100116",
     .convenio = "1234567",
     .layout = lnN11},
    // 6 digits, carteira 16-18: agreement N(6) + number N(5), agency, code
    // N(8), carteira.
    {.bancos = {u"001"},
     .carteira = "18",
     .nosso = "55",
     .digito = nullptr,
     .agencia = "1234",
     .cedente = "5678",
     .campo = "1234560005512340000567818",
     .convenio = "123456",
     .layout = lnN11},
    // 4 digits: agreement N(4) + number N(7).
    {.bancos = {u"001"},
     .carteira = "17",
     .nosso = "55",
     .digito = nullptr,
     .agencia = "1234",
     .cedente = "5678",
     .campo = "1234000005512340000567817",
     .convenio = "1234",
     .layout = lnN11},
    // Other carteiras: the number N(11) alone.
    {.bancos = {u"001"},
     .carteira = "11",
     .nosso = "55",
     .digito = nullptr,
     .agencia = "1234",
     .cedente = "5678",
     .campo = "0000000005512340000567811",
     .convenio = "123456",
     .layout = lnN11},
    {.bancos = {u"001"},
     .carteira = "12",
     .nosso = "98765",
     .digito = nullptr,
     .agencia = "1234",
     .cedente = "5678",
     .campo = "0000009876512340000567812",
     .convenio = "1234",
     .layout = lnN11},

    // Caixa (104): code 6 digits and its digit; the digit over the prefix the
    // title carries ("14" for carteira 01, else "24") and fifteen digits; the
    // free field code, digit, the number in runs of 3, 3, 9 with the prefix's
    // digits after the first two, and the field's own digit.
    {.bancos = {u"104"},
     .carteira = "01",
     .nosso = "1001",
     .digito = "0",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000100040000010010"},
    {.bancos = {u"104"},
     .carteira = "1",
     .nosso = "1001",
     .digito = "0",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000100040000010010"},
    // The digit over the prefix the title carries ("24"), not always "14".
    {.bancos = {u"104"},
     .carteira = "02",
     .nosso = "1001",
     .digito = "8",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000200040000010013"},
    {.bancos = {u"104"},
     .carteira = "02",
     .nosso = "1002",
     .digito = "6",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000200040000010021"},
    {.bancos = {u"104"},
     .carteira = "SR",
     .nosso = "123",
     .digito = "0",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000200040000001235"},
    {.bancos = {u"104"},
     .carteira = "",
     .nosso = "1001",
     .digito = "8",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000200040000010013"},
    // Carteira 1 with a blank or zeros in front is the carteira the CNAB 400
    // detail's 107-108 carry ("01"): registered, "14".
    {.bancos = {u"104"},
     .carteira = " 1",
     .nosso = "1001",
     .digito = "0",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000100040000010010"},
    {.bancos = {u"104"},
     .carteira = "001",
     .nosso = "1001",
     .digito = "0",
     .cedente = "123456",
     .digitoCedente = "7",
     .campo = "1234567000100040000010010"},
    {.bancos = {u"104"},
     .carteira = "01",
     .nosso = "123456789012345",
     .digito = "8",
     .cedente = "654321",
     .digitoCedente = "0",
     .campo = "6543210123145647890123458"},

    // Sicredi (748), the slip example: agency 1234, post 05, account 12345,
    // code 678, number 42 with byte 2; the year is the document's, else the
    // processing's, never the clock's (the test's clock stands in 2031). The
    // free field: "11", year, byte, sequence, digit, agency, post, account,
    // "10", the field's digit.
    {.bancos = {u"748"},
     .carteira = "17",
     .nosso = "42",
     .digito = "3",
     .agencia = "1234",
     .cedente = "678",
     .conta = "12345",
     .campo = "1124200042312340512345102",
     .documento = QDate(2024, 3, 1),
     .processamento = QDate(2025, 1, 2),
     .digitoAgencia = "5"},
    {.bancos = {u"748"},
     .carteira = "17",
     .nosso = "42",
     .digito = "6",
     .agencia = "1234",
     .cedente = "678",
     .conta = "12345",
     .campo = "1125200042612340512345108",
     .documento = QDate(2025, 1, 10),
     .processamento = QDate(),
     .digitoAgencia = "5"},
    // Without a document date, the processing date's year.
    {.bancos = {u"748"},
     .carteira = "17",
     .nosso = "42",
     .digito = "0",
     .agencia = "1234",
     .cedente = "678",
     .conta = "12345",
     .campo = "1123200042012340512345107",
     .documento = QDate(),
     .processamento = QDate(2023, 12, 30),
     .digitoAgencia = "5"},
};

} // namespace

TEST(DigitosNossoNumero, DigitoDeCadaBanco)
{
    // The clock stands in another year: no digit nor field may come from it.
    relogio::Fixo hoje(QDateTime(QDate(2031, 6, 1), QTime(9, 0)));
    for (const CasoDigito& c : casos)
        for (const char16_t* b : c.bancos) {
            const QString codigo = QString::fromUtf16(b);
            SCOPED_TRACE(codigo.toStdString() + " " + c.nosso);
            const TBancoBase* banco = ProcurarBanco(codigo);
            ASSERT_NE(banco, nullptr);
            TTitulo t = tituloDeTeste(1, codigo);
            t.Carteira = QString::fromLatin1(c.carteira);
            t.DataProcessamento = c.processamento.value_or(QDate(2024, 3, 5));
            if (c.documento)
                t.DataDocumento = *c.documento;
            if (c.convenio)
                t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
            if (c.layout)
                t.LayoutNN = *c.layout;
            if (c.digitoAgencia)
                t.Cedente.ContaBancaria.DigitoAgencia = QString::fromLatin1(c.digitoAgencia);
            t.NossoNumero = QString::fromLatin1(c.nosso);
            if (c.agencia)
                t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(c.agencia);
            if (c.cedente)
                t.Cedente.CodigoCedente = QString::fromLatin1(c.cedente);
            if (c.digitoCedente)
                t.Cedente.DigitoCodigoCedente = QString::fromLatin1(c.digitoCedente);
            if (c.vencimento)
                t.DataVencimento = *c.vencimento;
            if (c.conta)
                t.Cedente.ContaBancaria.NumeroConta = QString::fromLatin1(c.conta);
            if (c.digito) {
                EXPECT_EQ(banco->CalcularDigitoNossoNumero(t), QString::fromLatin1(c.digito));
                EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito));
            }
            if (c.campo) {
                EXPECT_EQ(banco->GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo));
            }
        }
}
