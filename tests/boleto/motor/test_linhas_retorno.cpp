// A return file kept as its bytes: the lines the readers see through
// cnab::Linha are the lines of the decoded list, character for character and
// at the same positions, whatever the line ends and the code page's bytes; a
// bank that reads lists still gets them; and the titles of a long return stay
// where they were put while more are added.
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "platform/text/win1252.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

QString gravar(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString caminho = dir.filePath(QStringLiteral("retorno.ret"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return {};
    return caminho;
}

// Every byte from 0x80 to 0xFF, the five the code page leaves unassigned
// among them, padded to a line of 400.
QByteArray linhaAlemDoAscii()
{
    QByteArray l(400, ' ');
    for (int b = 0x80; b <= 0xFF; ++b)
        l[b - 0x80 + 10] = char(b);
    return l;
}

TEST(LinhasRetorno, BytesLidosComoAsLinhasDecodificadas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray detalhe = QByteArray(1, '1') + QByteArray(399, '7');
    struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"CR LF", QByteArray(400, '0') + "\r\n" + detalhe + "\r\n" + QByteArray(400, '9') + "\r\n"},
        {"LF sem fim", QByteArray(400, '0') + "\n" + detalhe + "\n" + QByteArray(400, '9')},
        {"CR", QByteArray(400, '0') + "\r" + detalhe + "\r" + QByteArray(400, '9') + "\r"},
        {"misturados e vazias",
         QByteArray(240, '0') + "\r\n\n" + QByteArray(240, 'T') + "\r\r\n" + QByteArray(12, 'x')},
        {"página de código", QByteArray(400, '0') + "\r\n" + linhaAlemDoAscii() + "\r\n" + QByteArray(400, '9')},
        {"primeira longa demais", QByteArray(900, '1') + "\r\n" + QByteArray(400, '2') + "\r\n"},
        {"vazio", QByteArray()},
    };
    for (const auto& c : casos) {
        const QString caminho = gravar(dir, c.bytes);
        ASSERT_FALSE(caminho.isEmpty()) << c.caso;
        const QStringList lista = cnab::LerLinhasRetorno(caminho);
        const cnab::LinhasRetorno linhas = cnab::LerArquivoRetorno(caminho);
        if (!(linhas.size() == lista.size() && linhas.lista() == nullptr)) {
            ADD_FAILURE() << c.caso << ": " << linhas.size() << " linhas, a lista tem " << lista.size();
            continue;
        }
        EXPECT_EQ(linhas.isEmpty(), lista.isEmpty()) << c.caso;
        EXPECT_TRUE(linhas.comoLista() == lista) << c.caso;
        for (qsizetype i = 0; i < lista.size(); ++i) {
            const cnab::Linha linha(linhas, i);
            EXPECT_EQ(linha.texto(), QStringView(lista[i])) << c.caso << " linha " << i;
            EXPECT_EQ(linha.numero(), i + 1) << c.caso;
            EXPECT_EQ(linhas.tamanho(i), lista[i].size()) << c.caso << " linha " << i;
            EXPECT_EQ(linhas.at(i), lista[i]) << c.caso << " linha " << i;
        }
    }

    // The code page's characters, at the byte positions of the layout.
    const cnab::LinhasRetorno linhas = cnab::LerArquivoRetorno(gravar(dir, casos[4].bytes));
    const cnab::Linha l(linhas, 1);
    EXPECT_EQ(l.tamanho(), 400);
    EXPECT_EQ(l.em(11), QChar(0x20AC));                   // 0x80: the euro sign
    EXPECT_EQ(l.em(12), QChar(0x81));                     // unassigned: the control itself
    EXPECT_EQ(l.em(10 + 0x93 - 0x80 + 1), QChar(0x201C)); // left double quotation mark
    EXPECT_EQ(l.trecho(10 + 0xC7 - 0x80 + 1, 1), u"Ç");
    EXPECT_EQ(l.em(400), QChar(u' '));
    EXPECT_EQ(l.texto(), win1252::decodificar(linhaAlemDoAscii()));
}

// The file's checks are those of the list reader, with the same messages.
TEST(LinhasRetorno, RecusasComoAsDaLista)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto erro = [](const std::function<void()>& f) -> std::optional<QString> {
        try {
            f();
        } catch (const ErroBoleto& e) {
            return e.mensagem();
        }
        return std::nullopt;
    };
    const QString longa =
        gravar(dir, QByteArray(400, '0') + "\r\n" + QByteArray(240, '1') + "\r\n" + QByteArray(401, '2') + "\r\n");
    const auto daLista = erro([&] { cnab::LerLinhasRetorno(longa); });
    ASSERT_TRUE(daLista.has_value());
    EXPECT_EQ(erro([&] { cnab::LerArquivoRetorno(longa); }), daLista);
    EXPECT_TRUE(daLista->startsWith(QStringLiteral("A linha 3 do arquivo "))) << daLista->toStdString();

    const QString sumiu = dir.filePath(QStringLiteral("sumiu.ret"));
    EXPECT_EQ(erro([&] { cnab::LerArquivoRetorno(sumiu); }),
              QStringLiteral("O arquivo %1 não foi localizado").arg(sumiu));
}

