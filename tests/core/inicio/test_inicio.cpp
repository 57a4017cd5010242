// The start-up: the one message for the tables that failed to open and its
// abort question, the clean-up of stored data, the program's date format.
#include "core/inicializacao.h"
#include "tests/support/pg.h"
#include "modelo/configuracao_banco.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>

using namespace inicioteste;

namespace {

TEST(TextoErroAbertura, MotivoPrimeiroTabelasNoTextoOuNosDetalhes)
{
    auto m = inicio::mensagemErroAbertura({QStringLiteral("Imóveis"), QStringLiteral("Log")});
    EXPECT_EQ(m.texto, QStringLiteral("Erro ao abrir a(s) base(s) de dados:\nImóveis\nLog\n\n"
                                      "Contate o suporte técnico para resolver este(s) problema(s)"));
    EXPECT_TRUE(m.detalhes.isEmpty());
    // When the database itself could not be reached, the reason comes first.
    m = inicio::mensagemErroAbertura({QStringLiteral("Corretores")}, QStringLiteral("Servidor fora do ar."));
    EXPECT_EQ(m.texto, QStringLiteral("Servidor fora do ar.\n\nErro ao abrir a(s) base(s) de dados:\nCorretores\n\n"
                                      "Contate o suporte técnico para resolver este(s) problema(s)"));
    // A missing data folder fails every table: the names go to the details.
    QStringList todas;
    for (int i = 1; i <= 47; ++i)
        todas << QStringLiteral("Tabela %1").arg(i);
    m = inicio::mensagemErroAbertura(todas, QStringLiteral("A pasta de dados \"/srv/dados\" não existe."));
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("A pasta de dados \"/srv/dados\" não existe.\n\n")));
    EXPECT_TRUE(m.texto.contains(QStringLiteral("47 tabelas")));
    EXPECT_FALSE(m.texto.contains(QStringLiteral("Tabela 1")));
    EXPECT_LE(m.texto.count(QLatin1Char('\n')), 6);
    EXPECT_EQ(m.detalhes, todas.join(QLatin1Char('\n')));
    // Up to the limit the names stay in the text.
    m = inicio::mensagemErroAbertura(todas.mid(0, inicio::MaxTabelasNoTexto));
    EXPECT_TRUE(m.texto.contains(QStringLiteral("\nTabela 5\n")));
    EXPECT_TRUE(m.detalhes.isEmpty());
}

TEST(FormataData, DiaMesAnoComBarras)
{
    const QLocale antes;
    inicio::FormataData();
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat), QStringLiteral("15/12/2026"));
    QLocale::setDefault(antes);
}

template <typename B>
class InicioTeste : public PorBackend<B> {};
TYPED_TEST_SUITE(InicioTeste, Backends, NomesBackends);

TYPED_TEST(InicioTeste, TodasAsTabelasAbremSemMensagem)
{
    nivotest::Roteiro r;
    this->dm = std::make_unique<TdmDados>(this->amb->opcoes());
    EXPECT_TRUE(inicio::abrirBanco(*this->dm));
    EXPECT_TRUE(r.textos().isEmpty());
}

TYPED_TEST(InicioTeste, DuasTabelasFaltandoUmaMensagemEAPergunta)
{
    this->dm = std::make_unique<TdmDados>(this->amb->opcoes());
    this->dm.reset();
    {
        auto b = this->amb->conectar();
        b->executar(QStringLiteral("DROP TABLE imoveis"));
        b->executar(QStringLiteral("DROP TABLE log"));
    }
    const QString texto = QStringLiteral("Erro ao abrir a(s) base(s) de dados:\nImóveis\nLog\n\n"
                                         "Contate o suporte técnico para resolver este(s) problema(s)");
    {
        nivotest::Roteiro r;
        r.nao(inicio::PerguntaAbortar);
        this->dm = std::make_unique<TdmDados>(this->amb->opcoes());
        EXPECT_TRUE(inicio::abrirBanco(*this->dm)); // "Não": on with the tables that opened
        ASSERT_EQ(r.registro().size(), 2);
        EXPECT_EQ(r.registro().at(0).tipo, QStringLiteral("erro"));
        EXPECT_EQ(r.registro().at(0).texto, texto);
        EXPECT_EQ(r.registro().at(1).tipo, QStringLiteral("simNao"));
        EXPECT_TRUE(this->dm->TblCliente->active());
        EXPECT_FALSE(this->dm->TblImoveis->active());
    }
    {
        nivotest::Roteiro r;
        r.sim(inicio::PerguntaAbortar);
        this->dm = std::make_unique<TdmDados>(this->amb->opcoes());
        EXPECT_FALSE(inicio::abrirBanco(*this->dm)); // "Sim": the program ends
        EXPECT_EQ(r.mensagens(), QStringList{texto});
    }
}

