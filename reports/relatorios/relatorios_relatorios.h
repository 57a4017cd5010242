// The fixed reports of the report form ("Relatório"), each read by one query
// of its own with bound values and laid out on the report engine (listing or
// text, tabela_relatorios.h) under the agency's header. Every function reads
// what it needs, computes the totals from the same rows and returns the report
// ready for the preview, a printer or a PDF. `agora` is the printing time and
// its date is "today" for the reports that depend on it. Throws db::Erro when
// the database fails.
#pragma once

#include "reports/relatorios/relatorios_regras.h"

#include <QtCore/QDateTime>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Database;
}
namespace relatorio {
class Relatorio;
}

namespace relatorios {

using Pdf = std::unique_ptr<relatorio::Relatorio>;
using Codigo = std::optional<qint64>;

// Rentals.
// "Controle de Aluguéis": rents of a month name and year, paid (`pago`) or unpaid.
Pdf controleAlugueis(db::Database& b, const QString& mes, int ano, bool pago, const QDateTime& agora);
// "PREVISÃO DE RECEBIMENTO DE ALUGUEL": every rent due in the period (of one owner's properties).
Pdf previsaoAlugueis(db::Database& b, const Periodo& p, Codigo proprietario, const QDateTime& agora);
// "RECEBIMENTO DE ALUGUEL": rents due in the period with something paid.
Pdf recebimentoAlugueis(db::Database& b, const Periodo& p, const QDateTime& agora);
// "Resumo Locação": rents due in the period (of one property) with the agency's fee.
Pdf resumoLocacao(db::Database& b, const Periodo& p, Codigo imovel, const QDateTime& agora);
// "Renovações de Aluguéis": contracts in a renewal window today.
Pdf renovacoes(db::Database& b, const QDateTime& agora);
// "RELATÓRIO DE BOLETOS": slips due in the period.
Pdf boletos(db::Database& b, const Periodo& p, const QDateTime& agora);
// "ANIVERSARIANTES": people born in month `mes` (1-12).
Pdf aniversariantes(db::Database& b, int mes, const QDateTime& agora);

// Lots and instalments.
Pdf controleParcelamento(db::Database& b, const QString& mes, int ano, bool pago, Codigo loteamento,
                         const QDateTime& agora);
// "Lotes x Financeiro": `vencido` late by the grace days, else due today or later;
// `mes` empty or "Todos" for every month.
Pdf lotesFinanceiro(db::Database& b, bool pago, bool vencido, const QString& mes, std::optional<int> ano,
                    Codigo loteamento, const QDateTime& agora);
Pdf previsaoLotes(db::Database& b, const Periodo& p, Codigo loteamento, const QDateTime& agora);
Pdf recebimentoLotes(db::Database& b, const Periodo& p, Codigo loteamento, const QDateTime& agora);
Pdf extratoComprador(db::Database& b, qint64 loteamento, const QString& quadra, double lote, const QDateTime& agora);
Pdf visaoGeralLotes(db::Database& b, qint64 loteamento, const QString& quadra, std::optional<double> lote,
                    const QDateTime& agora);
Pdf disponibilidadeLotes(db::Database& b, Codigo status, Codigo loteamento, const QDateTime& agora);
Pdf clientesLotes(db::Database& b, qint64 loteamento, Codigo cliente, const QDateTime& agora);
// The settings the late figures read.
Encargos lerEncargos(db::Database& b);

// Owners.
// "EXTRATO DO LOCADOR". `detalhe`, when set, is asked for each receipt with the
// proposed extra description and answers the "Outros Lançamentos" text.
using PerguntaDetalhe = std::function<QString(const QString& proposta)>;
Pdf extratoLocador(db::Database& b, qint64 proprietario, const Periodo& p, const PerguntaDetalhe& detalhe,
                   const QDateTime& agora);
Pdf espolio(db::Database& b, qint64 proprietario, const Periodo& p, const QString& termo, const QDateTime& agora);
Pdf comissao(db::Database& b, const Periodo& p, const QDateTime& agora);
Pdf repasses(db::Database& b, const Periodo& p, bool apenasPendentes, const QDateTime& agora);
Pdf impostoRenda(db::Database& b, qint64 pessoa, int ano, const QDateTime& agora);

} // namespace relatorios
