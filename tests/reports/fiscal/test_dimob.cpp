// The DIMOB export on the stored tables, on both backends: the records each
// section writes and their sequences, the months of the rents and fees, the
// people found or not, the municipality look-up with its chooser, the listed
// errors, the clerk's commission and the checks of the form's inputs.
#include "reports/dimob/dimob_regras.h"
#include "reports/dimob/texto_fiscal.h"
#include "tests/reports/fiscal/banco_fiscal.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using namespace fiscalteste;
using namespace dimob;

// Positions are 1-based and both ends count, as in a record layout, while mid() takes a 0-based
// start and a length: em(l, 22, 28) becomes mid(21, 7). On a line that is too short the result is
// shorter or empty, so the comparison fails instead of reading out of bounds.
QString em(const QString& linha, int inicio, int fim)
{
    return linha.mid(inicio - 1, fim - inicio + 1);
}

// A valid declarant with no section set up. Each test turns on the sections it needs by assigning
// secao() to them, so the records in the result come from those sections alone.
Parametros parametros()
{
    Parametros p;
    p.declarante.cnpj = QStringLiteral("12345678000190");
    p.declarante.ano = QStringLiteral("2025");
    p.declarante.nome = QStringLiteral("Imobiliária Teste");
    p.declarante.uf = QStringLiteral("SP");
    p.declarante.municipio = QStringLiteral("7107");
    p.declarante.cep = QStringLiteral("01001000");
    return p;
}

// An exported section covering the whole of 2025. The status decides which properties or lots
// belong to it; sales are tested with 5, so the same tables can hold rented and sold properties
// side by side.
Secao secao(double status = 1)
{
    Secao s;
    s.exportar = true;
    s.de = QDate(2025, 1, 1);
    s.ate = QDate(2025, 12, 31);
    s.status = status;
    return s;
}

// The lines of one record type.
QStringList doTipo(const QStringList& linhas, const char* tipo)
{
    // The order of the file is kept, so index k in the result is the k-th record written of that
    // type. The sequence checks depend on this.
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String(tipo)))
            r << l;
    return r;
}

// The fixture is a template over the backend, so each test body runs once per backend type. The
// base class depends on B, which is why its members must be reached through this->: without it the
// compiler would not look them up in the base.
template <typename B>
class Dimob : public BancoFiscal<B> {
protected:
    void SetUp() override
    {
        BancoFiscal<B>::SetUp();
        // The base SetUp can return without a database, and returning from it does not stop this
        // function. Without the check the next line would dereference an empty pointer.
        if (!this->banco)
            return;
        auto& b = *this->banco;
        // The municipality names are stored in upper case without accents, while the tests give
        // cities as people type them ("São Paulo"). The look-up has to bridge that difference.
        b.municipio(QStringLiteral("SAO PAULO"), QStringLiteral("7107"));
        b.municipio(QStringLiteral("SANTA BARBARA D'OESTE"), QStringLiteral("7003"));
        // The documents are stored with punctuation and the records are expected to hold digits:
        // "12.345.678/0001-90" comes out as 12345678000190. Person 1 is the owner and person 2 the
        // client of the properties built below.
        b.pessoa(1, QStringLiteral("12.345.678/0001-90"), QStringLiteral("Dono Ltda"));
        b.pessoa(2, QStringLiteral("123.456.789-01"), QStringLiteral("João Inquilino"));
    }
    // Builds a property without storing it, so that a test can change fields first and then pass
    // it to b.imovel(). The postal code keeps its hyphen here and is expected as 01001000 in the
    // record.
    Banco::Imovel imovel(qint64 codigo, const QString& cidade = QStringLiteral("São Paulo"))
    {
        Banco::Imovel i;
        i.codigo = codigo;
        i.cliente = 2;
        i.proprietario = 1;
        i.contrato = QStringLiteral("77");
        i.inicio = QDate(2024, 5, 10);
        i.endereco = QStringLiteral("Rua A, 1");
        i.cep = QStringLiteral("01001-000");
        i.cidade = cidade;
        i.uf = QStringLiteral("SP");
        return i;
    }
};
// This must come before the first TYPED_TEST of the fixture, since it tells the test framework
// which backends to instantiate the bodies for.
TYPED_TEST_SUITE(Dimob, Backends, NomesBackends);

// Month m's rent (14 positions from 191 + 42 (m - 1)) and commission.
QString aluguelDoMes(const QString& r02, int m)
{
    return em(r02, 191 + 42 * (m - 1), 204 + 42 * (m - 1));
}
QString comissaoDoMes(const QString& r02, int m)
{
    // Each month takes 42 positions: 14 of rent, 14 of commission and 14 of tax withheld. For
    // March (m = 3) the offset is 84, so the rent is at 275-288, the commission at 289-302 and the
    // tax at 303-316.
    return em(r02, 205 + 42 * (m - 1), 218 + 42 * (m - 1));
}

