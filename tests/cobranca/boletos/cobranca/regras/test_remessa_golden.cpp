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
#include "boleto/motor/relogio.h"
#include "tests/boleto/banks/golden/titulos_golden.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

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

} // namespace
