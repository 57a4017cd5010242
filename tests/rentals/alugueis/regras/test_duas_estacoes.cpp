// Two stations of one office acting on the same rent: a second data module on
// the same database (the same PostgreSQL database, or the same SQLite file).
//
// - While the first station's clerk is still at the first question, the
//   second station pays, transfers or reverses the rent to the end; the first
//   then finishes its answers and is told, with nothing written.
// - Two threads, each with its own station, pay the same rent at once; the
//   first holds its transaction open until the second has answered every
//   question and is about to write (on PostgreSQL, until the second is seen
//   waiting for the row). Exactly one payment is written.
// In every case the cash book, the receipts and the movement rows count once.
#include "rentals/alugueis/pagamento_regras.h"
#include "rentals/alugueis/repasse_regras.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

#include "platform/db/database.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace alugteste2;
using alugueis::SituacaoEstorno;
using alugueis::SituacaoPagamento;
using alugueis::SituacaoRepasse;

namespace {

const QString kDesconto = QStringLiteral("% de desconto, caso deseje aplicar");
const QString kCaixaPagamento = QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?");
const QString kImprimir = QStringLiteral("Deseja imprimir o recibo ?");
const QString kConfirmaRepasse = QStringLiteral("Confirma o repasse para o locador?");
const QString kComissao = QStringLiteral("Informe o valor da comissão da imobiliária");
const QString kBruto = QStringLiteral("Deseja realizar algum desconto no valor bruto do repasse para o locador?");
const QString kCaixaRepasse = QStringLiteral("Deseja efetuar este lançamento no caixa?");
const QString kConfirmaEstorno = QStringLiteral("Confirma o estorno desta parcela");
const QString kJaRecebido = QStringLiteral("Aluguel já recebido");
const QString kJaRepassado = QStringLiteral("O repasse deste aluguel já foi realizado em outra estação. Nada foi gravado.");
const QString kNaoPago = QStringLiteral("Pagamento ainda não realizado.  Não é possível estornar!");

// The first station's clerk: before answering the first question, the other
// station runs (`naPrimeiraPergunta`).
class RoteiroComPausa : public Roteiro {
public:
    std::function<void()> naPrimeiraPergunta;

    bool simNao(const QString& texto, const QString& titulo, Icone icone, bool padraoSim) override
    {
        pausar();
        return Roteiro::simNao(texto, titulo, icone, padraoSim);
    }
    std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) override
    {
        pausar();
        return Roteiro::entrada(titulo, prompt, padrao);
    }

private:
    void pausar()
    {
        if (auto f = std::exchange(naPrimeiraPergunta, nullptr))
            f();
    }
};

// The dialogs of each thread go to that thread's own script.
class DialogosPorThread : public Dialogos {
public:
    void usar(std::thread::id thread, Dialogos* d)
    {
        std::lock_guard trava(m_mutex);
        m_porThread[thread] = d;
    }
    void informacao(const QString& t, const QString& c) override { atual().informacao(t, c); }
    void aviso(const QString& t, const QString& c) override { atual().aviso(t, c); }
    void erro(const QString& t, const QString& c) override { atual().erro(t, c); }
    void erroComDetalhes(const QString& t, const QString& d, const QString& c) override
    {
        atual().erroComDetalhes(t, d, c);
    }
    bool simNao(const QString& t, const QString& c, Icone i, bool p) override { return atual().simNao(t, c, i, p); }
    Resposta simNaoCancelar(const QString& t, const QString& c, Icone i) override
    {
        return atual().simNaoCancelar(t, c, i);
    }
    bool okCancelar(const QString& t, const QString& c, Icone i) override { return atual().okCancelar(t, c, i); }
    std::optional<QString> entrada(const QString& t, const QString& p, const QString& d) override
    {
        return atual().entrada(t, p, d);
    }
    std::optional<QString> senha(const QString& t, const QString& p) override { return atual().senha(t, p); }
    QString abrirArquivo(const QString& t, const QString& f, const QString& p) override
    {
        return atual().abrirArquivo(t, f, p);
    }
    QString salvarArquivo(const QString& t, const QString& f, const QString& s) override
    {
        return atual().salvarArquivo(t, f, s);
    }
    QString escolherPasta(const QString& t, const QString& p) override { return atual().escolherPasta(t, p); }
    DestinoImpressao destinoImpressao(const QString& t) override { return atual().destinoImpressao(t); }

private:
    Dialogos& atual()
    {
        std::lock_guard trava(m_mutex);
        return *m_porThread.at(std::this_thread::get_id());
    }
    std::mutex m_mutex;
    std::map<std::thread::id, Dialogos*> m_porThread;
};

