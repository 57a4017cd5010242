// The slip written to PDF and read back: the barcode decoded from the page at
// 300 dpi, the texts found under their captions, the bars' size and quiet
// zones, the logos, the metadata, and the file name rules.
#include "boleto/layout/desenho_boleto.h"
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/layout/saida_boleto.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "platform/os/programa.h"
#include "tests/boleto/layout/apoio_boleto.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <sys/stat.h>

namespace {

QString textoPdf(const QString& pdf)
{
    return apoio::compactar(apoio::paginasPdf(pdf).join(u'\f'));
}

QString gerar(TTitulo& t, const QString& pdf, const QString& autor = {})
{
    try {
        GerarPDF(t, pdf, autor);
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

// The fonts a PDF embeds, as pdffonts lists them (one name per line).
QStringList fontesPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("(pdffonts falhou)")};
    QStringList nomes;
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < linhas.size(); ++i) // after the heading and its rule
        nomes << linhas[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
    return nomes;
}

} // namespace

class BoletoPdf : public BoletoTeste, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoletoPdf, BarrasETextosOndeOBoletoOsPoe)
{
    TTitulo t = tituloCompleto(QString::fromLatin1(GetParam()));
    const QString pdf = arq(QStringLiteral("boleto.pdf"));
    const TTitulo antes = t;
    ASSERT_EQ(gerar(t, pdf), QString());
    conferirPaginaDoBoleto(pdf, antes, m_dir.path());
}

INSTANTIATE_TEST_SUITE_P(TresBancos, BoletoPdf, ::testing::Values("900", "104", "748", "905"));

