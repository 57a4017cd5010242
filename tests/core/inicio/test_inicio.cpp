// The start-up: the one message for the tables that failed to open and its
// abort question, the clean-up of stored data, the program's date format.
#include "core/inicializacao.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/roteiro.h"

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

TEST(AbrirBanco, PastaDeDadosFaltandoMotivoPrimeiroNomesNosDetalhes)
{
    QTemporaryDir programa;
    OpcoesDm op;
    op.pastaPrograma = programa.path();
    op.aliasBanco = programa.filePath(QStringLiteral("disco-desligado/dados"));
    op.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    TdmDados dm(op);
    ASSERT_FALSE(dm.conectado());
    nivotest::Roteiro r;
    r.sim(inicio::PerguntaAbortar);
    EXPECT_FALSE(inicio::abrirBanco(dm));
    ASSERT_EQ(r.registro().size(), 2);
    const RegistroDialogo& e = r.registro().at(0);
    EXPECT_EQ(e.tipo, QStringLiteral("erro"));
    EXPECT_TRUE(e.texto.startsWith(QStringLiteral("A pasta de dados"))) << e.texto.toStdString();
    EXPECT_LE(e.texto.count(QLatin1Char('\n')), 6) << e.texto.toStdString();
    EXPECT_TRUE(e.detalhes.contains(QStringLiteral("\n"))) << e.detalhes.toStdString();
    EXPECT_FALSE(e.texto.contains(e.detalhes.section(QLatin1Char('\n'), 0, 0)));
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
