// The updater's window: each line of the update appears as it is told, the
// progress follows the steps, and the outcome is said in the title with the
// close button offered only at the end.
#include "updater/janela.h"

#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(JanelaMigrel, MostraLinhasProgressoEResultado)
{
    struct Caso {
        bool sucesso;
        const char* titulo;
    };
    for (const Caso c : {Caso{true, "Migrel — atualização concluída."},
                         Caso{false, "Migrel — a atualização não foi concluída: veja as mensagens."}}) {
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
        EXPECT_EQ(barra->value(), 4);
        EXPECT_TRUE(fechar->isEnabled());
        fechar->click();
        EXPECT_FALSE(janela.isVisible());
    }
}

} // namespace
