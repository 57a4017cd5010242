// The printed promissory notes and the lot booklet, read back from PDF: texts
// by pdftotext, each coupon's bar code by zbarimg, and the scanned code read
// back to its instalment by the key reading the instalment ledger shares (the
// scan paid at the ledger itself is in the ledger's screen tests).
#include "lots/carne_lote/carne_lote_regras.h"
#include "lots/carne_lote/carne_lote_relatorios.h"
#include "lots/promissorias/promissorias_regras.h"
#include "lots/promissorias/promissorias_relatorios.h"
#include "platform/db/database.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"
#include "tests/support/regras_teste.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace regrasteste;

namespace {

int ocorrencias(const QString& t, const QString& s)
{
    return int(t.count(s));
}

// Report pixels (96 dpi) from the margin (10 mm) to PDF points.
qreal emPontos(qreal px)
{
    return px * 0.75 + 28.35;
}

// The words printed inside a box of the page (report pixels), line by line:
// a text cut at the box's edge, or running past it, is not all there.
QString textoNaCaixa(const std::vector<apoio::Palavra>& ps, const QRectF& px, int pagina = 1)
{
    const QRectF pt(QPointF(emPontos(px.left()), emPontos(px.top())),
                    QPointF(emPontos(px.right()), emPontos(px.bottom())));
    std::vector<apoio::Palavra> dentro;
    for (const apoio::Palavra& p : ps)
        if (p.pagina == pagina && pt.adjusted(-1, -1, 1, 1).contains(p.caixa))
            dentro.push_back(p);
    std::sort(dentro.begin(), dentro.end(), [](const apoio::Palavra& a, const apoio::Palavra& b) {
        if (std::abs(a.caixa.top() - b.caixa.top()) > 2)
            return a.caixa.top() < b.caixa.top();
        return a.caixa.left() < b.caixa.left();
    });
    QStringList r;
    for (const apoio::Palavra& p : dentro)
        r << p.texto;
    return r.join(QLatin1Char(' '));
}

template <typename B>
class Impressao : public RegrasTeste<B> {
public:
    void SetUp() override
    {
        RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        auto& b = this->banco();
        const QVariantList agencia{QStringLiteral("Imobiliária Horizonte"), QStringLiteral("12.345.678/0001-90"),
                                   QStringLiteral("Goiânia")};
        if (b.executar(QStringLiteral("UPDATE dados SET nome = ?, cnpj = ?, cidade = ?"), agencia) == 0)
            b.executar(QStringLiteral("INSERT INTO dados (nome, cnpj, cidade) VALUES (?, ?, ?)"), agencia);
        b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cpf_cnpj) VALUES (?, ?, ?)"),
                   {5, QStringLiteral("Ana Compradora"), QStringLiteral("222.333.444-55")});
    }
    QString pdf(relatorio::Relatorio& r, const QString& nome)
    {
        const QString caminho = pasta.filePath(nome);
        QString erro;
        EXPECT_TRUE(r.gerarPdf(caminho, &erro)) << erro.toStdString();
        return caminho;
    }
    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(Impressao, Backends, NomesBackends);

// ---- promissory notes -----------------------------------------------------------------

