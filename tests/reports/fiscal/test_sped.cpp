// The SPED EFD-Contribuições export on the stored tables, on both backends:
// the worked example of a lot's instalments, the revenue of block M, the
// version differences, the company's municipality, the warnings, and a reader
// that takes the whole file apart and checks every count it carries against
// the lines actually written.
#include "reports/dimob/texto_fiscal.h"
#include "reports/sped/sped_escritor.h"
#include "reports/sped/sped_regras.h"
#include "tests/reports/fiscal/banco_fiscal.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

namespace {

using namespace fiscalteste;
using namespace sped;

// A register read back: its name and fields (without the outer bars).
struct Reg {
    QString nome;
    QStringList campos;
};

QList<Reg> ler(const QStringList& linhas)
{
    QList<Reg> r;
    for (const QString& l : linhas) {
        EXPECT_TRUE(l.startsWith(u'|') && l.endsWith(u'|')) << l.toStdString();
        QStringList partes = l.mid(1, l.size() - 2).split(u'|');
        const QString nome = partes.takeFirst();
        r.append({nome, partes});
    }
    return r;
}

QList<Reg> doTipo(const QList<Reg>& regs, const char* nome)
{
    QList<Reg> r;
    for (const Reg& g : regs)
        if (g.nome == QLatin1String(nome))
            r << g;
    return r;
}

// The blocks of a file in the order its lines carry them.
QStringList blocosDoArquivo(const QList<Reg>& regs)
{
    QStringList ordem;
    for (const Reg& g : regs)
        if (ordem.isEmpty() || ordem.last() != QString(g.nome.at(0)))
            ordem << QString(g.nome.at(0));
    return ordem;
}

// Every count the file carries, against the lines it holds; the blocks those
// of the version (0 A C D F M 1 9 for "002"; I and P too from "003"), each
// once.
void conferirContagens(const QStringList& linhas, const QString& codVer = QStringLiteral("006"))
{
    const QList<Reg> regs = ler(linhas);
    ASSERT_FALSE(regs.isEmpty());
    QHash<QString, int> porTipo;
    QHash<QChar, int> porBloco;
    QStringList ordemBlocos;
    for (const Reg& g : regs) {
        ++porTipo[g.nome];
        ++porBloco[g.nome.at(0)];
        if (ordemBlocos.isEmpty() || ordemBlocos.last() != QString(g.nome.at(0)))
            ordemBlocos << QString(g.nome.at(0));
    }
    const bool comIeP = codVer != QLatin1String("002");
    const QStringList esperados = comIeP ? QStringList{"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"}
                                         : QStringList{"0", "A", "C", "D", "F", "M", "1", "9"};
    EXPECT_EQ(ordemBlocos, esperados);
    // Each block opens with x001 and closes with x990 holding its lines.
    for (const QString& b : ordemBlocos) {
        SCOPED_TRACE(b.toStdString());
        const auto fecho = doTipo(regs, (b + QStringLiteral("990")).toLatin1().constData());
        ASSERT_EQ(fecho.size(), 1);
        ASSERT_EQ(fecho[0].campos.size(), 1);
        EXPECT_EQ(fecho[0].campos[0].toInt(), porBloco.value(b.at(0)));
        EXPECT_EQ(porTipo.value(b + QStringLiteral("001")), 1);
    }
    EXPECT_EQ(regs.first().nome, "0000");
    // 9900: one per kind of register, each with its count.
    const auto r9900 = doTipo(regs, "9900");
    EXPECT_EQ(r9900.size(), porTipo.size());
    QHash<QString, int> declarados;
    for (const Reg& g : r9900) {
        ASSERT_EQ(g.campos.size(), 2);
        EXPECT_FALSE(declarados.contains(g.campos[0])) << "9900 repetido " << g.campos[0].toStdString();
        declarados[g.campos[0]] = g.campos[1].toInt();
    }
    EXPECT_EQ(declarados, porTipo);
    EXPECT_EQ(regs.last().nome, "9999");
    EXPECT_EQ(regs.last().campos, QStringList{QString::number(linhas.size())});
}

Parametros parametros()
{
    Parametros p;
    p.de = QDate(2025, 3, 1);
    p.ate = QDate(2025, 3, 31);
    p.concordo = true;
    p.contador = {QStringLiteral("Maria Contadora"),
                  QStringLiteral("12345678901"),
                  QStringLiteral("SP-123456"),
                  QString(),
                  QStringLiteral("Rua B"),
                  QStringLiteral("10"),
                  QString(),
                  QStringLiteral("Centro"),
                  QStringLiteral("01001000"),
                  QStringLiteral("3550308")};
    return p;
}

template <typename B>
class Sped : public BancoFiscal<B> {
protected:
    void SetUp() override
    {
        BancoFiscal<B>::SetUp();
        if (!this->banco)
            return;
        auto& b = *this->banco;
        b.empresa(QStringLiteral("Imobiliária Modelo"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("SP"),
                  QStringLiteral("SAO PAULO"));
        b.municipioIbge(QStringLiteral("São Paulo"), QStringLiteral("3550308"));
        b.municipioIbge(QStringLiteral("Bom Jesus"), QStringLiteral("4302303"));
        b.loteamento(1, QStringLiteral("Jardim das Flores"));
        b.pessoa(7, QStringLiteral("123.456.789-01"), QStringLiteral("Comprador"));
    }
    // A lot of 10 instalments of 1.000,00 due monthly from November 2024:
    // 4 due (and paid) before March 2025, 2 due and paid in March, the rest open.
    void loteDoExemplo(double lote, qint64 cliente = 7)
    {
        auto& b = *this->banco;
        Banco::Lote l;
        l.lote = lote;
        l.cliente = cliente;
        b.lote(l);
        for (int i = 0; i < 4; ++i)
            b.parcela(1, QStringLiteral("A"), lote, QDate(2024, 11, 5).addMonths(i), reais("1.000,00"),
                      reais("1.000,00"), QDate(2024, 11, 5).addMonths(i));
        b.parcela(1, QStringLiteral("A"), lote, QDate(2025, 3, 5), reais("1.000,00"), reais("1.000,00"),
                  QDate(2025, 3, 6));
        b.parcela(1, QStringLiteral("A"), lote, QDate(2025, 3, 20), reais("1.000,00"), reais("1.000,00"),
                  QDate(2025, 3, 19));
        for (int i = 0; i < 4; ++i)
            b.parcela(1, QStringLiteral("A"), lote, QDate(2025, 4, 5).addMonths(i), reais("1.000,00"));
    }
};
TYPED_TEST_SUITE(Sped, Backends, NomesBackends);

TYPED_TEST(Sped, ExemploDoLoteEmParcelas)
{
    this->loteDoExemplo(1);
    const Resultado r = gerar(this->banco->db(), parametros());
    ASSERT_TRUE(r.impedimento.isEmpty()) << r.impedimento.toStdString();
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(u'\n').toStdString();
    conferirContagens(r.linhas);
    const QList<Reg> regs = ler(r.linhas);
    const auto f200 = doTipo(regs, "F200");
    ASSERT_EQ(f200.size(), 1);
    // A lot of a subdivision: UNID_IMOB "02", described by its lot and block.
    const QStringList esperado = {"05",
                                  "02",
                                  "Jardim das Flores",
                                  QStringLiteral("Lote 1 da quadra A"),
                                  "",
                                  "12345678901",
                                  "06032025",
                                  "10000,00",
                                  "4000,00",
                                  "2000,00",
                                  "01",
                                  "0,00",
                                  "0,6500",
                                  "0,00",
                                  "01",
                                  "0,00",
                                  "3,0000",
                                  "0,00",
                                  "60,00",
                                  "4",
                                  ""};
    EXPECT_EQ(f200[0].campos, esperado);
    EXPECT_EQ(r.receita, reais("2.000,00"));
    EXPECT_EQ(r.operacoes, 1);

    const auto r0000 = doTipo(regs, "0000");
    ASSERT_EQ(r0000.size(), 1);
    EXPECT_EQ(r0000[0].campos,
              (QStringList{"006", "0", "", "", "01032025", "31032025", QStringLiteral("Imobiliária Modelo"),
                           "12345678000190", "SP", "3550308", "", "00", "4"}));
    EXPECT_EQ(doTipo(regs, "0140")[0].campos, (QStringList{"1", QStringLiteral("Imobiliária Modelo"), "12345678000190",
                                                           "SP", "123456789", "3550308", "", ""}));
    EXPECT_EQ(doTipo(regs, "0100")[0].campos,
              (QStringList{"Maria Contadora", "12345678901", "SP-123456", "", "01001000", "Rua B", "10", "", "Centro",
                           "", "", "", "3550308"}));
    EXPECT_EQ(doTipo(regs, "F010")[0].campos, QStringList{"12345678000190"});
    for (const char* vazio : {"A001", "C001", "D001", "1001"})
        EXPECT_EQ(doTipo(regs, vazio)[0].campos, QStringList{"1"}) << vazio;
}

TYPED_TEST(Sped, ReceitaDosLotesNoBlocoM)
{
    auto& b = *this->banco;
    for (double lote : {1.0, 2.0, 3.0}) {
        Banco::Lote l;
        l.lote = lote;
        l.cliente = 7;
        b.lote(l);
    }
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 3, 10), reais("300,00"), reais("300,00"), QDate(2025, 3, 10));
    b.parcela(1, QStringLiteral("A"), 2, QDate(2025, 3, 11), reais("700,00"), reais("700,00"), QDate(2025, 3, 11));
    // Only unpaid instalments in the period: no operation, no revenue.
    b.parcela(1, QStringLiteral("A"), 3, QDate(2025, 3, 12), reais("900,00"));
    const Resultado r = gerar(b.db(), parametros());
    conferirContagens(r.linhas);
    const QList<Reg> regs = ler(r.linhas);
    EXPECT_EQ(doTipo(regs, "F200").size(), 2);
    const auto m210 = doTipo(regs, "M210");
    const auto m610 = doTipo(regs, "M610");
    ASSERT_EQ(m210.size(), 1);
    ASSERT_EQ(m610.size(), 1);
    // A period of 2025 (version 006): the base's three adjustment fields
    // after VL_BC_CONT.
    EXPECT_EQ(m210[0].campos, (QStringList{"54", "1000,00", "0,00", "0,00", "0,00", "0,00", "0,6500", "0,000", "0,0000",
                                           "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(m610[0].campos, (QStringList{"54", "1000,00", "0,00", "0,00", "0,00", "0,00", "3,0000", "0,000", "0,0000",
                                           "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(doTipo(regs, "M200")[0].campos, QStringList(12, QStringLiteral("0,00")));
    EXPECT_EQ(doTipo(regs, "M600")[0].campos, QStringList(12, QStringLiteral("0,00")));
}

// The version comes from the period, by the Guia Prático's table, and the
// file carries that version's registers: 0110 with IND_REG_CUM from "003",
// blocks I and P from "003", M210/M610 with the base's adjustments from
// "005" (January 2019).
TYPED_TEST(Sped, VersaoDoLeiautePeloPeriodo)
{
    struct Caso {
        QDate de, ate;
        const char* codVer;
        QStringList r0110;
        int camposM210; // after the register's name
    };
    const QStringList sem{"2", "", "1"};
    const QStringList com{"2", "", "1", "1"};
    const Caso casos[] = {
        {QDate(2011, 1, 1), QDate(2011, 1, 31), "002", sem, 12},
        {QDate(2012, 6, 1), QDate(2012, 6, 30), "002", sem, 12},
        {QDate(2012, 7, 1), QDate(2012, 7, 31), "003", com, 12},
        {QDate(2018, 5, 1), QDate(2018, 5, 31), "003", com, 12},
        {QDate(2018, 6, 1), QDate(2018, 6, 30), "004", com, 12},
        {QDate(2018, 12, 1), QDate(2018, 12, 31), "004", com, 12},
        {QDate(2019, 1, 1), QDate(2019, 1, 31), "005", com, 15},
        {QDate(2019, 12, 1), QDate(2019, 12, 31), "005", com, 15},
        {QDate(2020, 1, 1), QDate(2020, 1, 31), "006", com, 15},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), "006", com, 15},
    };
    auto& b = *this->banco;
    Banco::Lote l;
    l.cliente = 7;
    b.lote(l);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de.toString(Qt::ISODate).toStdString());
        // One instalment received in the period, so F200 and M carry revenue.
        b.parcela(1, QStringLiteral("A"), 1, c.de, reais("100,00"), reais("100,00"), c.de.addDays(2));
        Parametros p = parametros();
        p.de = c.de;
        p.ate = c.ate;
        ASSERT_TRUE(validar(p).isEmpty()) << validar(p).toStdString();
        EXPECT_EQ(versaoDoPeriodo(c.de, c.ate), QLatin1String(c.codVer));
        const Resultado r = gerar(b.db(), p);
        ASSERT_TRUE(r.impedimento.isEmpty()) << r.impedimento.toStdString();
        conferirContagens(r.linhas, QLatin1String(c.codVer));
        const QList<Reg> regs = ler(r.linhas);
        EXPECT_EQ(doTipo(regs, "0000")[0].campos[0], c.codVer);
        EXPECT_EQ(doTipo(regs, "0000")[0].campos.size(), 13);
        EXPECT_EQ(doTipo(regs, "0110")[0].campos, c.r0110);
        EXPECT_EQ(doTipo(regs, "0100")[0].campos.size(), 13);
        EXPECT_EQ(doTipo(regs, "0140")[0].campos.size(), 8);
        ASSERT_EQ(doTipo(regs, "F200").size(), 1);
        EXPECT_EQ(doTipo(regs, "F200")[0].campos.size(), 21);
        EXPECT_EQ(doTipo(regs, "M200")[0].campos.size(), 12);
        EXPECT_EQ(doTipo(regs, "M600")[0].campos.size(), 12);
        for (const char* reg : {"M210", "M610"}) {
            const auto m = doTipo(regs, reg);
            ASSERT_EQ(m.size(), 1) << reg;
            ASSERT_EQ(m[0].campos.size(), c.camposM210) << reg;
            EXPECT_EQ(m[0].campos[1], "100,00") << reg; // VL_REC_BRT
            // The rate after the base (and its adjustments, when the version has them).
            EXPECT_EQ(m[0].campos[c.camposM210 == 15 ? 6 : 3],
                      QLatin1String(QByteArray(reg) == "M210" ? "0,6500" : "3,0000"))
                << reg;
        }
        // The block list read back from the file is the version's, every block
        // opened even without data ("1": none).
        QStringList esperados;
        for (QChar bloco : blocos(QLatin1String(c.codVer)))
            esperados << QString(bloco);
        EXPECT_EQ(blocosDoArquivo(regs), esperados);
        for (const QString& bl : esperados) {
            if (bl == QLatin1String("9"))
                continue;
            const auto abertura = doTipo(regs, (bl + QStringLiteral("001")).toLatin1().constData());
            ASSERT_EQ(abertura.size(), 1) << bl.toStdString();
            const bool comDados = bl == QLatin1String("0") || bl == QLatin1String("F") || bl == QLatin1String("M");
            EXPECT_EQ(abertura[0].campos, QStringList{comDados ? "0" : "1"}) << bl.toStdString();
        }
        b.db().executar(QStringLiteral("DELETE FROM parcelamento"));
    }
    for (const char* outra : {"001", "007", ""})
        EXPECT_TRUE(blocos(QLatin1String(outra)).isEmpty()) << outra;
}

