// Round trip through Itaú (341, CNAB 400): a month of rents and an instalment
// billed, the remittance written, the bank's return built from Itaú's return
// layout (paid, paid with interest, an instalment, a refused registration, a
// number that is no slip), settled without receipts with the bank's dates and
// amounts, then read again: nothing is settled twice. Also the account of the
// file, a file without titles and a file that cannot be read.
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/rotinas.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

const QDate hoje(2025, 6, 30);

template <typename B>
class IdaEVolta341 : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    Mes mes;
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        mes = faturarMes(this->banco(), conta341(), 4100);
    }
    QString gravar(const QString& nome, const QStringList& linhas)
    {
        const QString arquivo = pasta.filePath(nome);
        gravarRetorno(arquivo, linhas);
        return arquivo;
    }
    QString retornoDoMes()
    {
        return gravar(QStringLiteral("itau.ret"),
                      retorno341({
                          detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 100000, QDate(2025, 7, 10)),
                          detalhe341(QStringLiteral("4101"), "06", QDate(2025, 8, 12), 101235, QDate(2025, 8, 13)),
                          detalhe341(QStringLiteral("4102"), "06", QDate(2025, 7, 15), 50000, QDate()),
                          detalhe341(QStringLiteral("4103"), "03", QDate(2025, 7, 1), 0, QDate()),
                          detalhe341(QStringLiteral("4999"), "06", QDate(2025, 7, 9), 1000, QDate(2025, 7, 10)),
                      }));
    }
};
TYPED_TEST_SUITE(IdaEVolta341, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(IdaEVolta341, RemessaLiquidacaoEReleituraSemBaixarDuasVezes)
{
    db::Database& banco = this->banco();
    // The remittance of the month.
    TTitulo titulo = tituloInicial();
    TitulosRemessa t = montarTitulosRemessa(banco, 4100, 4103, titulo, hoje);
    ASSERT_EQ(t.recusa, QString());
    ASSERT_EQ(t.titulos.Count(), 4);
    OpcoesRemessa o;
    o.layout = laCNAB400;
    o.numeroArquivo = 1;
    o.arquivo = this->pasta.filePath(QStringLiteral("itau.rem"));
    o.agora = QDateTime(hoje, QTime(8, 0));
    ASSERT_EQ(gravarRemessa(t.titulos, *t.conta, o), QString());
    const QStringList rem = cnab::LerLinhasArquivo(o.arquivo);
    ASSERT_EQ(rem.size(), 6);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(rem[i].size(), 400);
        EXPECT_EQ(rem[i].mid(62, 8), CampoN(QString::number(4099 + i), 8)) << "linha " << i + 1;
    }
    EXPECT_EQ(rem[0].mid(76, 3), u"341");

    // The return: matched, nothing written yet.
    LeituraRetorno r = lerRetorno(banco, this->retornoDoMes());
    ASSERT_TRUE(r.valido) << r.erro.toStdString();
    ASSERT_TRUE(r.conta.has_value());
    EXPECT_EQ(r.conta->codigo, this->mes.conta);
    ASSERT_EQ(r.titulos.size(), 5);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::Baixar);
    EXPECT_EQ(r.titulos[0].cliente, u"Ana Locatária");
    EXPECT_EQ(r.titulos[2].cliente, u"Bruno Comprador");
    EXPECT_EQ(r.titulos[3].desfecho, Desfecho::OutraOcorrencia);
    EXPECT_EQ(r.titulos[4].desfecho, Desfecho::NaoEncontrado);
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[0]));

    const ResultadoBaixa b = baixarSemRecibos(*this->dm, r);
    ASSERT_TRUE(b.ok) << b.erro.toStdString();
    EXPECT_EQ(b.baixados, 3);
    // The bank's credit date (the occurrence date when it has none) and the amount it received.
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 1000.0}));
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel2), (Pagamento{QDate(2025, 8, 13), 1012.35}));
    EXPECT_EQ(pagamentoParcela(banco, this->mes.parcela), (Pagamento{QDate(2025, 7, 15), 500.0}));
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[0]));
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[1]));
    EXPECT_TRUE(boletoPago(banco, this->mes.boleto[2]));
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[3]));
    const QStringList vinculo = linhasVinculo(r);
    EXPECT_TRUE(vinculo.contains(QStringLiteral("Nosso Número:4100 - baixado")));
    EXPECT_TRUE(vinculo.contains(QStringLiteral("Cliente:Bruno Comprador")));
    EXPECT_TRUE(vinculo.contains(QStringLiteral("Nosso Número:4999 - não encontrado: nenhum boleto da conta tem "
                                                "este nosso número")));

    // The same file again changes nothing.
    banco.executar(QStringLiteral("UPDATE alugueis SET pago = ? WHERE codigo = ?"),
                   {999.0, double(this->mes.aluguel1)});
    LeituraRetorno de_novo = lerRetorno(banco, this->retornoDoMes());
    ASSERT_TRUE(de_novo.valido);
    EXPECT_EQ(de_novo.titulos[0].desfecho, Desfecho::JaBaixado);
    EXPECT_EQ(de_novo.titulos[1].desfecho, Desfecho::JaBaixado);
    EXPECT_EQ(de_novo.titulos[2].desfecho, Desfecho::JaBaixado);
    const ResultadoBaixa b2 = baixarSemRecibos(*this->dm, de_novo);
    EXPECT_TRUE(b2.ok);
    EXPECT_EQ(b2.baixados, 0);
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), (Pagamento{QDate(2025, 7, 10), 999.0}));
}

