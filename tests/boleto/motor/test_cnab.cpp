// The fixed-width record toolkit: one table written and read back, each format
// at its positions, the refusals of the writer and the reader, and bank files on
// disk (Windows-1252, line ends).
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "platform/text/win1252.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Registro {
    QString codigo;
    qint64 numero = 0;
    QString nome;
    QString uf;
    QString cep;
    QString sigla;
    QDate d6, d8, d8inv;
    QDateTime momento;
    Currency valor;
};

using F = cnab::Campo<Registro>;

constexpr auto Tabela = cnab::registro<240>(
    F::literal(1, 3, "ABC"),
    F::num(
        4, 10, [](const Registro& r) { return r.codigo; },
        [](Registro& r, const cnab::Lido& v) { r.codigo = v.texto(); }),
    F::num(
        14, 6, [](const Registro& r) { return r.numero; },
        [](Registro& r, const cnab::Lido& v) { r.numero = v.inteiro(); }),
    F::alfa(
        20, 30, [](const Registro& r) { return r.nome; },
        [](Registro& r, const cnab::Lido& v) { r.nome = v.aparado(); }),
    F::alfaDir(
        50, 4, [](const Registro& r) { return r.uf; }, [](Registro& r, const cnab::Lido& v) { r.uf = v.aparado(); }),
    F::numEsq(
        54, 10, [](const Registro& r) { return r.cep; }, [](Registro& r, const cnab::Lido& v) { r.cep = v.texto(); }),
    F::texto(
        64, 3, [](const Registro& r) { return r.sigla; },
        [](Registro& r, const cnab::Lido& v) { r.sigla = v.texto(); }),
    F::ddmmaa(
        67, 6, [](const Registro& r) { return r.d6; }, [](Registro& r, const cnab::Lido& v) { r.d6 = v.data(); }),
    F::ddmmaaaa(
        73, 8, [](const Registro& r) { return r.d8; }, [](Registro& r, const cnab::Lido& v) { r.d8 = v.data(); }),
    F::aaaammdd(
        81, 8, [](const Registro& r) { return r.d8inv; }, [](Registro& r, const cnab::Lido& v) { r.d8inv = v.data(); }),
    F::hhmmss(
        89, 6, [](const Registro& r) { return r.momento; },
        [](Registro& r, const cnab::Lido& v) { r.momento.setTime(v.hora()); }),
    F::centavos(
        95, 15, [](const Registro& r) { return r.valor; },
        [](Registro& r, const cnab::Lido& v) { r.valor = v.valor(); }),
    F::brancos(110, 100), F::zeros(210, 31));

static_assert(Tabela.tamanho == 240 && Tabela.completo && Tabela.campos.size() == 14);

Registro exemplo()
{
    Registro r;
    r.codigo = QStringLiteral("12345");
    r.numero = 42;
    r.nome = QStringLiteral("Conceição & Filhos");
    r.uf = QStringLiteral("sp");
    r.cep = QStringLiteral("1310");
    r.sigla = QStringLiteral("Xy");
    r.d6 = QDate(2024, 2, 29);
    r.d8 = QDate(1999, 12, 31);
    r.d8inv = QDate(2010, 2, 15);
    r.momento = QDateTime(QDate(2024, 1, 1), QTime(14, 5, 9));
    r.valor = Currency::fromCentavos(1234567);
    return r;
}