TYPED_TEST(Sped, ReceitaPelaDataDoRecebimento)
{
    auto& b = *this->banco;
    Banco::Lote l;
    l.cliente = 7;
    b.lote(l);
    // Due in February, received in March: March's revenue, and the operation's date.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 2, 10), reais("1.000,00"), reais("1.000,00"), QDate(2025, 3, 4));
    // Due in March, received in April: not March's.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 3, 10), reais("1.000,00"), reais("1.000,00"), QDate(2025, 4, 2));
    // Due in March, received in March after the late one.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 3, 1), reais("500,00"), reais("500,00"), QDate(2025, 3, 20));
    // Received before March (due later, paid in advance): accumulated.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 5, 10), reais("700,00"), reais("700,00"), QDate(2025, 2, 28));
    // Due in March, marked paid with no payment date: told, not counted.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 3, 25), reais("300,00"), reais("300,00"));
    const Resultado r = gerar(b.db(), parametros());
    conferirContagens(r.linhas);
    const auto f200 = doTipo(ler(r.linhas), "F200");
    ASSERT_EQ(f200.size(), 1);
    EXPECT_EQ(f200[0].campos[6], "04032025");  // DT_OPER: the first received in March
    EXPECT_EQ(f200[0].campos[7], "3500,00");   // VL_TOT_VEND
    EXPECT_EQ(f200[0].campos[8], "700,00");    // VL_REC_ACUM: received before March
    EXPECT_EQ(f200[0].campos[9], "1500,00");   // VL_TOT_REC: received in March
    EXPECT_EQ(r.receita, reais("1.500,00"));
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].startsWith(QStringLiteral("Loteamento 1 Lote 1 Quadra 'A'"))) << r.avisos[0].toStdString();
    EXPECT_TRUE(r.avisos[0].contains(QStringLiteral("25/03/2025"))) << r.avisos[0].toStdString();

    // The same lot with only that undated instalment in the period: no
    // operation, and still told.
    b.db().executar(QStringLiteral("DELETE FROM parcelamento WHERE dt_pagamento IS NOT NULL"));
    const Resultado so = gerar(b.db(), parametros());
    EXPECT_TRUE(doTipo(ler(so.linhas), "F200").isEmpty());
    EXPECT_EQ(so.avisos.size(), 1);
}

