// The property's video list played as a clerk would, offscreen: nothing chosen,
// a file that is gone and a file no player can read each give their message in
// Portuguese, and the screen stays usable; "Tela Cheia" moves the picture to
// the large panel and a click on it brings it back to the small player. No sound or picture device is needed:
// only the messages are looked at.
#include "modelo/dm.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "rentals/imoveis/imoveis.h"
#include "rentals/imoveis/imoveis_midia_video.h"
#include "tests/rentals/cadastros/cadastros_teste.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimediaWidgets/QVideoWidget>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

using namespace cadteste;

namespace {

template <typename B>
class Video : public CadastrosTeste<B> {
public:
    void TearDown() override
    {
        tela.reset();
        CadastrosTeste<B>::TearDown();
    }
    std::unique_ptr<TFrmImoveis> tela;
};
TYPED_TEST_SUITE(Video, Backends, NomesBackends);

// Runs the event loop until `r` has recorded a message or the time is up.
QStringList esperarMensagem(nivotest::Roteiro& r, int ms)
{
    QDeadlineTimer prazo(ms);
    while (r.mensagens().isEmpty() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A moment more: a second message for the same file would show up here.
    QDeadlineTimer folga(300);
    while (!folga.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return r.mensagens();
}

TYPED_TEST(Video, SemEscolhaArquivoAusenteEArquivoIlegivelDaoMensagem)
{
    QTemporaryDir pasta;
    const QString ilegivel = pasta.filePath(QStringLiteral("sala.mp4"));
    {
        QFile f(ilegivel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("isto não é um vídeo\n").repeated(200));
    }
    const QString ausente = pasta.filePath(QStringLiteral("quarto.mp4"));
    this->imovel(1);
    const QString inserir = QStringLiteral("INSERT INTO videos (imovel, caminho, descricao) VALUES (1, ?, ?)");
    this->banco().executar(inserir, {ausente, QStringLiteral("Quarto")});
    this->banco().executar(inserir, {ilegivel, QStringLiteral("Sala")});

    this->tela = std::make_unique<TFrmImoveis>(nullptr, 1);
    TFrmImoveis& f = *this->tela;
    f.show();
    f.mostrarVideos();
    ui::GradeDados* lista = f.gradeVideos();
    ASSERT_EQ(lista->model()->rowCount(), 2);
    imoveis::ReprodutorVideo* player = f.reprodutorVideo();
    ASSERT_NE(player, nullptr);

    {
        nivotest::Roteiro r;
        lista->setCurrentIndex(QModelIndex());
        player->botaoReproduzir()->click();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Escolha na lista o vídeo a reproduzir.")});
    }

    // The list's order is the rows' order: the missing file first.
    const int linhaAusente = lista->model()->index(0, 0).data().toString() == QStringLiteral("Quarto") ? 0 : 1;
    {
        nivotest::Roteiro r;
        lista->setCurrentIndex(lista->model()->index(linhaAusente, 0));
        player->botaoReproduzir()->click();
        EXPECT_EQ(r.mensagens(), QStringList{imoveis::ReprodutorVideo::textoArquivoInvalido(ausente)});
        EXPECT_FALSE(player->tocando());
        EXPECT_TRUE(player->arquivo().isEmpty());
    }
    {
        nivotest::Roteiro r;
        lista->setCurrentIndex(lista->model()->index(1 - linhaAusente, 0));
        player->botaoReproduzir()->click();
        const QStringList m = esperarMensagem(r, 15000);
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(m.first().startsWith(QStringLiteral("Não foi possível reproduzir o vídeo \"%1\".").arg(ilegivel)))
            << m.first().toStdString();
        EXPECT_FALSE(player->tocando());
    }
    // Pausing and stopping with nothing playing change nothing and say nothing.
    {
        nivotest::Roteiro r;
        player->botaoPausar()->click();
        player->botaoParar()->click();
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    // The rows are still there: nothing was deleted or changed.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM videos WHERE imovel = 1")).toInt(), 2);
}

TYPED_TEST(Video, TelaCheiaNoPainelGrandeEUmCliqueVoltaAoPequeno)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("sala.mp4"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("quadro\n").repeated(100));
    }
    this->imovel(1);
    this->banco().executar(QStringLiteral("INSERT INTO videos (imovel, caminho, descricao) VALUES (1, ?, 'Sala')"),
                           {arquivo});
    this->tela = std::make_unique<TFrmImoveis>(nullptr, 1);
    TFrmImoveis& f = *this->tela;
    f.show();
    f.findChild<QPushButton*>(QStringLiteral("Image15"))->click();
    imoveis::ReprodutorVideo* player = f.reprodutorVideo();
    QPushButton* telaCheia = player->botaoTelaCheia();
    ASSERT_NE(telaCheia, nullptr);
    EXPECT_EQ(telaCheia->text(), QStringLiteral("Tela Cheia"));
    // Nothing chosen: the clerk is asked to choose, no panel opens.
    {
        nivotest::Roteiro r;
        f.gradeVideos()->setCurrentIndex(QModelIndex());
        telaCheia->click();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Escolha na lista o vídeo a reproduzir.")});
        EXPECT_TRUE(player->painelGrande() == nullptr || !player->painelGrande()->isVisible());
    }
    // The chosen video goes to the large panel over the whole window.
    nivotest::Roteiro r; // the player may say it cannot read the file: not what is looked at here
    f.gradeVideos()->setCurrentIndex(f.gradeVideos()->model()->index(0, 0));
    telaCheia->click();
    QWidget* grande = player->painelGrande();
    ASSERT_NE(grande, nullptr);
    EXPECT_TRUE(grande->isVisible());
    EXPECT_EQ(grande->window(), &f);
    EXPECT_EQ(grande->geometry(), f.rect());
    EXPECT_EQ(player->arquivo(), arquivo);
    EXPECT_EQ(player->saidaAtual(), player->videoGrande());
    // A click on it: back to the small player, from the start.
    QTest::mouseClick(grande, Qt::LeftButton, {}, grande->rect().center());
    EXPECT_FALSE(grande->isVisible());
    EXPECT_EQ(player->saidaAtual(), player->videoPequeno());
    EXPECT_EQ(player->player()->position(), 0);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM videos WHERE imovel = 1")).toInt(), 1);
}

} // namespace
