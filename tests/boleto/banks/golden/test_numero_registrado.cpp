// The number a remittance registers is the number its slip carries, for every
// bank and layout the engine writes: one row a golden case. The slip is the
// case's second title; its remittance is written by the bank; the row gives,
// written by hand from the bank's layout, the text the remittance must hold at
// the bank's positions, the number it is (without the zero fill), where the
// barcode's free field carries that number, the printed "Nosso Número", and a
// return built by hand at the bank's return positions holding the same text,
// with what the bank's reader must give back from it.
//
// Santander (033) CNAB 240 is not a row: the engine writes the number alone at
// 45-57 and the billing's remittance edit completes it with its digit; the
// billing's remittance tests check that file as the program writes it.
//
// These titles are built by hand. The same check through the billing (the
// account as stored, the slip as saved, the billing's title and remittance
// path) is the table of tests/cobranca/boletos/cobranca/regras/
// test_numero_registrado_cobranca.cpp, Santander's row included.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/apoio_campos.h"
#include "tests/boleto/banks/apoio_retorno240.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/banks/golden/titulos_golden.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using campos::Campos;

// A run of positions, both included, counted from 1.
struct Trecho {
    int ini;
    int fim;
};

struct Linha {
    const char* caso; // the golden case (titulos_golden.h)
    // The remittance's line (0 = header), the positions the bank registers
    // the number at and the text they must hold.
    int linha;
    Trecho posicoes;
    const char16_t* registrado;
    // The number the text is, without the zero fill (with the check digit
    // when the bank registers it).
    const char16_t* numero;
    // Where the barcode's free field carries it, in the number's order, and
    // whether the free field leaves out the check digit the remittance
    // registers after the number.
    std::vector<Trecho> noCodigo;
    bool codigoSemDigito;
    // The slip's printed "Nosso Número".
    const char16_t* impresso;
    // The bank's return, built by hand, holding the number at its positions.
    std::function<QStringList()> retorno;
    // The nosso número the bank's reader gives of it.
    const char16_t* lido;
};

QString semZeros(QString s)
{
    s = s.trimmed();
    while (s.size() > 1 && s.front() == u'0')
        s.remove(0, 1);
    return s;
}

