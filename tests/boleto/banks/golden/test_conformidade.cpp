// What every registered bank's files and slips hold whatever the bank: one
// data-driven suite over the golden cases (every bank in each layout it
// writes). The banks' own known answers stay in their own tests.
#include "boleto/banks/banco748_cnab400.h"
#include "boleto/banks/tabelas001.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/tabelas_febraban.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/golden/titulos_golden.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"

#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

using golden::Caso;
using golden::casos;

const TBancoBase& bancoDe(const Caso& c)
{
    return *ProcurarBanco(QString::fromUtf16(c.banco));
}

// Three titles of the case with short numbers every bank takes.
TRemessa remessaCurta(const Caso& c, int titulos = 3)
{
    TRemessa r;
    r.LayoutArquivo = c.layout;
    r.TipoMovimento = tmRemessa;
    r.NumeroArquivo = 42;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    QList<TTitulo> lista = golden::titulos(c);
    for (int i = 0; i < titulos; ++i) {
        TTitulo t = lista.at(i % lista.size());
        t.NossoNumero = QString::number(i + 1);
        r.Titulos.AdicionarCopia(t);
    }
    return r;
}

QString trecho(const QString& linha, int inicio, int largura)
{
    return linha.mid(inicio - 1, largura);
}

class Conformidade : public ::testing::TestWithParam<int> {
protected:
    const Caso& caso() const { return casos().at(GetParam()); }
};

