// Slip numbering: a new slip takes the next numbers of its bank account
// whatever the caller typed, also with two stations saving at once; a
// duplicate number of the account is refused with its warning.
#include "modelo/dm_regras.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QThread>
#include <atomic>
#include <mutex>
#include <set>
#include <latch>
#include <thread>

using namespace regrasteste;

namespace {

const QString duplicado = QStringLiteral("CUIDADO!!!!  Nosso Número duplicado.  Refaça a operação");

template <typename B>
class DmBoletosTeste : public RegrasTeste<B> {
public:
    // Account 1 with its counters; returns its code.
    int conta(const QVariant& nossoNumero, const QVariant& documento)
    {
        this->banco().executar(
            QStringLiteral("INSERT INTO cfgboleto (banconome, localpagamento, nossonumero, numerodocumento) "
                           "VALUES (?, ?, ?, ?)"),
            {QStringLiteral("Banco do Brasil"), QStringLiteral("Pagável em qualquer banco"), nossoNumero, documento});
        return this->banco().valor(QStringLiteral("SELECT MAX(codigo) FROM cfgboleto")).toInt();
    }
    std::pair<double, double> contadores(int conta)
    {
        return {this->banco()
                    .valor(QStringLiteral("SELECT nossonumero FROM cfgboleto WHERE codigo = ?"), {conta})
                    .toDouble(),
                this->banco()
                    .valor(QStringLiteral("SELECT numerodocumento FROM cfgboleto WHERE codigo = ?"), {conta})
                    .toDouble()};
    }
};
TYPED_TEST_SUITE(DmBoletosTeste, Backends, NomesBackends);

void boleto(db::Table& b, double conta, double nossoNumero, double documento)
{
    ASSERT_TRUE(b.append());
    b.campo(QStringLiteral("Banco")).setAsFloat(conta);
    b.campo(QStringLiteral("Nossonumero")).setAsFloat(nossoNumero);
    b.campo(QStringLiteral("Documento")).setAsFloat(documento);
    b.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromReais(100));
    ASSERT_TRUE(b.post());
}

TYPED_TEST(DmBoletosTeste, BoletosNovosTomamNumerosSeguidosDaConta)
{
    nivotest::Roteiro r;
    const int c = this->conta(500.0, 70.0);
    db::Table& b = *this->dm->TblBoletos;
    boleto(b, c, 9, 9);
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Nossonumero")).asFloat(), 500);
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Documento")).asFloat(), 70);
    boleto(b, c, 500, 0); // what the caller typed does not count
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Nossonumero")).asFloat(), 501);
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Documento")).asFloat(), 71);
    EXPECT_EQ(this->contadores(c), (std::pair{502.0, 72.0}));
    EXPECT_TRUE(r.mensagens().isEmpty());
    // Each draw saved the account row, and is logged as such.
    const auto log = this->log(QStringLiteral("TblCfgBoletos"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].referencia, QString::number(c));
    EXPECT_EQ(log[0].campo2, QStringLiteral("Pagável em qualquer banco")); // LocalPagamento
    EXPECT_EQ(this->log(QStringLiteral("TblBoletos")).size(), 2);

    // Counters never set start at zero.
    const int nova = this->conta(QVariant(), QVariant());
    boleto(b, nova, 5, 5);
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Nossonumero")).asFloat(), 0);
    EXPECT_EQ(this->contadores(nova), (std::pair{1.0, 1.0}));
}

TYPED_TEST(DmBoletosTeste, ContaInexistenteMantemOsNumerosDigitados)
{
    nivotest::Roteiro r;
    db::Table& b = *this->dm->TblBoletos;
    boleto(b, 42, 1234, 56);
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Nossonumero")).asFloat(), 1234);
    EXPECT_DOUBLE_EQ(b.campo(QStringLiteral("Documento")).asFloat(), 56);
    EXPECT_TRUE(this->log(QStringLiteral("TblCfgBoletos")).isEmpty());
    // The same number again in that account warns, and is not saved.
    ASSERT_TRUE(b.append());
    b.campo(QStringLiteral("Banco")).setAsFloat(42);
    b.campo(QStringLiteral("Nossonumero")).setAsFloat(1234);
    b.campo(QStringLiteral("Documento")).setAsFloat(57);
    EXPECT_FALSE(b.post());
    EXPECT_EQ(r.mensagens(), QStringList{duplicado});
    EXPECT_EQ(contar(this->banco(), QStringLiteral("boletos")), 1);
    b.cancel();
}

TYPED_TEST(DmBoletosTeste, EdicaoParaNumeroDeOutroBoletoAvisaENaoGrava)
{
    nivotest::Roteiro r;
    const int c = this->conta(10.0, 1.0);
    const int outra = this->conta(10.0, 1.0);
    db::Table& b = *this->dm->TblBoletos;
    boleto(b, c, 0, 0);     // 10
    boleto(b, outra, 0, 0); // 10 in the other account: no duplicate
    boleto(b, c, 0, 0);     // 11
    EXPECT_TRUE(r.mensagens().isEmpty());
    // Saved again unchanged: the slip is not its own duplicate.
    ASSERT_TRUE(b.edit());
    b.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromReais(120));
    ASSERT_TRUE(b.post());
    EXPECT_TRUE(r.mensagens().isEmpty());
    ASSERT_TRUE(b.edit());
    b.campo(QStringLiteral("Nossonumero")).setAsFloat(10);
    EXPECT_FALSE(b.post());
    EXPECT_EQ(r.mensagens(), QStringList{duplicado});
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE nossonumero = ? AND banco = ?"),
                         {10.0, double(c)})
                  .toInt(),
              1);
    b.cancel();
    // An edit draws no numbers.
    EXPECT_EQ(this->contadores(c), (std::pair{12.0, 3.0}));
}