TYPED_TEST(Dimob, LocacaoDeclaraOQueFoiPagoNoMesDoPagamento)
{
    auto& b = *this->banco;
    b.imovel(this->imovel(10));
    // Stores a rent paid in full: due amount and paid amount are the same. The fee is stored first
    // through b.comissao(), whose result is passed on as comissao and ties it to this rent; 0
    // stands for a rent without a fee.
    auto pago = [&](const QDate& vencimento, const char* valor, const QDate& pagamento, qint64 comissao = 0) {
        Banco::Aluguel a;
        a.imovel = 10;
        a.vencimento = vencimento;
        a.pagar = reais(valor);
        a.pago = reais(valor);
        a.pagamento = pagamento;
        a.comissao = comissao;
        b.aluguel(a);
    };
    // March: paid on its day, with the agency's fee.
    pago(QDate(2025, 3, 10), "1.500,00", QDate(2025, 3, 10), b.comissao(10, QDate(2025, 3, 10), reais("150,00")));
    // December's rent of the year before, paid late in January: January's.
    pago(QDate(2024, 12, 20), "800,00", QDate(2025, 1, 15), b.comissao(10, QDate(2024, 12, 20), reais("80,00")));
    // June's rent paid in July adds to July's own: both July's.
    pago(QDate(2025, 6, 25), "200,50", QDate(2025, 7, 2));
    // July must add up two payments: 200,50 + 1.000,00 = 1.200,50, written in cents as
    // 00000000120050. June is then expected to be zero, because the month of payment counts and
    // not the due date.
    pago(QDate(2025, 7, 5), "1.000,00", QDate(2025, 7, 5));
    // December's rent paid in January of the next year: not this year's.
    pago(QDate(2025, 12, 10), "9.999,00", QDate(2026, 1, 8), b.comissao(10, QDate(2025, 12, 10), reais("99,00")));
    // May's rent never paid, its fee never received: nothing declared.
    Banco::Aluguel naoPago;
    naoPago.imovel = 10;
    naoPago.vencimento = QDate(2025, 5, 10);
    naoPago.pagar = reais("1.500,00");
    // The fee exists in the table although the rent has no payment. May's commission must still be
    // zero, which shows that a fee is declared through the payment of its rent.
    naoPago.comissao = b.comissao(10, QDate(2025, 5, 10), reais("150,00"));
    b.aluguel(naoPago);
    // August's payment took the property tax with the rent: the rent alone.
    Banco::Aluguel comIptu;
    comIptu.imovel = 10;
    comIptu.vencimento = QDate(2025, 8, 10);
    comIptu.pagar = reais("1.000,00");
    comIptu.iptu = reais("100,00");
    comIptu.cond = reais("300,00"); // not taken by this payment
    // The amount paid is rent plus property tax: 1.000,00 + 100,00. The expected rent is therefore
    // 1.100,00 - 100,00 = 1.000,00; subtracting the 300,00 of cond as well would give 700,00.
    comIptu.pago = reais("1.100,00");
    comIptu.pagamento = QDate(2025, 8, 11);
    comIptu.descricao = QStringLiteral("Aluguel / Iptu: R$ 100,00");
    b.aluguel(comIptu);
    // Another property of another status is not written.
    auto outro = this->imovel(11);
    // The section asks for status 1. Property 11 must also not use up a sequence number, so
    // property 12 is expected as 0000002.
    outro.status = 2;
    b.imovel(outro);
    // A property without rents: zeros, never the values of the one before.
    b.imovel(this->imovel(12));

    Parametros p = parametros();
    p.locacao = secao();
    const Resultado r = gerar(b.db(), p, {});
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(u'\n').toStdString();
    // Five lines: the DIMOB header, R01, two R02 and the T9 trailer. This is an ASSERT because the
    // lines are indexed right after it, and a shorter list would be read out of range.
    ASSERT_EQ(r.linhas.size(), 5);
    EXPECT_TRUE(r.linhas.first().startsWith(QLatin1String("DIMOB")));
    EXPECT_TRUE(r.linhas[1].startsWith(QLatin1String("R01")));
    EXPECT_TRUE(r.linhas.last().startsWith(QLatin1String("T9")));
    const QStringList r02 = doTipo(r.linhas, "R02");
    ASSERT_EQ(r02.size(), 2);
    const QString& l = r02[0];
    EXPECT_EQ(l.size(), 799);
    EXPECT_EQ(em(l, 22, 28), "0000001");
    EXPECT_EQ(em(l, 29, 42), "12345678000190");
    EXPECT_EQ(em(l, 43, 102), QStringLiteral("Dono Ltda").leftJustified(60));
    // An 11-digit personal document is padded with blanks on the right to the 14 positions of the
    // field, not with zeros on the left.
    EXPECT_EQ(em(l, 103, 116), "12345678901   ");
    EXPECT_EQ(em(l, 117, 176), QStringLiteral("Joao Inquilino").leftJustified(60)); // printable ASCII
    EXPECT_EQ(em(l, 177, 182), "77    ");
    EXPECT_EQ(em(l, 183, 190), "10052024");
    // Amounts are 14 digits in cents, padded with zeros on the left: 00000000080000 is 80.000
    // cents, or 800,00.
    struct Mes {
        int mes;
        const char *aluguel, *comissao;
    };
    // January holds the rent due in December 2024, and December is zero because its rent was paid
    // in January 2026. May was never paid and August excludes the property tax. Months 4, 9, 10
    // and 11 are not compared.
    const Mes meses[] = {
        {1, "00000000080000", "00000000008000"},  {2, "00000000000000", "00000000000000"},
        {3, "00000000150000", "00000000015000"},  {5, "00000000000000", "00000000000000"},
        {6, "00000000000000", "00000000000000"},  {7, "00000000120050", "00000000000000"},
        {8, "00000000100000", "00000000000000"},  {12, "00000000000000", "00000000000000"},
    };
    for (const Mes& m : meses) {
        EXPECT_EQ(aluguelDoMes(l, m.mes), QLatin1String(m.aluguel)) << "mês " << m.mes;
        EXPECT_EQ(comissaoDoMes(l, m.mes), QLatin1String(m.comissao)) << "mês " << m.mes;
    }
    EXPECT_EQ(em(l, 303, 316), "00000000000000"); // March's tax withheld
    EXPECT_EQ(em(l, 756, 763), "01001000");
    EXPECT_EQ(em(l, 764, 767), "7107");

    const QString& vazio = r02[1];
    EXPECT_EQ(em(vazio, 22, 28), "0000002");
    // 504 is 12 months of 42 positions, from 191 to 694. Comparing the block in one go also
    // catches a rent, fee or tax carried over from property 10, written just before.
    EXPECT_EQ(em(vazio, 191, 694), QString(504, u'0'));
}

