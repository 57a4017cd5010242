// The printed rent list of the rent ledger ("Imprimir"): title "Aluguéis",
// A4 landscape, the agency's header (name, address, phone, site, e-mail,
// Creci, logo, date and time), the property shown with its tenant, and one
// line per rent as the ledger's table shows them (its filter and order) with
// the columns "Mês", "Ano", "Aluguel", "Valor Pago", "Vencimento",
// "Dt. Pagto.", "Parcela", "Água", "Luz", "Iptu", "Condomínio", "Seguro",
// "Outros +" and "Outros -". A property without rents prints its header.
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

namespace alugueis {

struct CabecalhoLista {
    QString imovel;    // the code in the ledger's combo
    QString endereco;  // of the property
    QString inquilino; // the tenant's name
};

// The rows as `alugueis` shows them, without moving it. Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasLista(db::Table& alugueis);

std::unique_ptr<relatorio::Relatorio> relatorioLista(db::Table& alugueis, const CabecalhoLista& cabecalho,
                                                     const QDateTime& agora);

} // namespace alugueis
