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
#include "cobranca/boletos/layout_remessa_regras.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "modelo/esquema.h"
#include "platform/db/query.h"
#include "tests/cobranca/boletos/cobranca/regras/boletos_teste.h"

#include <QtCore/QTemporaryDir>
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

struct Linha {
    const char* nome;
    Conta conta;
    Boleto boleto;
    Registro registro;
    NoCodigo codigo;
    const char16_t* impresso; // the slip's printed "Nosso Número"
    // Whether the file carries the slip's issue date (HSBC's detail writes
    // the processing date at 151-156).
    bool dataDeEmissao = true;
};

// The rows. Unless a row says otherwise: the slip's number 12345, due
// 10/03/2024, issued 09/02/2024, sent 05/03/2024.
const std::vector<Linha>& linhas()
{
    static const std::vector<Linha> l = {
        // Banco do Brasil, carteira 17, number 1001. Agreement 1234567: the
        // agreement and the number N(10), 17 digits without check digit,
        // in 38-57 of segment P (left-aligned) and 64-80 of the CNAB 400
        // detail, as at 7-23 of the free field and on the slip.
        {"001 convênio 7 CNAB240",
         {"001", "17", "1234567"},
         {1001},
         {laCNAB240, 2, {38, 57}, u"12345670000001001   ", u"12345670000001001"},
         {{{7, 23}}, false},
         u"12345670000001001"},
        {"001 convênio 7 CNAB400",
         {"001", "17", "1234567"},
         {1001},
         {laCNAB400, 1, {64, 80}, u"12345670000001001", u"12345670000001001"},
         {{{7, 23}}, false},
         u"12345670000001001"},
        // Agreement 123456: the free field's block 123456 01001 (1-11) and its
        // digit, by modulus 11 with weights 2 to 9 from the right:
        // 1*2+0+0+1*5+0+6*7+5*8+4*9+3*2+2*3+1*4 = 141, 141 mod 11 = 9,
        // 11 - 9 = 2. The slip prints "12345601001.2"; CNAB 400 registers the
        // block at 63-73 and 2 at 74, CNAB 240 the twelve digits at 38-49.
        {"001 convênio 6 CNAB240",
         {"001", "17", "123456"},
         {1001},
         {laCNAB240, 2, {38, 57}, u"123456010012        ", u"123456010012"},
         {{{1, 11}}, true},
         u"12345601001.2"},
        {"001 convênio 6 CNAB400",
         {"001", "17", "123456"},
         {1001},
         {laCNAB400, 1, {63, 74}, u"123456010012", u"123456010012"},
         {{{1, 11}}, true},
         u"12345601001.2"},
        // Agreement 1234: block 1234 0001001, digit 7 (1*2+0+0+1*5+0+0+0+4*9+
        // 3*2+2*3+1*4 = 59, 59 mod 11 = 4, 11 - 4 = 7).
        {"001 convênio 4 CNAB240",
         {"001", "17", "1234"},
         {1001},
         {laCNAB240, 2, {38, 57}, u"123400010017        ", u"123400010017"},
         {{{1, 11}}, true},
         u"12340001001.7"},
        {"001 convênio 4 CNAB400",
         {"001", "17", "1234"},
         {1001},
         {laCNAB400, 1, {63, 74}, u"123400010017", u"123400010017"},
         {{{1, 11}}, true},
         u"12340001001.7"},
        // A carteira without agreement in the number (11): the number alone,
        // N(11), and its digit (1*2+0+0+1*5 = 7, 11 - 7 = 4).
        {"001 convênio 6 carteira 11 CNAB400",
         {"001", "11", "123456"},
         {1001},
         {laCNAB400, 1, {63, 74}, u"000000010014", u"10014"},
         {{{1, 11}}, true},
         u"00000001001.4"},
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
        {"237 CNAB400",
         {"237", "09"},
         {12345},
         {laCNAB400, 1, {71, 82}, u"000000123458", u"123458"},
         {{{7, 17}}, true},
         u"09/00000012345-8"},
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
