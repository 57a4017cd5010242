// The SPED EFD-Contribuições export on the stored tables, on both backends:
// the worked example of a lot's instalments, the revenue of block M, the
// version differences, the company's municipality, the warnings, and a reader
// that takes the whole file apart and checks every count it carries against
// the lines actually written.
#include "reports/sped/sped_escritor.h"
#include "reports/sped/sped_regras.h"
#include "tests/reports/fiscal/banco_fiscal.h"

#include <QtCore/QHash>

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

// Every count the file carries, against the lines it holds.
void conferirContagens(const QStringList& linhas)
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
    EXPECT_EQ(ordemBlocos, (QStringList{"0", "A", "C", "D", "F", "M", "1", "9"}));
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

Parametros parametros(const QString& layout = QStringLiteral("100"))
{
    Parametros p;
    p.de = QDate(2025, 3, 1);
    p.ate = QDate(2025, 3, 31);
    p.layout = layout;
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
    const QStringList esperado = {"05",
                                  "04",
                                  "Jardim das Flores",
                                  QStringLiteral("Incorporação"),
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
              (QStringList{"001", "0", "", "", "01032025", "31032025", QStringLiteral("Imobiliária Modelo"),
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
    EXPECT_EQ(m210[0].campos, (QStringList{"54", "1000,00", "0,00", "0,6500", "0,000", "0,0000", "0,00", "0,00", "0,00",
                                           "0,00", "0,00", "0,00"}));
    EXPECT_EQ(m610[0].campos, (QStringList{"54", "1000,00", "0,00", "3,0000", "0,000", "0,0000", "0,00", "0,00", "0,00",
                                           "0,00", "0,00", "0,00"}));
    EXPECT_EQ(doTipo(regs, "M200")[0].campos, QStringList(12, QStringLiteral("0,00")));
    EXPECT_EQ(doTipo(regs, "M600")[0].campos, QStringList(12, QStringLiteral("0,00")));
}

TYPED_TEST(Sped, VersoesDoLeiaute)
{
    struct Caso {
        const char* layout;
        const char* codVer;
        QStringList r0110;
    };
    const Caso casos[] = {
        {"100", "001", {"2", "1", "1"}},
        {"101", "002", {"2", "", "1"}},
        {"200", "002", {"2", "", "1"}},
        {"201", "003", {"2", "", "1", "1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        const Resultado r = gerar(this->banco->db(), parametros(QString::fromLatin1(c.layout)));
        conferirContagens(r.linhas);
        const QList<Reg> regs = ler(r.linhas);
        EXPECT_EQ(doTipo(regs, "0000")[0].campos[0], c.codVer);
        EXPECT_EQ(doTipo(regs, "0110")[0].campos, c.r0110);
    }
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
    p = parametros();
    p.layout = QStringLiteral("300");
    EXPECT_FALSE(validar(p).isEmpty());
    p = parametros();
    p.contador.municipio = QStringLiteral("35503");
    EXPECT_TRUE(validar(p).contains(QStringLiteral("7 dígitos")));
    p = parametros();
    p.ate = QDate(2025, 1, 1);
    EXPECT_FALSE(validar(p).isEmpty());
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