TEST_F(BoletoTeste, CadaLegendaDoBoletoEstaNaPagina)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    const QString pdf = arq(QStringLiteral("legendas.pdf"));
    ASSERT_EQ(gerar(t, pdf), QString());
    const QString texto = textoPdf(pdf);
    // Each part's fixed texts.
    const QStringList partes[] = {
        {QStringLiteral("Comprovante de Entrega"),
         QStringLiteral("Cedente"),
         QStringLiteral("Agência/Código Cedente"),
         QStringLiteral("Motivos de não entrega"),
         QStringLiteral("( ) Mudou-se"),
         QStringLiteral("( ) Endereço insuficiente"),
         QStringLiteral("Sacado"),
         QStringLiteral("Nosso Número"),
         QStringLiteral("( ) Recusado"),
         QStringLiteral("( ) Não existe n.º indicado"),
         QStringLiteral("Vencimento"),
         QStringLiteral("Número do Documento"),
         QStringLiteral("Espécie"),
         QStringLiteral("Valor do Documento"),
         QStringLiteral("( ) Desconhecido"),
         QStringLiteral("( ) Falecido"),
         QStringLiteral("Recebi(emos) o bloqueto"),
         QStringLiteral("Data"),
         QStringLiteral("Assinatura"),
         QStringLiteral("( ) Ausente"),
         QStringLiteral("( ) Outros (especificar)"),
         QStringLiteral("Data"),
         QStringLiteral("Entregador"),
         QStringLiteral("( ) Não procurado"),
         QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"),
         QStringLiteral("Local de Pagamento"),
         QStringLiteral("Data do Processamento")},
        {QStringLiteral("Recibo do Pagador"),
         QStringLiteral("Beneficiário"),
         QStringLiteral("CPF/CNPJ"),
         QStringLiteral("Vencimento"),
         QStringLiteral("Endereço Beneficiário / Sacador Avalista"),
         QStringLiteral("Agência / Código Beneficiário"),
         QStringLiteral("Data do Documento"),
         QStringLiteral("Número do Documento"),
         QStringLiteral("Espécie Doc."),
         QStringLiteral("Aceite"),
         QStringLiteral("Data do Processamento"),
         QStringLiteral("Nosso Número"),
         QStringLiteral("Uso do Banco"),
         QStringLiteral("Carteira"),
         QStringLiteral("Espécie"),
         QStringLiteral("Quantidade"),
         QStringLiteral("Valor"),
         QStringLiteral("( = ) Valor do Documento"),
         QStringLiteral("x"),
         QStringLiteral("Pagador:"),
         QStringLiteral("CPF / CNPJ"),
         QStringLiteral("Código de Baixa"),
         QStringLiteral("Sacador/Avalista:"),
         QStringLiteral("Documento processado, impresso e conferido pelo cliente"),
         QStringLiteral("Autenticação Mecânica"),
         QStringLiteral("Recebimento através do cheque número do banco"),
         QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
         QStringLiteral("banco sacado.")},
        {QStringLiteral("Local de Pagamento"),
         QStringLiteral("Vencimento"),
         QStringLiteral("Beneficiário"),
         QStringLiteral("CPF/CNPJ"),
         QStringLiteral("Agência / Código Beneficiário"),
         QStringLiteral("Data do Documento"),
         QStringLiteral("Número do Documento"),
         QStringLiteral("Espécie Doc."),
         QStringLiteral("Aceite"),
         QStringLiteral("Data do Processamento"),
         QStringLiteral("Nosso Número"),
         QStringLiteral("Uso do Banco"),
         QStringLiteral("Carteira"),
         QStringLiteral("Espécie"),
         QStringLiteral("Quantidade"),
         QStringLiteral("x"),
         QStringLiteral("Valor"),
         QStringLiteral("( = ) Valor do Documento"),
         QStringLiteral("Instruções de responsabilidade do Beneficiário. Qualquer dúvida sobre este boleto, contate o "
                        "Beneficiário."),
         QStringLiteral("( - ) Desconto / Abatimento"),
         QStringLiteral("( - ) Outras Deduções"),
         QStringLiteral("( + ) Mora / Multa"),
         QStringLiteral("( + ) Outros Acréscimos"),
         QStringLiteral("( = ) Valor Cobrado"),
         QStringLiteral("Pagador:"),
         QStringLiteral("CPF / CNPJ"),
         QStringLiteral("Sacador/Avalista:"),
         QStringLiteral("Autenticação Mecânica - Ficha de Compensação")},
    };
    // The parts in the page's order: the delivery receipt, the payer's receipt
    // (from its title), the payment slip (from its first caption after that).
    const qsizetype recibo = texto.indexOf(QStringLiteral("Recibo do Pagador"));
    ASSERT_GT(recibo, 0);
    const qsizetype ficha = texto.indexOf(QStringLiteral("Local de Pagamento"), recibo);
    ASSERT_GT(ficha, recibo);
    const QStringList trechos{texto.left(recibo), texto.mid(recibo, ficha - recibo), texto.mid(ficha)};
    // Compared without blanks: the text reader joins a run of "_ _ _" into one word.
    const auto semBrancos = [](QString s) { return s.remove(u' ').remove(u'\n'); };
    for (int i = 0; i < 3; ++i)
        for (const QString& s : partes[i])
            EXPECT_TRUE(semBrancos(trechos[i]).contains(semBrancos(s)))
                << "part " << i + 1 << ": \"" << s.toStdString() << "\"";
    EXPECT_EQ(texto.count(QStringLiteral("Código de Baixa")), 1) << "the slip shows no write-off code";
}

// The slip is set in Arial (Liberation Sans) alone: the scissors of the cutting
// lines are drawn, so no second font family is embedded for one sign.
TEST_F(BoletoTeste, BoletoSoEmbuteAArial)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    const QString pdf = arq(QStringLiteral("fontes.pdf"));
    ASSERT_EQ(gerar(t, pdf), QString());
    const QStringList fontes = fontesPdf(pdf);
    ASSERT_FALSE(fontes.isEmpty());
    for (const QString& f : fontes)
        EXPECT_TRUE(f.contains(QStringLiteral("Liberation"))) << f.toStdString();
}

