// The update check of the main window from end to end: the maker's server on
// 127.0.0.1, the program folder with its Atualiza table, the forms driven
// offscreen and the clerk's answers scripted.
#include "tests/core/atualizacao/apoio.h"
#include "tests/platform/net/comum.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include "core/atualiza.h"
#include "core/atualiza_painel.h"
#include "core/atualizacoes.h"
#include "platform/ui/download.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace atualteste;

namespace {

const QString PerguntaAtualizar = QStringLiteral("Existe uma atualização disponível.  Deseja atualizar agora?");
const QString SemAtualizacoes = QStringLiteral("Não existem atualizações\ndisponíveis no momento");
const QString Aguarde = QStringLiteral("O Nivo será atualizado para uma versão mais recente.\nAguarde");

// Sets up an installation dated one day before the 15/03/2024 list that most tests publish, so an
// update is on offer unless a test changes the date, the switch or the permission. Answers and
// form hooks are scripted first, then one of the checks is called and runs through before it
// returns.
class Atualizacao : public ::testing::Test {
public:
    void SetUp() override
    {
        janela.resize(800, 600);
        // The window has to be shown, because a child panel does not count as visible inside a
        // hidden parent.
        janela.show();
        inst.definirDataInstalada(QDate(2024, 3, 14));
    }

    VerificadorAtualizacao& verificador()
    {
        // Built on the first call and kept. Tests use v directly after that, so their first check
        // must go through verificador().
        if (!v) {
            VerificadorAtualizacao::Contexto c;
            c.pastaPrograma = inst.pastaPrograma();
            c.enderecos.lista = srv.url("/nivo/update.txt");
            c.enderecos.atualizador = srv.url("/nivo/atualiza.exe");
            c.enderecos.chavePublica = srv.chavePublica();
            c.pastaPrivada = inst.pastaPrivada();
            c.tblAtualiza = &inst.tblAtualiza();
            // The callbacks read the fixture's fields at each call, so a test can change `ligada`
            // or `permitidos` between two checks of the same checker.
            c.atualizacaoLigada = [this] { return ligada; };
            c.permissao = [this](const QString& m) { return permitidos.contains(m); };
            c.registrarErro = [this](const QString& m) { errosRegistrados << m; };
            c.aliasBanco = QStringLiteral("Nivo");
            // Runs after the defaults are filled in and before the checker exists, so a test can
            // override any of them.
            ajustar(c);
            v = std::make_unique<VerificadorAtualizacao>(c, &janela);
            // Shortens the wait before the transfer; the limits below keep a stalled connection
            // from holding up the test.
            v->download()->temporizador()->setInterval(20);
            v->download()->opcoes().conexaoSegundos = 5;
            v->download()->opcoes().semDadosSegundos = 2;
            // Just counts the request to close. The window stays open, so the state after the
            // update can still be examined.
            QObject::connect(v.get(), &VerificadorAtualizacao::fecharJanelaPrincipal, [this] { ++fechamentos; });
        }
        return *v;
    }

    // The list `texto` binding atualiza.exe to the SHA-256 of `programa`.
    static QByteArray comResumo(const QByteArray& texto, const QByteArray& programa)
    {
        // `texto` must end with a line break, or the hash would become part of the last change.
        return texto + "#sha256 atualiza.exe " +
               QCryptographicHash::hash(programa, QCryptographicHash::Sha256).toHex() + "\n";
    }

    QByteArray listaNoPrograma() const { return nivotest::lerArquivo(inst.arquivo(QStringLiteral("update.txt"))); }
    QString atualizadorBaixado() const { return QDir(inst.pastaPrivada()).filePath(QStringLiteral("atualiza.exe")); }

