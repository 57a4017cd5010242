// The number a remittance registers is the number its slip prints and its bar
// code carries, through the billing as the clerk uses it: the bank account as
// stored in Cfgboleto, the slip as saved in Boletos, the billing form's title
// (tituloInicial) filled for the slip page, and the billing's remittance path
// (montarTitulosRemessa, gravarRemessa with its edits) writing the file. One
// row a bank and layout; Banco do Brasil with agreements of 4, 6 and 7 digits
// in both layouts, and a Sicredi slip issued in December and sent in January.
//
// Each row gives, written by hand from the bank's layout, the text the file
// must hold at the bank's positions, the number it is (without the zero
// fill), where the barcode's free field carries it, and the printed "Nosso
// Número". The file's issue date (151-156 of a CNAB 400 detail, 110-117 of a
// CNAB 240 segment P) is the slip's, not the day the file is written.
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/relogio.h"
#include "cobranca/boletos/layout_remessa_regras.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "modelo/esquema.h"
#include "platform/db/query.h"
#include "tests/cobranca/boletos/cobranca/regras/boletos_teste.h"

#include <QtCore/QTemporaryDir>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace boletos;

namespace {

// A run of positions, both included, counted from 1.
struct Trecho {
    int ini;
    int fim;
};

const QDate vencimento2024(2024, 3, 10);
const QDate envio2024(2024, 3, 5);

// The bank account as the account screen stores it; empty texts take the
// usual agency 0123-4, account 98765-0 and beneficiary code 4567-8.
struct Conta {
    const char* banco;
    const char* carteira;
    const char* convenio = ""; // Banco do Brasil's agreement, as typed
    const char* codigo = "";
    const char* agencia = "";
};

// The slip as saved (issued 30 days before it is due) and the day its
// remittance is written.
struct Boleto {
    double nossoNumero;
    QDate vencimento = vencimento2024;
    QDate envio = envio2024;
};

// The remittance's line (0 = header), the positions the bank registers the
// number at, the text they must hold, and the number that text is without
// the zero fill (with the check digit when the bank registers it).
struct Registro {
    TLayoutArquivo layout;
    int linha;
    Trecho posicoes;
    const char16_t* texto;
    const char16_t* numero;
};

// Where the barcode's free field carries the number, in the number's order,
// and whether it leaves out the check digit registered after the number.
struct NoCodigo {
    std::vector<Trecho> trechos;
    bool semDigito;
};

// A text the file holds at a line (0 = header) and positions.
struct Posicao {
    int linha;
    Trecho trecho;
    QString texto;
};

// The carteira as each part of the slip and of the file declares it: the
// slip's "Carteira" box, the barcode's free field and the file's positions
// (details and headers, with Banco do Brasil's variation).
struct Declarada {
    QString impressa;  // empty: not checked
    Trecho campoLivre; // {0, 0}: not checked
    QString noCampoLivre;
    std::vector<Posicao> arquivo;
};

struct Linha {
    std::string nome;
    Conta conta;
    Boleto boleto;
    Registro registro;
    NoCodigo codigo;
    const char16_t* impresso; // the slip's printed "Nosso Número"
    // Whether the file carries the slip's issue date (HSBC's detail writes
    // the processing date at 151-156).
    bool dataDeEmissao = true;
    Declarada carteira = {};
};

// Banco do Brasil's carteira 17 as clerks type it, alone or with its
// variation after each separator, and the variation the files must declare
// ("019" when none is typed).
struct CarteiraDigitada {
    const char* texto;
    const char16_t* variacao;
};
constexpr CarteiraDigitada carteiras001[] = {
    {"17", u"019"},     {"17/019", u"019"}, {"17-019", u"019"},
    {"17 019", u"019"}, {"17019", u"019"},  {" 17 / 027 ", u"027"},
};

// Where Banco do Brasil's files declare the carteira and its variation: the
// CNAB 240 headers at 46-47/48-50 (file) and 47-48/49-51 (batch), after the
// agreement N(9) and "0014"; the CNAB 400 detail at 107-108, the variation at
// 92-94 in a detail of type 7 (agreement of 7 digits) and 86-88 in one of
// type 1.
std::vector<Posicao> carteira001NoArquivo(TLayoutArquivo layout, bool convenio7, const QString& variacao)
{
    if (layout == laCNAB240)
        return {{0, {46, 47}, QStringLiteral("17")},
                {0, {48, 50}, variacao},
                {1, {47, 48}, QStringLiteral("17")},
                {1, {49, 51}, variacao}};
    return {{1, {107, 108}, QStringLiteral("17")}, {1, convenio7 ? Trecho{92, 94} : Trecho{86, 88}, variacao}};
}

// Banco do Brasil, carteira 17 however typed, number 1001, in both layouts.
// Agreement 1234567: the agreement and the number N(10), 17 digits without
// check digit, in 38-57 of segment P (left-aligned) and 64-80 of the CNAB
// 400 detail, as at 7-23 of the free field and on the slip. Agreement 123456:
// the free field's block 123456 01001 (1-11) and its digit, by modulus 11
// with weights 2 to 9 from the right: 1*2+0+0+1*5+0+6*7+5*8+4*9+3*2+2*3+1*4 =
// 141, 141 mod 11 = 9, 11 - 9 = 2. The slip prints "12345601001.2"; CNAB 400
// registers the block at 63-73 and 2 at 74, CNAB 240 the twelve digits at
// 38-49. Agreement 1234: block 1234 0001001, digit 7 (1*2+0+0+1*5+0+0+0+4*9+
// 3*2+2*3+1*4 = 59, 59 mod 11 = 4, 11 - 4 = 7). The carteira is "17" on the
// slip and at 24-25 of the free field.
void linhas001(std::vector<Linha>& l)
{
    struct Caso {
        const char* convenio;
        TLayoutArquivo layout;
        Trecho posicoes;
        const char16_t* texto;
        const char16_t* numero;
        NoCodigo codigo;
        const char16_t* impresso;
    };
    const Caso casos[] = {
        {"1234567",
         laCNAB240,
         {38, 57},
         u"12345670000001001   ",
         u"12345670000001001",
         {{{7, 23}}, false},
         u"12345670000001001"},
        {"1234567",
         laCNAB400,
         {64, 80},
         u"12345670000001001",
         u"12345670000001001",
         {{{7, 23}}, false},
         u"12345670000001001"},
        {"123456", laCNAB240, {38, 57}, u"123456010012        ", u"123456010012", {{{1, 11}}, true}, u"12345601001.2"},
        {"123456", laCNAB400, {63, 74}, u"123456010012", u"123456010012", {{{1, 11}}, true}, u"12345601001.2"},
        {"1234", laCNAB240, {38, 57}, u"123400010017        ", u"123400010017", {{{1, 11}}, true}, u"12340001001.7"},
        {"1234", laCNAB400, {63, 74}, u"123400010017", u"123400010017", {{{1, 11}}, true}, u"12340001001.7"},
    };
    for (const CarteiraDigitada& c : carteiras001) {
        for (const Caso& k : casos) {
            const bool convenio7 = std::strlen(k.convenio) == 7;
            Linha linha{std::string("001 convênio ") + std::to_string(std::strlen(k.convenio)) + " carteira \"" +
                            c.texto + "\" " + (k.layout == laCNAB240 ? "CNAB240" : "CNAB400"),
                        {"001", c.texto, k.convenio},
                        {1001},
                        {k.layout, k.layout == laCNAB240 ? 2 : 1, k.posicoes, k.texto, k.numero},
                        k.codigo,
                        k.impresso};
            linha.carteira = {QStringLiteral("17"),
                              {24, 25},
                              QStringLiteral("17"),
                              carteira001NoArquivo(k.layout, convenio7, QString::fromUtf16(c.variacao))};
            l.push_back(std::move(linha));
        }
    }
}

// The rows. Unless a row says otherwise: the slip's number 12345, due
// 10/03/2024, issued 09/02/2024, sent 05/03/2024.
const std::vector<Linha>& linhas()
{
    static const std::vector<Linha> l = [] {
        std::vector<Linha> l;
        linhas001(l);
        std::vector<Linha> outras = {
            // A carteira without agreement in the number (11): the number alone,
            // N(11), and its digit (1*2+0+0+1*5 = 7, 11 - 7 = 4).
            {"001 convênio 6 carteira 11 CNAB400",
             {"001", "11", "123456"},
             {1001},
             {laCNAB400, 1, {63, 74}, u"000000010014", u"10014"},
             {{{1, 11}}, true},
             u"00000001001.4",
             true,
             {QStringLiteral("11"), {24, 25}, QStringLiteral("11"), {{1, {107, 108}, QStringLiteral("11")}}}},
            {"001 convênio 6 carteira 11/019 CNAB400",
             {"001", "11/019", "123456"},
             {1001},
             {laCNAB400, 1, {63, 74}, u"000000010014", u"10014"},
             {{{1, 11}}, true},
             u"00000001001.4",
             true,
             {QStringLiteral("11"),
              {24, 25},
              QStringLiteral("11"),
              {{1, {107, 108}, QStringLiteral("11")}, {1, {86, 88}, QStringLiteral("019")}}}},
            // Santander (033) CNAB 240: the engine writes the number alone at 45-57
            // and the billing's edit appends its digit (1234567: 7*2+6*3+5*4+4*5+
            // 3*6+2*7+1*8 = 112, 112 mod 11 = 2, 11 - 2 = 9), as the free field
            // carries them at 9-21.
            {"033 CNAB240",
             {"033", "101"},
             {1234567},
             {laCNAB240, 2, {45, 57}, u"0000012345679", u"12345679"},
             {{{9, 21}}, false},
             u"000001234567-9"},
            // BVA (044) and Bradesco (237): N(11) at 71-81 and the digit at 82.
            {"044 CNAB400",
             {"044", "09"},
             {12345},
             {laCNAB400, 1, {71, 82}, u"000000123458", u"123458"},
             {{{7, 17}}, true},
             u"09/00000012345-8"},
            // Bradesco's carteira as a number however many zeros go in front: 09
            // in the digit, on the slip and at 5-6 of the free field, 009 at
            // 22-24 of the detail.
            {"237 CNAB400",
             {"237", "09"},
             {12345},
             {laCNAB400, 1, {71, 82}, u"000000123458", u"123458"},
             {{{7, 17}}, true},
             u"09/00000012345-8",
             true,
             {QStringLiteral("009"), {5, 6}, QStringLiteral("09"), {{1, {22, 24}, QStringLiteral("009")}}}},
            {"237 carteira 9 CNAB400",
             {"237", "9"},
             {12345},
             {laCNAB400, 1, {71, 82}, u"000000123458", u"123458"},
             {{{7, 17}}, true},
             u"09/00000012345-8",
             true,
             {QStringLiteral("009"), {5, 6}, QStringLiteral("09"), {{1, {22, 24}, QStringLiteral("009")}}}},
            {"237 carteira 009 CNAB400",
             {"237", "009"},
             {12345},
             {laCNAB400, 1, {71, 82}, u"000000123458", u"123458"},
             {{{7, 17}}, true},
             u"09/00000012345-8",
             true,
             {QStringLiteral("009"), {5, 6}, QStringLiteral("09"), {{1, {22, 24}, QStringLiteral("009")}}}},
            // Caixa (104) SIGCB, beneficiary 123456-7: the modality 14 and the
            // fifteen digits at 41-57 of segment P and 57-73 of the CNAB 400
            // detail; the free field carries them in three runs with the
            // modality's two digits between them (11 and 15).
            {"104 CNAB240",
             {"104", "01", "", "123456"},
             {12345},
             {laCNAB240, 2, {41, 57}, u"14000000000012345", u"14000000000012345"},
             {{{11, 11}, {15, 15}, {8, 10}, {12, 14}, {16, 24}}, false},
             u"14/000000000012345-0"},
            {"104 CNAB400",
             {"104", "01", "", "123456"},
             {12345},
             {laCNAB400, 1, {57, 73}, u"14000000000012345", u"14000000000012345"},
             {{{11, 11}, {15, 15}, {8, 10}, {12, 14}, {16, 24}}, false},
             u"14/000000000012345-0"},
            // Banco Real (275) and its successor's code (356): N(7) at 65-71.
            {"275 CNAB400",
             {"275", "3"},
             {12345},
             {laCNAB400, 1, {65, 71}, u"0012345", u"12345"},
             {{{13, 25}}, false},
             u"000000000012345-2"},
            {"356 CNAB400",
             {"356", "3"},
             {12345},
             {laCNAB400, 1, {65, 71}, u"0012345", u"12345"},
             {{{13, 25}}, false},
             u"0012345"},
            // Itaú (341), agency 0057, account 12345-6, code 12345-6: N(8) at 63-70.
            {"341 CNAB400",
             {"341", "109", "", "12345", "0057"},
             {12345},
             {laCNAB400, 1, {63, 70}, u"00012345", u"12345"},
             {{{4, 11}}, false},
             u"109/00012345-3"},
            // HSBC (399): the number N(10) at 63-72 and its digit d1 at 73.
            {"399 CNAB400",
             {"399", "1"},
             {12345},
             {laCNAB400, 1, {63, 73}, u"00000123455", u"123455"},
             {{{8, 20}}, true},
             u"0000000012345542",
             false},
            // Unibanco (409): N(11) at 63-73.
            {"409 CNAB400",
             {"409", "5"},
             {12345},
             {laCNAB400, 1, {63, 73}, u"00000012345", u"12345"},
             {{{11, 24}}, false},
             u"000000000012345-5"},
            // Sicredi (748), code 678, number 123: the year of the slip's issue
            // (24), byte 2, the sequence and its digit at 48-56, as at 3-11 of the
            // free field.
            {"748 CNAB400",
             {"748", "", "", "678"},
             {123},
             {laCNAB400, 1, {48, 56}, u"242001235", u"242001235"},
             {{{3, 11}}, false},
             u"24/200123-5"},
            // A Sicredi slip issued 20/12/2025 (due 19/01/2026) and sent on
            // 05/01/2026 registers the year of its issue, 25, and the digit of
            // 0123 04 98765 25 2 01001 (weights 2 to 9 from the right: 1*2+0+0+
            // 1*5+0+2*7+5*8+2*9+5*2+6*3+7*4+8*5+9*6+4*7+0+3*9+2*2+1*3+0 = 291,
            // 291 mod 11 = 5, 11 - 5 = 6), the number its slip printed in December.
            {"748 emitido em dezembro, enviado em janeiro",
             {"748", "", "", "678"},
             {1001, QDate(2026, 1, 19), QDate(2026, 1, 5)},
             {laCNAB400, 1, {48, 56}, u"252010016", u"252010016"},
             {{{3, 11}}, false},
             u"25/201001-6"},
            // Sicoob (756): N(9) and its digit 7 at 38-47 of segment P, N(11) and
            // the digit at 63-74 of the CNAB 400 detail; N(7) and the digit at
            // 15-22 of the free field.
            {"756 CNAB240",
             {"756", "01"},
             {12345},
             {laCNAB240, 2, {38, 47}, u"0000123457", u"123457"},
             {{{15, 22}}, false},
             u"0012345-7"},
            {"756 CNAB400",
             {"756", "01"},
             {12345},
             {laCNAB400, 1, {63, 74}, u"000000123457", u"123457"},
             {{{15, 22}}, false},
             u"0012345-7"},
        };
        for (Linha& o : outras)
            l.push_back(std::move(o));
        return l;
    }();
    return l;
}

QString trecho(const QString& linha, Trecho t)
{
    return linha.mid(t.ini - 1, t.fim - t.ini + 1);
}

QString semZeros(QString s)
{
    s = s.trimmed();
    while (s.size() > 1 && s.front() == u'0')
        s.remove(0, 1);
    return s;
}

QString semSeparadores(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

// The account of a row as the account screen stores it.
ContaBoleto contaDaLinha(const Linha& l)
{
    ContaBoleto c = boletoteste::conta341();
    c.bancoNumero = QString::fromLatin1(l.conta.banco);
    c.bancoNome = QStringLiteral("Banco %1").arg(c.bancoNumero);
    c.carteira = QString::fromLatin1(l.conta.carteira);
    c.convenio = QString::fromLatin1(l.conta.convenio);
    c.agencia = *l.conta.agencia ? QString::fromLatin1(l.conta.agencia) : QStringLiteral("0123");
    c.codigoAgencia = QStringLiteral("4");
    c.codigoCedente = *l.conta.codigo ? QString::fromLatin1(l.conta.codigo) : QStringLiteral("4567");
    c.digitoCedente = QStringLiteral("8");
    c.conta = QStringLiteral("98765");
    c.codigoConta = QStringLiteral("0");
    if (c.bancoNumero == u"341") {
        c.conta = QStringLiteral("12345");
        c.codigoConta = QStringLiteral("6");
        c.digitoCedente = QStringLiteral("6");
    } else if (c.bancoNumero == u"104") {
        c.digitoCedente = QStringLiteral("7");
    }
    return c;
}

template <typename B>
class NumeroRegistradoCobranca : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        boletoteste::gravarEmpresa(this->banco());
    }