// A box chooser that also says when its station has answered the last
// question of a payment (the chooser comes right before the writes).
class SeletorQueAvisa : public ISelecaoCaixa {
public:
    explicit SeletorQueAvisa(std::atomic<bool>& aviso) : m_aviso(aviso) {}
    std::optional<int> escolher(std::optional<int>) override
    {
        m_aviso = true;
        return 2;
    }

private:
    std::atomic<bool>& m_aviso;
};

template <typename B>
class DuasEstacoes : public OperacoesTeste<B> {
public:
    // Another station: a data module of its own on the same database.
    std::unique_ptr<TdmDados> estacao(std::unique_ptr<ISelecaoCaixa> seletor = {})
    {
        // The program's global names this test's own station throughout.
        static std::mutex global;
        std::unique_lock trava(global);
        TdmDados* const principal = dmDados;
        auto dm = this->criarDm();
        dmDados = principal;
        trava.unlock();
        EXPECT_TRUE(dm->conectado()) << dm->erroConexao().toStdString();
        EXPECT_TRUE(dm->abrirTabelas().isEmpty());
        dm->definirRelogio([] { return regrasteste::agoraDoTeste; });
        dm->definirSelecaoCaixa(seletor ? std::move(seletor) : std::make_unique<SeletorFixo>(2));
        return dm;
    }
    alugueis::ContextoLedger semImpressao()
    {
        alugueis::ContextoLedger l;
        l.caixa = 2;
        return l;
    }
    int movimentos() { return this->contar(QStringLiteral("MovimentosAluguel")); }

    // Pays rent `a` on this test's station, with its cash entry.
    void pagar(qint64 a)
    {
        Roteiro r;
        r.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
        ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->semImpressao()).situacao,
                  SituacaoPagamento::Pago);
    }
};
TYPED_TEST_SUITE(DuasEstacoes, Backends, NomesBackends);

TYPED_TEST(DuasEstacoes, PagamentoDaOutraEstacaoDuranteAsPerguntas)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        r2.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
        EXPECT_EQ(alugueis::registrarPagamento(*outra, a, this->semImpressao()).situacao, SituacaoPagamento::Pago);
    };
    r.digitar(QStringLiteral("5"), kDesconto).sim(kCaixaPagamento);
    const auto res = alugueis::registrarPagamento(*this->dm, a, this->semImpressao());
    EXPECT_EQ(res.situacao, SituacaoPagamento::JaRecebido);
    EXPECT_EQ(r.mensagens(), QStringList{kJaRecebido});

    // The other station's payment stands alone: no discount, one of each.
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.000,00"));
    EXPECT_EQ(l.descricao, QString());
    EXPECT_EQ(this->caixa().size(), 1);
    EXPECT_EQ(this->saldoCaixa(), reais("1.000,00"));
    EXPECT_EQ(this->recibos().size(), 1);
    EXPECT_EQ(this->movimentos(), 1);
}

TYPED_TEST(DuasEstacoes, RepasseDaOutraEstacaoDuranteAsPerguntas)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    this->pagar(a);
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        r2.sim(kConfirmaRepasse)
            .digitar(QStringLiteral("100,00"), kComissao)
            .nao(kBruto)
            .sim(kCaixaRepasse)
            .nao(kImprimir);
        EXPECT_EQ(alugueis::registrarRepasse(*outra, a, this->semImpressao()).situacao, SituacaoRepasse::Feito);
    };
    r.sim(kConfirmaRepasse).digitar(QStringLiteral("100,00"), kComissao).nao(kBruto).sim(kCaixaRepasse);
    EXPECT_EQ(alugueis::registrarRepasse(*this->dm, a, this->semImpressao()).situacao, SituacaoRepasse::Recusado);
    EXPECT_EQ(r.mensagens(), QStringList{kJaRepassado});

    EXPECT_TRUE(this->lerAluguel(a).repasse);
    EXPECT_EQ(this->caixa().size(), 2); // the payment in, one transfer out
    EXPECT_EQ(this->saldoCaixa(), reais("100,00"));
    EXPECT_EQ(this->recibos().size(), 2);
    EXPECT_EQ(this->movimentos(), 2);
}

