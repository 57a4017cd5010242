// The slip's preview: the delivery receipt shown by the title's Tag, and
// printing from the preview with or without the print dialog.
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/saida_boleto.h"
#include "boleto/layout/visualizacao_boleto_dialog.h"
#include "boleto/motor/codigo_barras.h"
#include "tests/boleto/layout/apoio_boleto.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QApplication>

#include <optional>
#include <sys/stat.h>

namespace {

// Runs `f` on the first modal window of type T once it shows (polling, as it
// opens inside a nested event loop); fails the test when none shows in 10 s.
template <class T>
void quandoAbrir(std::function<void(T*)> f)
{
    auto* timer = new QTimer;
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, relogio, f] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(w);
        } else if (relogio->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window did not open";
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    timer->start(20);
}

} // namespace

TEST_F(BoletoTeste, VisualizarMostraOComprovanteSoComTagZero)
{
    for (int tag : {0, 1}) {
        TTitulo t = tituloCompleto(QStringLiteral("104"));
        t.Tag = tag;
        t.PrintDialog = false;
        const QString pdf = arq(QStringLiteral("impresso-%1.pdf").arg(tag));
        bool abriu = false, imprimiu = false;
        quandoAbrir<VisualizacaoBoletoDialog>([&](VisualizacaoBoletoDialog* d) {
            abriu = true;
            EXPECT_EQ(d->layout().RLBand1.Visible, tag == 0);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Cobrança - Caixa Teste - Sacado: José da Silva Araújo"));
            // Straight to the printer (here a PDF file), without the print dialog.
            d->impressora().setOutputFileName(pdf);
            imprimiu = d->imprimir();
            EXPECT_FALSE(d->isVisible()) << "the preview closes once printed";
        });
        VisualizarBoleto(t);
        ASSERT_TRUE(abriu);
        ASSERT_TRUE(imprimiu);
        const QStringList paginas = apoio::paginasPdf(pdf);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_EQ(paginas[0].contains(QStringLiteral("Comprovante de Entrega")), tag == 0) << "Tag " << tag;
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("Recibo do Pagador")));
        EXPECT_EQ(apoio::decodificarBarras(pdf, 1, m_dir.path()),
                  QStringList{QStringLiteral("I2/5:") + t.MontarCodigoBarras().Codigo})
            << "the printed slip's barcode";
    }
}

TEST_F(BoletoTeste, ImprimirPelaVisualizacaoComODialogoDeImpressao)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    ASSERT_TRUE(t.PrintDialog) << "the title's default";
    const QString pdf = arq(QStringLiteral("com-dialogo.pdf"));
    bool viuDialogo = false, imprimiu = true;
    quandoAbrir<VisualizacaoBoletoDialog>([&](VisualizacaoBoletoDialog* d) {
        d->impressora().setOutputFileName(pdf);
        // The print dialog opens; the clerk cancels it: nothing is printed and the preview stays.
        quandoAbrir<QPrintDialog>([&](QPrintDialog* pd) {
            viuDialogo = true;
            pd->reject();
        });
        imprimiu = d->imprimir();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    VisualizarBoleto(t);
    EXPECT_TRUE(viuDialogo);
    EXPECT_FALSE(imprimiu);
    EXPECT_FALSE(QFile::exists(pdf));

    // Confirmed, it prints to what the dialog chose (here the PDF file).
    viuDialogo = false;
    quandoAbrir<VisualizacaoBoletoDialog>([&](VisualizacaoBoletoDialog* d) {
        d->impressora().setOutputFileName(pdf);
        quandoAbrir<QPrintDialog>([&](QPrintDialog* pd) {
            viuDialogo = true;
            pd->accept();
        });
        imprimiu = d->imprimir();
    });
    VisualizarBoleto(t);
    EXPECT_TRUE(viuDialogo);
    EXPECT_TRUE(imprimiu);
    EXPECT_TRUE(
        apoio::compactar(apoio::paginasPdf(pdf).value(0)).contains(MontarLinhaDigitavel(t.MontarCodigoBarras())));
}

TEST_F(BoletoTeste, SemImpressoraOAtendenteEAvisado)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    nivotest::Roteiro roteiro;
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    t.PrintDialog = false;
    bool imprimiu = true;
    quandoAbrir<VisualizacaoBoletoDialog>([&](VisualizacaoBoletoDialog* d) {
        imprimiu = d->imprimir();
        d->reject();
    });
    VisualizarBoleto(t);
    EXPECT_FALSE(imprimiu);
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("Nenhuma impressora está disponível para imprimir o boleto.")});
}

// The slip printed from its preview to a PDF file (as the print dialog's
// "Print to File (PDF)" leaves the printer), on a disk that fills at every
// size around the file's length: whole and private, or refused with the
// reason in Portuguese naming the file, nothing left in the folder, and the
// preview stays open for the clerk's next try.
TEST_F(BoletoTeste, ImpressoEmArquivoInteiroOuRecusadoComODiscoCheio)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    t.PrintDialog = false;
    const QString pdf = arq(QStringLiteral("impresso.pdf"));
    auto imprimir = [&](std::optional<rlim_t> limite, bool* aberta) {
        bool impresso = false;
        quandoAbrir<VisualizacaoBoletoDialog>([&](VisualizacaoBoletoDialog* d) {
            d->impressora().setOutputFormat(QPrinter::PdfFormat);
            d->impressora().setOutputFileName(pdf);
            {
                std::optional<nivotest::LimiteDeTamanho> disco;
                if (limite)
                    disco.emplace(*limite);
                impresso = d->imprimir();
            }
            *aberta = d->isVisible();
            d->reject();
        });
        VisualizarBoleto(t);
        return impresso;
    };
    const mode_t umask = ::umask(022);
    bool aberta = true;
    ASSERT_TRUE(imprimir(std::nullopt, &aberta));
    EXPECT_FALSE(aberta);
    const qint64 tamanho = QFileInfo(pdf).size();
    ASSERT_GT(tamanho, 0);
    for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(tamanho))) {
        SCOPED_TRACE(testing::Message() << "limite " << limite << " de " << tamanho);
        QFile::remove(pdf);
        nivotest::Roteiro roteiro;
        const bool impresso = imprimir(limite, &aberta);
        EXPECT_EQ(impresso, limite >= rlim_t(tamanho));
        if (impresso) {
            EXPECT_TRUE(roteiro.mensagens().isEmpty());
            EXPECT_TRUE(nivotest::lerArquivo(pdf).trimmed().endsWith("%%EOF"));
            EXPECT_TRUE(apoio::paginasPdf(pdf).value(0).contains(QStringLiteral("Recibo do Pagador")));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            continue;
        }
        EXPECT_TRUE(aberta) << "the preview stays for the next try";
        ASSERT_EQ(roteiro.mensagens().size(), 1);
        const QString m = roteiro.mensagens()[0];
        EXPECT_TRUE(m.startsWith(
            QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": ").arg(QDir::toNativeSeparators(pdf))))
            << m.toStdString();
        for (const char* ingles : {"No space", "File too large", "Unknown error"})
            EXPECT_FALSE(m.contains(QLatin1String(ingles))) << m.toStdString();
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    ::umask(umask);
}
