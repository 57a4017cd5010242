// The data module's routines that run SQL of their own: the start-up purge of
// the action log, packing, "highest code + 1" under two stations, the lot
// map's block size; and the cash-box chooser.
#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/support/dm_teste.h"

#include <QtCore/QThread>
#include <atomic>
#include <mutex>
#include <thread>

using namespace dmteste;

namespace {

template <typename B>
class DmRotinasTeste : public DmTeste<B> {};
TYPED_TEST_SUITE(DmRotinasTeste, Backends, NomesBackends);

const QDate hoje(2025, 6, 30);

void inserirLog(db::Database& b, const QVariant& data, const QString& referencia)
{
    b.executar(QStringLiteral("INSERT INTO log (usuario, data, tabela, operacao, referencia) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("ana"), data, QStringLiteral("TblCliente"), QStringLiteral("Salvar"), referencia});
}

QStringList referenciasDoLog(db::Database& b)
{
    QStringList r;
    for (int i = 0;; ++i) {
        const QVariant v =
            b.valor(QStringLiteral("SELECT referencia FROM log ORDER BY referencia LIMIT 1 OFFSET ?"), {i});
        if (!v.isValid())
            break;
        r << v.toString();
    }
    return r;
}

TYPED_TEST(DmRotinasTeste, PurgaDoLogGuardaNoventaDiasNaCriacaoDoModulo)
{
    this->dm = this->criarDm(hoje);
    ASSERT_TRUE(this->dm->conectado());
    this->dm.reset();
    {
        auto b = this->amb->conectar();
        inserirLog(*b, hoje, QStringLiteral("a-hoje"));
        inserirLog(*b, hoje.addDays(-89), QStringLiteral("b-89"));
        inserirLog(*b, hoje.addDays(-90), QStringLiteral("c-90"));
        inserirLog(*b, hoje.addDays(-91), QStringLiteral("d-91"));
        inserirLog(*b, hoje.addDays(-400), QStringLiteral("e-400"));
        inserirLog(*b, QVariant(), QStringLiteral("f-sem-data"));
    }
    this->dm = this->criarDm(hoje);
    EXPECT_EQ(referenciasDoLog(this->dm->banco()), (QStringList{QStringLiteral("a-hoje"), QStringLiteral("b-89"),
                                                                QStringLiteral("c-90"), QStringLiteral("f-sem-data")}));
    // The table opens normally afterwards.
    EXPECT_TRUE(this->dm->abrirTabelas().isEmpty());
}

TYPED_TEST(DmRotinasTeste, FalhaDaPurgaESilenciosa)
{
    this->dm = this->criarDm(hoje);
    this->dm.reset();
    this->amb->conectar()->executar(QStringLiteral("DROP TABLE log"));
    auto b = this->amb->conectar();
    EXPECT_FALSE(dmbanco::limparLog(*b, hoje));
    // The data module is created all the same; only the log is missing.
    this->dm = this->criarDm(hoje);
    EXPECT_TRUE(this->dm->conectado());
    EXPECT_EQ(this->dm->abrirTabelas(), QStringList{QStringLiteral("Log")});
}

TYPED_TEST(DmRotinasTeste, CompactaTabelaFechaATabela)
{
    this->dm = this->criarDm(hoje);
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    this->dm->CompactaTabela(*this->dm->TblLog);
    EXPECT_FALSE(this->dm->TblLog->active());
    this->dm->TblLog->open();
    EXPECT_TRUE(this->dm->TblLog->active());
    // PostgreSQL cannot vacuum inside a transaction; SQLite has nothing to do.
    db::Transacao t(this->dm->banco());
    if (this->pg()) {
        EXPECT_THROW(dmbanco::compactar(this->dm->banco(), QStringLiteral("log")), db::Erro);
    } else {
        EXPECT_NO_THROW(dmbanco::compactar(this->dm->banco(), QStringLiteral("log")));
    }
}

TYPED_TEST(DmRotinasTeste, ProximoCodigoEOMaiorMaisUm)
{
    this->dm = this->criarDm();
    TdmDados& dm = *this->dm;
    EXPECT_THROW(dm.proximoCodigo(QStringLiteral("Clientes")), db::Erro); // outside a transaction
    db::Transacao t(dm.banco());
    EXPECT_DOUBLE_EQ(dm.proximoCodigo(QStringLiteral("Clientes")), 1.0);
    dm.banco().executar(QStringLiteral("INSERT INTO imoveis (codigo) VALUES (?)"), {41.0});
    dm.banco().executar(QStringLiteral("INSERT INTO imoveis (codigo) VALUES (?)"), {7.0});
    EXPECT_DOUBLE_EQ(dm.proximoCodigo(QStringLiteral("Imoveis")), 42.0);
    // The largest code the program keeps is given; past it nothing is, with
    // the reason, instead of a code every save would refuse.
    dm.banco().executar(QStringLiteral("INSERT INTO clientes (codigo) VALUES (?)"), {dmbanco::CodigoMaximo - 1});
    EXPECT_DOUBLE_EQ(dm.proximoCodigo(QStringLiteral("Clientes")), dmbanco::CodigoMaximo);
    for (const double enorme : {dmbanco::CodigoMaximo, 1e26}) {
        dm.banco().executar(QStringLiteral("INSERT INTO imoveis (codigo) VALUES (?)"), {enorme});
        try {
            dm.proximoCodigo(QStringLiteral("Imoveis"));
            ADD_FAILURE() << "deu um código depois de " << enorme;
        } catch (const db::Erro& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::ValorInvalido);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Imoveis"))) << e.mensagem().toStdString();
        }
    }
    // AutoInc codes are the database's.
    EXPECT_THROW(dm.proximoCodigo(QStringLiteral("Caixas")), db::Erro);
    EXPECT_THROW(dm.proximoCodigo(QStringLiteral("naoexiste")), db::Erro);
}

TYPED_TEST(DmRotinasTeste, DuasEstacoesGravandoAoMesmoTempoNaoRepetemCodigo)
{
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->conectado());
    constexpr int porEstacao = 30;
    std::atomic<int> falhas{0};
    std::string primeiraFalha;
    std::mutex m;
    auto estacao = [&](int numero) {
        try {
            auto b = this->amb->conectar();
            for (int i = 0; i < porEstacao; ++i) {
                db::Transacao t(*b);
                const double codigo = dmbanco::proximoCodigo(*b, QStringLiteral("Clientes"));
                // The clerk's record is written a moment later: the other
                // station must not read the same highest code meanwhile.
                QThread::usleep(500);
                b->executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                            {codigo, QStringLiteral("Estação %1 n.º %2").arg(numero).arg(i)});
                t.confirmar();
            }
        } catch (const std::exception& e) {
            ++falhas;
            std::lock_guard<std::mutex> l(m);
            primeiraFalha = e.what();
        }
    };
    std::thread a(estacao, 1), b(estacao, 2);
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0) << primeiraFalha;
    db::Database& banco = this->dm->banco();
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM clientes")).toInt(), 2 * porEstacao);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(DISTINCT codigo) FROM clientes")).toInt(), 2 * porEstacao);
    EXPECT_DOUBLE_EQ(banco.valor(QStringLiteral("SELECT MAX(codigo) FROM clientes")).toDouble(), 2.0 * porEstacao);
}

