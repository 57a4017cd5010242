// Messages about a field name it by the caption the clerk sees: the control's
// "legenda" property or its label (the label's buddy), the column's name
// replaced only where it stands as a whole word.
#include "platform/ui/vinculo_campo.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

TEST(Legenda, DaPropriedadeOuDoRotulo)
{
    QWidget tela;
    auto* comRotulo = new QLineEdit(&tela);
    auto* rotulo = new QLabel(QStringLiteral("&Nosso Nº atual:"), &tela);
    rotulo->setBuddy(comRotulo);
    auto* comPropriedade = new QLineEdit(&tela);
    comPropriedade->setProperty("legenda", QStringLiteral("Vencimento"));
    auto* semNada = new QLineEdit(&tela);
    EXPECT_EQ(ui::legendaDoControle(comRotulo), QStringLiteral("Nosso Nº atual"));
    EXPECT_EQ(ui::legendaDoControle(comPropriedade), QStringLiteral("Vencimento"));
    EXPECT_EQ(ui::legendaDoControle(semNada), QString());
    EXPECT_EQ(ui::legendaDoControle(nullptr), QString());
}

TEST(Legenda, MensagemTrocaAColunaPelaLegenda)
{
    struct Caso {
        const char* mensagem;
        const char* coluna;
        const char* legenda;
        const char* esperada;
    };
    const Caso casos[] = {
        {"\"12x\" não é um número para o campo NossoNumero.", "NossoNumero", "Nosso Nº atual",
         "\"12x\" não é um número para o campo \"Nosso Nº atual\"."},
        {"O campo Cep está incompleto: preencha todas as posições.", "Cep", "CEP do imóvel",
         "O campo \"CEP do imóvel\" está incompleto: preencha todas as posições."},
        // Another column that begins with the same name stays as it is.
        {"O texto \"x\" excede o tamanho do campo NomeFantasia (20 caracteres).", "Nome", "Nome",
         "O texto \"x\" excede o tamanho do campo NomeFantasia (20 caracteres)."},
        // Without a caption nothing changes.
        {"O campo Cep está incompleto.", "Cep", "", "O campo Cep está incompleto."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ui::mensagemComLegenda(QString::fromUtf8(c.mensagem), QString::fromUtf8(c.coluna),
                                         QString::fromUtf8(c.legenda)),
                  QString::fromUtf8(c.esperada))
            << c.mensagem;
}