TYPED_TEST(Sped, TodoTextoEmCaracteresSimples)
{
    auto& b = *this->banco;
    b.empresa(QStringLiteral("Imobiliária “Modelo” – Filial"), QStringLiteral("12.345.678/0001-90"),
              QStringLiteral("SP"), QStringLiteral("SAO PAULO"));
    b.loteamento(2, QStringLiteral("Jardim D’Ávila … €"));
    Banco::Lote l;
    l.loteamento = 2;
    l.cliente = 7;
    b.lote(l);
    b.parcela(2, QStringLiteral("A"), 1, QDate(2025, 3, 10), reais("100,00"), reais("100,00"), QDate(2025, 3, 10));
    Parametros p = parametros();
    p.contador.nome = QStringLiteral("José “Zé” Conceição\u0007");
    p.contador.complemento = QStringLiteral("Sala 1 — fundos\u0085");
    const Resultado r = gerar(b.db(), p);
    conferirContagens(r.linhas);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("sped.txt"));
    ASSERT_TRUE(fiscal::gravarArquivo(arquivo, r.linhas).isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        const auto c = static_cast<unsigned char>(bytes[k]);
        const bool fimDeLinha = (c == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') ||
                                (c == '\n' && k > 0 && bytes[k - 1] == '\r');
        // Latin-1 as the validator reads it: no control codes (0x00-0x1F,
        // 0x7F-0x9F), no non-breaking space.
        EXPECT_TRUE((c >= 0x20 && c <= 0x7E) || c >= 0xA1 || fimDeLinha) << "byte " << int(c) << " na posição " << k;
    }
    const QList<Reg> regs = ler(r.linhas);
    EXPECT_EQ(doTipo(regs, "0000")[0].campos[6], QStringLiteral("Imobiliária \"Modelo\" - Filial"));
    EXPECT_EQ(doTipo(regs, "0100")[0].campos[0], QStringLiteral("José \"Zé\" Conceição"));
    EXPECT_EQ(doTipo(regs, "0100")[0].campos[7], QStringLiteral("Sala 1 - fundos"));
    EXPECT_EQ(doTipo(regs, "F200")[0].campos[2], QStringLiteral("Jardim D'Ávila . E"));
}