TYPED_TEST(Impressao, NotaDoClienteENotaDaImobiliaria)
{
    auto& b = this->banco();
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Parcela do lote 7 da quadra B}");
    auto inserir = [&](int quem, QVariant favorecido, const QString& numero) {
        b.executar(QStringLiteral("INSERT INTO promissoria (numero, vencimento, valor, dataextenso, emitente, cpf, rg, "
                                  "endereco, data, bairro, descricao, quemfavorecido, favorecido, pago) VALUES "
                                  "(?, ?, 1500.5, ?, 'Maria Souza', '123.456.789-09', '12.345.678-9', "
                                  "'Rua das Flores, 10', ?, 'Campinas', ?, ?, ?, ?)"),
                   {numero, QDate(2015, 3, 5), promissorias::DataPorExtenso(QDate(2015, 3, 5)), QDate(2015, 1, 2), rtf,
                    quem, favorecido, false});
    };
    inserir(1, 5, QStringLiteral("1/3"));
    inserir(2, QVariant(), QStringLiteral("2/3"));
    inserir(1, 99, QStringLiteral("3/3")); // a client that does not exist
    const qint64 primeira = b.valor(QStringLiteral("SELECT MIN(codigo) FROM promissoria")).toLongLong();

    auto rel = promissorias::relatorioPromissorias(
        promissorias::linhasNotas(b, promissorias::FaixaCodigos{primeira, primeira + 2}, 0));
    const QString arquivo = this->pdf(*rel, QStringLiteral("notas.pdf"));
    const QString t = apoio::compactar(apoio::paginasPdf(arquivo).join(QStringLiteral("\f")));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Vencimento em 05/03/2015")), 3) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Valor 1.500,50")), 3) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Cinco dia(s) do mês de Março do ano de Dois Mil e Quinze")), 3);
    EXPECT_EQ(ocorrencias(t, promissorias::PorExtenso(Currency::fromCentavos(150050))), 3) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("por esta NOTA PROMISSÓRIA a Ana Compradora")), 1) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CNPJ / CPF 222.333.444-55")), 1) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("por esta NOTA PROMISSÓRIA a Imobiliária Horizonte")), 1);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CNPJ / CPF 12.345.678/0001-90")), 1) << t.toStdString();
    // The missing client's note names nobody: neither the agency nor the note before it.
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Ana Compradora")), 1);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Esta nota promissória refere-se a")), 3);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Parcela do lote 7 da quadra B")), 3);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Pagável em Campinas")), 3);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Goiânia 02/01/2015")), 3) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Emitente Maria Souza")), 3);
    for (const char* n : {"Nº 1/3", "Nº 2/3", "Nº 3/3"})
        EXPECT_EQ(ocorrencias(t, QString::fromUtf8(n)), 1) << n;

    // One note: only the current one.
    auto uma = promissorias::relatorioPromissorias(promissorias::linhasNotas(b, std::nullopt, primeira + 1));
    const QString u = apoio::compactar(apoio::paginasPdf(this->pdf(*uma, QStringLiteral("uma.pdf"))).join(' '));
    EXPECT_EQ(ocorrencias(u, QStringLiteral("Vencimento em")), 1);
    EXPECT_TRUE(u.contains(QStringLiteral("Nº 2/3")));
}

TYPED_TEST(Impressao, PosicoesDaNota)
{
    auto& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO promissoria (numero, vencimento, valor, emitente, quemfavorecido) "
                              "VALUES ('7/9', ?, 10, 'Zé', 2)"),
               {QDate(2015, 1, 1)});
    const qint64 codigo = b.valor(QStringLiteral("SELECT MAX(codigo) FROM promissoria")).toLongLong();
    auto rel = promissorias::relatorioPromissorias(promissorias::linhasNotas(b, std::nullopt, codigo));
    const auto ps = apoio::palavrasPdf(this->pdf(*rel, QStringLiteral("pos.pdf")));
    const struct {
        const char* palavra;
        qreal x, y;
    } esperadas[] = {{"Vencimento", 440, 24},    {"7/9", 112, 48},       {"Ao(s)", 88, 72},
                     {"pagarei(emos)", 600, 72}, {"Emitente", 391, 264}, {"Zé", 455, 264}};
    for (const auto& e : esperadas) {
        const auto p = apoio::acharPalavra(ps, QString::fromUtf8(e.palavra));
        ASSERT_TRUE(p) << e.palavra;
        EXPECT_NEAR(p->caixa.left(), emPontos(e.x), 2.0) << e.palavra;
        EXPECT_NEAR(p->caixa.top(), emPontos(e.y), 4.0) << e.palavra;
    }
}

