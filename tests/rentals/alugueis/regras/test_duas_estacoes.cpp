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
// - The multiple payment against a counter payment of one of its rents: the
//   counter clerk pausing at a question while the other station marks the
//   range; the clerk of the multiple payment pausing while the counter pays;
//   and the two at once in two threads, the counter payment holding its rent
//   until the multiple payment waits for it. The multiple payment never
//   overwrites the counter payment and names the rent it left.
// - The other station changes the rent's value from 1.500,00 to 1.600,00 while
//   the first station's ledger shows 1.500,00: the first is told, sees the
//   amount and confirms or cancels before anything is written; a change made
//   while its clerk answers the questions refuses the payment; after a cancel
//   or a refusal the ledger, read again, pays at the new value.
// - "Boleto Pago" on the slip of a rent paid at the counter (no cash
//   question: that money is in the cash book) against the reversal of that
//   counter payment, each clerk pausing at the question while the other
//   station finishes: "Boleto Pago" never pays the reopened rent without
//   asking about the cash book, and the reversal says what became of the
//   slip.
// - The bank's return settled without receipts while another station reverses
//   the counter payment of the rent its slip pays, or presses "Boleto Pago" on
//   that slip: all hold the rent before the slip, so the settlement, second in
//   the rent's queue, waits for the other station, and the server aborts
//   neither. The same for a slip tied to no row closed on its payer's rent
//   paid at the counter, either one first in the rent's queue.
// In every case the cash book, the receipts and the movement rows count once.
#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/movimentos_regras.h"
#include "rentals/alugueis/pagamento_regras.h"
#include "rentals/alugueis/repasse_regras.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/trava.h"
#include "platform/db/transacao.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

using namespace alugteste2;
using alugueis::SituacaoEstorno;
using alugueis::SituacaoPagamento;
using alugueis::SituacaoRepasse;

namespace {

// Waits until `sinal` or `ou` is set, 20 s at most.
void esperar(const std::atomic<bool>& sinal, const std::atomic<bool>& ou)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!sinal && !ou && relogio.elapsed() < 20000)
        QThread::msleep(5);
}

// PostgreSQL: holds the caller (inside its transaction) until the server shows
// `quantas` other sessions of this database waiting for a lock (true), or the
// other station ended, 20 s at most (false).
bool outraVistaEsperandoTrava(db::Database& observador, const std::atomic<bool>& outraTerminou, int quantas = 1)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!outraTerminou && relogio.elapsed() < 20000) {
        const QVariant n = observador.valor(
            QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                           "wait_event_type = 'Lock'"));
        if (n.toInt() >= quantas)
            return true;
        QThread::msleep(5);
    }
    return false;
}

const QString kDesconto = QStringLiteral("% de desconto, caso deseje aplicar");
const QString kCaixaPagamento = QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?");
const QString kImprimir = QStringLiteral("Deseja imprimir o recibo ?");
const QString kConfirmaRepasse = QStringLiteral("Confirma o repasse para o locador?");
const QString kComissao = QStringLiteral("Informe o valor da comissão da imobiliária");
const QString kBruto = QStringLiteral("Deseja realizar algum desconto no valor bruto do repasse para o locador?");
const QString kCaixaRepasse = QStringLiteral("Deseja efetuar este lançamento no caixa?");
const QString kConfirmaEstorno = QStringLiteral("Confirma o estorno desta parcela");
const QString kJaRecebido = QStringLiteral("Aluguel já recebido");
const QString kJaRepassado =
    QStringLiteral("O repasse deste aluguel já foi realizado em outra estação. Nada foi gravado.");
const QString kNaoPago = QStringLiteral("Pagamento ainda não realizado.  Não é possível estornar!");
const QString kConfirmaMultiplo = QStringLiteral("Confirma o pagamento múltiplo de parcelas?");
const QString kVencInicial = QStringLiteral("Informe o vencimento inicial para a baixa");
const QString kVencFinal = QStringLiteral("Informe o vencimento final para a baixa");
const QString kConfirmaBoleto = QStringLiteral("Confirma o pagamento do boleto");
const QString kCaixaBoleto = QStringLiteral("Deseja lançar o valor no caixa");

