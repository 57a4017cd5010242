// Two bank accounts numbering their slips from the same counter values (an
// Itaú account for rents, a Banco do Brasil account for instalments): a
// return settles only the rows tied to the file's account's slips, with and
// without receipts; the other account's rows and slips stay as they were; a
// row of an older database holding a number that is on slips of both
// accounts is rejected with its reason, never guessed; the same slip twice in
// one file is settled once; a failure in the middle settles nothing; and the
// closing message counts what was not settled.
#include "cobranca/boletos/retorno_regras.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/cobranca/boletos/cobranca/regras/estacoes.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/support/roteiro.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

QString retrato(db::Database& banco, const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    db::Query q(banco, sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.open();
    for (; !q.eof(); q.next()) {
        QStringList l;
        for (int i = 0; i < q.fieldCount(); ++i)
            l << (q.field(i).isNull() ? QStringLiteral("<nulo>") : q.field(i).asString());
        r << l.join(u'|');
    }
    return r.join(u'\n');
}

template <typename B>
class VinculoContas : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    int itau = 0, bb = 0;
    int ana = 0, bruno = 0;
    qint64 aluguel4 = 0, aluguel6 = 0, parcela4 = 0, parcela5 = 0, parcela6 = 0;
    qint64 itau4 = 0, itau5 = 0, itau6 = 0, bb4 = 0, bb5 = 0, bb6 = 0;

    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        gravarEmpresa(b);
        itau = gravarConta(b, conta341());
        bb = gravarConta(b, conta001());
        PagadorBoleto p = pagador();
        p.nome = QStringLiteral("Ana Locatária");
        ana = gravarPagador(b, p);
        p.nome = QStringLiteral("Bruno Comprador");
        bruno = gravarPagador(b, p);
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco) VALUES (?, ?, ?)"),
                   {71.0, double(ana), QStringLiteral("Rua do Imóvel, 1")});
        b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, double(bruno)});
        // Both accounts have slips 4, 5 and 6.
        itau4 = gravarBoleto(b, itau, ana, 4, 1, Currency::fromReais(1000), QDate(2025, 7, 10));
        itau5 = gravarBoleto(b, itau, ana, 5, 2, Currency::fromReais(80), QDate(2025, 7, 20));
        itau6 = gravarBoleto(b, itau, ana, 6, 3, Currency::fromReais(1000), QDate(2025, 9, 10));
        bb4 = gravarBoleto(b, bb, bruno, 4, 1, Currency::fromReais(500), QDate(2025, 7, 15));
        bb5 = gravarBoleto(b, bb, bruno, 5, 2, Currency::fromReais(500), QDate(2025, 8, 15));
        bb6 = gravarBoleto(b, bb, bruno, 6, 3, Currency::fromReais(500), QDate(2025, 9, 15));
        // Ana's rent billed by Itaú's slip 4; Bruno's instalments by BB's 4 and 5.
        aluguel4 = aluguel(QDate(2025, 7, 10), QStringLiteral("4"), itau4);
        parcela4 = parcela(QDate(2025, 7, 15), QStringLiteral("4"), bb4);
        parcela5 = parcela(QDate(2025, 8, 15), QStringLiteral("5"), bb5);
        // A rent of an older database: number 6 without the tie, and 6 is on a slip of each account;
        // Bruno's September instalment holds 6 without the tie too (BB's slip 6 was billed to him).
        aluguel6 = aluguel(QDate(2025, 9, 10), QStringLiteral("6"), std::nullopt);
        parcela6 = parcela(QDate(2025, 9, 15), QStringLiteral("6"), std::nullopt);
    }
    qint64 aluguel(const QDate& vencimento, const QString& numero, std::optional<qint64> boleto)
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento, nossonumero, boleto) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {71.0, QStringLiteral("Julho"), 2025.0, 1000.0, vencimento, numero,
                    boleto ? QVariant(double(*boleto)) : QVariant(QMetaType(QMetaType::Double))});
        return b.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    }
    qint64 parcela(const QDate& vencimento, const QString& numero, std::optional<qint64> boleto)
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, pagar, vencimento, "
                                  "nossonumero, boleto) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, QStringLiteral("1/10"), 500.0, vencimento, numero,
                    boleto ? QVariant(double(*boleto)) : QVariant(QMetaType(QMetaType::Double))});
        return b.valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toLongLong();
    }
    // The Banco do Brasil account's side, as text.
    QString ladoBB()
    {
        db::Database& b = this->banco();
        return retrato(b, QStringLiteral("SELECT * FROM boletos WHERE banco = ? ORDER BY codigo"), {double(bb)}) +
               QStringLiteral("\n") + retrato(b, QStringLiteral("SELECT * FROM parcelamento ORDER BY codigo"));
    }
    QString retorno(const QStringList& detalhes)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("itau.ret"));
        gravarRetorno(arquivo, retorno341(detalhes));
        return arquivo;
    }
    QString retornoDoMes()
    {
        return retorno({detalhe341(QStringLiteral("4"), "06", QDate(2025, 7, 9), 101235, QDate(2025, 7, 10)),
                        detalhe341(QStringLiteral("5"), "06", QDate(2025, 7, 19), 8000, QDate(2025, 7, 21)),
                        detalhe341(QStringLiteral("6"), "06", QDate(2025, 9, 9), 100000, QDate(2025, 9, 10))});
    }
    int recibos() { return this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(); }
};
TYPED_TEST_SUITE(VinculoContas, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(VinculoContas, SemRecibosSoAsLinhasDaContaDoArquivo)
{
    db::Database& b = this->banco();
    const QString antesBB = this->ladoBB();
    LeituraRetorno r = lerRetorno(b, this->retornoDoMes());
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_EQ(r.conta->codigo, this->itau);
    ASSERT_EQ(r.titulos.size(), 3);
    EXPECT_EQ(r.titulos[0].aluguel, this->aluguel4);
    EXPECT_FALSE(r.titulos[0].parcela.has_value());
    EXPECT_FALSE(r.titulos[1].aluguel.has_value());
    EXPECT_FALSE(r.titulos[1].parcela.has_value()); // BB's instalment 5 is not Itaú's slip 5
    EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Rejeitado);

    const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
    ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
    EXPECT_EQ(baixa.baixados, 2);
    EXPECT_EQ(pagamentoAluguel(b, this->aluguel4), (Pagamento{QDate(2025, 7, 10), 1012.35}));
    EXPECT_TRUE(boletoPago(b, this->itau4));
    EXPECT_TRUE(boletoPago(b, this->itau5));
    // The ambiguous rent and its slips are left untouched.
    EXPECT_EQ(pagamentoAluguel(b, this->aluguel6), Pagamento{});
    EXPECT_FALSE(boletoPago(b, this->itau6));
    // The other account: byte for byte as before.
    EXPECT_EQ(this->ladoBB(), antesBB);

    const QStringList v = linhasVinculo(r);
    EXPECT_EQ(v.mid(0, 3), (QStringList{QStringLiteral("Nosso Número:4 - baixado"),
                                        QStringLiteral("Cliente:Ana Locatária"), QString()}));
    // Itaú's slip 5 pays nothing (BB's instalment 5 is tied to BB's own slip 5), and the list says so.
    EXPECT_EQ(v.mid(3, 3), (QStringList{QStringLiteral("Nosso Número:5 - baixado"),
                                        QStringLiteral("Cliente:Ana Locatária - nenhum aluguel ou parcela foi pago com "
                                                       "este boleto, que não está vinculado a nenhum"),
                                        QString()}));
    // Slip 6 is Ana's: only her rent is a row to pay; Bruno's instalment holding 6 is named as his.
    EXPECT_EQ(v.mid(6),
              (QStringList{QStringLiteral("Nosso Número:6 - rejeitado: o boleto de nosso número 6, de Ana Locatária, "
                                          "não está vinculado a nenhum aluguel ou parcela, e o nosso número está sem "
                                          "vínculo em: aluguel do imóvel 71 de 09/2025 (em aberto); nada foi pago com "
                                          "ele: registre o pagamento no controle de aluguéis; depois disso o \"Boleto "
                                          "Pago\" ou o retorno fecham este boleto sem novo lançamento no caixa; o "
                                          "nosso número também está, sem vínculo, em registro de outra pessoa, que "
                                          "este boleto não paga: parcela do loteamento 3, quadra B, lote 12 de "
                                          "09/2025, de Bruno Comprador (em aberto)"),
                           QString()}))
        << v.join(u'\n').toStdString();
    EXPECT_EQ(naoBaixados(r), 1);
    EXPECT_EQ(mensagemBaixa(r), QStringLiteral("Baixa incompleta: 2 título(s) baixado(s) e 1 título(s) não "
                                               "baixado(s). Veja na lista o motivo de cada um."));
}