TEST_F(BoletoTeste, Banco104NoPapel)
{
    TTitulo t = tituloCompleto(QStringLiteral("104"));
    t.Carteira = QStringLiteral("01");
    const QString pdf = arq(QStringLiteral("caixa.pdf"));
    ASSERT_EQ(gerar(t, pdf), QString());
    const auto fs = frases::ler(pdf);
    EXPECT_EQ(frases::legendasDe(fs, QStringLiteral("RG")),
              (QStringList{QStringLiteral("Carteira"), QStringLiteral("Carteira")}));
    const QString texto = textoPdf(pdf);
    const qsizetype recibo = texto.indexOf(QStringLiteral("Recibo do Pagador"));
    const qsizetype ficha = texto.indexOf(QStringLiteral("Local de Pagamento"), recibo);
    for (const QString& linha : textos_boleto::AtendimentoBanco104()) {
        const qsizetype p = texto.indexOf(apoio::compactar(linha));
        EXPECT_TRUE(p > recibo && p < ficha) << linha.toStdString() << " in the payer's receipt";
    }

    TTitulo outro = tituloCompleto(QStringLiteral("900"));
    outro.Carteira = QStringLiteral("01");
    ASSERT_EQ(gerar(outro, arq(QStringLiteral("outro.pdf"))), QString());
    const QString textoOutro = textoPdf(arq(QStringLiteral("outro.pdf")));
    EXPECT_FALSE(textoOutro.contains(QStringLiteral("SAC CAIXA")));
    EXPECT_TRUE(frases::legendasDe(frases::ler(arq(QStringLiteral("outro.pdf"))), QStringLiteral("RG")).isEmpty());
}

TEST_F(BoletoTeste, BarrasNoTamanhoComZonasDeSilencio)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    const QString pdf = arq(QStringLiteral("barras.pdf"));
    ASSERT_EQ(gerar(t, pdf), QString());
    int codigo = -1;
    const QString png = arq(QStringLiteral("barras"));
    nivotest::executar(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                        QStringLiteral("-gray"), QStringLiteral("-png"), pdf, png},
                       &codigo);
    ASSERT_EQ(codigo, 0);
    const QImage img = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(img.isNull());

    TLayoutBoleto l;
    const qreal escala = 300.0 / 96.0; // report pixels to 300-dpi pixels
    const QRectF caixa =
        desenho_boleto::CaixaCodigoBarras().translated(desenho_boleto::MargemEsquerda, l.posicoes().ficha);
    const auto escuro = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };

    // Along the middle row: one dark run per bar, 390 pixels (about 103 mm) from
    // the first bar to the last, narrow bars of about 0.254 mm and wide ones three times that.
    const int meio = int(caixa.center().y() * escala);
    std::vector<std::pair<int, int>> barras; // start, width
    for (int x = 0; x < img.width(); ++x) {
        if (!escuro(x, meio))
            continue;
        const int inicio = x;
        while (x < img.width() && escuro(x, meio))
            ++x;
        barras.emplace_back(inicio, x - inicio);
    }
    const QString padrao = PadraoI25(t.MontarCodigoBarras());
    ASSERT_EQ(barras.size(), std::size_t((padrao.size() + 1) / 2));
    EXPECT_NEAR(barras.front().first, caixa.left() * escala, 2);
    EXPECT_NEAR(barras.back().first + barras.back().second, caixa.right() * escala, 2);
    int menor = 1000, maior = 0;
    for (const auto& b : barras) {
        menor = std::min(menor, b.second);
        maior = std::max(maior, b.second);
    }
    const double mmPorPixel = 25.4 / 300;
    EXPECT_NEAR(menor * mmPorPixel, 0.254, 0.1);
    EXPECT_NEAR(maior * mmPorPixel, 3 * 0.254, 0.15);

    // 50 pixels high (about 13 mm).
    const int coluna = barras.front().first + barras.front().second / 2;
    int altura = 0;
    for (int y = 0; y < img.height(); ++y)
        altura += escuro(coluna, y) && std::abs(y - meio) < 100 ? 1 : 0;
    EXPECT_NEAR(altura, 50 * escala, 3);

    // Blank paper of at least 6 mm on both sides, all along the bars' height.
    const int zona = int(6.0 / mmPorPixel);
    const int esquerda = barras.front().first;
    const int direita = barras.back().first + barras.back().second;
    int marcas = 0;
    for (int y = int(caixa.top() * escala) - 5; y < int(caixa.bottom() * escala) + 5; ++y)
        for (int d = 1; d <= zona; ++d) {
            marcas += esquerda - d >= 0 && escuro(esquerda - d, y) ? 1 : 0;
            marcas += direita + d < img.width() && escuro(direita + d, y) ? 1 : 0;
        }
    EXPECT_EQ(marcas, 0) << "quiet zones";
}