TYPED_TEST(DuasEstacoes, EstornoDaOutraEstacaoDuranteAsPerguntas)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    this->pagar(a);
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        r2.sim(kConfirmaEstorno);
        EXPECT_EQ(alugueis::estornarPagamento(*outra, a, this->semImpressao()).situacao, SituacaoEstorno::Estornado);
        EXPECT_EQ(r2.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    };
    r.sim(kConfirmaEstorno);
    EXPECT_EQ(alugueis::estornarPagamento(*this->dm, a, this->semImpressao()).situacao, SituacaoEstorno::NaoPago);
    EXPECT_EQ(r.mensagens(), QStringList{kNaoPago});

    EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
    EXPECT_EQ(this->caixa().size(), 2); // the payment and one counter-entry
    EXPECT_EQ(this->saldoCaixa(), Currency());
    EXPECT_EQ(this->movimentos(), 0);
}

// The same rent paid at once by two threads, each a station of its own: the
// second reads the rent while the first has written it and not yet committed.
TYPED_TEST(DuasEstacoes, PagamentoSimultaneoEmDuasThreads)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    std::atomic<bool> primeiraNaTransacao = false;
    std::atomic<bool> segundaVaiGravar = false;
    std::atomic<bool> segundaTerminou = false;
    std::atomic<bool> segundaFoiVistaEsperando = false;
    SituacaoPagamento primeira = SituacaoPagamento::Falhou, segunda = SituacaoPagamento::Falhou;
    Roteiro r1, r2;
    r1.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
    r2.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento);
    DialogosPorThread porThread;
    Dialogos* anterior = instalarDialogos(&porThread);
    const bool pg = this->pg();
    auto esperar = [](const std::atomic<bool>& sinal, const std::atomic<bool>& ou) {
        QElapsedTimer relogio;
        relogio.start();
        while (!sinal && !ou && relogio.elapsed() < 20000)
            QThread::msleep(5);
    };

    // The first station holds its transaction open (the rent written, not yet
    // committed) until the second has answered its questions and is about to
    // write; on PostgreSQL, until the second is seen waiting for a row lock.
    std::thread t1([&] {
        porThread.usar(std::this_thread::get_id(), &r1);
        auto dm = this->estacao();
        auto observador = this->amb->conectar();
        alugueis::ContextoLedger l = this->semImpressao();
        l.dentroDaTransacao = [&] {
            primeiraNaTransacao = true;
            esperar(segundaVaiGravar, segundaTerminou);
            QElapsedTimer relogio;
            relogio.start();
            while (pg && !segundaTerminou && relogio.elapsed() < 20000) {
                const QVariant n = observador->valor(
                    QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                   "wait_event_type = 'Lock'"));
                if (n.toInt() > 0) {
                    segundaFoiVistaEsperando = true;
                    return;
                }
                QThread::msleep(5);
            }
        };
        primeira = alugueis::registrarPagamento(*dm, a, l).situacao;
        primeiraNaTransacao = true; // never leave the second waiting
    });
    std::thread t2([&] {
        porThread.usar(std::this_thread::get_id(), &r2);
        auto dm = this->estacao(std::make_unique<SeletorQueAvisa>(segundaVaiGravar));
        const std::atomic<bool> nunca = false;
        esperar(primeiraNaTransacao, nunca);
        segunda = alugueis::registrarPagamento(*dm, a, this->semImpressao()).situacao;
        segundaTerminou = true;
    });
    t1.join();
    t2.join();
    instalarDialogos(anterior);

    EXPECT_EQ(primeira, SituacaoPagamento::Pago);
    EXPECT_EQ(segunda, SituacaoPagamento::JaRecebido);
    EXPECT_EQ(r2.mensagens(), QStringList{kJaRecebido});
    if (pg) {
        EXPECT_TRUE(segundaFoiVistaEsperando);
    }
    EXPECT_EQ(this->caixa().size(), 1);
    EXPECT_EQ(this->recibos().size(), 1);
    EXPECT_EQ(this->movimentos(), 1);
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.000,00"));
}

} // namespace