TYPED_TEST(VinculoContas, ComRecibosPagaOAluguelDaContaComOValorDoAluguel)
{
    db::Database& b = this->banco();
    const QString antesBB = this->ladoBB();
    LeituraRetorno r = lerRetorno(b, this->retornoDoMes());
    ASSERT_TRUE(r.valido);
    QStringList avisos;
    ContextoRecibos c;
    c.avisar = [&](const QString& t) { avisos << t; };
    DialogosAutomaticos d;
    const ResultadoBaixa baixa = baixarComRecibos(*this->dm, r, c);
    EXPECT_TRUE(baixa.ok) << baixa.erro.toStdString();
    EXPECT_EQ(baixa.baixados, 2);
    // The rent payment kept the rent's own amount; the date is the bank's.
    EXPECT_EQ(pagamentoAluguel(b, this->aluguel4), (Pagamento{QDate(2025, 7, 10), 1000.0}));
    EXPECT_EQ(this->recibos(), 1);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT pagador FROM recibo")).toInt(), this->ana);
    EXPECT_TRUE(boletoPago(b, this->itau4));
    EXPECT_EQ(pagamentoAluguel(b, this->aluguel6), Pagamento{});
    EXPECT_EQ(this->ladoBB(), antesBB);
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos[0], QStringLiteral("Boleto a ser tratado Nosso Número: 4\rImóvel: 71\rPagador: Ana Locatária"));
    EXPECT_EQ(r.titulos[2].desfecho, Desfecho::Rejeitado);
}