TEST(RegistroCnab, EscritoNasPosicoesELidoDeVolta)
{
    const QString linha = cnab::Escrever(Tabela, exemplo());
    ASSERT_EQ(linha.size(), 240);
    auto em = [&](int ini, int larg) { return linha.mid(ini - 1, larg); };
    EXPECT_EQ(em(1, 3), u"ABC");
    EXPECT_EQ(em(4, 10), u"0000012345");
    EXPECT_EQ(em(14, 6), u"000042");
    EXPECT_EQ(em(20, 30), u"CONCEICAO & FILHOS            ");
    EXPECT_EQ(em(50, 4), u"  SP");
    EXPECT_EQ(em(54, 10), u"1310000000");
    EXPECT_EQ(em(64, 3), u"Xy "); // written unchanged
    EXPECT_EQ(em(67, 6), u"290224");
    EXPECT_EQ(em(73, 8), u"31121999");
    EXPECT_EQ(em(81, 8), u"20100215");
    EXPECT_EQ(em(89, 6), u"140509");
    EXPECT_EQ(em(95, 15), u"000000001234567");
    EXPECT_EQ(em(110, 100), QString(100, u' '));
    EXPECT_EQ(em(210, 31), QString(31, u'0'));

    Registro lido;
    cnab::Ler(Tabela, cnab::Linha(linha, 1), lido);
    const Registro e = exemplo();
    EXPECT_EQ(lido.codigo, u"0000012345");
    EXPECT_EQ(lido.numero, e.numero);
    EXPECT_EQ(lido.nome, u"CONCEICAO & FILHOS");
    EXPECT_EQ(lido.uf, u"SP");
    EXPECT_EQ(lido.cep, u"1310000000");
    EXPECT_EQ(lido.sigla, u"Xy ");
    EXPECT_EQ(lido.d6, e.d6);
    EXPECT_EQ(lido.d8, e.d8);
    EXPECT_EQ(lido.d8inv, e.d8inv);
    EXPECT_EQ(lido.momento.time(), e.momento.time());
    EXPECT_EQ(lido.valor, e.valor);
}

TEST(RegistroCnab, DatasVaziasSaoZerosEZerosOuBrancosSaoSemData)
{
    Registro r = exemplo();
    r.d6 = QDate();
    r.d8 = QDate();
    const QString linha = cnab::Escrever(Tabela, r);
    EXPECT_EQ(linha.mid(66, 6), u"000000");
    EXPECT_EQ(linha.mid(72, 8), u"00000000");

    QString comBrancos = linha;
    comBrancos.replace(72, 8, QString(8, u' '));
    Registro lido;
    cnab::Ler(Tabela, cnab::Linha(comBrancos, 1), lido);
    EXPECT_FALSE(lido.d6.isValid());
    EXPECT_FALSE(lido.d8.isValid());
}

// The remittances' line writer gives, byte for byte, the toolkit's line: dates
// of every format (null, of a date and time, at the turn of the century), a
// table that leaves gaps (blanks there), values cut by their width.
TEST(RegistroCnab, EscritaDasRemessasIgualAoEscritorDoToolkit)
{
    std::vector<Registro> casos;
    casos.push_back(exemplo());
    Registro semDatas = exemplo();
    semDatas.d6 = QDate();
    semDatas.d8 = QDate();
    semDatas.d8inv = QDate();
    semDatas.momento = QDateTime();
    casos.push_back(semDatas);
    Registro virada = exemplo();
    virada.d6 = QDate(2000, 1, 1);
    virada.d8 = QDate(1999, 12, 31);
    virada.d8inv = QDate(2100, 3, 1);
    virada.nome = QString(80, u'x');
    virada.codigo = QStringLiteral("123456789012345");
    casos.push_back(virada);
    // Numeric fields of text that is not digits alone (blanks around it,
    // signs, letters, other scripts' digits), empty, longer than the field;
    // whole numbers longer than the field; amounts at the edge of the field.
    const QString codigos[] = {QStringLiteral(" 12 "), QStringLiteral("12-3"), QStringLiteral("a1"), QString(),
                               QString::fromUtf16(u"\u0661\u0662"), QStringLiteral("00000000000000000001")};
    for (const QString& codigo : codigos) {
        Registro r = exemplo();
        r.codigo = codigo;
        r.cep = codigo;
        r.numero = 123456789;
        r.valor = Currency::fromRaw(999999999999999LL * 100 + 49);
        casos.push_back(r);
    }
    Registro vazio;
    casos.push_back(vazio);
    for (const Registro& r : casos)
        EXPECT_EQ(cnab::EscreverLinha(Tabela, r), cnab::Escrever(Tabela, r)) << r.d6.toString().toStdString();

    // An amount the field refuses is refused with the toolkit's own message.
    auto erroDe = [](auto&& f) -> QString {
        try {
            f();
        } catch (const ErroBoleto& e) {
            return e.mensagem();
        }
        return QString();
    };
    for (const Currency valor : {Currency::fromReais(10000000000000LL), Currency::fromCentavos(-1)}) {
        Registro r = exemplo();
        r.valor = valor;
        const QString esperado = erroDe([&] { cnab::Escrever(Tabela, r); });
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(erroDe([&] { cnab::EscreverLinha(Tabela, r); }), esperado);
    }

    constexpr auto ComLacunas = cnab::leitura<400>(F::ddmmaa(10, 6, [](const Registro& r) { return r.d6; }),
                                                   F::aaaammdd(100, 8, [](const Registro& r) { return r.momento; }),
                                                   F::alfa(300, 5, [](const Registro& r) { return r.uf; }));
    for (const Registro& r : casos) {
        const QString linha = cnab::EscreverLinha(ComLacunas, r);
        EXPECT_EQ(linha, cnab::Escrever(ComLacunas, r));
        EXPECT_EQ(linha.mid(0, 9), QString(9, u' '));
    }
}

