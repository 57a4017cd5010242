// The property listing ("Divulgar Lista"): the properties that meet the
// checked criteria, written as nine lines each for the clerk to edit and print.
//
// Properties joined, as inner joins, with Status, Modalidade, Tipo (on
// Categoria), Classificacao (on Tipo) and Corretores: one lacking any of them
// is never listed; Codigo 0 never. Every value is bound; amounts compare as
// numbers.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QStringList>
#include <optional>

namespace db {
class Database;
}

namespace divulga {

struct Criterios {
    std::optional<int> cliente;    // "Cliente": Imoveis.Cliente
    std::optional<int> tipo;       // "Tipo": Imoveis.Categoria (table Tipo)
    std::optional<int> modalidade; // "Modalidade"
    std::optional<int> categoria;  // "Categoria": Imoveis.Tipo (table Classificacao)
    std::optional<int> status;     // "Status"
    std::optional<Currency> aluguelMinimo, aluguelMaximo, vendaMinimo, vendaMaximo;
};

// The nine lines of each property, in code order: six spaces, then the
// description, address, district, city, "Aluguel: R$ " + rent, "Venda: R$ " +
// sale price (plain numbers: "1500", "1500,5"), the classification, the
// modality, and "*************". An empty value leaves only the prefix.
// Throws db::Erro.
QStringList gerarLista(db::Database& banco, const Criterios& c);

// A money value as the listing writes it ("1500", "1234,5"); empty for none.
QString numeroSimples(const std::optional<Currency>& valor);

} // namespace divulga