// A rent with a paid amount but no payment date cannot be placed in a month. The test expects the
// record to be written with zeros and the case reported in erros, naming the property and the due
// date so that the user can find it.
TYPED_TEST(Dimob, AluguelPagoSemDataDePagamentoEListado)
{
    auto& b = *this->banco;
    b.imovel(this->imovel(10));
    Banco::Aluguel a;
    a.imovel = 10;
    a.vencimento = QDate(2025, 9, 10);
    a.pagar = reais("500,00");
    a.pago = reais("500,00");
    b.aluguel(a);
    Parametros p = parametros();
    p.locacao = secao();
    const Resultado r = gerar(b.db(), p, {});
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_TRUE(r.erros[0].startsWith(QStringLiteral("Imóvel 10 (locação)"))) << r.erros[0].toStdString();
    EXPECT_TRUE(r.erros[0].contains(QStringLiteral("10/09/2025"))) << r.erros[0].toStdString();
    // value(0) gives an empty string if there is no R02 at all, so the test then fails on the
    // comparison instead of crashing on an index.
    EXPECT_EQ(em(doTipo(r.linhas, "R02").value(0), 191, 694), QString(504, u'0'));
}

TYPED_TEST(Dimob, MunicipiosDeMesmoNomeResolvidosPelaUf)
{
    auto& b = *this->banco;
    // Test codes of the tax authority's table: "Bom Jesus" in two states.
    b.municipio(QStringLiteral("BOM JESUS"), QStringLiteral("8047"), QStringLiteral("SC"));
    b.municipio(QStringLiteral("BOM JESUS"), QStringLiteral("9301"), QStringLiteral("GO"));
    b.municipio(QStringLiteral("CAMPINAS"), QStringLiteral("6291"), QStringLiteral("SP"));
    struct Caso {
        qint64 imovel;
        const char *cidade, *uf, *codigo;
    };
    // The state decides between equal names, in either case ("go" finds GO). Without a state, a
    // name is accepted when it occurs once in the table, as Campinas does, and left at 0000 when
    // it is ambiguous. A state that does not hold the name gives 0000 too, even though other
    // states do.
    const Caso casos[] = {
        {1, "Bom Jesus", "SC", "8047"}, {2, "BOM JESUS", "go", "9301"}, {3, "Bom Jesus", "", "0000"},
        {4, "Bom Jesus", "RS", "0000"}, {5, "Campinas", "", "6291"},    {6, "Campinas", "SP", "6291"},
    };
    for (const Caso& c : casos) {
        auto i = this->imovel(c.imovel, QString::fromUtf8(c.cidade));
        i.uf = QString::fromLatin1(c.uf);
        b.imovel(i);
    }
    QStringList perguntadas;
    Interacao in;
    // Stands in for the dialog that asks the user for a city. It records each question and answers
    // nullopt, meaning that nothing was chosen, so the list of questions shows exactly when the
    // chooser was opened.
    in.escolherCidade = [&](const QString& c) -> std::optional<QString> {
        perguntadas << c;
        return std::nullopt;
    };
    Parametros p = parametros();
    p.locacao = secao();
    const Resultado r = gerar(b.db(), p, in);
    const QStringList r02 = doTipo(r.linhas, "R02");
    ASSERT_EQ(r02.size(), 6);
    // The records come in the order of the property codes, which are 1 to 6 in the table of cases,
    // so r02[k] belongs to casos[k].
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(em(r02[k], 764, 767), QLatin1String(casos[k].codigo)) << casos[k].cidade << "/" << casos[k].uf;
    // Without a state the name is not guessed: listed, the chooser not opened.
    // In a state where the table has no such name: the chooser, then listed.
    EXPECT_EQ(perguntadas, QStringList{QStringLiteral("Bom Jesus")});
    ASSERT_EQ(r.erros.size(), 2) << r.erros.join(u'\n').toStdString();
    EXPECT_TRUE(r.erros[0].startsWith(QStringLiteral("Imóvel 3 (locação): há mais de um município \"Bom Jesus\"")))
        << r.erros[0].toStdString();
    EXPECT_TRUE(r.erros[1].startsWith(QStringLiteral("Imóvel 4 (locação)"))) << r.erros[1].toStdString();
}

// The declarant's municipality is settled by gerar() itself, and failing to settle it refuses the
// whole file. This differs from a property's city, where the record is written with 0000 and the
// problem is listed.
TYPED_TEST(Dimob, MunicipioDoDeclaranteProcuradoAoGerar)
{
    auto& b = *this->banco;
    b.imovel(this->imovel(1));
    Parametros p = parametros();
    p.locacao = secao();
    // The city typed (before the list existed, the code left at zero): looked up now.
    p.declarante.municipio = QStringLiteral("0000");
    p.declarante.cidade = QStringLiteral("São Paulo");
    Resultado r = gerar(b.db(), p, {});
    ASSERT_FALSE(r.recusado) << r.erros.join(u'\n').toStdString();
    EXPECT_EQ(em(r.linhas.value(1), 237, 240), "7107");
    EXPECT_EQ(r.municipioDeclarante, "7107");

    struct Caso {
        const char *cidade, *codigo, *erro;
    };
    // In the first case the code 7107 exists but the typed city does not: a typed name prevails
    // over the code and is not silently replaced by it. In the last one there is no name, and the
    // code is refused because the table does not hold it.
    const Caso recusados[] = {
        {"Atlântida", "7107", "Declarante: a cidade \"Atlântida\""},
        {"", "0000", "Declarante: informe a cidade"},
        {"", "1234", "Declarante: o código de município \"1234\""},
    };
    for (const Caso& c : recusados) {
        Parametros x = p;
        x.declarante.cidade = QString::fromUtf8(c.cidade);
        x.declarante.municipio = QString::fromLatin1(c.codigo);
        r = gerar(b.db(), x, {});
        EXPECT_TRUE(r.recusado) << c.erro;
        EXPECT_TRUE(r.linhas.isEmpty()) << c.erro;
        ASSERT_EQ(r.erros.size(), 1) << c.erro;
        EXPECT_TRUE(r.erros[0].startsWith(QString::fromUtf8(c.erro))) << r.erros[0].toStdString();
    }
}