TEST(RegistroCnab, TextoLongoCortadoPeloAlinhamento)
{
    Registro r = exemplo();
    r.codigo = QStringLiteral("987654321012345"); // N keeps the rightmost characters
    r.nome = QString(40, u'a') + u'Z';            // A keeps the leftmost ones
    r.numero = 12345678;
    r.sigla = QStringLiteral("ABCD"); // unchanged text is cut on the right
    const QString linha = cnab::Escrever(Tabela, r);
    EXPECT_EQ(linha.mid(3, 10), u"4321012345");
    EXPECT_EQ(linha.mid(13, 6), u"345678");
    EXPECT_EQ(linha.mid(19, 30), QString(30, u'A'));
    EXPECT_EQ(linha.mid(63, 3), u"ABC");
    EXPECT_EQ(linha.size(), 240);
}

TEST(RegistroCnab, ValorQueNaoCabeOuNegativoERecusado)
{
    Registro r = exemplo();
    r.valor = Currency::fromReais(10000000000000LL); // 16 digits of cents in 15 positions
    try {
        cnab::Escrever(Tabela, r);
        ADD_FAILURE() << "escreveu um valor que não cabe";
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().contains(u"não cabe")) << e.what();
        EXPECT_TRUE(e.mensagem().contains(u"posições 95 a 109")) << e.what();
    }
    r.valor = Currency::fromCentavos(-1);
    EXPECT_THROW(cnab::Escrever(Tabela, r), ErroBoleto);
    r.valor = Currency::fromRaw(999999999999999LL * 100 + 49); // rounds down: still fits
    EXPECT_EQ(cnab::Escrever(Tabela, r).mid(94, 15), u"999999999999999");
}

// The toolkit itself takes any line length (the tax files have others); only
// the bank tables keep to 240 and 400.
namespace outro_tamanho {
struct Item {
    QString nome;
    Currency valor;
    QDate data;
};
using I = registro::Campo<Item>;
constexpr auto Tabela369 = registro::registro<369>(
    I::literal(1, 2, "R4"),
    I::alfa(
        3, 60, [](const Item& i) { return i.nome; }, [](Item& i, const registro::Lido& v) { i.nome = v.aparado(); }),
    I::centavos(
        63, 14, [](const Item& i) { return i.valor; }, [](Item& i, const registro::Lido& v) { i.valor = v.valor(); }),
    I::ddmmaaaa(
        77, 8, [](const Item& i) { return i.data; }, [](Item& i, const registro::Lido& v) { i.data = v.data(); }),
    I::brancos(85, 284), I::literal(369, 1, "E"));
static_assert(Tabela369.tamanho == 369 && Tabela369.completo);
constexpr auto Leitura20 =
    registro::leitura<20>(I::alfa(5, 10, [](Item& i, const registro::Lido& v) { i.nome = v.aparado(); }));
static_assert(Leitura20.tamanho == 20 && !Leitura20.completo);
} // namespace outro_tamanho

