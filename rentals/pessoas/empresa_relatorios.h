// The agency's row of `Dados` (the first one) as the report header takes it,
// for the prints of the people and property registers. Empty values when
// there is none. Throws db::Erro.
#pragma once

#include "platform/report/cabecalho_empresa.h"

namespace db {
class Database;
}

namespace cadastros {

relatorio::DadosEmpresa lerDadosEmpresa(db::Database& banco);

} // namespace cadastros
