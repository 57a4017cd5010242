// The subdivision register's rules on the stored tables: the number check, the
// default area, bulk creation from the register and from the block grid (a
// second run creating nothing twice, bad counts and measures refused before
// writing, a failure writing nothing), and the refused deletes of a
// subdivision and of a lot that still have dependants.
#include "lots/loteamentos/loteamentos_regras.h"
#include "lots/lotes/lotes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/lots/lotes/lotes_teste.h"
#include "tests/support/roteiro.h"

#include <QtCore/QSet>

using namespace lotesteste;
using loteamentos::Bloco;

namespace {

TEST(Loteamentos, ValidaNumerosNaOrdemDasMensagens)
{
    // An empty mensagem stands for two accepted numbers. The wording differs from rule to rule, so
    // the whole text is compared.
    struct Caso {
        const char *quadras, *lotes, *mensagem;
    };
    // A minus sign is not a digit, so -4 gets the message about numeric values and not the one
    // about positive ones. Eleven nines are all digits but exceed a 32-bit int, and get the same
    // message as an empty text; 0 has a message of its own.
    const Caso casos[] = {
        {"3", "4", ""},
        {"3a", "4", "O campo Número de quadras precisa ser um valor numérico"},
        {"", "4", "O campo Número de quadras ser número inteiro e positivo. Ex: 3."},
        {"99999999999", "4", "O campo Número de quadras ser número inteiro e positivo. Ex: 3."},
        {"0", "4", "O campo Número de quadras precisa ser número inteiro e positivo. Ex: 3."},
        {"3", "-4", "O campo Lotes por quadra precisa ser um valor numérico"},
        {"3", "", "O campo  Lotes por quadra precisa ser número inteiro e positivo. Ex: 3."},
        {"3", "00", "O campo Lotes por quadra precisa ser número inteiro e positivo. Ex: 3."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quadras) + "/" + c.lotes);
        EXPECT_EQ(loteamentos::ValidaNumeros(QString::fromUtf8(c.quadras), QString::fromUtf8(c.lotes)),
                  QString::fromUtf8(c.mensagem));
    }
    // Empty text passes the digit check, which is why ValidaNumeros() needs its own answer for an
    // empty field.
    EXPECT_TRUE(loteamentos::SomenteDigitos(QString()));
    EXPECT_FALSE(loteamentos::SomenteDigitos(QStringLiteral("1,5")));
}

TEST(Loteamentos, MetragemPadraoSoQuandoVaziaOuZero)
{
    // A missing area and a stored 0 both give the product of the sides, unrounded: 10.5 × 25.25 is
    // 265.125. An area already given, here 300, wins over the product 250.
    EXPECT_DOUBLE_EQ(loteamentos::areaPadrao(std::nullopt, 10, 25), 250);
    EXPECT_DOUBLE_EQ(loteamentos::areaPadrao(0.0, 10.5, 25.25), 265.125);
    EXPECT_DOUBLE_EQ(loteamentos::areaPadrao(300.0, 10, 25), 300);
}

TEST(Loteamentos, BlocosDaGrade)
{
    QString erro;
    // Row B has no count and is skipped without an error, so two blocks come from three rows. The
    // spaces around 2 are ignored.
    const auto b = loteamentos::blocosDaGrade({{QStringLiteral("A"), QStringLiteral("3")},
                                               {QStringLiteral("B"), QString()},
                                               {QString(), QStringLiteral(" 2 ")}},
                                              &erro);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->size(), 2);
    EXPECT_EQ(b->at(0).quadra, QStringLiteral("A"));
    EXPECT_EQ(b->at(0).lotes, 3);
    EXPECT_EQ(b->at(1).quadra, QString()); // an empty block text is allowed
    // Row 1 is good in each pass, so the refusal shows that one bad row rejects the whole grid.
    // The message counts rows from 1.
    for (const char* ruim : {"x", "2,5", "-1"}) {
        SCOPED_TRACE(ruim);
        // Cleared so that a message from the previous pass cannot satisfy the checks.
        erro.clear();
        EXPECT_FALSE(loteamentos::blocosDaGrade(
            {{QStringLiteral("A"), QStringLiteral("3")}, {QStringLiteral("B"), QString::fromUtf8(ruim)}}, &erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("linha 2")));
        EXPECT_TRUE(erro.contains(QStringLiteral("Nenhum lote foi criado")));
    }
}