TEST(RegistroFixo, QualquerTamanhoDeLinhaEscritoELido)
{
    using namespace outro_tamanho;
    const Item item{QStringLiteral("Locação Anual"), Currency::fromCentavos(1234500), QDate(2025, 12, 31)};
    const QString linha = registro::Escrever(Tabela369, item);
    ASSERT_EQ(linha.size(), 369);
    EXPECT_EQ(linha.left(2), u"R4");
    EXPECT_EQ(linha.mid(2, 60), QStringLiteral("LOCACAO ANUAL").leftJustified(60));
    EXPECT_EQ(linha.mid(62, 14), u"00000001234500");
    EXPECT_EQ(linha.mid(76, 8), u"31122025");
    EXPECT_EQ(linha.mid(84, 284), QString(284, u' '));
    EXPECT_EQ(linha.right(1), u"E");

    Item lido;
    registro::Ler(Tabela369, registro::Linha(linha, 4), lido);
    EXPECT_EQ(lido.nome, u"LOCACAO ANUAL");
    EXPECT_EQ(lido.valor, item.valor);
    EXPECT_EQ(lido.data, item.data);

    Item curto;
    registro::Ler(Leitura20, registro::Linha(QStringLiteral("XXXXABCDEFGHIJYYYYYY"), 1), curto);
    EXPECT_EQ(curto.nome, u"ABCDEFGHIJ");
    // A line shorter than a field: refused with the toolkit's own refusal.
    EXPECT_THROW(registro::Ler(Leitura20, registro::Linha(QStringLiteral("XXXXABC"), 2), curto), registro::ErroLeitura);
}

// Reading stops at the first field that cannot be read, naming its line and position.
TEST(LeituraCnab, CampoIlegivelRecusaComLinhaEPosicao)
{
    const QString boa = cnab::Escrever(Tabela, exemplo());
    struct {
        int posicao;
        const char* texto;
        const char* motivo;
    } casos[] = {
        {14, "00A042", "não é um número"},       {14, "      ", "em branco"},
        {67, "300224", "não é uma data válida"}, {73, "3112X999", "não é uma data"},
        {89, "250000", "não é uma hora válida"}, {95, "00000000123456X", "não é um número"},
    };
    for (const auto& c : casos) {
        QString linha = boa;
        const QString t = QString::fromLatin1(c.texto);
        linha.replace(c.posicao - 1, t.size(), t);
        Registro r;
        try {
            cnab::Ler(Tabela, cnab::Linha(linha, 7), r);
            ADD_FAILURE() << "leu " << c.texto;
        } catch (const ErroLeituraRetorno& e) {
            EXPECT_EQ(e.linha(), 7);
            EXPECT_EQ(e.posicao(), c.posicao);
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 7, posição %1: ").arg(c.posicao))) << e.what();
            EXPECT_TRUE(e.motivo().contains(QString::fromUtf8(c.motivo))) << e.what();
        }
    }
    // A line too short for its fields.
    Registro r;
    try {
        cnab::Ler(Tabela, cnab::Linha(QStringView(boa).left(100), 3), r);
        ADD_FAILURE() << "leu uma linha curta";
    } catch (const ErroLeituraRetorno& e) {
        EXPECT_EQ(e.linha(), 3);
        EXPECT_EQ(e.posicao(), 95);
    }
}

