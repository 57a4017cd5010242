// The rules of the update check that run without a window: reading the
// maker's list, the comparison with the installed update, the progress text
// and the update panel's animation.
#include "modelo/atualiza_ambiente.h"
#include "core/atualiza_lista.h"
#include "core/atualiza_painel.h"
#include "platform/ui/download.h"
#include "tests/platform/net/comum.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace atualizacao;

namespace {

TEST(ListaAtualizacao, PrimeiraLinhaEhADataAsDemaisSaoAsAlteracoes)
{
    // The text uses CRLF ends and has an empty line between two changes. The ends are stripped,
    // the empty line stays as an empty entry, and the last line end adds nothing, so the three
    // lines after the date give exactly three entries.
    const ListaAtualizacao l =
        interpretarLista("15/03/2024\r\nNovo relatório de repasses\r\n\r\nCorreção no caixa\r\n");
    EXPECT_EQ(l.data, QDate(2024, 3, 15));
    EXPECT_EQ(l.alteracoes, (QStringList{QStringLiteral("Novo relatório de repasses"), QString(),
                                         QStringLiteral("Correção no caixa")}));
}

TEST(ListaAtualizacao, FormasDoTexto)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QDate data;
        QStringList alteracoes;
    };
    // Day comes before month, so "1/2/2025" is 1 February, with or without leading zeros. The BOM
    // literal is split because a hex escape takes every hex digit that follows it: "\xBF01" would
    // be read as one escape. In the Windows-1252 case the byte E7 would need continuation bytes in
    // UTF-8 and E3 is not one, so the text has to be read in the other encoding. Empty content
    // gives a null date and no exception.
    const QList<Caso> casos = {
        {"só a data, sem fim de linha", "01/02/2025", QDate(2025, 2, 1), {}},
        {"fins de linha LF", "01/02/2025\nA\nB", QDate(2025, 2, 1), {"A", "B"}},
        {"espaços em volta da data", "  1/2/2025 \r\nA", QDate(2025, 2, 1), {"A"}},
        {"UTF-8 com BOM",
         "\xEF\xBB\xBF"
         "01/02/2025\nAção",
         QDate(2025, 2, 1),
         {QStringLiteral("Ação")}},
        {"Windows-1252", "01/02/2025\r\nA\xe7\xe3o", QDate(2025, 2, 1), {QStringLiteral("Ação")}},
        {"lista vazia não anuncia nada", "", QDate(), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ListaAtualizacao l = interpretarLista(c.conteudo);
        EXPECT_EQ(l.data, c.data);
        EXPECT_EQ(l.alteracoes, c.alteracoes);
    }
}

TEST(ListaAtualizacao, PrimeiraLinhaQueNaoEhDataFalha)
{
    // Three first lines that are no date: plain text, a day missing from the calendar (31
    // February) and an empty line with content after it. The valid date on the second line of the
    // first case is not picked up instead. An empty first line fails here, while wholly empty
    // content is accepted in FormasDoTexto.
    for (const QByteArray& conteudo :
         {QByteArray("Novidades\n01/02/2025"), QByteArray("31/02/2025\nA"), QByteArray("\nA")}) {
        SCOPED_TRACE(conteudo.toStdString());
        EXPECT_THROW(interpretarLista(conteudo), ErroAtualizacao);
    }
}