// The digits and letters of a printed text, without separators.
QString semSeparadores(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

QStringList retorno400(const Campos& cabecalho, const Campos& detalhe)
{
    return linharetorno::arquivo400(campos::linha(cabecalho, 400), QStringList{campos::linha(detalhe, 400)});
}

// ----- Returns written by hand -----

// Banco do Brasil (001) CNAB 400: a registration confirmed (02) of carteira 17,
// every amount filled.
Campos cabecalho001()
{
    return {{1, u"02RETORNO01COBRANCA"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"001"},
            {95, u"060324"},
            {101, u"0000042"}};
}

Campos detalhe001(const Campos& tipoENumero)
{
    return Campos{{2, u"02"},
                  {4, u"12345678000190"},
                  {18, u"0123"},
                  {22, u"4"},
                  {23, u"00004567"},
                  {31, u"8"},
                  {81, u"  "},
                  {107, u"17"},
                  {109, u"02"},
                  {111, u"060324"},
                  {117, u"502"},
                  {153, u"0000000123458"},
                  {182, u"0000000"},
                  {215, u"0000000000000"},
                  {228, u"0000000000000"},
                  {241, u"0000000000000"},
                  {254, u"0000000000000"},
                  {267, u"0000000000000"},
                  {280, u"0000000000000"}} +
           tipoENumero;
}

// Caixa (104) CNAB 400, SIGCB: agency 0123 at 18-21, the beneficiary's code
// 123456 at 22-27, the company's reference at 32-56, the modality and the
// fifteen digits at 57-73; a registration confirmed (02).
Campos detalhe104(QStringView numero)
{
    return {{1, u"102"},
            {4, u"12345678000190"},
            {18, u"0123"},
            {22, u"123456"},
            {32, u"ALUGUEL 2"},
            {57, numero},
            {107, u"01"},
            {109, u"02"},
            {111, u"060324"},
            {153, u"0000000123458"},
            {176, u"0000000000000"},
            {215, u"0000000000000"},
            {228, u"0000000000000"},
            {241, u"0000000000000"},
            {254, u"0000000000000"},
            {267, u"0000000000000"},
            {280, u"0000000000000"},
            {294, u"060324"}};
}

// Itaú (341): a registration confirmed, carteira "I" at 108.
Campos detalhe341(QStringView numero)
{
    return {{1, u"102"},
            {4, u"12345678000190"},
            {18, u"0057"},
            {24, u"12345"},
            {29, u"6"},
            {38, u"ALUGUEL 2"},
            {63, numero},
            {108, u"I"},
            {109, u"02"},
            {111, u"060324"},
            {147, u"100324"},
            {153, u"0000000123458"},
            {174, u"05"},
            {176, u"0000000000000"},
            {215, u"0000000000000"},
            {228, u"0000000000000"},
            {241, u"0000000000000"},
            {254, u"0000000000000"},
            {267, u"0000000000000"},
            {280, u"0000000000000"},
            {296, u"060324"},
            {378, u"        "}};
}

// A CNAB 240 return of one segment T (registration confirmed, 02).
QStringList retorno240(QStringView banco, const Campos& cabecalho, const Campos& lote, const Campos& segmentoT)
{
    return retornos240::arquivo(banco, cabecalho, lote, QStringList{retornos240::linha(segmentoT)});
}

// The rows. The second title of each case: nosso número 12345 (123 for
// agreements of 6 digits and for Sicredi), due 10/03/2024, beneficiary code
// 4567-8, agency 0123-4, account 98765-0 unless the case sets its own.
const std::vector<Linha>& linhas()
{
    static const std::vector<Linha> l = {
        // Banco do Brasil, agreement 1234567: the agreement and the number
        // N(10), 17 digits without check digit, left-aligned in 38-57 of
        // segment P as at 7-23 of the free field and on the slip.
        {"001_cnab240", 4, {38, 57}, u"12345670000012345   ", u"12345670000012345", {{7, 23}}, false, u"12345670000012345",
         [] {
             return retorno240(u"001", retornos240::cabecalho001(), retornos240::lote001(),
                               retornos240::segmentoT001(u"02", u"12345670000012345"));
         },
         u"12345670000012345"},
        // CNAB 400 type 7: the agreement at 64-70 and the number at 71-80.
        {"001_cnab400_convenio7", 2, {64, 80}, u"12345670000012345", u"12345670000012345", {{7, 23}}, false,
         u"12345670000012345",
         [] {
             return retorno400(cabecalho001(),
                               detalhe001({{1, u"7"}, {32, u"1234567"}, {64, u"1234567"}, {71, u"0000012345"}}));
         },
         u"0000012345"},
        // Type 1, agreement 123456: the barcode's block 123456 00123 at 63-73
        // and its digit at 74 (weights 2-9 from the right over 12345600123:
        // 3*2+2*3+1*4+0+0+6*7+5*8+4*9+3*2+2*3+1*4 = 150, 150 mod 11 = 7,
        // 11 - 7 = 4).
        {"001_cnab400_convenio6", 2, {63, 74}, u"123456001234", u"123456001234", {{1, 11}}, true, u"12345600123.4",
         [] {
             return retorno400(cabecalho001(),
                               detalhe001({{1, u"1"}, {32, u"123456"}, {63, u"12345600123"}, {74, u"4"}}));
         },
         u"00123"},
        // Agreement 1234: block 1234 0012345, digit 8 (5*2+4*3+3*4+2*5+1*6+0+0
        // +4*9+3*2+2*3+1*4 = 102, 102 mod 11 = 3, 11 - 3 = 8).
        {"001_cnab400_convenio4", 2, {63, 74}, u"123400123458", u"123400123458", {{1, 11}}, true, u"12340012345.8",
         [] {
             return retorno400(cabecalho001(),
                               detalhe001({{1, u"1"}, {32, u"001234"}, {63, u"12340012345"}, {74, u"8"}}));
         },
         u"0012345"},
        // BVA (044), Bradesco's layout: N(11) at 71-81 and the digit at 82;
        // the free field carries the eleven digits at 7-17.
        {"044_cnab400", 2, {71, 82}, u"000000123458", u"123458", {{7, 17}}, true, u"09/00000012345-8",
         [] {
             return retorno400(retornos400::cabecalho237() + Campos{{77, u"044"}},
                               retornos400::detalhe237() + Campos{{71, u"000000123458"}});
         },
         u"00000012345"},
        // Caixa (104) SIGCB: the modality 14 and the fifteen digits, at 41-57
        // of segment P; the free field carries the digits in three runs with
        // the modality's two digits between them (11 and 15).
        {"104_cnab240", 4, {41, 57}, u"14000000000012345", u"14000000000012345",
         {{11, 11}, {15, 15}, {8, 10}, {12, 14}, {16, 24}}, false, u"14/000000000012345-0",
         [] {
             return retorno240(u"104", retornos240::cabecalho104(), retornos240::lote104(),
                               retornos240::segmentoT104(u"02", u"000000000012345"));
         },
         u"000000000012345"},
        // CNAB 400 SIGCB: the same seventeen digits at 57-73.
        {"104_cnab400", 2, {57, 73}, u"14000000000012345", u"14000000000012345",
         {{11, 11}, {15, 15}, {8, 10}, {12, 14}, {16, 24}}, false, u"14/000000000012345-0",
         [] {
             return retorno400({{1, u"02RETORNO01COBRANCA"},
                                {47, u"IMOBILIARIA CONCEICAO LTDA"},
                                {77, u"104"},
                                {95, u"060324"},
                                {390, u"00042"}},
                               detalhe104(u"14000000000012345"));
         },
         u"000000000012345"},
        {"237_cnab400", 2, {71, 82}, u"000000123458", u"123458", {{7, 17}}, true, u"09/00000012345-8",
         [] {
             return retorno400(retornos400::cabecalho237(),
                               retornos400::detalhe237() + Campos{{71, u"000000123458"}});
         },
         u"00000012345"},
        // Banco Real (275): N(7) at 65-71; the free field's N(13) at 13-25.
        {"275_cnab400", 2, {65, 71}, u"0012345", u"12345", {{13, 25}}, false, u"000000000012345-2",
         [] {
             return retorno400(retornos400::cabecalho275(), retornos400::detalhe275() + Campos{{65, u"0012345"}});
         },
         u"0012345"},
        // Itaú (341): N(8) at 63-70, at 4-11 of the free field after the carteira.
        {"341_cnab400", 2, {63, 70}, u"00012345", u"12345", {{4, 11}}, false, u"109/00012345-3",
         [] {
             return retorno400({{1, u"02RETORNO01COBRANCA"},
                                {47, u"IMOBILIARIA CONCEICAO LTDA"},
                                {77, u"341"},
                                {95, u"060324"},
                                {109, u"00042"}},
                               detalhe341(u"00012345"));
         },
         u"00012345"},
        {"356_cnab400", 2, {65, 71}, u"0012345", u"12345", {{13, 25}}, false, u"0012345",
         [] {
             return retorno400(retornos400::cabecalho275() + Campos{{77, u"356"}},
                               retornos400::detalhe275() + Campos{{65, u"0012345"}});
         },
         u"0012345"},
        // HSBC (399): the number N(10) at 63-72 and its digit d1 at 73 (5*2+4*3
        // +3*4+2*5+1*6 = 50, 50 mod 11 = 6, 11 - 6 = 5); the slip prints the
        // number N(13), d1, "4" (with due date) and d2; the free field carries
        // N(13) at 8-20. The return gives them back at 63-73.
        {"399_cnab400", 2, {63, 73}, u"00000123455", u"123455", {{8, 20}}, true, u"0000000012345542",
         [] {
             return retorno400(retornos400::cabecalho399(),
                               retornos400::detalhe399() + Campos{{63, u"00000123455"}});
         },
         u"12345"},
        // Unibanco (409): N(11) at 63-73; the free field's N(14) at 11-24.
        {"409_cnab400", 2, {63, 73}, u"00000012345", u"12345", {{11, 24}}, false, u"000000000012345-5",
         [] {
             return retorno400(retornos400::cabecalho409(), retornos400::detalhe409() + Campos{{63, u"00000012345"}});
         },
         u"12345"},
        // Sicredi (748): year 24, byte 2, sequence 00123, digit 5 at 48-56, as
        // at 3-11 of the free field.
        {"748_cnab400", 2, {48, 56}, u"242001235", u"242001235", {{3, 11}}, false, u"24/200123-5",
         [] {
             return retorno400(retornos400::cabecalho748(), retornos400::detalhe748() + Campos{{48, u"242001235"}});
         },
         u"123"},
        // Sicoob (756) CNAB 240: N(9) and its digit 7 at 38-47 of segment P,
        // followed by instalment 01, modality 01, form type 4 and blanks
        // (48-57), as N(7) and the digit at 15-22 of the free field; the
        // return's segment T gives them back at the same positions.
        {"756_cnab240", 4, {38, 47}, u"0000123457", u"123457", {{15, 22}}, false, u"0012345-7",
         [] {
             return retorno240(u"756", retornos240::cabecalho756(), retornos240::lote756(),
                               retornos240::segmentoT756(u"02", u"000012345701014     "));
         },
         u"12345"},
        // Sicoob (756) CNAB 400: N(11) at 63-73 and its digit 7 at 74 (from the
        // cooperative 0123, the code 4567-8 and the number), as N(7) and the
        // digit at 15-22 of the free field. The return's header names the same
        // cooperative and code.
        {"756_cnab400", 2, {63, 74}, u"000000123457", u"123457", {{15, 22}}, false, u"0012345-7",
         [] {
             return retorno400(retornos400::cabecalho756() + Campos{{32, u"000045678"}},
                               retornos400::detalhe756() + Campos{{63, u"00000012345"}, {74, u"7"}});
         },
         u"12345"},
    };
    return l;
}

const golden::Caso& casoDe(const char* nome)
{
    for (const golden::Caso& c : golden::casos())
        if (QString::fromLatin1(c.nome) == QString::fromLatin1(nome))
            return c;
    throw std::runtime_error(std::string("caso desconhecido: ") + nome);
}

QDateTime momento()
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
}

