// The remittance/return frame: writing through the bank of the first title,
// recognising a return file's layout and bank, and the refusals of both.
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/banco_exemplo.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

namespace {

QByteArray lerBytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A bank that records what the frame hands it.
class BancoEspiao : public TBancoBase {
public:
    explicit BancoEspiao(const char* codigo) : TBancoBase(QString::fromLatin1(codigo)) {}
    mutable int remessas = 0;
    mutable QStringList linhasLidas;
    mutable TLayoutArquivo layoutVisto = laOutro;
    QStringList linhasGeradas;
    bool resposta = true;
    bool lancar = false;
    int titulosLidos = 1;

    QString GetNomeBanco() const override { return QStringLiteral("ESPIAO"); }
    bool GerarRemessa(TRemessa& r, cnab::LinhasRemessa linhas) const override
    {
        ++remessas;
        linhas = linhasGeradas;
        if (lancar)
            throw ErroBoleto(QStringLiteral("falha do banco"));
        return resposta;
    }
    bool LerRetorno(TRemessa& r, const QStringList& linhas) const override
    {
        linhasLidas = linhas;
        layoutVisto = r.LayoutArquivo;
        for (int i = 0; i < titulosLidos; ++i)
            r.Titulos.AdicionarCopia(tituloDeTeste(i));
        if (lancar)
            throw ErroLeituraRetorno(2, 153, QStringLiteral("\"X\" não é um número"));
        return true;
    }
};

class Remessa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        r.NomeArquivo = dir.filePath(QStringLiteral("arquivo.txt"));
    }
    QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ErroBoleto& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nenhum erro)");
    }
    void gravar(const QStringList& linhas, const char* fim = "\r\n")
    {
        linharetorno::gravar(r.NomeArquivo, linhas, fim);
    }

    QTemporaryDir dir;
    TBancoExemplo exemplo;
    RegistroTemporarioBanco registro{exemplo};
    TRemessa r;
};

TEST_F(Remessa, ValoresIniciais)
{
    const TRemessa nova;
    EXPECT_EQ(nova.LayoutArquivo, laCNAB400);
    EXPECT_EQ(nova.TipoMovimento, tmRetorno);
    EXPECT_EQ(nova.NumeroArquivo, 0);
    EXPECT_TRUE(nova.Titulos.isEmpty());
    EXPECT_TRUE(erroDe([&] { nova.Titulos.Titulo(0); }).contains(u"fora dos limites (0)"));
}

TEST_F(Remessa, GravaPeloBancoDoPrimeiroTitulo)
{
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
    r.NumeroArquivo = 17;
    r.TipoMovimento = tmRetornoTeste;
    for (int i = 1; i <= 3; ++i)
        r.Titulos.AdicionarCopia(tituloDeTeste(i));
    ASSERT_TRUE(r.GerarArquivoRemessa());
    EXPECT_EQ(r.TipoMovimento, tmRemessa);

    const QByteArray bytes = lerBytes(r.NomeArquivo);
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 6); // 5 lines and the empty rest after the last CR LF
    EXPECT_TRUE(linhas.last().isEmpty());
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(linhas[i].size(), 401) << i;
        EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
    }
    const QByteArray& h = linhas[0];
    EXPECT_EQ(h.mid(0, 11), "01REMESSA01");
    EXPECT_EQ(h.mid(76, 3), "900");
    EXPECT_EQ(h.mid(79, 15), "BANCO EXEMPLO  ");
    EXPECT_EQ(h.mid(94, 6), "050324");
    EXPECT_EQ(h.mid(100, 6), "143015");
    EXPECT_EQ(h.mid(106, 7), "0000017");
    EXPECT_EQ(h.mid(394, 6), "000001");
    EXPECT_EQ(h.mid(46, 30), "IMOBILIARIA CONCEICAO LTDA    ");
    const QByteArray& d = linhas[2];
    EXPECT_EQ(d.mid(54, 11), "00000001002");
    EXPECT_EQ(d.mid(79, 6), "100324");
    EXPECT_EQ(d.mid(85, 13), "0000000123458");
    EXPECT_EQ(d.mid(157, 40), "JOSE DA SILVA ARAUJO                    ");
    EXPECT_EQ(d.mid(257, 15), "SAO PAULO      ");
    EXPECT_EQ(d.mid(394, 6), "000003");
    EXPECT_EQ(linhas[4].mid(0, 7), "9000003");
    EXPECT_EQ(linhas[4].mid(394, 6), "000005");
}