// The hash lines bind a file of the list's version; they are not changes.
TEST(ListaAtualizacao, ResumosDosArquivos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("atualiza.exe"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("programa novo");
    f.close();
    // Taken from the same bytes that were written to the file, so list and file agree at first.
    // The digest has 32 bytes, which toHex() turns into 64 digits.
    const QByteArray hex = QCryptographicHash::hash("programa novo", QCryptographicHash::Sha256).toHex();
    // The name is written as "Atualiza.EXE" and looked up below in lower case, so the case used in
    // the list must not matter. The hash line stands between A and B to show that it is taken out
    // without ending the list of changes.
    const ListaAtualizacao l = interpretarLista("15/03/2024\nA\n#sha256 Atualiza.EXE " + hex + "\nB\n");
    EXPECT_EQ(l.alteracoes, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The map holds the raw 32 bytes, not the hex text, hence the fromHex() on the expected side.
    EXPECT_EQ(l.resumos.value(QStringLiteral("atualiza.exe")), QByteArray::fromHex(hex));
    // An empty string means that the file matches; otherwise the result is the message for the
    // clerk.
    EXPECT_EQ(conferirResumo(l, QStringLiteral("atualiza.exe"), arquivo), QString());

    // The parsed list stays as it was and the file alone changes, so the check has to hash what is
    // on the disk at the moment of the call.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("programa antigo");
    f.close();
    EXPECT_TRUE(conferirResumo(l, QStringLiteral("atualiza.exe"), arquivo)
                    .startsWith(QStringLiteral("atualiza.exe não é a versão anunciada")));
    // A name without a hash line is refused as well, with a message of its own. A missing hash
    // must not count as a match.
    EXPECT_TRUE(conferirResumo(l, QStringLiteral("outro.exe"), arquivo)
                    .startsWith(QStringLiteral("A lista de atualizações não traz o resumo (SHA-256) de outro.exe")));
    // A malformed hash line is a malformed list.
    for (const QByteArray& ruim :
         {QByteArray("#sha256 atualiza.exe 12ab"), QByteArray("#sha256 atualiza.exe"),
          "#sha256 atualiza.exe " + hex + " mais", "#sha256 atualiza.exe " + hex.left(63) + "g"})
        EXPECT_THROW(interpretarLista("15/03/2024\n" + ruim + "\n"), ErroAtualizacao) << ruim.toStdString();
}

TEST(ListaAtualizacao, ArquivoAusenteFalhaComMensagem)
{
    QTemporaryDir pasta;
    // Caught by hand instead of with EXPECT_THROW, because the text carried by the exception is
    // checked too.
    try {
        lerListaAtualizacao(pasta.filePath(QStringLiteral("update.txt")));
        ADD_FAILURE() << "sem exceção";
    } catch (const ErroAtualizacao& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível ler a lista de atualizações")));
    }
}

TEST(ListaAtualizacao, Decisao)
{
    const QDate d(2024, 3, 15);
    ListaAtualizacao l;
    l.data = d;
    // Keeps its null date, the same state that interpretarLista gives for empty content.
    ListaAtualizacao vazia;
    struct Caso {
        const char* nome;
        QDate instalada;
        const ListaAtualizacao* lista;
        bool ligada, manual;
        Decisao esperada;
    };
    // The list must be strictly newer than the installed date: with 15/03 on both sides there is
    // no update. When the list is newer but updating is switched off, the result is Nada even from
    // the button, so the clerk is not told that there are no updates. A null installed date counts
    // as older than a dated list, but a list without a date offers nothing, even when nothing is
    // installed.
    const QList<Caso> casos = {
        {"mesma data, pelo botão", d, &l, true, true, Decisao::InformarSemAtualizacao},
        {"mesma data, após o login", d, &l, true, false, Decisao::Nada},
        {"instalada mais nova, pelo botão", d.addDays(1), &l, true, true, Decisao::InformarSemAtualizacao},
        {"um dia mais nova, atualização ligada", d.addDays(-1), &l, true, false, Decisao::Oferecer},
        {"um dia mais nova, atualização desligada", d.addDays(-1), &l, false, false, Decisao::Nada},
        {"um dia mais nova, desligada, pelo botão", d.addDays(-1), &l, false, true, Decisao::Nada},
        {"nada instalado ainda", QDate(), &l, true, false, Decisao::Oferecer},
        {"lista vazia, pelo botão", d, &vazia, true, true, Decisao::InformarSemAtualizacao},
        {"lista vazia, nada instalado, após o login", QDate(), &vazia, true, false, Decisao::Nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(decidir(c.instalada, *c.lista, c.ligada, c.manual), c.esperada);
    }
}

TEST(Download, TextoDoProgresso)
{
    EXPECT_EQ(TFrmDownload::textoProgresso(0, 0), QStringLiteral("Baixando: 0 de 0 total de bytes"));
    EXPECT_EQ(TFrmDownload::textoProgresso(512, 999), QStringLiteral("Baixando: 512 de 999 total de bytes"));
    // Thousands are grouped with dots from 1.000 upwards; 999 stays as it is.
    EXPECT_EQ(TFrmDownload::textoProgresso(1024, 1234567),
              QStringLiteral("Baixando: 1.024 de 1.234.567 total de bytes"));
    EXPECT_EQ(TFrmDownload::textoProgresso(999, 1000), QStringLiteral("Baixando: 999 de 1.000 total de bytes"));
    // Three billion is above 2,147,483,647, the largest signed 32-bit value, so the counts have to
    // be 64 bits wide all the way to the text.
    EXPECT_EQ(TFrmDownload::textoProgresso(3000000000LL, 3000000000LL),
              QStringLiteral("Baixando: 3.000.000.000 de 3.000.000.000 total de bytes"));
}

TEST(PainelAtualiza, AnimacaoAcrescentaUmPontoACadaDoisSegundosEVoltaNoSexto)
{
    AnimacaoAtualizando a;
    QList<int> imagens;
    QStringList legendas;
    // Eight steps are one full round of six plus the first two of the next, enough to see the
    // return to image 0.
    for (int i = 0; i < 8; ++i) {
        // passo() must come before legenda(): it returns the image number and moves the state on,
        // and the caption read afterwards belongs to that same step.
        imagens << a.passo();
        legendas << a.legenda();
    }
    EXPECT_EQ(imagens, (QList<int>{0, 1, 2, 3, 4, 5, 0, 1}));
    // A dot is added on every second image: images 0 and 1 show one, 2 and 3 show two, and 4 shows
    // three. Image 5 shows none, and the round starts again with one.
    EXPECT_EQ(legendas, (QStringList{"Atualizando.", "Atualizando.", "Atualizando..", "Atualizando..", "Atualizando...",
                                     "Atualizando", "Atualizando.", "Atualizando."}));
}

TEST(Ambiente, EnderecosVemDoArquivoDeConfiguracao)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("nivo.ini"));
    // The file does not exist yet, and reading it gives empty addresses instead of an error.
    EXPECT_EQ(lerEnderecos(ini).lista, QString()) << "vazios por padrão";
    {
        // The inner block matters: QSettings writes pending values when it is destroyed, so the
        // file is complete before lerEnderecos reads it.
        QSettings s(ini, QSettings::IniFormat);
        // The spaces around the address are deliberate; the value read back below has to come
        // without them.
        s.setValue(QStringLiteral("Atualizacao/EnderecoLista"), QStringLiteral(" https://a.exemplo/update.txt "));
        s.setValue(QStringLiteral("Atualizacao/EnderecoAtualizador"), QStringLiteral("https://a.exemplo/atualiza.exe"));
        s.setValue(QStringLiteral("Atualizacao/ChavePublica"), QStringLiteral("chave"));
        s.setValue(QStringLiteral("SeuSite/EnderecoInstalador"), QStringLiteral("https://p.exemplo/setup.exe"));
        s.setValue(QStringLiteral("SeuSite/Programa"), QStringLiteral("opt/site/site"));
    }
    const Enderecos e = lerEnderecos(ini);
    EXPECT_EQ(e.lista, QStringLiteral("https://a.exemplo/update.txt"));
    EXPECT_EQ(e.atualizador, QStringLiteral("https://a.exemplo/atualiza.exe"));
    EXPECT_EQ(e.chavePublica, QStringLiteral("chave"));
    EXPECT_EQ(e.instaladorSite, QStringLiteral("https://p.exemplo/setup.exe"));
    // A folder at the root of the drive.
    EXPECT_EQ(caminhoProgramaSite(e), QStringLiteral("/opt/site/site"));
    Enderecos absoluto;
    // An absolute path gets no second slash in front, and its "." segment is cleaned away.
    absoluto.programaSite = QStringLiteral("/srv/site/./bin/site");
    EXPECT_EQ(caminhoProgramaSite(absoluto), QStringLiteral("/srv/site/bin/site"));
    // With no program configured the result stays empty. Putting the root in front of it would
    // give "/", which looks like a real path.
    EXPECT_EQ(caminhoProgramaSite(Enderecos{}), QString());
}

TEST(Ambiente, PastaPrivadaSoDoDono)
{
    QTemporaryDir pasta;
    // Neither "a" nor "a/b" exists, so the parent folders have to be created as well.
    const QString privada = pasta.filePath(QStringLiteral("a/b/downloads"));
    EXPECT_EQ(prepararPastaPrivada(privada), QString());
    EXPECT_EQ(nettest::modo(privada), 0700) << "nada para o grupo nem para os outros";
    // Opened up by someone: closed again.
    QFile::setPermissions(privada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The folder now has mode 0705. A folder that already exists is brought back to 0700, not
    // accepted as found.
    EXPECT_EQ(prepararPastaPrivada(privada), QString());
    EXPECT_EQ(nettest::modo(privada), 0700);
    // A link in its place is refused.
    const QString link = pasta.filePath(QStringLiteral("link"));
    // The link points to a folder that has just been accepted with mode 0700, so the refusal below
    // can come from nothing but the link itself.
    ASSERT_TRUE(QFile::link(privada, link));
    EXPECT_NE(prepararPastaPrivada(link), QString());
}

TEST(Ambiente, IniciarProgramaInexistenteDizPorque)
{
    QTemporaryDir pasta;
    // The failure comes back as text, with an empty string for success as in prepararPastaPrivada,
    // so callers must look at the result.
    const QString erro = iniciarPrograma(pasta.filePath(QStringLiteral("nao-existe")), {}, pasta.path());
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível iniciar "))) << erro.toStdString();
}

} // namespace
