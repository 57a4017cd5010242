// The rent ledger's queries: the rents of one property in due-date order and
// the names shown above the grid. Bound parameters only.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace alugueis::sql {

struct LinhaLedger {
    qint64 codigo = 0;
    QString mes;
    int ano = 0;
    Currency pagar;
    std::optional<Currency> pago;
    QDate vencimento, dtPagamento, dtRepasse;
    bool repasse = false;
    QString descricao, parcela;
};

// The rents of property `imovel`, by due date. Throws db::Erro.
QList<LinhaLedger> alugueisDoImovel(db::Database& banco, int imovel);

struct Cabecalho {
    bool encontrado = false;
    QString endereco, proprietario, inquilino;
};
Cabecalho cabecalho(db::Database& banco, int imovel);

// The codes of the active properties (status 1), in code order: the items of
// the ledger's property field. Throws db::Erro.
QList<int> imoveisAtivos(db::Database& banco);

} // namespace alugueis::sql
