// The property register's save, delete, search and prints on both backends.
#include "modelo/dm.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"
#include "rentals/imoveis/imoveis_regras.h"
#include "rentals/imoveis/imoveis_relatorios.h"
#include "rentals/imoveis/imoveis_sql.h"
#include "rentals/pessoas/clientes_relatorios.h"
#include "tests/support/apoio_pdf.h"
#include "tests/rentals/cadastros/cadastros_teste.h"

#include <QtCore/QTemporaryDir>

using namespace cadteste;
using imoveis::ResultadoSalvar;

namespace {
// A fixed day stands in for today, so the stamped dates can be compared exactly and no result
// depends on when the suite runs.
const QDate kHoje(2025, 6, 30);
}

// Instantiated once for each type in Backends, so a test written once runs against each of them.
// Because the base class depends on B, inherited members have to be reached through "this->";
// without it the compiler does not look for them in the base.
template <typename B>
class ImoveisRegras : public CadastrosTeste<B> {
public:
    // Returns the data module's own table, not a copy: its current record and its edit or insert
    // state carry over from one call to the next within a test.
    db::Table& ti() { return *this->dm->TblImoveis; }
    // Builds options that pass the key field check, so a test spoils just the one thing it is
    // about. The texts are given by position: type, category, modality, status, broker. Status is
    // a parameter because "Vendido" brings up the commission question.
    imoveis::OpcoesSalvar opcoes(const QString& status = QStringLiteral("Disponível"))
    {
        imoveis::OpcoesSalvar o;
        o.textos = {QStringLiteral("Residencial"), QStringLiteral("Apartamento"), QStringLiteral("Aluguel"), status,
                    QStringLiteral("Bia Corretora")};
        o.hoje = kHoje;
        return o;
    }
    // Leaves the table in insert with the values typed but not posted, as a clerk would before
    // pressing save; the test then calls salvar. A failed append ends only this helper, since a
    // fatal assertion returns from the function it is in, not from the calling test.
    void novo(const QVariantMap& v)
    {
        ASSERT_TRUE(ti().append());
        // A QVariantMap runs in key order, not in the order the test wrote it, so no test can
        // count on which field is set first.
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            ti().campo(it.key()).setValue(it.value());
    }
    // Runs the search on a query of its own and returns just the codes, in result order. Comparing
    // with a list therefore checks the filter and the sorting together.
    QList<int> pesquisar(const imoveis::CriteriosPesquisa& c, imoveis::Ordem o = imoveis::Ordem::Codigo)
    {
        db::Query q(this->banco());
        imoveis::pesquisar(q, c, o);
        return imoveis::codigosDoResultado(q);
    }
    // Prints a real PDF and reads its text back, with the pages joined by a form feed. Each call
    // writes the same saida.pdf, so the file on disk is always the last report printed; a check on
    // the file itself has to come before the next call.
    QString pdf(relatorio::Relatorio& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("saida.pdf"));
        QString erro;
        EXPECT_TRUE(r.gerarPdf(caminho, &erro)) << erro.toStdString();
        return apoio::compactar(apoio::paginasPdf(caminho).join(QLatin1Char('\f')));
    }
    // One folder per test, as gtest builds a new fixture for each; Qt deletes it with the fixture.
    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(ImoveisRegras, Backends, NomesBackends);

TYPED_TEST(ImoveisRegras, NovoImovelTomaCodigoECarimbaDatas)
{
    // No answer is scripted because neither save may ask anything; the empty log at the end
    // confirms it.
    nivotest::Roteiro r;
    this->novo({{QStringLiteral("Endereco"), QStringLiteral("Rua A")}, {QStringLiteral("Valor"), 1000}});
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, this->opcoes()), ResultadoSalvar::Salvo);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT codigo FROM imoveis")).toInt(), 1);
    EXPECT_EQ(this->ti().campo(campos::Imoveis::Cadastro).asDate(), kHoje);
    EXPECT_EQ(this->ti().campo(campos::Imoveis::Alterado).asDate(), kHoje);
    // Puts code 7 in by hand and leaves 2 to 6 unused. The next new record must get 8, one above
    // the highest code, and not fill the gap or repeat the count of rows.
    this->imovel(7);
    this->novo({{QStringLiteral("Endereco"), QStringLiteral("Rua B")}, {QStringLiteral("Valor"), 1000}});
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, this->opcoes()), ResultadoSalvar::Salvo);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT codigo FROM imoveis WHERE endereco = 'Rua B'")).toInt(), 8);
    EXPECT_TRUE(r.registro().isEmpty());
}