    // The slip of Nossonumero `numero` as the billing form reads it.
    LinhaBoleto boletoSalvo(double numero)
    {
        db::Query q(this->banco(), QStringLiteral("SELECT * FROM boletos WHERE nossonumero = ?"));
        if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(campos::Boletos::TABELA)))
            q.setTipos(*def);
        q.addBindValue(numero);
        q.open();
        EXPECT_FALSE(q.eof());
        return linhaBoleto(q);
    }

    void conferir(const Linha& l, int indice)
    {
        db::Database& banco = this->banco();
        const ContaBoleto conta = contaDaLinha(l);
        const int codigoConta = boletoteste::gravarConta(banco, conta);
        const int sacado = boletoteste::gravarPagador(banco, boletoteste::pagador());
        // Each row's slip in a range of its own.
        const double numeroNaFaixa = l.boleto.nossoNumero;
        banco.executar(QStringLiteral("DELETE FROM boletos"));
        boletoteste::gravarBoleto(banco, codigoConta, sacado, numeroNaFaixa, 70 + indice,
                                  Currency::fromCentavos(123458), l.boleto.vencimento);
        const LinhaBoleto salvo = boletoSalvo(numeroNaFaixa);
        ASSERT_EQ(salvo.data, l.boleto.vencimento.addDays(-30));

        // The slip page, as "Visualizar" fills it, on the day the slip is issued.
        TTitulo titulo = tituloInicial();
        ASSERT_EQ(preencherTitulo(titulo, banco, salvo, salvo.data).toStdString(), "");
        TLayoutBoleto pagina;
        PreencherLayout(titulo, pagina);
        const QString impresso = pagina.txtNossoNumero3;
        EXPECT_EQ(impresso.toStdString(), QString::fromUtf16(l.impresso).toStdString());
        EXPECT_EQ(pagina.txtNossoNumero2.toStdString(), impresso.toStdString());
        const QString numero = QString::fromUtf16(l.registro.numero);
        EXPECT_TRUE(semSeparadores(impresso).contains(numero)) << impresso.toStdString();
        const QString codigo = pagina.imgCodigoBarra.Codigo;
        ASSERT_EQ(codigo.size(), 44);
        const QString campoLivre = codigo.mid(19);
        if (!l.carteira.impressa.isEmpty()) {
            EXPECT_EQ(pagina.txtCarteira3.toStdString(), l.carteira.impressa.toStdString());
        }
        if (l.carteira.campoLivre.ini > 0) {
            EXPECT_EQ(trecho(campoLivre, l.carteira.campoLivre).toStdString(), l.carteira.noCampoLivre.toStdString())
                << "campo livre " << campoLivre.toStdString();
        }
        QString noCodigo;
        for (const Trecho& p : l.codigo.trechos)
            noCodigo += trecho(campoLivre, p);
        EXPECT_EQ(semZeros(noCodigo).toStdString(), (l.codigo.semDigito ? numero.chopped(1) : numero).toStdString())
            << "campo livre " << campoLivre.toStdString();

        // The remittance, as "Gerar Remessa" writes it, on the day it is sent.
        TTitulo daRemessa = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, numeroNaFaixa, numeroNaFaixa, daRemessa, l.boleto.envio);
        ASSERT_EQ(t.recusa.toStdString(), "");
        ASSERT_TRUE(t.deixados.isEmpty()) << t.deixados.first().motivo.toStdString();
        ASSERT_EQ(t.titulos.Count(), 1);
        OpcoesRemessa o;
        o.layout = l.registro.layout;
        o.numeroArquivo = 42;
        o.arquivo = pasta.filePath(QStringLiteral("remessa%1.rem").arg(indice));
        o.agora = QDateTime(l.boleto.envio, QTime(10, 20, 30));
        ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o).toStdString(), "");
        const QStringList arquivo = cnab::LerLinhasArquivo(o.arquivo);
        ASSERT_LT(l.registro.linha, arquivo.size());
        const QString registro = arquivo[l.registro.linha];
        const QString registrado = trecho(registro, l.registro.posicoes);
        EXPECT_EQ(registrado.toStdString(), QString::fromUtf16(l.registro.texto).toStdString());
        EXPECT_EQ(semZeros(registrado).toStdString(), numero.toStdString());

        // The carteira (and its variation) the file declares.
        for (const Posicao& p : l.carteira.arquivo) {
            ASSERT_LT(p.linha, arquivo.size());
            EXPECT_EQ(trecho(arquivo[p.linha], p.trecho).toStdString(), p.texto.toStdString())
                << "linha " << p.linha << ", " << p.trecho.ini << "-" << p.trecho.fim;
        }

        // The file's issue date is the slip's.
        if (l.dataDeEmissao) {
            if (l.registro.layout == laCNAB400)
                EXPECT_EQ(trecho(registro, {151, 156}).toStdString(), salvo.data.toString(u"ddMMyy").toStdString());
            else
                EXPECT_EQ(trecho(registro, {110, 117}).toStdString(), salvo.data.toString(u"ddMMyyyy").toStdString());
        }
    }
};
TYPED_TEST_SUITE(NumeroRegistradoCobranca, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(NumeroRegistradoCobranca, BoletoCodigoDeBarrasERemessaTrazemOMesmoNumero)
{
    int indice = 0;
    for (const Linha& l : linhas()) {
        SCOPED_TRACE(l.nome);
        try {
            this->conferir(l, indice++);
        } catch (const ErroBoleto& e) {
            ADD_FAILURE() << "recusado: " << e.mensagem().toStdString();
        }
    }
}

// A carteira the bank's rules cannot read is no carteira at all: the slip
// is not made (the reason names the text, the bank and what it takes) and
// the remittance leaves the slip out with the same reason, instead of the slip
// reading one part of it and the files another. Once the account holds a
// carteira the bank reads, the same slip prints and is sent.
TYPED_TEST(NumeroRegistradoCobranca, CarteiraQueOBancoNaoLeRecusaOBoletoEARemessa)
{
    struct Caso {
        const char* banco;
        const char* carteira;
        const char* lida; // what the clerk types next
        const char16_t* oQueOBancoLe;
    };
    const Caso casos[] = {
        {"001", "17/19", "17/019", u"os 3 da variação"},
        {"001", "17/0190", "17/019", u"os 3 da variação"},
        {"001", "7", "17", u"os 2 algarismos da carteira"},
        {"001", "17/019/1", "17 019", u"os 2 algarismos da carteira"},
        {"001", "CARTEIRA 17", "17019", u"os 2 algarismos da carteira"},
        {"237", "09/019", "09", u"até 2 algarismos (por exemplo 09)"},
        {"237", "109", "9", u"até 2 algarismos"},
        {"044", "9-1", "09", u"até 2 algarismos"},
        {"341", "109/5", "109", u"até 3 algarismos (por exemplo 109)"},
        {"033", "10", "101", u"com 3 algarismos (por exemplo 101)"},
        {"756", "12", "1", u"até 1 algarismo (por exemplo 1)"},
        {"104", "1/01", "01", u"até 2 letras ou algarismos"},
        {"409", "51", "5", u"até 1 letra ou algarismo"},
        {"275", "3A", "3", u"até 1 letra ou algarismo"},
    };
    db::Database& banco = this->banco();
    const int sacado = boletoteste::gravarPagador(banco, boletoteste::pagador());
    int indice = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " \"" + c.carteira + "\"");
        Linha l{"", {c.banco, c.carteira, "123456", c.banco == std::string("104") ? "123456" : ""}, {12345}};
        const ContaBoleto conta = contaDaLinha(l);
        const int codigoConta = boletoteste::gravarConta(banco, conta);
        const double numero = 5000 + indice;
        boletoteste::gravarBoleto(banco, codigoConta, sacado, numero, 90 + indice, Currency::fromCentavos(50000),
                                  vencimento2024);
        const LinhaBoleto salvo = this->boletoSalvo(numero);
        const QString motivo = QStringLiteral("A carteira \"%1\" não pode ser lida pelo banco %2")
                                   .arg(QString::fromLatin1(c.carteira), QString::fromLatin1(c.banco));

        TTitulo titulo = tituloInicial();
        const QString falta = preencherTitulo(titulo, banco, salvo, salvo.data);
        EXPECT_TRUE(falta.startsWith(motivo)) << falta.toStdString();
        EXPECT_TRUE(falta.contains(QString::fromUtf16(c.oQueOBancoLe))) << falta.toStdString();

        TTitulo daRemessa = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, numero, numero, daRemessa, envio2024);
        EXPECT_EQ(t.recusa.toStdString(), "Nenhum boleto da faixa pôde ser incluído no arquivo remessa.");
        ASSERT_EQ(t.deixados.size(), 1);
        EXPECT_EQ(t.deixados.front().motivo.toStdString(), falta.toStdString());

        // The clerk types the carteira the bank reads: the same slip is made
        // and sent.
        banco.executar(QStringLiteral("UPDATE cfgboleto SET carteira = ? WHERE codigo = ?"),
                       {QString::fromLatin1(c.lida), codigoConta});
        TTitulo corrigido = tituloInicial();
        EXPECT_EQ(preencherTitulo(corrigido, banco, salvo, salvo.data).toStdString(), "");
        TLayoutBoleto pagina;
        PreencherLayout(corrigido, pagina);
        EXPECT_EQ(pagina.imgCodigoBarra.Codigo.size(), 44);
        TTitulo enviado = tituloInicial();
        const TitulosRemessa depois = montarTitulosRemessa(banco, numero, numero, enviado, envio2024);
        EXPECT_EQ(depois.recusa.toStdString(), "");
        EXPECT_EQ(depois.titulos.Count(), 1);
        ++indice;
    }
}

