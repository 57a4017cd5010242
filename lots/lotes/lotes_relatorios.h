// The printed lot list of the lot register ("Imprimir"): the agency's header,
// "Loteamento: " + the subdivision's name over the columns "Quadra", "Lote",
// "Metragem", "Cliente", "Telefone", "Valor", and for each lot its address
// under it. The size is Frente × Fundo written with a decimal comma (no
// thousands separator, up to four decimals) + " m²", or the lot's Area + " m²"
// when that product is zero. A4 portrait.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <memory>

namespace db {
class Database;
class Table;
} // namespace db
namespace relatorio {
class LinhasDados;
class Relatorio;
} // namespace relatorio

namespace lotes {

// "250 m²", "10,5 m²" (Frente × Fundo), else Area + " m²".
QString metragem(double frente, double fundo, double area);

// The rows of the lots as `lotes` shows them (its filter), without moving it:
// fields "Quadra", "Lote", "Metragem", "Cliente" (the buyer's name, blank
// when none or not found), "Telefone", "Valor", "Endereco". Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasLotes(db::Table& lotes);

std::unique_ptr<relatorio::Relatorio> relatorioLotes(db::Table& lotes, const QString& nomeLoteamento,
                                                     const QDateTime& agora);

} // namespace lotes