TYPED_TEST(Dimob, TodoByteDoArquivoEAsciiImprimivel)
{
    auto& b = *this->banco;
    // The name mixes accents with a typographic apostrophe, a dash and curly quotes. Stripping
    // accents alone would leave the last three outside ASCII; they are expected as ', - and ".
    b.pessoa(3, QStringLiteral("123.456.789-09"), QStringLiteral("Conceição D’Ávila – “Filha”"));
    auto i = this->imovel(1);
    i.cliente = 3;
    i.endereco = QStringLiteral("Praça da Sé, nº 5 – 2º andar");
    b.imovel(i);
    Banco::Lote l;
    l.cliente = 3;
    l.endereco = QStringLiteral("Avenida São João, 7ª quadra");
    b.lote(l);
    // The instalment belongs to subdivision 1, block A, lot 1, the place the default lot has.
    // Without a payment in the period the lot would not be written and its address would escape
    // the byte check.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 2, 10), reais("100,00"), reais("100,00"), QDate(2025, 2, 10));
    Parametros p = parametros();
    p.declarante.nome = QStringLiteral("Imobiliária Ação & Cia");
    p.declarante.endereco = QStringLiteral("Rua Álvares Cabral, 1º andar");
    p.locacao = secao();
    p.loteamentos = secao();
    const Resultado r = gerar(b.db(), p, {});
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("dimob.txt"));
    // gravarArquivo() returns an error text, so empty means success. The check reads the written
    // file and not r.linhas, so that the encoding and the line ends are covered as well.
    ASSERT_TRUE(fiscal::gravarArquivo(arquivo, r.linhas).isEmpty());
    QFile f(arquivo);
    // Opened without the text flag: on Windows that flag would turn CR LF into LF on reading and
    // hide the line ends checked below.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        // Plain char may be signed. As unsigned, a byte above 127 is reported with its real value
        // instead of a negative number.
        const auto c = static_cast<unsigned char>(bytes[k]);
        // CR and LF are accepted only as a pair: a CR must be followed by LF and an LF preceded by
        // CR. A line break that slipped in from a text field as a lone LF would be reported.
        const bool fimDeLinha = (c == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') ||
                                (c == '\n' && k > 0 && bytes[k - 1] == '\r');
        EXPECT_TRUE((c >= 0x20 && c <= 0x7E) || fimDeLinha) << "byte " << int(c) << " na posição " << k;
    }
    const QString r02 = doTipo(r.linhas, "R02").value(0);
    // Each replacement is one character for one, so the name still fills its 60 positions and the
    // fields after it do not shift.
    EXPECT_EQ(em(r02, 117, 176), QStringLiteral("Conceicao D'Avila - \"Filha\"").leftJustified(60));
    EXPECT_EQ(em(r02, 696, 755), QStringLiteral("Praca da Se, no 5 - 2o andar").leftJustified(60));
    EXPECT_EQ(em(r.linhas.value(1), 44, 103), QStringLiteral("Imobiliaria Acao & Cia").leftJustified(60));
}

TYPED_TEST(Dimob, PessoaAusenteDeixaDocumentoENomeEmBranco)
{
    auto& b = *this->banco;
    auto i = this->imovel(10);
    // No person 99 is stored. The record must still be written, with the 14 positions of the
    // document and the 60 of the name blank (103 to 176, 74 in all), and the owner's fields must
    // not be affected.
    i.cliente = 99;
    b.imovel(i);
    Parametros p = parametros();
    p.locacao = secao();
    const Resultado r = gerar(b.db(), p, {});
    const QStringList r02 = doTipo(r.linhas, "R02");
    ASSERT_EQ(r02.size(), 1);
    EXPECT_EQ(em(r02[0], 103, 176), QString(74, u' '));
    EXPECT_EQ(em(r02[0], 29, 42), "12345678000190");
}

// Case, accents and the apostrophe must not matter to the look-up. The chooser counts its calls,
// because a city that is in the table must be found without asking the user.
TYPED_TEST(Dimob, CidadeProcuradaSemCaixaNemAcentosEComApostrofo)
{
    auto& b = *this->banco;
    b.imovel(this->imovel(1, QStringLiteral("São Paulo")));
    b.imovel(this->imovel(2, QStringLiteral("SÃO PAULO")));
    b.imovel(this->imovel(3, QStringLiteral("Santa Bárbara d'Oeste")));
    int perguntas = 0;
    Interacao in;
    in.escolherCidade = [&](const QString&) -> std::optional<QString> {
        ++perguntas;
        return std::nullopt;
    };
    Parametros p = parametros();
    p.locacao = secao();
    const Resultado r = gerar(b.db(), p, in);
    EXPECT_EQ(perguntas, 0);
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(u'\n').toStdString();
    const QStringList r02 = doTipo(r.linhas, "R02");
    ASSERT_EQ(r02.size(), 3);
    EXPECT_EQ(em(r02[0], 764, 767), "7107");
    EXPECT_EQ(em(r02[1], 764, 767), "7107");
    EXPECT_EQ(em(r02[2], 764, 767), "7003");
}

