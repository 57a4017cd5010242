// The commissions report, over the commissions as the screen's filter shows
// them: broker, property, date, type ("Entrada" for the agency's share
// without broker, "Saída" for a broker's), amount; the summary "Total de
// Entrada........", "Total de Saída...........", "Total Geral................"
// each followed by "R$ " and the amount in the shortest decimal form. Built
// from rows, without a window; A4 portrait.
#pragma once

#include "platform/report/cabecalho_empresa.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <memory>

namespace db {
class Table;
}
namespace relatorio {
class Relatorio;
}

namespace comissoes {

struct LinhaComissao {
    QString corretor;
    QString imovel;
    QDate data;
    Currency valor;
    bool entrada() const { return corretor.isEmpty(); }
};

// The rows of `comissao` as filtered, in its order, without moving its cursor.
QList<LinhaComissao> linhasComissoes(db::Table& comissao);

std::unique_ptr<relatorio::Relatorio> relatorioComissoes(const relatorio::DadosEmpresa& empresa,
                                                         const QList<LinhaComissao>& linhas, const QDateTime& agora);

} // namespace comissoes
