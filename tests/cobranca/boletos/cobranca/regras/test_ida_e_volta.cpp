// The remittance and return round trip of every bank, one row a bank: the
// month is billed through an account of the bank (two rents of a property and
// the instalment of a lot, each with its slip, and a fourth slip), the
// remittance written through the program's path and checked where the bank
// reads it, the bank's return built from the bank's own return layout, read,
// matched and settled, then read again: nothing is settled twice.
//
// A row holds what is the bank's: its account, its layout, the fields of its
// remittance, how it writes its return, and the answers, written out by hand
// from the bank's layout (the nosso número digits with their arithmetic in
// the row's comment). Where a bank really differs, the row says so: Banco do
// Brasil's agreement in front of the number, Santander's number digit checked
// on return, Caixa's SIGCB modality, Sicredi's nine digits, Sicoob's fee and
// credit dates, Itaú's number that is no slip. What only one bank does stands
// after the table: Sicoob refusing a file whose number digit is wrong, Sicredi
// rejecting a number whose digit or byte is not this system's. Itaú's returns
// that settle nothing have a file of their own.
#include "boleto/banks/banco748.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "tests/cobranca/boletos/cobranca/regras/estacoes.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <QtCore/QFile>

#include <array>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace boletos {
// The outcome's name in failure messages.
[[maybe_unused]] static void PrintTo(Desfecho d, std::ostream* os)
{
    static const char* const nomes[] = {"Baixar",        "Baixado",  "JaBaixado",       "Duplicado",
                                        "NaoEncontrado", "Rejeitado", "OutraOcorrencia", "NaoPago"};
    *os << nomes[int(d)];
}
} // namespace boletos

namespace {

const QDate hoje(2025, 6, 30);

// One title of the bank's return.
struct Pago {
    QString numero; // the nosso número as the bank writes it in its return
    const char* ocorrencia;
    qint64 valor; // the slip's amount, in centavos
    qint64 pago;  // what the bank received
    QDate data, credito;
    qint64 tarifa = 0;
};

// A field of the remittance: the line (from 0), the position (from 1), the text.
struct Campo {
    int linha;
    int posicao;
    QString texto;
};

// A return of the bank and what reading and settling it gives.
struct Baixa {
    QList<Pago> pagos;
    QList<Desfecho> desfechos; // one a title of the file
    QStringList numeros;       // the slip each settled title stands for (others: null, not checked)
    QList<std::pair<int, QString>> motivos;  // a title's reason holds the text
    QList<std::pair<int, QString>> clientes; // a title's tenant or buyer
    int baixados = 0;
    Pagamento aluguel1, aluguel2, parcela;
    std::array<bool, 4> boletosPagos{};
    QStringList vinculo; // lines the Vínculo list holds
};

struct Banco {
    const char* nome;
    ContaBoleto conta;
    double primeiro; // the first slip's number
    TLayoutArquivo layout = laCNAB400;
    int numeroArquivo = 0;
    bool porConta = false; // the clerk chose the account for the range
    QString campoLivre;    // the first slip's barcode free field holds it
    int linhasRemessa = 0;
    QList<Campo> remessa;
    std::function<QStringList(const QList<Pago>&)> retorno; // the file the bank writes for the titles
    QByteArray inicioDoRetorno; // the return file's first bytes as the bank's code page has them
    Baixa semRecibos;
    std::optional<Baixa> comRecibos; // settled with receipts, each rent through the rent payment
};

QString ddmmaaaa(const QDate& d)
{
    return d.isValid() ? d.toString(u"ddMMyyyy") : QStringLiteral("00000000");
}

QString ddmmaaOuZeros(const QDate& d)
{
    return d.isValid() ? ddmmaa(d) : QStringLiteral("000000");
}

QStringList detalhes(const QList<Pago>& pagos, const std::function<QString(const Pago&)>& detalhe)
{
    QStringList l;
    for (const Pago& p : pagos)
        l << detalhe(p);
    return l;
}

// ---------------------------------------------------------------- CNAB 400

QStringList envelope400(const char* banco, const QStringList& detalhes)
{
    QStringList l{linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                              {47, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {77, QString::fromLatin1(banco)},
                              {95, QStringLiteral("140825")},
                              {101, QStringLiteral("0000001")}})};
    l << detalhes;
    l << linha(400, {{1, QStringLiteral("9201")}, {5, QString::fromLatin1(banco)}});
    return l;
}

