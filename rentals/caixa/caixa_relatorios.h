// The cash screen's two period reports, built from rows without a window:
// the detail report ("Detalhamento": every entry of the period by date, a
// subtotal line where the date changes, the period's and the whole book's
// totals) and the movement report ("Movimentação": the period's sums by
// account and type, and the totals of the previous whole months). Both with
// the agency's header; A4 portrait. The preview and the print use the same
// pages, ordered by date (detail) or by account (movement).
//
// Outflows are told by the entry's type flag (`Entrada` false), never by its
// shown text. A query that fails throws db::Erro (the screen shows "Não foi
// possível concluir a pesquisa, pois há inconsistência de dados"); a period
// without rows gives no rows (the screen shows "Sem registros para o
// período").
#pragma once

#include "platform/report/cabecalho_empresa.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <memory>
#include <optional>

namespace db {
class Database;
}
namespace relatorio {
class Relatorio;
}

namespace caixa {

// The agency's first row of `Dados` (empty values without one). Throws db::Erro.
relatorio::DadosEmpresa dadosEmpresa(db::Database& banco);

enum class TipoFiltro { Todos, Entrada, Saida };

// The group "Impressão de Relatórios - Financeiro": "De", "Até", "Tipo",
// "Caixa", "Fornecedor".
struct FiltroRelatorio {
    QDate de, ate;
    TipoFiltro tipo = TipoFiltro::Todos;
    std::optional<int> caixa;
    std::optional<int> fornecedor;
};

struct Totais {
    Currency entradas, saidas;
    Currency geral() const { return entradas - saidas; }
};

struct LinhaDetalhe {
    qint64 codigo = 0;
    QString conta, descricao, descreve, categoria;
    Currency valor;
    bool entrada = true;
    QDate data;
    QString fornecedor; // the supplier's name, empty without one
    QString caixa;      // the box's name
    // "Subtotal: R$ " + inflows less outflows of the rows before this one, on
    // the first row of each new date; empty otherwise.
    QString subtotal;
};

struct Detalhamento {
    QList<LinhaDetalhe> linhas;
    Totais periodo;   // the rows above
    Totais acumulado; // the whole cash book, each sum rounded to cents
};
Detalhamento detalhamento(db::Database& banco, const FiltroRelatorio& filtro);

struct LinhaMovimentacao {
    QString historico; // the account (`Descricao`)
    Currency valor;
    bool entrada = true;
    QString categoria, fornecedor, caixa;
};

struct Movimentacao {
    QList<LinhaMovimentacao> linhas;
    Totais periodo;
    // The previous whole months: from the 1st of the month before the month
    // of "De" to the last day of the month before the month of "Até", with
    // the box and supplier filters (not the type).
    QDate anteriorDe, anteriorAte;
    Totais anterior;
};
// The range of the previous whole months for a report period.
std::pair<QDate, QDate> periodoAnterior(const QDate& de, const QDate& ate);
Movimentacao movimentacao(db::Database& banco, const FiltroRelatorio& filtro);

// The layouts. `comLogo`: the agency's logo in the header.
std::unique_ptr<relatorio::Relatorio> relatorioDetalhamento(const relatorio::DadosEmpresa& empresa,
                                                            const Detalhamento& dados, const QDateTime& agora,
                                                            bool comLogo);
std::unique_ptr<relatorio::Relatorio> relatorioMovimentacao(const relatorio::DadosEmpresa& empresa,
                                                            const Movimentacao& dados, const QDateTime& agora);

// The summary lines every money report of the module prints:
// "Total de Entrada........", "Total de Saída...........",
// "Total Geral................".
QStringList rotulosTotais();

} // namespace caixa
