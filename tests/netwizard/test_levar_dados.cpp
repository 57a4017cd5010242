// An agency grows to an office: the wizard's server page, driven as an
// administrator drives it (offscreen, scripted dialogs), carries the SQLite
// agency of this computer (every table filled: the data generator's agency
// and rows of every type in every table, codes deleted at the end of the
// counters) into a new database of the test PostgreSQL server, compared table
// by table; a database that already holds an agency is refused; a failure
// half-way leaves the server without anything of it.
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "netwizard/estacoes_abertas.h"
#include "netwizard/janela.h"
#include "netwizard/levar_dados.h"
#include "platform/db/copia.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"
#include "platform/os/segredos.h"
#include "platform/text/currency.h"
#include "tests/support/pg.h"
#include "tests/support/roteiro.h"

#if NIVO_TESTE_COM_GERADOR
#include "bench/gerador/gerador.h"
#endif

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace diraroduzu;

namespace {

QList<const db::DefTabela*> tabelasDaAgencia()
{
    QList<const db::DefTabela*> r;
    for (const db::DefTabela& t : esquema::tabelas())
        if (!dmbanco::ehTabelaLocal(t))
            r << &t;
    return r;
}

qint64 contar(db::Database& b, const db::DefTabela& t)
{
    return b.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::identificador(t.tabela))).toLongLong();
}

// A value of the column's type for row `i`: distinct per row (keys stay
// unique), with accents, quotes, line breaks and four money decimals.
QVariant valorDeTeste(const db::DefCampo& c, int i)
{
    switch (c.tipo) {
    case db::TipoCampo::String: {
        const int n = c.tamanho > 0 ? c.tamanho : 20;
        return (QStringLiteral("%1 Ação d'Água \"ç\" ").arg(i)).left(n);
    }
    case db::TipoCampo::Memo:
        return QStringLiteral("Linha %1 com acentuação: é, ã, ç\r\nsegunda linha; 'aspas' e \"aspas\"").arg(i);
    case db::TipoCampo::Float:
        return 900000.0 + i + 0.125;
    case db::TipoCampo::Currency:
        return QVariant::fromValue(*Currency::parsePonto(QStringLiteral("%1.2345").arg(1500 + i)));
    case db::TipoCampo::Date:
        // Recent: the first start on the server keeps the action log of the last 90 days.
        return QDate::currentDate().addDays(-i);
    case db::TipoCampo::Time:
        return QTime(13, 45, i);
    case db::TipoCampo::DateTime:
        return QDateTime(QDate::currentDate().addDays(-i), QTime(8, 30, i));
    case db::TipoCampo::Boolean:
        return i % 2 == 0;
    case db::TipoCampo::Integer:
        return 9000 + i;
    case db::TipoCampo::Blob:
        return QByteArray("\x00\x01\xff", 3) + QByteArray::number(i);
    case db::TipoCampo::AutoInc:
    case db::TipoCampo::Lookup:
        break;
    }
    return {};
}