// Bradesco: carteira 22-24, agency 25-29, account 30-36 and digit 37, nosso
// número 71-81, credit date 296-301.
QString detalhe237(const Pago& p)
{
    return linha(400, {{1, QStringLiteral("102")},
                       {4, QStringLiteral("12345678000190")},
                       {18, QStringLiteral("0000")},
                       {22, QStringLiteral("009")},
                       {25, QStringLiteral("01234")},
                       {30, QStringLiteral("0012345")},
                       {37, QStringLiteral("6")},
                       {38, QString(25, u' ')},
                       {71, p.numero},
                       {82, QStringLiteral("0")},
                       {109, QString::fromLatin1(p.ocorrencia)},
                       {111, ddmmaa(p.data)},
                       {117, QStringLiteral("0000000001")},
                       {147, QStringLiteral("100725")},
                       {153, centavos(p.valor)},
                       {176, centavos(0)},
                       {189, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(p.pago)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {296, ddmmaaOuZeros(p.credito)},
                       {319, QStringLiteral("00")},
                       {395, QStringLiteral("000002")}});
}

// Banco do Brasil, 7-digit agreement: detail type "7", agency 18-22, account
// 23-31, agreement 64-70, nosso número 71-80, occurrence date 111-116, credit
// date 176-181.
QString detalhe001(const Pago& p)
{
    return linha(400, {{1, QStringLiteral("702")},
                       {4, QStringLiteral("12345678000190")},
                       {18, QStringLiteral("1234")},
                       {22, QStringLiteral("5")},
                       {23, QStringLiteral("00012345")},
                       {31, QStringLiteral("X")},
                       {32, QStringLiteral("0000000")},
                       {39, QString(25, u' ')},
                       {64, QStringLiteral("1234567")},
                       {71, p.numero},
                       {81, QStringLiteral("00")},
                       {107, QStringLiteral("17")},
                       {109, QString::fromLatin1(p.ocorrencia)},
                       {111, ddmmaa(p.data)},
                       {117, QStringLiteral("0000000001")},
                       {147, QStringLiteral("100725")},
                       {153, centavos(p.valor)},
                       {166, QStringLiteral("001")},
                       {169, QStringLiteral("0000")},
                       {173, QStringLiteral(" ")},
                       {174, QStringLiteral("01")},
                       {176, ddmmaaOuZeros(p.credito)},
                       {182, centavos(0, 7)},
                       {189, centavos(0)},
                       {202, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(p.pago)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {293, centavos(0)},
                       {306, centavos(0)},
                       {347, QStringLiteral("ANA LOCATARIA").leftJustified(30)},
                       {395, QStringLiteral("000002")}});
}

// Sicoob: the header "COBRANÇA" with its cedilla, cooperative 1234-5 and the
// beneficiary's code 00123456-7; the detail's nosso número at 63-73 with its
// check digit at 74, the credit date at 176-181, the fee at 182-188.
QStringList retorno756(const QList<Pago>& pagos)
{
    QStringList l{linha(400, {{1, QStringLiteral("02RETORNO01COBRAN\u00C7A")},
                              {27, QStringLiteral("12345")},
                              {32, QStringLiteral("001234567")},
                              {47, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {77, QStringLiteral("756BANCOOBCED")},
                              {95, QStringLiteral("140825")},
                              {101, QStringLiteral("0000001")},
                              {395, QStringLiteral("000001")}})};
    l << detalhes(pagos, [](const Pago& p) {
        return linha(400, {{1, QStringLiteral("102")},
                           {4, QStringLiteral("12345678000190")},
                           {18, QStringLiteral("1234")},
                           {22, QStringLiteral("5")},
                           {23, QStringLiteral("00012345")},
                           {31, QStringLiteral("6")},
                           {32, QStringLiteral("000000")},
                           {63, p.numero},
                           {75, QStringLiteral("01")},
                           {81, QStringLiteral("00")},
                           {107, QStringLiteral("01")},
                           {109, QString::fromLatin1(p.ocorrencia)},
                           {111, ddmmaa(p.data)},
                           {117, QStringLiteral("0000000001")},
                           {147, QStringLiteral("100725")},
                           {153, centavos(p.valor)},
                           {166, QStringLiteral("756")},
                           {176, ddmmaaOuZeros(p.credito)},
                           {182, centavos(p.tarifa, 7)},
                           {189, centavos(0)},
                           {215, centavos(0)},
                           {228, centavos(0)},
                           {241, centavos(0)},
                           {254, centavos(p.pago)},
                           {267, centavos(0)},
                           {280, centavos(0)},
                           {395, QStringLiteral("000002")}});
    });
    l << linha(400, {{1, QStringLiteral("9")}, {395, QString::number(pagos.size() + 2).rightJustified(6, u'0')}});
    return l;
}

// ---------------------------------------------------------------- CNAB 240

// Segment U (FEBRABAN): interest 18-32, amount paid 78-92, net credit 93-107,
// occurrence date 138-145, credit date 146-153.
QString segmentoU(const char* banco, int sequencia, const Pago& p)
{
    return linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("00013")},
                       {9, QString::number(sequencia).rightJustified(5, u'0')},
                       {14, QStringLiteral("U")},
                       {16, QString::fromLatin1(p.ocorrencia)},
                       {18, centavos(p.pago > p.valor ? p.pago - p.valor : 0, 15)},
                       {33, centavos(0, 15)},
                       {48, centavos(0, 15)},
                       {63, centavos(0, 15)},
                       {78, centavos(p.pago, 15)},
                       {93, centavos(p.pago, 15)},
                       {108, centavos(0, 15)},
                       {123, centavos(0, 15)},
                       {138, ddmmaaaa(p.data)},
                       {146, ddmmaaaa(p.credito)},
                       {158, QStringLiteral("00000000")},
                       {166, centavos(0, 15)}});
}

// The bank's file and batch headers, segments T (the bank's own) and U of
// each title, the batch and file trailers with their counts.
QStringList arquivo240(const char* banco, const QString& cabecalhoArquivo, const QString& cabecalhoLote,
                       const QList<Pago>& pagos, const std::function<QString(int, const Pago&)>& segmentoT)
{
    QStringList l{cabecalhoArquivo, cabecalhoLote};
    int sequencia = 0;
    for (const Pago& p : pagos) {
        l << segmentoT(++sequencia, p);
        l << segmentoU(banco, ++sequencia, p);
    }
    const QString b = QString::fromLatin1(banco);
    l << linha(240, {{1, b + QStringLiteral("00015")}, {18, QString::number(sequencia + 2).rightJustified(6, u'0')}});
    l << linha(240, {{1, b + QStringLiteral("99999")},
                     {18, QStringLiteral("000001")},
                     {24, QString::number(sequencia + 4).rightJustified(6, u'0')}});
    return l;
}

QString sequenciaT(const char* banco, int sequencia)
{
    return QString::fromLatin1(banco) + QStringLiteral("00013") + QString::number(sequencia).rightJustified(5, u'0');
}

// Segment T at the FEBRABAN frame's positions, as Banco do Brasil and Sicoob
// write it: agency 01234-5 and account 000000012345 with its digit at 18-36,
// the nosso número at 38-57, the document at 59-73, the amount at 82-96, the
// collecting bank at 97-99.
QString segmentoTFebraban(const char* banco, int sequencia, const Pago& p, QChar digitoConta,
                          const QString& documento)
{
    return linha(240, {{1, sequenciaT(banco, sequencia)},
                       {14, QStringLiteral("T")},
                       {16, QString::fromLatin1(p.ocorrencia)},
                       {18, QStringLiteral("01234")},
                       {23, QStringLiteral("5")},
                       {24, QStringLiteral("000000012345")},
                       {36, QString(digitoConta)},
                       {38, p.numero.leftJustified(20)},
                       {58, QStringLiteral("1")},
                       {59, documento.leftJustified(15)},
                       {74, QStringLiteral("10072025")},
                       {82, centavos(p.valor, 15)},
                       {97, QString::fromLatin1(banco)},
                       {100, QStringLiteral("01234")},
                       {105, QStringLiteral("5")},
                       {106, QString(25, u' ')},
                       {131, QStringLiteral("09")},
                       {133, QStringLiteral("1")},
                       {134, QStringLiteral("000012345678909")},
                       {149, QStringLiteral("ANA LOCATARIA").leftJustified(40)},
                       {189, QStringLiteral("0000000000")},
                       {199, centavos(0, 15)},
                       {214, QString(10, u' ')}});
}

