// Itaú's returns (CNAB 400) that settle nothing, over a billed month: a file
// of another agency's account, a file without titles, a file with a line the
// bank cannot read, and a file that is not there. The round trip through Itaú
// is a row of IdaEVolta.
#include "cobranca/boletos/retorno_regras.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include <gtest/gtest.h>

using namespace boletos;
using namespace boletoteste;

namespace {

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
};
TYPED_TEST_SUITE(IdaEVolta341, regrasteste::Backends, regrasteste::NomesBackends);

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