TYPED_TEST(ImoveisRegras, MesmoEnderecoDonoEBairroPergunta)
{
    this->pessoa(1, QStringLiteral("Dono"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Endereco"), QStringLiteral("Rua A")}});
    // Matches the stored property on owner, address and district. The district was not given to
    // the helper above, so this relies on its default being "Centro"; the rent may differ without
    // preventing the question.
    const QVariantMap igual{{QStringLiteral("Proprietario"), 1},
                            {QStringLiteral("Endereco"), QStringLiteral("Rua A")},
                            {QStringLiteral("Bairro"), QStringLiteral("Centro")},
                            {QStringLiteral("Valor"), 500}};
    {
        // The first script lives in its own block, so its "no" is gone before the second script
        // with the "yes" begins.
        nivotest::Roteiro r;
        r.nao(imoveis::PerguntaDuplicado);
        this->novo(igual);
        EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, this->opcoes()), ResultadoSalvar::Desistiu);
        EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
        // The declined save posted nothing, so the typed record is dropped here; otherwise the
        // next append would start with it still pending.
        this->ti().cancel();
    }
    nivotest::Roteiro r;
    r.sim(imoveis::PerguntaDuplicado);
    this->novo(igual);
    // Answering yes lets the duplicate in: the question is a warning, not a ban, and the register
    // then holds both rows.
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, this->opcoes()), ResultadoSalvar::Salvo);
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 2);
}

TYPED_TEST(ImoveisRegras, CamposChaveVaziosRecusamENadaGravam)
{
    nivotest::Roteiro r;
    this->novo({{QStringLiteral("Endereco"), QStringLiteral("Rua A")}, {QStringLiteral("Valor"), 1000}});
    // Starts from complete options and clears the broker alone, so the brackets in the message
    // must hold exactly one name.
    auto o = this->opcoes();
    o.textos.corretor.clear();
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, o), ResultadoSalvar::Recusado);
    // Only the missing one is named; the broker list has an entry, so no hint where to create one.
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Nem todos os campos chave foram preenchidos [Corretor]\n\n"
                                                        "O imóvel não foi gravado: preencha esses campos e salve "
                                                        "novamente.")});
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 0);
    // The record stays as typed, in insert, for the clerk to complete.
    EXPECT_EQ(this->ti().state(), db::Estado::Insercao);
    EXPECT_EQ(this->ti().campo(campos::Imoveis::Endereco).asString(), QStringLiteral("Rua A"));
    // The code is still null after the refusal, so an attempt that fails uses up no number.
    EXPECT_TRUE(this->ti().campo(campos::Imoveis::Codigo).isNull());
    // Completed, the same record is saved once, without the duplicate question.
    r.limparRegistro();
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, this->opcoes()), ResultadoSalvar::Salvo);
    EXPECT_TRUE(r.registro().isEmpty());
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
}

TYPED_TEST(ImoveisRegras, ListasVaziasDosCamposChave)
{
    this->banco().executar(QStringLiteral("DELETE FROM classificacao"));
    this->banco().executar(QStringLiteral("DELETE FROM corretores"));
    const QStringList faltando{QStringLiteral("Status"), QStringLiteral("Tipo"), QStringLiteral("Categoria"),
                               QStringLiteral("Corretor")};
    // Four names are asked and two come back, in the order asked. Emptying the two tables leaves
    // Tipo and Corretor without entries, while Status and Categoria still have some to offer.
    EXPECT_EQ(imoveis::listasVaziasDe(this->banco(), faltando),
              (QStringList{QStringLiteral("Tipo"), QStringLiteral("Corretor")}));
    EXPECT_TRUE(imoveis::listasVaziasDe(this->banco(), {QStringLiteral("Status")}).isEmpty());
}