// A line kept by a reader (a segment T held while its U is read) keeps its
// text when the line it was copied from is gone.
TEST(LinhasRetorno, LinhaCopiadaGuardaOTexto)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray segundo = QByteArray(240, 'U');
    segundo.replace(100, 5, "\xC7\xC3O  ");
    const cnab::LinhasRetorno linhas =
        cnab::LerArquivoRetorno(gravar(dir, QByteArray(240, 'T') + "\r\n" + segundo + "\r\n"));
    std::optional<cnab::Linha> guardada;
    {
        const cnab::Linha original(linhas, 1);
        guardada.emplace(original);
    }
    {
        // Another line decoded where the first one was.
        const cnab::Linha outra(linhas, 0);
        EXPECT_EQ(outra.em(101), u'T');
    }
    EXPECT_EQ(guardada->numero(), 2);
    EXPECT_EQ(guardada->tamanho(), 240);
    EXPECT_EQ(guardada->campo(101, 5).aparado(), u"ÇÃO");
    EXPECT_EQ(guardada->em(1), u'U');
}

// A bank that overrides no reader is told so, whichever list it is handed,
// instead of each default handing the lines to the other.
TEST(LinhasRetorno, BancoSemLeitorRecusa)
{
    class SemRetorno : public TBancoBase {
    public:
        SemRetorno() : TBancoBase(QStringLiteral("901")) {}
    } banco;
    TRemessa r;
    const QStringList lista{QString(400, u'0'), QString(400, u'9')};
    const QString esperado = QStringLiteral("O processamento de arquivo retorno do banco 901 não está disponível");
    for (int caso = 0; caso < 2; ++caso) {
        try {
            if (caso == 0)
                banco.LerRetorno(r, lista);
            else
                banco.LerRetorno(r, cnab::LinhasRetorno(lista));
            ADD_FAILURE() << "caso " << caso << ": lido sem leitor";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), esperado) << caso;
        }
    }
}

// Titles appended in blocks: every title keeps its place and its data while
// hundreds more are added after it (a reader fills each in place), the list
// copies and moves whole, and a cleared list starts again from nothing.
TEST(ListaTitulos, TitulosFicamOndeForamPostos)
{
    TTituloList lista;
    std::vector<TTitulo*> enderecos;
    const TTitulo base = tituloDeTeste(1);
    for (int i = 0; i < 300; ++i) {
        TTitulo& t = (i % 2) ? lista.AdicionarCopia(base) : lista.Adicionar(tituloDeTeste(i));
        t.NossoNumero = QString::number(i);
        enderecos.push_back(&t);
    }
    ASSERT_EQ(lista.Count(), 300);
    int i = 0;
    for (const TTitulo& t : lista) {
        EXPECT_EQ(&t, enderecos[std::size_t(i)]) << i;
        EXPECT_EQ(t.NossoNumero, QString::number(i)) << i;
        EXPECT_EQ(&lista.Titulo(i), &t) << i;
        ++i;
    }
    EXPECT_EQ(i, 300);

    TTituloList copia(lista);
    copia.Titulo(70).NossoNumero = QStringLiteral("MUDOU");
    EXPECT_EQ(lista.Titulo(70).NossoNumero, u"70");
    EXPECT_EQ(copia.Count(), 300);
    EXPECT_EQ(copia.Titulo(299).NossoNumero, u"299");

    TTituloList movida(std::move(copia));
    EXPECT_EQ(movida.Titulo(70).NossoNumero, u"MUDOU");
    EXPECT_TRUE(copia.isEmpty()); // NOLINT: the moved-from list is left empty
    copia = lista;
    EXPECT_EQ(copia.Titulo(70).NossoNumero, u"70");
    movida = std::move(copia);
    EXPECT_EQ(movida.Count(), 300);
    EXPECT_EQ(movida.Titulo(70).NossoNumero, u"70");

    lista.Clear();
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(lista.begin() == lista.end());
    for (int indice : {-1, 0}) {
        try {
            lista.Titulo(indice);
            ADD_FAILURE() << indice;
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Índice da lista de títulos fora dos limites (%1)").arg(indice));
        }
    }
    lista.AdicionarCopia(base).NossoNumero = QStringLiteral("NOVO");
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Titulo(0).NossoNumero, u"NOVO");
    EXPECT_EQ(movida.Titulo(0).NossoNumero, u"0");
}

} // namespace
