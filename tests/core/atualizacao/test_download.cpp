// The download form shared by Nivo and Salvex, against a real server on
// 127.0.0.1: a complete signed file says "Download concluído"; anything else
// says why and leaves the previous file as it was.
#include "tests/core/atualizacao/apoio.h"
#include "tests/platform/net/comum.h"

#include "platform/ui/download.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace atualteste;

namespace {

class FormDownload : public ::testing::Test {
public:
    void SetUp() override
    {
        form.temporizador()->setInterval(20);
        form.opcoes().conexaoSegundos = 5;
        form.opcoes().semDadosSegundos = 2;
        form.exigirAssinatura(srv.chavePublica());
        destino = pasta.filePath(QStringLiteral("update.txt"));
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01/01/2020\nanterior\n");
    }
    QByteArray lido() const
    {
        QFile f(destino);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    Servidor srv;
    QTemporaryDir pasta;
    QString destino;
    TFrmDownload form;
};

TEST_F(FormDownload, ArquivoAssinadoCompletoEntraNoLugarEDizConcluido)
{
    const QByteArray novo = "15/03/2024\nNovo relatório\n";
    srv.publicar("/nivo/update.txt", novo);
    const rede::Resultado r = form.baixar(srv.url("/nivo/update.txt"), destino);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(lido(), novo);
    EXPECT_EQ(form.rotuloProgresso()->text(), QStringLiteral("Download concluído"));
    EXPECT_EQ(form.campoEndereco()->text(), srv.url("/nivo/update.txt"));
    EXPECT_EQ(form.campoDestino()->text(), destino);
    EXPECT_FALSE(form.isVisible()) << "the form closes itself";
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(nettest::conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")}) << "no temporary file left";
}

TEST_F(FormDownload, FalhaDizPorqueEDeixaOArquivoAnterior)
{
    const QByteArray novo = QByteArray("15/03/2024\n") + QByteArray(20000, 'x');
    struct Caso {
        const char* nome;
        std::function<void()> publicar;
        QString chave;
    };
    const QList<Caso> casos = {
        {"conexão cortada no meio", [&] { srv.publicarCortado("/u.txt", novo); }, srv.chavePublica()},
        {"assinatura de outra chave", [&] { srv.publicarAssinadoPorOutro("/u.txt", novo); }, srv.chavePublica()},
        {"sem assinatura publicada",
         [&] {
             srv.http().arquivo("/u.txt", novo);
             srv.http().rota("/u.txt.sig", {});
         },
         srv.chavePublica()},
        {"chave pública não configurada", [&] { srv.publicar("/u.txt", novo); }, QString()},
        {"arquivo inexistente",
         [&] {
             srv.http().rota("/u.txt", {});
             srv.publicar("/outro", novo);
         },
         srv.chavePublica()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.publicar();
        form.exigirAssinatura(c.chave);
        const rede::Resultado r = form.baixar(srv.url("/u.txt"), destino);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.mensagem.isEmpty());
        EXPECT_EQ(form.rotuloProgresso()->text(), QStringLiteral("Download não concluído: ") + r.mensagem);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(lido(), QByteArray("01/01/2020\nanterior\n"));
        EXPECT_EQ(nettest::conteudo(pasta.path()), QStringList{QStringLiteral("update.txt")});
    }
}

TEST_F(FormDownload, ProgressoDuranteATransferenciaEFormNaoFechaPeloUsuario)
{
    const QByteArray corpo(40000, 'p');
    srv.publicarLento("/atualiza.exe", corpo, 4, 300);
    QStringList textos;
    bool visivelAoTentarFechar = false;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        const QString t = form.rotuloProgresso()->text();
        if (textos.isEmpty() || textos.last() != t)
            textos << t;
        if (form.isVisible() && form.emAndamento() && !visivelAoTentarFechar) {
            form.reject();
            form.close();
            visivelAoTentarFechar = form.isVisible();
        }
    });
    espia.start(5);
    const rede::Resultado r = form.baixar(srv.url("/atualiza.exe"), pasta.filePath(QStringLiteral("atualiza.exe")));
    espia.stop();
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(visivelAoTentarFechar) << "Esc and the close box do not stop the download";
    const QRegularExpression formato(QStringLiteral("^Baixando: (\\d{1,3}(\\.\\d{3})*) de 40\\.000 total de bytes$"));
    const auto andamento = textos.filter(formato);
    EXPECT_GE(andamento.size(), 2) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.last(), QStringLiteral("Download concluído"));
    EXPECT_EQ(textos.count(QStringLiteral("Download concluído")), 1) << "only once the transfer ended";
}

TEST_F(FormDownload, SemAssinaturaExigidaAceitaOArquivoDoServidor)
{
    // Salvex's host line comes from a verified TLS connection, without signature.
    form.dispensarAssinatura();
    srv.http().arquivo("/renovaip/ip.txt", "backup.exemplo.com.br\n");
    const QString sys = pasta.filePath(QStringLiteral("sys.jdb"));
    const rede::Resultado r = form.baixar(srv.url("/renovaip/ip.txt"), sys);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    QFile f(sys);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("backup.exemplo.com.br\n"));
    EXPECT_EQ(srv.pedidos("/renovaip/ip.txt.sig"), 0);
}

TEST_F(FormDownload, QuaseTransparenteOuVisivel)
{
    form.setAlphaBlend(true);
    form.setAlphaBlendValue(1);
    EXPECT_NEAR(form.windowOpacity(), 1 / 255.0, 0.002);
    form.setAlphaBlend(false);
    form.setAlphaBlendValue(255);
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Atualizando o software"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

} // namespace