// Rows of every type in every table of the agency: three full rows (the
// AutoInc codes given by the database), one row of empty texts and nulls
// where a text may be empty, and, in each table with an AutoInc code, a last
// row deleted again (its code and row id stay used).
void encherTodasAsTabelas(db::Database& b)
{
    db::Transacao tx(b);
    for (const db::DefTabela* t : tabelasDaAgencia()) {
        QList<db::DefCampo> campos;
        bool temAutoInc = false;
        for (const db::DefCampo& c : t->campos + t->colunasExtras) {
            if (c.tipo == db::TipoCampo::AutoInc)
                temAutoInc = true;
            if (c.tipo != db::TipoCampo::Lookup && c.tipo != db::TipoCampo::AutoInc)
                campos << c;
        }
        QStringList colunas, marcas;
        for (const db::DefCampo& c : campos) {
            colunas << db::identificador(c.nome);
            marcas << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(db::identificador(t->tabela), colunas.join(QStringLiteral(", ")),
                                     marcas.join(QStringLiteral(", ")));
        for (int i = 1; i <= 5; ++i) {
            QVariantList v;
            for (const db::DefCampo& c : campos) {
                if (i == 4 && c.tipo == db::TipoCampo::String && !t->chave.contains(c.nome))
                    v << QString(QLatin1String(""));
                else if (i == 4 && c.tipo != db::TipoCampo::String && !t->chave.contains(c.nome))
                    v << QVariant();
                else
                    v << valorDeTeste(c, i);
            }
            b.executar(sql, v);
        }
        if (temAutoInc)
            b.executar(QStringLiteral("DELETE FROM %1 WHERE \"nivo_rid\" = (SELECT MAX(\"nivo_rid\") FROM %1)")
                           .arg(db::identificador(t->tabela)));
    }
    tx.confirmar();
}

// A station of this computer with the agency open through the data module, as
// nivo holds it (tests/netwizard/aux_estacao_aberta.cpp), started and ended by
// the test.
class EstacaoAberta {
public:
    EstacaoAberta(const QString& pastaDados, const QString& pastaPrograma)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral(AUX_ESTACAO_ABERTA), {pastaDados, pastaPrograma});
        m_p.waitForStarted(10000);
    }
    ~EstacaoAberta() { fechar(); }
    qint64 pid() const { return m_p.processId(); }
    // Waits for the line the station prints once its database is open.
    bool esperar(const QByteArray& linha)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            while (m_p.canReadLine()) {
                const QByteArray l = m_p.readLine().trimmed();
                if (l == linha)
                    return true;
                if (l.startsWith("FALHOU"))
                    ADD_FAILURE() << l.toStdString();
            }
            if (m_p.state() != QProcess::Running)
                return false;
            m_p.waitForReadyRead(200);
        }
        return false;
    }
    void gravar(const QString& descricao) { m_p.write("GRAVAR " + descricao.toUtf8() + "\n"); }
    // "Sair": the station closes its database and ends.
    bool fechar()
    {
        if (m_p.state() == QProcess::NotRunning)
            return m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
        m_p.write("SAIR\n");
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(30000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
            return false;
        }
        return m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
    }

private:
    QProcess m_p;
};

class LevarDados : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!nivotest::pgDisponivel())
            GTEST_SKIP() << "sem servidor PostgreSQL de teste";
        ASSERT_TRUE(pasta.isValid());
        programa = pasta.filePath(QStringLiteral("Nivo/"));
        QDir().mkpath(programa + QStringLiteral("Banco"));
        config = pasta.filePath(QStringLiteral("config/nivo/motor.ini"));
        segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("config/nivo/chave-segredos")));
        pg = nivotest::servidorPg();
        sufixo = QUuid::createUuid().toString(QUuid::Id128).left(12);
        banco = QStringLiteral("escritorio_") + sufixo;
        papel = QStringLiteral("nivo_") + sufixo;

        // This computer's agency, as nivo leaves it in the folder Banco.
        origem = db::Database::abrirSqlite(programa + QStringLiteral("Banco/nivo.sqlite3"));
        dmbanco::criarSeVazio(*origem);
#if NIVO_TESTE_COM_GERADOR
        gerador::Parametros p;
        p.semente = 68;
        p.hoje = QDate::currentDate();
        p.pessoas = 40;
        p.imoveis = 20;
        p.alugueis = 300;
        p.caixa = 150;
        p.contas = 40;
        p.parcelas = 120;
        p.parcelasPorLote = 12;
        p.boletos = 40;
        p.log = 60;
        gerador::gerar(*origem, p);
