// Golden files: for every registered bank, the remittance of each layout it
// writes and the slip data of its titles (nosso número and digit, barcode,
// digitable line, the printed texts), written under a fixed clock and compared
// byte for byte with the files kept in tests/boleto/banks/golden/arquivos. Any
// change of a bank rule shows as a diff of these files, to be reviewed.
//
// To write the files again after a reviewed change:
//     NIVO_GRAVAR_GOLDEN=1 tests/boleto/banks/golden/test_boleto_golden
// (the tests then skip, so a run that writes never passes unseen).
#include "boleto/motor/banco_base.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/golden/titulos_golden.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

using golden::Caso;
using golden::casos;

// Every golden file is written under this clock.
QDateTime momentoFixo()
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
}

TRemessa remessaDe(const Caso& c)
{
    TRemessa r;
    r.LayoutArquivo = c.layout;
    r.TipoMovimento = tmRemessa;
    r.NumeroArquivo = 42;
    r.DataArquivo = momentoFixo();
    for (const TTitulo& t : golden::titulos(c))
        r.Titulos.AdicionarCopia(t);
    return r;
}

// The remittance's lines, or the refusal's message as the file's one line.
QStringList remessa(const Caso& c)
{
    const relogio::Fixo relogio(momentoFixo());
    TRemessa r = remessaDe(c);
    QStringList linhas;
    try {
        if (!ProcurarBanco(QString::fromUtf16(c.banco))->GerarRemessa(r, linhas))
            return {QStringLiteral("(nenhum arquivo)")};
    } catch (const ErroBoleto& e) {
        return {QStringLiteral("(recusado) ") + e.mensagem()};
    }
    return linhas;
}

// The slip data of each title: one line of fields separated by "|".
QStringList boletos(const Caso& c)
{
    const relogio::Fixo relogio(momentoFixo());
    const TBancoBase* banco = ProcurarBanco(QString::fromUtf16(c.banco));
    QStringList linhas;
    for (TTitulo t : golden::titulos(c)) {
        QStringList campos{t.NossoNumero};
        auto tentar = [&](const std::function<QString()>& f) {
            try {
                campos.append(f());
            } catch (const ErroBoleto& e) {
                campos.append(QStringLiteral("(recusado) ") + e.mensagem());
            }
        };
        tentar([&] { return t.DigitoNossoNumero(); });
        tentar([&] { return banco->GetCampoLivreCodigoBarra(t); });
        tentar([&] { return t.MontarCodigoBarras().Codigo; });
        tentar([&] { return MontarLinhaDigitavel(t.MontarCodigoBarras()); });
        tentar([&] {
            QString agencia, nosso, carteira, especie;
            banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
            return QStringList{agencia, nosso, carteira, especie}.join(u'|');
        });
        linhas.append(campos.join(u'|'));
    }
    return linhas;
}

QString pasta()
{
    return nivotest::pastaFonte() + QStringLiteral("/tests/boleto/banks/golden/arquivos/");
}

bool gravando()
{
    return qEnvironmentVariableIsSet("NIVO_GRAVAR_GOLDEN");
}

// Compares `linhas` with the golden file (or writes it), line by line so that a
// failure names the first line that differs.
void conferir(const QString& nome, const QStringList& linhas)
{
    const QString caminho = pasta() + nome;
    if (gravando()) {
        QDir().mkpath(pasta());
        nivotest::escreverArquivo(caminho, (linhas.join(u'\n') + u'\n').toUtf8());
        return;
    }
    ASSERT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
    QString texto = QString::fromUtf8(nivotest::lerArquivo(caminho));
    ASSERT_TRUE(texto.endsWith(u'\n')) << nome.toStdString();
    texto.chop(1);
    const QStringList esperadas = texto.split(u'\n');
    for (qsizetype i = 0; i < std::min(esperadas.size(), linhas.size()); ++i)
        ASSERT_EQ(linhas[i], esperadas[i]) << nome.toStdString() << ", linha " << i + 1;
    EXPECT_EQ(linhas.size(), esperadas.size()) << nome.toStdString();
}

class ArquivoGolden : public ::testing::TestWithParam<int> {};

TEST_P(ArquivoGolden, RemessaIgualAoArquivoGuardado)
{
    const Caso& c = casos().at(GetParam());
    conferir(QString::fromLatin1(c.nome) + QStringLiteral(".rem"), remessa(c));
    if (gravando())
        GTEST_SKIP() << "arquivo gravado: " << c.nome;
}

TEST_P(ArquivoGolden, BoletosIguaisAoArquivoGuardado)
{
    const Caso& c = casos().at(GetParam());
    conferir(QString::fromLatin1(c.nome) + QStringLiteral(".boletos"), boletos(c));
    if (gravando())
        GTEST_SKIP() << "arquivo gravado: " << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Bancos, ArquivoGolden, ::testing::Range(0, int(casos().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(casos().at(i.param).nome); });

// Every registered bank but the fallback code has a golden file.
TEST(ArquivosGolden, TodoBancoRegistradoTemSeuArquivo)
{
    QSet<QString> comArquivo;
    for (const Caso& c : casos())
        comArquivo.insert(QString::fromUtf16(c.banco));
    for (const QString& codigo : BancosRegistrados()) {
        if (codigo != u"000") {
            EXPECT_TRUE(comArquivo.contains(codigo)) << codigo.toStdString();
        }
    }
}

} // namespace