TYPED_TEST(Sped, SeparadorDigitadoNaoQuebraOArquivo)
{
    this->loteDoExemplo(1);
    Parametros p = parametros();
    p.contador.nome = QStringLiteral("Silva | Contadores\r\nAssociados");
    p.contador.bairro = QStringLiteral("Centro|Sul");
    const Resultado r = gerar(this->banco->db(), p);
    conferirContagens(r.linhas);
    const auto r0100 = doTipo(ler(r.linhas), "0100");
    ASSERT_EQ(r0100.size(), 1);
    ASSERT_EQ(r0100[0].campos.size(), 13);
    EXPECT_EQ(r0100[0].campos[0], "Silva / Contadores  Associados");
    EXPECT_EQ(r0100[0].campos[8], "Centro/Sul");
}

TYPED_TEST(Sped, CidadeDaEmpresaDesconhecidaParaAExportacao)
{
    this->banco->empresa(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("SP"), QStringLiteral("Atlântida"));
    const Resultado r = gerar(this->banco->db(), parametros());
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_TRUE(r.impedimento.contains(QStringLiteral("\"Atlântida\""))) << r.impedimento.toStdString();
}

TYPED_TEST(Sped, ListaDoIbgeInstaladaQuandoFalta)
{
    auto& b = *this->banco;
    b.db().executar(QStringLiteral("DELETE FROM municipios_ibge"));
    b.empresa(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("SP"), QStringLiteral("Santa Bárbara d'Oeste"));
    const Resultado r = gerar(b.db(), parametros());
    ASSERT_TRUE(r.impedimento.isEmpty()) << r.impedimento.toStdString();
    EXPECT_EQ(doTipo(ler(r.linhas), "0000")[0].campos[9], "3545803");
    EXPECT_EQ(b.contar(QStringLiteral("Municipios_ibge")), 5570);
}