TEST_F(BoletoTeste, GerarPdfSempreImprimeOComprovanteDeEntrega)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    t.Tag = 1;
    const QString pdf = arq(QStringLiteral("tag.pdf"));
    ASSERT_EQ(gerar(t, pdf), QString());
    EXPECT_EQ(apoio::tamanhoPagina(pdf), QStringLiteral("595 x 842 pts (A4)"));
    const QStringList paginas = apoio::paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Comprovante de Entrega")));
}

TEST_F(BoletoTeste, NomeDoArquivo)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    for (const QString& nome : {QString(), QStringLiteral("   "), QStringLiteral("\t \n")})
        EXPECT_EQ(gerar(t, nome), QStringLiteral("Nome do arquivo inválido.")) << "\"" << nome.toStdString() << "\"";
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty()) << "nothing written";

    // A folder that does not exist: the reason reaches the caller, nothing is written.
    const QString ruim = arq(QStringLiteral("nao/existe/boleto.pdf"));
    EXPECT_TRUE(gerar(t, ruim).startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")));
    EXPECT_FALSE(QFile::exists(ruim));

    // An older file is replaced; the name is used as given, blanks and all.
    const QString antigo = arq(QStringLiteral(" boleto.pdf"));
    nivotest::escreverArquivo(antigo, "conteúdo anterior");
    ASSERT_EQ(gerar(t, antigo), QString());
    EXPECT_TRUE(nivotest::lerArquivo(antigo).startsWith("%PDF-"));
    EXPECT_TRUE(textoPdf(antigo).contains(QStringLiteral("Recibo do Pagador")));
}

// The slip's PDF (the file the mail attaches too) on a disk that fills at
// every size around its length: whole (ends with %%EOF, read back) and
// private, or refused naming the file in Portuguese with nothing left behind.
TEST_F(BoletoTeste, PdfInteiroOuRecusadoComODiscoCheio)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    const QString pdf = arq(QStringLiteral("Boleto.PDF"));
    ASSERT_EQ(gerar(t, pdf), QString());
    const qint64 tamanho = QFileInfo(pdf).size();
    const mode_t umask = ::umask(022);
    for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(tamanho))) {
        SCOPED_TRACE(testing::Message() << "limite " << limite << " de " << tamanho);
        QFile::remove(pdf);
        QString erro;
        {
            nivotest::LimiteDeTamanho disco{limite};
            erro = gerar(t, pdf);
        }
        if (limite >= rlim_t(tamanho)) {
            ASSERT_EQ(erro, QString());
            EXPECT_TRUE(nivotest::lerArquivo(pdf).trimmed().endsWith("%%EOF"));
            EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Recibo do Pagador")));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            continue;
        }
        EXPECT_TRUE(erro.startsWith(
            QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": ").arg(QDir::toNativeSeparators(pdf))))
            << erro.toStdString();
        for (const char* ingles : {"No space", "File too large", "Unknown error"})
            EXPECT_FALSE(erro.contains(QLatin1String(ingles))) << erro.toStdString();
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    ::umask(umask);
}

