// The CNAB 400 return files every CNAB 400 reader refuses, one row a bank:
// an empty file, a CNAB 240 file, a line one character short or long, a
// remittance's header in place of a return's, and another bank's file. Each
// row holds the bank's own words; the file is built here position by
// position (the header the readers check first, one detail, the trailer).
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"

#include <gtest/gtest.h>

namespace {

using apoio_bancos::erroDe;

struct Banco400 {
    const char16_t* codigo;
    const char16_t* outro; // another bank's code, written at 77-79 of the header
    const char16_t* nome;  // as the messages name the bank
    // What follows "<file> não é um arquivo de retorno de cobrança".
    const char16_t* naoERetorno;
    // The refusal of a CNAB 240 file, and the layout the reading leaves.
    const char16_t* cnab240;
    TLayoutArquivo layout240;
    // The refusal of a line that is not 400 characters long (%1: its length).
    const char16_t* tamanho = u"Tamanho de registro inválido: %1";
};

constexpr const char16_t* diferenteDe400 = u"Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes";

QString somenteCnab400(QStringView nome)
{
    return QStringLiteral("O arquivo retorno do banco %1 é lido somente no layout CNAB400. Este arquivo tem o layout "
                          "CNAB240; peça ao banco o retorno no layout CNAB400.")
        .arg(nome);
}

const Banco400 bancos[] = {
    // Bradesco refuses CNAB 240 before taking the file's layout.
    {u"237", u"044", u"237 - BRADESCO", u"",
     u"A leitura de arquivo de retorno para o BRADESCO não está disponível para o layout laCNAB240", laCNAB400},
    {u"044", u"237", u"044 - BVA", u"",
     u"A leitura de arquivo de retorno para o BVA não está disponível para o layout laCNAB240", laCNAB400},
    {u"275", u"356", u"275 - Banco Real S.A.", u"", u"Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes",
     laOutro, diferenteDe400},
    {u"356", u"275", u"356 - Banco Real ABN AMRO", u"",
     u"Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes", laOutro, diferenteDe400},
    {u"341", u"237", u"341 - Banco Itaú S.A.", u"", nullptr, laCNAB240},
    {u"399", u"341", u"399 - HSBC", u"", nullptr, laCNAB240},
    {u"409", u"341", u"409 - UNIBANCO", u" com layout CNAB400", nullptr, laCNAB240},
    {u"748", u"756", u"748 - BANSICREDI", u" com layout CNAB400", nullptr, laCNAB240},
    // Sicoob reads CNAB 240 returns too (the FEBRABAN frame): three file
    // headers hold no batch.
    {u"756", u"748", u"756 - BANCOOB", u" com layout CNAB400", u"Este não é um lote de retorno de cobrança", laCNAB240},
};

// A file the bank's reader gets past its header checks with: header, one
// detail, trailer.
QStringList arquivo(QStringView banco)
{
    return linharetorno::arquivo400(linharetorno::cabecalho400(banco),
                                    QList<cnab::LinhaFixa>{cnab::LinhaFixa(400).poe(1, u"1")});
}

} // namespace

TEST(RecusasRetorno400, CadaBancoRecusaOQueNaoEhSeuRetorno)
{
    for (const Banco400& b : bancos) {
        const QString codigo = QString::fromUtf16(b.codigo);
        SCOPED_TRACE(codigo.toStdString());
        const TBancoBase* banco = ProcurarBanco(codigo);
        ASSERT_NE(banco, nullptr);
        TRemessa r;
        r.NomeArquivo = QStringLiteral("/tmp/RET%1.TXT").arg(codigo);

        EXPECT_EQ(erroDe([&] { banco->LerRetorno(r, {}); }),
                  QStringLiteral("O retorno está vazio. Não há dados para processar"));

        // A CNAB 240 file is refused with a message, not read as an empty success.
        const QString cabecalho240 = linharetorno::cabecalho240(b.codigo).texto();
        EXPECT_EQ(erroDe([&] {
                      banco->LerRetorno(r, {cabecalho240, cabecalho240, cabecalho240});
                  }),
                  b.cnab240 ? QString::fromUtf16(b.cnab240) : somenteCnab400(QString::fromUtf16(b.nome)));
        EXPECT_EQ(int(r.LayoutArquivo), int(b.layout240));

        for (const int tamanho : {399, 401}) {
            QStringList l = arquivo(b.codigo);
            l[0] = l[0].leftJustified(tamanho, u' ', true);
            EXPECT_EQ(erroDe([&] { banco->LerRetorno(r, l); }), QString::fromUtf16(b.tamanho).arg(tamanho));
            EXPECT_EQ(r.LayoutArquivo, laOutro);
        }

        for (const char16_t* remessa : {u"01REMESSA01COBRANCA", u"02REMESSA01COBRANCA"}) {
            QStringList l = arquivo(b.codigo);
            l[0].replace(0, 19, QString::fromUtf16(remessa));
            EXPECT_EQ(erroDe([&] { banco->LerRetorno(r, l); }),
                      r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança") +
                          QString::fromUtf16(b.naoERetorno))
                << QString::fromUtf16(remessa).toStdString();
        }

        EXPECT_EQ(erroDe([&] { banco->LerRetorno(r, arquivo(b.outro)); }),
                  QStringLiteral("Este não é um retorno de cobrança do banco ") + QString::fromUtf16(b.nome));
    }
}

// Titles a refused reading had listed before are gone.
TEST(RecusasRetorno400, RecusaNaoDeixaTitulos)
{
    for (const Banco400& b : bancos) {
        const QString codigo = QString::fromUtf16(b.codigo);
        SCOPED_TRACE(codigo.toStdString());
        const TBancoBase* banco = ProcurarBanco(codigo);
        ASSERT_NE(banco, nullptr);
        const QString cabecalho240 = linharetorno::cabecalho240(b.codigo).texto();
        for (const QStringList& l : {QStringList(), QStringList{cabecalho240, cabecalho240, cabecalho240}}) {
            TRemessa r;
            r.Titulos.AdicionarCopia(TTitulo());
            EXPECT_FALSE(erroDe([&] { banco->LerRetorno(r, l); }).isEmpty());
            EXPECT_TRUE(r.Titulos.isEmpty()) << l.size() << " linhas";
        }
    }
}
