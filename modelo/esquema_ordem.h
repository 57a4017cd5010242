// The data module's table objects: in the order it declares them, and in the
// order the start-up opens them with the names its error message shows.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace esquema {

struct AberturaTabela {
    QString objeto;      // table object ("TblCorretores")
    QString nomeExibido; // the table's name in the start-up error text ("Corretores")
    // Opened from the folder `Banco` under the program folder (each station's
    // own copy), whatever the database name says.
    bool pastaDoPrograma = false;
};

// The tables in the order the start-up opens them.
const QList<AberturaTabela>& ordemAbertura();

struct ObjetoTabela {
    QString objeto;        // "TblCliente"
    QString fonte;         // its data source ("DsCliente")
    bool temTabela = true; // false for `TblCampos`, whose table is named at run time
};

// Every table object of the data module, in declaration order.
const QList<ObjetoTabela>& objetosTabela();

} // namespace esquema