TEST(LeituraCnab, CamposAvulsos)
{
    const QString linha = cnab::LinhaFixa(400)
                              .poe(1, u"02RETORNO01COBRANCA")
                              .campo(20, 6, cnab::Formato::DDMMAA, QDate(1970, 1, 2))
                              .campo(26, 6, cnab::Formato::DDMMAA, QDate(2069, 12, 31))
                              .campo(32, 13, cnab::Formato::Centavos, Currency::fromCentavos(505))
                              .texto();
    const cnab::Linha l(linha, 1);
    EXPECT_TRUE(l.contem(1, u"02RETORNO01COBRANCA"));
    EXPECT_FALSE(l.contem(395, u"1234567"));
    EXPECT_EQ(l.em(1), u'0');
    EXPECT_EQ(l.em(401), QChar());
    EXPECT_EQ(l.campo(20, 6, cnab::Formato::DDMMAA).data(), QDate(1970, 1, 2));
    EXPECT_EQ(l.campo(26, 6, cnab::Formato::DDMMAA).data(), QDate(2069, 12, 31));
    EXPECT_EQ(l.campo(20, 6, cnab::Formato::DDMMAA).data(cnab::SeculoAno::Sempre2000), QDate(2070, 1, 2));
    EXPECT_EQ(l.campo(32, 13, cnab::Formato::Centavos).valor(), Currency::fromCentavos(505));
    EXPECT_TRUE(l.campo(50, 13, cnab::Formato::Centavos).valorOuZero().isZero());
    EXPECT_THROW(l.campo(50, 13, cnab::Formato::Centavos).valor(), ErroLeituraRetorno);
    EXPECT_TRUE(l.campo(50, 13).emBranco());
    EXPECT_TRUE(l.campo(50, 13).vazio());
}

TEST(LeituraCnab, SegmentosTEUDoCnab240)
{
    auto seg = [](QChar s, const char* marca) {
        return cnab::LinhaFixa(240).poe(14, QString(s)).poe(20, QString::fromLatin1(marca)).texto();
    };
    const QStringList linhas{
        cnab::LinhaFixa(240).poe(143, u"2"),
        cnab::LinhaFixa(240).poe(9, u"T01"),
        seg(u'T', "a"),
        seg(u'U', "a"),
        seg(u'T', "b"), // no U
        seg(u'P', "x"), // another segment: passed over
        seg(u'U', "y"), // a U without its T: passed over
        seg(u'T', "c"),
        seg(u'U', "c"),
        QStringLiteral("curta"),
        seg(u'T', "d"), // its U would be the batch trailer
        seg(u'U', "z"), // batch trailer (not read)
        cnab::LinhaFixa(240).poe(8, u"9"),
    };
    QStringList visto;
    cnab::PercorrerSegmentosTU(linhas, [&](const cnab::Linha& t, const cnab::Linha* u) {
        visto << QStringLiteral("%1:%2%3")
                     .arg(t.numero())
                     .arg(t.trecho(20, 1))
                     .arg(u ? u->trecho(20, 1).toString() : QStringLiteral("-"));
    });
    EXPECT_EQ(visto, QStringList({"3:aa", "5:b-", "8:cc", "11:d-"}));
}