    // Closes the change list with "OK", keeping what it showed.
    void fecharListaAoAbrir()
    {
        // The text and title are copied before the click, because OK closes the form. Like the
        // other hooks, this has to be registered before the check that opens the form.
        quandoAbrir<TFrmAtualizacoes>([this](TFrmAtualizacoes* f) {
            listaMostrada = f->lista()->toPlainText();
            tituloLista = f->windowTitle();
            f->botaoOk()->click();
        });
    }

    QMainWindow janela; // before the checker: it owns the forms
    Servidor srv;
    Instalacao inst;
    nivotest::Roteiro roteiro;
    // Does nothing by default. A replacement has to be assigned before the first call of
    // verificador(), which is the one time it runs.
    std::function<void(VerificadorAtualizacao::Contexto&)> ajustar = [](auto&) {};
    std::unique_ptr<VerificadorAtualizacao> v;
    bool ligada = true;
    QStringList permitidos{QStringLiteral("Atualizar")};
    QStringList errosRegistrados;
    int fechamentos = 0;
    QString listaMostrada, tituloLista;
};

TEST_F(Atualizacao, MesmaDataPeloBotaoNaoHaAtualizacoesAposLoginNada)
{
    // Equal to the list's date, which is not enough for an update.
    inst.definirDataInstalada(QDate(2024, 3, 15));
    const QByteArray lista = "15/03/2024\r\nNovo relatório\r\n";
    srv.publicar("/nivo/update.txt", lista);

    verificador().verificarAgora();
    EXPECT_EQ(roteiro.mensagens(), QStringList{SemAtualizacoes});
    // The flag must be down again when the check ends, or the next check after login would be
    // treated as one asked for by the clerk.
    EXPECT_FALSE(v->AtualizacaoManual);
    EXPECT_EQ(listaNoPrograma(), lista) << "the list goes into the program folder";

    // Forgets the message from the button, so the empty record below speaks for the check after
    // login alone.
    roteiro.limparRegistro();
    v->verificarAposLogin();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    EXPECT_EQ(srv.pedidos("/nivo/atualiza.exe"), 0);
    EXPECT_TRUE(errosRegistrados.isEmpty());
}

TEST_F(Atualizacao, UmDiaMaisNovaComAtualizacaoDesligadaNadaEhOferecido)
{
    // Newer list, updater available and permission given: the switch is the one thing that stands
    // in the way. It silences the button as well, without the message that there are no updates.
    ligada = false;
    srv.publicar("/nivo/update.txt", "15/03/2024\nNovo relatório\n");
    srv.publicar("/nivo/atualiza.exe", inst.programaMarcador());

    verificador().verificarAgora();
    v->verificarAposLogin();
    EXPECT_TRUE(roteiro.textos().isEmpty()) << roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(srv.pedidos("/nivo/atualiza.exe"), 0);
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 14));
}

