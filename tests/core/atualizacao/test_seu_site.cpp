// "Seu Site": the partner's program starts with the database name when it is
// installed; otherwise its installer is offered, downloaded into the private
// folder, checked against its signature and started.
#include "tests/core/atualizacao/apoio.h"
#include "tests/platform/net/comum.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include "core/atualiza.h"
#include "core/download_portal.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>

using namespace atualteste;

namespace {

const QString PerguntaInstalar = QStringLiteral("O aplicativo que publica o site da sua imobiliária não está "
                                                "instalado neste computador.  Deseja instalá-lo agora?");

// Gives each test a server, a program folder, scripted answers and a checker that is built on
// first use. A test can therefore prepare files, answers and form hooks before abrirSeuSite runs
// the whole sequence.
class SeuSite : public ::testing::Test {
public:
    VerificadorAtualizacao& verificador()
    {
        // Later calls return the same checker. After the first one, settings have to be changed
        // through contexto(), not through the fixture's fields.
        if (!v) {
            VerificadorAtualizacao::Contexto c;
            c.pastaPrograma = inst.pastaPrograma();
            c.enderecos.chavePublica = srv.chavePublica();
            c.enderecos.instaladorSite = srv.url("/portal/setup.exe");
            c.enderecos.programaSite = programa;
            c.pastaPrivada = inst.pastaPrivada();
            c.tblAtualiza = &inst.tblAtualiza();
            c.aliasBanco = QStringLiteral("Imobiliaria Central");
            v = std::make_unique<VerificadorAtualizacao>(c, &janela);
        }
        return *v;
    }
    QString instalador() const { return QDir(inst.pastaPrivada()).filePath(QStringLiteral("setup.exe")); }

    // Starts the transfer at once instead of three seconds later; keeps the form's caption.
    void apressarAoAbrir()
    {
        // Has to be registered before abrirSeuSite, which opens the form and goes through the
        // transfer before it returns. Starting the timer again replaces the wait that was running.
        quandoAbrir<TFrmDownload_Portal>([this](TFrmDownload_Portal* f) {
            titulo = f->windowTitle();
            f->temporizador()->start(10);
        });
    }

    // Members are destroyed in reverse order, so the checker goes first, while the window it was
    // given and the table it points to still exist.
    QMainWindow janela;
    Servidor srv;
    Instalacao inst;
    nivotest::Roteiro roteiro;
    // Uses inst in its initialiser and must stay declared after it.
    QString programa = inst.arquivo(QStringLiteral("site/site"));
    std::unique_ptr<VerificadorAtualizacao> v;
    QString titulo;
};

TEST_F(SeuSite, ProgramaInstaladoIniciaComONomeDoBanco)
{
    nivotest::escreverArquivo(programa, inst.programaMarcador());
    // The execute permission is needed for the program to be started at all.
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    verificador().abrirSeuSite();
    EXPECT_EQ(inst.aguardarMarcador(), QByteArray("Imobiliaria Central\n"));
    // With the program in place there is neither a question nor a message.
    EXPECT_TRUE(roteiro.textos().isEmpty());
    EXPECT_EQ(srv.pedidos("/portal/setup.exe"), 0);
}

TEST_F(SeuSite, NaoInstaladoERecusadoNadaBaixa)
{
    // The installer is there to be fetched, so the zero requests below come from the clerk's
    // refusal.
    srv.publicar("/portal/setup.exe", inst.programaMarcador());
    roteiro.nao(PerguntaInstalar);
    verificador().abrirSeuSite();
    EXPECT_EQ(srv.pedidos("/portal/setup.exe"), 0);
}

TEST_F(SeuSite, InstaladorAssinadoEhBaixadoEIniciado)
{
    // The padding is a single line beginning with "#", which makes the transfer longer without
    // changing what the program does.
    srv.publicarLento("/portal/setup.exe", inst.programaMarcador() + "# " + QByteArray(60000, '-') + "\n", 3, 100);
    roteiro.sim(PerguntaInstalar);
    apressarAoAbrir();
    verificador().abrirSeuSite();
    EXPECT_EQ(titulo, QStringLiteral("Download em andamento..."));
    EXPECT_EQ(inst.aguardarMarcador(), QByteArray("\n")) << "started without arguments";
    EXPECT_EQ(nettest::modo(instalador()), 0700);
    // Nothing but the installer may stay in the folder: no partial file and no signature.
    EXPECT_EQ(nettest::conteudo(inst.pastaPrivada()), QStringList{QStringLiteral("setup.exe")});
    EXPECT_TRUE(roteiro.mensagens().isEmpty());
}

TEST_F(SeuSite, InstaladorCortadoOuMalAssinadoNaoRoda)
{
    const QByteArray corpo = inst.programaMarcador() + "# " + QByteArray(60000, '-') + "\n";
    struct Caso {
        const char* nome;
        // A function, because both cases publish at the same address. Each one has to be published
        // when its turn comes, or the second would replace the first.
        std::function<void()> publicar;
    };
    const QList<Caso> casos = {
        {"conexão cortada no meio", [&] { srv.publicarCortado("/portal/setup.exe", corpo); }},
        {"assinatura de outra chave", [&] { srv.publicarAssinadoPorOutro("/portal/setup.exe", corpo); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.publicar();
        roteiro.sim(PerguntaInstalar);
        apressarAoAbrir();
        verificador().abrirSeuSite();
        const QStringList msgs = roteiro.mensagens();
        // ASSERT stops the test here when there is no message, before msgs[0] is read.
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("O aplicativo do site não foi instalado.\n")))
            << msgs[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(instalador()));
        EXPECT_EQ(nettest::conteudo(inst.pastaPrivada()), QStringList());
        // Clears the recorded messages so that the next case can expect exactly one again.
        roteiro.limparRegistro();
    }
    // A started program runs on its own, so its marker could appear a little later. The absence of
    // the marker means something only after a wait.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(inst.marcador())) << "nothing ran";
}

TEST_F(SeuSite, FecharOFormCancelaATransferencia)
{
    srv.publicarLento("/portal/setup.exe", inst.programaMarcador() + QByteArray(60000, '#'), 20, 500);
    roteiro.sim(PerguntaInstalar);
    quandoAbrir<TFrmDownload_Portal>([](TFrmDownload_Portal* f) {
        // The transfer starts 10 ms after the form opens and the form is closed at 400 ms, while
        // the slow answer is still arriving.
        f->temporizador()->start(10);
        // Closed by the clerk once the transfer is under way.
        QTimer::singleShot(400, f, [f] { f->reject(); });
    });
    verificador().abrirSeuSite();
    EXPECT_TRUE(roteiro.mensagens().isEmpty()) << "the clerk's own cancel needs no message";
    EXPECT_FALSE(QFileInfo::exists(instalador()));
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(inst.marcador()));
}

TEST_F(SeuSite, EnderecoDoInstaladorNaoConfigurado)
{
    // The checker is built first and its own context changed afterwards, so the address must be
    // read when it is needed, not kept from construction.
    verificador().contexto().enderecos.instaladorSite.clear();
    // The question still comes first; the missing address is reported after the clerk has said
    // yes.
    roteiro.sim(PerguntaInstalar);
    v->abrirSeuSite();
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("O endereço do instalador do aplicativo do site não está configurado.")});
}

} // namespace
