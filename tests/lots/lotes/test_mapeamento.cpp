// The lot map: blocks in the order of their text, lots in ascending number
// with their status names, the width of the largest block, a subdivision
// without lots, the colours and the lot a cell stands for.
#include "lots/loteamentos/mapeamento_regras.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "tests/lots/lotes/lotes_teste.h"

using namespace lotesteste;
using mapeamento::Cor;

namespace {

template <typename B>
class Mapa : public LotesTeste<B> {};
TYPED_TEST_SUITE(Mapa, Backends, NomesBackends);

TYPED_TEST(Mapa, QuadrasNaOrdemDoTextoELotesComStatus)
{
    db::Database& b = this->bd();
    // The names are replaced by the test's own, since both the cell texts and the colours depend
    // on them.
    b.executar(QStringLiteral("DELETE FROM status"));
    b.executar(QStringLiteral("INSERT INTO status (codigo, status) VALUES (1, 'Vendido'), (2, 'Vendendo'), "
                              "(4, 'Suspenso')"));
    criarLoteamento(b, 7, QStringLiteral("Vila"));
    criarLote(b, 1, 7, QStringLiteral("2"), 7, 1);
    criarLote(b, 2, 7, QStringLiteral("2"), 3, 9); // no such status
    criarLote(b, 3, 7, QStringLiteral("10"), 1, 2);
    criarLote(b, 4, 7, QStringLiteral("1"), 2, 4);
    criarLote(b, 5, 7, QStringLiteral("1"), 1, 4);
    criarLote(b, 6, 7, QStringLiteral("1"), 3, 4);
    const mapeamento::Mapa m = mapeamento::CarregaMapa(*this->dm, 7);
    // The block title plus the three lots of block 1, the largest.
    EXPECT_EQ(m.colunas, 4);
    ASSERT_EQ(m.linhas.size(), 3);
    EXPECT_EQ(m.linhas[0], (QStringList{"Quadra 1", "1  (Suspenso)", "2  (Suspenso)", "3  (Suspenso)"}));
    // Blocks sort as text, so 10 comes before 2, while lots sort by number.
    EXPECT_EQ(m.linhas[1], (QStringList{"Quadra 10", "1  (Vendendo)"}));
    // Lot 3 has status 9, which has no name, so its cell holds the number alone.
    EXPECT_EQ(m.linhas[2], (QStringList{"Quadra 2", "3", "7  (Vendido)"}));

    // The colour is found from the name inside the cell text, not from the status code.
    EXPECT_EQ(mapeamento::corDaCelula(m.linhas[2][2]), Cor::Verde);
    EXPECT_EQ(mapeamento::corDaCelula(m.linhas[1][1]), Cor::Azul);
    EXPECT_EQ(mapeamento::corDaCelula(m.linhas[0][1]), Cor::Vermelho);
    EXPECT_EQ(mapeamento::corDaCelula(m.linhas[2][1]), Cor::BrancoPreto);
    EXPECT_EQ(mapeamento::corDaCelula(QStringLiteral("4  (Reservado)")), Cor::Padrao);
    EXPECT_EQ(mapeamento::corDaCelula(QStringLiteral("4  (vendido)")), Cor::Padrao); // letter case counts

    const QStringList nomes = mapeamento::nomesDosStatus(b);
    EXPECT_EQ(nomes, (QStringList{"Vendido", "Vendendo", "Suspenso"}));
    // Works back from texts: the block from the row's first cell, the lot from the cell itself.
    // The status names are passed along because the cell also carries one after the number.
    const auto lote = mapeamento::loteDaCelula(m.linhas[2][0], m.linhas[2][2], 2, nomes);
    ASSERT_TRUE(lote);
    EXPECT_EQ(lote->quadra, QStringLiteral("2"));
    EXPECT_EQ(lote->lote, QStringLiteral("7"));
    // Nothing is returned for the title column, an empty cell, or a title with no block after it.
    EXPECT_FALSE(mapeamento::loteDaCelula(m.linhas[2][0], m.linhas[2][0], 0, nomes));
    EXPECT_FALSE(mapeamento::loteDaCelula(m.linhas[1][0], QString(), 3, nomes));
    EXPECT_FALSE(mapeamento::loteDaCelula(QStringLiteral("Quadra "), QStringLiteral("1"), 1, nomes));
}

TYPED_TEST(Mapa, LoteamentoSemLotesFalha)
{
    criarLoteamento(this->bd(), 8, QStringLiteral("Vazio"));
    // Having no lots is an error here, not an empty map.
    EXPECT_THROW(mapeamento::CarregaMapa(*this->dm, 8), db::Erro);
}

} // namespace