// The database itself could not be opened: one message with the reason and
// what to do, no list of the tables (every one failed for that one reason),
// the abort question; the reason also goes to LogErros.txt.
class SemBanco : public ::testing::Test {
protected:
    void SetUp() override { logerros::definirPastas(log.path(), log.path()); }
    void TearDown() override { restaurarPastasDoLog(); }

    // Starts as nivo does and answers "Sim" to the abort question; the error
    // box's text.
    QString abrir(const OpcoesDm& op)
    {
        TdmDados dm(op);
        EXPECT_FALSE(dm.conectado());
        nivotest::Roteiro r;
        r.sim(inicio::PerguntaAbortar);
        EXPECT_FALSE(inicio::abrirBanco(dm));
        EXPECT_EQ(r.registro().size(), 2);
        if (r.registro().size() != 2)
            return {};
        const RegistroDialogo& e = r.registro().at(0);
        EXPECT_EQ(e.tipo, QStringLiteral("erro"));
        EXPECT_TRUE(e.detalhes.isEmpty()) << e.detalhes.toStdString();
        EXPECT_EQ(e.texto, inicio::mensagemSemBanco(dm.erroConexao()));
        EXPECT_FALSE(e.texto.contains(QStringLiteral("tabelas"))) << e.texto.toStdString();
        EXPECT_FALSE(e.texto.contains(QStringLiteral("Corretores"))) << e.texto.toStdString();
        EXPECT_FALSE(e.texto.contains(inicio::TextoErroAbertura)) << e.texto.toStdString();
        return e.texto;
    }
    QStringList linhasDoLog() const
    {
        QStringList r;
        for (const logerros::Linha& l : logerros::ler(QDir(log.path()).filePath(logerros::NomeArquivo)))
            r << l.mensagem;
        return r;
    }

    QTemporaryDir programa;
    QTemporaryDir log;
};

TEST_F(SemBanco, PastaDeDadosFaltandoDizOMotivoEOQueFazer)
{
    OpcoesDm op;
    op.pastaPrograma = programa.path();
    op.aliasBanco = programa.filePath(QStringLiteral("disco-desligado/dados"));
    op.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    const QString texto = abrir(op);
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("A pasta de dados \"%1\" não existe. Ligue o disco onde ela fica").arg(op.aliasBanco)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(inicio::TextoSemBanco));
    const QStringList log = linhasDoLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("A pasta de dados"))) << log.first().toStdString();
}

TEST_F(SemBanco, ArquivoDanificadoComODiarioDeOutraSessaoDizComoRestaurar)
{
    const QString dados = programa.filePath(QStringLiteral("dados"));
    QDir().mkpath(dados);
    for (const char* nome : {"nivo.sqlite3", "nivo.sqlite3-wal", "nivo.sqlite3-shm"}) {
        QFile f(QDir(dados).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    OpcoesDm op;
    op.pastaPrograma = programa.path();
    op.aliasBanco = dados;
    op.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    const QString texto = abrir(op);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O banco de dados \"%1/nivo.sqlite3\" não pôde ser aberto: o arquivo "
                                                "está danificado ou não é um banco de dados do Nivo.")
                                     .arg(dados)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("nivo.sqlite3-wal e nivo.sqlite3-shm, o diário de uma sessão "
                                              "interrompida")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("(Backup dos dados, \"Restaurar uma cópia\")"))) << texto.toStdString();
    // Nothing was written over the files.
    QFile f(QDir(dados).filePath(QStringLiteral("nivo.sqlite3")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

TEST_F(SemBanco, ServidorQueRecusaOUsuarioDizPorque)
{
    if (!nivotest::pgDisponivel())
        GTEST_SKIP() << "sem servidor PostgreSQL de teste";
    const nivotest::ServidorPg pg = nivotest::servidorPg();
    const QString config = programa.filePath(QStringLiteral("motor.ini"));
    struct Caso {
        QString banco;
        QString usuario;
        QString motivo;
    };
    const Caso casos[] = {
        {QStringLiteral("postgres"), QStringLiteral("ninguem_aqui"),
         QStringLiteral("o usuário ninguem_aqui não existe no servidor.")},
        {QStringLiteral("banco_que_sumiu"), pg.usuario,
         QStringLiteral("o banco banco_que_sumiu não existe no servidor.")},
    };
    for (const Caso& c : casos) {
        configbanco::EntradaAlias e;
        e.tipo = configbanco::TipoBanco::PostgreSQL;
        e.servidor = pg.host;
        e.porta = pg.porta;
        e.banco = c.banco;
        e.usuario = c.usuario;
        configbanco::gravarAlias(config, QStringLiteral("Nivo"), e);
        OpcoesDm op;
        op.pastaPrograma = programa.path();
        op.aliasBanco = QStringLiteral("Nivo");
        op.arquivosConfiguracao = configbanco::ArquivosConfiguracao{config, QString()};
        const QString texto = abrir(op);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL %1:%2 (banco %3, "
                                                    "usuário %4): %5")
                                         .arg(pg.host, QString::number(pg.porta), c.banco, c.usuario, c.motivo)))
            << texto.toStdString();
        // The log has the clerk's reason whole, with what to do, and the
        // server's own words.
        const QStringList log = linhasDoLog();
        ASSERT_GE(log.size(), 2);
        EXPECT_TRUE(log.at(log.size() - 2).contains(c.motivo)) << log.at(log.size() - 2).toStdString();
        EXPECT_TRUE(texto.startsWith(log.at(log.size() - 2))) << log.at(log.size() - 2).toStdString();
        EXPECT_TRUE(log.at(log.size() - 2).endsWith(QStringLiteral("(diraroduzu, \"Servidor para o escritório\").")) ||
                    log.at(log.size() - 2).endsWith(QStringLiteral("o usuário certo.")))
            << log.at(log.size() - 2).toStdString();
        EXPECT_TRUE(log.last().contains(QStringLiteral("does not exist"))) << log.last().toStdString();
    }
}