template <typename B>
class Lotes : public LotesTeste<B> {
public:
    void SetUp() override
    {
        LotesTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        criarLoteamento(this->bd(), 5, QStringLiteral("Recanto"));
    }
    db::Table& lotes() { return *this->dm->TblLotes; }
    // Counts with a query and not through TblLotes, so a filter or an unsaved row in that table
    // cannot change the result.
    int lotesDe(int loteamento)
    {
        return this->bd()
            .valor(QStringLiteral("SELECT COUNT(*) FROM lotes_ WHERE loteamento = ?"),
                   {static_cast<double>(loteamento)})
            .toInt();
    }
    // With no area typed, areaPadrao() fills in 10 × 25 = 250, the area expected in the stored
    // lots.
    static loteamentos::Padrao padrao()
    {
        return {reais("30.000,00"), 10, 25, loteamentos::areaPadrao(std::nullopt, 10, 25)};
    }
};
TYPED_TEST_SUITE(Lotes, Backends, NomesBackends);

TYPED_TEST(Lotes, TresQuadrasDeQuatroLotesESegundaVezNada)
{
    nivotest::Roteiro r;
    // The register's two numbers become blocks named 1 to 3, each with lots 1 to 4, hence 12 rows.
    auto res = loteamentos::criarLotes(this->lotes(), 5, loteamentos::blocosDoCadastro(3, 4), this->padrao());
    ASSERT_TRUE(res.gravado) << res.erro.toStdString();
    EXPECT_EQ(res.criados, 12);
    EXPECT_EQ(res.existentes, 0);
    db::Query q(this->bd(), QStringLiteral("SELECT quadra, lote, frente, fundo, area, valor, cliente, status "
                                           "FROM lotes_ WHERE loteamento = 5 ORDER BY quadra, lote"));
    q.open();
    QStringList vistos;
    for (; !q.eof(); q.next()) {
        vistos << q.field(0).asString() + QLatin1Char('/') + QString::number(q.field(1).asFloat());
        EXPECT_DOUBLE_EQ(q.field(2).asFloat(), 10);
        EXPECT_DOUBLE_EQ(q.field(3).asFloat(), 25);
        EXPECT_DOUBLE_EQ(q.field(4).asFloat(), 250);
        EXPECT_DOUBLE_EQ(q.field(5).asFloat(), 30000);
        // New lots start with client 0 and status 4, neither of which is set in padrao().
        EXPECT_DOUBLE_EQ(q.field(6).asFloat(), 0);
        EXPECT_DOUBLE_EQ(q.field(7).asFloat(), 4);
    }
    EXPECT_EQ(vistos,
              (QStringList{"1/1", "1/2", "1/3", "1/4", "2/1", "2/2", "2/3", "2/4", "3/1", "3/2", "3/3", "3/4"}));
    EXPECT_EQ(this->log(QStringLiteral("TblLotes")).size(), 12);

    // Again, with one block more: only the new block's lots.
    res = loteamentos::criarLotes(this->lotes(), 5, loteamentos::blocosDoCadastro(4, 4), this->padrao());
    ASSERT_TRUE(res.gravado);
    // Blocks 1 to 4 ask for 16 lots: 12 are found and counted as existing, so only block 4 adds
    // rows.
    EXPECT_EQ(res.criados, 4);
    EXPECT_EQ(res.existentes, 12);
    res = loteamentos::criarLotes(this->lotes(), 5, loteamentos::blocosDoCadastro(4, 4), this->padrao());
    EXPECT_EQ(res.criados, 0);
    EXPECT_EQ(this->lotesDe(5), 16);
}

TYPED_TEST(Lotes, GradeComBlocoEmBrancoEMaiusculas)
{
    nivotest::Roteiro r;
    criarLote(this->bd(), 900, 5, QStringLiteral("a"), 2); // typed earlier in lower case
    QString erro;
    const auto blocos = loteamentos::blocosDaGrade(
        {{QStringLiteral("A"), QStringLiteral("3")}, {QStringLiteral("B"), QString()}}, &erro);
    ASSERT_TRUE(blocos);
    const auto res = loteamentos::criarLotes(this->lotes(), 5, *blocos, this->padrao());
    ASSERT_TRUE(res.gravado);
    // The stored a/2 counts as A/2 despite its letter case, so lots 1 and 3 are created. B has no
    // count and adds none, which leaves three rows in all.
    EXPECT_EQ(res.criados, 2);
    EXPECT_EQ(res.existentes, 1);
    EXPECT_EQ(this->lotesDe(5), 3);
}