TEST(ArquivoCnab, FinsDeLinhaAceitos)
{
    struct {
        QByteArray bytes;
        QStringList linhas;
    } casos[] = {
        {"A\r\nB\r\nC\r\n", {"A", "B", "C"}},
        {"A\nB\nC", {"A", "B", "C"}},
        {"A\rB\rC\r", {"A", "B", "C"}},
        {"A\r\n\r\nC\n", {"A", "", "C"}},
        {"A\n\rB", {"A", "", "B"}},
        {"A\rB\nC\r\nD\n\nE", {"A", "B", "C", "D", "", "E"}},
        {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\r\nABCDEFGHIJ", {QString(9, QChar(0x20AC)), "ABCDEFGHIJ"}},
        {"", {}},
        {"\xC7\xC3O \x80", {QString::fromUtf8("ÇÃO €")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cnab::SepararLinhas(c.bytes), c.linhas) << c.bytes.toStdString();
}

// Every kind of line end, after many full lines and around lines of other
// lengths, reads back as the lines written, by the return reader and by the
// plain splitter alike.
TEST(ArquivoCnab, RetornoLidoEmBlocosComoInteiro)
{
    QTemporaryDir dir;
    struct {
        int cortada; // length of the line the block's end falls in
        const char* fim;
    } casos[] = {
        {9, "\r\n"},   // CR the block's last byte, LF the next block's first
        {10, "\r\n"},  // the line fills the block; its CR LF in the next
        {5, "\r\n"},   // the block ends inside the line after it
        {400, "\r\n"}, // the block ends inside the line
        {9, "\r"},     // a CR alone as the block's last byte, a line after it
        {9, "\n"},     {10, "\n"}, {400, "\n"},
    };
    for (const auto& c : casos) {
        QByteArray bytes;
        QStringList esperado;
        auto linha = [&](int tamanho, char letra) {
            QByteArray l(tamanho, letra);
            l[0] = char('0' + esperado.size() % 10);
            esperado << QString::fromLatin1(l);
            bytes += l + c.fim;
        };
        for (int i = 0; i < 163; ++i)
            linha(400, 'A');
        linha(c.cortada, 'B');
        linha(400, 'C');
        linha(240, 'D');
        const QString caminho = dir.filePath(QStringLiteral("blocos.ret"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const QStringList lidas = cnab::LerLinhasRetorno(caminho);
        EXPECT_EQ(lidas.size(), esperado.size()) << c.cortada << " " << c.fim;
        EXPECT_TRUE(lidas == esperado) << c.cortada << " " << c.fim;
        EXPECT_TRUE(cnab::SepararLinhas(bytes) == esperado) << c.cortada;
    }
}

// A file no bank sends is refused before it is read into memory: a line longer
// than the longest layout, wherever it falls, and a file beyond the largest
// return, with a message that says what is wrong.
TEST(ArquivoCnab, RetornoRecusaLinhaLongaEArquivoEnorme)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("estranho.ret"));
    struct {
        QByteArray bytes;
        int linha; // the line refused
    } casos[] = {
        {QByteArray(400, '0') + "\r\n" + QByteArray(3 * 1024 * 1024, '1') + "\r\n" + QByteArray(400, '9'), 2},
        {QByteArray(400, '0') + "\n" + QByteArray(400, '1') + "\n" + QByteArray(3 * 1024 * 1024, '2'), 3},
        {QByteArray(400, '0') + "\r" + QByteArray(1048000, '1') + "\r" + QByteArray(800, '2'), 2},
        {QByteArray(400, '0') + "\r\n" + QByteArray(240, '1') + "\r\n" + QByteArray(401, '2') + "\r\n", 3},
    };
    for (const auto& c : casos) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        try {
            cnab::LerLinhasRetorno(caminho);
            ADD_FAILURE() << "linha longa aceita: " << c.linha;
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("A linha %1 do arquivo %2 tem mais de 400 caracteres: não é uma "
                                                   "linha de arquivo de retorno (CNAB 240 ou 400).")
                                        .arg(c.linha)
                                        .arg(caminho));
        }
    }
    // A first line that long is no bank's header: reading stops at it, and the
    // layout check refuses the file by the length of what it holds.
    for (const QByteArray& primeira : {QByteArray(401, '1'), QByteArray(3 * 1024 * 1024, '1')}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(primeira + "\r\n" + QByteArray(400, '2') + "\r\n");
        f.close();
        EXPECT_EQ(cnab::LerLinhasRetorno(caminho), QStringList{QString(401, u'1')});
    }
    // Lines of 400 and shorter are the bank's to judge.
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(400, '0') + "\r\n" + QByteArray(240, '1') + "\r\n\r\n" + QByteArray(400, '9'));
        f.close();
        EXPECT_EQ(cnab::LerLinhasRetorno(caminho).size(), 4);
    }

    // A file past the largest return (sparse: no disk is used).
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(400, '0') + "\r\n");
    ASSERT_TRUE(f.resize(cnab::TamanhoMaximoRetorno + 1));
    f.close();
    try {
        cnab::LerLinhasRetorno(caminho);
        ADD_FAILURE() << "arquivo enorme aceito";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo %1 tem mais de 128 MB: é maior do que qualquer arquivo de "
                                               "retorno que um banco envia. Confira se é o arquivo certo.")
                                    .arg(caminho));
    }
}