TYPED_TEST(VinculoContas, MesmoNumeroDuasVezesNoArquivoBaixaUmaVez)
{
    db::Database& b = this->banco();
    LeituraRetorno r = lerRetorno(
        b, this->retorno({detalhe341(QStringLiteral("4"), "06", QDate(2025, 7, 9), 101235, QDate(2025, 7, 10)),
                          detalhe341(QStringLiteral("4"), "06", QDate(2025, 7, 11), 99999, QDate(2025, 7, 12))}));
    ASSERT_EQ(r.titulos.size(), 2);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[1].desfecho, Desfecho::Duplicado);
    const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
    EXPECT_EQ(baixa.baixados, 1);
    EXPECT_EQ(pagamentoAluguel(b, this->aluguel4), (Pagamento{QDate(2025, 7, 10), 1012.35}));
    EXPECT_TRUE(linhasVinculo(r).contains(
        QStringLiteral("Nosso Número:4 - duplicado: nosso número repetido neste arquivo; o valor desta linha (R$ "
                       "999,99) não foi considerado")))
        << linhasVinculo(r).join(u'\n').toStdString();
    EXPECT_EQ(naoBaixados(r), 1);
}

TYPED_TEST(VinculoContas, FalhaNoMeioDaBaixaNaoBaixaNada)
{
    db::Database& b = this->banco();
    // The second rent's write fails: the first title, already written in the same transaction, goes too.
    const qint64 outro = this->aluguel(QDate(2025, 7, 20), QStringLiteral("5"), this->itau5);
    if (TypeParam::pg) {
        b.executar(QStringLiteral("CREATE FUNCTION falha_injetada() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'falha injetada'; END $$ LANGUAGE plpgsql"));
        b.executar(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON alugueis FOR EACH ROW WHEN "
                                  "(OLD.vencimento = DATE '2025-07-20') EXECUTE FUNCTION falha_injetada()"));
    } else {
        b.executar(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON alugueis WHEN OLD.vencimento = '2025-07-20' "
                                  "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    }
    LeituraRetorno r = lerRetorno(b, this->retornoDoMes());
    ASSERT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    ASSERT_EQ(r.titulos[1].aluguel, outro);
    const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
    EXPECT_FALSE(baixa.ok);
    EXPECT_EQ(baixa.baixados, 0);
    EXPECT_FALSE(boletoPago(b, this->itau4));
    EXPECT_FALSE(boletoPago(b, this->itau5));
    EXPECT_EQ(pagamentoAluguel(b, this->aluguel4), Pagamento{});
    EXPECT_EQ(pagamentoAluguel(b, outro), Pagamento{});
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
}

TYPED_TEST(VinculoContas, ContaQueNaoConfereNaoEhSucesso)
{
    LeituraRetorno r =
        lerRetorno(this->banco(), this->retorno({detalhe341(QStringLiteral("4"), "06", QDate(2025, 7, 9), 101235,
                                                            QDate(2025, 7, 10), QStringLiteral("9999"))}));
    ASSERT_FALSE(r.conta.has_value());
    EXPECT_TRUE(baixarSemRecibos(*this->dm, r).ok);
    EXPECT_EQ(
        mensagemBaixa(r),
        QStringLiteral("Nenhum título foi baixado: 1 título(s) não baixado(s). Veja na lista o motivo de cada um."));
}

// Two open slips of one account with one number (an older database's, or a
// counter set back): the return cannot tell which one the bank paid, so the
// title is rejected with the reason and nothing is paid; before, the first
// slip read was settled with its rent.
TYPED_TEST(VinculoContas, NumeroEmDoisBoletosAbertosDaContaERejeitado)
{
    db::Database& b = this->banco();
    const qint64 primeiro =
        gravarBoleto(b, this->itau, this->ana, 9, 7, Currency::fromReais(1000), QDate(2025, 10, 10));
    const qint64 segundo = gravarBoleto(b, this->itau, this->ana, 9, 8, Currency::fromReais(1000), QDate(2025, 11, 10));
    const qint64 outubro = this->aluguel(QDate(2025, 10, 10), QStringLiteral("9"), primeiro);
    const qint64 novembro = this->aluguel(QDate(2025, 11, 10), QStringLiteral("9"), segundo);
    LeituraRetorno r = lerRetorno(
        b, this->retorno({detalhe341(QStringLiteral("9"), "06", QDate(2025, 10, 9), 100000, QDate(2025, 10, 10))}));
    ASSERT_EQ(r.titulos.size(), 1);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Rejeitado);
    const ResultadoBaixa baixa = baixarSemRecibos(*this->dm, r);
    ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
    EXPECT_EQ(baixa.baixados, 0);
    EXPECT_FALSE(boletoPago(b, primeiro));
    EXPECT_FALSE(boletoPago(b, segundo));
    EXPECT_EQ(pagamentoAluguel(b, outubro), Pagamento{});
    EXPECT_EQ(pagamentoAluguel(b, novembro), Pagamento{});
    EXPECT_EQ(linhasVinculo(r),
              (QStringList{QStringLiteral("Nosso Número:9 - rejeitado: o nosso número 9 está em 2 boletos em aberto "
                                          "desta conta e o arquivo não diz qual deles foi pago; confira com o banco e "
                                          "baixe o boleto certo pelo \"Boleto Pago\""),
                           QString()}))
        << linhasVinculo(r).join(u'\n').toStdString();
    EXPECT_EQ(mensagemBaixa(r), QStringLiteral("Nenhum título foi baixado: 1 título(s) não baixado(s). Veja na lista o "
                                               "motivo de cada um."));
}