// The multiple payment of July and August 2025 (property 15), answered on `r`.
template <typename R>
void roteiroMultiplo(R& r)
{
    r.sim(kConfirmaMultiplo)
        .digitar(QStringLiteral("01/07/2025"), kVencInicial)
        .digitar(QStringLiteral("31/08/2025"), kVencFinal);
}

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

    // The rent on a station's ledger table object, read as the screen reads it.
    db::Table& naTela(TdmDados& dm, qint64 a, bool reler = false)
    {
        db::Table& t = *dm.TblAlugueis;
        if (!t.active())
            t.open();
        else if (reler)
            t.refresh();
        EXPECT_TRUE(t.locate(QString::fromLatin1(campos::Alugueis::Codigo), double(a)));
        return t;
    }
    // A clerk of station `dm` changes the rent's value on its ledger (F2, the
    // value, save).
    void mudarValor(TdmDados& dm, qint64 a, const char* valor)
    {
        db::Table& t = naTela(dm, a, true);
        ASSERT_TRUE(t.edit());
        t.campo(QString::fromLatin1(campos::Alugueis::Pagar)).setAsCurrency(reais(valor));
        ASSERT_TRUE(t.post());
    }

    // Pays rent `a` on this test's station, with its cash entry.
    void pagar(qint64 a)
    {
        Roteiro r;
        r.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
        ASSERT_EQ(alugueis::registrarPagamento(*this->dm, a, this->semImpressao()).situacao, SituacaoPagamento::Pago);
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
            if (pg)
                segundaFoiVistaEsperando = outraVistaEsperandoTrava(*observador, segundaTerminou);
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

// The counter clerk pauses at the first question while the other station runs
// the multiple payment over the rent; the counter payment then writes nothing.
TYPED_TEST(DuasEstacoes, PagamentoMultiploDaOutraEstacaoDuranteAsPerguntasDoBalcao)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        roteiroMultiplo(r2);
        const auto m = alugueis::pagamentoMultiplo(*outra, 15);
        EXPECT_EQ(m.marcados, 1);
        EXPECT_EQ(r2.mensagens(), QStringList{QStringLiteral("1 aluguel(éis) marcado(s) como pago(s).")});
    };
    r.digitar(QStringLiteral("5"), kDesconto).sim(kCaixaPagamento);
    EXPECT_EQ(alugueis::registrarPagamento(*this->dm, a, this->semImpressao()).situacao, SituacaoPagamento::JaRecebido);
    EXPECT_EQ(r.mensagens(), QStringList{kJaRecebido});
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.000,00"));
    EXPECT_TRUE(l.repasse);
    EXPECT_EQ(this->caixa().size(), 0);
    // Only the multiple payment's row, recording that it took the plain rent.
    EXPECT_EQ(this->movimentos(), 1);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT operacao FROM movimentosaluguel WHERE aluguel = ?"), {double(a)})
                  .toString(),
              QStringLiteral("Pagamento Múltiplo"));
}

// The clerk of the multiple payment pauses at its first question while the
// counter pays one of its rents: that rent keeps the counter payment.
TYPED_TEST(DuasEstacoes, PagamentoNoBalcaoDuranteAsPerguntasDoPagamentoMultiplo)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    const qint64 b = this->aluguel(QDate(2025, 8, 10));
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        r2.digitar(QStringLiteral("5"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
        EXPECT_EQ(alugueis::registrarPagamento(*outra, a, this->semImpressao()).situacao, SituacaoPagamento::Pago);
    };
    roteiroMultiplo(r);
    const auto m = alugueis::pagamentoMultiplo(*this->dm, 15);
    EXPECT_EQ(m.marcados, 1);
    EXPECT_EQ(m.ignorados, 1);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("1 aluguel(éis) marcado(s) como pago(s). 1 já estava(m) "
                                                        "pago(s) e não foi(ram) alterado(s).")});
    EXPECT_EQ(this->lerAluguel(a).pago, reais("950,00"));
    EXPECT_FALSE(this->lerAluguel(a).repasse);
    EXPECT_EQ(this->lerAluguel(b).pago, reais("1.000,00"));
    EXPECT_EQ(this->saldoCaixa(), reais("950,00"));
}

// The script of the multiple payment's clerk, saying when the last question
// (the final due date) was answered: the writes come right after it.
class RoteiroQueAvisa : public Roteiro {
public:
    explicit RoteiroQueAvisa(std::atomic<bool>& aviso) : m_aviso(aviso) {}
    std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) override
    {
        auto r = Roteiro::entrada(titulo, prompt, padrao);
        if (prompt == kVencFinal)
            m_aviso = true;
        return r;
    }

private:
    std::atomic<bool>& m_aviso;
};