// Banco do Brasil: agency 18-23, account 24-36, nosso número 38-57 (with or
// without the agreement in front), amount 82-96.
QStringList retorno001Cnab240(const QList<Pago>& pagos)
{
    return arquivo240("001",
                      linha(240, {{1, QStringLiteral("00100000")},
                                  {18, QStringLiteral("2")},
                                  {19, QStringLiteral("12345678000190")},
                                  {33, QStringLiteral("001234567001417019  ")},
                                  {53, QStringLiteral("01234")},
                                  {58, QStringLiteral("5")},
                                  {59, QStringLiteral("000000012345")},
                                  {71, QStringLiteral("X")},
                                  {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                                  {103, QStringLiteral("BANCO DO BRASIL S.A.").leftJustified(30)},
                                  {143, QStringLiteral("2")},
                                  {144, QStringLiteral("14082025")},
                                  {152, QStringLiteral("101010")},
                                  {158, QStringLiteral("000015")},
                                  {164, QStringLiteral("030")}}),
                      linha(240, {{1, QStringLiteral("00100011")},
                                  {9, QStringLiteral("T01")},
                                  {14, QStringLiteral("030")},
                                  {18, QStringLiteral("2")},
                                  {19, QStringLiteral("012345678000190")},
                                  {184, QStringLiteral("00000015")},
                                  {192, QStringLiteral("14082025")}}),
                      pagos, [](int sequencia, const Pago& p) {
                          return segmentoTFebraban("001", sequencia, p, u'X', QStringLiteral("101"));
                      });
}

// Santander: agency 18-21 and digit 22, account 23-31 and digit 32, the
// nosso número with its check digit at 41-53, amount 78-92.
QStringList retorno033(const QList<Pago>& pagos)
{
    return arquivo240("033",
                      linha(240, {{1, QStringLiteral("03300000")},
                                  {17, QStringLiteral("2")},
                                  {18, QStringLiteral("012345678000190")},
                                  {33, QStringLiteral("1234")},
                                  {37, QStringLiteral("5")},
                                  {38, QStringLiteral("012345678")},
                                  {47, QStringLiteral("9")},
                                  {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                                  {103, QStringLiteral("BANCO SANTANDER").leftJustified(30)},
                                  {143, QStringLiteral("2")},
                                  {144, QStringLiteral("14082025")},
                                  {158, QStringLiteral("000001")}}),
                      linha(240, {{1, QStringLiteral("03300011")}, {9, QStringLiteral("T01")}}), pagos,
                      [](int sequencia, const Pago& p) {
                          return linha(240, {{1, sequenciaT("033", sequencia)},
                                             {14, QStringLiteral("T")},
                                             {16, QString::fromLatin1(p.ocorrencia)},
                                             {18, QStringLiteral("1234")},
                                             {22, QStringLiteral("5")},
                                             {23, QStringLiteral("012345678")},
                                             {32, QStringLiteral("9")},
                                             {41, p.numero},
                                             {54, QStringLiteral("5")},
                                             {55, QStringLiteral("1").leftJustified(15)},
                                             {70, QStringLiteral("10072025")},
                                             {78, centavos(p.valor, 15)},
                                             {93, QStringLiteral("033")},
                                             {96, QStringLiteral("1234")},
                                             {100, QStringLiteral("5")},
                                             {101, QString(25, u' ')},
                                             {126, QStringLiteral("00")},
                                             {128, QStringLiteral("1")},
                                             {129, QStringLiteral("000012345678909")},
                                             {144, QStringLiteral("ANA LOCATARIA").leftJustified(40)},
                                             {184, QStringLiteral("0000000000")},
                                             {194, centavos(0, 15)},
                                             {209, QString(10, u' ')}});
                      });
}

// Sicoob in CNAB 240 (the FEBRABAN frame): cooperative 01234-5 and account
// 000000012345-6 in the file header (53-71) and in segment T (18-36), the
// number, its check digit, instalment, modality and form type at 38-57 of
// segment T where the remittance registered them, amount 82-96.
QStringList retorno756Cnab240(const QList<Pago>& pagos)
{
    return arquivo240("756",
                      linha(240, {{1, QStringLiteral("75600000")},
                                  {18, QStringLiteral("2")},
                                  {19, QStringLiteral("12345678000190")},
                                  {33, QStringLiteral("00000000000000123456")},
                                  {53, QStringLiteral("01234")},
                                  {58, QStringLiteral("5")},
                                  {59, QStringLiteral("000000012345")},
                                  {71, QStringLiteral("6")},
                                  {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                                  {103, QStringLiteral("SICOOB").leftJustified(30)},
                                  {143, QStringLiteral("2")},
                                  {144, QStringLiteral("14082025")},
                                  {158, QStringLiteral("000001")}}),
                      linha(240, {{1, QStringLiteral("75600011")},
                                  {9, QStringLiteral("T01")},
                                  {184, QStringLiteral("00000001")},
                                  {192, QStringLiteral("14082025")}}),
                      pagos, [](int sequencia, const Pago& p) {
                          return segmentoTFebraban("756", sequencia, p, u'6', QStringLiteral("1"));
                      });
}

// Caixa (SIGCB): the beneficiary's code 33-47 and digit 48 and the agency in
// the file header; in segment T the number's modality at 40-41 and its
// fifteen digits at 42-56, amount 82-96.
QStringList retorno104(const QList<Pago>& pagos)
{
    return arquivo240("104",
                      linha(240, {{1, QStringLiteral("10400000")},
                                  {18, QStringLiteral("2")},
                                  {19, QStringLiteral("12345678000190")},
                                  {33, QStringLiteral("000000000123456")},
                                  {48, QStringLiteral("7")},
                                  {53, QStringLiteral("00345")},
                                  {58, QStringLiteral("1")},
                                  {59, QStringLiteral("000000098765")},
                                  {71, QStringLiteral("4")},
                                  {73, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                                  {143, QStringLiteral("2")}}),
                      linha(240, {{1, QStringLiteral("10400011")},
                                  {9, QStringLiteral("T01")},
                                  {184, QStringLiteral("00000001")},
                                  {192, QStringLiteral("14082025")}}),
                      pagos, [](int sequencia, const Pago& p) {
                          return linha(240, {{1, sequenciaT("104", sequencia)},
                                             {14, QStringLiteral("T")},
                                             {16, QString::fromLatin1(p.ocorrencia)},
                                             {40, p.numero},
                                             {59, QStringLiteral("00000000001")},
                                             {74, QStringLiteral("10072025")},
                                             {82, centavos(p.valor, 15)},
                                             {133, QStringLiteral("1")},
                                             {135, QStringLiteral("00012345678909")},
                                             {149, QStringLiteral("ANA LOCATARIA").leftJustified(40)},
                                             {199, centavos(0, 15)},
                                             {214, QStringLiteral("00")}});
                      });
}

// ---------------------------------------------------------------- the banks

const Desfecho B = Desfecho::Baixar;
const Desfecho O = Desfecho::OutraOcorrencia;

Pagamento em(int ano, int mes, int dia, double pago)
{
    return {QDate(ano, mes, dia), pago};
}

// The return the CNAB 400 rows share: the first rent paid, the second paid
// with interest (1.017,00), the instalment paid, the fourth slip's
// registration refused; the credit dates are the day after.
Baixa retornoDoMes400(const QStringList& numeros)
{
    return {.pagos = {{numeros[0], "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
                      {numeros[1], "06", 100000, 101700, QDate(2025, 8, 12), QDate(2025, 8, 13)},
                      {numeros[2], "06", 50000, 50000, QDate(2025, 7, 15), QDate(2025, 7, 16)},
                      {numeros[3], "03", 8000, 0, QDate(2025, 7, 1), QDate()}},
            .desfechos = {B, B, B, O},
            .numeros = {QStringLiteral("6001"), QStringLiteral("6002"), QStringLiteral("6003")},
            .baixados = 3,
            .aluguel1 = em(2025, 7, 10, 1000.0),
            .aluguel2 = em(2025, 8, 13, 1017.0),
            .parcela = em(2025, 7, 16, 500.0),
            .boletosPagos = {true, true, true, false}};
}

// With receipts the rents keep the amount their payment computed (the bank
// paid 1.017,00 for the second), on the bank's date; the instalment takes the
// bank's amount.
Baixa comRecibos400(const QStringList& numeros)
{
    Baixa b = retornoDoMes400(numeros);
    b.aluguel2 = em(2025, 8, 13, 1000.0);
    return b;
}

QList<Campo> camposDoDetalhe(int posicao, const QStringList& numeros)
{
    QList<Campo> c;
    for (int i = 0; i < numeros.size(); ++i)
        c.append({1 + i, posicao, numeros[i]});
    return c;
}

// Banco do Brasil in CNAB 400, agreement 1234567: the number's ten digits at
// 71-80 of the remittance, and so in the return.
Banco bancoDoBrasil400()
{
    const QStringList n{QStringLiteral("0000006001"), QStringLiteral("0000006002"), QStringLiteral("0000006003"),
                        QStringLiteral("0000006004")};
    return {.nome = "001",
            .conta = conta001(),
            .primeiro = 6001,
            .linhasRemessa = 6,
            .remessa = QList<Campo>{{0, 77, QStringLiteral("001")}} + camposDoDetalhe(71, n),
            .retorno = [](const QList<Pago>& p) { return envelope400("001", detalhes(p, detalhe001)); },
            .semRecibos = retornoDoMes400(n),
            .comRecibos = comRecibos400(n)};
}

// Bradesco, carteira 09: the number's eleven digits at 71-81.
Banco bradesco()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("237");
    c.bancoNome = QStringLiteral("Bradesco");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("0012345");
    c.codigoConta = QStringLiteral("6");
    c.codigoCedente = QStringLiteral("0012345");
    c.carteira = QStringLiteral("09");
    const QStringList n{QStringLiteral("00000006001"), QStringLiteral("00000006002"), QStringLiteral("00000006003"),
                        QStringLiteral("00000006004")};
    return {.nome = "237",
            .conta = c,
            .primeiro = 6001,
            .linhasRemessa = 6,
            .remessa = QList<Campo>{{0, 77, QStringLiteral("237")}} + camposDoDetalhe(71, n),
            .retorno = [](const QList<Pago>& p) { return envelope400("237", detalhes(p, detalhe237)); },
            .semRecibos = retornoDoMes400(n),
            .comRecibos = comRecibos400(n)};
}

// Sicredi: the bank's nine digits at 48-56, in the remittance and in the
// return: the year of the slip (25), byte 2, the sequence and Sicredi's
// module 11 over agency 1234, post 05, account 12345, year, byte and
// sequence.
Banco sicredi()
{
    const QStringList n{QStringLiteral("252060011"), QStringLiteral("252060020"), QStringLiteral("252060038"),
                        QStringLiteral("252060046")};
    return {.nome = "748",
            .conta = conta748(),
            .primeiro = 6001,
            .linhasRemessa = 6,
            .remessa = QList<Campo>{{0, 77, QStringLiteral("748")}} + camposDoDetalhe(48, n),
            .retorno =
                [](const QList<Pago>& pagos) {
                    return retorno748(detalhes(pagos, [](const Pago& p) {
                        return detalhe748(p.numero, p.ocorrencia, p.data, p.pago, p.credito);
                    }));
                },
            .semRecibos = retornoDoMes400(n)};
}

// Sicoob in its own CNAB 400: the number's eleven digits and the check digit
// at 63-74, the carteira "01" at 75-76; the digit is Sicoob's module 11 with
// weights 3, 1, 9, 7 from the left over cooperative 1234, the code 0001234567
// and the number's seven digits, 11 less the remainder (0 for 0 and 1):
// 6001 sum 181 rem 5 → 6; 6002 sum 184 rem 8 → 3; 6003 sum 187 rem 0 → 0;
// 6004 sum 190 rem 3 → 8. The bank pays the fee (2,50) and credits two days
// later.
Banco sicoob()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("756");
    c.bancoNome = QStringLiteral("Sicoob");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("12345");
    c.codigoConta = QStringLiteral("6");
    c.codigoCedente = QStringLiteral("123456");
    c.digitoCedente = QStringLiteral("7");
    c.carteira = QStringLiteral("01");
    const QStringList n{QStringLiteral("000000060016"), QStringLiteral("000000060023"), QStringLiteral("000000060030"),
                        QStringLiteral("000000060048")};
    QList<Campo> remessa{{0, 77, QStringLiteral("756BANCOOBCED     ")}, {0, 27, QStringLiteral("12345001234567")}};
    remessa += camposDoDetalhe(63, n);
    remessa += camposDoDetalhe(75, QStringList(4, QStringLiteral("01")));
    return {.nome = "756",
            .conta = c,
            .primeiro = 6001,
            .linhasRemessa = 6,
            .remessa = remessa,
            .retorno = retorno756,
            .inicioDoRetorno = QByteArray("02RETORNO01COBRAN\xC7"
                                          "A"),
            .semRecibos = {.pagos = {{n[0], "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 11), 250},
                                     {n[1], "06", 100000, 101700, QDate(2025, 8, 12), QDate(2025, 8, 14), 250},
                                     {n[2], "06", 50000, 50000, QDate(2025, 7, 15), QDate(2025, 7, 17), 250},
                                     {n[3], "03", 8000, 0, QDate(2025, 7, 1), QDate(), 0}},
                           .desfechos = {B, B, B, O},
                           .numeros = {QStringLiteral("6001"), QStringLiteral("6002"), QStringLiteral("6003")},
                           .baixados = 3,
                           // The bank's credit dates, not the occurrence dates.
                           .aluguel1 = em(2025, 7, 11, 1000.0),
                           .aluguel2 = em(2025, 8, 14, 1017.0),
                           .parcela = em(2025, 7, 17, 500.0),
                           .boletosPagos = {true, true, true, false}}};
}

// Sicoob in CNAB 240: segment P registers at 38-57 the slip's number and its
// check digit in ten digits (the digits of sicoob() above: 6001-6, 6002-3,
// 6003-0, 6004-8), instalment 01, modality 01, form type 4 and five blanks;
// the bank returns them at the same positions of segment T and settlement
// checks the digit with the account's cooperative and code.
Banco sicoob240()
{
    Banco b = sicoob();
    const QStringList n{QStringLiteral("000006001601014"), QStringLiteral("000006002301014"),
                        QStringLiteral("000006003001014"), QStringLiteral("000006004801014")};
    QList<Campo> remessa;
    for (int i = 0; i < 4; ++i)
        remessa << Campo{2 + 2 * i, 1, QStringLiteral("7560001300") + QString::number(2 * i + 1).rightJustified(3, u'0') +
                                          QStringLiteral("P")}
                << Campo{2 + 2 * i, 38, n[i] + QString(5, u' ')};
    b.nome = "756 CNAB 240";
    b.layout = laCNAB240;
    b.linhasRemessa = 12;
    b.remessa = remessa;
    b.retorno = retorno756Cnab240;
    b.inicioDoRetorno = QByteArray("75600000");
    b.semRecibos.pagos = {{n[0], "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 11)},
                          {n[1], "06", 100000, 101700, QDate(2025, 8, 12), QDate(2025, 8, 14)},
                          {n[2], "06", 50000, 50000, QDate(2025, 7, 15), QDate(2025, 7, 17)},
                          {n[3], "02", 8000, 0, QDate(2025, 7, 1), QDate()}};
    return b;
}

// Itaú in CNAB 400, file number 1: the number's eight digits at 63-70. The
// return also holds a number that is no slip of the account (4999); the
// instalment has no credit date (the occurrence date counts).
Banco itau()
{
    QList<Campo> remessa{{0, 77, QStringLiteral("341")}};
    remessa += camposDoDetalhe(63, {QStringLiteral("00004100"), QStringLiteral("00004101"),
                                    QStringLiteral("00004102"), QStringLiteral("00004103")});
    return {.nome = "341",
            .conta = conta341(),
            .primeiro = 4100,
            .numeroArquivo = 1,
            .linhasRemessa = 6,
            .remessa = remessa,
            .retorno =
                [](const QList<Pago>& pagos) {
                    return retorno341(detalhes(pagos, [](const Pago& p) {
                        return detalhe341(p.numero, p.ocorrencia, p.data, p.pago, p.credito);
                    }));
                },
            .semRecibos = {.pagos = {{QStringLiteral("4100"), "06", 100000, 100000, QDate(2025, 7, 9),
                                      QDate(2025, 7, 10)},
                                     {QStringLiteral("4101"), "06", 100000, 101235, QDate(2025, 8, 12),
                                      QDate(2025, 8, 13)},
                                     {QStringLiteral("4102"), "06", 50000, 50000, QDate(2025, 7, 15), QDate()},
                                     {QStringLiteral("4103"), "03", 8000, 0, QDate(2025, 7, 1), QDate()},
                                     {QStringLiteral("4999"), "06", 1000, 1000, QDate(2025, 7, 9),
                                      QDate(2025, 7, 10)}},
                           .desfechos = {B, B, B, O, Desfecho::NaoEncontrado},
                           .numeros = {QStringLiteral("4100"), QStringLiteral("4101"), QStringLiteral("4102")},
                           .clientes = {{0, QStringLiteral("Ana Locatária")}, {2, QStringLiteral("Bruno Comprador")}},
                           .baixados = 3,
                           // The bank's credit date (the occurrence date when it has none) and the amount it received.
                           .aluguel1 = em(2025, 7, 10, 1000.0),
                           .aluguel2 = em(2025, 8, 13, 1012.35),
                           .parcela = em(2025, 7, 15, 500.0),
                           .boletosPagos = {true, true, true, false},
                           .vinculo = {QStringLiteral("Nosso Número:4100 - baixado"),
                                       QStringLiteral("Cliente:Bruno Comprador"),
                                       QStringLiteral("Nosso Número:4999 - não encontrado: nenhum boleto da conta "
                                                      "tem este nosso número")}}};
}

// Banco do Brasil in CNAB 240, agreement of seven digits: the slips hold the
// short number, the remittance registers it as the barcode carries it, the
// agreement in front (segment P, 38-57), and the bank's return may give the
// number with the agreement in front or without: both settle the same slip,
// once.
Banco bancoDoBrasil240()
{
    return {.nome = "001 CNAB 240",
            .conta = conta001(),
            .primeiro = 101,
            .layout = laCNAB240,
            .porConta = true,
            // The barcode composes the agreement in front of the short number the counters hold.
            .campoLivre = QStringLiteral("12345670000000101"),
            .linhasRemessa = 12,
            .remessa = {{2, 14, QStringLiteral("P")},
                        {2, 38, QStringLiteral("12345670000000101   ")},
                        {11, 24, QStringLiteral("000012")}},
            .retorno = retorno001Cnab240,
            .semRecibos = {.pagos = {{QStringLiteral("12345670000000101"), "06", 100000, 100000, QDate(2025, 7, 10),
                                      QDate(2025, 7, 11)},
                                     {QStringLiteral("102"), "06", 100000, 102050, QDate(2025, 8, 12),
                                      QDate(2025, 8, 13)},
                                     {QStringLiteral("12345670000000103"), "06", 50000, 50000, QDate(2025, 7, 15),
                                      QDate(2025, 7, 16)},
                                     {QStringLiteral("12345670000000104"), "03", 8000, 0, QDate(2025, 7, 1),
                                      QDate()}},
                           .desfechos = {B, B, B, O},
                           .numeros = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")},
                           .baixados = 3,
                           .aluguel1 = em(2025, 7, 11, 1000.0),
                           .aluguel2 = em(2025, 8, 13, 1020.5),
                           .parcela = em(2025, 7, 16, 500.0),
                           .boletosPagos = {true, true, true, false}}};
}

// Santander in CNAB 240: the remittance edit puts the nosso número and its
// check digit at 45-57 of each segment P, carteira "5" at 58; the bank
// returns those 13 characters in segment T (41-53), the digit is checked and
// the rest matched. The digit is module 11 with weights 2 to 9 from the right
// over the twelve digits, 11 less the remainder (0 for 0 and 1): 5001 sum 27
// rem 5 → 6; 5002 sum 29 rem 7 → 4; 5003 sum 31 rem 9 → 2; 5004 sum 33 rem 0
// → 0. The third title of the return carries 3 instead of 2: rejected, it
// settles nothing.
Banco santander()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("033");
    c.bancoNome = QStringLiteral("Santander");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("012345678");
    c.codigoConta = QStringLiteral("9");
    c.codigoCedente = QStringLiteral("1234567");
    c.carteira = QStringLiteral("101");
    const QStringList n{QStringLiteral("0000000050016"), QStringLiteral("0000000050024"),
                        QStringLiteral("0000000050032"), QStringLiteral("0000000050040")};
    QList<Campo> remessa;
    for (int i = 0; i < 4; ++i)
        remessa << Campo{2 + 2 * i, 14, QStringLiteral("P")} << Campo{2 + 2 * i, 45, n[i]}
                << Campo{2 + 2 * i, 58, QStringLiteral("5")};
    return {.nome = "033",
            .conta = c,
            .primeiro = 5001,
            .layout = laCNAB240,
            .linhasRemessa = 12,
            .remessa = remessa,
            .retorno = retorno033,
            .semRecibos = {.pagos = {{n[0], "06", 100000, 100000, QDate(2025, 7, 10), QDate(2025, 7, 11)},
                                     {n[1], "06", 100000, 101500, QDate(2025, 8, 12), QDate(2025, 8, 13)},
                                     {QStringLiteral("0000000050033"), "06", 50000, 50000, QDate(2025, 7, 15),
                                      QDate(2025, 7, 16)}},
                           .desfechos = {B, B, Desfecho::Rejeitado},
                           .numeros = {QStringLiteral("5001"), QStringLiteral("5002")},
                           .motivos = {{2, QStringLiteral("dígito")}},
                           .baixados = 2,
                           .aluguel1 = em(2025, 7, 11, 1000.0),
                           .aluguel2 = em(2025, 8, 13, 1015.0),
                           .parcela = {},
                           .boletosPagos = {true, true, false, false}}};
}

// Caixa in CNAB 240 (SIGCB): segment P holds the number's modality "14"
// (registered, issued by the beneficiary) at 41-42 and its fifteen digits at
// 43-57; the bank returns them at 40-56 of segment T. The instalment comes
// without a credit date: the occurrence date counts.
Banco caixa()
{
    const QStringList n{QStringLiteral("14000000000007001"), QStringLiteral("14000000000007002"),
                        QStringLiteral("14000000000007003"), QStringLiteral("14000000000007004")};
    QList<Campo> remessa{{0, 1, QStringLiteral("104")}};
    for (int i = 0; i < 4; ++i)
        remessa << Campo{2 + 2 * i, 14, QStringLiteral("P")} << Campo{2 + 2 * i, 41, n[i]};
    const QStringList slips{QStringLiteral("7001"), QStringLiteral("7002"), QStringLiteral("7003")};
    return {.nome = "104",
            .conta = conta104(),
            .primeiro = 7001,
            .layout = laCNAB240,
            .linhasRemessa = 12,
            .remessa = remessa,
            .retorno = retorno104,
            .semRecibos = {.pagos = {{n[0], "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
                                     {n[1], "06", 100000, 101900, QDate(2025, 8, 12), QDate(2025, 8, 13)},
                                     {n[2], "06", 50000, 50000, QDate(2025, 7, 15), QDate()},
                                     {n[3], "02", 8000, 0, QDate(2025, 7, 1), QDate()}},
                           .desfechos = {B, B, B, O},
                           .numeros = slips,
                           .baixados = 3,
                           .aluguel1 = em(2025, 7, 10, 1000.0),
                           .aluguel2 = em(2025, 8, 13, 1019.0),
                           .parcela = em(2025, 7, 15, 500.0),
                           .boletosPagos = {true, true, true, false}},
            // With receipts: the rent keeps its own amount while the bank paid
            // 1.019,00 for the second; the instalment takes the bank's 510,00.
            .comRecibos = Baixa{.pagos = {{n[0], "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
                                          {n[1], "06", 100000, 101900, QDate(2025, 8, 12), QDate(2025, 8, 13)},
                                          {n[2], "06", 50000, 51000, QDate(2025, 7, 15), QDate()}},
                                .desfechos = {B, B, B},
                                .numeros = slips,
                                .baixados = 3,
                                .aluguel1 = em(2025, 7, 10, 1000.0),
                                .aluguel2 = em(2025, 8, 13, 1000.0),
                                .parcela = em(2025, 7, 15, 510.0),
                                .boletosPagos = {true, true, true, false}}};
}

template <typename T>
class IdaEVolta : public regrasteste::RegrasTeste<T> {
public:
    QTemporaryDir pasta;
    Mes mes;
    TitulosRemessa remetidos; // the titles of the remittance

    // Bills the month and writes the remittance of its four slips as the
    // clerk does; checks the file where the bank reads it.
    void remeter(const Banco& b)
    {
        db::Database& banco = this->banco();
        mes = faturarMes(banco, b.conta, b.primeiro);
        TTitulo titulo = tituloInicial();
        remetidos = montarTitulosRemessa(banco, b.primeiro, b.primeiro + 3, titulo, hoje,
                                         b.porConta ? std::optional<double>(mes.conta) : std::nullopt);
        TitulosRemessa& t = remetidos;
        ASSERT_EQ(t.recusa, QString());
        ASSERT_EQ(t.titulos.Count(), 4);
        if (!b.campoLivre.isEmpty()) {
            const QString campo = ProcurarBanco(b.conta.bancoNumero)->GetCampoLivreCodigoBarra(t.titulos.Titulo(0));
            EXPECT_TRUE(campo.contains(b.campoLivre)) << campo.toStdString();
        }
        OpcoesRemessa o;
        o.layout = b.layout;
        o.numeroArquivo = b.numeroArquivo;
        o.arquivo = pasta.filePath(QStringLiteral("banco.rem"));
        o.agora = QDateTime(hoje, QTime(8, 0));
        ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
        const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
        ASSERT_EQ(rem.size(), b.linhasRemessa);
        const int largura = b.layout == laCNAB400 ? 400 : 240;
        for (int i = 0; i < rem.size(); ++i) {
            EXPECT_EQ(rem[i].size(), largura) << "linha " << i + 1;
        }
        for (const Campo& c : b.remessa) {
            ASSERT_LT(c.linha, rem.size());
            EXPECT_EQ(rem[c.linha].mid(c.posicao - 1, c.texto.size()).toStdString(), c.texto.toStdString())
                << "linha " << c.linha + 1 << ", posição " << c.posicao;
        }
    }

    // Writes the bank's return of `baixa`'s titles and reads it: the file's
    // account, each title matched as the row says, nothing settled yet.
    LeituraRetorno ler(const Banco& b, const Baixa& baixa, const QString& arquivo)
    {
        db::Database& banco = this->banco();
        gravarRetorno(arquivo, b.retorno(baixa.pagos));
        if (!b.inicioDoRetorno.isEmpty()) {
            QFile f(arquivo);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.read(b.inicioDoRetorno.size()), b.inicioDoRetorno);
        }
        LeituraRetorno r = lerRetorno(banco, arquivo);
        EXPECT_TRUE(r.valido) << r.erro.toStdString();
        EXPECT_TRUE(r.conta.has_value()) << r.erro.toStdString();
        if (r.conta) {
            EXPECT_EQ(r.conta->codigo, mes.conta);
        }
        EXPECT_EQ(r.titulos.size(), baixa.desfechos.size());
        if (r.titulos.size() != baixa.desfechos.size())
            return r;
        for (int i = 0; i < r.titulos.size(); ++i) {
            EXPECT_EQ(r.titulos[i].desfecho, baixa.desfechos[i]) << "título " << i + 1;
            if (!baixa.numeros.value(i).isNull()) {
                EXPECT_EQ(r.titulos[i].nossoNumero.toStdString(), baixa.numeros[i].toStdString()) << "título " << i + 1;
            }
        }
        for (const auto& [i, motivo] : baixa.motivos) {
            EXPECT_TRUE(r.titulos[i].motivo.contains(motivo)) << r.titulos[i].motivo.toStdString();
        }
        for (const auto& [i, cliente] : baixa.clientes) {
            EXPECT_EQ(r.titulos[i].cliente.toStdString(), cliente.toStdString()) << "título " << i + 1;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(boletoPago(banco, mes.boleto[i])) << "boleto " << i + 1;
        }
        return r;
    }

    // The rents, the instalment and the slips as the settlement left them.
    void conferirBaixa(const Baixa& baixa)
    {
        db::Database& banco = this->banco();
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), baixa.aluguel1);
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel2), baixa.aluguel2);
        EXPECT_EQ(pagamentoParcela(banco, mes.parcela), baixa.parcela);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(boletoPago(banco, mes.boleto[i]), baixa.boletosPagos[i]) << "boleto " << i + 1;
        }
    }

    // Settled without receipts with the bank's dates and amounts; the same
    // file read again finds the settled titles settled and changes nothing,
    // not even a rent's amount edited since.
    void idaEVolta(const Banco& b)
    {
        SCOPED_TRACE(b.nome);
        remeter(b);
        if (this->HasFatalFailure())
            return;
        const Baixa& baixa = b.semRecibos;
        const QString arquivo = pasta.filePath(QStringLiteral("banco.ret"));
        LeituraRetorno r = ler(b, baixa, arquivo);
        if (this->HasFailure())
            return;
        const ResultadoBaixa resultado = baixarSemRecibos(*this->dm, r);
        ASSERT_TRUE(resultado.ok) << resultado.erro.toStdString();
        EXPECT_EQ(resultado.baixados, baixa.baixados);
        conferirBaixa(baixa);
        const QStringList vinculo = linhasVinculo(r);
        for (const QString& l : baixa.vinculo) {
            EXPECT_TRUE(vinculo.contains(l)) << l.toStdString() << "\n" << vinculo.join(u'\n').toStdString();
        }

        db::Database& banco = this->banco();
        banco.executar(QStringLiteral("UPDATE alugueis SET pago = ? WHERE codigo = ?"), {999.0, double(mes.aluguel1)});
        LeituraRetorno de_novo = lerRetorno(banco, arquivo);
        ASSERT_TRUE(de_novo.valido) << de_novo.erro.toStdString();
        ASSERT_EQ(de_novo.titulos.size(), baixa.desfechos.size());
        for (int i = 0; i < de_novo.titulos.size(); ++i) {
            if (baixa.desfechos[i] == Desfecho::Baixar) {
                EXPECT_EQ(de_novo.titulos[i].desfecho, Desfecho::JaBaixado) << "título " << i + 1;
            }
        }
        const ResultadoBaixa outra = baixarSemRecibos(*this->dm, de_novo);
        EXPECT_TRUE(outra.ok) << outra.erro.toStdString();
        EXPECT_EQ(outra.baixados, 0);
        EXPECT_EQ(pagamentoAluguel(banco, mes.aluguel1), (Pagamento{baixa.aluguel1.data, 999.0}));
    }

    // Settled with receipts, each rent through the rent payment (its
    // questions answered by DialogosAutomaticos: no charges, no cash entry):
    // one receipt a settled title.
    void comRecibos(const Banco& b)
    {
        SCOPED_TRACE(b.nome);
        ASSERT_TRUE(b.comRecibos.has_value());
        remeter(b);
        if (this->HasFatalFailure())
            return;
        const Baixa& baixa = *b.comRecibos;
        LeituraRetorno r = ler(b, baixa, pasta.filePath(QStringLiteral("banco.ret")));
        if (this->HasFailure())
            return;
        DialogosAutomaticos d;
        const ResultadoBaixa resultado = baixarComRecibos(*this->dm, r, {});
        ASSERT_TRUE(resultado.ok) << resultado.erro.toStdString();
        EXPECT_EQ(resultado.baixados, baixa.baixados);
        conferirBaixa(baixa);
        EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(), baixa.baixados);
    }
};
TYPED_TEST_SUITE(IdaEVolta, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta, BancoDoBrasil001Cnab400)
{
    this->idaEVolta(bancoDoBrasil400());
}