// Long texts come out whole inside their boxes: the issuer's address in the
// lines down to the signatures, a long name and the value in words in a
// smaller font (they used to run past their boxes, cut at the edge).
TYPED_TEST(Impressao, EnderecoENomesLongosSaemInteiros)
{
    auto& b = this->banco();
    // As long as the note's address can be (200 characters).
    const QString endereco = QStringLiteral(
        "Avenida Presidente Juscelino Kubitschek de Oliveira, 1.234, Bloco C, Apartamento 1.502, Edifício Solar "
        "das Palmeiras, Condomínio Parque dos Ipês, Setor Jardim Atlântico, Goiânia - GO, CEP: 74.000-000.");
    ASSERT_EQ(endereco.size(), 200);
    const QString emitente = QStringLiteral("Maria Aparecida dos Santos Albuquerque Cavalcanti de Oliveira");
    b.executar(QStringLiteral("INSERT INTO promissoria (numero, vencimento, valor, emitente, endereco, "
                              "quemfavorecido) VALUES ('1/1', ?, 987654.32, ?, ?, 2)"),
               {QDate(2015, 1, 1), emitente, endereco});
    const qint64 codigo = b.valor(QStringLiteral("SELECT MAX(codigo) FROM promissoria")).toLongLong();
    auto rel = promissorias::relatorioPromissorias(promissorias::linhasNotas(b, std::nullopt, codigo));
    const auto ps = apoio::palavrasPdf(this->pdf(*rel, QStringLiteral("longos.pdf")));
    EXPECT_EQ(textoNaCaixa(ps, {459, 312, 258, 68}), endereco);
    EXPECT_EQ(textoNaCaixa(ps, {455, 264, 262, 16}), emitente);
    EXPECT_EQ(textoNaCaixa(ps, {280, 136, 438, 16}), promissorias::PorExtenso(Currency::fromCentavos(98765432)));
}

// ---- the lot booklet ------------------------------------------------------------------

template <typename B>
class CarneLote : public Impressao<B> {
public:
    void SetUp() override
    {
        Impressao<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        auto& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento, bairro, cidade) VALUES "
                                  "(3, 'Jardim das Palmeiras', 'Setor Sul', 'Goiânia')"));
        b.executar(QStringLiteral("INSERT INTO lotes_ (codigo, loteamento, quadra, lote, cliente, endereco) VALUES "
                                  "(45, 3, 'B', 7, 5, 'Rua 12, Quadra B, Lote 7')"));
        b.executar(QStringLiteral("UPDATE configuracoes SET instrucoes = ?"),
                   {QStringLiteral("Não receber após 30 dias do vencimento.")});
        for (int k = 1; k <= 12; ++k) {
            const QString chave = QStringLiteral("3457%1").arg(k);
            chaves << chave;
            b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, vencimento, pagar, "
                                      "barras, pago) VALUES (3, 'B', 7, ?, ?, 850, ?, ?)"),
                       {QStringLiteral("%1/12").arg(k), QDate(2015, k, 10), chave.toDouble(),
                        k == 2 ? QVariant(850.0) : QVariant()});
        }
        // Another lot of the same block, inside the range.
        b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, vencimento, pagar, "
                                  "barras) VALUES (3, 'B', 8, '1/1', ?, 999, 34681)"),
                   {QDate(2015, 2, 10)});
    }
    QStringList chaves;
};
TYPED_TEST_SUITE(CarneLote, Backends, NomesBackends);