// A counter payment and the multiple payment at once, each a station in its
// own thread: the counter payment has written its rent and holds it (not yet
// committed) until the multiple payment reaches it (on PostgreSQL, until the
// multiple payment is seen waiting for the row). The multiple payment then
// leaves that rent as the counter wrote it, marks the other, and names the
// one it left (on SQLite the multiple payment's own transaction waits for the
// counter's and finds the rent already paid).
TYPED_TEST(DuasEstacoes, PagamentoMultiploEPagamentoNoBalcaoAoMesmoTempo)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    const qint64 b = this->aluguel(QDate(2025, 8, 10));
    std::atomic<bool> balcaoNaTransacao = false;
    std::atomic<bool> multiploVaiGravar = false;
    std::atomic<bool> multiploTerminou = false;
    std::atomic<bool> multiploFoiVistoEsperando = false;
    SituacaoPagamento balcao = SituacaoPagamento::Falhou;
    alugueis::ResultadoMultiplo multiplo;
    Roteiro r1;
    RoteiroQueAvisa r2(multiploVaiGravar);
    r1.digitar(QStringLiteral("5"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
    roteiroMultiplo(r2);
    DialogosPorThread porThread;
    Dialogos* anterior = instalarDialogos(&porThread);
    const bool pg = this->pg();

    std::thread t1([&] {
        porThread.usar(std::this_thread::get_id(), &r1);
        auto dm = this->estacao();
        auto observador = this->amb->conectar();
        alugueis::ContextoLedger l = this->semImpressao();
        l.dentroDaTransacao = [&] {
            balcaoNaTransacao = true;
            esperar(multiploVaiGravar, multiploTerminou);
            if (pg)
                multiploFoiVistoEsperando = outraVistaEsperandoTrava(*observador, multiploTerminou);
        };
        balcao = alugueis::registrarPagamento(*dm, a, l).situacao;
        balcaoNaTransacao = true; // never leave the other waiting
    });
    std::thread t2([&] {
        porThread.usar(std::this_thread::get_id(), &r2);
        auto dm = this->estacao();
        const std::atomic<bool> nunca = false;
        esperar(balcaoNaTransacao, nunca);
        multiplo = alugueis::pagamentoMultiplo(*dm, 15);
        multiploTerminou = true;
    });
    t1.join();
    t2.join();
    instalarDialogos(anterior);

    EXPECT_EQ(balcao, SituacaoPagamento::Pago);
    EXPECT_TRUE(r1.mensagens().isEmpty()) << r1.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(multiplo.feito);
    EXPECT_EQ(multiplo.marcados, 1);
    if (pg) {
        EXPECT_TRUE(multiploFoiVistoEsperando);
        EXPECT_EQ(multiplo.alterados, QStringList{QStringLiteral("vencimento 10/07/2025 (parcela 7/12)")});
        EXPECT_EQ(r2.mensagens(),
                  QStringList{QStringLiteral("1 aluguel(éis) marcado(s) como pago(s).\nAlterado(s) em outra estação "
                                             "durante a baixa e não marcado(s): vencimento 10/07/2025 (parcela "
                                             "7/12). Confira esse(s) aluguel(éis).")});
    } else {
        EXPECT_EQ(multiplo.ignorados, 1);
        EXPECT_EQ(r2.mensagens(), QStringList{QStringLiteral("1 aluguel(éis) marcado(s) como pago(s). 1 já "
                                                             "estava(m) pago(s) e não foi(ram) alterado(s).")});
    }
    // The counter payment stands: its discount, not transferred; one entry in the cash book.
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("950,00"));
    EXPECT_FALSE(l.repasse);
    EXPECT_EQ(this->saldoCaixa(), reais("950,00"));
    // The counter payment's row, and the multiple payment's record of the other rent.
    EXPECT_EQ(this->movimentos(), 2);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT COUNT(*) FROM movimentosaluguel WHERE aluguel = ?"), {double(a)})
                  .toInt(),
              1);
    EXPECT_EQ(this->lerAluguel(b).pago, reais("1.000,00"));
    EXPECT_TRUE(this->lerAluguel(b).repasse);
}

// The rent's slip (nosso número 58, document 31, R$ 1.000,00), tied to it, open.
template <typename B>
qint64 boletoDoAluguel(DuasEstacoes<B>& t, qint64 aluguel)
{
    db::Database& b = t.banco();
    b.executar(QStringLiteral("INSERT INTO boletos (sacado, vencimento, data, documento, valor, pago, nossonumero) "
                              "VALUES (1, ?, ?, 31, 1000, ?, 58)"),
               {QDate(2025, 7, 10), QDate(2025, 6, 1), false});
    const qint64 bol = b.valor(QStringLiteral("SELECT MAX(codigo) FROM boletos")).toLongLong();
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = '58' WHERE codigo = ?"),
               {double(bol), double(aluguel)});
    return bol;
}

bool boletoPago(db::Database& b, qint64 bol)
{
    return b.valor(QStringLiteral("SELECT pago FROM boletos WHERE codigo = ?"), {double(bol)}).toBool();
}