// The answer for a city is remembered without regard to case: "Campinas" and "CAMPINAS" lead to
// one question and both get 6291. A refusal and an answer that is not a numeric code ("ab") both
// end in the list of errors, one entry per property.
TYPED_TEST(Dimob, CidadeDesconhecidaPerguntaUmaVezEOQueNaoSeAchaEListado)
{
    auto& b = *this->banco;
    b.imovel(this->imovel(1, QStringLiteral("Campinas")));
    b.imovel(this->imovel(2, QStringLiteral("CAMPINAS")));
    b.imovel(this->imovel(3, QStringLiteral("Atlântida")));
    b.imovel(this->imovel(4, QStringLiteral("Letras")));
    QStringList perguntadas;
    Interacao in;
    in.escolherCidade = [&](const QString& c) -> std::optional<QString> {
        perguntadas << c;
        if (c == QLatin1String("Campinas"))
            return QStringLiteral("6291");
        if (c == QLatin1String("Letras"))
            return QStringLiteral("ab");
        return std::nullopt;
    };
    Parametros p = parametros();
    p.locacao = secao();
    const Resultado r = gerar(b.db(), p, in);
    // The order matters too: questions come up as the properties are processed, by code.
    EXPECT_EQ(perguntadas, (QStringList{"Campinas", QStringLiteral("Atlântida"), "Letras"}));
    const QStringList r02 = doTipo(r.linhas, "R02");
    ASSERT_EQ(r02.size(), 4); // nothing left out
    EXPECT_EQ(em(r02[0], 764, 767), "6291");
    EXPECT_EQ(em(r02[1], 764, 767), "6291");
    EXPECT_EQ(em(r02[2], 764, 767), "0000");
    ASSERT_EQ(r.erros.size(), 2);
    EXPECT_TRUE(r.erros[0].startsWith(QStringLiteral("Imóvel 3 (locação)"))) << r.erros[0].toStdString();
    EXPECT_TRUE(r.erros[0].contains(QStringLiteral("Atlântida")));
    EXPECT_TRUE(r.erros[1].startsWith(QStringLiteral("Imóvel 4 (locação)"))) << r.erros[1].toStdString();
}

TYPED_TEST(Dimob, SemTabelaDeMunicipiosNaoHaArquivo)
{
    auto& b = *this->banco;
    b.db().executar(QStringLiteral("DELETE FROM municipios"));
    b.imovel(this->imovel(1));
    // Every section needs it: the declarant's own code (R01, R03) comes from it.
    Parametros p = parametros();
    p.locacao = secao();
    Parametros lotes = parametros();
    lotes.loteamentos = secao();
    // One run with rents and one with lots. Both carry the code 7107 for the declarant, yet an
    // empty table must stop them with impedimento set and no lines.
    for (const Parametros& x : {p, lotes}) {
        const Resultado r = gerar(b.db(), x, {});
        EXPECT_EQ(r.impedimento, kSemMunicipios);
        EXPECT_TRUE(r.linhas.isEmpty());
    }
}