TEST_F(BoletoTeste, TituloEAutorDoDocumento)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    const QString pdf = arq(QStringLiteral("autor.pdf"));
    ASSERT_EQ(gerar(t, pdf, QStringLiteral("Imobiliária Conceição")), QString());
    const QString info = QString::fromUtf8(nivotest::executar(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QStringLiteral("Cobrança - BANCO EXEMPLO - Sacado: José da Silva Araújo")))
        << info.toStdString();
    const QString meta =
        QString::fromUtf8(nivotest::executar(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf}));
    EXPECT_TRUE(meta.contains(
        QStringLiteral("<dc:creator><rdf:Seq><rdf:li>Imobiliária Conceição</rdf:li></rdf:Seq></dc:creator>")))
        << meta.toStdString();

    ASSERT_EQ(gerar(t, pdf, QString()), QString());
    EXPECT_FALSE(QString::fromUtf8(nivotest::executar(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf}))
                     .contains(QStringLiteral("dc:creator")))
        << "no author, no author entry";
}

TEST_F(BoletoTeste, LogoDoBancoDaPastaDoProgramaOuAMarcaNeutra)
{
    TTitulo t = tituloCompleto(QStringLiteral("104"));
    const QString semLogo = arq(QStringLiteral("sem-logo.pdf"));
    ASSERT_EQ(gerar(t, semLogo), QString());
    EXPECT_TRUE(apoio::imagensPdf(semLogo).empty()) << "the neutral mark is drawn, not a picture";
    EXPECT_EQ(frases::todas(frases::ler(semLogo), QStringLiteral("Caixa Teste")).size(), 3u);

    // The agency's own picture for logo 4, in the program folder.
    const QString pasta = arq(QStringLiteral("programa"));
    QImage logo(310, 76, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).fillRect(10, 10, 290, 56, QColor(0, 90, 160));
    QDir().mkpath(pasta + QStringLiteral("/Logos"));
    ASSERT_TRUE(logo.save(pasta + QStringLiteral("/Logos/04.png")));
    programa::definirDiretorioPrograma(pasta);
    const QString comLogo = arq(QStringLiteral("com-logo.pdf"));
    const QString erro = gerar(t, comLogo);
    programa::definirDiretorioPrograma(QString());
    ASSERT_EQ(erro, QString());
    const auto imagens = apoio::imagensPdf(comLogo);
    ASSERT_EQ(imagens.size(), 3u) << "one logo in each part";
    for (const auto& img : imagens) {
        EXPECT_EQ(img.largura, 310);
        EXPECT_EQ(img.altura, 76);
    }
    EXPECT_TRUE(frases::todas(frases::ler(comLogo), QStringLiteral("Caixa Teste")).empty());
}

TEST_F(BoletoTeste, EnderecoWebDoFabricanteEConfiguravel)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    ASSERT_TRUE(EnderecoWebFabricante().isEmpty()) << "empty by default";
    const QString pdf = arq(QStringLiteral("web.pdf"));
    DefinirEnderecoWebFabricante(QStringLiteral("www.nivo.example"));
    const QString erro = gerar(t, pdf);
    DefinirEnderecoWebFabricante(QString());
    ASSERT_EQ(erro, QString());
    const auto fs = frases::ler(pdf);
    const auto web = frases::todas(fs, QStringLiteral("www.nivo.example"));
    ASSERT_EQ(web.size(), 1u);
    const auto autenticacao = frases::todas(fs, QStringLiteral("Autenticação Mecânica"));
    ASSERT_EQ(autenticacao.size(), 1u);
    EXPECT_GT(web[0].caixa.top(), autenticacao[0].caixa.bottom()) << "at the foot of the payer's receipt";
    EXPECT_LT(web[0].caixa.top() - autenticacao[0].caixa.bottom(), 40);
}

// Every bank class of the program prints its slip: the real banks' texts
// (FormatarBoleto), free fields and check digits on the page.
class BoletoBancoReal : public PastaEDiaFixos, public ::testing::WithParamInterface<std::string> {};