// Bank files hold payers' names, documents and amounts: a new one is its
// owner's alone whatever the umask; a file replaced keeps its mode.
TEST(ArquivoCnab, ArquivoNovoSoDoDono)
{
    QTemporaryDir dir;
    const mode_t antes = ::umask(022);
    const QString novo = dir.filePath(QStringLiteral("novo.rem"));
    cnab::GravarLinhasArquivo(novo, {QString(400, u'1')});
    {
        cnab::ArquivoRemessa a(dir.filePath(QStringLiteral("fluxo.rem")));
        a.linha(QString(240, u'2'));
        a.concluir();
    }
    const QString existente = dir.filePath(QStringLiteral("existente.rem"));
    QFile(existente).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chmod(QFile::encodeName(existente).constData(), 0640), 0);
    cnab::GravarLinhasArquivo(existente, {QString(400, u'3')});
    ::umask(antes);

    auto modo = [](const QString& caminho) {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };
    EXPECT_EQ(modo(novo), 0600u);
    EXPECT_EQ(modo(dir.filePath(QStringLiteral("fluxo.rem"))), 0600u);
    EXPECT_EQ(modo(existente), 0640u);

    // In a folder its group shares (several accounts of the office), the
    // folder's group and mode, as every saved file there.
    const QString escritorio = dir.filePath(QStringLiteral("escritorio"));
    ASSERT_EQ(::mkdir(QFile::encodeName(escritorio).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(escritorio).constData(), 0770), 0);
    const mode_t umask = ::umask(077);
    const QString compartilhado = QDir(escritorio).filePath(QStringLiteral("remessa.rem"));
    cnab::GravarLinhasArquivo(compartilhado, {QString(400, u'4')});
    {
        cnab::ArquivoRemessa a(QDir(escritorio).filePath(QStringLiteral("fluxo.rem")));
        a.linha(QString(240, u'5'));
        a.concluir();
    }
    ::umask(umask);
    struct stat pasta {};
    ASSERT_EQ(::stat(QFile::encodeName(escritorio).constData(), &pasta), 0);
    for (const QString& f : {compartilhado, QDir(escritorio).filePath(QStringLiteral("fluxo.rem"))}) {
        EXPECT_EQ(modo(f), 0660u) << f.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
        EXPECT_EQ(st.st_gid, pasta.st_gid);
    }
    EXPECT_EQ(cnab::LerLinhasArquivo(compartilhado), QStringList{QString(400, u'4')});
}