TYPED_TEST(ImoveisRegras, VendidoLancaAComissao)
{
    nivotest::Roteiro r;
    r.sim(imoveis::PerguntaComissao);
    this->novo({{QStringLiteral("Endereco"), QStringLiteral("Rua A")}, {QStringLiteral("Valor_venda"), 200000}});
    auto o = this->opcoes(QStringLiteral("Vendido"));
    // The commission is a percentage of the sale value, not of the rent: 200000 x 6 / 100 = 12000.
    o.percentualComissao = 6;
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, o), ResultadoSalvar::Salvo);
    EXPECT_EQ(this->contar(QStringLiteral("Comissao")), 1);
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT valor FROM comissao")).toDouble(), 12000.0);
    // The property is new, so its code is given during this same save; the commission row must
    // already carry it.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT imovel FROM comissao")).toInt(), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT corretor FROM comissao")).toString(), QStringLiteral("Bia Corretora"));
    // Declined, nothing is added.
    ASSERT_TRUE(this->ti().edit());
    // The record is still "Vendido", so saving it again asks again. A "no" here refuses only the
    // commission: the save itself still returns Salvo and the count stays at 1.
    r.nao(imoveis::PerguntaComissao);
    EXPECT_EQ(imoveis::salvar(this->ti(), *this->dm->TblComissao, o), ResultadoSalvar::Salvo);
    EXPECT_EQ(this->contar(QStringLiteral("Comissao")), 1);
}

TYPED_TEST(ImoveisRegras, ExclusaoRecusadaComAsContagens)
{
    this->imovel(1);
    db::Database& b = this->banco();
    // Two rentals and one commission, but no financing: the refusal has to count each kind on its
    // own and leave out a kind that has no rows.
    b.executar(QStringLiteral("INSERT INTO alugueis (imovel) VALUES (1)"));
    b.executar(QStringLiteral("INSERT INTO alugueis (imovel) VALUES (1)"));
    b.executar(QStringLiteral("INSERT INTO comissao (imovel) VALUES (1)"));
    // excluir takes no code and works on the table's current record, so the cursor must be placed
    // first.
    ASSERT_TRUE(this->ti().locate(QStringLiteral("Codigo"), 1));
    nivotest::Roteiro r;
    r.ok(QStringLiteral("Posso excluir este registro?"));
    EXPECT_EQ(imoveis::excluir(this->ti()), imoveis::ResultadoExcluir::Recusado);
    // All the counts come in a single message, not one message per table.
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().contains(QStringLiteral("2 aluguel(is)")));
    EXPECT_TRUE(r.mensagens().first().contains(QStringLiteral("1 comissão(ões)")));
    EXPECT_FALSE(r.mensagens().first().contains(QStringLiteral("financiamento")));
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
}

TYPED_TEST(ImoveisRegras, ExclusaoLevaFotosVideosEVisitas)
{
    this->imovel(1);
    // A second property with a visit of its own, to show that the delete takes only the rows tied
    // to the deleted code.
    this->imovel(2);
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO fotos (imovel, caminho) VALUES (1, '/tmp/x.jpg')"));
    b.executar(QStringLiteral("INSERT INTO videos (imovel, caminho) VALUES (1, '/tmp/x.avi')"));
    b.executar(QStringLiteral("INSERT INTO visita (imovel) VALUES (1)"));
    b.executar(QStringLiteral("INSERT INTO visita (imovel) VALUES (2)"));
    ASSERT_TRUE(this->ti().locate(QStringLiteral("Codigo"), 1));
    nivotest::Roteiro r;
    r.ok();
    EXPECT_EQ(imoveis::excluir(this->ti()), imoveis::ResultadoExcluir::Excluido);
    EXPECT_EQ(this->contar(QStringLiteral("Imoveis")), 1);
    EXPECT_EQ(this->contar(QStringLiteral("Fotos")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("Videos")), 0);
    // Two visits went in, one for each property; the one left is property 2's.
    EXPECT_EQ(this->contar(QStringLiteral("Visita")), 1);
}

