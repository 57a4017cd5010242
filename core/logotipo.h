// The agency's logo and heading data, as every print takes them: the row of
// `Dados` (the first one) and the picture its `Logotipo` names. `Logotipo` is
// the picture file's full path: the picture is not in the database, so every
// station must reach the same path.
#pragma once

#include "platform/report/cabecalho_empresa.h"

#include <QtGui/QImage>

namespace db {
class Database;
}

namespace logotipo {

// The picture of a logo path; a null image when the path is empty. A file that
// is missing or that the picture layer cannot read gives a null image and, in
// `erro`, the reason (in Portuguese).
QImage carregarLogotipo(const QString& caminho, QString* erro = nullptr);

// The agency's data for a report heading, from the first row of `Dados`
// (empty texts when the table has no row). Throws db::Erro when it cannot be
// read.
relatorio::DadosEmpresa dadosEmpresa(db::Database& banco);
// The same from the data module's database.
relatorio::DadosEmpresa dadosEmpresa();

// The agency's logo picture (null when none is set or it cannot be read; a
// file that cannot be read goes to the error log).
QImage logotipoEmpresa(db::Database& banco);
QImage logotipoEmpresa();

} // namespace logotipo