TYPED_TEST(IdaEVolta341, ContaDeOutraAgenciaNaoBaixaNada)
{
    db::Database& banco = this->banco();
    const QString arquivo = this->gravar(QStringLiteral("outra.ret"),
                                         retorno341({detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 100000,
                                                                QDate(2025, 7, 10), QStringLiteral("9999"))}));
    LeituraRetorno r = lerRetorno(banco, arquivo);
    ASSERT_TRUE(r.valido);
    EXPECT_FALSE(r.conta.has_value());
    EXPECT_TRUE(r.erro.contains(u"9999")) << r.erro.toStdString();
    ASSERT_EQ(r.titulos.size(), 1);
    EXPECT_EQ(r.titulos[0].desfecho, Desfecho::NaoEncontrado);
    EXPECT_EQ(baixarSemRecibos(*this->dm, r).baixados, 0);
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[0]));
    EXPECT_EQ(pagamentoAluguel(banco, this->mes.aluguel1), Pagamento{});
}

TYPED_TEST(IdaEVolta341, ArquivoSemTitulosEArquivoIlegivel)
{
    db::Database& banco = this->banco();
    const LeituraRetorno vazio = lerRetorno(banco, this->gravar(QStringLiteral("vazio.ret"), retorno341({})));
    EXPECT_TRUE(vazio.valido);
    EXPECT_TRUE(vazio.semTitulos);
    EXPECT_TRUE(vazio.titulos.isEmpty());

    // A line the bank cannot read: nothing of the file is settled, not even the titles before it.
    QString estragada = detalhe341(QStringLiteral("4101"), "06", QDate(2025, 8, 12), 101235, QDate(2025, 8, 13));
    estragada.replace(253, 13, QStringLiteral("ABCDEFGHIJKLM"));
    const LeituraRetorno ruim = lerRetorno(
        banco, this->gravar(
                   QStringLiteral("ruim.ret"),
                   retorno341({detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 100000, QDate(2025, 7, 10)),
                               estragada})));
    EXPECT_FALSE(ruim.valido);
    EXPECT_FALSE(ruim.erro.isEmpty());
    EXPECT_TRUE(ruim.titulos.isEmpty());
    EXPECT_FALSE(boletoPago(banco, this->mes.boleto[0]));

    const LeituraRetorno inexistente = lerRetorno(banco, this->pasta.filePath(QStringLiteral("nao_existe.ret")));
    EXPECT_FALSE(inexistente.valido);
}

} // namespace