TYPED_TEST(DmRotinasTeste, TotalLotesMaiorQuadra)
{
    this->dm = this->criarDm();
    db::Database& b = this->dm->banco();
    auto lotes = [&](double loteamento, const QString& quadra, int n) {
        for (int i = 1; i <= n; ++i)
            b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote) VALUES (?, ?, ?)"),
                       {loteamento, quadra, double(i)});
    };
    lotes(3, QStringLiteral("A"), 12);
    lotes(3, QStringLiteral("B"), 15);
    lotes(3, QStringLiteral("C"), 9);
    lotes(4, QStringLiteral("A"), 20); // another subdivision
    EXPECT_EQ(this->dm->TotalLotesMaiorQuadra(QStringLiteral("3")), 15);
    EXPECT_EQ(this->dm->TotalLotesMaiorQuadra(QStringLiteral(" 4 ")), 20);
    EXPECT_THROW(this->dm->TotalLotesMaiorQuadra(QStringLiteral("5")), db::Erro);
    // The code is bound, never glued into the SQL.
    EXPECT_THROW(this->dm->TotalLotesMaiorQuadra(QStringLiteral("3 or 1=1")), db::Erro);
}

class SeletorFalso : public ISelecaoCaixa {
public:
    SeletorFalso(std::optional<int> resposta, QList<std::optional<int>>* pedidos)
        : m_resposta(resposta), m_pedidos(pedidos)
    {}
    std::optional<int> escolher(std::optional<int> inicial) override
    {
        m_pedidos->append(inicial);
        return m_resposta;
    }

private:
    std::optional<int> m_resposta;
    QList<std::optional<int>>* m_pedidos;
};

TEST(DmSelecaoCaixa, EscolhaECancelamentoChegamAoChamador)
{
    dmteste::Ambiente amb(false);
    TdmDados dm(amb.opcoes());
    EXPECT_THROW(dm.SelecionaCaixa(1), std::logic_error);

    QList<std::optional<int>> pedidos;
    dm.definirSelecaoCaixa(std::make_unique<SeletorFalso>(3, &pedidos));
    EXPECT_EQ(dm.SelecionaCaixa(1), std::optional<int>(3));
    EXPECT_EQ(dm.SelecionaNovoCaixa(), std::optional<int>(3));
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0], std::optional<int>(1));
    EXPECT_EQ(pedidos[1], std::nullopt); // the new-box chooser preselects nothing

    // Closing without choosing: the caller sees the cancel, not a box.
    dm.definirSelecaoCaixa(std::make_unique<SeletorFalso>(std::nullopt, &pedidos));
    EXPECT_EQ(dm.SelecionaCaixa(2), std::nullopt);
    EXPECT_EQ(dm.SelecionaNovoCaixa(), std::nullopt);
}

} // namespace
