// The scripted Dialogs facade: answers in order, records texts, reports surprises.
#include <gtest/gtest.h>

#include "platform/ui/dialogos_roteiro.h"

namespace {

// Collects the failure messages so that a test can inspect them instead of failing at once.
struct Falhas {
    QStringList motivos;
    // The handler keeps a pointer to this object, so a Falhas has to be declared before the
    // DialogosRoteiro that uses it, as the tests here do.
    DialogosRoteiro::Falha handler()
    {
        return [this](const QString& m) { motivos << m; };
    }
};

TEST(DialogosRoteiro, RespondeEmOrdemERegistraOsTextos)
{
    Falhas f;
    {
        DialogosRoteiro d(f.handler());
        // An answer given with a text also checks the question asked; nao() without one accepts
        // whatever question comes next.
        d.sim(QStringLiteral("Posso excluir este registro?")).digitar(QStringLiteral("42")).nao();
        EXPECT_EQ(&dialogos(), &d); // installed while alive

        // Messages use up no answer, so the scripted yes is still first in line for the question
        // that follows.
        dialogos().informacao(QStringLiteral("Registro Salvo"));
        EXPECT_TRUE(dialogos().simNao(QStringLiteral("Posso excluir este registro?"), QStringLiteral("Confirmação")));
        EXPECT_EQ(dialogos().entrada(QStringLiteral("Código"), QStringLiteral("Informe o código")),
                  QStringLiteral("42"));
        EXPECT_EQ(dialogos().simNaoCancelar(QStringLiteral("Continuar?")), Resposta::Nao);
        dialogos().erro(QStringLiteral("Erro ao gravar"));

        EXPECT_EQ(d.textos(),
                  (QStringList{QStringLiteral("Registro Salvo"), QStringLiteral("Posso excluir este registro?"),
                               QStringLiteral("Informe o código"), QStringLiteral("Continuar?"),
                               QStringLiteral("Erro ao gravar")}));
        // Unlike textos(), this list leaves out the questions and keeps only the information and
        // error messages.
        EXPECT_EQ(d.mensagens(), (QStringList{QStringLiteral("Registro Salvo"), QStringLiteral("Erro ao gravar")}));
        // Index 1 is the second dialog shown, because messages are recorded along with questions.
        EXPECT_EQ(d.registro()[1].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(d.registro()[1].resposta, QStringLiteral("Sim"));
        d.verificar();
    }
    EXPECT_TRUE(f.motivos.isEmpty()) << f.motivos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dynamic_cast<DialogosRoteiro*>(&dialogos()), nullptr); // the real dialogs are back
}

TEST(DialogosRoteiro, PerguntaNaoPrevistaFalhaERespondeNao)
{
    Falhas f;
    DialogosRoteiro d(f.handler());
    // Nothing is scripted, so each question reports a failure and gets the negative answer: false
    // here, no value for the text input.
    EXPECT_FALSE(dialogos().simNao(QStringLiteral("Deseja abortar?")));
    EXPECT_FALSE(dialogos().entrada(QStringLiteral("t"), QStringLiteral("p")).has_value());
    ASSERT_EQ(f.motivos.size(), 2);
    EXPECT_TRUE(f.motivos[0].contains(QStringLiteral("Deseja abortar?")));
}

TEST(DialogosRoteiro, RespostaDeOutroTipoOuTextoDiferenteFalha)
{
    Falhas f;
    DialogosRoteiro d(f.handler());
    // The first question meets "x" and fails, yet uses it up. The second then meets the yes meant
    // for "Texto A", which is why that text appears in the second message.
    d.digitar(QStringLiteral("x")).sim(QStringLiteral("Texto A"));
    EXPECT_FALSE(dialogos().simNao(QStringLiteral("Pergunta"))); // a text answer for a yes/no
    EXPECT_FALSE(dialogos().simNao(QStringLiteral("Texto B")));  // expected another text
    ASSERT_EQ(f.motivos.size(), 2);
    EXPECT_TRUE(f.motivos[1].contains(QStringLiteral("Texto A")));
}

TEST(DialogosRoteiro, RespostaNaoUsadaFalhaNaVerificacao)
{
    Falhas f;
    {
        DialogosRoteiro d(f.handler());
        d.sim(QStringLiteral("Nunca perguntado"));
        d.verificar();
    }
    // Counted after the scope has ended, so the destructor must not report the same unused answer
    // again.
    ASSERT_EQ(f.motivos.size(), 1);
    EXPECT_TRUE(f.motivos[0].contains(QStringLiteral("Nunca perguntado")));
}

TEST(DialogosRoteiro, SemTratadorLancaExcecao)
{
    DialogosRoteiro d;
    // With no handler to receive the message, an unexpected question throws.
    EXPECT_THROW(dialogos().simNao(QStringLiteral("?")), std::logic_error);
}

TEST(DialogosRoteiro, EscolhasDeArquivoEDestino)
{
    Falhas f;
    DialogosRoteiro d(f.handler());
    d.arquivo(QStringLiteral("/tmp/a.cli")).cancelar().destino(DestinoImpressao::Pdf);
    EXPECT_EQ(dialogos().abrirArquivo(QStringLiteral("Importar")), QStringLiteral("/tmp/a.cli"));
    // cancelar() answers a file dialog with an empty string, which callers have to treat as no
    // choice made.
    EXPECT_EQ(dialogos().salvarArquivo(QStringLiteral("Exportar")), QString());
    EXPECT_EQ(dialogos().destinoImpressao(), DestinoImpressao::Pdf);
    d.verificar();
    EXPECT_TRUE(f.motivos.isEmpty());
}

} // namespace