// Clerk B presses "Boleto Pago" on the rent paid at the counter; while B reads
// "Confirma o pagamento do boleto", clerk A reverses the counter payment. B's
// confirmation then writes nothing and says why; pressed again, "Boleto Pago"
// asks about the cash book and pays the rent with the slip's money in it.
TYPED_TEST(DuasEstacoes, EstornoDaOutraEstacaoNaConfirmacaoDoBoletoPago)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    const qint64 bol = boletoDoAluguel(*this, a);
    this->pagar(a);
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        r2.sim(kConfirmaEstorno);
        EXPECT_EQ(alugueis::estornarPagamento(*outra, a, this->semImpressao()).situacao, SituacaoEstorno::Estornado);
        // The slip is still open: nothing to say of it.
        EXPECT_EQ(r2.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    };
    r.sim(kConfirmaBoleto); // the rent was paid: no cash question
    EXPECT_FALSE(boletos::pagarBoleto(*this->dm, bol, 2).pago);
    EXPECT_EQ(r.mensagens(),
              QStringList{QStringLiteral("Enquanto o pagamento do boleto era confirmado, o pagamento do aluguel deste "
                                         "boleto foi estornado em outra estação. Nada foi gravado: pressione \"Boleto "
                                         "Pago\" de novo para pagar pelo boleto e informar se o valor vai para o "
                                         "caixa.")});
    EXPECT_FALSE(boletoPago(this->banco(), bol));
    EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
    EXPECT_EQ(this->saldoCaixa(), Currency()); // the payment and its counter-entry
    EXPECT_EQ(this->movimentos(), 0);

    // The clerk presses again: asked about the cash book this time.
    Roteiro r3;
    r3.sim(kConfirmaBoleto).sim(kCaixaBoleto);
    const boletos::ResultadoPagamento p = boletos::pagarBoleto(*this->dm, bol, 2);
    EXPECT_TRUE(p.pago);
    EXPECT_TRUE(p.lancado);
    EXPECT_TRUE(r3.mensagens().isEmpty()) << r3.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boletoPago(this->banco(), bol));
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.000,00"));
    EXPECT_EQ(this->saldoCaixa(), reais("1.000,00"));
}

// The other order: clerk A reads "Confirma o estorno desta parcela" while B's
// "Boleto Pago" closes the slip on the counter payment. A's reversal writes
// nothing (the rent's movements changed); done again, it reopens the slip
// with the rent and says so: the slip is never left paid under an open rent.
TYPED_TEST(DuasEstacoes, BoletoPagoDaOutraEstacaoNaConfirmacaoDoEstorno)
{
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    const qint64 bol = boletoDoAluguel(*this, a);
    this->pagar(a);
    auto outra = this->estacao();
    RoteiroComPausa r;
    r.naPrimeiraPergunta = [&] {
        Roteiro r2;
        r2.sim(kConfirmaBoleto);
        EXPECT_TRUE(boletos::pagarBoleto(*outra, bol, 2).pago);
        EXPECT_EQ(r2.mensagens(),
                  QStringList{QStringLiteral("O boleto foi marcado como pago, mas o aluguel já estava pago em "
                                             "30/06/2025: esse pagamento foi mantido e nada foi lançado no caixa por "
                                             "ele.")});
    };
    r.sim(kConfirmaEstorno);
    EXPECT_EQ(alugueis::estornarPagamento(*this->dm, a, this->semImpressao()).situacao, SituacaoEstorno::Falhou);
    EXPECT_EQ(r.mensagens(), QStringList{alugueis::textoAlteradoPorOutraEstacao(QStringLiteral("o estorno"))});
    EXPECT_TRUE(boletoPago(this->banco(), bol));
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.000,00"));
    EXPECT_EQ(this->saldoCaixa(), reais("1.000,00"));

    Roteiro r3;
    r3.sim(kConfirmaEstorno);
    EXPECT_EQ(alugueis::estornarPagamento(*this->dm, a, this->semImpressao()).situacao, SituacaoEstorno::Estornado);
    EXPECT_EQ(r3.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso\nO boleto de nosso número 58 "
                                                         "voltou a ficar em aberto.")});
    EXPECT_FALSE(boletoPago(this->banco(), bol));
    EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
    EXPECT_EQ(this->saldoCaixa(), Currency());
    EXPECT_EQ(this->movimentos(), 0);
}

// The rent's slip of account 341 (nosso número 58, document 31, R$ 1.000,00,
// due 10/07/2025), tied to it, open; and the bank's return paying it on
// 09/07/2025, R$ 1.000,00 credited on 11/07/2025, read as the program reads it.
template <typename B>
boletos::LeituraRetorno retornoDoBoleto(DuasEstacoes<B>& t, qint64 aluguel, qint64& boleto, QTemporaryDir& pasta)
{
    db::Database& b = t.banco();
    const int conta = boletoteste::gravarConta(b, boletoteste::conta341());
    boleto = boletoteste::gravarBoleto(b, conta, 1, 58, 31, reais("1.000,00"), QDate(2025, 7, 10));
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = '58' WHERE codigo = ?"),
               {double(boleto), double(aluguel)});
    const QString arquivo = pasta.filePath(QStringLiteral("itau.ret"));
    boletoteste::gravarRetorno(
        arquivo, boletoteste::retorno341({boletoteste::detalhe341(QStringLiteral("58"), "06", QDate(2025, 7, 9), 100000,
                                                                  QDate(2025, 7, 11))}));
    boletos::LeituraRetorno leitura = boletos::lerRetorno(b, arquivo);
    EXPECT_TRUE(leitura.valido) << leitura.erro.toStdString();
    EXPECT_EQ(leitura.titulos.size(), 1);
    if (leitura.titulos.size() == 1) {
        EXPECT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::Baixar);
        EXPECT_EQ(leitura.titulos[0].aluguel, std::optional<qint64>(aluguel));
    }
    return leitura;
}