// The facade for the stations' threads: counts what would be shown.
class DialogosContados : public Dialogos {
public:
    std::atomic<int> mostrados{0};
    void informacao(const QString&, const QString&) override { ++mostrados; }
    void aviso(const QString&, const QString&) override { ++mostrados; }
    void erro(const QString&, const QString&) override { ++mostrados; }
    bool simNao(const QString&, const QString&, Icone, bool) override
    {
        ++mostrados;
        return false;
    }
    Resposta simNaoCancelar(const QString&, const QString&, Icone) override
    {
        ++mostrados;
        return Resposta::Cancelar;
    }
    bool okCancelar(const QString&, const QString&, Icone) override
    {
        ++mostrados;
        return false;
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override
    {
        ++mostrados;
        return {};
    }
    std::optional<QString> senha(const QString&, const QString&) override
    {
        ++mostrados;
        return {};
    }
    QString abrirArquivo(const QString&, const QString&, const QString&) override
    {
        ++mostrados;
        return {};
    }
    QString salvarArquivo(const QString&, const QString&, const QString&) override
    {
        ++mostrados;
        return {};
    }
    QString escolherPasta(const QString&, const QString&) override
    {
        ++mostrados;
        return {};
    }
    DestinoImpressao destinoImpressao(const QString&) override
    {
        ++mostrados;
        return DestinoImpressao::Cancelar;
    }
};

// Several stations, each with its own connection, ready before any posts, then
// all drawing many numbers at once: a draw that is not one transaction shows up
// as a number taken twice.
TYPED_TEST(DmBoletosTeste, EstacoesSalvandoBoletosAoMesmoTempoNaoRepetemNumeros)
{
    DialogosContados dialogos;
    Dialogos* anterior = instalarDialogos(&dialogos);
    const int c = this->conta(1000.0, 1.0);
    constexpr int estacoes = 6;
    constexpr int porEstacao = 150;
    std::latch prontas(estacoes);
    std::mutex m;
    std::vector<std::pair<double, double>> numeros;
    std::string falha;
    auto estacao = [&] {
        try {
            std::unique_ptr<TdmDados> dm;
            try {
                dm = std::make_unique<TdmDados>(this->amb->opcoes());
                if (!dm->abrirTabelas().isEmpty())
                    throw std::runtime_error("tabelas não abriram");
                // Many posts in little time: SQLite's waits for the disk
                // would leave the stations hardly ever side by side.
                if (dm->banco().backend() == db::Backend::SQLite)
                    dm->banco().executar(QStringLiteral("PRAGMA synchronous = OFF"));
            } catch (...) {
                prontas.count_down();
                throw;
            }
            prontas.arrive_and_wait();
            db::Table& b = *dm->TblBoletos;
            for (int i = 0; i < porEstacao; ++i) {
                if (!b.append())
                    throw std::runtime_error("append recusado");
                b.campo(QStringLiteral("Banco")).setAsFloat(c);
                b.campo(QStringLiteral("Nossonumero")).setAsFloat(1);
                b.campo(QStringLiteral("Documento")).setAsFloat(1);
                if (!b.post())
                    throw std::runtime_error("post recusado");
                std::lock_guard<std::mutex> l(m);
                numeros.emplace_back(b.campo(QStringLiteral("Nossonumero")).asFloat(),
                                     b.campo(QStringLiteral("Documento")).asFloat());
            }
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> l(m);
            falha = e.what();
        }
    };
    std::vector<std::thread> fios;
    for (int i = 0; i < estacoes; ++i)
        fios.emplace_back(estacao);
    for (std::thread& f : fios)
        f.join();
    instalarDialogos(anterior);
    ASSERT_TRUE(falha.empty()) << falha;
    EXPECT_EQ(dialogos.mostrados.load(), 0); // no duplicate warning, no failure

    std::set<double> nossos, documentos;
    for (const auto& [n, doc] : numeros) {
        nossos.insert(n);
        documentos.insert(doc);
    }
    EXPECT_EQ(nossos.size(), size_t(estacoes * porEstacao));
    EXPECT_EQ(documentos.size(), size_t(estacoes * porEstacao));
    EXPECT_DOUBLE_EQ(*nossos.begin(), 1000);
    EXPECT_DOUBLE_EQ(*nossos.rbegin(), 1000 + estacoes * porEstacao - 1);
    EXPECT_DOUBLE_EQ(*documentos.rbegin(), estacoes * porEstacao);
    EXPECT_EQ(this->contadores(c), (std::pair{1000.0 + estacoes * porEstacao, 1.0 + estacoes * porEstacao}));
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT COUNT(DISTINCT nossonumero) FROM boletos")).toInt(),
              estacoes * porEstacao);
}

} // namespace
