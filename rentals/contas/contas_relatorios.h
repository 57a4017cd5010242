// The bills report ("Contas a Receber" or "Contas a Pagar"), over the bills
// as the screen's filter shows them: each bill's account, property, due date,
// amount, "A receber" or "A pagar", supplier, document number and
// description; the summary "Total de Entrada........", "Total de
// Saída...........", "Total Geral................" in the shortest decimal
// form. Built from rows, without a window; A4 portrait.
#pragma once

#include "platform/report/cabecalho_empresa.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <memory>

namespace db {
class Database;
class Table;
} // namespace db
namespace relatorio {
class Relatorio;
}

namespace contas {

struct LinhaConta {
    QString descricao;
    QString imovel; // the property code, empty without one
    QDate vencimento;
    Currency valor;
    bool receber = true;
    QString fornecedor; // the supplier's name
    QString numDuplicata;
    QString descreve;
};

// The rows of `contas` as filtered, in its order, without moving its cursor.
// Throws db::Erro.
QList<LinhaConta> linhasContas(db::Database& banco, db::Table& contas);

std::unique_ptr<relatorio::Relatorio> relatorioContas(const relatorio::DadosEmpresa& empresa, const QString& titulo,
                                                      const QList<LinhaConta>& linhas, const QDateTime& agora);

} // namespace contas
