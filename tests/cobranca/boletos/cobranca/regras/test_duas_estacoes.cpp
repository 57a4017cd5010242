// Two stations on one PostgreSQL database doing the same billing operation on
// the same rows at the same moment (two processes started together): a
// return settled without and with receipts, and a month of rents issued.
// Exactly one station's write counts for each row, the other is told, and the
// slips, rents, receipts and movements count once.
#include "tests/cobranca/boletos/cobranca/regras/estacoes.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include "platform/db/database.h"

#include <gtest/gtest.h>

using namespace boletoteste;

namespace {

constexpr int Alugueis = 30;

using SoPostgres = ::testing::Types<nivotest::Postgres>;

template <typename B>
class DuasEstacoes : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    int conta = 0;

    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        gravarEmpresa(b);
        conta = gravarConta(b, conta341());
        boletos::PagadorBoleto p = pagador();
        p.nome = QStringLiteral("Ana Locatária");
        const int ana = gravarPagador(b, p);
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco) VALUES (?, ?, ?)"),
                   {71.0, double(ana), QStringLiteral("Rua do Imóvel, 1")});
        for (int i = 0; i < Alugueis; ++i)
            b.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento) VALUES (?, ?, ?, "
                                      "?, ?)"),
                       {71.0, QStringLiteral("Julho"), 2025.0, 1000.0 + i, QDate(2025, 7, 1).addDays(i)});
    }
    // Each rent with its own slip (numbers 101 ...) and a return paying them all.
    QString faturadoEPago()
    {
        db::Database& b = this->banco();
        QStringList detalhes;
        for (int i = 0; i < Alugueis; ++i) {
            const QDate venc = QDate(2025, 7, 1).addDays(i);
            const qint64 codigo =
                b.valor(QStringLiteral("SELECT codigo FROM alugueis WHERE vencimento = ?"), {venc}).toLongLong();
            const qint64 boleto = gravarBoleto(b, conta, 1, 101 + i, 101 + i, Currency::fromReais(1000 + i), venc);
            b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = ? WHERE codigo = ?"),
                       {double(boleto), QString::number(101 + i), double(codigo)});
            detalhes << detalhe341(QString::number(101 + i), "06", venc, (1000 + i) * 100, venc);
        }
        const QString arquivo = pasta.filePath(QStringLiteral("itau.ret"));
        gravarRetorno(arquivo, retorno341(detalhes));
        return arquivo;
    }
    qint64 contar(const QString& sql) { return this->banco().valor(sql).toLongLong(); }
    void conferirBaixa(const QList<QMap<QString, QString>>& r)
    {
        ASSERT_EQ(r.size(), 2);
        int baixados = 0;
        for (const auto& e : r) {
            EXPECT_EQ(e.value(QStringLiteral("baixados")).toInt() + e.value(QStringLiteral("jaBaixados")).toInt(),
                      Alugueis);
            baixados += e.value(QStringLiteral("baixados")).toInt();
        }
        EXPECT_EQ(baixados, Alugueis);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE pago = TRUE")), Alugueis);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE dt_pagamento IS NOT NULL")), Alugueis);
    }
};
TYPED_TEST_SUITE(DuasEstacoes, SoPostgres, regrasteste::NomesBackends);

TYPED_TEST(DuasEstacoes, BaixaSemRecibos)
{
    const QString arquivo = this->faturadoEPago();
    this->conferirBaixa(rodarDuasEstacoes(this->amb->pastaPrograma(), {QStringLiteral("semRecibos"), arquivo, 0}));
    // Each rent got the bank's amount once.
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE pago <> pagar")), 0);
}

TYPED_TEST(DuasEstacoes, BaixaComRecibos)
{
    const QString arquivo = this->faturadoEPago();
    this->conferirBaixa(rodarDuasEstacoes(this->amb->pastaPrograma(), {QStringLiteral("comRecibos"), arquivo, 0}));
    // One payment each: one receipt and one payment movement row per rent,
    // and one row recording that the bank settled its slip.
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), Alugueis);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM movimentosaluguel WHERE operacao = 'Pagamento'")),
              Alugueis);
    EXPECT_EQ(
        this->contar(QStringLiteral("SELECT COUNT(*) FROM movimentosaluguel WHERE operacao = 'Retorno do Banco'")),
        Alugueis);
}

TYPED_TEST(DuasEstacoes, EmissaoDoMesmoMes)
{
    const auto r = rodarDuasEstacoes(this->amb->pastaPrograma(), {QStringLiteral("emitir"), "2025-07", this->conta});
    ASSERT_EQ(r.size(), 2);
    int emitidos = 0;
    for (const auto& e : r) {
        // Every rent is either billed by this station or found billed by the other.
        EXPECT_EQ(e.value(QStringLiteral("emitidos")).toInt() + e.value(QStringLiteral("outraEstacao")).toInt() +
                      e.value(QStringLiteral("jaEmitidos")).toInt(),
                  Alugueis);
        EXPECT_EQ(e.value(QStringLiteral("naoEmitidos")).toInt(), 0);
        emitidos += e.value(QStringLiteral("emitidos")).toInt();
    }
    EXPECT_EQ(emitidos, Alugueis);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM boletos")), Alugueis);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(DISTINCT boleto) FROM alugueis")), Alugueis);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM boletos b WHERE NOT EXISTS (SELECT 1 FROM alugueis a "
                                          "WHERE a.boleto = b.codigo)")),
              0);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(DISTINCT nossonumero) FROM boletos")), Alugueis);
}

TYPED_TEST(DuasEstacoes, BoletoPagoNoMesmoBoleto)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Principal")});
    const int caixa = b.valor(QStringLiteral("SELECT MAX(codigo) FROM caixas")).toInt();
    const qint64 aluguel = b.valor(QStringLiteral("SELECT MIN(codigo) FROM alugueis")).toLongLong();
    const qint64 boleto = gravarBoleto(b, this->conta, 1, 900, 77, Currency::fromReais(1000), QDate(2025, 7, 1));
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = ? WHERE codigo = ?"),
               {double(boleto), QStringLiteral("900"), double(aluguel)});
    const auto r =
        rodarDuasEstacoes(this->amb->pastaPrograma(), {QStringLiteral("boletoPago"), QString::number(boleto), caixa});
    ASSERT_EQ(r.size(), 2);
    // One station paid it and posted the money; the other was told the slip was paid.
    EXPECT_EQ(r[0].value(QStringLiteral("pago")).toInt() + r[1].value(QStringLiteral("pago")).toInt(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("jaPagoAviso")).toInt() + r[1].value(QStringLiteral("jaPagoAviso")).toInt(), 1);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM caixa")), 1);
    EXPECT_EQ(this->contar(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE dt_pagamento IS NOT NULL")), 1);
}

} // namespace