// PostgreSQL: a third session holds rent `aluguel` while station B runs `outra`
// (answering on `rOutra`) until B is seen waiting for it, then station A
// settles `leitura` without receipts until A is seen waiting too; then lets
// go. B is first in the rent's queue; A comes second. Returns A's settlement.
template <typename B>
boletos::ResultadoBaixa baixaNaFilaDaOutra(DuasEstacoes<B>& t, qint64 aluguel, boletos::LeituraRetorno& leitura,
                                           Roteiro& rOutra, const std::function<void(TdmDados&)>& outra)
{
    auto terceira = t.amb->conectar();
    auto observador = t.amb->conectar();
    std::optional<db::Transacao> segura;
    segura.emplace(*terceira);
    db::travarLinhas(*terceira, QString::fromLatin1(campos::Alugueis::TABELA),
                     QString::fromLatin1(campos::Alugueis::Codigo), double(aluguel));
    std::atomic<bool> outraTerminou = false;
    std::atomic<bool> baixaTerminou = false;
    boletos::ResultadoBaixa baixa;
    Roteiro rBaixa;
    DialogosPorThread porThread;
    Dialogos* anterior = instalarDialogos(&porThread);
    auto estacaoOutra = t.estacao();
    auto estacaoBaixa = t.estacao();
    std::thread t1([&] {
        porThread.usar(std::this_thread::get_id(), &rOutra);
        outra(*estacaoOutra);
        outraTerminou = true;
    });
    const bool outraEsperando = outraVistaEsperandoTrava(*observador, outraTerminou);
    std::thread t2([&] {
        porThread.usar(std::this_thread::get_id(), &rBaixa);
        baixa = boletos::baixarSemRecibos(*estacaoBaixa, leitura);
        baixaTerminou = true;
    });
    const bool baixaEsperando = outraVistaEsperandoTrava(*observador, baixaTerminou, 2);
    segura->desfazer();
    t1.join();
    t2.join();
    instalarDialogos(anterior);
    EXPECT_TRUE(outraEsperando);
    EXPECT_TRUE(baixaEsperando);
    // The settlement asks nothing and, in the end, says nothing wrong.
    EXPECT_TRUE(rBaixa.mensagens().isEmpty()) << rBaixa.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(baixa.ok) << baixa.erro.toStdString();
    return baixa;
}

// Clerk A settles the bank's return without receipts while clerk B reverses
// the counter payment of the rent the returned slip pays (B holding the rent
// first). B holds the rent, then its slip; A waits behind the rent and
// completes after B, nothing aborted. B finds the slip open and reverses the
// counter payment with its counter-entry; A then finds the rent unpaid and
// pays it with the bank's credit date and amount, marking the slip. (On
// SQLite one write lock covers the whole file: no row order to keep.)
TYPED_TEST(DuasEstacoes, EstornoDaOutraEstacaoDuranteABaixaDoRetorno)
{
    if (!this->pg())
        GTEST_SKIP() << "ordem de travas de linhas: só no PostgreSQL";
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    qint64 bol = 0;
    QTemporaryDir pasta;
    boletos::LeituraRetorno leitura = retornoDoBoleto(*this, a, bol, pasta);
    ASSERT_FALSE(this->HasFailure());
    this->pagar(a);
    ASSERT_EQ(this->saldoCaixa(), reais("1.000,00"));

    SituacaoEstorno estorno = SituacaoEstorno::Falhou;
    Roteiro rEstorno;
    rEstorno.sim(kConfirmaEstorno);
    const boletos::ResultadoBaixa baixa = baixaNaFilaDaOutra(*this, a, leitura, rEstorno, [&](TdmDados& dm) {
        estorno = alugueis::estornarPagamento(dm, a, this->semImpressao()).situacao;
    });
    // The reversal: done, the slip still open then (nothing said of it).
    EXPECT_EQ(estorno, SituacaoEstorno::Estornado);
    EXPECT_EQ(rEstorno.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    // The settlement: done after it, on the reopened rent.
    EXPECT_EQ(baixa.baixados, 1);
    EXPECT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::Baixado);
    EXPECT_EQ(leitura.titulos[0].motivo.toStdString(), "");
    EXPECT_TRUE(boletoPago(this->banco(), bol));
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.000,00"));
    EXPECT_EQ(l.dtPagamento, QDate(2025, 7, 11));
    // Cash book: the counter payment and its counter-entry (the settlement
    // without receipts posts nothing); the counter payment's movement gone,
    // one row remembering that the bank settled the slip.
    const QList<LinhaCaixa> caixa = this->caixa();
    ASSERT_EQ(caixa.size(), 2);
    EXPECT_TRUE(caixa[0].entrada);
    EXPECT_EQ(caixa[0].valor, reais("1.000,00"));
    EXPECT_FALSE(caixa[1].entrada);
    EXPECT_EQ(caixa[1].valor, reais("1.000,00"));
    EXPECT_EQ(this->movimentos(), 1);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT operacao FROM movimentosaluguel WHERE aluguel = ?"), {double(a)})
                  .toString(),
              alugueis::OperacaoRetorno);
}