TEST_P(BoletoBancoReal, PaginaLidaDeVolta)
{
    const QString codigo = QString::fromStdString(GetParam());
    TTitulo t = tituloCompleto(codigo);
    if (codigo == u"104")
        t.Carteira = QStringLiteral("01");
    if (codigo == u"033")
        t.Carteira = QStringLiteral("101"); // Santander's barcode takes a carteira of 3 digits
    // Their fields take one character of the carteira: "17" is refused.
    if (codigo == u"275" || codigo == u"356" || codigo == u"399" || codigo == u"409" || codigo == u"756")
        t.Carteira = QStringLiteral("1");
    const TTitulo antes = t;
    const QString pdf = arq(QStringLiteral("banco%1.pdf").arg(codigo));
    const QString erro = gerar(t, pdf);
    if (codigo == u"000") {
        // No bank: the slip is previewed by bank 341's rules, but no PDF is made.
        EXPECT_EQ(erro, QStringLiteral("Banco não informado"));
        EXPECT_FALSE(QFile::exists(pdf));
        return;
    }
    ASSERT_EQ(erro, QString());
    conferirPaginaDoBoleto(pdf, antes, m_dir.path());

    const QString texto = apoio::compactar(apoio::paginasPdf(pdf).value(0));
    EXPECT_EQ(texto.contains(QStringLiteral("SAC CAIXA")), codigo == u"104");
    if (codigo == u"104") {
        EXPECT_EQ(frases::legendasDe(frases::ler(pdf), QStringLiteral("RG")),
                  (QStringList{QStringLiteral("Carteira"), QStringLiteral("Carteira")}));
    }
}

namespace {

std::vector<std::string> bancosDoPrograma()
{
    std::vector<std::string> r;
    for (const QString& c : BancosRegistrados())
        r.push_back(c.toStdString());
    return r;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BancosDoPrograma, BoletoBancoReal, ::testing::ValuesIn(bancosDoPrograma()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return "Banco" + i.param; });

TEST_F(BoletoTeste, TextoLongoNaoInvadeACaixaVizinha)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    // Long enough to be set smaller, and one so long that it must be cut.
    t.Sacado.Nome = QStringLiteral("Maria Aparecida dos Santos Oliveira Fernandes de Albuquerque");
    t.Cedente.Nome = QStringLiteral("Imobiliária e Administradora de Bens Conceição ") + QString(60, u'X');
    const QString pdf = arq(QStringLiteral("longo.pdf"));
    ASSERT_EQ(gerar(t, pdf), QString());
    const auto fs = frases::ler(pdf);

    const auto pagador = frases::todas(fs, t.Sacado.Nome.toUpper());
    ASSERT_EQ(pagador.size(), 3u) << "set smaller, printed in full";
    const auto cpf = frases::todas(fs, QStringLiteral("CPF / CNPJ"));
    ASSERT_EQ(cpf.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(pagador[std::size_t(i + 1)].caixa.right(), cpf[std::size_t(i)].caixa.left());

    // The beneficiary's name, cut with an ellipsis before the CPF/CNPJ box.
    std::vector<frases::Frase> cedente;
    for (const auto& f : fs)
        if (f.texto.startsWith(QStringLiteral("IMOBILIÁRIA E ADMINISTRADORA")))
            cedente.push_back(f);
    ASSERT_EQ(cedente.size(), 3u);
    for (const auto& f : cedente)
        EXPECT_TRUE(f.texto.endsWith(QChar(0x2026))) << f.texto.toStdString();
    const auto cnpj = frases::todas(fs, QStringLiteral("12345678000190"));
    ASSERT_EQ(cnpj.size(), 2u);
    EXPECT_LT(cedente[1].caixa.right(), cnpj[0].caixa.left());
    EXPECT_LT(cedente[2].caixa.right(), cnpj[1].caixa.left());
}
