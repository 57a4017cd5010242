// Applying an export file (exportacao.h) to the agency's database. The file is
// parsed (importacao_leitura.h), never run as SQL: only INSERT and UPDATE on
// the exported tables, every value converted for its column and bound.
//
// Each row of the file is an INSERT/UPDATE pair meaning "insert this row when
// it is new, update it when it exists", and nothing touches any other row:
// - clientes and imoveis carry their `Codigo`: the code decides. A row whose
//   code exists is that row (its UPDATE updates it); otherwise it is inserted.
// - The other tables are numbered by the receiving database. In mode Pulo a
//   row identical (in every column the file carries) to one the database held
//   before the import is that row and is not inserted again; in mode Copio
//   every row is inserted. The UPDATE applies only to the row its INSERT
//   created or matched.
// - Codes that point at rows of another imported table (a rent's
//   `Cod_CDebito`, a client's or property's broker, a lot's or instalment's
//   subdivision) are turned into the codes those rows have in the receiving
//   database: such tables are applied first. A code whose row is not in the
//   file is kept as it is.
// The whole file applies in one transaction or not at all: a line that does
// not parse, names another table or column, or holds a value its column cannot
// take refuses the file, naming the line. Users (`security`) and access
// levels (`nivel`) import only for a level-10 user; a read-only user imports
// nothing.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace importacao {

enum class Modo { Pulo, Copio };

struct Contagem {
    int incluidos = 0;   // rows inserted
    int atualizados = 0; // existing rows the file changed
    int pulados = 0;     // rows already present as the file has them
};

struct Resultado {
    bool ok = false;
    Contagem contagem;
    int linhaErro = 0; // the line that refused the file (0: none, or not a line's fault)
    QString mensagem;  // for the clerk: the counts, or why nothing was imported
};

struct Opcoes {
    Modo modo = Modo::Pulo;
    int nivelUsuario = 0;
    bool somenteLeitura = false;
};

// Applies the file's bytes (Windows-1252) to `banco`.
Resultado importar(db::Database& banco, const QByteArray& conteudo, const Opcoes& opcoes);

// "Importei os dados: 3 registros incluídos, 1 atualizado, 2 já existentes (pulados)."
QString mensagemContagem(const Contagem& c);

} // namespace importacao