TYPED_TEST(Lotes, MedidaNegativaOuFalhaNaoGravamNada)
{
    nivotest::Roteiro r;
    auto p = this->padrao();
    // Only one side is made negative; the area stays at the 250 already worked out, so the refusal
    // comes from the measure itself.
    p.lateral = -1;
    auto res = loteamentos::criarLotes(this->lotes(), 5, loteamentos::blocosDoCadastro(2, 2), p);
    EXPECT_FALSE(res.gravado);
    EXPECT_FALSE(res.erro.isEmpty());
    EXPECT_EQ(this->lotesDe(5), 0);

    db::Table& t = this->lotes();
    const auto regra = t.eventos().beforePost;
    // The handler holds n by reference, so it must be taken off the table before n goes out of
    // scope; the restore comes right after the call, ahead of the checks.
    int n = 0;
    t.eventos().beforePost = [regra, &n](db::Table& tb) {
        if (regra)
            regra(tb);
        // Four lots are asked for and the third fails, with two already posted. Zero rows
        // afterwards shows that those two were undone, and criados goes back to 0 with them.
        if (++n == 3)
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("disco cheio"));
    };
    res = loteamentos::criarLotes(t, 5, loteamentos::blocosDoCadastro(2, 2), this->padrao());
    t.eventos().beforePost = regra;
    EXPECT_FALSE(res.gravado);
    EXPECT_EQ(res.criados, 0);
    EXPECT_TRUE(res.erro.contains(QStringLiteral("disco cheio")));
    EXPECT_EQ(this->lotesDe(5), 0);
}

TYPED_TEST(Lotes, ExclusoesRecusadasContamOsDependentes)
{
    criarLote(this->bd(), 70, 5, QStringLiteral("A"), 1);
    criarLote(this->bd(), 71, 5, QStringLiteral("A"), 2);
    // Instalments point to a lot by subdivision, block and number, while medidas_lotes uses the
    // record code. Lot 70 gets only instalments and lot 71 only a measure, so that mixing up the
    // two links would show.
    criarParcela(this->bd(), 5, QStringLiteral("A"), 1, 57011);
    criarParcela(this->bd(), 5, QStringLiteral("A"), 1, 57012);
    this->bd().executar(
        QStringLiteral("INSERT INTO medidas_lotes (lote, medida, descricao) VALUES (71, 12, 'Frente')"));

    const auto d = loteamentos::dependentesDoLoteamento(this->bd(), 5);
    EXPECT_EQ(d.lotes, 2);
    EXPECT_EQ(d.parcelas, 2);
    EXPECT_EQ(d.medidas, 1);
    EXPECT_EQ(
        loteamentos::mensagemLoteamentoComDependentes(d),
        QStringLiteral("Este loteamento não pode ser excluído: ainda tem 2 lote(s), 2 parcela(s) e 1 medida(s)."));
    EXPECT_TRUE(loteamentos::dependentesDoLoteamento(this->bd(), 6).vazio());

    // Both forms of identity are passed: subdivision, block and number for the instalments, and
    // record code 70 for the measures.
    const auto l1 = lotes::dependentesDoLote(this->bd(), 5, QStringLiteral("A"), 1, 70);
    EXPECT_EQ(l1.parcelas, 2);
    EXPECT_EQ(l1.medidas, 0);
    const auto l2 = lotes::dependentesDoLote(this->bd(), 5, QStringLiteral("A"), 2, 71);
    EXPECT_EQ(l2.parcelas, 0);
    EXPECT_EQ(l2.medidas, 1);
    EXPECT_EQ(lotes::mensagemLoteComDependentes(l1),
              QStringLiteral("Este lote não pode ser excluído: ainda tem 2 parcela(s) e 0 medida(s)."));
    criarLote(this->bd(), 72, 5, QStringLiteral("A"), 3);
    EXPECT_TRUE(lotes::dependentesDoLote(this->bd(), 5, QStringLiteral("A"), 3, 72).vazio());
}

