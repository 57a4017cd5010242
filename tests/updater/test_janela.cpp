// The updater's window: each line of the update appears as it is told, the
// progress follows the steps, and the outcome is said in the title with the
// close button offered only at the end.
#include "updater/janela.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(JanelaMigrel, MostraLinhasProgressoEResultado)
{
    struct Caso {
        bool sucesso;
        const char* titulo;
        int barraAoFim; // of 4 steps, one run: full only when the update is done
    };
    for (const Caso c : {Caso{true, "Migrel — atualização concluída.", 4},
                         Caso{false, "Migrel — a atualização não foi concluída: veja as mensagens.", 1}}) {
        TForm1 janela;
        janela.show();
        EXPECT_EQ(janela.size(), QSize(688, 453));
        // A framed window with a Portuguese title (not a borderless "update").
        EXPECT_FALSE(janela.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Migrel – Atualização do banco de dados"));
        auto* fechar = janela.findChild<QPushButton*>(QStringLiteral("Button1"));
        ASSERT_TRUE(fechar);
        EXPECT_FALSE(fechar->isEnabled());
        janela.acrescentarLinha(QStringLiteral("Banco de dados: pasta /x."));
        janela.mostrarProgresso(1, 4);
        janela.acrescentarLinha(QStringLiteral("Alugueis: campo Credito incluído."));
        auto* barra = janela.findChild<QProgressBar*>();
        ASSERT_TRUE(barra);
        EXPECT_EQ(barra->value(), 1);
        EXPECT_EQ(barra->maximum(), 4);
        EXPECT_EQ(janela.textoRelato(), QStringLiteral("Banco de dados: pasta /x.\nAlugueis: campo Credito incluído."));
        janela.concluir(c.sucesso);
        EXPECT_EQ(janela.textoTitulo(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(barra->value(), c.barraAoFim);
        EXPECT_EQ(barra->maximum(), 4);
        EXPECT_TRUE(fechar->isEnabled());
        fechar->click();
        EXPECT_FALSE(janela.isVisible());
    }
}

// Refused before any step (another station holds the database, a newer
// layout): the bar does not run full, it shows nothing done.
TEST(JanelaMigrel, RecusaAntesDeQualquerPassoDeixaABarraVazia)
{
    TForm1 janela;
    janela.show();
    janela.acrescentarLinha(QStringLiteral("O banco de dados está em uso por outro programa."));
    janela.concluir(false);
    auto* barra = janela.findChild<QProgressBar*>();
    ASSERT_TRUE(barra);
    EXPECT_EQ(barra->value(), barra->minimum());
    EXPECT_LT(barra->value(), barra->maximum());
}

// A list the clerk has to read (rows left without their slip) keeps the
// window open after the outcome, its title naming the file the list was also
// written to (or only the list, when it could not be written); without one,
// the window closes by itself; an unattended run (MIGREL_ESPERA) closes it all
// the same.
TEST(JanelaMigrel, ListaMantemAJanelaAberta)
{
    const QString comArquivo = QStringLiteral("Migrel — atualização concluída. Leia a lista dos registros sem vínculo "
                                              "com o boleto (gravada também em \"/dados/BoletosSemVinculo.txt\") e "
                                              "feche a janela.");
    const QString semArquivo = QStringLiteral("Migrel — atualização concluída. Leia a lista dos registros sem vínculo "
                                              "com o boleto e feche a janela.");
    struct Caso {
        std::optional<QString> arquivo; // none: no list shown
        bool mesmoComLista;
        bool abertaDepois;
        QString titulo;
    };
    for (const Caso& c : {Caso{QStringLiteral("/dados/BoletosSemVinculo.txt"), false, true, comArquivo},
                          Caso{QString(), false, true, semArquivo},
                          Caso{std::nullopt, false, false, QStringLiteral("Migrel — atualização concluída.")},
                          Caso{QStringLiteral("/dados/BoletosSemVinculo.txt"), true, false, comArquivo}}) {
        TForm1 janela;
        janela.show();
        janela.acrescentarLinha(QStringLiteral("Boletos: 1 registro(s) com nosso número ficaram sem vínculo"));
        if (c.arquivo)
            janela.mostrarLista(*c.arquivo);
        janela.concluir(true);
        EXPECT_EQ(janela.textoTitulo(), c.titulo);
        janela.agendarFechamento(0, c.mesmoComLista);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(50);
        EXPECT_EQ(janela.isVisible(), c.abertaDepois) << c.titulo.toStdString() << c.mesmoComLista;
        if (c.abertaDepois) {
            janela.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            EXPECT_FALSE(janela.isVisible());
        }
    }
}

} // namespace