#endif
        encherTodasAsTabelas(*origem);
        for (const db::DefTabela* t : tabelasDaAgencia())
            ASSERT_GT(contar(*origem, *t), 0) << t->tabela.toStdString();
        // What the folder holds before the move, to show it is left as it was.
        copia = pasta.filePath(QStringLiteral("antes.sqlite3"));
        origem->copiarPara(copia);
    }
    void TearDown() override
    {
        segredos::definirCaminhoChave(QString());
        if (!nivotest::pgDisponivel())
            return;
        origem.reset();
        auto adm = db::Database::abrirPostgres({pg.host, pg.porta, QStringLiteral("postgres"), pg.usuario, {}});
        adm->executar(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
        for (const QString& p : {banco + QStringLiteral("_relatorios"), papel})
            adm->executar(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(p));
    }

    // The wizard on this computer, or on another one (its own program folder
    // and configuration, without an agency).
    std::unique_ptr<TFrmPrincipal> naPaginaDoServidor(bool outroComputador = false)
    {
        AmbienteAssistente a;
        a.pastaPrograma = outroComputador ? pasta.filePath(QStringLiteral("outro/Nivo/")) : programa;
        a.destino = Destino{outroComputador ? pasta.filePath(QStringLiteral("outro/motor.ini")) : config, true};
        QDir().mkpath(a.pastaPrograma);
        a.atrasoPassoMs = 0;
        auto w = std::make_unique<TFrmPrincipal>(a);
        w->show();
        w->next();
        w->opcaoServidor()->setChecked(true);
        w->next();
        w->opcaoPostgres()->setChecked(true);
        w->next();
        EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
        w->campoAdmServidor()->setText(pg.host);
        w->campoAdmPorta()->setText(QString::number(pg.porta));
        w->campoAdmUsuario()->setText(pg.usuario);
        w->campoNovoBanco()->setText(banco);
        w->campoNovoUsuario()->setText(papel);
        w->campoNovaSenha()->setText(QStringLiteral("s3nh'a"));
        return w;
    }
    std::unique_ptr<db::Database> servidor()
    {
        return db::Database::abrirPostgres({pg.host, pg.porta, banco, papel, QStringLiteral("s3nh'a")});
    }
    // Every table of the folder against the server: rows and content.
    void conferirTudo(db::Database& outro)
    {
        for (const db::DefTabela* t : tabelasDaAgencia()) {
            const db::Comparacao c = db::compararTabela(*origem, outro, *t);
            EXPECT_TRUE(c.igual()) << t->tabela.toStdString() << ": " << c.diferenca.toStdString();
            EXPECT_GT(c.linhasDestino, 0) << t->tabela.toStdString();
        }
    }

    QTemporaryDir pasta;
    QString programa, config, copia, sufixo, banco, papel;
    nivotest::ServidorPg pg;
    std::unique_ptr<db::Database> origem;
};

TEST_F(LevarDados, OAssistenteLevaAAgenciaInteiraAoServidor)
{
    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = naPaginaDoServidor();
    ASSERT_TRUE(w->quadroLevarDados()->isVisible());
    EXPECT_TRUE(w->opcaoLevarDados()->isChecked());
    EXPECT_EQ(w->campoPastaDados()->text(), QDir::cleanPath(programa + QStringLiteral("Banco")));
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    instalarDialogos(nullptr);

    // Told when done, with the tables and rows compared.
    ASSERT_EQ(r.mensagens().size(), 1) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const QString resumo = r.mensagens().first();
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Os dados da imobiliária foram levados ao servidor e conferidos "
                                                 "tabela por tabela: %1 tabelas")
                                      .arg(tabelasDaAgencia().size())))
        << resumo.toStdString();

    // Every table on the server as in the folder, and the counters with it: a
    // new row on the server gets the code after the last one the agency gave,
    // never a deleted one again.
    auto s = servidor();
    conferirTudo(*s);
    for (const db::DefTabela* t : tabelasDaAgencia()) {
        const db::ContadoresTabela a = db::lerContadores(*origem, *t), b = db::lerContadores(*s, *t);
        EXPECT_EQ(a.rid, b.rid) << t->tabela.toStdString();
        EXPECT_EQ(a.autoInc, b.autoInc) << t->tabela.toStdString();
    }
    const db::DefTabela* caixa = esquema::porTabela(QStringLiteral("Caixa"));
    ASSERT_NE(caixa, nullptr);
    const qint64 ultimo = db::lerContadores(*origem, *caixa).autoInc.value(QStringLiteral("Codigo"));
    ASSERT_GT(ultimo, origem->valor(QStringLiteral("SELECT MAX(codigo) FROM caixa")).toLongLong());
    s->executar(QStringLiteral("INSERT INTO caixa (descricao) VALUES (?)"), {QStringLiteral("Depois da mudança")});
    EXPECT_EQ(
        s->valor(QStringLiteral("SELECT codigo FROM caixa WHERE descricao = ?"), {QStringLiteral("Depois da mudança")})
            .toLongLong(),
        ultimo + 1);

    // The comparison sees a single value changed.
    s->executar(QStringLiteral("UPDATE clientes SET nome = ? WHERE \"nivo_rid\" = (SELECT MIN(\"nivo_rid\") FROM "
                               "clientes)"),
                {QStringLiteral("Outro nome")});
    const db::Comparacao mudou = db::compararTabela(*origem, *s, *esquema::porTabela(QStringLiteral("Clientes")));
    EXPECT_FALSE(mudou.igual());
    EXPECT_TRUE(mudou.diferenca.endsWith(QStringLiteral("na coluna Nome"))) << mudou.diferenca.toStdString();

    // The folder is as it was.
    auto antes = db::Database::abrirSqlite(copia);
    for (const db::DefTabela* t : tabelasDaAgencia())
        EXPECT_TRUE(db::compararTabela(*antes, *origem, *t).igual()) << t->tabela.toStdString();
}

