// Internal to platform/db: a Filtro compiled to a SQL condition for one table.
#pragma once

#include "platform/db/definicao.h"
#include "platform/db/filtro.h"

#include <functional>

namespace db::interno {

struct SqlFiltro {
    QString sql;          // "" for every row
    QVariantList valores; // in-memory forms, in placeholder order
};

// `expressao` gives the SQL expression of a field (a quoted column, or the
// sub-select of a lookup). Unknown names and values that do not convert throw
// db::Erro (Filtro).
SqlFiltro compilarFiltro(const Filtro& filtro, const DefTabela& def, bool semCaixa,
                         const std::function<QString(const DefCampo&)>& expressao);

} // namespace db::interno
