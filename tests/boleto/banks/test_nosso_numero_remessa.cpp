// Banks 237/044 and 275/356: a nosso número longer than the remittance's
// field is refused, naming the title, instead of keeping its last digits (the
// return would then never find the title).
#include "boleto/banks/banco237.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/apoio_posicoes.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <gtest/gtest.h>

using namespace banks15;

TEST(NossoNumeroDaRemessa, MaiorQueOCampoERecusado)
{
    const struct {
        const char16_t* banco;
        const char* carteira;
        int posicao; // of the field in the detail (from 1)
        int largura;
    } bancos[] = {{u"237", "09", 71, 11}, {u"044", "09", 71, 11}, {u"275", "3", 65, 7}, {u"356", "3", 65, 7}};
    for (const auto& b : bancos) {
        const std::string codigo = QString::fromUtf16(b.banco).toStdString();
        auto remessaCom = [&](const QString& nossoNumero) {
            TRemessa r;
            r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
            r.Titulos.AdicionarCopia(tituloDeTeste(1, b.banco));
            TTitulo t = tituloDeTeste(2, b.banco);
            t.NossoNumero = nossoNumero;
            r.Titulos.AdicionarCopia(t);
            for (TTitulo& titulo : r.Titulos)
                titulo.Carteira = QString::fromLatin1(b.carteira);
            return r;
        };

        // As many digits as the field holds, or more with zeros in front: written whole.
        const QString cheio = QStringLiteral("9876543210987").right(b.largura);
        for (const QString& n : {cheio, QStringLiteral("0000") + cheio}) {
            TRemessa r = remessaCom(n);
            QStringList linhas;
            ASSERT_TRUE(banco(b.banco).GerarRemessa(r, linhas)) << codigo;
            ASSERT_EQ(linhas.size(), 4) << codigo;
            EXPECT_EQ(pos(linhas[2], b.posicao, b.largura), cheio) << codigo;
        }

        // One digit more: refused, and no line for the file.
        const QString longo = QStringLiteral("1") + cheio;
        TRemessa r = remessaCom(longo);
        QStringList linhas;
        EXPECT_EQ(erroDe([&] { banco(b.banco).GerarRemessa(r, linhas); }),
                  QStringLiteral("O nosso número do título (Nosso número: %1) tem %2 dígitos; o arquivo remessa "
                                 "aceita no máximo %3 dígitos.")
                      .arg(longo)
                      .arg(b.largura + 1)
                      .arg(b.largura))
            << codigo;
    }
}