// Clerk A settles the bank's return without receipts while clerk B presses
// "Boleto Pago" on the same slip of the unpaid rent (B holding the rent
// first). B holds the rent, then the slip; A waits behind the rent and then
// finds the slip paid by B: listed as settled by the other station, writing
// nothing. The rent keeps B's payment (today, the slip's amount) and the cash
// book B's one compensation entry.
TYPED_TEST(DuasEstacoes, BoletoPagoDaOutraEstacaoDuranteABaixaDoRetorno)
{
    if (!this->pg())
        GTEST_SKIP() << "ordem de travas de linhas: só no PostgreSQL";
    const qint64 a = this->aluguel(QDate(2025, 7, 10));
    qint64 bol = 0;
    QTemporaryDir pasta;
    boletos::LeituraRetorno leitura = retornoDoBoleto(*this, a, bol, pasta);
    ASSERT_FALSE(this->HasFailure());

    boletos::ResultadoPagamento pago;
    Roteiro rBoleto;
    rBoleto.sim(kConfirmaBoleto).sim(kCaixaBoleto);
    const boletos::ResultadoBaixa baixa =
        baixaNaFilaDaOutra(*this, a, leitura, rBoleto, [&](TdmDados& dm) { pago = boletos::pagarBoleto(dm, bol, 2); });
    EXPECT_TRUE(pago.pago);
    EXPECT_TRUE(pago.lancado);
    EXPECT_EQ(pago.alugueis, 1);
    EXPECT_TRUE(rBoleto.mensagens().isEmpty()) << rBoleto.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(baixa.baixados, 0);
    EXPECT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::JaBaixado);
    EXPECT_EQ(leitura.titulos[0].motivo.toStdString(), "baixado por outra estação ao mesmo tempo");
    EXPECT_TRUE(boletoPago(this->banco(), bol));
    const LinhaAluguel l = this->lerAluguel(a);
    EXPECT_EQ(l.pago, reais("1.000,00"));
    EXPECT_EQ(l.dtPagamento, QDate(2025, 6, 30));
    const QList<LinhaCaixa> caixa = this->caixa();
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_TRUE(caixa[0].entrada);
    EXPECT_EQ(caixa[0].valor, reais("1.000,00"));
    EXPECT_EQ(caixa[0].descricao.toStdString(), "Compensação do Boleto Nº 31");
    EXPECT_EQ(this->movimentos(), 1);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT operacao FROM movimentosaluguel WHERE aluguel = ?"), {double(a)})
                  .toString(),
              alugueis::OperacaoBoleto);
}