TYPED_TEST(Dimob, LotesDeclaramOPagoNoPeriodoEmSequencia)
{
    auto& b = *this->banco;
    Banco::Lote a;
    a.quadra = QStringLiteral("A");
    a.lote = 1;
    a.cliente = 2;
    a.valor = reais("40.000,00");
    a.endereco = QStringLiteral("Rua 1º: lote 1");
    b.lote(a);
    // The lots are copies of lot 1 that differ in one respect each, so what happens to a record
    // can be put down to that one field or to its instalments.
    Banco::Lote semParcelas = a;
    semParcelas.lote = 2;
    b.lote(semParcelas);
    Banco::Lote semComprador = a;
    semComprador.lote = 3;
    semComprador.cliente = 55;
    b.lote(semComprador);
    Banco::Lote outroStatus = a;
    outroStatus.lote = 4;
    outroStatus.status = 3;
    b.lote(outroStatus);
    // Lot 1: one instalment due in the year and never paid (not declared),
    // one paid on time, one of the year before paid late in this one, one of
    // the next year.
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 2, 10), reais("1.000,00"));
    // The block is given as "a" while the lot is stored under "A"; the instalment must still be
    // joined to it. With the one paid on 20 January it makes 2.000,00, the 00000000200000 expected
    // in the record.
    b.parcela(1, QStringLiteral("a"), 1, QDate(2025, 3, 10), reais("1.000,00"), reais("1.000,00"), QDate(2025, 3, 9));
    b.parcela(1, QStringLiteral("A"), 1, QDate(2024, 12, 10), reais("1.000,00"), reais("1.000,00"), QDate(2025, 1, 20));
    b.parcela(1, QStringLiteral("A"), 1, QDate(2026, 3, 10), reais("1.000,00"));
    // Lot 2: paid the year before: nothing this year.
    b.parcela(1, QStringLiteral("A"), 2, QDate(2024, 3, 10), reais("500,00"), reais("500,00"), QDate(2024, 3, 10));
    // Lots 3 and 4 have the same payment. Lot 3 is declared in spite of its unknown buyer, and lot
    // 4 is held back by its status alone.
    b.parcela(1, QStringLiteral("A"), 3, QDate(2025, 8, 10), reais("300,00"), reais("300,00"), QDate(2025, 8, 10));
    b.parcela(1, QStringLiteral("A"), 4, QDate(2025, 8, 10), reais("300,00"), reais("300,00"), QDate(2025, 8, 10));

    Parametros p = parametros();
    p.loteamentos = secao();
    const Resultado r = gerar(b.db(), p, {});
    const QStringList r03 = doTipo(r.linhas, "R03");
    ASSERT_EQ(r03.size(), 2);
    EXPECT_EQ(em(r03[0], 22, 28), "0000001");
    EXPECT_EQ(em(r03[0], 29, 42), "12345678901   ");
    // This lot has neither a sale contract nor a first due date, so the contract date falls back
    // to the start of the section, 1 January 2025.
    EXPECT_EQ(em(r03[0], 109, 116), "01012025");
    EXPECT_EQ(em(r03[0], 117, 130), "00000004000000");
    EXPECT_EQ(em(r03[0], 131, 144), "00000000200000"); // paid in the year
    // In this address both the ordinal sign and the colon are dropped, whereas the address in R02
    // writes the ordinal sign as "o". The two records do not treat the text alike.
    EXPECT_EQ(em(r03[0], 146, 205), QStringLiteral("Rua 1 lote 1").leftJustified(60));
    EXPECT_EQ(em(r03[0], 238, 239), "SP");
    // The lot without payments in the period took no number; the next one is 2.
    EXPECT_EQ(em(r03[1], 22, 28), "0000002");
    EXPECT_EQ(em(r03[1], 29, 102), QString(74, u' '));
    EXPECT_EQ(em(r03[1], 131, 144), "00000000030000");
    // Lot 4, of another status, paid in the period: left out, and said so.
    EXPECT_EQ(r.lotesForaDoStatus, 1);
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_TRUE(r.erros[0].startsWith(QStringLiteral("Loteamentos: 1 lote(s) com parcelas pagas no período não foram "
                                                     "declarados porque o status escolhido é ")))
        << r.erros[0].toStdString();
    EXPECT_TRUE(r.erros[0].contains(QStringLiteral(": 1 com o status "))) << r.erros[0].toStdString();

    // Its status chosen: lot 4 declared; the two of status 1 paid in the
    // period said left out, and a lot of no status with a payment too.
    b.db().executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                    {1.0, QStringLiteral("B"), 1.0, 2.0});
    // The lot inserted above names no status. This payment is what brings it into the count, since
    // a lot with nothing paid in the period is not reported.
    b.parcela(1, QStringLiteral("B"), 1, QDate(2025, 9, 10), reais("100,00"), reais("100,00"), QDate(2025, 9, 10));
    Parametros outro = p;
    outro.loteamentos.status = 3;
    const Resultado r4 = gerar(b.db(), outro, {});
    EXPECT_EQ(doTipo(r4.linhas, "R03").size(), 1);
    // Lots 1 and 3 of status 1 plus lot B-1 without a status. Lot 2 also has status 1 but was paid
    // in 2024, so it does not count.
    EXPECT_EQ(r4.lotesForaDoStatus, 3);
    ASSERT_EQ(r4.erros.size(), 1);
    EXPECT_TRUE(r4.erros[0].contains(QStringLiteral(": 2 com o status "))) << r4.erros[0].toStdString();
    EXPECT_TRUE(r4.erros[0].contains(QStringLiteral("; 1 sem status."))) << r4.erros[0].toStdString();

    // Only one subdivision: nothing declared, nothing of it left out.
    p.loteamentos.loteamento = 2;
    // p still has status 1, because the change to 3 was made on a copy. The lots stored are in
    // subdivision 1, so with the filter at 2 neither the records nor the count of lots left out
    // may include them.
    const Resultado r2 = gerar(b.db(), p, {});
    EXPECT_TRUE(doTipo(r2.linhas, "R03").isEmpty());
    EXPECT_EQ(r2.lotesForaDoStatus, 0);
    EXPECT_TRUE(r2.erros.isEmpty());
}