TYPED_TEST(InicioTeste, LimpezaInicial)
{
    this->abrirDm();
    db::Database& b = this->banco();
    const QString caixa = QStringLiteral("INSERT INTO caixa (descricao, caixa) VALUES (?, ?)");
    b.executar(caixa, {QStringLiteral("sem caixa"), QVariant()});
    b.executar(caixa, {QStringLiteral("caixa zero"), 0.0});
    b.executar(caixa, {QStringLiteral("caixa negativo"), -1.0});
    b.executar(caixa, {QStringLiteral("caixa 1"), 1.0});
    b.executar(QStringLiteral("INSERT INTO alugueis (imovel, iptu, agua, luz, cond, seguro, taxalixo, debito, credito) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    b.executar(QStringLiteral("INSERT INTO alugueis (imovel, iptu, agua) VALUES (?, ?, ?)"), {2, 150.0, 30.5});
    const int log = this->linhasDoLog();

    EXPECT_EQ(inicio::limpezaInicial(b), 0);

    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM caixa")).toInt(), 1);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT descricao FROM caixa")).toString(), QStringLiteral("caixa 1"));
    for (const char* coluna : {"iptu", "agua", "luz", "cond", "seguro", "taxalixo", "debito", "credito"}) {
        const QVariant v =
            b.valor(QStringLiteral("SELECT %1 FROM alugueis WHERE imovel = 1").arg(QLatin1String(coluna)));
        EXPECT_FALSE(v.isNull()) << coluna;
        EXPECT_EQ(v.toDouble(), 0.0) << coluna;
    }
    EXPECT_EQ(b.valor(QStringLiteral("SELECT iptu FROM alugueis WHERE imovel = 2")).toDouble(), 150.0);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT agua FROM alugueis WHERE imovel = 2")).toDouble(), 30.5);
    // The statements bypass the rules: nothing in the action log.
    EXPECT_EQ(this->linhasDoLog(), log);
}

TYPED_TEST(InicioTeste, LimpezaSegueAposUmaFalha)
{
    this->abrirDm();
    this->dm.reset();
    {
        auto b = this->amb->conectar();
        b->executar(QStringLiteral("DROP TABLE caixa"));
        b->executar(QStringLiteral("INSERT INTO alugueis (imovel, luz) VALUES (?, ?)"), {3, QVariant()});
    }
    nivotest::Roteiro r;
    r.nao();
    this->dm = std::make_unique<TdmDados>(this->amb->opcoes());
    inicio::abrirBanco(*this->dm);
    EXPECT_EQ(inicio::limpezaInicial(this->banco()), 1);
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT luz FROM alugueis WHERE imovel = 3")).toDouble(), 0.0);
    EXPECT_FALSE(this->banco().valor(QStringLiteral("SELECT luz FROM alugueis WHERE imovel = 3")).isNull());
}

} // namespace
