// The information panel's three prints, on the report engine: the late list
// ("ALUGUÉIS ATRASADOS" or "LOTES ATRASADOS"), the collection letter ("AVISO
// DE ATRASO") and the accounts panel ("CONTROLE DE CONTAS"), each with the
// agency's header from `Dados`. A4 portrait. The caller sends them to the
// preview, a printer or a PDF.
#pragma once

#include "platform/report/cabecalho_empresa.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <memory>

namespace db {
class Database;
}
namespace relatorio {
class LinhasDados;
class Relatorio;
} // namespace relatorio

namespace painel {

struct CartaCobranca;

// The agency's row of `Dados` (the first one); empty values when there is none.
// Throws db::Erro.
relatorio::DadosEmpresa dadosEmpresa(db::Database& banco);

enum class ModoAtraso { Imoveis, Lotes };

// The late list's rows, fields "Nome", "Fax" (the person's, as the agency
// keeps the phone to call), "Vencimento", "Mes", "Ano", "Pagar": every late
// rent of the properties of the panel's list (tenant of `Imoveis`.`Cliente`),
// or every late instalment (buyer of the lot's `Lotes_`.`Cliente`), by the
// person's name and the sequence. A row whose property or lot has no person
// still prints, with the name blank. Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasAtrasados(db::Database& banco, ModoAtraso modo, const QDate& hoje);

// The late list with those rows; its date and time are `agora`.
std::unique_ptr<relatorio::Relatorio> relatorioAtrasados(db::Database& banco, ModoAtraso modo, const QDateTime& agora);
// The same layout over rows given (fields as linhasAtrasados gives them).
std::unique_ptr<relatorio::Relatorio> relatorioAtrasados(const relatorio::DadosEmpresa& empresa, ModoAtraso modo,
                                                         std::unique_ptr<relatorio::LinhasDados> linhas,
                                                         const QDateTime& agora);

// The collection letter of `carta` (painel::cartaCobranca), dated `agora`.
std::unique_ptr<relatorio::Relatorio> relatorioCarta(db::Database& banco, const CartaCobranca& carta,
                                                     const QDateTime& agora);

// "CONTROLE DE CONTAS": the accounts panel's text.
std::unique_ptr<relatorio::Relatorio> relatorioContas(db::Database& banco, const QString& texto,
                                                      const QDateTime& agora);

} // namespace painel