TEST_F(Remessa, MovimentoDeTesteFicaOutroViraRemessa)
{
    BancoEspiao espiao("902");
    RegistroTemporarioBanco reg(espiao);
    espiao.resposta = false;
    r.Titulos.AdicionarCopia(tituloDeTeste(1, u"902"));
    struct {
        TTipoMovimento antes, depois;
    } casos[] = {
        {tmRemessa, tmRemessa}, {tmRemessaTeste, tmRemessaTeste}, {tmRetorno, tmRemessa}, {tmRetornoTeste, tmRemessa},
        {tmOutro, tmRemessa},
    };
    for (const auto& c : casos) {
        r.TipoMovimento = c.antes;
        EXPECT_FALSE(r.GerarArquivoRemessa());
        EXPECT_EQ(r.TipoMovimento, c.depois) << int(c.antes);
    }
}

TEST_F(Remessa, BancoQueNaoGravaNaoDeixaArquivo)
{
    r.Titulos.AdicionarCopia(tituloDeTeste(1));
    r.LayoutArquivo = laCNAB240; // the example bank writes CNAB 400 only
    EXPECT_FALSE(r.GerarArquivoRemessa());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST_F(Remessa, RecusasDaRemessa)
{
    EXPECT_EQ(erroDe([&] { r.GerarArquivoRemessa(); }),
              u"Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");

    r.Titulos.AdicionarCopia(tituloDeTeste(1, u"999"));
    EXPECT_EQ(erroDe([&] { r.GerarArquivoRemessa(); }),
              u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível");

    class SemRemessa : public TBancoBase {
    public:
        SemRemessa() : TBancoBase(QStringLiteral("901")) {}
    } semRemessa;
    RegistroTemporarioBanco reg(semRemessa);
    r.Titulos.Clear();
    r.Titulos.AdicionarCopia(tituloDeTeste(1, u"901"));
    EXPECT_EQ(erroDe([&] { r.GerarArquivoRemessa(); }),
              u"A geração de arquivo remessa para o banco 901 não está disponível");
}

TEST_F(Remessa, CodigoVazioVaiParaOBanco000)
{
    BancoEspiao fallback("000");
    RegistroTemporarioBanco reg(fallback);
    fallback.resposta = false;
    r.Titulos.AdicionarCopia(tituloDeTeste(1, u""));
    EXPECT_FALSE(r.GerarArquivoRemessa());
    EXPECT_EQ(fallback.remessas, 1);
}

// A refusal inside the writer, or lines a bank would reject, leave the earlier
// file as it was.
TEST_F(Remessa, FalhaNaoTocaOArquivoAnterior)
{
    cnab::GravarLinhasArquivo(r.NomeArquivo, {QStringLiteral("ANTERIOR")});
    const QByteArray antes = lerBytes(r.NomeArquivo);

    r.Titulos.AdicionarCopia(tituloDeTeste(1));
    r.Titulos.AdicionarCopia(tituloDeTeste(2, u"104"));
    EXPECT_EQ(erroDe([&] { r.GerarArquivoRemessa(); }), u"Titulo não pertence ao banco 900 - BANCO EXEMPLO");
    EXPECT_EQ(lerBytes(r.NomeArquivo), antes);

    r.Titulos.Clear();
    TTitulo grande = tituloDeTeste(1);
    grande.ValorDocumento = Currency::fromReais(100000000000LL);
    r.Titulos.AdicionarCopia(grande);
    EXPECT_TRUE(erroDe([&] { r.GerarArquivoRemessa(); }).contains(u"não cabe"));
    EXPECT_EQ(lerBytes(r.NomeArquivo), antes);

    BancoEspiao espiao("902");
    RegistroTemporarioBanco reg(espiao);
    r.Titulos.Clear();
    r.Titulos.AdicionarCopia(tituloDeTeste(1, u"902"));
    struct {
        QStringList linhas;
        const char* msg;
    } casos[] = {
        {{}, "nenhuma linha"},
        {{QString(239, u'x')}, "A linha 1 do arquivo remessa tem 239 caracteres"},
        {{QString(240, u'x'), QString(241, u'x')},
         "A linha 2 do arquivo remessa tem 241 caracteres; as demais têm 240"},
    };
    for (const auto& c : casos) {
        espiao.linhasGeradas = c.linhas;
        EXPECT_TRUE(erroDe([&] { r.GerarArquivoRemessa(); }).contains(QString::fromUtf8(c.msg)));
        EXPECT_EQ(lerBytes(r.NomeArquivo), antes);
    }
    espiao.linhasGeradas = {QString(240, u'x')};
    espiao.lancar = true;
    EXPECT_EQ(erroDe([&] { r.GerarArquivoRemessa(); }), u"falha do banco");
    EXPECT_EQ(lerBytes(r.NomeArquivo), antes);
}

// ----- return files -----

TEST_F(Remessa, ArquivoDeDuasLinhasDevolveFalso)
{
    gravar({linharetorno::cabecalho400(u"900"), linharetorno::trailer400()});
    r.LayoutArquivo = laCNAB240;
    r.TipoMovimento = tmRemessa;
    r.Titulos.AdicionarCopia(tituloDeTeste(1));
    EXPECT_FALSE(r.LerArquivoRetorno());
    EXPECT_TRUE(r.Titulos.isEmpty());
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);
    EXPECT_EQ(r.TipoMovimento, tmRemessa);
}

TEST_F(Remessa, ReconhecimentoDoLayoutEDoBanco)
{
    const QString nome = r.NomeArquivo;
    const QString lixo = QString(400, u'1');
    struct {
        QString primeira;
        TLayoutArquivo layout;
        QString mensagem;
    } casos[] = {
        {QString(239, u' '), laOutro,
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400")},
        {QString(401, u' '), laOutro,
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400")},
        {linharetorno::cabecalho400(u"999"), laCNAB400,
         QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível")},
        {cnab::LinhaFixa(400).poe(1, u"01REMESSA01COBRANCA").poe(77, u"900"), laCNAB400,
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")},
        // A remittance offered as a return: "1" at position 143.
        {linharetorno::cabecalho240(u"900").poe(143, u"1"), laCNAB240,
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240")},
        {linharetorno::cabecalho240(u"999"), laCNAB240,
         QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível")},
        // The code is taken as the file has it, without formatting.
        {linharetorno::cabecalho400(u" 90"), laCNAB400,
         QStringLiteral("Processamento de arquivos remessa / retorno para o banco  90 não está disponível")},
    };
    for (const auto& c : casos) {
        gravar({c.primeira, lixo, lixo});
        r.LayoutArquivo = laCNAB400;
        r.TipoMovimento = tmRemessa;
        r.Titulos.AdicionarCopia(tituloDeTeste(1));
        EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }), c.mensagem);
        EXPECT_EQ(r.LayoutArquivo, c.layout) << c.mensagem.toStdString();
        EXPECT_TRUE(r.Titulos.isEmpty());
    }
    r.NomeArquivo = dir.filePath(QStringLiteral("sumiu.ret"));
    EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }),
              QStringLiteral("O arquivo %1 não foi localizado").arg(r.NomeArquivo));
}

TEST_F(Remessa, RetornoCnab240ChegaAoBancoDasPosicoes1a3)
{
    BancoEspiao espiao("902");
    RegistroTemporarioBanco reg(espiao);
    espiao.titulosLidos = 2;
    const QStringList linhas{linharetorno::cabecalho240(u"902"), QString(240, u'T'), QString(240, u'9')};
    gravar(linhas, "\n");
    EXPECT_TRUE(r.LerArquivoRetorno());
    EXPECT_EQ(espiao.layoutVisto, laCNAB240);
    EXPECT_EQ(r.TipoMovimento, tmRetorno);
    EXPECT_EQ(espiao.linhasLidas, linhas);
    EXPECT_EQ(r.Titulos.Count(), 2);
}

QStringList arquivoExemplo(QList<TTitulo> titulos)
{
    QStringList linhas{cnab::LinhaFixa(linharetorno::cabecalho400(u"900"))
                           .campo(47, 30, cnab::Formato::A, "IMOBILIARIA CONCEICAO")
                           .campo(95, 6, cnab::Formato::DDMMAA, QDate(2024, 3, 12))
                           .campo(107, 7, cnab::Formato::N, 33)};
    for (const TTitulo& t : titulos)
        linhas << cnab::Escrever(exemplo::DetalheRetorno, t);
    linhas << linharetorno::trailer400();
    return linhas;
}

TTitulo liquidado(int n)
{
    TTitulo t;
    t.NossoNumero = QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0'));
    t.SeuNumero = QStringLiteral("ALUGUEL %1").arg(n);
    t.OcorrenciaOriginal = QStringLiteral("06");
    t.DataOcorrencia = QDate(2024, 3, 11);
    t.DataVencimento = QDate(2024, 3, 10);
    t.ValorDocumento = Currency::fromCentavos(150000 + n);
    t.ValorRecebido = Currency::fromCentavos(151000 + n);
    t.DataCredito = QDate(2024, 3, 12);
    return t;
}

TEST_F(Remessa, RetornoLidoPeloBancoComQualquerFimDeLinha)
{
    const QStringList linhas = arquivoExemplo({liquidado(1), liquidado(2)});
    for (const char* fim : {"\r\n", "\n", "\r"}) {
        gravar(linhas, fim);
        r.Titulos.AdicionarCopia(tituloDeTeste(9)); // cleared at the start
        ASSERT_TRUE(r.LerArquivoRetorno());
        EXPECT_EQ(r.LayoutArquivo, laCNAB400);
        EXPECT_EQ(r.TipoMovimento, tmRetorno);
        EXPECT_EQ(r.NumeroArquivo, 33);
        EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 12));
        ASSERT_EQ(r.Titulos.Count(), 2);
        const TTitulo& t = r.Titulos.Titulo(1);
        EXPECT_EQ(t.NossoNumero, u"00000000002");
        EXPECT_EQ(t.SeuNumero, u"ALUGUEL 2");
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(t.DataOcorrencia, QDate(2024, 3, 11));
        EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(150002));
        EXPECT_EQ(t.ValorRecebido, Currency::fromCentavos(151002));
        EXPECT_EQ(t.DataCredito, QDate(2024, 3, 12));
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA CONCEICAO");
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"900");
    }
}