// A slip tied to no row (an older database's), its number held by the rent of
// its own payer, which the tenant paid at the counter: the bank's return and
// "Boleto Pago" at another station both close it, paying nothing. A third
// session holds the rent until both stations are seen waiting, one order and
// then the other. Both hold the rent before the slip, so whichever is first
// in the rent's queue closes the slip and the other finds it closed: the
// server aborts neither (holding the slip first, "Boleto Pago" deadlocked a
// return that was first in the queue), and the cash book keeps the counter's
// one entry.
TYPED_TEST(DuasEstacoes, BoletoPagoEBaixaDoRetornoFechamOBoletoSemVinculoSemImpasse)
{
    if (!this->pg())
        GTEST_SKIP() << "ordem de travas de linhas: só no PostgreSQL";
    db::Database& b = this->banco();
    const int conta = boletoteste::gravarConta(b, boletoteste::conta341());
    QTemporaryDir pasta;
    for (const bool retornoPrimeiro : {true, false}) {
        SCOPED_TRACE(retornoPrimeiro ? "retorno primeiro" : "Boleto Pago primeiro");
        const int numero = retornoPrimeiro ? 58 : 59;
        const QDate vencimento(2025, retornoPrimeiro ? 7 : 8, 10);
        const qint64 a = this->aluguel(vencimento);
        // Ana's slip, its number on her rent without the tie; she paid the rent at the counter.
        const qint64 bol = boletoteste::gravarBoleto(b, conta, 1, numero, numero - 27, reais("1.000,00"), vencimento);
        b.executar(QStringLiteral("UPDATE alugueis SET nossonumero = ? WHERE codigo = ?"),
                   {QString::number(numero), double(a)});
        this->pagar(a);
        const Currency saldo = this->saldoCaixa();
        const int lancamentos = int(this->caixa().size());
        const QString arquivo = pasta.filePath(QStringLiteral("itau%1.ret").arg(numero));
        boletoteste::gravarRetorno(
            arquivo, boletoteste::retorno341({boletoteste::detalhe341(
                         QString::number(numero), "06", vencimento.addDays(-1), 100000, vencimento.addDays(1))}));
        boletos::LeituraRetorno leitura = boletos::lerRetorno(b, arquivo);
        ASSERT_EQ(leitura.titulos.size(), 1);
        ASSERT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::Baixar);
        ASSERT_TRUE(leitura.titulos[0].fecharSemVinculo);

        auto terceira = this->amb->conectar();
        auto observador = this->amb->conectar();
        std::optional<db::Transacao> segura;
        segura.emplace(*terceira);
        db::travarLinhas(*terceira, QString::fromLatin1(campos::Alugueis::TABELA),
                         QString::fromLatin1(campos::Alugueis::Codigo), double(a));
        std::atomic<bool> baixaTerminou = false, pagoTerminou = false;
        boletos::ResultadoBaixa baixa;
        boletos::ResultadoPagamento pago;
        Roteiro rBaixa, rPago;
        rPago.sim(kConfirmaBoleto);
        DialogosPorThread porThread;
        Dialogos* anterior = instalarDialogos(&porThread);
        auto estacaoBaixa = this->estacao();
        auto estacaoPago = this->estacao();
        auto baixar = [&] {
            porThread.usar(std::this_thread::get_id(), &rBaixa);
            baixa = boletos::baixarSemRecibos(*estacaoBaixa, leitura);
            baixaTerminou = true;
        };
        auto pagarBoleto = [&] {
            porThread.usar(std::this_thread::get_id(), &rPago);
            pago = boletos::pagarBoleto(*estacaoPago, bol, 2);
            pagoTerminou = true;
        };
        // The first in the rent's queue, seen waiting; then the second, seen waiting too.
        std::thread t1(retornoPrimeiro ? std::function<void()>(baixar) : std::function<void()>(pagarBoleto));
        const bool primeiraEsperando =
            outraVistaEsperandoTrava(*observador, retornoPrimeiro ? baixaTerminou : pagoTerminou);
        std::thread t2(retornoPrimeiro ? std::function<void()>(pagarBoleto) : std::function<void()>(baixar));
        const bool segundaEsperando =
            outraVistaEsperandoTrava(*observador, retornoPrimeiro ? pagoTerminou : baixaTerminou, 2);
        segura->desfazer();
        t1.join();
        t2.join();
        instalarDialogos(anterior);
        EXPECT_TRUE(primeiraEsperando);
        EXPECT_TRUE(segundaEsperando);

        // Neither was aborted by the server.
        EXPECT_TRUE(baixa.ok) << baixa.erro.toStdString();
        EXPECT_TRUE(rBaixa.mensagens().isEmpty()) << rBaixa.mensagens().join(QLatin1Char('|')).toStdString();
        const QString fechado =
            QStringLiteral("o boleto não está vinculado a nenhum aluguel ou parcela e o nosso número %1 está em: "
                           "aluguel do imóvel 15 de %2 (pago em 30/06/2025); esse pagamento foi mantido, o boleto foi "
                           "fechado sem pagar nada e nada foi lançado no caixa por ele")
                .arg(numero)
                .arg(vencimento.toString(QStringLiteral("MM/yyyy")));
        if (retornoPrimeiro) {
            EXPECT_EQ(baixa.baixados, 1);
            EXPECT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::Baixado);
            EXPECT_EQ(leitura.titulos[0].motivo.toStdString(), fechado.toStdString());
            EXPECT_FALSE(pago.pago);
            EXPECT_EQ(rPago.mensagens(), QStringList{QStringLiteral("Boleto já pago")});
        } else {
            EXPECT_TRUE(pago.pago);
            EXPECT_EQ(rPago.mensagens(), QStringList{QStringLiteral("Boleto fechado: ") + fechado + u'.'});
            EXPECT_EQ(baixa.baixados, 0);
            EXPECT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::JaBaixado);
            EXPECT_EQ(leitura.titulos[0].motivo.toStdString(), "baixado por outra estação ao mesmo tempo");
        }
        EXPECT_FALSE(pago.lancado);
        EXPECT_TRUE(boletoPago(b, bol));
        // The rent keeps its counter payment; the cash book its one entry.
        const LinhaAluguel l = this->lerAluguel(a);
        EXPECT_EQ(l.pago, reais("1.000,00"));
        EXPECT_EQ(l.dtPagamento, QDate(2025, 6, 30));
        EXPECT_EQ(this->saldoCaixa(), saldo);
        EXPECT_EQ(int(this->caixa().size()), lancamentos);
    }
}

} // namespace

