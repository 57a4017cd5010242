// The lot map of a subdivision (TFrmMapeamento) without its widgets: one row
// per block in the order of the block text ("1", "10", "2"), column 0
// "Quadra " + the block, then the block's lots in ascending number, each as
// the number + two blanks + "(" + its status name + ")" (the number alone
// when its status has no row in Status); the cell colours by the status
// named; and the lot a double-clicked cell stands for.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class TdmDados;

namespace db {
class Database;
}

namespace mapeamento {

struct Mapa {
    int colunas = 0;           // 1 + the lots of the largest block
    QList<QStringList> linhas; // each row's cells from column 0
};

// CarregaMapa. Throws db::Erro when the rows cannot be read, or when the
// subdivision has no lots (TotalLotesMaiorQuadra fails): the screen shows
// "Erro ao gerar o mapeamento".
Mapa CarregaMapa(TdmDados& dm, int loteamento);

inline const QString MsgErroMapa = QStringLiteral("Erro ao gerar o mapeamento");
inline const QString MsgLoteInvalido = QStringLiteral("Escolha um lote válido.");

// The colour of a cell: text without "(" is black on white; otherwise the
// last of "Vendido" (green), "Vendendo" (blue), "Suspenso" (red) that the
// text contains, letter case counting; none of them: the grid's own colours.
enum class Cor { BrancoPreto, Verde, Azul, Vermelho, Padrao };
Cor corDaCelula(const QString& texto);

// The lot of a double-clicked cell: the block (column 0 without its first
// "Quadra ") and the lot number (the cell without "(" + status + ")" for each
// status name, in table order, trimmed). nullopt for column 0, or a blank
// block or cell (LoteValido false: "Escolha um lote válido.").
struct LoteDoMapa {
    QString quadra;
    QString lote;
};
std::optional<LoteDoMapa> loteDaCelula(const QString& colunaZero, const QString& celula, int coluna,
                                       const QStringList& nomesStatus);
// The status names in table order.
QStringList nomesDosStatus(db::Database& banco);

} // namespace mapeamento