// Bank software of older systems ends a file with the DOS end-of-file byte
// (0x1A), after the last line's end or straight after its last character: the
// file ends there, in CNAB 400 and in CNAB 240 alike.
TEST_F(Remessa, RetornoTerminadoPeloFimDeArquivoDos)
{
    auto gravarComFim = [&](const QStringList& linhas, const QByteArray& depoisDaUltima) {
        QByteArray bytes;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            bytes += linhas[i].toLatin1() + (i + 1 < linhas.size() ? QByteArray("\r\n") : depoisDaUltima);
        QFile f(r.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    const QByteArray finais[] = {QByteArray("\x1A"), QByteArray("\r\n\x1A"), QByteArray("\n\x1A"),
                                 QByteArray("\r\n\x1A\x1A")};

    const QStringList linhas400 = arquivoExemplo({liquidado(1), liquidado(2)});
    for (const QByteArray& fim : finais) {
        SCOPED_TRACE(fim.toHex().toStdString());
        gravarComFim(linhas400, fim);
        ASSERT_TRUE(r.LerArquivoRetorno());
        EXPECT_EQ(r.LayoutArquivo, laCNAB400);
        ASSERT_EQ(r.Titulos.Count(), 2);
        EXPECT_EQ(r.Titulos.Titulo(1).NossoNumero, u"00000000002");
        EXPECT_EQ(r.Titulos.Titulo(1).ValorRecebido, Currency::fromCentavos(151002));
        EXPECT_EQ(cnab::LerLinhasRetorno(r.NomeArquivo), linhas400);
        EXPECT_EQ(cnab::LerLinhasArquivo(r.NomeArquivo), linhas400);
    }

    BancoEspiao espiao("902");
    RegistroTemporarioBanco reg(espiao);
    const QStringList linhas240{linharetorno::cabecalho240(u"902"), QString(240, u'T'), QString(240, u'9')};
    for (const QByteArray& fim : finais) {
        SCOPED_TRACE(fim.toHex().toStdString());
        gravarComFim(linhas240, fim);
        espiao.linhasLidas.clear();
        ASSERT_TRUE(r.LerArquivoRetorno());
        EXPECT_EQ(espiao.layoutVisto, laCNAB240);
        EXPECT_EQ(espiao.linhasLidas, linhas240);
    }

    // The byte inside a line is the line's: only the end of the file is read so.
    QStringList comByte = linhas400;
    comByte[1][399] = QChar(0x1A);
    gravarComFim(comByte, "\r\n");
    EXPECT_EQ(cnab::LerLinhasRetorno(r.NomeArquivo), comByte);
}

TEST_F(Remessa, DataDeZerosOuBrancosESemData)
{
    TTitulo semCredito = liquidado(1);
    semCredito.DataCredito = QDate(); // written as zeros
    QStringList linhas = arquivoExemplo({semCredito, liquidado(2)});
    linhas[2].replace(295, 6, QString(6, u' ')); // and blanks
    gravar(linhas);
    ASSERT_TRUE(r.LerArquivoRetorno());
    EXPECT_FALSE(r.Titulos.Titulo(0).DataCredito.isValid());
    EXPECT_FALSE(r.Titulos.Titulo(1).DataCredito.isValid());
}

// A line that cannot be read refuses the whole file: nothing is left to settle.
TEST_F(Remessa, LinhaIlegivelRecusaOArquivoInteiro)
{
    QStringList linhas = arquivoExemplo({liquidado(1), liquidado(2), liquidado(3)});
    linhas[3].replace(152, 13, QStringLiteral("00000015A0003"));
    gravar(linhas);
    try {
        r.LerArquivoRetorno();
        ADD_FAILURE() << "leu o arquivo";
    } catch (const ErroLeituraRetorno& e) {
        EXPECT_EQ(e.linha(), 4);
        EXPECT_EQ(e.posicao(), 153);
        EXPECT_EQ(e.mensagem(), u"Linha 4, posição 153: \"00000015A0003\" não é um número");
    }
    EXPECT_TRUE(r.Titulos.isEmpty());

    linhas = arquivoExemplo({liquidado(1), liquidado(2)});
    linhas[2].replace(110, 6, QStringLiteral("310224"));
    gravar(linhas);
    EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }), u"Linha 3, posição 111: \"310224\" não é uma data válida");
    EXPECT_TRUE(r.Titulos.isEmpty());

    // A bank's own refusal after some titles: the same.
    BancoEspiao espiao("902");
    RegistroTemporarioBanco reg(espiao);
    espiao.titulosLidos = 2;
    espiao.lancar = true;
    gravar({linharetorno::cabecalho400(u"902"), QString(400, u'1'), linharetorno::trailer400()});
    EXPECT_THROW(r.LerArquivoRetorno(), ErroLeituraRetorno);
    EXPECT_TRUE(r.Titulos.isEmpty());
}

