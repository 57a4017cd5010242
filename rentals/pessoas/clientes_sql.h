// The people register's queries, every value bound: the person's properties
// (SqlImoveis) and lots (SqlLotes), and the properties matching his wishes
// (SqlPotencial, for TFrmPotencial). Each sets the text of a data-module query,
// binds the values and reads the rows whole (for the grids).
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QString>
#include <optional>

namespace db {
class Query;
}

namespace clientes {

// "Imóveis deste cliente": Codigo, Status, Modalidade, Tipo (the property
// type's name), Valor, Valor_venda, Endereco, Bairro of every property he owns;
// a list left empty on the property shows an empty name.
void abrirImoveisDoCliente(db::Query& q, int codigo);
// "Lotes deste cliente": Cod (the subdivision's code), Loteamento (its name),
// Valor, Lote, Quadra of the lots he bought.
void abrirLotesDoCliente(db::Query& q, int codigo);
namespace col {
// The subdivision's code in abrirLotesDoCliente's rows.
inline constexpr char Cod[] = "cod";
} // namespace col

// A person's wishes (the panel "Valores de Interesse").
struct Desejos {
    Currency minimoCompra, maximoCompra, minimoAluguel, maximoAluguel;
    QString bairro, cidade;
};
// The matching properties, ordered by Codigo: rent or sale value within its
// range (bounds included) and, with `bairroOuCidade` false, the district
// containing the wished district AND the city containing the wished city
// (ignoring case and accents); with it true, the two joined by OR. A status
// given keeps only that status.
void abrirPotencial(db::Query& q, const Desejos& d, bool bairroOuCidade, std::optional<int> status = std::nullopt);

// "texto" as a LIKE pattern that finds it anywhere ('\' escapes % and _).
QString padraoContem(const QString& texto);

} // namespace clientes