TYPED_TEST(Lotes, PesquisaPeloCodigoDoStatusEDuplicados)
{
    // Compared with lot 81, lot 80 has another status, 82 another block and 83 another
    // subdivision, so each part of the filter has a row to leave out.
    criarLote(this->bd(), 80, 5, QStringLiteral("B"), 1, 1);
    criarLote(this->bd(), 81, 5, QStringLiteral("B"), 2, 4);
    criarLote(this->bd(), 82, 5, QStringLiteral("C"), 1, 4);
    criarLoteamento(this->bd(), 6, QStringLiteral("Outro"));
    criarLote(this->bd(), 83, 6, QStringLiteral("B"), 2, 4);
    db::Table& t = this->lotes();
    // Walks the table from its first row and so sees only what the current filter lets through.
    // The codes are sorted because no row order is set here.
    auto codigos = [&] {
        QList<int> r;
        for (t.first(); !t.eof(); t.next())
            r << t.campo(campos::Lotes_::Codigo).asInteger();
        std::sort(r.begin(), r.end());
        return r;
    };
    lotes::Pesquisa p;
    p.status = 4;
    t.setFiltro(lotes::filtroPesquisa(5, p));
    EXPECT_EQ(codigos(), (QList<int>{81, 82}));
    p.quadra = QStringLiteral("b"); // letter case does not count
    t.setFiltro(lotes::filtroPesquisa(5, p));
    // The status is still 4, so lot 80, also in block B, stays out.
    EXPECT_EQ(codigos(), (QList<int>{81}));
    t.setFiltro(lotes::filtroLoteamento(6));
    EXPECT_EQ(codigos(), (QList<int>{83}));
    t.limparFiltro();

    EXPECT_TRUE(lotes::loteDuplicado(this->bd(), 5, QStringLiteral("c"), 1));
    // The three parts must match together: subdivision 5 has C/1 and B/2 but no C/2, and
    // subdivision 6 has no C/1.
    EXPECT_FALSE(lotes::loteDuplicado(this->bd(), 5, QStringLiteral("C"), 2));
    EXPECT_FALSE(lotes::loteDuplicado(this->bd(), 6, QStringLiteral("C"), 1));
}

TYPED_TEST(Lotes, CompradorTransferenciaEArea)
{
    // Telephone and fax are given different numbers so that the check below shows which one is
    // copied into the lot: the fax.
    this->bd().executar(QStringLiteral("INSERT INTO clientes (codigo, nome, telefone, fax, endereco, bairro, cidade) "
                                       "VALUES (8, 'Maria', '1111', '(11)98888-7777', 'Rua A, 1', 'Centro', "
                                       "'Campinas')"));
    criarLote(this->bd(), 90, 5, QStringLiteral("D"), 1);
    db::Table& t = this->lotes();
    t.refresh();
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), 90));
    ASSERT_TRUE(t.edit());
    t.campo(campos::Lotes_::Cliente).setAsFloat(8);
    lotes::preencherComprador(t, this->bd(), 8);
    EXPECT_EQ(t.campo(campos::Clientes::Telefone).asString(), QStringLiteral("(11)98888-7777"));
    EXPECT_EQ(t.campo(campos::Clientes::Endereco).asString(), QStringLiteral("Rua A, 1 - Centro (Campinas)"));
    // Area: empty becomes Frente × Fundo; a non-zero area stays.
    t.campo(campos::Lotes_::Frente).setAsFloat(12);
    t.campo(campos::Lotes_::Fundo).setAsFloat(30);
    lotes::calcularArea(t);
    EXPECT_DOUBLE_EQ(t.campo(campos::Lotes_::Area).asFloat(), 360);
    t.campo(campos::Lotes_::Area).setAsFloat(250);
    // 10 × 30 would now be 300, so an unchanged 250 shows that the area is not recalculated.
    t.campo(campos::Lotes_::Frente).setAsFloat(10);
    lotes::calcularArea(t);
    EXPECT_DOUBLE_EQ(t.campo(campos::Lotes_::Area).asFloat(), 250);
    // Client 8 has to be stored first; otherwise the 0 read after the transfer would prove
    // nothing.
    ASSERT_TRUE(t.post());

    ASSERT_TRUE(lotes::transferirComprador(t, QStringLiteral("Maria"), QDate(2025, 6, 30)));
    // The entry starts with a carriage return even when it is the first in the history.
    EXPECT_EQ(this->bd().valor(QStringLiteral("SELECT historicoclientes FROM lotes_ WHERE codigo = 90")).toString(),
              QStringLiteral("\r30/06/2025 - Maria"));
    EXPECT_DOUBLE_EQ(this->bd().valor(QStringLiteral("SELECT cliente FROM lotes_ WHERE codigo = 90")).toDouble(), 0);
}

} // namespace