TYPED_TEST(CarneLote, TresCuponsDoTrimestreComChaveEBarrasLidasDeVolta)
{
    auto& b = this->banco();
    const auto c = carnelote::carneDoLote(b, 45, {QDate(2015, 1, 1), QDate(2015, 3, 31)});
    EXPECT_EQ(c.cliente, QStringLiteral("Ana Compradora"));
    EXPECT_EQ(c.cpf, QStringLiteral("222.333.444-55"));
    EXPECT_EQ(c.localPagamento, QStringLiteral("Imobiliária Horizonte"));
    EXPECT_EQ(c.bairro, QStringLiteral("Setor Sul"));
    ASSERT_EQ(c.cupons.size(), 3u); // the paid February too
    const QDate vencs[] = {QDate(2015, 1, 10), QDate(2015, 2, 10), QDate(2015, 3, 10)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.cupons[i].vencimento, vencs[i]);
        EXPECT_EQ(c.cupons[i].parcela, QStringLiteral("%1/12").arg(i + 1));
        EXPECT_EQ(c.cupons[i].barras, this->chaves[i]);
        EXPECT_EQ(c.cupons[i].pagar, Currency::fromReais(850));
    }
    auto rel = carnelote::relatorioCarneLote(c, QDateTime(QDate(2015, 1, 5), QTime(8, 15, 0)));
    const QString arquivo = this->pdf(*rel, QStringLiteral("carne.pdf"));
    const QStringList paginas = apoio::paginasPdf(arquivo);
    const QString t = apoio::compactar(paginas.join(QStringLiteral("\f")));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Nro. docto")), 6);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Autenticação")), 3);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Código de Barras")), 3);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Ana Compradora")), 6) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("222.333.444-55")), 6);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("850,00")), 6);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("05/01/2015 08:15:00")), 3) << t.toStdString();
    EXPECT_GE(ocorrencias(t, QStringLiteral("Não receber após 30 dias")), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ocorrencias(t, vencs[i].toString(QStringLiteral("dd/MM/yyyy"))), 2);
        EXPECT_EQ(ocorrencias(t, this->chaves[i]), 2) << this->chaves[i].toStdString();
        EXPECT_EQ(ocorrencias(t, QStringLiteral("%1/12").arg(i + 1)), 2);
    }
    // Every bar code scanned reads back, through the booklet's key reading
    // (chavesLidas, which the ledger uses too), to its instalment.
    QStringList lidas;
    for (int p = 1; p <= paginas.size(); ++p)
        lidas << apoio::decodificarBarras(arquivo, p, this->pasta.path());
    ASSERT_EQ(lidas.size(), 3) << lidas.join(' ').toStdString();
    std::vector<qint64> achadas;
    for (const QString& l : lidas) {
        ASSERT_TRUE(l.startsWith(QStringLiteral("EAN-13:"))) << l.toStdString();
        const auto ps = carnelote::parcelasDaLeitura(b, l.mid(7));
        ASSERT_EQ(ps.size(), 1u) << l.toStdString();
        achadas.push_back(ps.front());
    }
    std::sort(achadas.begin(), achadas.end());
    std::vector<qint64> esperadas;
    for (const auto& cp : c.cupons)
        esperadas.push_back(cp.codigo);
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(achadas, esperadas);
}

// A long address of the lot comes out whole in both stubs (two lines, a
// smaller font when longer still), the district and the city below it.
TYPED_TEST(CarneLote, EnderecoLongoSaiInteiroNosDoisCanhotos)
{
    auto& b = this->banco();
    // As long as the lot's address can be (80 characters).
    const QString endereco =
        QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira, Quadra 105 Sul, Lote 7, B C");
    ASSERT_EQ(endereco.size(), 80);
    b.executar(QStringLiteral("UPDATE lotes_ SET endereco = ? WHERE codigo = 45"), {endereco});
    const auto c = carnelote::carneDoLote(b, 45, {QDate(2015, 1, 1), QDate(2015, 1, 31)});
    ASSERT_EQ(c.cupons.size(), 1u);
    auto rel = carnelote::relatorioCarneLote(c, QDateTime(QDate(2015, 1, 5), QTime(8, 15, 0)));
    const auto ps = apoio::palavrasPdf(this->pdf(*rel, QStringLiteral("endereco.pdf")));
    for (const qreal dx : {0.0, 360.0}) {
        EXPECT_EQ(textoNaCaixa(ps, {10 + dx, 75, 228, 20}), endereco) << dx;
        EXPECT_EQ(textoNaCaixa(ps, {10 + dx, 94, 150, 12}), QStringLiteral("Setor Sul")) << dx;
        EXPECT_EQ(textoNaCaixa(ps, {162 + dx, 94, 76, 12}), QStringLiteral("Goiânia")) << dx;
    }
}