TEST_F(Atualizacao, AtualizacaoAceitaIniciaOAtualizadorGuardaADataEFechaAJanela)
{
    // The last change begins with a later date on purpose. It must be shown as text, and the date
    // stored at the end must still be the 15/03 of the first line.
    srv.publicar("/nivo/update.txt",
                 comResumo("15/03/2024\r\nNovo relatório de repasses\r\n16/03/2024 sai o boleto novo\r\n",
                           inst.programaMarcador()));
    srv.publicar("/nivo/atualiza.exe", inst.programaMarcador());
    roteiro.sim(PerguntaAtualizar);

    bool painelDuranteODownload = false;
    double opacidade = 0;
    // The hooks capture local variables by reference. This works because verificarAgora returns
    // after the forms have been closed, while those variables still exist.
    quandoAbrir<TFrmAtualizacoes>([&](TFrmAtualizacoes* f) {
        listaMostrada = f->lista()->toPlainText();
        tituloLista = f->windowTitle();
        // The updater's download follows the change list.
        quandoAbrir<TFrmDownload>([&](TFrmDownload* d) {
            // The panel must cover the whole inner area of the window during the download; it is
            // hidden again once the check is over.
            painelDuranteODownload =
                v->painelAtualiza()->isVisible() && v->painelAtualiza()->geometry() == janela.rect();
            opacidade = d->windowOpacity();
        });
        // Clicking OK leads on to the download, so the hook for the download form has to be
        // registered before this line.
        f->botaoOk()->click();
    });
    verificador().verificarAgora();

    EXPECT_EQ(tituloLista, QStringLiteral("Atualizações disponíveis"));
    // The hash line added by comResumo does not appear among the changes.
    EXPECT_EQ(listaMostrada, QStringLiteral("Novo relatório de repasses\n16/03/2024 sai o boleto novo"));
    EXPECT_TRUE(painelDuranteODownload);
    EXPECT_DOUBLE_EQ(opacidade, 1.0) << "fully visible while the clerk waits";
    EXPECT_FALSE(v->painelAtualiza()->isVisible());
    // On success the request to wait is the one message shown.
    EXPECT_EQ(roteiro.mensagens(), QStringList{Aguarde});
    // The updater ran, with the program folder as its argument.
    EXPECT_EQ(inst.aguardarMarcador(), (inst.pastaPrograma() + u'\n').toUtf8());
    EXPECT_EQ(nettest::modo(atualizadorBaixado()), 0700);
    EXPECT_EQ(nettest::modo(inst.pastaPrivada()), 0700);
    // The first line's date, not a line of the change list.
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 15));
    // The window is asked to close once, after the updater has started.
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(v->AtualizacaoManual);
}

TEST_F(Atualizacao, AposLoginAtualizacaoAceitaTambem)
{
    // The list is published here but fetched by verificarNoInicio; verificarAposLogin then works
    // from the copy in the program folder.
    srv.publicar("/nivo/update.txt", comResumo("15/03/2024\nA\n", inst.programaMarcador()));
    srv.publicar("/nivo/atualiza.exe", inst.programaMarcador());
    // At start the list came down silently.
    verificador().verificarNoInicio();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    // Scripted after the start, since the check at start must not ask anything.
    roteiro.sim(PerguntaAtualizar);
    fecharListaAoAbrir();
    v->verificarAposLogin();
    EXPECT_EQ(listaMostrada, QStringLiteral("A"));
    EXPECT_FALSE(inst.aguardarMarcador().isNull());
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 15));
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(Atualizacao, PrimeiraAtualizacaoGravaADataNaTabelaVazia)
{
    // Removes the record holding the date from SetUp, which leaves the table as it is before any
    // update.
    inst.tblAtualiza().first();
    ASSERT_TRUE(inst.tblAtualiza().remove());
    ASSERT_TRUE(inst.tblAtualiza().isEmpty());
    // Written straight into the program folder and not published, because the check after login
    // reads the file there.
    nivotest::escreverArquivo(inst.arquivo(QStringLiteral("update.txt")),
                              comResumo("15/03/2024\nA\n", inst.programaMarcador()));
    srv.publicar("/nivo/atualiza.exe", inst.programaMarcador());
    roteiro.sim(PerguntaAtualizar);
    fecharListaAoAbrir();
    verificador().verificarAposLogin();
    EXPECT_FALSE(inst.aguardarMarcador().isNull());
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 15));
    // With no record to change, the date has to go into a new one, and into just one.
    EXPECT_EQ(inst.tblAtualiza().recordCount(), 1);
}

