// The rows a new, empty database receives: the single settings row and company
// row, cash box 1 and condominium 1 (both protected by the delete rules),
// modality 1 "Aluguel", the status list (1 "Alugado", which the rent schedule,
// the landlord statement, the rent ledger and the panel rely on; 2 "Vendido",
// 3 "Suspenso" and 4 "Vendendo", the names the lot map colours, 4 being the
// status "Gerar Lotes" gives every lot it makes), the minimum
// level of every module, the dot-matrix slip positions and the default
// collection letter. No user: the first start asks for one.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace esquema {

// The modality of let properties (code 1) and the status of a let property (code 1).
inline constexpr char ModalidadeAluguel[] = "Aluguel";
inline constexpr char StatusAlugado[] = "Alugado";

// The status list of a new database, by code. Every code the program itself
// writes has its entry here, so the clerk sees its name and can choose it.
struct StatusSemente {
    int codigo;
    const char* nome; // UTF-8
};
inline constexpr StatusSemente StatusSementes[] = {
    {1, StatusAlugado}, {2, "Vendido"}, {3, "Suspenso"}, {4, "Vendendo"}};
// The status of the lots "Gerar Lotes" makes (no buyer yet).
inline constexpr int StatusLoteGerado = 4;

struct ValorSemente {
    QString coluna; // declared column name
    QVariant valor; // QString for String and Memo, double for Float, int for
                    // Integer and AutoInc, bool for Boolean
};

struct LinhaSemente {
    QString tabela; // table name ("Caixas")
    // Columns not named stay null. An AutoInc value named here is the row's code
    // (box 1, condominium 1): the inserter moves the table's counter past it.
    QList<ValorSemente> valores;
};

// In insertion order.
const QList<LinhaSemente>& sementes();

// The default text of the collection letter (`Configuracoes`.`InstrucoesCarta`),
// paragraphs separated by a carriage return, as the updater writes it.
QString textoCartaCobranca();

} // namespace esquema