// The row's checks; a refusal of the bank's writer or reader fails the row.
void conferirLinha(const Linha& l)
{
    const golden::Caso& c = casoDe(l.caso);
    const TBancoBase* banco = ProcurarBanco(QString::fromUtf16(c.banco));
    ASSERT_NE(banco, nullptr);
    const QList<TTitulo> titulos = golden::titulos(c);
    TTitulo t = titulos.at(1);

    // The remittance registers the number at the bank's positions.
    TRemessa remessa = apoio_bancos::remessaCom(titulos, c.layout);
    QStringList linhasRemessa;
    ASSERT_TRUE(banco->GerarRemessa(remessa, linhasRemessa));
    ASSERT_LT(l.linha, linhasRemessa.size());
    const QString registrado = apoio_bancos::pos(linhasRemessa[l.linha], l.posicoes.ini, l.posicoes.fim);
    EXPECT_EQ(registrado, QString::fromUtf16(l.registrado));
    const QString numero = QString::fromUtf16(l.numero);
    EXPECT_EQ(semZeros(registrado), numero);

    // The barcode's free field carries that number.
    const QString campoLivre = banco->GetCampoLivreCodigoBarra(t);
    QString noCodigo;
    for (const Trecho& p : l.noCodigo)
        noCodigo += apoio_bancos::pos(campoLivre, p.ini, p.fim);
    EXPECT_EQ(semZeros(noCodigo), l.codigoSemDigito ? numero.chopped(1) : numero)
        << "campo livre " << campoLivre.toStdString();

    // The slip prints it.
    QString agencia, impresso, carteira, especie;
    banco->FormatarBoleto(t, agencia, impresso, carteira, especie);
    EXPECT_EQ(impresso, QString::fromUtf16(l.impresso));
    EXPECT_TRUE(semSeparadores(impresso).contains(numero)) << impresso.toStdString();

    // The bank's return of it, read by the bank's reader, names the title.
    TRemessa retorno;
    retorno.NomeArquivo = QStringLiteral("RET.TXT");
    ASSERT_TRUE(banco->LerRetorno(retorno, l.retorno()));
    ASSERT_EQ(retorno.Titulos.Count(), 1);
    const QString lido = retorno.Titulos.Titulo(0).NossoNumero;
    EXPECT_EQ(lido, QString::fromUtf16(l.lido));
    EXPECT_TRUE(semZeros(lido) == semZeros(t.NossoNumero) || semZeros(lido) == numero) << lido.toStdString();
}

} // namespace

TEST(NumeroRegistrado, RemessaCodigoDeBarrasImpressoERetornoTrazemOMesmoNumero)
{
    const relogio::Fixo relogio(momento());
    for (const Linha& l : linhas()) {
        SCOPED_TRACE(l.caso);
        try {
            conferirLinha(l);
        } catch (const ErroBoleto& e) {
            ADD_FAILURE() << "recusado: " << e.mensagem().toStdString();
        }
    }
}

// Every case of the golden files that writes a remittance has its row, but
// Santander's CNAB 240 (see above).
TEST(NumeroRegistrado, CadaBancoELayoutTemSuaLinha)
{
    for (const golden::Caso& c : golden::casos()) {
        const QString nome = QString::fromLatin1(c.nome);
        if (nome == u"033_cnab240")
            continue;
        bool tem = false;
        for (const Linha& l : linhas())
            tem = tem || nome == QString::fromLatin1(l.caso);
        EXPECT_TRUE(tem) << c.nome;
    }
}
