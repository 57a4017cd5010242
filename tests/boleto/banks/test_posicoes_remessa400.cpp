// The CNAB 400 remittance written at each bank's positions, one table: a row
// is a bank, the titles it is given, and the fields its header, details and
// trailer must carry, each written by hand as (line, first, last position,
// text) as the bank's layout gives them. The code tables, refusals and the
// bank's own cases stay in each bank's file.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_remessa400.h"
#include "tests/boleto/banks/apoio_tabela_remessa.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace tabelaremessa;
using apoio_bancos::repetir;

namespace {

// HSBC (399): title 1 plain; title 2 a protest with other kind, acceptance,
// interest, discount, IOF, rebate, a payer of another kind and a long name.
TRemessa remessa399()
{
    // The lambda captures nothing and returns a fresh title by value, so the changes made to title
    // 2 below leave title 1 plain. What both titles share belongs here; what only one of them
    // tests belongs after the calls.
    auto titulo = [](int n) {
        // The number passed in picks the title's own values: 1 gives nosso número 1001, expected
        // at 63-72 as 0000001001, and 2 gives 1002, expected at 63-73 as 0000001002 followed by
        // its digit 0. Changing the shared fixture therefore moves the expected text of several
        // banks at once.
        TTitulo t = tituloDeTeste(n, u"399");
        // The wallet is one character here and is expected as it stands at 108 of the detail.
        t.Carteira = QStringLiteral("1");
        // HSBC carries this date twice, as 050324 in the header at 95-100 and again in the detail
        // at 151-156. Other rows expect 010324 at 151-156, so a mix-up of the two dates shows in
        // this row.
        t.DataProcessamento = QDate(2024, 3, 5);
        return t;
    };
    // Title 1 stays as the lambda leaves it, so its detail shows what the bank writes for absent
    // values: zeros for interest, discount and IOF, but blanks for the discount date and the
    // rebate.
    TTitulo a = titulo(1);
    TTitulo b = titulo(2);
    // The occurrence moves 109-110 from 01 to 09. It goes together with the protest date on the
    // next line, since 157-160 is expected to change as well.
    b.TipoOcorrencia = toRemessaProtestar;
    // Ten days after the fixture's due date of 10 March 2024. Being later than the due date is
    // what selects 7700 at 157-160, where title 1 without a protest has 0000. Moving either date
    // can change the expected code.
    b.DataProtesto = QDate(2024, 3, 20);
    // This kind is written as 98 at 148-149, against 01 for title 1. The acceptance follows it
    // directly, so the row checks the two together as a single text, 98A.
    b.EspecieDocumento = edOutros;
    // Acceptance turns the letter at 150 from N to A. The letter depends on the bank: the same
    // value is expected as S by 748 and as 1 by 756.
    b.AceiteDocumento = adSim;
    // Amounts are given in centavos and written without a separator, padded with zeros to 13
    // digits: 33 becomes 0000000000033 at 161-173. Each amount of this title is different, so two
    // swapped fields cannot pass by chance.
    b.ValorMoraJuros = Currency::fromCentavos(33);
    // The discount is set without a discount date. The amount is expected at 180-192 as
    // 0000000000150 while the date at 174-179 stays blank, which shows that the amount does not
    // depend on the date here.
    b.ValorDesconto = Currency::fromCentavos(150);
    // The smallest of the amounts, 7 centavos, checks the padding at 193-205: twelve zeros and
    // then the 7.
    b.ValorIOF = Currency::fromCentavos(7);
    // A rebate of 10,00 is written at 206-218 as 0000000001000. Title 1 has none and must give 13
    // blanks there, so the two details together cover both forms of the field.
    b.ValorAbatimento = Currency::fromCentavos(1000);
    // A payer who is neither a person nor a company gets 03 at 219-220. Only the kind is changed;
    // the fixture's document number stays, and the row does not pin it for this title.
    b.Sacado.TipoInscricao = tiOutro;
    // The name has 53 characters for a field of 40. It is expected in capitals, without accents
    // and cut after "PALMEIRAS ", so the last position, 274, holds the space before the dropped
    // "do Vale Verde". A shorter name would not test the cut.
    b.Sacado.Nome = QStringLiteral("Condomínio Edifício Solar das Palmeiras do Vale Verde");
    return apoio_bancos::remessaCom({a, b});
}

// UNIBANCO (409): title 1 plain; title 2 a write-off of a receipt with its
// own number, a later processing date (the header keeps the first title's),
// discount date and values, two instruction lines and a company payer; the
// file's number 1234.
TRemessa remessa409()
{
    // The same pattern as for HSBC, with this bank's wallet. Both titles start equal except for
    // what the number changes, and the differences of title 2 are set afterwards.
    auto titulo = [](int n) {
        // The fixture carries two references, and banks choose differently between them. Here
        // 111-120 expects 501 and the text ALUGUEL 1 goes to 38-62, while HSBC writes ALUGUEL 1 at
        // 111-120.
        TTitulo t = tituloDeTeste(n, u"409");
        // The wallet is expected at 108, right after the fixed text R$14 at 104-107.
        t.Carteira = QStringLiteral("5");
        // This date reaches the header only through the first title, as 050324 at 95-100. The
        // details do not show it: their 151-156 expects 010324.
        t.DataProcessamento = QDate(2024, 3, 5);
        return t;
    };
    // Without changes this title gives the zero forms: 000000 for the discount date at 174-179 and
    // zeros from 180 to 218 for discount, IOF and rebate, where HSBC leaves the date and the
    // rebate blank.
    TTitulo a = titulo(1);
    TTitulo b = titulo(2);
    // The write-off is written as 02 at 109-110, against 01 for the entry of title 1. The other
    // values of title 2 are still expected in its detail, so a write-off does not blank them.
    b.TipoOcorrencia = toRemessaBaixar;
    // A receipt is kind 05 at 148-149, and title 1 has 01.
    b.EspecieDocumento = edRecibo;
    b.AceiteDocumento = adSim;
    // Replaces the number given by the fixture. It is padded on the left to the 11 positions of
    // 63-73, giving 00000012340; its final zero would be lost if the padding went to the wrong
    // side or the number were trimmed.
    b.NossoNumero = QStringLiteral("12340");
    // This must come after the lambda call, which has already set 2024. The far date makes the
    // source of the header date visible: taken from the last title it would read 010130, while the
    // row expects 050324 from the first.
    b.DataProcessamento = QDate(2030, 1, 1);
    // Two days before the due date, written as day, month and two-digit year: 080324 at 174-179.
    // Title 1, which has no such date, covers the zeros.
    b.DataDesconto = QDate(2024, 3, 8);
    // Expected at 180-192 as 0000000000150. Discount, interest, IOF and rebate again differ from
    // each other, so each of the four fields can be told apart in the line.
    b.ValorDesconto = Currency::fromCentavos(150);
    // Set after the discount but written before it in the record, at 161-173; the order of these
    // assignments has no effect on the line.
    b.ValorMoraJuros = Currency::fromCentavos(33);
    b.ValorIOF = Currency::fromCentavos(7);
    // Written at 206-218, the last of the four amounts and directly before the payer's kind at
    // 219. An amount one digit too wide would shift everything that follows it.
    b.ValorAbatimento = Currency::fromCentavos(1000);
    // The first text has 38 characters and the second 11. With the break between them taking two
    // positions the whole is 51 long, and the field at 74-103 holds 30, so the first 21, "Não
    // receber após 30 d", drop out. What remains starts in the middle of "dias", which proves that
    // the end is kept and not the beginning.
    b.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento"), QStringLiteral("Multa de 2%")};
    // Kind and number have to change together: the kind gives 02 at 219-220 and the number fills
    // the next field. Changing only one would describe a payer that does not exist.
    b.Sacado.TipoInscricao = tiPessoaJuridica;
    // A CNPJ has 14 digits and fills 221-234 without padding. Title 1 has an 11-digit number
    // there, padded to 00012345678901, so the two details cover both widths.
    b.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    // Kept in a variable, unlike in the other builders, because the file number still has to be
    // changed before the remittance is returned.
    TRemessa r = apoio_bancos::remessaCom({a, b});
    // Four digits are needed here. The trailer has room for three at 392-394 and expects 234, so a
    // number of three digits or fewer would not show which end is cut. The header has no place for
    // it: 109-394 is all zeros.
    r.NumeroArquivo = 1234;
    return r;
}

// Sicredi (748), Sicredi's own CNAB 400 record: title 1 plain (the
// beneficiary prints it); title 2 a protest 10 days after the due date of a
// cheque (a kind without a letter of its own) with its own number, printed by
// the bank, accepted, with interest, a discount date and amount, IOF (no field
// for it), a rebate, a company payer with a long name and a guarantor.
TRemessa remessa748()
{
    // No wallet is set here, unlike for the other banks built in this part. The row still expects
    // the letter A at position 3 of both details.
    auto titulo = [](int n) {
        TTitulo t = tituloDeTeste(n, u"748");
        // This row expects the date with the year first and in eight digits, 20240305, at 95-102
        // of the header and 63-70 of the details, while the due date at 121-126 keeps the short
        // form 100324.
        t.DataProcessamento = QDate(2024, 3, 5);
        return t;
    };
    // Its nosso número field reads 242010013: year 24, byte 2, sequence 01001 and digit 3. The
    // sequence is padded to five digits before the digit is worked out, so the padding is part of
    // the sum.
    TTitulo a = titulo(1);
    TTitulo b = titulo(2);
    // Gives 09 at 109-110. The protest instruction itself is a separate field, 157-158, where
    // title 2 expects 06 and title 1 expects 00.
    b.TipoOcorrencia = toRemessaProtestar;
    // The record carries a number of days, not this date: 20 March less the due date of 10 March
    // gives the 10 at 159-160. If the fixture's due date changes, this date has to move with it.
    b.DataProtesto = QDate(2024, 3, 20);
    // Expected as K at 149, where title 1 has A. Choosing a kind that shares the letter for other
    // kinds tests the fallback and not only the direct table entries.
    b.EspecieDocumento = edCheque;
    // Decides position 74: A when the bank prints, B for title 1. The fixture's own choice is the
    // beneficiary, so this line is what makes the two details differ there.
    b.EmissaoBoleto = ebBancoEmite;
    // Sicredi writes S for an accepted title at 150, not the A used by 399 and 409.
    b.AceiteDocumento = adSim;
    // In the check digit's sum the sequence 01001 adds 7 and 12340 adds 40 (4x3 + 3x4 + 2x5 +
    // 1x6). The two sums, 283 and 316, differ by 33, a multiple of 11, so both titles end in digit
    // 3. An equal digit here is therefore expected and not a sign that the first number was
    // reused.
    b.NossoNumero = QStringLiteral("12340");
    // The discount date keeps the six-digit form, 080324 at 174-179, although this layout writes
    // its file date in eight digits.
    b.DataDesconto = QDate(2024, 3, 8);
    // Position 18 is A in both details, discount as an amount, so 1,50 is written in centavos at
    // 180-192 and not as a percentage.
    b.ValorDesconto = Currency::fromCentavos(150);
    // Position 19 marks interest as an amount, so the 33 centavos go unchanged to 161-173. Sicoob,
    // by contrast, turns its daily interest into a percentage.
    b.ValorMoraJuros = Currency::fromCentavos(33);
    // A value other than zero is needed to prove that it is left out: 193-205 must stay 13 zeros.
    // With no IOF on the title the same zeros would prove nothing.
    b.ValorIOF = Currency::fromCentavos(7);
    // The rebate stays at 206-218, after the zeros of 193-205. It shows that leaving out the IOF
    // does not pull the following field to the left.
    b.ValorAbatimento = Currency::fromCentavos(1000);
    // The kind is a single digit here, 2 at 219, followed by a fixed 0 at 220, where 399 and 409
    // write two digits with the zero in front. Reading 20 as a two-digit code would be a mistake.
    b.Sacado.TipoInscricao = tiPessoaJuridica;
    b.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    // The same 53-character name as for HSBC, with the same cut to 40 at 235-274. The address must
    // still begin at 275, which the row pins for this title too.
    b.Sacado.Nome = QStringLiteral("Condomínio Edifício Solar das Palmeiras do Vale Verde");
    // The guarantor goes to 354-394, a field of 41 positions: 25 characters in capitals without
    // accents and 16 blanks. Title 1 has no guarantor and expects the field blank.
    b.Sacado.SacadorAvalista = QStringLiteral("Imobiliária Garantia Ltda");
    // This row ends with the list 0, 1, 2, 3, naming all four lines of the file. Its fields join
    // without gaps from 1 to 400 on each line, so a field added or resized here must have its
    // neighbours adjusted.
    return apoio_bancos::remessaCom({a, b});
}

// Sicoob (756), its own CNAB 400 layout: title 1 plain; title 2 a write-off
// with its own number, acceptance, and interest of 0,50 a day.
TRemessa remessa756()
{
    // The common base for both titles, as in the builders above. The beneficiary comes from the
    // fixture as well: its code 4567 and digit 8 appear in the header and enter the check digit of
    // each nosso número.
    auto titulo = [](int n) {
        TTitulo t = tituloDeTeste(n, u"756");
        // Two characters with the leading zero, unlike the single-character wallets of 399 and
        // 409.
        t.Carteira = QStringLiteral("01");
        // The header joins the date and the file number in one expected text at 95-107: 050324 and
        // then 0000042.
        t.DataProcessamento = QDate(2024, 3, 5);
        return t;
    };
    // For this title the agency 0123 adds 40 to the check digit's sum, the code 0000045678 adds
    // 120 and the number 0001001 adds 4. That makes 164, whose remainder 10 gives 11 - 10 = 1 at
    // position 74.
    TTitulo a = titulo(1);
    TTitulo b = titulo(2);
    // Seven digits fill the whole number part of the sum, so each weight meets a digit other than
    // zero. They add 144 to the 160 of agency and code, making 304; the remainder 7 gives 11 - 7 =
    // 4. The field at 63-74 shows the number in 11 digits and then this 4.
    b.NossoNumero = QStringLiteral("1234567");
    // Expected as 02 at 109-110. The interest below is still written for a write-off, which the
    // field at 161-166 checks.
    b.TipoOcorrencia = toRemessaBaixar;
    // Acceptance is a digit in this layout: 1 at 150, and 0 for title 1.
    b.AceiteDocumento = adSim;
    // Over 30 days this makes 15,00, and 15,00 over 1.234,58 is 1,21498... %. The expected 012150
    // is two whole digits and four decimals, so the value is rounded; cutting it would give
    // 012149. The result also depends on the fixture's amount for title 2.
    b.ValorMoraJuros = Currency::fromCentavos(50); // 0,50 a day on the title's amount
    // The file number is not set here, yet the header expects 0000042 after the date, as the 748
    // row does. A different default number would break both rows.
    return apoio_bancos::remessaCom({a, b});
}

// Each row gives the bank's code, a function that produces the file, its number of lines and the
// expected fields. Lines count from 0 (header 0, details 1 and 2, trailer 3), but positions count
// from 1 and include both ends: 1 to 394 needs a text of 394 characters. The titles are built only
// when the function is called, while the expected texts are built with the table. Fields need not
// be in order, and a position that no field names is not compared by the field list.
const CasoRemessa casos[] = {
    {u"399",
     [] { return peloBanco(u"399", remessa399()); },
     4,
     {
         // Sequence numbers; the trailer is "9" and blanks.
         {0, 395, 400, txt(u"000001")},
         {1, 395, 400, txt(u"000002")},
         {2, 395, 400, txt(u"000003")},
         {3, 1, 394, txt(u"9") + repetir(u' ', 393)},
         {3, 395, 400, txt(u"000004")},
         // Header: "0", agency, "55", agency again, account, account digit at 27-44.
         {0, 1, 26, txt(u"01REMESSA01COBRANCA       ")},
         {0, 27, 44, txt(u"001235501239876500")},
         {0, 45, 46, txt(u"  ")},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"399")},
         {0, 80, 94, txt(u"HSBC           ")},
         {0, 95, 100, txt(u"050324")},
         {0, 101, 117, txt(u"01600BPI  COBHSBC")},
         {0, 118, 394, repetir(u' ', 277)},
         // First detail.
         {1, 1, 17, txt(u"10212345678000190")},
         {1, 18, 35, txt(u"001235501239876500")},
         {1, 36, 62, repetir(u' ', 27)},
         {1, 63, 72, txt(u"0000001001")},
         {1, 73, 73, txt(u"8")}, // d2 of "448"
         {1, 74, 107, repetir(u'0', 34)},
         {1, 108, 108, txt(u"1")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"ALUGUEL 1 ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 147, txt(u"39900000")},
         {1, 148, 150, txt(u"01N")},
         {1, 151, 156, txt(u"050324")}, // processing date
         {1, 157, 160, txt(u"0000")},
         {1, 161, 173, repetir(u'0', 13)},
         {1, 174, 179, repetir(u' ', 6)},
         {1, 180, 205, repetir(u'0', 26)},
         {1, 206, 218, repetir(u' ', 13)}, // no rebate: blanks
         {1, 219, 234, txt(u"0100012345678901")},
         {1, 235, 274, txt(u"JOSE DA SILVA ARAUJO") + repetir(u' ', 20)},
         {1, 275, 312, txt(u"RUA DAS ACACIAS 120 APTO 3") + repetir(u' ', 12)},
         {1, 313, 314, txt(u"  ")},
         {1, 315, 326, txt(u"CENTRO      ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 349, txt(u"SAO PAULO      ")},
         {1, 350, 351, txt(u"SP")},
         {1, 352, 390, repetir(u' ', 39)},
         {1, 391, 394, txt(u"E  9")},
         // Second detail.
         {2, 63, 73, txt(u"00000010020")}, // d2 of "240"
         {2, 109, 110, txt(u"09")},
         {2, 148, 150, txt(u"98A")},
         {2, 157, 160, txt(u"7700")}, // protest after the due date
         {2, 161, 173, txt(u"0000000000033")},
         {2, 174, 179, repetir(u' ', 6)},
         {2, 180, 192, txt(u"0000000000150")},
         {2, 193, 205, txt(u"0000000000007")},
         {2, 206, 218, txt(u"0000000001000")},
         {2, 219, 220, txt(u"03")},
         {2, 235, 274, txt(u"CONDOMINIO EDIFICIO SOLAR DAS PALMEIRAS ")},
         {2, 391, 394, txt(u"E079")},
     }},
    {u"409",
     [] { return peloBanco(u"409", remessa409()); },
     4,
     {
         {0, 395, 400, txt(u"000001")},
         {1, 395, 400, txt(u"000002")},
         {2, 395, 400, txt(u"000003")},
         {3, 395, 400, txt(u"000004")},
         // Header.
         {0, 1, 11, txt(u"01REMESSA01")},
         {0, 12, 19, txt(u"COBRANCA")},
         {0, 20, 26, repetir(u' ', 7)},
         {0, 27, 29, txt(u"123")},
         {0, 30, 30, txt(u"4")},
         {0, 31, 36, txt(u"098765")},
         {0, 37, 37, txt(u"0")},
         {0, 38, 46, repetir(u'0', 9)},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"409")},
         {0, 80, 87, txt(u"UNIBANCO")},
         {0, 88, 94, repetir(u' ', 7)},
         {0, 95, 100, txt(u"050324")}, // the first title's processing date, not the file's date
         {0, 101, 105, txt(u"01600")},
         {0, 106, 108, txt(u"BPI")},
         {0, 109, 394, repetir(u'0', 286)},
         // First detail.
         {1, 1, 1, txt(u"1")},
         {1, 2, 3, txt(u"02")},
         {1, 4, 17, txt(u"12345678000190")},
         {1, 18, 20, txt(u"123")},
         {1, 21, 21, txt(u"4")},
         {1, 22, 27, txt(u"098765")},
         {1, 28, 28, txt(u"0")},
         {1, 29, 37, repetir(u'0', 9)},
         {1, 38, 62, txt(u"ALUGUEL 1") + repetir(u' ', 16)},
         {1, 63, 73, txt(u"00000001001")},
         {1, 74, 103, repetir(u' ', 30)},
         {1, 104, 107, txt(u"R$14")},
         {1, 108, 108, txt(u"5")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"501       ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 142, txt(u"409")},
         {1, 143, 147, txt(u"00000")},
         {1, 148, 149, txt(u"01")},
         {1, 150, 150, txt(u"N")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 160, txt(u"0100")},
         {1, 161, 173, repetir(u'0', 13)},
         {1, 174, 179, txt(u"000000")}, // no discount date
         {1, 180, 218, repetir(u'0', 39)},
         {1, 219, 220, txt(u"01")},
         {1, 221, 234, txt(u"00012345678901")},
         {1, 235, 264, txt(u"JOSE DA SILVA ARAUJO          ")},
         {1, 265, 274, repetir(u'0', 10)},
         {1, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3              ")},
         {1, 315, 326, txt(u"CENTRO      ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 349, txt(u"SAO PAULO      ")},
         {1, 350, 351, txt(u"SP")},
         {1, 352, 381, repetir(u' ', 30)},
         {1, 382, 394, repetir(u'0', 13)},
         // Second detail: values and instructions.
         {2, 63, 73, txt(u"00000012340")},
         // The instruction lines joined by line breaks keep their last 30 characters.
         {2, 74, 103, txt(u"IAS DO VENCIMENTO  MULTA DE 2%")},
         {2, 109, 110, txt(u"02")},
         {2, 148, 149, txt(u"05")},
         {2, 150, 150, txt(u"A")},
         {2, 161, 173, txt(u"0000000000033")},
         {2, 174, 179, txt(u"080324")},
         {2, 180, 192, txt(u"0000000000150")},
         {2, 193, 205, txt(u"0000000000007")},
         {2, 206, 218, txt(u"0000000001000")},
         {2, 219, 220, txt(u"02")},
         {2, 221, 234, txt(u"11222333000181")},
         // Trailer.
         {3, 1, 1, txt(u"9")},
         {3, 2, 391, repetir(u'0', 390)},
         {3, 392, 394, txt(u"234")}, // the file number's last 3 digits
     }},
    // Sicredi's layout, every position of every line pinned in order.
    {u"748",
     [] { return peloBanco(u"748", remessa748()); },
     4,
     {
         // Header.
         {0, 1, 1, txt(u"0")},
         {0, 2, 2, txt(u"1")},
         {0, 3, 9, txt(u"REMESSA")},
         {0, 10, 11, txt(u"01")},
         {0, 12, 26, txt(u"COBRANCA") + repetir(u' ', 7)},
         {0, 27, 31, txt(u"04567")},          // the beneficiary's code at the cooperative
         {0, 32, 45, txt(u"12345678000190")}, // the beneficiary's CPF/CNPJ
         {0, 46, 76, repetir(u' ', 31)},
         {0, 77, 79, txt(u"748")},
         {0, 80, 94, txt(u"SICREDI") + repetir(u' ', 8)},
         {0, 95, 102, txt(u"20240305")},
         {0, 103, 110, repetir(u' ', 8)},
         {0, 111, 117, txt(u"0000042")},
         {0, 118, 390, repetir(u' ', 273)},
         {0, 391, 394, txt(u"2.00")},
         {0, 395, 400, txt(u"000001")},
         // First detail.
         {1, 1, 1, txt(u"1")},
         {1, 2, 2, txt(u"A")}, // registered
         {1, 3, 3, txt(u"A")}, // simple wallet
         {1, 4, 4, txt(u"A")}, // normal slip
         {1, 5, 16, repetir(u' ', 12)},
         {1, 17, 17, txt(u"A")}, // reais
         {1, 18, 18, txt(u"A")}, // discount as an amount
         {1, 19, 19, txt(u"A")}, // interest as an amount
         {1, 20, 47, repetir(u' ', 28)},
         // The bank's nosso número: year of the slip (24), byte 2, sequence
         // 01001 and its check digit 3 (modulus 11, weights 2-9 from the
         // right, of agency 0123, post 04, account 98765, 24, 2, 01001: sum
         // 283, remainder 8, 11 - 8); then the file's date as YYYYMMDD.
         {1, 48, 56, txt(u"242010013")},
         {1, 57, 62, repetir(u' ', 6)},
         {1, 63, 70, txt(u"20240305")},
         {1, 71, 71, txt(u" ")},
         {1, 72, 72, txt(u"N")}, // no posting
         {1, 73, 73, txt(u" ")},
         {1, 74, 74, txt(u"B")}, // the beneficiary prints
         {1, 75, 82, repetir(u' ', 8)},
         {1, 83, 92, repetir(u'0', 10)}, // discount per day of early payment
         {1, 93, 96, txt(u"0000")},      // fine
         {1, 97, 108, repetir(u' ', 12)},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"501       ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 148, repetir(u' ', 9)},
         {1, 149, 149, txt(u"A")}, // duplicata mercantil
         {1, 150, 150, txt(u"N")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 158, txt(u"00")}, // no protest
         {1, 159, 160, txt(u"00")},
         {1, 161, 173, repetir(u'0', 13)},
         {1, 174, 179, txt(u"000000")},
         {1, 180, 192, repetir(u'0', 13)},
         {1, 193, 205, repetir(u'0', 13)},
         {1, 206, 218, repetir(u'0', 13)},
         {1, 219, 219, txt(u"1")}, // a person
         {1, 220, 220, txt(u"0")},
         {1, 221, 234, txt(u"00012345678901")},
         {1, 235, 274, txt(u"JOSE DA SILVA ARAUJO") + repetir(u' ', 20)},
         {1, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3") + repetir(u' ', 14)},
         {1, 315, 319, txt(u"00000")},
         {1, 320, 325, txt(u"000000")},
         {1, 326, 326, txt(u" ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 339, txt(u"00000")},
         {1, 340, 353, repetir(u' ', 14)},
         {1, 354, 394, repetir(u' ', 41)},
         {1, 395, 400, txt(u"000002")},
         // Second detail: number 12340, digit 3 (sum 316, remainder 8).
         {2, 1, 1, txt(u"1")},
         {2, 2, 4, txt(u"AAA")},
         {2, 5, 16, repetir(u' ', 12)},
         {2, 17, 19, txt(u"AAA")},
         {2, 20, 47, repetir(u' ', 28)},
         {2, 48, 56, txt(u"242123403")},
         {2, 57, 62, repetir(u' ', 6)},
         {2, 63, 70, txt(u"20240305")},
         {2, 71, 73, txt(u" N ")},
         {2, 74, 74, txt(u"A")}, // the bank prints
         {2, 75, 82, repetir(u' ', 8)},
         {2, 83, 96, repetir(u'0', 14)},
         {2, 97, 108, repetir(u' ', 12)},
         {2, 109, 110, txt(u"09")},
         {2, 111, 120, txt(u"502       ")},
         {2, 121, 126, txt(u"100324")},
         {2, 127, 139, txt(u"0000000123458")},
         {2, 140, 148, repetir(u' ', 9)},
         {2, 149, 149, txt(u"K")}, // a cheque: other kinds
         {2, 150, 150, txt(u"S")},
         {2, 151, 156, txt(u"010324")},
         {2, 157, 158, txt(u"06")}, // protest, 10 days after the due date
         {2, 159, 160, txt(u"10")},
         {2, 161, 173, txt(u"0000000000033")},
         {2, 174, 179, txt(u"080324")},
         {2, 180, 192, txt(u"0000000000150")},
         {2, 193, 205, repetir(u'0', 13)}, // no field for the IOF
         {2, 206, 218, txt(u"0000000001000")},
         {2, 219, 219, txt(u"2")}, // a company
         {2, 220, 220, txt(u"0")},
         {2, 221, 234, txt(u"11222333000181")},
         {2, 235, 274, txt(u"CONDOMINIO EDIFICIO SOLAR DAS PALMEIRAS ")},
         {2, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3") + repetir(u' ', 14)},
         {2, 315, 326, txt(u"00000000000 ")},
         {2, 327, 334, txt(u"01310100")},
         {2, 335, 339, txt(u"00000")},
         {2, 340, 353, repetir(u' ', 14)},
         {2, 354, 394, txt(u"IMOBILIARIA GARANTIA LTDA") + repetir(u' ', 16)},
         {2, 395, 400, txt(u"000003")},
         // Trailer.
         {3, 1, 1, txt(u"9")},
         {3, 2, 2, txt(u"1")},
         {3, 3, 5, txt(u"748")},
         {3, 6, 10, txt(u"04567")},
         {3, 11, 394, repetir(u' ', 384)},
         {3, 395, 400, txt(u"000004")},
     },
     {0, 1, 2, 3}},
    {u"756",
     [] { return peloBanco(u"756", remessa756()); },
     4,
     {
         // Header: agency 0123, its digit, the beneficiary's code in 8 digits and its digit.
         {0, 1, 26, txt(u"01REMESSA01COBRANCA       ")},
         {0, 27, 30, txt(u"0123")},
         {0, 31, 31, txt(u"4")},
         {0, 32, 39, txt(u"00004567")},
         {0, 40, 40, txt(u"8")},
         {0, 41, 46, repetir(u' ', 6)},
         {0, 77, 94, txt(u"756BANCOOBCED     ")},
         {0, 95, 107, txt(u"0503240000042")},
         {0, 108, 394, repetir(u' ', 287)},
         {0, 395, 400, txt(u"000001")},
         // First detail: a company beneficiary ("02"), agency and digit, account
         // in 8 digits and its digit.
         {1, 1, 3, txt(u"102")},
         {1, 4, 17, txt(u"12345678000190")},
         {1, 18, 22, txt(u"01234")},
         {1, 23, 31, txt(u"000987650")},
         {1, 32, 37, txt(u"000000")},
         {1, 63, 73, txt(u"00000001001")},
         // The digit of 1001: weights 3,1,9,7 over 0123 0000045678 0001001,
         // sum 164, remainder 10: digit 1.
         {1, 74, 74, txt(u"1")},
         {1, 75, 78, txt(u"0100")},
         {1, 106, 110, txt(u"20101")},
         {1, 140, 147, txt(u"75601234")},
         {1, 150, 150, txt(u"0")},
         {1, 161, 173, txt(u"0000000000002")},
         {1, 193, 193, txt(u"9")},
         {1, 395, 400, txt(u"000002")},
         // Second detail: 1234567 with its digit 4 (sum 304, remainder 7).
         {2, 63, 74, txt(u"000012345674")},
         {2, 109, 110, txt(u"02")},
         {2, 150, 150, txt(u"1")},
         // 0,50 a day, 30 days, over 1.234,58, as a monthly percent with four
         // decimals: 1500 / 123458 = 1,2150 %.
         {2, 161, 166, txt(u"012150")},
         {2, 395, 400, txt(u"000003")},
         // Trailer.
         {3, 1, 394, txt(u"9") + repetir(u' ', 393)},
         {3, 395, 400, txt(u"000004")},
     }},
    // Bradesco (237): the builder is shared with 237's own tests
    // (apoio_remessa400.h); title 2's nosso número 2 has check digit "P".
    {u"237",
     [] { return peloBanco(u"237", remessas400::bradescoDeDois(u"237")); },
     4,
     {
         {0, 1, 11, txt(u"01REMESSA01")},
         {0, 12, 26, txt(u"COBRANCA       ")},
         {0, 27, 46, txt(u"00000000000000004567")},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"237")},
         {0, 80, 94, txt(u"BRADESCO       ")},
         {0, 95, 100, txt(u"050324")},
         {0, 101, 108, repetir(u' ', 8)},
         {0, 109, 110, txt(u"MX")},
         {0, 111, 117, txt(u"0000017")},
         {0, 118, 394, repetir(u' ', 277)},
         {0, 395, 400, txt(u"000001")},
         {1, 1, 1, txt(u"1")},
         {1, 2, 20, repetir(u'0', 19)},
         {1, 21, 21, txt(u"0")},
         {1, 22, 24, txt(u"009")},
         {1, 25, 29, txt(u"00123")},
         {1, 30, 36, txt(u"0098765")},
         {1, 37, 37, txt(u"0")},
         {1, 38, 62, txt(u"ALUGUEL 1                ")},
         {1, 63, 65, txt(u"000")},
         {1, 66, 70, txt(u"00000")},
         {1, 71, 81, txt(u"00000001001")},
         {1, 82, 82, txt(u"7")},
         {1, 83, 92, repetir(u'0', 10)},
         {1, 93, 94, txt(u"2N")},
         {1, 95, 105, repetir(u' ', 11)},
         {1, 106, 106, txt(u"0")},
         {1, 107, 108, txt(u"  ")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"501       ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 147, repetir(u'0', 8)},
         {1, 148, 149, txt(u"01")},
         {1, 150, 150, txt(u"N")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 160, txt(u"0000")},
         {1, 161, 173, repetir(u'0', 13)},
         {1, 174, 179, txt(u"000000")},
         {1, 180, 218, repetir(u'0', 39)},
         {1, 219, 220, txt(u"01")},
         {1, 221, 234, txt(u"00012345678901")},
         {1, 235, 274, txt(u"JOSE DA SILVA ARAUJO") + repetir(u' ', 20)},
         {1, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3 CENTRO SAO PA")},
         {1, 315, 326, repetir(u' ', 12)},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 394, repetir(u' ', 60)},
         {1, 395, 400, txt(u"000002")},
         {2, 38, 62, txt(u"CONTRATO 2024/0001 PARCEL")},
         {2, 71, 81, txt(u"00000000002")},
         {2, 82, 82, txt(u"P")},
         {2, 109, 110, txt(u"02")},
         {2, 111, 120, txt(u"502       ")},
         {2, 127, 139, txt(u"0000000123458")},
         {2, 148, 149, txt(u"12")},
         {2, 157, 160, txt(u"0605")},
         {2, 161, 173, txt(u"0000000000041")},
         {2, 219, 220, txt(u"02")},
         {2, 221, 234, txt(u"98765432000110")},
         {2, 235, 274, txt(u"CONSTRUTORA AVILA S/A") + repetir(u' ', 19)},
         {2, 275, 314, txt(u"AV. BRASIL 5   CAMPINAS SP") + repetir(u' ', 14)},
         {2, 327, 334, txt(u"13010000")},
         {2, 335, 394, txt(u"NAO RECEBER APOS 30 DIAS  MULTA DE 2%") + repetir(u' ', 23)},
         {2, 395, 400, txt(u"000003")},
         {3, 1, 1, txt(u"9")},
         {3, 2, 394, repetir(u' ', 393)},
         {3, 395, 400, txt(u"000004")},
     }},
    // Banco Real (275): the builder is shared with 275's own tests
    // (apoio_remessa400.h); the trailer carries the count and the total.
    {u"275",
     [] { return peloBanco(u"275", remessas400::realDeDois(u"275")); },
     4,
     {
         {0, 1, 1, txt(u"0")},
         {0, 2, 26, txt(u"1REMESSA01COBRANCA       ")},
         {0, 27, 27, txt(u"0")},
         {0, 28, 31, txt(u"0123")},
         {0, 32, 32, txt(u"0")},
         {0, 33, 39, txt(u"0098765")},
         {0, 40, 46, repetir(u' ', 7)},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"275")},
         {0, 80, 94, txt(u"BANCO REAL S.A.")},
         {0, 95, 100, txt(u"050324")},
         {0, 101, 108, txt(u"01600BPI")},
         {0, 109, 394, repetir(u' ', 286)},
         {0, 395, 400, txt(u"000001")},
         {1, 1, 1, txt(u"1")},
         {1, 2, 3, txt(u"02")},
         {1, 4, 17, txt(u"12345678000190")},
         {1, 18, 18, txt(u"0")},
         {1, 19, 22, txt(u"0123")},
         {1, 23, 23, txt(u"0")},
         {1, 24, 30, txt(u"0098765")},
         {1, 31, 37, repetir(u' ', 7)},
         {1, 38, 62, txt(u"ALUGUEL 1") + repetir(u' ', 16)},
         {1, 63, 64, txt(u"00")},
         {1, 65, 71, txt(u"0001001")},
         {1, 72, 75, txt(u"0000")},
         {1, 76, 88, repetir(u'0', 13)},
         {1, 89, 95, repetir(u' ', 7)},
         {1, 96, 104, repetir(u'0', 9)},
         {1, 105, 107, repetir(u' ', 3)},
         {1, 108, 108, txt(u"3")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"ALUGUEL 1 ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 142, txt(u"275")},
         {1, 143, 147, txt(u"00000")},
         {1, 148, 149, txt(u"01")},
         {1, 150, 150, txt(u"N")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 158, txt(u"00")},
         {1, 159, 160, txt(u"  ")},
         {1, 161, 161, txt(u"0")},
         {1, 162, 173, repetir(u'0', 12)},
         {1, 174, 179, txt(u"999999")},
         {1, 180, 218, repetir(u'0', 39)},
         {1, 219, 220, txt(u"01")},
         {1, 221, 234, txt(u"12345678900001")},
         {1, 235, 274, txt(u"JOSE DA SILVA ARAUJO") + repetir(u' ', 20)},
         {1, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3") + repetir(u' ', 14)},
         {1, 315, 326, txt(u"CENTRO      ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 349, txt(u"SAO PAULO      ")},
         {1, 350, 351, txt(u"SP")},
         {1, 352, 391, repetir(u' ', 40)},
         {1, 392, 392, txt(u"0")},
         {1, 393, 394, txt(u"07")},
         {1, 395, 400, txt(u"000002")},
         {2, 38, 62, txt(u"4321") + repetir(u' ', 21)},
         {2, 65, 71, txt(u"7654321")},
         {2, 109, 110, txt(u"17")},
         {2, 111, 120, txt(u"4321      ")},
         {2, 127, 139, txt(u"0000000123458")},
         {2, 148, 149, txt(u"02")},
         {2, 150, 150, txt(u"A")},
         {2, 157, 158, txt(u"12")},
         {2, 162, 173, txt(u"000000000041")},
         {2, 174, 179, txt(u"050324")},
         {2, 180, 192, txt(u"0000000001000")},
         {2, 193, 205, txt(u"0000000000007")},
         {2, 206, 218, txt(u"0000000000550")},
         {2, 219, 220, txt(u"02")},
         {2, 221, 234, txt(u"98765432000110")},
         {2, 235, 274, txt(u"CONSTRUTORA AVILA S/A") + repetir(u' ', 19)},
         {2, 275, 314, txt(u"AV. BRASIL 5") + repetir(u' ', 28)},
         {2, 315, 326, repetir(u' ', 12)},
         {2, 327, 334, txt(u"13010000")},
         {2, 335, 349, txt(u"CAMPINAS       ")},
         {2, 350, 351, txt(u"SP")},
         {2, 395, 400, txt(u"000003")},
         {3, 1, 1, txt(u"9")},
         {3, 2, 7, txt(u"000002")},
         {3, 8, 20, txt(u"0000000246915")},
         {3, 21, 394, repetir(u' ', 374)},
         {3, 395, 400, txt(u"000004")},
     }},
    // Itaú (341), through the engine's file: title 1 with every value, title 2
    // dispensing interest (apoio_remessa400.h).
    {u"341",
     [] { return peloArquivo(laCNAB400, {remessas400::itauPrimeiro(), remessas400::itauSegundo()}); },
     4,
     {
         {0, 1, 11, txt(u"01REMESSA01")},
         {0, 12, 26, txt(u"COBRANCA       ")},
         {0, 27, 30, txt(u"0057")},
         {0, 31, 32, txt(u"00")},
         {0, 33, 37, txt(u"12345")},
         {0, 38, 38, txt(u"6")},
         {0, 39, 46, txt(u"        ")},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"341")},
         {0, 80, 94, txt(u"BANCO ITAU S.A.")},
         {0, 95, 100, txt(u"050324")},
         {0, 395, 400, txt(u"000001")},
         {0, 101, 394, repetir(u' ', 294)},
         {1, 1, 1, txt(u"1")},
         {1, 2, 3, txt(u"02")},
         {1, 4, 17, txt(u"12345678000190")},
         {1, 18, 21, txt(u"0057")},
         {1, 22, 23, txt(u"00")},
         {1, 24, 28, txt(u"12345")},
         {1, 29, 29, txt(u"6")},
         {1, 30, 37, txt(u"        ")},
         {1, 38, 62, txt(u"ALUGUEL 1                ")},
         {1, 63, 70, txt(u"00001001")},
         {1, 71, 83, txt(u"0000000000000")},
         {1, 84, 86, txt(u"109")},
         {1, 87, 107, txt(u"                     ")},
         {1, 108, 108, txt(u"I")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"501       ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 142, txt(u"341")},
         {1, 143, 147, txt(u"00000")},
         {1, 148, 149, txt(u"06")},
         {1, 150, 150, txt(u"A")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 158, txt(u"00")},
         {1, 159, 160, txt(u"00")},
         {1, 161, 173, txt(u"0000000000050")},
         {1, 174, 179, txt(u"050324")},
         {1, 180, 192, txt(u"0000000000100")},
         {1, 193, 205, txt(u"0000000000012")},
         {1, 206, 218, txt(u"0000000000200")},
         {1, 219, 220, txt(u"01")},
         {1, 221, 234, txt(u"00012345678901")},
         {1, 235, 264, txt(u"JOSE DA SILVA ARAUJO          ")},
         {1, 265, 274, txt(u"          ")},
         {1, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3              ")},
         {1, 315, 326, txt(u"CENTRO      ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 349, txt(u"SAO PAULO      ")},
         {1, 350, 351, txt(u"SP")},
         {1, 386, 391, txt(u"000000")},
         {1, 392, 393, txt(u"00")},
         {1, 394, 394, txt(u" ")},
         {1, 395, 400, txt(u"000002")},
         {1, 352, 385, repetir(u' ', 34)},
         {2, 63, 70, txt(u"00001002")},
         {2, 109, 110, txt(u"47")},
         {2, 148, 149, txt(u"01")},
         {2, 150, 150, txt(u"N")},
         {2, 174, 179, txt(u"000000")},
         {2, 395, 400, txt(u"000003")},
         {3, 1, 1, txt(u"9")},
         {3, 395, 400, txt(u"000004")},
         {3, 2, 394, repetir(u' ', 393)},
     }},
    // Banco do Brasil (001), through the engine's file: agreement 1234567,
    // title 1 with every value, title 2 plain (apoio_remessa400.h).
    {u"001",
     [] { return peloArquivo(laCNAB400, {remessas400::bbPrimeiro(), remessas400::bbSegundo()}); },
     4,
     {
         {0, 1, 11, txt(u"01REMESSA01")},
         {0, 12, 19, txt(u"COBRANCA")},
         {0, 20, 26, txt(u"       ")},
         {0, 27, 30, txt(u"0123")},
         {0, 31, 31, txt(u"4")},
         {0, 32, 39, txt(u"00004567")},
         {0, 40, 40, txt(u"8")},
         {0, 41, 46, txt(u"000000")},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"001")},
         {0, 80, 94, txt(u"BANCO DO BRASIL")},
         {0, 95, 100, txt(u"050324")},
         {0, 101, 107, txt(u"0000007")},
         {0, 108, 129, txt(u"                      ")},
         {0, 130, 136, txt(u"1234567")},
         {0, 395, 400, txt(u"000001")},
         {0, 137, 394, repetir(u' ', 258)},
         {1, 1, 1, txt(u"7")},
         {1, 2, 3, txt(u"02")},
         {1, 4, 17, txt(u"12345678000190")},
         {1, 18, 21, txt(u"0123")},
         {1, 22, 22, txt(u"4")},
         {1, 23, 30, txt(u"00004567")},
         {1, 31, 31, txt(u"8")},
         {1, 32, 38, txt(u"1234567")},
         {1, 39, 63, txt(u"501                      ")},
         {1, 64, 70, txt(u"1234567")},
         {1, 71, 80, txt(u"0000001001")},
         {1, 81, 82, txt(u"00")},
         {1, 83, 84, txt(u"00")},
         {1, 85, 87, txt(u"   ")},
         {1, 88, 88, txt(u" ")},
         {1, 89, 91, txt(u"AI ")},
         {1, 92, 94, txt(u"019")},
         {1, 95, 95, txt(u"0")},
         {1, 96, 101, txt(u"000000")},
         {1, 102, 106, txt(u"     ")},
         {1, 107, 108, txt(u"17")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"501       ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 142, txt(u"001")},
         {1, 143, 146, txt(u"0000")},
         {1, 147, 147, txt(u"0")},
         {1, 148, 149, txt(u"05")},
         {1, 150, 150, txt(u"A")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 158, txt(u"10")},
         {1, 159, 160, txt(u"01")},
         {1, 161, 173, txt(u"0000000000050")},
         {1, 174, 179, txt(u"050324")},
         {1, 180, 192, txt(u"0000000000100")},
         {1, 193, 205, txt(u"0000000000012")},
         {1, 206, 218, txt(u"0000000000200")},
         {1, 219, 220, txt(u"01")},
         {1, 221, 234, txt(u"00012345678901")},
         {1, 235, 271, txt(u"JOSE DA SILVA ARAUJO                 ")},
         {1, 272, 274, txt(u"   ")},
         {1, 275, 311, txt(u"RUA DAS ACACIAS 120 APTO 3           ")},
         {1, 312, 326, txt(u"               ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 349, txt(u"SAO PAULO      ")},
         {1, 350, 351, txt(u"SP")},
         {1, 392, 393, txt(u"  ")},
         {1, 394, 394, txt(u" ")},
         {1, 395, 400, txt(u"000002")},
         {1, 352, 394, repetir(u' ', 43)},
         {2, 1, 1, txt(u"7")}, // a 7-digit agreement: type 7, whatever the nosso número's layout
         {2, 71, 80, txt(u"0000001002")},
         {2, 89, 91, txt(u"AIU")},
         {2, 107, 108, txt(u"12")},
         {2, 148, 149, txt(u"01")},
         {2, 150, 150, txt(u"N")},
         {2, 157, 158, txt(u"00")},
         {2, 159, 160, txt(u"00")},
         {2, 174, 179, txt(u"000000")},
         {2, 219, 220, txt(u"03")},
         {2, 221, 234, txt(u"00000000000123")},
         {2, 395, 400, txt(u"000003")},
         {3, 1, 1, txt(u"9")},
         {3, 395, 400, txt(u"000004")},
         {3, 2, 394, repetir(u' ', 393)},
     }},
    // Caixa (104), through the engine's file: code 123456-7, title 1 with
    // interest from a date and instructions, title 2 carteira 02
    // (apoio_remessa400.h).
    {u"104",
     [] { return peloArquivo(laCNAB400, {remessas400::caixaPrimeiro(), remessas400::caixaSegundo()}); },
     4,
     {
         {0, 1, 11, txt(u"01REMESSA01")},
         {0, 12, 26, txt(u"COBRANCA       ")},
         {0, 27, 30, txt(u"0123")},
         {0, 31, 41, txt(u"00000098765")},
         {0, 42, 42, txt(u"0")},
         {0, 43, 46, txt(u"    ")},
         {0, 47, 76, txt(u"IMOBILIARIA CONCEICAO LTDA    ")},
         {0, 77, 79, txt(u"104")},
         {0, 80, 94, txt(u"C ECON FEDERAL ")},
         {0, 95, 100, txt(u"050324")},
         {0, 390, 394, txt(u"00007")},
         {0, 395, 400, txt(u"000001")},
         {0, 101, 389, repetir(u' ', 289)},
         {1, 1, 1, txt(u"1")},
         {1, 2, 3, txt(u"02")},
         {1, 4, 17, txt(u"12345678000190")},
         {1, 18, 21, txt(u"0123")},
         {1, 22, 32, txt(u"00000098765")},
         {1, 33, 33, txt(u"0")},
         {1, 34, 35, txt(u"  ")},
         {1, 36, 37, txt(u"00")},
         {1, 38, 62, txt(u"ALUGUEL 1                ")},
         {1, 63, 72, txt(u"0000001001")},
         {1, 73, 73, txt(u"0")},
         {1, 74, 76, txt(u"   ")},
         {1, 77, 106, txt(u"NAO RECEBER APOS  O VENCIMENTO")},
         {1, 107, 108, txt(u"01")},
         {1, 109, 110, txt(u"01")},
         {1, 111, 120, txt(u"ALUGUEL 1 ")},
         {1, 121, 126, txt(u"100324")},
         {1, 127, 139, txt(u"0000000123457")},
         {1, 140, 142, txt(u"104")},
         {1, 143, 147, txt(u"00000")},
         {1, 148, 149, txt(u"09")},
         {1, 150, 150, txt(u"N")},
         {1, 151, 156, txt(u"010324")},
         {1, 157, 160, txt(u"    ")},
         {1, 219, 220, txt(u"01")},
         {1, 221, 234, txt(u"00012345678901")},
         {1, 235, 274, txt(u"JOSE DA SILVA ARAUJO                    ")},
         {1, 275, 314, txt(u"RUA DAS ACACIAS 120 APTO 3              ")},
         {1, 315, 326, txt(u"CENTRO      ")},
         {1, 327, 334, txt(u"01310100")},
         {1, 335, 349, txt(u"SAO PAULO      ")},
         {1, 350, 351, txt(u"SP")},
         {1, 352, 367, txt(u"0000000000000000")},
         {1, 368, 389, txt(u"                      ")},
         {1, 390, 391, txt(u"00")},
         {1, 392, 393, txt(u"00")},
         {1, 394, 394, txt(u"1")},
         {1, 395, 400, txt(u"000002")},
         {1, 161, 218, repetir(u'0', 58)},
         // Carteira 02: prefix 24, and the digit of that number.
         {2, 63, 72, txt(u"0000001002")},
         {2, 73, 73, txt(u"6")},
         {2, 107, 108, txt(u"02")},
         {2, 395, 400, txt(u"000003")},
         {3, 1, 1, txt(u"9")},
         {3, 395, 400, txt(u"000004")},
     }},
    // BVA (044), Bradesco's layout: its own code and name, the same numbers.
    {u"044",
     [] { return peloBanco(u"044", remessas400::bradescoDeDois(u"044")); },
     4,
     {
         {0, 77, 79, txt(u"044")},
         {0, 80, 94, txt(u"BVA            ")},
         {1, 71, 81, txt(u"00000001001")},
         {1, 82, 82, txt(u"7")},
         {1, 395, 400, txt(u"000002")},
         {3, 395, 400, txt(u"000004")},
     }},
    // Banco Real ABN AMRO (356), Banco Real's layout: its own code and name;
    // the agency's reference is written as digits at 111-120.
    {u"356",
     [] { return peloBanco(u"356", remessas400::realDeDois(u"356")); },
     4,
     {
         {0, 77, 79, txt(u"356")},
         {0, 80, 94, txt(u"BANCO REAL ABN ")},
         {1, 111, 120, txt(u"0ALUGUEL 1")},
         {1, 140, 142, txt(u"356")},
         {2, 111, 120, txt(u"0000004321")},
         {2, 65, 71, txt(u"7654321")},
         {3, 2, 7, txt(u"000002")},
         {3, 8, 20, txt(u"0000000246915")},
         {3, 395, 400, txt(u"000004")},
     }},
};

} // namespace

// One test covers all eleven banks, so a new bank needs a row in the table and not another test.
// Most rows hand a remittance to one bank's code through peloBanco; 341, 001 and 104 pass their
// titles with laCNAB400 to peloArquivo and so also exercise the engine's path. Rows 044 and 356
// reuse the builders of 237 and 275 and pin mainly what differs.
TEST(PosicoesRemessa400, CabecalhoDetalhesETrailerDeCadaBanco)
{
    // The second argument is the record width, the same 400 at which the sequence number at
    // 395-400 ends in every row. The table is passed whole, so its rows need no separate count to
    // be kept up to date.
    conferir(casos, 400);
}