TYPED_TEST(ImoveisRegras, PesquisaComValoresLigados)
{
    this->pessoa(1, QStringLiteral("Dono"));
    // Gives each property an owner and three bedrooms, so only district, rent, sale value and the
    // archive flag decide who is found. The bedrooms are stored as text.
    const auto im = [&](int c, const char* bairro, int valor, int venda, bool morto = false) {
        this->imovel(c, {{QStringLiteral("Proprietario"), 1},
                         {QStringLiteral("Bairro"), QString::fromUtf8(bairro)},
                         {QStringLiteral("Valor"), valor},
                         {QStringLiteral("Valor_venda"), venda},
                         {QStringLiteral("ArquivoMorto"), morto},
                         {QStringLiteral("Dormitorios"), QStringLiteral("3")}});
    };
    im(1, "Jardim D'Ávila", 1200, 300000);
    // Lower case, accented letter included, with a word after it: found only if the district is
    // matched anywhere in the text and without regard to case, for "á" as well as for plain
    // letters.
    im(2, "jardim d'ávila norte", 800, 100000);
    im(3, "Jardim D'Ávila", 2500, 200000);
    im(4, "Centro", 1300, 250000);
    im(5, "Jardim D'Ávila", 1100, 90000, true);
    this->imovel(6, {{QStringLiteral("Bairro"), QStringLiteral("Jardim D'Ávila")}}); // no owner: never found
    imoveis::CriteriosPesquisa c;
    // The apostrophe would close the literal if this text were pasted into the SQL; passed as a
    // value it is just another character.
    c.bairro = QStringLiteral("D'Ávila");
    c.aluguelMinimo = *Currency::parse(u"800,00");
    c.aluguelMaximo = *Currency::parse(u"1.500,00");
    c.dormitorios = 2;
    // Property 2 rents for exactly 800, so the lower limit is inclusive. Of the others, 3 costs
    // 2500 and is over the maximum, 4 is in another district, 5 is archived and 6 has no owner.
    EXPECT_EQ(this->pesquisar(c), (QList<int>{1, 2}));
    // By sale value, 100000 comes before 300000, so property 2 moves ahead of 1.
    EXPECT_EQ(this->pesquisar(c, imoveis::Ordem::Venda), (QList<int>{2, 1}));
    // The flag adds archived properties to the result instead of showing only those: 5 joins 1 and
    // 2.
    c.arquivoMorto = true;
    EXPECT_EQ(this->pesquisar(c), (QList<int>{1, 2, 5}));
    // A text that is SQL: searched as typed, finds nothing.
    imoveis::CriteriosPesquisa injecao;
    injecao.endereco = QStringLiteral("' OR 1=1 --");
    EXPECT_TRUE(this->pesquisar(injecao).isEmpty());
    // Even with no criteria the two standing rules hold: archived 5 and ownerless 6 stay out.
    EXPECT_EQ(this->pesquisar({}), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(imoveis::ordemPorTitulo(QStringLiteral("Venda")), imoveis::Ordem::Venda);
    // A title with no matching order gives nullopt, not a default, so the caller can tell the
    // difference.
    EXPECT_EQ(imoveis::ordemPorTitulo(QStringLiteral("Cidade")), std::nullopt);
}

TYPED_TEST(ImoveisRegras, NumeroDeComodosQueNaoEInteiroNaoEncontraNemDerrubaAPesquisa)
{
    this->pessoa(1, QStringLiteral("Dono"));
    struct Caso {
        int codigo;
        QVariant dormitorios;
        bool achado; // with at least 2 rooms asked
    };
    // The column is text, so it can hold anything. Outer spaces are ignored (" 4 " counts as 4),
    // but "3 quartos" and "2,5" are not cut down to their leading 3 and 2. "99999999999" does not
    // fit in 32 bits and must still be found, without an overflow ending the search.
    const Caso casos[] = {
        {1, QStringLiteral("3"), true},           {2, QStringLiteral(" 4 "), true},
        {3, QStringLiteral("1"), false},          {4, QString(), false},
        {5, QStringLiteral(""), false},           {6, QStringLiteral("3 quartos"), false},
        {7, QStringLiteral("2,5"), false},        {8, QStringLiteral("abc"), false},
        {9, QStringLiteral("99999999999"), true}, {10, QStringLiteral("-3"), false},
    };
    // Filled in table order, which is also code order, because the search sorts by code by
    // default.
    QList<int> esperados;
    for (const Caso& c : casos) {
        this->imovel(c.codigo, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Dormitorios"), c.dormitorios}});
        if (c.achado)
            esperados << c.codigo;
    }
    imoveis::CriteriosPesquisa criterio;
    criterio.dormitorios = 2;
    EXPECT_EQ(this->pesquisar(criterio), esperados);
    // The same for the other rooms: an erased text does not stop the search.
    this->banco().executar(QStringLiteral("UPDATE imoveis SET salas = 'duas', suites = '', garagens = '1 coberta'"));
    // Runs after the update that spoils all rows and repairs only row 1; in the opposite order row
    // 1 would be spoiled too. Its one suite equals the minimum asked, so the limit is inclusive
    // here as well.
    this->banco().executar(QStringLiteral("UPDATE imoveis SET salas = '2', suites = '1', garagens = '2' "
                                          "WHERE codigo = 1"));
    imoveis::CriteriosPesquisa todos;
    todos.salas = 1;
    todos.suites = 1;
    todos.garagens = 1;
    EXPECT_EQ(this->pesquisar(todos), QList<int>{1});
}

TYPED_TEST(ImoveisRegras, FichasPelaOrdemDadaESemImovelIncompleto)
{
    this->pessoa(1, QStringLiteral("Dona Maria"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1}, {QStringLiteral("Endereco"), QStringLiteral("Rua Um")}});
    // The null broker makes this property incomplete: it is asked for below, yet gets no sheet, so
    // three codes give two rows.
    this->imovel(2,
                 {{QStringLiteral("Endereco"), QStringLiteral("Rua Dois")}, {QStringLiteral("Corretor"), QVariant()}});
    this->imovel(3, {{QStringLiteral("Endereco"), QStringLiteral("Rua Tres")}});
    this->banco().executar(QStringLiteral("INSERT INTO visita (imovel, cliente, retrospecto) VALUES (1, 1, 'Gostou')"));
    auto linhas = imoveis::linhasFichas(this->banco(), {3, 2, 1});
    ASSERT_EQ(linhas->quantidade(), 2);
    // Moves to the first row before a value is read. That row must be property 3, since the order
    // of the list given wins over the order of the codes.
    linhas->primeiro();
    EXPECT_EQ(linhas->valor(QStringLiteral("Codigo")).toString(), QStringLiteral("3"));
    auto r = imoveis::relatorioFichas(this->banco(), {3, 2, 1}, true, QDateTime(kHoje, QTime(10, 0)));
    const QString texto = this->pdf(*r);
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha Completa de Imóvel")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua Tres")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua Um")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Rua Dois")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Dona Maria")));
    // Property 1 is given Dona Maria as owner only; the visit row is what names her as a client.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: Dona Maria")));
    // Property 3 has no owner, client or guarantor.
    EXPECT_TRUE(texto.contains(QStringLiteral("Proprietário -o-"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Gostou")));
    // indexOf returns -1 for a missing text, which would also pass this comparison; the contains
    // checks above rule that out.
    EXPECT_LT(texto.indexOf(QStringLiteral("Rua Tres")), texto.indexOf(QStringLiteral("Rua Um")));
    // Without the people.
    const QString sem = this->pdf(*imoveis::relatorioFichas(this->banco(), {1}, false, QDateTime(kHoje, QTime(10, 0))));
    EXPECT_FALSE(sem.contains(QStringLiteral("Proprietário")));
}

TYPED_TEST(ImoveisRegras, ListagemECroqui)
{
    this->pessoa(1, QStringLiteral("Dono Um"));
    this->imovel(1, {{QStringLiteral("Proprietario"), 1},
                     {QStringLiteral("Metragens"), QStringLiteral("Sala 1: 3 x 4")},
                     {QStringLiteral("Cr_Cima"), QStringLiteral("Padaria")}});
    db::Query q(this->banco());
    imoveis::pesquisar(q, {}, imoveis::Ordem::Codigo);
    // The two switches are tested together: both on prints the owner and the measurements, both
    // off must drop both while the address stays.
    const QString com =
        this->pdf(*imoveis::relatorioListagem(this->banco(), q, true, true, QDateTime(kHoje, QTime(9, 0))));
    EXPECT_TRUE(com.contains(QStringLiteral("Dono Um")));
    EXPECT_TRUE(com.contains(QStringLiteral("Sala 1: 3 x 4")));
    // Prints from the same query a second time, after the first report has gone through it, so the
    // report must go back to the first row; "Rua 1" below shows that it does.
    const QString sem =
        this->pdf(*imoveis::relatorioListagem(this->banco(), q, false, false, QDateTime(kHoje, QTime(9, 0))));
    EXPECT_FALSE(sem.contains(QStringLiteral("Dono Um")));
    EXPECT_FALSE(sem.contains(QStringLiteral("Sala 1: 3 x 4")));
    EXPECT_TRUE(sem.contains(QStringLiteral("Rua 1")));
    // A4 landscape: wider than tall.
    const QString tamanho = apoio::tamanhoPagina(this->pasta.filePath(QStringLiteral("saida.pdf")));
    // The long side of A4 is 297 mm, or 841.89 points, which reads as 841 when cut and 842 when
    // rounded.
    EXPECT_TRUE(tamanho.startsWith(QStringLiteral("841")) || tamanho.startsWith(QStringLiteral("842")))
        << tamanho.toStdString();
    // This overwrites saida.pdf, so the page size of the listing had to be read before it.
    const QString croqui = this->pdf(*imoveis::relatorioCroqui(this->banco(), 1, QDateTime(kHoje, QTime(9, 0))));
    EXPECT_TRUE(croqui.contains(QStringLiteral("Padaria")));
    EXPECT_TRUE(croqui.contains(QStringLiteral("Local")));
}

TYPED_TEST(ImoveisRegras, ImpressaoDeClientes)
{
    this->pessoa(1, QStringLiteral("Ana Locataria"), {{QStringLiteral("Locatario"), true}});
    this->pessoa(2, QStringLiteral("Bruno Dono"), {{QStringLiteral("Proprietário"), true}});
    this->pessoa(3, QStringLiteral("Carla Dona"), {{QStringLiteral("Proprietário"), true}});
    this->imovel(1, {{QStringLiteral("Proprietario"), 2}, {QStringLiteral("Valor"), 1500}});
    clientes::CriteriosImpressao c;
    // Both ends of the range count: Bruno's code 2 equals the upper end and is listed. Ana is
    // inside the range but lacks the role asked for.
    c.de = 1;
    c.ate = 2;
    c.papeis = {QStringLiteral("Proprietário")};
    const QString lista = this->pdf(*clientes::relatorioListagem(this->banco(), c, QDateTime(kHoje, QTime(9, 0))));
    EXPECT_TRUE(lista.contains(QStringLiteral("Bruno Dono")));
    EXPECT_FALSE(lista.contains(QStringLiteral("Carla Dona"))); // out of the range
    EXPECT_FALSE(lista.contains(QStringLiteral("Ana Locataria")));
    const QString fichas = this->pdf(*clientes::relatorioFichas(this->banco(), c, QDateTime(kHoje, QTime(9, 0))));
    // The property line shows the amount without thousands point or cents, and the status in
    // capitals.
    EXPECT_TRUE(fichas.contains(QStringLiteral("1: Rua 1 - Centro - R$ 1500 - DISPONÍVEL"))) << fichas.toStdString();
    EXPECT_TRUE(fichas.contains(QStringLiteral("Total de imóveis: 1")));
    EXPECT_TRUE(fichas.contains(QStringLiteral("Total de lotes: 0")));
    c.papeis = {QStringLiteral("Fiador")};
    // A role that nobody in the range has gives a source with zero rows, not a null one.
    EXPECT_EQ(clientes::linhasImpressao(this->banco(), c)->quantidade(), 0);
}
