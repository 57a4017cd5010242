// The printed ledger of a lot ("Imprimir Parcelamento"): the agency's header,
// "Loteamento: ", "Quadra: ", "Lote: " and "Comprador" with the lot shown,
// the columns "Ano", "Valor a Pagar", "Parcela", "Valor Pago", "Vencimento",
// "Dt. Pagamento", "Descrição" and one line per instalment the ledger shows
// (its filter and order). A4 portrait.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <memory>

namespace db {
class Table;
}
namespace relatorio {
class LinhasDados;
class Relatorio;
} // namespace relatorio

namespace parcelamento {

struct CabecalhoLivro {
    QString loteamento;
    QString quadra;
    QString lote;
    QString comprador;
};

// The rows as `parcelas` shows them, without moving it. Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasLivro(db::Table& parcelas);

std::unique_ptr<relatorio::Relatorio> relatorioLivro(db::Table& parcelas, const CabecalhoLivro& cabecalho,
                                                     const QDateTime& agora);

} // namespace parcelamento