TYPED_TEST(Sped, DadosInconsistentesListadosEEscritos)
{
    auto& b = *this->banco;
    this->loteDoExemplo(1, 99); // a buyer who is not in Clientes
    // A lot whose instalments sum nothing to sell (total zero), paid in the period.
    Banco::Lote l;
    l.lote = 2;
    l.cliente = 7;
    b.lote(l);
    b.parcela(1, QStringLiteral("A"), 2, QDate(2025, 3, 10), Currency(), reais("50,00"), QDate(2025, 3, 10));
    // A lot without block is not considered.
    Banco::Lote semQuadra;
    semQuadra.quadra = QString();
    semQuadra.lote = 3;
    b.lote(semQuadra);
    b.parcela(1, QString(), 3, QDate(2025, 3, 10), reais("10,00"), reais("10,00"), QDate(2025, 3, 10));

    const Resultado r = gerar(b.db(), parametros());
    conferirContagens(r.linhas);
    const auto f200 = doTipo(ler(r.linhas), "F200");
    ASSERT_EQ(f200.size(), 2);
    EXPECT_EQ(f200[0].campos[5], "");      // no buyer document
    EXPECT_EQ(f200[1].campos[18], "0,00"); // total zero: percentage 0,00
    ASSERT_EQ(r.avisos.size(), 2);
    EXPECT_EQ(r.avisos[0], "ERRO! Inconsistência de dados do cliente no Loteamento 1 Lote 1 Quadra 'A'");
    EXPECT_TRUE(r.avisos[1].startsWith(QStringLiteral("Loteamento 1 Lote 2 Quadra 'A'"))) << r.avisos[1].toStdString();
    EXPECT_EQ(r.receita, reais("2.050,00"));
}

