// The agency's row of `Dados` (the first one) as every print's header takes it:
// the one reader of the company data for the reports, receipts, ledgers and
// lists of every module. Empty values when there is none. Throws db::Erro.
#pragma once

#include "platform/report/cabecalho_empresa.h"

namespace db {
class Database;
}

namespace cadastros {

relatorio::DadosEmpresa lerDadosEmpresa(db::Database& banco);

} // namespace cadastros