namespace {

enum class Momento { AntesDoF3Confirma, AntesDoF3Cancela, DuranteAsPerguntas };

} // namespace

// Station A's ledger shows a rent of 1.500,00; station B changes its value to
// 1.600,00 (before A presses F3, or while A's clerk answers); A pays.
TYPED_TEST(DuasEstacoes, ValorAlteradoPelaOutraEstacaoDepoisQueATelaMostrou)
{
    const QString alterado = QStringLiteral("Este aluguel foi alterado em outra estação depois que a tela o mostrou:\n"
                                            "Aluguel: R$ 1.500,00 passou a R$ 1.600,00\n\n"
                                            "Valor a receber: R$ 1.600,00\n"
                                            "Deseja registrar o pagamento por este valor?");
    for (const Momento momento : {Momento::AntesDoF3Confirma, Momento::AntesDoF3Cancela, Momento::DuranteAsPerguntas}) {
        SCOPED_TRACE(int(momento));
        const qint64 a = this->aluguel(QDate(2025, 7 + int(momento), 10),
                                       {{QString::fromLatin1(campos::Alugueis::Pagar), 1500.0}}, true);
        auto outra = this->estacao();
        const alugueis::VistoNaTela visto = alugueis::vistoNaTela(this->naTela(*this->dm, a));
        ASSERT_EQ(visto.pagar, reais("1.500,00"));
        const int caixaAntes = int(this->caixa().size()), recibosAntes = int(this->recibos().size());
        const int movimentosAntes = this->movimentos();

        RoteiroComPausa r;
        if (momento == Momento::DuranteAsPerguntas) {
            r.naPrimeiraPergunta = [&] { this->mudarValor(*outra, a, "1.600,00"); };
            r.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento);
        } else {
            this->mudarValor(*outra, a, "1.600,00");
            r.digitar(QStringLiteral("0"), kDesconto);
            if (momento == Momento::AntesDoF3Confirma)
                r.sim(alterado).sim(kCaixaPagamento).nao(kImprimir);
            else
                r.nao(alterado);
        }
        const auto res = alugueis::registrarPagamento(*this->dm, a, this->semImpressao(), visto);

        if (momento == Momento::AntesDoF3Confirma) {
            EXPECT_EQ(res.situacao, SituacaoPagamento::Pago);
            EXPECT_EQ(res.pago, reais("1.600,00"));
            EXPECT_EQ(this->lerAluguel(a).pago, reais("1.600,00"));
            EXPECT_EQ(this->caixa().size(), caixaAntes + 1);
            EXPECT_EQ(this->caixa().last().valor, reais("1.600,00"));
            EXPECT_EQ(this->recibos().last().total, reais("1.600,00"));
            EXPECT_EQ(this->movimentos(), movimentosAntes + 1);
            continue;
        }
        // Nothing written: the rent unpaid at its new value, no cash, receipt
        // or movement.
        if (momento == Momento::AntesDoF3Cancela) {
            EXPECT_EQ(res.situacao, SituacaoPagamento::Desistiu);
            EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(res.situacao, SituacaoPagamento::Falhou);
            EXPECT_EQ(r.mensagens(),
                      QStringList{alugueis::textoAlteradoPorOutraEstacao(QStringLiteral("o pagamento"))});
            EXPECT_FALSE(r.mostrou(alterado));
        }
        EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
        EXPECT_FALSE(this->lerAluguel(a).dtPagamento.isValid());
        EXPECT_EQ(this->caixa().size(), caixaAntes);
        EXPECT_EQ(this->recibos().size(), recibosAntes);
        EXPECT_EQ(this->movimentos(), movimentosAntes);

        // The ledger read again shows 1.600,00: the clerk pays it to the end,
        // with no question about a change.
        const alugueis::VistoNaTela relido = alugueis::vistoNaTela(this->naTela(*this->dm, a, true));
        EXPECT_EQ(relido.pagar, reais("1.600,00"));
        Roteiro r2;
        r2.digitar(QStringLiteral("0"), kDesconto).sim(kCaixaPagamento).nao(kImprimir);
        EXPECT_EQ(alugueis::registrarPagamento(*this->dm, a, this->semImpressao(), relido).situacao,
                  SituacaoPagamento::Pago);
        EXPECT_EQ(this->lerAluguel(a).pago, reais("1.600,00"));
        EXPECT_EQ(this->caixa().last().valor, reais("1.600,00"));
        EXPECT_EQ(this->movimentos(), movimentosAntes + 1);
    }
}