TEST_F(Atualizacao, AtualizadorRecusadoNadaGuardaNadaRoda)
{
    const QByteArray programa = inst.programaMarcador();
    struct Caso {
        const char* nome;
        // Publishing waits for the case's turn, because all the cases use the same address.
        std::function<void()> publicar;
        // Just the beginning is compared; the rest of the message may vary.
        QString inicioMensagem;
    };
    const QList<Caso> casos = {
        {"assinatura de outra chave", [&] { srv.publicarAssinadoPorOutro("/nivo/atualiza.exe", programa); },
         QStringLiteral("A atualização não foi feita.\nA assinatura digital de atualiza.exe não confere")},
        {"conexão cortada no meio",
         [&] { srv.publicarCortado("/nivo/atualiza.exe", programa + QByteArray(50000, '#')); },
         QStringLiteral("A atualização não foi feita.\nA conexão com o servidor")},
        {"sem assinatura",
         [&] {
             // Goes to the HTTP server directly, leaving out the signature that srv.publicar
             // provides. The .sig address gets a default answer, which must be reported as a
             // signature that is not published.
             srv.http().arquivo("/nivo/atualiza.exe", programa);
             srv.http().rota("/nivo/atualiza.exe.sig", {});
         },
         QStringLiteral("A atualização não foi feita.\nO servidor não publica a assinatura digital de atualiza.exe")},
    };
    // This list has no hash line, yet the messages expected above are about the signature and the
    // connection. Those checks therefore come before the comparison with the list.
    srv.publicar("/nivo/update.txt", "15/03/2024\nA\n");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.publicar();
        roteiro.sim(PerguntaAtualizar);
        fecharListaAoAbrir();
        verificador().verificarAgora();
        const QStringList msgs = roteiro.mensagens();
        // One message also means that the request to wait was not shown: it comes after the
        // download has been accepted.
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_TRUE(msgs[0].startsWith(c.inicioMensagem)) << msgs[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(atualizadorBaixado()));
        EXPECT_EQ(nettest::conteudo(inst.pastaPrivada()), QStringList()) << "no temporary file left";
        // The stored date must not move when the update fails. The next case relies on this too,
        // since the update would not be offered again otherwise.
        EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 14));
        EXPECT_EQ(fechamentos, 0);
        roteiro.limparRegistro();
    }
    // Gives a wrongly started program time to leave its marker before its absence is checked.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(inst.marcador())) << "nothing ran";
}

TEST_F(Atualizacao, AtualizadorQueNaoIniciaNaoGuardaAData)
{
    // A signed file that is no program: the start fails, the update is offered again next time.
    const QByteArray naoPrograma("\x01\x02\x03 nao e programa");
    // Both the hash and the signature match this content, so it passes the checks and fails when
    // it is started.
    srv.publicar("/nivo/update.txt", comResumo("15/03/2024\nA\n", naoPrograma));
    srv.publicar("/nivo/atualiza.exe", naoPrograma);
    roteiro.sim(PerguntaAtualizar);
    fecharListaAoAbrir();
    verificador().verificarAgora();
    const QStringList msgs = roteiro.mensagens();
    // The order shows the sequence: the request to wait comes before the start, and the failure is
    // reported after it.
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0], Aguarde);
    EXPECT_TRUE(msgs[1].startsWith(QStringLiteral("A atualização não foi feita.\nNão foi possível iniciar ")))
        << msgs[1].toStdString();
    // The date is stored after a successful start. If it were stored earlier, a failed update
    // would count as installed and would not be offered again.
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 14));
    EXPECT_EQ(fechamentos, 0);

    roteiro.limparRegistro();
    roteiro.nao(PerguntaAtualizar);
    v->verificarAposLogin();
    // The scripted "no" has been used up, which proves that the question was asked.
    EXPECT_EQ(roteiro.respostasPendentes(), 0) << "offered again";
}