// The remittance written as its lines come: the same bytes as the lines
// written whole, refusals as the lines arrive, and no file until the end.
TEST(ArquivoCnab, RemessaEscritaAoSerFeita)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("fluxo.rem"));
    const QString inteiro = dir.filePath(QStringLiteral("inteiro.rem"));
    QStringList linhas;
    for (int i = 0; i < 2000; ++i)
        linhas << QStringLiteral("%1").arg(i, 400, 10, QLatin1Char(i % 3 ? '0' : ' '));
    linhas[5][9] = QChar(0xC7);
    {
        cnab::ArquivoRemessa a(caminho);
        cnab::LinhasRemessa saida(a);
        saida.reserve(10);
        saida << QString(400, u'x'); // a writer that starts over
        saida.clear();
        EXPECT_TRUE(saida.isEmpty());
        for (const QString& l : linhas)
            saida.append(l);
        EXPECT_EQ(saida.size(), 2000);
        EXPECT_FALSE(QFile::exists(caminho));
        a.concluir();
    }
    cnab::GravarLinhasArquivo(inteiro, linhas);
    QFile f(caminho), g(inteiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == g.readAll());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left

    struct {
        QStringList linhas;
        const char* erro;
    } casos[] = {
        {{}, "O banco não gerou nenhuma linha para o arquivo remessa."},
        {{QString(399, u'x')}, "A linha 1 do arquivo remessa tem 399 caracteres; o layout exige 240 ou 400."},
        {{QString(240, u'x'), QString(240, u'x'), QString(400, u'x')},
         "A linha 3 do arquivo remessa tem 400 caracteres; as demais têm 240."},
    };
    for (const auto& c : casos) {
        const QString outro = dir.filePath(QStringLiteral("recusado.rem"));
        try {
            cnab::ArquivoRemessa a(outro);
            cnab::LinhasRemessa saida(a);
            saida = c.linhas;
            a.concluir();
            ADD_FAILURE() << c.erro;
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
        }
        EXPECT_FALSE(QFile::exists(outro));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << c.erro;
    }
}

TEST(ArquivoCnab, GravaWindows1252ComCrLfETrocaInteiro)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("remessa.rem"));
    cnab::GravarLinhasArquivo(caminho, {QStringLiteral("ÇA"), QStringLiteral("B")});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xC7"
                                      "A\r\nB\r\n"));
    f.close();
    EXPECT_EQ(cnab::LerLinhasArquivo(caminho), QStringList({QStringLiteral("ÇA"), QStringLiteral("B")}));

    // A file larger than the writer's buffer, lines beyond ASCII among them
    // and one line longer than the buffer: every byte where it belongs.
    QStringList muitas;
    QByteArray esperado;
    for (int i = 0; i < 3000; ++i) {
        QString l = QStringLiteral("%1").arg(i, 400, 10, QLatin1Char('0'));
        if (i % 997 == 0)
            l[7] = QChar(0xC7);
        muitas << l;
        esperado += win1252::codificar(l) + "\r\n";
    }
    const QString longa(300 * 1024, u'L');
    muitas.insert(1500, longa);
    esperado.insert(1500 * 402, QByteArray(300 * 1024, 'L') + "\r\n");
    const QString grande = dir.filePath(QStringLiteral("grande.rem"));
    cnab::GravarLinhasArquivo(grande, muitas);
    QFile g(grande);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(g.readAll() == esperado);
    g.close();
    EXPECT_EQ(cnab::LerLinhasArquivo(grande), muitas);

    // A path that cannot be written: refused, and nothing left behind.
    const QString invalido = dir.filePath(QStringLiteral("nao-existe/remessa.rem"));
    try {
        cnab::GravarLinhasArquivo(invalido, {QStringLiteral("X")});
        ADD_FAILURE();
    } catch (const ErroBoleto& e) {
        // The reason in Portuguese, not the system's English text.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo não pôde ser criado (a "
                                               "pasta não existe ou não permite gravação)")
                                    .arg(invalido));
    }
    EXPECT_FALSE(QFile::exists(invalido));

    // A folder chosen as the file: refused in Portuguese by both readers.
    for (auto ler : {&cnab::LerLinhasArquivo, &cnab::LerLinhasRetorno}) {
        try {
            ler(dir.path());
            ADD_FAILURE();
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível abrir o arquivo %1: o caminho é uma pasta, não um "
                                                   "arquivo")
                                        .arg(dir.path()));
        }
    }

    try {
        cnab::LerLinhasArquivo(dir.filePath(QStringLiteral("sumiu.ret")));
        ADD_FAILURE();
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O arquivo %1 não foi localizado").arg(dir.filePath(QStringLiteral("sumiu.ret"))));
    }
}

} // namespace