// R03 says where the lot lies and how it was sold: the lot's postal code,
// its subdivision's municipality and state (typed "sp", written "SP"), the
// number and date of the sale contract made out to its buyer. What the
// register does not hold keeps the declarant's place, the lot's first due
// date (else the section's start) and a blank number.
TYPED_TEST(Dimob, LoteDeclaradoOndeFicaEComoFoiVendido)
{
    auto& b = *this->banco;
    b.loteamento(1, QStringLiteral("Jardim das Flores"), QStringLiteral("Santa Bárbara d'Oeste"), QStringLiteral("sp"));
    b.loteamento(2, QStringLiteral("Recanto sem cidade"));
    Banco::Lote vendido;
    vendido.quadra = QStringLiteral("B");
    vendido.lote = 7;
    vendido.cliente = 2;
    vendido.valor = reais("60.000,00");
    vendido.endereco = QStringLiteral("Rua das Flores, 70");
    vendido.cep = QStringLiteral("13450-000");
    // A first due date that differs from the contract's date: the record must show 15032023 and
    // not 10042023, so the contract comes first.
    vendido.inicio = QDate(2023, 4, 10);
    b.lote(vendido);
    // Its sale contract (the lot's number typed as text), and an older one of
    // an earlier buyer.
    b.contratoLote(345, 1, QStringLiteral("b"), QStringLiteral("7"), 2, QDate(2023, 3, 15));
    // Same lot, but made out to person 1 while the lot's client is 2. It must not be used, or the
    // record would show contract 12 and its date.
    b.contratoLote(12, 1, QStringLiteral("B"), QStringLiteral("7"), 1, QDate(2020, 1, 5));
    // A lot whose register holds no place: subdivision without a city, no postal code.
    Banco::Lote semLugar = vendido;
    // Still block B, lot 7, but in another subdivision. Contract 345 belongs to subdivision 1, so
    // a match on block and lot alone would wrongly give this lot its number; the field is expected
    // blank.
    semLugar.loteamento = 2;
    semLugar.cep.clear();
    semLugar.inicio = QDate(2022, 6, 1);
    b.lote(semLugar);
    // A lot resold: only the earlier buyer's contract, no first due date.
    Banco::Lote revendido = vendido;
    revendido.lote = 8;
    // With no first due date and a contract of another buyer, the last fallback applies: 01012025,
    // the start of the section. The place still comes from the lot's own postal code and
    // subdivision.
    revendido.inicio = QDate();
    b.lote(revendido);
    b.contratoLote(13, 1, QStringLiteral("B"), QStringLiteral("8"), 1, QDate(2019, 2, 1));
    // Each of the three lots gets a payment in 2025, without which it would have no R03 at all.
    for (const auto& [loteamento, lote] : {std::pair{1.0, 7.0}, std::pair{2.0, 7.0}, std::pair{1.0, 8.0}})
        b.parcela(loteamento, QStringLiteral("B"), lote, QDate(2025, 5, 10), reais("1.000,00"), reais("1.000,00"),
                  QDate(2025, 5, 10));

    Parametros p = parametros();
    p.declarante.uf = QStringLiteral("sp");
    p.loteamentos = secao();
    const Resultado r = gerar(b.db(), p, {});
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(u'|').toStdString();
    EXPECT_EQ(em(doTipo(r.linhas, "R01").value(0), 235, 236), "SP");
    const QStringList r03 = doTipo(r.linhas, "R03");
    ASSERT_EQ(r03.size(), 3);
    // Lots in block and lot order: B-7 of subdivision 1, B-7 of 2, B-8 of 1.
    const QString& v = r03[0];
    EXPECT_EQ(em(v, 103, 108), "345   ");
    EXPECT_EQ(em(v, 109, 116), "15032023");
    EXPECT_EQ(em(v, 206, 213), "13450000");
    EXPECT_EQ(em(v, 214, 217), "7003");
    EXPECT_EQ(em(v, 238, 239), "SP");

    const QString& s = r03[1];
    EXPECT_EQ(em(s, 103, 108), "      ");
    EXPECT_EQ(em(s, 109, 116), "01062022");
    EXPECT_EQ(em(s, 206, 213), "01001000");
    EXPECT_EQ(em(s, 214, 217), "7107");
    EXPECT_EQ(em(s, 238, 239), "SP");

    const QString& rv = r03[2];
    EXPECT_EQ(em(rv, 103, 108), "      ");
    EXPECT_EQ(em(rv, 109, 116), "01012025");
    EXPECT_EQ(em(rv, 206, 213), "13450000");
    EXPECT_EQ(em(rv, 214, 217), "7003");
}

// The states of R02 and R04 as the tax authority's codes: upper case,
// whatever case the property register holds.
TYPED_TEST(Dimob, EstadoDoImovelEmMaiusculas)
{
    auto& b = *this->banco;
    b.municipio(QStringLiteral("PORTO ALEGRE"), QStringLiteral("8801"), QStringLiteral("RS"));
    auto locado = this->imovel(30, QStringLiteral("Porto Alegre"));
    locado.uf = QStringLiteral("rs");
    b.imovel(locado);
    // A copy of the rented property, given its own code, the status of the sales section and a
    // change date in the period. Each of the two thus lands in one section and yields one record.
    auto vendido = locado;
    vendido.codigo = 31;
    vendido.status = 5;
    vendido.alterado = QDate(2025, 4, 1);
    vendido.uf = QStringLiteral("Rs");
    b.imovel(vendido);
    Parametros p = parametros();
    p.locacao = secao();
    p.vendas = secao(5);
    Interacao i;
    // A commission of zero is an answer. It must not be confused with nullopt, which abandons the
    // export.
    i.comissao = [](qint64) { return std::optional<Currency>(Currency()); };
    const Resultado r = gerar(b.db(), p, i);
    ASSERT_EQ(doTipo(r.linhas, "R02").size(), 1);
    ASSERT_EQ(doTipo(r.linhas, "R04").size(), 1);
    // The municipality is found although the property says "rs" and the table "RS", so the state
    // is compared without regard to case as well as written in upper case.
    EXPECT_EQ(em(doTipo(r.linhas, "R02")[0], 764, 767), "8801");
    EXPECT_EQ(em(doTipo(r.linhas, "R02")[0], 788, 789), "RS");
    EXPECT_EQ(em(doTipo(r.linhas, "R04")[0], 312, 313), "RS");
}

TYPED_TEST(Dimob, VendasPedemAComissaoDeCadaImovel)
{
    auto& b = *this->banco;
    auto v1 = this->imovel(20);
    v1.status = 5;
    // For a sale, alterado plays the part of the sale date: it decides whether the property falls
    // in the period and is written to the record as 01042025.
    v1.alterado = QDate(2025, 4, 1);
    v1.valorVenda = reais("250.000,00");
    v1.contrato = QStringLiteral("3-4");
    b.imovel(v1);
    auto v2 = v1;
    v2.codigo = 21;
    v2.alterado = QDate(2024, 4, 1); // outside the period
    b.imovel(v2);
    QList<qint64> perguntados;
    Interacao in;
    // Stands in for the question put to the clerk. Recording the codes shows that property 21,
    // outside the period, is left out before the question and not after it.
    in.comissao = [&](qint64 imovel) -> std::optional<Currency> {
        perguntados << imovel;
        return lerComissao(QStringLiteral("1500"));
    };
    Parametros p = parametros();
    p.vendas = secao(5);
    const Resultado r = gerar(b.db(), p, in);
    EXPECT_EQ(perguntados, QList<qint64>{20});
    const QStringList r04 = doTipo(r.linhas, "R04");
    ASSERT_EQ(r04.size(), 1);
    // The buyer (the property's client) first, then the seller (its owner).
    EXPECT_EQ(em(r04[0], 22, 28), "0000001");
    EXPECT_EQ(em(r04[0], 29, 42), "12345678901   ");
    EXPECT_EQ(em(r04[0], 43, 102), QStringLiteral("Joao Inquilino").leftJustified(60));
    EXPECT_EQ(em(r04[0], 103, 116), "12345678000190");
    EXPECT_EQ(em(r04[0], 117, 176), QStringLiteral("Dono Ltda").leftJustified(60));
    // The contract number is alphanumeric: as stored, blanks on the right.
    EXPECT_EQ(em(r04[0], 177, 182), "3-4   ");
    EXPECT_EQ(em(r04[0], 183, 190), "01042025");
    EXPECT_EQ(em(r04[0], 191, 204), "00000025000000");
    // The typed "1500" is read as 1.500,00 and written as 150.000 cents.
    EXPECT_EQ(em(r04[0], 205, 218), "00000000150000");
    EXPECT_EQ(em(r04[0], 288, 291), "7107");

    // Abandoning at the commission writes nothing.
    in.comissao = [](qint64) -> std::optional<Currency> { return std::nullopt; };
    // The same parameters gave a full file above, so the empty result comes from the clerk's
    // nullopt alone. Lines already built by then must not be handed out as a partial file.
    const Resultado c = gerar(b.db(), p, in);
    EXPECT_TRUE(c.cancelado);
    EXPECT_TRUE(c.linhas.isEmpty());
}