// The untied rent of number 6 taken at the counter: the next return, with or
// without receipts, settles Itaú's slip 6 without touching the rent (its
// counter payment stays, no receipt, no cash entry), and the title says so;
// Bruno's instalment holding 6, still unpaid, is not Ana's and does not keep
// her slip open; BB's slip 6 and the rest of BB's side stay as they were.
TYPED_TEST(VinculoContas, RejeitadoPagoNoBalcaoEFechadoPeloRetorno)
{
    for (const bool comRecibos : {false, true}) {
        SCOPED_TRACE(comRecibos ? "com recibos" : "sem recibos");
        db::Database& b = this->banco();
        b.executar(QStringLiteral("UPDATE boletos SET pago = ? WHERE codigo = ?"), {false, double(this->itau6)});
        b.executar(QStringLiteral("UPDATE alugueis SET pago = ?, dt_pagamento = ? WHERE codigo = ?"),
                   {1000.0, QDate(2025, 9, 8), double(this->aluguel6)});
        const QString antesBB = this->ladoBB();
        LeituraRetorno r = lerRetorno(
            b, this->retorno({detalhe341(QStringLiteral("6"), "06", QDate(2025, 9, 9), 100000, QDate(2025, 9, 10))}));
        ASSERT_EQ(r.titulos.size(), 1);
        EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
        ResultadoBaixa baixa;
        QStringList avisos;
        if (comRecibos) {
            ContextoRecibos c;
            c.avisar = [&](const QString& t) { avisos << t; };
            nivotest::Roteiro roteiro; // no question: nothing is paid
            baixa = baixarComRecibos(*this->dm, r, c);
        } else {
            baixa = baixarSemRecibos(*this->dm, r);
        }
        EXPECT_TRUE(baixa.ok) << baixa.erro.toStdString();
        EXPECT_EQ(baixa.baixados, 1);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
        EXPECT_TRUE(boletoPago(b, this->itau6));
        EXPECT_EQ(pagamentoAluguel(b, this->aluguel6), (Pagamento{QDate(2025, 9, 8), 1000.0}));
        EXPECT_EQ(pagamentoParcela(b, this->parcela6), Pagamento{});
        EXPECT_TRUE(
            b.valor(QStringLiteral("SELECT boleto FROM alugueis WHERE codigo = ?"), {double(this->aluguel6)}).isNull());
        EXPECT_EQ(this->recibos(), 0);
        EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 0);
        EXPECT_EQ(this->ladoBB(), antesBB);
        EXPECT_EQ(linhasVinculo(r),
                  (QStringList{QStringLiteral("Nosso Número:6 - baixado: o boleto não está vinculado a nenhum aluguel "
                                              "ou parcela e o nosso número 6 está em: aluguel do imóvel 71 de 09/2025 "
                                              "(pago em 08/09/2025); esse pagamento foi mantido, o boleto foi fechado "
                                              "sem pagar nada e nada foi lançado no caixa por ele; o nosso número "
                                              "também está, sem vínculo, em registro de outra pessoa, que este boleto "
                                              "não paga: parcela do loteamento 3, quadra B, lote 12 de 09/2025, de "
                                              "Bruno Comprador (em aberto)"),
                               QString()}));
        EXPECT_EQ(mensagemBaixa(r), QStringLiteral("Baixa realizada com sucesso"));
    }
}

} // namespace