TYPED_TEST(CarneLote, ChaveLongaSaiEmCode128ELidaDeVolta)
{
    auto& b = this->banco();
    const QString longa = QStringLiteral("1234567890123"); // 13 digits
    b.executar(QStringLiteral("UPDATE parcelamento SET barras = ? WHERE parcela = '1/12'"), {longa.toDouble()});
    const auto c = carnelote::carneDoLote(b, 45, {QDate(2015, 1, 1), QDate(2015, 1, 31)});
    ASSERT_EQ(c.cupons.size(), 1u);
    EXPECT_EQ(c.cupons[0].barras, longa);
    auto rel = carnelote::relatorioCarneLote(c, QDateTime(QDate(2015, 1, 5), QTime(8, 15, 0)));
    const QString arquivo = this->pdf(*rel, QStringLiteral("longa.pdf"));
    const QStringList lidas = apoio::decodificarBarras(arquivo, 1, this->pasta.path());
    ASSERT_EQ(lidas, QStringList{QStringLiteral("CODE-128:") + longa});
    const auto ps = carnelote::parcelasDaLeitura(b, longa);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps.front(), c.cupons[0].codigo);
}

TYPED_TEST(CarneLote, PeriodoSemParcelasELoteInexistente)
{
    auto& b = this->banco();
    const auto vazio = carnelote::carneDoLote(b, 45, {QDate(2030, 1, 1), QDate(2030, 12, 31)});
    EXPECT_TRUE(vazio.cupons.empty());
    auto rel = carnelote::relatorioCarneLote(vazio, QDateTime(QDate(2015, 1, 5), QTime(8, 15, 0)));
    const QString arquivo = this->pdf(*rel, QStringLiteral("vazio.pdf"));
    const QStringList paginas = apoio::paginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Nro. docto")));
    EXPECT_TRUE(carnelote::carneDoLote(b, 999, {QDate(2015, 1, 1), QDate(2015, 12, 31)}).cupons.empty());
}

TEST(LeituraDaChave, Ean13ECode128)
{
    EXPECT_EQ(carnelote::digitoEan13(QStringLiteral("000000345712")), 2);
    EXPECT_TRUE(carnelote::imprimeEan13(QStringLiteral("345712")));
    EXPECT_TRUE(carnelote::imprimeEan13(QStringLiteral("123456789012")));
    EXPECT_FALSE(carnelote::imprimeEan13(QStringLiteral("1234567890123")));
    EXPECT_FALSE(carnelote::imprimeEan13(QString()));
    // A scanned EAN-13: the padded key and its check digit; also a Code 128 reading of the same digits.
    EXPECT_EQ(carnelote::chavesLidas(QStringLiteral("0000003457122")), QStringList{QStringLiteral("345712")});
    // A wrong check digit cannot be an EAN-13, and a key never starts with a zero.
    EXPECT_TRUE(carnelote::chavesLidas(QStringLiteral("0000003457121")).isEmpty());
    // 13 digits: a Code 128 key, and an EAN-13 too when the check digit fits.
    EXPECT_EQ(carnelote::chavesLidas(QStringLiteral("1234567890123")), QStringList{QStringLiteral("1234567890123")});
    EXPECT_EQ(carnelote::chavesLidas(QStringLiteral("1234567890128")),
              (QStringList{QStringLiteral("123456789012"), QStringLiteral("1234567890128")}));
    EXPECT_EQ(carnelote::chavesLidas(QStringLiteral("345712")), QStringList{QStringLiteral("345712")});
    EXPECT_TRUE(carnelote::chavesLidas(QStringLiteral("34a5")).isEmpty());
}

} // namespace