TYPED_TEST(IdaEVolta, BancoDoBrasil001Cnab240)
{
    this->idaEVolta(bancoDoBrasil240());
}

TYPED_TEST(IdaEVolta, Santander033)
{
    this->idaEVolta(santander());
}

TYPED_TEST(IdaEVolta, Caixa104)
{
    this->idaEVolta(caixa());
}

TYPED_TEST(IdaEVolta, Bradesco237)
{
    this->idaEVolta(bradesco());
}

TYPED_TEST(IdaEVolta, Itau341)
{
    this->idaEVolta(itau());
}

TYPED_TEST(IdaEVolta, Sicredi748)
{
    this->idaEVolta(sicredi());
}

TYPED_TEST(IdaEVolta, Sicoob756)
{
    this->idaEVolta(sicoob());
}

TYPED_TEST(IdaEVolta, Sicoob756Cnab240)
{
    this->idaEVolta(sicoob240());
}

TYPED_TEST(IdaEVolta, ComRecibosBancoDoBrasil001)
{
    this->comRecibos(bancoDoBrasil400());
}

TYPED_TEST(IdaEVolta, ComRecibosCaixa104)
{
    this->comRecibos(caixa());
}

TYPED_TEST(IdaEVolta, ComRecibosBradesco237)
{
    this->comRecibos(bradesco());
}