TEST_F(LevarDados, RecusaUmBancoQueJaTemUmaImobiliaria)
{
    // The office's server set up from another computer, without an agency
    // there: nothing offered to carry.
    {
        nivotest::Roteiro r;
        instalarDialogos(&r);
        auto w = naPaginaDoServidor(true);
        EXPECT_FALSE(w->quadroLevarDados()->isVisible());
        w->next();
        ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
        instalarDialogos(nullptr);
    }
    // A clerk works on the server.
    auto s = servidor();
    s->executar(QStringLiteral("INSERT INTO caixa (descricao) VALUES (?)"), {QStringLiteral("Lançamento no servidor")});
    QList<qint64> antes;
    for (const db::DefTabela* t : tabelasDaAgencia())
        antes << contar(*s, *t);

    // The wizard of this computer over the same database refuses to carry the data.
    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = naPaginaDoServidor();
    ASSERT_TRUE(w->opcaoLevarDados()->isChecked());
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().startsWith(QStringLiteral("Erro ao proceder esta configuração:\nO banco do "
                                                                "servidor já tem os dados de uma imobiliária")))
        << r.mensagens().first().toStdString();
    QList<qint64> depois;
    for (const db::DefTabela* t : tabelasDaAgencia())
        depois << contar(*s, *t);
    EXPECT_EQ(depois, antes);

    // The clerk's next step: keep the server's data, without the move.
    r.limparRegistro();
    w->opcaoLevarDados()->setChecked(false);
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.mensagens().isEmpty());
    instalarDialogos(nullptr);
    EXPECT_EQ(s->valor(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE descricao = ?"),
                       {QStringLiteral("Lançamento no servidor")})
                  .toInt(),
              1);
}

TEST_F(LevarDados, FalhaNoMeioNaoDeixaNadaNoServidor)
{
    // A text the folder holds beyond its column's size, in the last table
    // carried: the server refuses it after every other table went.
    const db::DefTabela* ultima = tabelasDaAgencia().last();
    const db::DefCampo* texto = nullptr;
    for (const db::DefCampo& c : ultima->campos)
        if (c.tipo == db::TipoCampo::String && c.tamanho > 0 && !texto)
            texto = &c;
    ASSERT_NE(texto, nullptr) << ultima->tabela.toStdString();
    const QString longo(texto->tamanho + 5, QLatin1Char('x'));
    origem->executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"nivo_rid\" = (SELECT MIN(\"nivo_rid\") FROM %1)")
                         .arg(db::identificador(ultima->tabela), db::identificador(texto->nome)),
                     {longo});

    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = naPaginaDoServidor();
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().contains(QStringLiteral("nada foi gravado nele")))
        << r.mensagens().first().toStdString();
    EXPECT_TRUE(r.mensagens().first().contains(ultima->tabela)) << r.mensagens().first().toStdString();
    // The database exists (the page made it) and holds nothing of the agency:
    // not even the tables. No configuration was written.
    {
        auto s = servidor();
        EXPECT_TRUE(dmbanco::semTabelas(*s));
    }
    EXPECT_FALSE(QFile::exists(config));

    // The clerk corrects the record in the folder and goes on to the end.
    origem->executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                         .arg(db::identificador(ultima->tabela), db::identificador(texto->nome)),
                     {longo.left(texto->tamanho), longo});
    r.limparRegistro();
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    instalarDialogos(nullptr);
    auto s = servidor();
    conferirTudo(*s);
}