// A detail line longer than the layout (a file that is not the bank's, or a
// damaged one) refuses the file before the bank reads a line of it; a first
// line of any size is refused as a file of no known layout.
TEST_F(Remessa, LinhaMaiorQueOLayoutRecusaAntesDoBanco)
{
    BancoEspiao espiao("902");
    RegistroTemporarioBanco reg(espiao);
    gravar({linharetorno::cabecalho400(u"902"), QString(400, u'1'), QString(5 * 1024 * 1024, u'1'),
            linharetorno::trailer400()});
    r.Titulos.AdicionarCopia(tituloDeTeste(1));
    EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }),
              QStringLiteral("A linha 3 do arquivo %1 tem mais de 400 caracteres: não é uma linha de arquivo de "
                             "retorno (CNAB 240 ou 400).")
                  .arg(r.NomeArquivo));
    EXPECT_TRUE(espiao.linhasLidas.isEmpty());
    EXPECT_TRUE(r.Titulos.isEmpty());

    gravar({QString(5 * 1024 * 1024, u'0'), QString(400, u'1'), linharetorno::trailer400()});
    EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }),
              r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    EXPECT_TRUE(espiao.linhasLidas.isEmpty());
}

TEST_F(Remessa, ArquivoSemTituloNaoEDadoComoLido)
{
    QStringList linhas = arquivoExemplo({});
    linhas.insert(1, cnab::LinhaFixa(400).poe(1, u"2"));
    gravar(linhas);
    EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }),
              QStringLiteral("Nenhum título foi encontrado no arquivo de retorno %1.").arg(r.NomeArquivo));
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);

    class SemRetorno : public TBancoBase {
    public:
        SemRetorno() : TBancoBase(QStringLiteral("901")) {}
    } semRetorno;
    RegistroTemporarioBanco reg(semRetorno);
    gravar({linharetorno::cabecalho400(u"901"), QString(400, u'1'), linharetorno::trailer400()});
    EXPECT_EQ(erroDe([&] { r.LerArquivoRetorno(); }),
              u"O processamento de arquivo retorno do banco 901 não está disponível");
}

} // namespace
