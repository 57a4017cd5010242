// The FEBRABAN CNAB 240 frame as another bank reuses it: a bank that writes
// some blocks its own way gets them at their positions and the frame's
// defaults everywhere else. (A hook of the wrong width does not compile:
// tests/boleto/motor/aux_tabela_invalida.cpp, case BLOCO_LARGURA.)
#include "boleto/banks/febraban240.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "tests/boleto/banks/apoio.h"

namespace {

// A bank "990" whose header carries its kind at 17 and a 15-digit CPF/CNPJ,
// blanks for the time, version "040", and the nosso número at 45-57 of P.
class BancoReuso : public TBancoFebraban240 {
public:
    BancoReuso() : TBancoFebraban240(QStringLiteral("990")) {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO REUSO"); }
    bool GerarRemessa(TRemessa& r, cnab::LinhasRemessa linhas) const override { return GerarRemessaCnab240(r, linhas); }
    bool LerRetorno(TRemessa& r, const QStringList& linhas) const override
    {
        LerRetornoCnab240(r, linhas);
        return true;
    }

    cnab::Bloco<24> InscricaoHeaderArquivo240(const Ctx& c) const override
    {
        using namespace cnab::blocos;
        return Brancos<8>() + Lit("2") + Num<15>(c.cedente().NumeroCPFCGC);
    }
    cnab::Bloco<6> HoraArquivo240(const Ctx&) const override { return cnab::blocos::Brancos<6>(); }
    cnab::Bloco<3> VersaoArquivo240() const override { return cnab::blocos::Lit("040"); }
    cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const override
    {
        using namespace cnab::blocos;
        return Brancos<27>() + Num<13>(c.titulo.NossoNumero);
    }
    QString NossoNumeroT240(const cnab::Linha& t) const override { return t.campo(45, 13).texto(); }
};

} // namespace

TEST(Febraban240, BancoQueReusaOQuadro)
{
    BancoReuso banco;
    RegistroTemporarioBanco registro(banco);
    TTitulo t = tituloDeTeste(1, u"990");
    apoio::Arquivos arq;
    const QStringList l = arq.remessa({t}, laCNAB240);
    ASSERT_EQ(l.size(), 6);
    apoio::conferir(l[0],
                    {
                        {1, 3, u"990"},
                        {9, 8, u"        "},
                        {17, 1, u"2"},
                        {18, 15, u"012345678000190"},
                        {33, 20, u"00000000000000004567"},
                        {103, 30, u"BANCO REUSO                   "},
                        {143, 1, u"1"},
                        {152, 6, u"      "},
                        {164, 3, u"040"},
                        {167, 5, u"00000"},
                    },
                    "header de arquivo");
    apoio::conferir(l[2],
                    {
                        {1, 3, u"990"},
                        {14, 1, u"P"},
                        {45, 13, u"0000000001001"},
                        {58, 3, u"111"},
                        {63, 15, u"000000ALUGUEL 1"},
                        {118, 1, u"0"},
                        {221, 1, u"3"},
                        {224, 4, u"2000"},
                        {228, 2, u"09"},
                    },
                    "segmento P");
    EXPECT_EQ(l[2].mid(17, 27), QString(27, u' '));

    // The return reads the nosso número where this bank's hook says.
    cnab::LinhaFixa seg(240);
    seg.poe(1, u"99000013")
        .poe(14, u"T")
        .poe(16, u"02")
        .poe(45, u"0000000001001")
        .campo(82, 15, cnab::Formato::Centavos, Currency::fromCentavos(10));
    QStringList retorno{linharetorno::cabecalho240(u"990").poe(73, u"REUSO"),
                        cnab::LinhaFixa(240).poe(9, u"T01").poe(192, u"01022024"), seg, cnab::LinhaFixa(240),
                        cnab::LinhaFixa(240)};
    TRemessa r;
    arq.retorno(r, retorno);
    ASSERT_EQ(r.Titulos.Count(), 1);
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, u"0000000001001");
    EXPECT_EQ(r.Titulos.Titulo(0).Cedente.Nome, u"REUSO");
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 2, 1));
}