// A Sicredi slip an older version saved without an issue date, printed on
// 20/12/2025, sent on 05/01/2026 and printed again on 06/01/2026: its first
// print dates it, so every page and the file carry one year and one number,
// "25/201001-6" and 252010016 (the digit as in the December row above). The
// other customer's undated slip beside it is not dated by that print.
TYPED_TEST(NumeroRegistradoCobranca, BoletoSemDataDeEmissaoTemUmSoNumeroEmQualquerDia)
{
    db::Database& banco = this->banco();
    const Linha sicredi{"", {"748", "", "", "678"}, {1001}};
    const int codigoConta = boletoteste::gravarConta(banco, contaDaLinha(sicredi));
    const int sacado = boletoteste::gravarPagador(banco, boletoteste::pagador());
    PagadorBoleto outro = boletoteste::pagador();
    outro.nome = QStringLiteral("Bruno Lima");
    const int outroSacado = boletoteste::gravarPagador(banco, outro);
    const qint64 codigo = boletoteste::gravarBoleto(banco, codigoConta, sacado, 1001, 71,
                                                    Currency::fromCentavos(123458), QDate(2026, 1, 19));
    const qint64 doOutro = boletoteste::gravarBoleto(banco, codigoConta, outroSacado, 1002, 72,
                                                     Currency::fromCentavos(50000), QDate(2026, 1, 19));
    // As an older version left them.
    banco.executar(QStringLiteral("UPDATE boletos SET data = NULL"));
    auto dataGravada = [&](qint64 c) {
        return banco.valor(QStringLiteral("SELECT data FROM boletos WHERE codigo = ?"), {c});
    };

    auto imprimir = [&](const QDate& dia) {
        const relogio::Fixo relogio(QDateTime(dia, QTime(9, 30)));
        TTitulo titulo = tituloInicial();
        EXPECT_EQ(preencherTitulo(titulo, banco, this->boletoSalvo(1001), dia).toStdString(), "");
        TLayoutBoleto pagina;
        PreencherLayout(titulo, pagina);
        EXPECT_EQ(pagina.txtDataDocumento3.toStdString(), "20/12/2025");
        return pagina.txtNossoNumero3;
    };
    EXPECT_EQ(imprimir(QDate(2025, 12, 20)).toStdString(), "25/201001-6");
    EXPECT_EQ(QDate::fromString(dataGravada(codigo).toString().left(10), Qt::ISODate), QDate(2025, 12, 20));
    EXPECT_TRUE(dataGravada(doOutro).isNull());

    {
        const QDate envio(2026, 1, 5);
        const relogio::Fixo relogio(QDateTime(envio, QTime(16, 0)));
        TTitulo daRemessa = tituloInicial();
        TitulosRemessa t = montarTitulosRemessa(banco, 1001, 1001, daRemessa, envio);
        ASSERT_EQ(t.recusa.toStdString(), "");
        ASSERT_EQ(t.titulos.Count(), 1);
        OpcoesRemessa o;
        o.layout = laCNAB400;
        o.numeroArquivo = 7;
        o.arquivo = this->pasta.filePath(QStringLiteral("sicredi.rem"));
        o.agora = QDateTime(envio, QTime(16, 0));
        ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o).toStdString(), "");
        const QStringList arquivo = cnab::LerLinhasArquivo(o.arquivo);
        ASSERT_GE(arquivo.size(), 3);
        EXPECT_EQ(trecho(arquivo[1], {48, 56}).toStdString(), "252010016");
        EXPECT_EQ(trecho(arquivo[1], {151, 156}).toStdString(), "201225");
    }
    EXPECT_EQ(imprimir(QDate(2026, 1, 6)).toStdString(), "25/201001-6");

    // The other slip, sent first on 05/01/2026, takes that day as its issue
    // date.
    const QDate envio(2026, 1, 5);
    TTitulo daRemessa = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 1002, 1002, daRemessa, envio);
    ASSERT_EQ(t.titulos.Count(), 1);
    EXPECT_EQ(t.titulos.Titulo(0).DataDocumento, envio);
    EXPECT_EQ(QDate::fromString(dataGravada(doOutro).toString().left(10), Qt::ISODate), envio);
}

// Every bank and layout the billing offers a remittance in has its row.
TEST(NumeroRegistradoCobrancaTabela, CadaBancoELayoutTemSuaLinha)
{
    for (const char* banco : {"001", "033", "044", "104", "237", "275", "341", "356", "399", "409", "748", "756"}) {
        for (const QString& layout : layoutsDoBanco(QString::fromLatin1(banco))) {
            bool tem = false;
            for (const Linha& l : linhas())
                tem = tem || (QLatin1String(l.conta.banco) == QLatin1String(banco) &&
                              (l.registro.layout == laCNAB400) == (layout == u"CNAB400"));
            EXPECT_TRUE(tem) << banco << " " << layout.toStdString();
        }
    }
}

} // namespace