// A nivo merely left open on this computer (idle, its database open) is
// noticed: the move does not start, the refusal names the folder and the
// program; once it is closed the move goes to the end.
TEST_F(LevarDados, UmNivoAbertoNaPastaRecusaAMudancaAteSerFechado)
{
    const QString pastaDados = QDir::cleanPath(programa + QStringLiteral("Banco"));
    EstacaoAberta estacao(pastaDados, programa);
    ASSERT_TRUE(estacao.esperar("ABERTO"));
    // It sits idle; it even wrote once (a payment), and still is open.
    estacao.gravar(QStringLiteral("Recebido antes da mudança"));
    ASSERT_TRUE(estacao.esperar("GRAVADO"));
    const QList<ProgramaComOBanco> abertos = programasComOBanco(pastaDados + QStringLiteral("/nivo.sqlite3"));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first().pid, estacao.pid());
    EXPECT_EQ(abertos.first().programa, QStringLiteral("aux_estacao_aberta"));

    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = naPaginaDoServidor();
    ASSERT_TRUE(w->opcaoLevarDados()->isChecked());
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
    ASSERT_EQ(r.mensagens().size(), 1) << r.textos().join(QLatin1Char('|')).toStdString();
    const QString recusa = r.mensagens().first();
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Erro ao proceder esta configuração:\nOs dados da imobiliária (pasta "
                                                 "%1) estão abertos neste computador em: aux_estacao_aberta "
                                                 "(processo %2")
                                      .arg(pastaDados)
                                      .arg(estacao.pid())))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Nada foi levado ao servidor."))) << recusa.toStdString();
    // Nothing on the server, no configuration.
    {
        auto s = servidor();
        EXPECT_TRUE(dmbanco::semTabelas(*s));
    }
    EXPECT_FALSE(QFile::exists(config));

    // The clerk closes that nivo and clicks "Próximo" again.
    ASSERT_TRUE(estacao.fechar());
    EXPECT_TRUE(programasComOBanco(pastaDados + QStringLiteral("/nivo.sqlite3")).isEmpty());
    r.limparRegistro();
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    instalarDialogos(nullptr);
    auto s = servidor();
    conferirTudo(*s);
    EXPECT_EQ(s->valor(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE descricao = ?"),
                       {QStringLiteral("Recebido antes da mudança")})
                  .toInt(),
              1);
}

// A nivo started on this computer while the tables are on their way: the move
// is taken back before its commit, naming it; after it closes, the move is
// made again to the end.
TEST_F(LevarDados, UmNivoAbertoDuranteAMudancaDesfazTudoNoServidor)
{
    const QString pastaDados = QDir::cleanPath(programa + QStringLiteral("Banco"));
    const QString arquivo = pastaDados + QStringLiteral("/nivo.sqlite3");
    criarBancoPostgres({pg.host, pg.porta, QString(), pg.usuario, {}}, banco, papel, QStringLiteral("s3nh'a"));
    std::unique_ptr<EstacaoAberta> estacao;
    {
        auto s = servidor();
        try {
            levarDados(*origem, *s, [&](const QString&, int i, int) {
                if (i != 10 || estacao)
                    return;
                estacao = std::make_unique<EstacaoAberta>(pastaDados, programa);
                // Its database is open once the kernel lists its locks.
                QElapsedTimer t;
                t.start();
                while (programasComOBanco(arquivo).isEmpty() && t.elapsed() < 20000)
                    QThread::msleep(50);
            });
            ADD_FAILURE() << "a mudança terminou com um Nivo aberto na pasta";
        } catch (const ErroAssistente& e) {
            ASSERT_TRUE(estacao);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("aux_estacao_aberta (processo %1").arg(estacao->pid())))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Nada foi levado ao servidor.")))
                << e.mensagem().toStdString();
        }
        EXPECT_TRUE(dmbanco::semTabelas(*s));
    }
    ASSERT_TRUE(estacao);
    ASSERT_TRUE(estacao->esperar("ABERTO"));
    ASSERT_TRUE(estacao->fechar());

    auto s = servidor();
    const ResultadoLevar r = levarDados(*origem, *s);
    EXPECT_EQ(r.tabelas.size(), tabelasDaAgencia().size());
    conferirTudo(*s);
}

} // namespace