// The signature covers each file alone: an older updater, signed in its day,
// is refused because the (signed) list names another; a list that names none
// runs nothing either.
TEST_F(Atualizacao, AtualizadorDeOutraVersaoNaoRoda)
{
    const QByteArray atual = inst.programaMarcador();
    // Differs from the current program by one trailing comment line, so it could run just as well.
    // Nothing but the hash tells the two apart.
    const QByteArray anterior = atual + "# versao anterior\n";
    struct Caso {
        const char* nome;
        QByteArray lista;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"versão anterior", comResumo("15/03/2024\nA\n", atual),
         QStringLiteral("A atualização não foi feita.\natualiza.exe não é a versão anunciada na lista de "
                        "atualizações de 15/03/2024")},
        {"lista sem resumo", "15/03/2024\nA\n",
         QStringLiteral("A atualização não foi feita.\nA lista de atualizações não traz o resumo (SHA-256) de "
                        "atualiza.exe; nada foi executado.")},
    };
    // Published once, with a valid signature, for both cases. Just the list changes from one to
    // the other.
    srv.publicar("/nivo/atualiza.exe", anterior);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        srv.publicar("/nivo/update.txt", c.lista);
        roteiro.sim(PerguntaAtualizar);
        fecharListaAoAbrir();
        verificador().verificarAgora();
        const QStringList msgs = roteiro.mensagens();
        // Refused before the request to wait is shown, so the refusal is the only message.
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_TRUE(msgs[0].startsWith(c.mensagem)) << msgs[0].toStdString();
        EXPECT_EQ(listaMostrada, QStringLiteral("A")) << "the hash line is not a change";
        // The file had already been downloaded when the hash was compared, so it must be removed
        // again after the refusal.
        EXPECT_FALSE(QFileInfo::exists(atualizadorBaixado()));
        EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 14));
        EXPECT_EQ(fechamentos, 0);
        roteiro.limparRegistro();
    }
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(inst.marcador())) << "nothing ran";
}

TEST_F(Atualizacao, AtualizacaoRecusadaNadaBaixa)
{
    srv.publicar("/nivo/update.txt", "15/03/2024\nA\n");
    // Available on the server, so the zero requests below are due to the clerk's answer.
    srv.publicar("/nivo/atualiza.exe", inst.programaMarcador());
    roteiro.nao(PerguntaAtualizar);
    verificador().verificarAgora();
    EXPECT_EQ(srv.pedidos("/nivo/atualiza.exe"), 0);
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 14));
    EXPECT_EQ(fechamentos, 0);
}

TEST_F(Atualizacao, ListaCortadaPeloBotaoDizQueFalhouEGuardaAAnterior)
{
    inst.definirDataInstalada(QDate(2024, 3, 15));
    nivotest::escreverArquivo(inst.arquivo(QStringLiteral("update.txt")), "15/03/2024\nanterior\n");
    // The part that arrives starts with a date newer than the installed one. If the cut file were
    // used, an update would be offered.
    srv.publicarCortado("/nivo/update.txt", "16/03/2024\n" + QByteArray(30000, 'n'));
    verificador().verificarAgora();
    const QStringList msgs = roteiro.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Não foi possível verificar se existem atualizações.\n")))
        << msgs[0].toStdString();
    // A failed check must not be reported as "no updates": the clerk would believe that the
    // program is current.
    EXPECT_FALSE(msgs.contains(SemAtualizacoes));
    EXPECT_EQ(listaNoPrograma(), QByteArray("15/03/2024\nanterior\n"));
    // The partial download leaves no file of its own beside the list that was kept.
    EXPECT_EQ(nettest::conteudo(inst.pastaPrograma()), QStringList{QStringLiteral("update.txt")});
    // The flag is lowered on the failure path too.
    EXPECT_FALSE(v->AtualizacaoManual);
}

TEST_F(Atualizacao, ListaAssinadaPorOutroNaoEntra)
{
    // The previous list has the same date as the installation, so it offers nothing. An offer
    // after login would mean that the list signed with the other key had been accepted.
    nivotest::escreverArquivo(inst.arquivo(QStringLiteral("update.txt")), "14/03/2024\n");
    srv.publicarAssinadoPorOutro("/nivo/update.txt", "15/03/2024\nA\n");
    // At start nothing is said; the previous list stays and offers nothing.
    verificador().verificarNoInicio();
    v->verificarAposLogin();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    EXPECT_EQ(listaNoPrograma(), QByteArray("14/03/2024\n"));
    EXPECT_EQ(srv.pedidos("/nivo/atualiza.exe"), 0);
}

