// The header of a CNAB 400 return, for every bank that reads one: the file's
// date and number settle nothing, so a header where they are blank, zero or
// not a date or number is read (no date, number 0), never refused; and a
// header that reads gives them.
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"

#include <gtest/gtest.h>

namespace {

struct Banco {
    const char16_t* codigo;
    int numero, largura; // where the bank puts the file's number
};

const Banco bancos400[] = {
    {u"001", 101, 7}, {u"104", 390, 5}, {u"237", 109, 5}, {u"275", 109, 8}, {u"341", 109, 5},
    {u"356", 109, 8}, {u"399", 109, 5}, {u"409", 392, 3}, {u"748", 111, 7}, {u"756", 101, 7},
};

// Header, a line that is no detail, trailer.
QStringList arquivo(const Banco& b, QStringView data, QStringView numero)
{
    cnab::LinhaFixa h = linharetorno::cabecalho400(b.codigo);
    h.poe(47, u"IMOBILIARIA CONCEICAO LTDA").poe(95, data).poe(b.numero, numero);
    return {h.texto(), cnab::LinhaFixa(400).poe(1, u"5").texto(), linharetorno::trailer400().texto()};
}

} // namespace

TEST(CabecalhoRetorno400, DataENumeroQueNaoLeemNaoRecusamOArquivo)
{
    for (const Banco& b : bancos400) {
        const QString codigo = QString::fromUtf16(b.codigo);
        const TBancoBase* banco = ProcurarBanco(codigo);
        ASSERT_NE(banco, nullptr) << codigo.toStdString();
        const bool aaaammdd = codigo == u"748";
        const QString dataBoa = aaaammdd ? QStringLiteral("20240306") : QStringLiteral("060324");
        const QString numeroBom = QStringLiteral("42").rightJustified(b.largura, u'0');

        TRemessa r;
        r.NomeArquivo = QStringLiteral("ret.txt");
        ASSERT_EQ(apoio_bancos::erroDe([&] { banco->LerRetorno(r, arquivo(b, dataBoa, numeroBom)); }),
                  QStringLiteral("(nenhum erro)"))
            << codigo.toStdString();
        EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 6)) << codigo.toStdString();
        EXPECT_EQ(r.NumeroArquivo, 42) << codigo.toStdString();

        const QString largo(b.largura, u' ');
        const QStringList ruins[] = {
            arquivo(b, aaaammdd ? u"2024AB06" : u"06AB24", QString(b.largura, u'X')),
            arquivo(b, aaaammdd ? u"20240231" : u"310224", largo),
            arquivo(b, aaaammdd ? u"00000000" : u"000000", QString(b.largura, u'0')),
            arquivo(b, aaaammdd ? u"        " : u"      ", u"4 2"),
        };
        for (const QStringList& l : ruins) {
            TRemessa s;
            s.NomeArquivo = QStringLiteral("ret.txt");
            EXPECT_EQ(apoio_bancos::erroDe([&] { banco->LerRetorno(s, l); }), QStringLiteral("(nenhum erro)"))
                << codigo.toStdString() << " " << l.first().mid(94, 8).toStdString();
            EXPECT_FALSE(s.DataArquivo.isValid()) << codigo.toStdString();
            EXPECT_EQ(s.NumeroArquivo, 0) << codigo.toStdString();
        }
    }
}