namespace {

TYPED_TEST(Lotes, FotosSoGuardamOCaminho)
{
    nivotest::Roteiro r;
    criarLote(this->bd(), 95, 5, QStringLiteral("E"), 1);
    db::Table& f = *this->dm->TblFotosLotes;
    ASSERT_TRUE(lotes::inserirFoto(f, 95, QStringLiteral("/fotos/frente.jpg"), QStringLiteral("Frente")));
    ASSERT_TRUE(lotes::inserirFoto(f, 95, QStringLiteral("/fotos/fundo.jpg"), QString()));
    // This test creates no lot 96; the picture is accepted anyway and serves to show that listing
    // and deleting stay within one lot.
    ASSERT_TRUE(lotes::inserirFoto(f, 96, QStringLiteral("/fotos/outro.jpg"), QStringLiteral("Outro lote")));
    QList<lotes::Foto> fotos = lotes::fotosDoLote(this->bd(), 95);
    ASSERT_EQ(fotos.size(), 2);
    EXPECT_EQ(fotos[0].caminho, QStringLiteral("/fotos/frente.jpg"));
    EXPECT_EQ(fotos[0].descricao, QStringLiteral("Frente"));
    // Deletes by the picture's own code, taken from the list; an unknown code gives false and no
    // exception.
    EXPECT_TRUE(lotes::excluirFoto(f, fotos[0].codigo));
    EXPECT_FALSE(lotes::excluirFoto(f, 999999));
    fotos = lotes::fotosDoLote(this->bd(), 95);
    ASSERT_EQ(fotos.size(), 1);
    EXPECT_EQ(fotos[0].caminho, QStringLiteral("/fotos/fundo.jpg"));
    EXPECT_EQ(lotes::fotosDoLote(this->bd(), 96).size(), 1);
}

TYPED_TEST(Lotes, LotesConjugados)
{
    criarLote(this->bd(), 97, 5, QStringLiteral("F"), 3);
    // No subdivision is passed, so the search is not limited to one; the single result is the lot
    // just created.
    const QList<lotes::LoteConjugavel> l = lotes::lotesConjugaveis(this->bd());
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].codigo, 97);
    EXPECT_EQ(l[0].texto(), QStringLiteral("Recanto / F / 3"));
    // Entries are separated by a carriage return, with none in front when the text was empty,
    // unlike the transfer history.
    EXPECT_EQ(lotes::comLoteConjugado(QString(), QStringLiteral("Recanto / F / 3")), QStringLiteral("Recanto / F / 3"));
    EXPECT_EQ(lotes::comLoteConjugado(QStringLiteral("Recanto / F / 3"), QStringLiteral("Vila / A / 1")),
              QStringLiteral("Recanto / F / 3\rVila / A / 1"));
}

} // namespace

#include "lots/lotes/lotes_relatorios.h"

namespace {

TEST(ListaDeLotes, Metragem)
{
    EXPECT_EQ(lotes::metragem(10, 25, 0), QStringLiteral("250 m²"));
    // With area 0 the text comes from the product of the sides, with a decimal comma and no
    // rounding to two places: 10.5 × 20.25 is 212,625.
    EXPECT_EQ(lotes::metragem(10.5, 20.25, 0), QStringLiteral("212,625 m²"));
    EXPECT_EQ(lotes::metragem(1000, 100, 0), QStringLiteral("100000 m²")); // no thousands separator
    // A side of 0 gives no product, so the area of 300 is shown.
    EXPECT_EQ(lotes::metragem(0, 25, 300), QStringLiteral("300 m²"));
    EXPECT_EQ(lotes::metragem(0, 0, 0), QStringLiteral("0 m²"));
}

} // namespace