TEST_F(Atualizacao, ListaSemDataVaiParaORegistroDeErrosPeloBotaoEEhIgnoradaAposLogin)
{
    // The list arrives whole and signed, but its date is on the second line, where it is not
    // looked for.
    srv.publicar("/nivo/update.txt", "Novidades da versão\n15/03/2024\n");
    verificador().verificarAgora();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    // From the button the parsing error goes to the error record and not to a message box.
    ASSERT_EQ(errosRegistrados.size(), 1);
    EXPECT_TRUE(
        errosRegistrados[0].startsWith(QStringLiteral("A lista de atualizações não começa por uma data válida")));
    EXPECT_FALSE(v->AtualizacaoManual);

    v->verificarAposLogin();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    // Still one entry: after login the same faulty list is passed over without being recorded
    // again.
    EXPECT_EQ(errosRegistrados.size(), 1);
}

TEST_F(Atualizacao, SemPrivilegio)
{
    // With the list of permissions empty, the callback denies every name it is asked about.
    permitidos.clear();
    srv.publicar("/nivo/update.txt", "15/03/2024\nA\n");
    verificador().verificarAgora();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Sem privilégios para acessar este recurso")});
    // The permission is checked before anything is requested from the server.
    EXPECT_EQ(srv.pedidos("/nivo/update.txt"), 0);
    roteiro.limparRegistro();
    // A newer list is put in place, so the silence after login comes from the missing permission
    // and not from a missing list. Nor is the clerk told about the permission there.
    nivotest::escreverArquivo(inst.arquivo(QStringLiteral("update.txt")), "15/03/2024\nA\n");
    v->verificarAposLogin();
    EXPECT_TRUE(roteiro.textos().isEmpty());
}

TEST_F(Atualizacao, InicioBaixaAListaSoComAtualizacaoLigada)
{
    srv.publicar("/nivo/update.txt", "15/03/2024\nA\n");
    ligada = false;
    verificador().verificarNoInicio();
    EXPECT_EQ(srv.pedidos("/nivo/update.txt"), 0);
    // Switched on with the same checker in use; the next call has to notice it.
    ligada = true;
    v->verificarNoInicio();
    // The count covers the whole test, so the single request belongs to the second call.
    EXPECT_EQ(srv.pedidos("/nivo/update.txt"), 1);
    EXPECT_EQ(listaNoPrograma(), QByteArray("15/03/2024\nA\n"));
    EXPECT_TRUE(roteiro.textos().isEmpty());
}

TEST_F(Atualizacao, SemEnderecoNenhumaVerificacao)
{
    // Assigned before verificador() is first called, so the checker is built without a list
    // address.
    ajustar = [](VerificadorAtualizacao::Contexto& c) { c.enderecos.lista.clear(); };
    // A newer list is already in the folder, yet without an address it is not offered after login
    // either.
    nivotest::escreverArquivo(inst.arquivo(QStringLiteral("update.txt")), "15/03/2024\nA\n");
    verificador().verificarNoInicio();
    v->verificarAposLogin();
    EXPECT_TRUE(roteiro.textos().isEmpty());
    // The button is the one place where the missing address is reported; the two automatic checks
    // stay silent.
    v->verificarAgora();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("O endereço das atualizações não está configurado.")});
    EXPECT_EQ(srv.pedidos("/nivo/update.txt"), 0);
    EXPECT_EQ(inst.dataInstalada(), QDate(2024, 3, 14));
}

TEST_F(Atualizacao, AoMostrarJanelaLimpaOAvisoManual)
{
    // Set by hand to stand for a check asked for by the clerk; showing the window must clear it.
    verificador().AtualizacaoManual = true;
    v->aoMostrarJanela();
    EXPECT_FALSE(v->AtualizacaoManual);
}

} // namespace