TEST(SpedEntradas, MensagensDeValidacao)
{
    EXPECT_TRUE(validar(parametros()).isEmpty());
    Parametros p = parametros();
    p.concordo = false;
    EXPECT_EQ(validar(p), kConcorde);
    // No version before 2011; a period may not cross from one version into the next.
    p = parametros();
    p.de = QDate(2010, 12, 1);
    p.ate = QDate(2010, 12, 31);
    EXPECT_TRUE(validar(p).startsWith(QStringLiteral("O período começa antes de 01/01/2011"))) << validar(p).toStdString();
    p = parametros();
    p.de = QDate(2019, 12, 15);
    p.ate = QDate(2020, 1, 14);
    EXPECT_EQ(validar(p), QStringLiteral("O período passa da versão 005 do leiaute para a versão 006, que vale a partir "
                                         "de 01/01/2020. Gere um arquivo para cada parte do período."));
    EXPECT_TRUE(versaoDoPeriodo(p.de, p.ate).isEmpty());
    p = parametros();
    p.contador.municipio = QStringLiteral("35503");
    EXPECT_TRUE(validar(p).contains(QStringLiteral("7 dígitos")));
    p = parametros();
    p.ate = QDate(2025, 1, 1);
    EXPECT_FALSE(validar(p).isEmpty());
    // The accountant's CPF and CRC identify the signer in 0100: required.
    struct Caso {
        QString cpf, crc;
        const char* mensagem;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("SP-1"), "Informe o CPF do contador"},
        {QStringLiteral("1234567890"), QStringLiteral("SP-1"), "Informe o CPF do contador"},
        {QStringLiteral("123.456.789-0x"), QStringLiteral("SP-1"), "Informe o CPF do contador"},
        {QStringLiteral("123.456.789-01"), QStringLiteral("  "), "Informe o CRC do contador"},
        {QStringLiteral("123.456.789-01"), QStringLiteral("SP-1"), ""},
    };
    for (const Caso& c : casos) {
        p = parametros();
        p.contador.cpf = c.cpf;
        p.contador.crc = c.crc;
        if (*c.mensagem)
            EXPECT_TRUE(validar(p).startsWith(QString::fromUtf8(c.mensagem)))
                << c.cpf.toStdString() << ": " << validar(p).toStdString();
        else
            EXPECT_TRUE(validar(p).isEmpty()) << validar(p).toStdString();
    }
}