// Sicoob's number digit is checked in settlement, title by title, with the
// account's own cooperative and code: a title whose digit does not agree is
// listed as rejected with the reason and settles nothing; the rest of the file
// settles. The file itself is never refused for a digit.
TYPED_TEST(IdaEVolta, Sicoob756DigitoErradoRejeitaSoOTitulo)
{
    const Banco b = sicoob();
    db::Database& banco = this->banco();
    this->mes = faturarMes(banco, b.conta, b.primeiro);
    // 6001 (digit 6) and 6003 (digit 0) as the bank writes them; 6002 with
    // digit 4 where its digit is 3.
    const QString arquivo = this->pasta.filePath(QStringLiteral("756-digito.ret"));
    gravarRetorno(arquivo,
                  b.retorno({{QStringLiteral("000000060016"), "06", 100000, 100000, QDate(2025, 7, 9),
                              QDate(2025, 7, 11), 250},
                             {QStringLiteral("000000060024"), "06", 100000, 101700, QDate(2025, 8, 12),
                              QDate(2025, 8, 14), 250},
                             {QStringLiteral("000000060030"), "06", 50000, 50000, QDate(2025, 7, 15),
                              QDate(2025, 7, 17), 250}}));
    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_EQ(r.titulos.size(), 3);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[0].nossoNumero.toStdString(), "6001");
    EXPECT_EQ(r.titulos[1].desfecho, Desfecho::Rejeitado);
    EXPECT_EQ(r.titulos[1].motivo.toStdString(), "dígito do nosso número 6002 não confere (4 no arquivo, 3 calculado)");
    EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Baixar);
    const QStringList vinculo = linhasVinculo(r);
    EXPECT_TRUE(vinculo.contains(QStringLiteral("Nosso Número:000000060024 - rejeitado: dígito do nosso número 6002 "
                                                "não confere (4 no arquivo, 3 calculado)")))
        << vinculo.join(u'\n').toStdString();

    const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
    ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
    EXPECT_EQ(baixa.baixados, 2);
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), (Pagamento{QDate(2025, 7, 11), 1000.0}));
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[0]));
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel2), Pagamento{});
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[1]));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), (Pagamento{QDate(2025, 7, 17), 500.0}));
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[2]));

    // The digit is the account's, not the header's: a header whose
    // beneficiary code is not the account's (so every digit computed from it
    // would differ) still settles 6002 by its own digit 3.
    QStringList linhas = b.retorno({{QStringLiteral("000000060023"), "06", 100000, 101700, QDate(2025, 8, 12),
                                     QDate(2025, 8, 14), 250}});
    linhas[0].replace(31, 9, QStringLiteral("009876543"));
    const QString outro = this->pasta.filePath(QStringLiteral("756-cabecalho.ret"));
    gravarRetorno(outro, linhas);
    LeituraRetorno r2 = lerRetorno(banco, outro);
    ASSERT_TRUE(r2.valido) << r2.erro.toStdString();
    ASSERT_EQ(r2.titulos.size(), 1);
    EXPECT_EQ(r2.titulos[0].desfecho, Desfecho::Baixar) << r2.titulos[0].motivo.toStdString();
    ASSERT_TRUE(baixarSemRecibos(*this->dm, r2).ok);
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel2), (Pagamento{QDate(2025, 8, 14), 1017.0}));
}

