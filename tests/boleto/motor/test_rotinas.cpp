// Due-date factor, check digits, the bank files' field formatter and the masks.
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/rotinas.h"

#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

namespace {

QString txt(const char* s)
{
    return QString::fromUtf8(s);
}

// Runs `f`, expecting an ErroBoleto whose message contains every piece.
template <class F>
void esperarErro(F&& f, std::initializer_list<const char*> trechos)
{
    try {
        f();
        ADD_FAILURE() << "nenhum erro";
    } catch (const ErroBoleto& e) {
        for (const char* t : trechos)
            EXPECT_TRUE(e.mensagem().contains(txt(t))) << e.what() << " | esperado: " << t;
    }
}

TEST(FatorVencimento, ContagemFebraban)
{
    const QDate base(1997, 10, 7);
    struct {
        QDate data;
        const char* fator;
    } casos[] = {
        {QDate(1997, 10, 7), "0"},
        {QDate(1997, 10, 8), "1"},
        {QDate(2000, 7, 3), "1000"},
        {QDate(2010, 9, 23), "4734"},
        {QDate(2025, 2, 20), "9998"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"}, // the count starts again, never "10000" nor "0000"
        {QDate(2025, 2, 23), "1001"},
        {base.addDays(10000 + 8999), "9999"},
        {base.addDays(10000 + 9000), "1000"}, // and repeats every 9000 days
        {base.addDays(10000 + 9001), "1001"},
        {QDate(2049, 10, 13), "9999"}, // the second cycle's last day
        {QDate(2049, 10, 14), "1000"}, // and the third starts as the second did
        {QDate(), "0"},                // no due date
    };
    for (const auto& c : casos)
        EXPECT_EQ(FatorVencimento(c.data), txt(c.fator)) << c.data.toString(Qt::ISODate).toStdString();
}

TEST(FatorVencimento, DataAnteriorABaseERecusada)
{
    esperarErro([] { FatorVencimento(QDate(1997, 10, 6)); }, {"06/10/1997", "07/10/1997"});
}

TEST(Modulo10, DigitosFebraban)
{
    struct {
        const char* digitos;
        const char* dv;
    } casos[] = {
        {"001912345", "4"}, {"6789012345", "7"},           {"", "0"},  {"0", "0"}, {"5", "9"},
        {"19", "0"},        {"00571234510912345678", "0"}, {"9", "1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Modulo10(txt(c.digitos)), txt(c.dv)) << c.digitos;
}

TEST(Modulo11, PesosRestoEBase)
{
    struct {
        const char* digitos;
        int base;
        bool resto;
        const char* r;
    } casos[] = {
        {"001", 9, false, "9"},      {"104", 9, false, "0"}, {"341", 9, false, "7"},      {"237", 9, false, "2"},
        {"033", 9, false, "7"},      {"399", 9, false, "9"}, {"001", 9, true, "2"},       {"5", 9, true, "10"},
        {"5", 9, false, "1"},        {"0", 9, false, "0"},   {"12345678", 9, false, "9"}, // weights 2..9
        {"12345678", 7, false, "5"},                                                      // weights 2..7, then 2 again
        {"12345678", 7, true, "6"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Modulo11(txt(c.digitos), c.base, c.resto), txt(c.r)) << c.digitos << " base " << c.base;
}

// A bank's own weight list, from the rightmost digit and repeated.
TEST(Modulo11, RestoComListaDePesos)
{
    // 1*3 = 3; 21: 1*3 + 2*7 = 17 -> 6; 54321: 1*3+2*7+3*9+4*1+5*3 = 63 -> 8.
    EXPECT_EQ(Modulo11Resto(u"1", {3, 7, 9, 1}), 3);
    EXPECT_EQ(Modulo11Resto(u"21", {3, 7, 9, 1}), 6);
    EXPECT_EQ(Modulo11Resto(u"54321", {3, 7, 9, 1}), 8);
    // The list 2..9 gives the usual remainder.
    EXPECT_EQ(Modulo11Resto(u"12345678", {2, 3, 4, 5, 6, 7, 8, 9}), Modulo11Resto(u"12345678", 9));
    esperarErro([] { Modulo11Resto(u"1X3", {3, 7, 9, 1}); }, {"1X3", "\"X\"", "posição 2"});
}

TEST(DigitosVerificadores, CaractereQueNaoEDigitoERecusado)
{
    esperarErro([] { Modulo10(u"12A4"); }, {"12A4", "\"A\"", "posição 3"});
    esperarErro([] { Modulo11(u"12 4"); }, {"12 4", "posição 3"});
    esperarErro([] { Modulo11(u"-5", 9, true); }, {"\"-\"", "posição 1"});
}

TEST(FormatarCampo, ExemplosDoLayout)
{
    struct {
        const char* texto;
        int largura;
        bool esquerda;
        char16_t fill;
        const char* r;
    } casos[] = {
        {"José", 6, true, u' ', "JOSE  "},
        {"123", 5, false, u'0', "00123"},
        {"1234567", 5, false, u'0', "34567"},
        {"1234567", 5, true, u'0', "12345"},
        {"", 3, false, u'0', "000"},
        {"Ação?", 6, true, u'*', "ACAO  "},      // "?" is no allowed sign; "*" is no fill
        {"AB\r\nCD", 8, true, u' ', "AB  CD  "}, // a line break inside becomes blanks
        {"\t ab \n", 4, false, u' ', "  AB"},    // blanks and controls trimmed at the ends
        {"1", 3, false, u'x', "XX1"},            // a letter fill, in upper case
        {"1", 3, false, u'\0', "  1"},
        {"ñÑüÿ€ºª", 7, true, u' ', "NNU    "},
        {"ÅØÝÀÉÍÓÚÇãõê", 12, true, u' ', "   AEIOUCAOE"},
        {"a-b/c.d,e;f:(g)[h]{i}", 21, true, u' ', "A-B/C.D,E;F:(G)[H]{I}"},
        {"`~'\"!@#$%^&*_+=|\\<>", 19, true, u' ', "`~'\"!@#$%^&*_+=|\\<>"},
        {"Œœ", 2, true, u'0', "  "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarCampo(txt(c.texto), c.largura, c.esquerda, QChar(c.fill)), txt(c.r)) << c.texto;
}

TEST(AplicarMascara, CpfCnpjCepEMascarasDoRelatorio)
{
    struct {
        const char* mascara;
        const char* valor;
        const char* r;
    } casos[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000190", "12.345.678/0001-90"},
        {"00000-000;0; ", "01310100", "01310-100"},
        {"00000-000;0; ", "0131", "0131 -   "},      // placed from the left
        {"00000-000;0; ", "013101009", "01310-100"}, // surplus dropped
        {"!###\\.###\\.###\\.###\\-##;0; ", "00012345678901", "000.123.456.789-01"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "12345678901", "   .123.456.789-01"}, // from the right
        {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000190", "12.345.678/0001-90"},
        {"!000\\.000\\.000\\-00;0; ", "123", "   .   .  1-23"},
        {"!000\\.000\\.000\\-00;0;*", "123", "***.***.**1-23"},
        {">LL-00;0; ", "ab12", "AB-12"},
        {"000.000;1; ", "123.456", "123.456"}, // value with its literals
    };
    for (const auto& c : casos)
        EXPECT_EQ(AplicarMascara(txt(c.mascara), txt(c.valor)), txt(c.r)) << c.mascara << " " << c.valor;
}

} // namespace