TEST(SpedFormatos, ValoresAliquotasEDatas)
{
    EXPECT_EQ(valor(Currency::fromCentavos(123456)), "1234,56");
    EXPECT_EQ(valor(Currency()), "0,00");
    EXPECT_EQ(valor(Currency::fromRaw(5)), "0,00");
    EXPECT_EQ(valor(Currency::fromRaw(50)), "0,01");
    EXPECT_EQ(aliquota(Currency::fromRaw(6500)), "0,6500");
    EXPECT_EQ(aliquota(Currency::fromReais(3)), "3,0000");
    EXPECT_EQ(quantidade(Currency()), "0,000");
    EXPECT_EQ(data(QDate(2025, 3, 1)), "01032025");
    EXPECT_EQ(data(QDate()), "");
}

TEST(SpedEscritor, ContagensDeUmArquivoPequeno)
{
    Escritor e;
    e.registro(QStringLiteral("0000"), {QStringLiteral("a")});
    e.registro(QStringLiteral("0001"), {QStringLiteral("0")});
    e.fecharBloco(u'0');
    const QStringList l = e.terminar();
    EXPECT_EQ(l, (QStringList{"|0000|a|", "|0001|0|", "|0990|3|", "|9001|0|", "|9900|0000|1|", "|9900|0001|1|",
                              "|9900|0990|1|", "|9900|9001|1|", "|9900|9900|7|", "|9900|9990|1|", "|9900|9999|1|",
                              "|9990|10|", "|9999|13|"}));
}

} // namespace
