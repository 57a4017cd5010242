// The text of an imported file: UTF-8 with or without its mark, the older
// Windows-1252, and files that read as neither refused with their line.
#include <gtest/gtest.h>

#include "platform/text/codificacao.h"
#include "platform/text/win1252.h"

namespace {

using codificacao::Codificacao;
using codificacao::ErroCodificacao;
using codificacao::lerTextoImportado;

const QString Nomes = QStringLiteral("Luz e Força\r\nAção São João\r\n“Conceição” – 5 €\r\n");

TEST(TextoImportado, Utf8ComOuSemMarcaEWindows1252)
{
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QString texto;
        Codificacao codificacao;
    };
    const Caso casos[] = {
        {"UTF-8 sem a marca", Nomes.toUtf8(), Nomes, Codificacao::Utf8},
        {"UTF-8 com a marca", QByteArray("\xEF\xBB\xBF") + Nomes.toUtf8(), Nomes, Codificacao::Utf8},
        {"só ASCII", QByteArray("INSERT INTO x (A) VALUES ('b');\r\n"),
         QStringLiteral("INSERT INTO x (A) VALUES ('b');\r\n"), Codificacao::Utf8},
        {"vazio", QByteArray(), QString(), Codificacao::Utf8},
        {"Windows-1252", win1252::codificar(Nomes), Nomes, Codificacao::Windows1252},
        // Two bytes that are letters in the code page, never a UTF-8 pair:
        // an overlong form ("À¯") and a surrogate's first bytes ("í ").
        {"Windows-1252 com bytes que parecem UTF-8", QByteArray("\xC0\xAF e \xED\xA0\x80"),
         QStringLiteral("À¯ e í\u00A0€"), Codificacao::Windows1252},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const codificacao::TextoLido t = lerTextoImportado(c.bytes);
        EXPECT_EQ(t.texto, c.texto);
        EXPECT_EQ(t.codificacao, c.codificacao);
    }
}

TEST(TextoImportado, NemUtf8NemWindows1252RecusadoComALinha)
{
    struct Caso {
        const char* nome;
        QByteArray bytes;
        int linha;
        const char* trecho; // part of the reason
    };
    const QByteArray utf8 = QStringLiteral("São Paulo\n").toUtf8();
    const QByteArray ansi = win1252::codificar(QStringLiteral("Conceição\n"));
    const Caso casos[] = {
        // 81 is no character of the code page, and alone no UTF-8.
        {"byte sem caractere", ansi + QByteArray("Nome \x81 errado\n"), 2, "byte 81"},
        {"byte sem caractere (9D)", QByteArray("a\nb\nc \x9D\n"), 3, "byte 9D"},
        // Saved partly in each: the UTF-8 line would read "SÃ£o".
        {"UTF-8 e depois ANSI", utf8 + "\n" + ansi, 3, "linha 1"},
        {"ANSI e depois UTF-8", ansi + utf8, 1, "linha 2"},
        {"UTF-8 cortado no fim", utf8 + QByteArray("Jo\xC3"), 2, "mistura"},
        {"na mesma linha", QByteArray("S\xC3\xA3o e Jo\xE3o\n"), 1, "nela mesma"},
        {"marca UTF-8 e texto ANSI", QByteArray("\xEF\xBB\xBF") + "Linha 1\n" + ansi, 2, "marca de texto UTF-8"},
        {"UTF-16 com a marca", QByteArray("\xFF\xFEL\0u\0z\0", 8), 1, "UTF-16"},
        {"UTF-16 sem a marca", QByteArray("a\nL\0u\0z\0", 8), 2, "byte nulo"},
        {"nulo num texto UTF-8", utf8 + QByteArray("x\0y", 3), 2, "byte nulo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            const codificacao::TextoLido t = lerTextoImportado(c.bytes);
            ADD_FAILURE() << "lido como " << t.texto.toStdString();
        } catch (const ErroCodificacao& e) {
            EXPECT_EQ(e.linha(), c.linha) << e.motivo().toStdString();
            EXPECT_TRUE(e.motivo().contains(QString::fromUtf8(c.trecho))) << e.motivo().toStdString();
            EXPECT_TRUE(e.motivo().contains(QStringLiteral("grave-o de novo como UTF-8 ou como ANSI")))
                << e.motivo().toStdString();
        }
    }
}

} // namespace
