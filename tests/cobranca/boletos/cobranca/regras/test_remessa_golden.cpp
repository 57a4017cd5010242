// The remittance files the bank receives, for the banks whose written file is
// edited before it goes out (001, 033 and 104 in CNAB 240):
// the golden titles of each bank written by gravarRemessa under a fixed clock,
// with and without Banco do Brasil's agreement block, compared byte for byte
// with the files kept beside the engine's golden files ("<name>_banco.rem").
// Any change of an edit shows as a diff of these files, to be reviewed.
//
// To write the files again after a reviewed change:
//     NIVO_GRAVAR_GOLDEN=1 tests/cobranca/boletos/cobranca/test_cobranca_boletos_cobranca
//         --gtest_filter='RemessaGolden*'
// (the tests then skip, so a run that writes never passes unseen).
#include "cobranca/boletos/remessa_regras.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/apoio_retorno240.h"
#include "tests/boleto/banks/golden/titulos_golden.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <iterator>

#include <gtest/gtest.h>

namespace {

QDateTime momentoFixo()
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
}

const golden::Caso& caso(const char* nome)
{
    for (const golden::Caso& c : golden::casos())
        if (qstrcmp(c.nome, nome) == 0)
            return c;
    throw std::runtime_error(nome);
}

// The bytes gravarRemessa writes for the golden titles of `nome`.
QByteArray arquivoDoBanco(const char* nome, const QString& blocoConvenio)
{
    const golden::Caso& c = caso(nome);
    const relogio::Fixo relogio(momentoFixo());
    TTituloList titulos;
    for (const TTitulo& t : golden::titulos(c))
        titulos.AdicionarCopia(t);
    boletos::ContaBoleto conta;
    conta.bancoNumero = QString::fromUtf16(c.banco);
    conta.cnpjCpf = QStringLiteral("12.345.678/0001-90");
    QTemporaryDir pasta;
    boletos::OpcoesRemessa opcoes;
    opcoes.layout = c.layout;
    opcoes.numeroArquivo = 42;
    opcoes.arquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    opcoes.agora = momentoFixo();
    opcoes.blocoConvenio001 = blocoConvenio;
    const QString recusa = boletos::gravarRemessa(titulos, conta, opcoes);
    if (!recusa.isEmpty())
        return "(recusado) " + recusa.toUtf8() + "\n";
    return nivotest::lerArquivo(opcoes.arquivo);
}

void conferir(const QString& nome, const QByteArray& bytes)
{
    const QString caminho = nivotest::pastaFonte() + QStringLiteral("/tests/boleto/banks/golden/arquivos/") + nome;
    if (qEnvironmentVariableIsSet("NIVO_GRAVAR_GOLDEN")) {
        nivotest::escreverArquivo(caminho, bytes);
        GTEST_SKIP() << "arquivo gravado: " << nome.toStdString();
    }
    ASSERT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
    const QList<QByteArray> esperadas = nivotest::lerArquivo(caminho).split('\n');
    const QList<QByteArray> linhas = bytes.split('\n');
    for (qsizetype i = 0; i < std::min(esperadas.size(), linhas.size()); ++i)
        ASSERT_EQ(linhas[i], esperadas[i]) << nome.toStdString() << ", linha " << i + 1;
    EXPECT_EQ(linhas.size(), esperadas.size()) << nome.toStdString();
}

TEST(RemessaGolden, ArquivosQueOBancoRecebe)
{
    struct Arquivo {
        const char* caso;
        const char* nome;
        const char* convenio;
    };
    const Arquivo arquivos[] = {
        {"001_cnab240", "001_cnab240_banco.rem", ""},
        {"001_cnab240", "001_cnab240_convenio_banco.rem",
         "0012345670014170"
         "19  "},
        {"033_cnab240", "033_cnab240_banco.rem", ""},
        {"104_cnab240", "104_cnab240_banco.rem", ""},
    };
    for (const Arquivo& a : arquivos) {
        SCOPED_TRACE(a.nome);
        const QByteArray bytes = arquivoDoBanco(a.caso, QString::fromLatin1(a.convenio));
        ASSERT_FALSE(bytes.startsWith("(recusado)")) << bytes.toStdString();
        conferir(QString::fromLatin1(a.nome), bytes);
    }
}

// Santander (033) CNAB 240: the engine writes the number alone at 45-57 of
// segment P and the billing's edit appends its check digit. In the file the
// program writes, 45-57 hold the slip's number and digit in thirteen digits,
// as the barcode's free field carries them (9-21) and the slip prints them
// (N(12), "-", the digit); a return holding them at 41-53 of segment T, built
// by hand at Santander's positions, is read back with the same thirteen
// digits.
TEST(RemessaGolden, Santander033RegistraONumeroQueOBoletoImprime)
{
    const golden::Caso& c = caso("033_cnab240");
    const TBancoBase* banco = ProcurarBanco(QStringLiteral("033"));
    ASSERT_NE(banco, nullptr);
    const QList<TTitulo> titulos = golden::titulos(c);
    const QByteArray bytes = arquivoDoBanco("033_cnab240", QString());
    ASSERT_FALSE(bytes.startsWith("(recusado)")) << bytes.toStdString();
    QStringList segmentosP;
    for (const QByteArray& l : bytes.split('\n')) {
        const QString linha = QString::fromLatin1(l).remove(u'\r');
        if (linha.size() == 240 && linha.at(13) == u'P')
            segmentosP << linha;
    }
    ASSERT_EQ(segmentosP.size(), titulos.size());

    // Written by hand: the numbers 1, 1234567 and 123456789012 and their
    // digits (modulo 11, weights 2 to 9 from the right) 9, 9 and 3.
    const char16_t* esperados[] = {u"0000000000019", u"0000012345679", u"1234567890123"};
    ASSERT_EQ(std::size(esperados), std::size_t(titulos.size()));
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        SCOPED_TRACE(titulos[i].NossoNumero.toStdString());
        TTitulo t = titulos[i];
        const QString registrado = segmentosP[i].mid(44, 13);
        EXPECT_EQ(registrado, QString::fromUtf16(esperados[i]));

        const QString campoLivre = banco->GetCampoLivreCodigoBarra(t);
        EXPECT_EQ(campoLivre.mid(8, 13), registrado) << campoLivre.toStdString();

        QString agencia, impresso, carteira, especie;
        banco->FormatarBoleto(t, agencia, impresso, carteira, especie);
        EXPECT_EQ(QString(impresso).remove(u'-'), registrado) << impresso.toStdString();

        const QStringList retorno = retornos240::arquivo(
            u"033", retornos240::cabecalho033(), retornos240::lote033(),
            QStringList{retornos240::linha(retornos240::segmentoT033() + retornos240::Campos{{41, registrado}}).texto(),
                        retornos240::linha(retornos240::segmentoU033()).texto()});
        TRemessa lido;
        lido.NomeArquivo = QStringLiteral("RET033.TXT");
        ASSERT_TRUE(banco->LerRetorno(lido, retorno));
        ASSERT_EQ(lido.Titulos.Count(), 1);
        EXPECT_EQ(lido.Titulos.Titulo(0).NossoNumero, registrado);
    }
}

} // namespace