// Line lengths, record kinds, sequence numbers and trailer counts, the bank
// code where the layout puts it; for one to five titles.
TEST_P(Conformidade, EstruturaDaRemessa)
{
    const Caso& c = caso();
    const relogio::Fixo relogio(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    const QString codigo = QString::fromUtf16(c.banco);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(n) + " títulos");
        TRemessa r = remessaCurta(c, n);
        QStringList l;
        ASSERT_TRUE(bancoDe(c).GerarRemessa(r, l));
        const int tamanho = c.layout == laCNAB240 ? 240 : 400;
        for (const QString& linha : l)
            ASSERT_EQ(linha.size(), tamanho);
        if (c.layout == laCNAB400) {
            ASSERT_GE(l.size(), n + 2);
            EXPECT_EQ(l.first().left(1), u"0");
            EXPECT_EQ(trecho(l.first(), 77, 3), codigo);
            EXPECT_EQ(l.last().left(1), u"9");
            for (int i = 1; i + 1 < l.size(); ++i)
                EXPECT_NE(l[i].left(1), u"0") << "linha " << i + 1;
            for (int i = 0; i < l.size(); ++i)
                EXPECT_EQ(trecho(l[i], 395, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')))
                    << "linha " << i + 1;
        } else {
            // File header, batch header, P and Q per title, batch trailer, file trailer.
            ASSERT_EQ(l.size(), 2 * n + 4);
            for (const QString& linha : l)
                EXPECT_EQ(linha.left(3), codigo);
            const QString tipos = [&] {
                QString t;
                for (const QString& linha : l)
                    t += linha[7];
                return t;
            }();
            EXPECT_EQ(tipos, QStringLiteral("01") + QString(2 * n, u'3') + QStringLiteral("59"));
            for (int i = 0; i < 2 * n; ++i) {
                const QString& d = l[2 + i];
                EXPECT_EQ(trecho(d, 9, 5), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
                EXPECT_EQ(d[13], i % 2 == 0 ? u'P' : u'Q');
            }
            EXPECT_EQ(trecho(l[l.size() - 2], 18, 6), QStringLiteral("%1").arg(2 * n + 2, 6, 10, QLatin1Char('0')));
            EXPECT_EQ(trecho(l.last(), 18, 6), u"000001");
            EXPECT_EQ(trecho(l.last(), 24, 6), QStringLiteral("%1").arg(2 * n + 4, 6, 10, QLatin1Char('0')));
        }
    }
}

// The barcode is 44 digits with the bank code in front and a free field of 25
// digits, and the digitable line carries it.
TEST_P(Conformidade, CodigoDeBarrasDoBanco)
{
    const Caso& c = caso();
    const relogio::Fixo relogio(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    for (const TTitulo& t : golden::titulos(c)) {
        const QString campo = bancoDe(c).GetCampoLivreCodigoBarra(t);
        EXPECT_EQ(campo.size(), 25);
        const TCodigoBarras b = t.MontarCodigoBarras();
        ASSERT_EQ(b.Codigo.size(), 44);
        EXPECT_EQ(b.Codigo.left(3), QString::fromUtf16(c.banco));
        EXPECT_EQ(b.Codigo.mid(19), campo);
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, Conformidade, ::testing::Range(0, int(casos().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(casos().at(i.param).nome); });

// A nosso número longer than the barcode's field is refused, naming the
// title, the bank and the width; as many digits as fit (zeros in front or not)
// make a barcode.
TEST(NossoNumeroNoCodigoDeBarras, MaiorQueOCampoERecusado)
{
    const struct {
        const char* caso;
        int largura;
    } larguras[] = {
        {"001_cnab400_convenio7", 10}, {"001_cnab400_convenio6", 5}, {"001_cnab400_convenio4", 7}, {"104_cnab400", 15},
        {"399_cnab400", 13},           {"409_cnab400", 14},          {"748_cnab400", 5},           {"756_cnab400", 7},
        {"033_cnab240", 12},
    };
    const relogio::Fixo relogio(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    for (const auto& l : larguras) {
        const Caso* c = nullptr;
        for (const Caso& k : casos())
            if (QLatin1String(k.nome) == QLatin1String(l.caso))
                c = &k;
        ASSERT_NE(c, nullptr) << l.caso;
        TTitulo t = golden::titulos(*c).first();
        const QString cheio = QStringLiteral("98765432109876543").right(l.largura);
        for (const QString& n : {cheio, QStringLiteral("000") + cheio}) {
            t.NossoNumero = n;
            EXPECT_EQ(t.MontarCodigoBarras().Codigo.size(), 44) << l.caso;
        }
        t.NossoNumero = u'1' + cheio;
        const QString erro = apoio_bancos::erroDe([&] { t.MontarCodigoBarras(); });
        if (QLatin1String(l.caso).startsWith(QLatin1String("033")))
            EXPECT_EQ(erro, QStringLiteral("O nosso número do título (Nosso número: %1) tem 13 dígitos; o boleto e o "
                                           "arquivo remessa do Santander aceitam no máximo 12.")
                                .arg(t.NossoNumero));
        else
            EXPECT_EQ(erro, QStringLiteral("O nosso número do título (Nosso número: %1) tem %2 dígitos; o código de "
                                           "barras do banco %3 - %4 aceita no máximo %5 dígitos.")
                                .arg(t.NossoNumero)
                                .arg(l.largura + 1)
                                .arg(QString::fromUtf16(c->banco), bancoDe(*c).GetNomeBanco())
                                .arg(l.largura))
                << l.caso;
    }
}

// The same for the remittance's field where it is narrower than the barcode's,
// and for Caixa's files and Banco do Brasil's CNAB 240, which register the
// slip's number: fifteen digits after the modality, ten after the agreement.
TEST(NossoNumeroNaRemessa, MaiorQueOCampoERecusado)
{
    const struct {
        const char* caso;
        int largura;
    } larguras[] = {
        {"001_cnab400_convenio7", 10},
        {"001_cnab240", 10},
        {"104_cnab400", 15},
        {"104_cnab240", 15},
        {"399_cnab400", 10},
    };
    for (const auto& l : larguras) {
        const Caso* c = nullptr;
        for (const Caso& k : casos())
            if (QLatin1String(k.nome) == QLatin1String(l.caso))
                c = &k;
        ASSERT_NE(c, nullptr) << l.caso;
        const QString cheio = QStringLiteral("98765432109876543").right(l.largura);
        TRemessa r = remessaCurta(*c, 2);
        r.Titulos.Titulo(1).NossoNumero = cheio;
        QStringList linhas;
        EXPECT_TRUE(bancoDe(*c).GerarRemessa(r, linhas)) << l.caso;
        r.Titulos.Titulo(1).NossoNumero = u'1' + cheio;
        EXPECT_EQ(apoio_bancos::erroDe([&] { bancoDe(*c).GerarRemessa(r, linhas); }),
                  QStringLiteral("O nosso número do título (Nosso número: %1) tem %2 dígitos; o arquivo remessa "
                                 "aceita no máximo %3 dígitos.")
                      .arg(u'1' + cheio)
                      .arg(l.largura + 1)
                      .arg(l.largura))
            << l.caso;
    }
}

// Bank 104's CNAB 400 remittance writes registrations only: any other
// instruction refuses the file with the other CNAB 400 banks' message.
TEST(Remessa104Cnab400, SoRegistroEAceito)
{
    const Caso* c = nullptr;
    for (const Caso& k : casos())
        if (QLatin1String(k.nome) == QLatin1String("104_cnab400"))
            c = &k;
    ASSERT_NE(c, nullptr);
    for (TTipoOcorrencia o : {toRemessaBaixar, toRemessaConcederAbatimento, toRemessaAlterarVencimento,
                              toRemessaProtestar, toRemessaOutrasOcorrencias}) {
        TRemessa r = remessaCurta(*c, 2);
        r.Titulos.Titulo(1).TipoOcorrencia = o;
        QStringList linhas;
        EXPECT_EQ(apoio_bancos::erroDe([&] { bancoDe(*c).GerarRemessa(r, linhas); }),
                  QStringLiteral("Ocorrência inválida em remessa - Nosso número: 2 / Seu número: ALUGUEL 2"))
            << int(o);
    }
    TRemessa r = remessaCurta(*c, 2);
    QStringList linhas;
    EXPECT_TRUE(bancoDe(*c).GerarRemessa(r, linhas));
    EXPECT_EQ(trecho(linhas[2], 109, 2), u"01");
}

// Occurrence tables are data: a bank that shares another's table lists only
// its own lines, which win over the shared ones.
TEST(TabelasDeOcorrencias, LinhasDoBancoSobreATabelaCompartilhada)
{
    for (int codigo = -1; codigo <= 100; ++codigo) {
        const TTipoOcorrencia esperado =
            codigo == 28 ? toRetornoDebitoTarifas : tabelas001::TipoOcorrenciaRetorno400(codigo);
        EXPECT_EQ(banco748::TipoOcorrenciaRetorno(codigo), esperado) << codigo;
    }
    EXPECT_EQ(tabelas001::TipoOcorrenciaRetorno400(28), toRetornoManutencaoTituloVencido);

    const febraban::OcorrenciaRetorno base[] = {{2, toRetornoRegistroConfirmado}, {6, toRetornoLiquidado}};
    const febraban::OcorrenciaRetorno proprias[] = {{6, toRetornoLiquidadoPorConta}};
    EXPECT_EQ(febraban::TipoDaOcorrencia(proprias, 6, base), toRetornoLiquidadoPorConta);
    EXPECT_EQ(febraban::TipoDaOcorrencia(proprias, 2, base), toRetornoRegistroConfirmado);
    EXPECT_EQ(febraban::TipoDaOcorrencia(proprias, 9, base), toRetornoOutrasOcorrencias);
}

// The table of the banks names every bank unit (boleto/banks/bancoNNN.cpp)
// and nothing else, and each registered class answers to its own code.
TEST(TabelaDosBancos, UmaLinhaPorUnidadeDeBanco)
{
    const QDir pasta(nivotest::pastaFonte() + QStringLiteral("/boleto/banks"));
    ASSERT_TRUE(pasta.exists());
    QStringList unidades;
    const QRegularExpression nome(QStringLiteral("^banco(\\d{3})\\.cpp$"));
    for (const QString& arquivo : pasta.entryList(QDir::Files))
        if (const auto m = nome.match(arquivo); m.hasMatch())
            unidades << m.captured(1);
    unidades.sort();
    EXPECT_FALSE(unidades.isEmpty());
    EXPECT_EQ(BancosRegistrados(), unidades);
    for (const QString& codigo : BancosRegistrados()) {
        const TBancoBase* b = ProcurarBanco(codigo);
        ASSERT_NE(b, nullptr) << codigo.toStdString();
        EXPECT_EQ(b->Codigo(), codigo);
    }
}

} // namespace