// Sicredi's own check in settlement: a number whose check digit is not the
// account's, or that this system did not issue (byte other than 2), is listed
// as rejected and settles nothing; the rest of the file settles.
TYPED_TEST(IdaEVolta, Sicredi748DigitoDoNossoNumeroConferidoNaBaixa)
{
    const Banco b = sicredi();
    SCOPED_TRACE(b.nome);
    this->remeter(b);
    if (this->HasFatalFailure())
        return;
    // The bank's nine digits of each slip (year, byte, sequence, digit), as
    // the row's remittance has them.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TBanco748::NossoNumeroDoBanco(this->remetidos.titulos.Titulo(i)).toStdString(),
                  b.semRecibos.pagos[i].numero.toStdString());
    }
    db::Database& banco = this->banco();
    const QString arquivo = this->pasta.filePath(QStringLiteral("748d.ret"));
    // 6001 with digit 3 (its digit is 1), 6002 with byte 1, 6003 as the bank wrote it.
    gravarRetorno(arquivo,
                  b.retorno({{QStringLiteral("252060013"), "06", 100000, 100000, QDate(2025, 7, 9), QDate(2025, 7, 10)},
                             {QStringLiteral("251060020"), "06", 100000, 101700, QDate(2025, 8, 12), QDate(2025, 8, 13)},
                             {QStringLiteral("252060038"), "06", 50000, 50000, QDate(2025, 7, 15), QDate(2025, 7, 16)}}));

    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_EQ(r.titulos.size(), 3);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Rejeitado);
    EXPECT_EQ(r.titulos[0].motivo.toStdString(), "dígito do nosso número 6001 não confere (3 no arquivo, 1 calculado)");
    EXPECT_EQ(r.titulos[1].desfecho, Desfecho::Rejeitado);
    EXPECT_EQ(r.titulos[1].motivo.toStdString(), "nosso número 251060020 não foi emitido por este sistema (byte 1)");
    EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Baixar);
    const QStringList vinculo = linhasVinculo(r);
    EXPECT_TRUE(vinculo.contains(QStringLiteral("Nosso Número:252060013 - rejeitado: dígito do nosso número 6001 "
                                                "não confere (3 no arquivo, 1 calculado)")))
        << vinculo.join(u'\n').toStdString();

    const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
    ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
    EXPECT_EQ(baixa.baixados, 1);
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), Pagamento{});
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[0]));
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel2), Pagamento{});
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[1]));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), (Pagamento{QDate(2025, 7, 16), 500.0}));
}

} // namespace