TYPED_TEST(Dimob, ArquivoCompletoComTodasAsSecoes)
{
    auto& b = *this->banco;
    b.imovel(this->imovel(1));
    auto venda = this->imovel(2);
    venda.status = 5;
    venda.alterado = QDate(2025, 9, 9);
    b.imovel(venda);
    Banco::Lote l;
    l.cliente = 1;
    b.lote(l);
    b.parcela(1, QStringLiteral("A"), 1, QDate(2025, 2, 10), reais("100,00"), reais("100,00"), QDate(2025, 2, 11));
    Parametros p = parametros();
    p.locacao = secao();
    p.loteamentos = secao();
    p.vendas = secao(5);
    Interacao in;
    in.comissao = [](qint64) { return std::optional<Currency>(Currency::fromReais(10)); };
    const Resultado r = gerar(b.db(), p, in);
    QStringList tipos;
    for (const QString& linha : r.linhas)
        tipos << linha.left(3).trimmed();
    // left(3) cuts the header DIMOB to DIM, and trimmed() removes the blank after T9. The list
    // fixes the order of the sections: rents, lots, sales, between R01 and the trailer.
    EXPECT_EQ(tipos, (QStringList{"DIM", "R01", "R02", "R03", "R04", "T9"}));

    QTemporaryDir pasta;
    const QString arquivo = fiscal::comExtensaoTxt(pasta.filePath(QStringLiteral("dimob")));
    ASSERT_TRUE(fiscal::gravarArquivo(arquivo, r.linhas).isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting at LF leaves the CR on each line, which the loop uses to check the line ends.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 7); // six lines and the empty rest after the last CR LF
    // Record lengths without the line end, in the order of the types above. One byte is one
    // position because the text is ASCII, so a field of the wrong width shows up here; the CR is
    // taken off by size() - 1.
    const int tamanhos[] = {374, 270, 799, 249, 323, 102};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(linhas[i].endsWith('\r'));
        EXPECT_EQ(linhas[i].size() - 1, tamanhos[i]) << i;
    }
}

TEST(DimobEntradas, MensagensDeValidacao)
{
    Parametros p = parametros();
    p.locacao = secao();
    // The unchanged parameters must pass. Each case below then breaks a single input, so its
    // message can only come from that change.
    EXPECT_TRUE(validar(p).isEmpty());
    struct Caso {
        std::function<void(Parametros&)> mudar;
        const char* inicio;
    };
    // The date 1 January 2026 is refused because it lies after the section's end, 31 December
    // 2025. Unmarking the rents leaves no section to export, since it is the only one set up here.
    const Caso casos[] = {
        {[](Parametros& x) { x.declarante.ano = QStringLiteral("25"); }, "Informe o ano"},
        {[](Parametros& x) { x.declarante.cnpj = QStringLiteral("123"); }, "Informe o CNPJ"},
        {[](Parametros& x) { x.declarante.retificadora = true; }, "Informe o número do recibo"},
        {[](Parametros& x) { x.locacao.de = QDate(); }, "Informe as datas"},
        {[](Parametros& x) { x.locacao.de = QDate(2026, 1, 1); }, "A data \"De\" do grupo \"Locação\""},
        {[](Parametros& x) { x.locacao.status.reset(); }, "Escolha o status do grupo \"Locação\""},
        {[](Parametros& x) { x.locacao.exportar = false; }, "Marque ao menos um grupo"},
    };
    for (const Caso& c : casos) {
        Parametros x = p;
        c.mudar(x);
        EXPECT_TRUE(validar(x).startsWith(QString::fromUtf8(c.inicio))) << validar(x).toStdString();
    }
}

// A dot groups thousands and a comma starts the decimals, with "12,5" meaning 12,50. An empty text
// is a valid zero, while words and negative amounts give no value, which lets the caller tell a
// mistake from a commission of nothing.
TEST(DimobEntradas, ComissaoLidaComoDinheiro)
{
    EXPECT_EQ(lerComissao(QStringLiteral("1500")), Currency::fromReais(1500));
    EXPECT_EQ(lerComissao(QStringLiteral("1.500,00")), Currency::fromReais(1500));
    EXPECT_EQ(lerComissao(QStringLiteral("12,5")), Currency::fromCentavos(1250));
    EXPECT_EQ(lerComissao(QString()), Currency());
    EXPECT_FALSE(lerComissao(QStringLiteral("mil")).has_value());
    EXPECT_FALSE(lerComissao(QStringLiteral("-5")).has_value());
}

} // namespace
