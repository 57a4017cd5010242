// The people register's two prints, on the report engine, each headed by the
// agency's data: the list ("Somente listagem": Código, Nome) and the sheet of
// each person with the block of the properties and lots he owns.
//
// The persons printed: Codigo other than 0, between "De" and "Até" (both
// included), every checked role flag true, Sinalizacao equal to the text given
// (when one is given), and for an exclusive broker only his own people. Every
// value is bound.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

namespace db {
class Database;
}
namespace relatorio {
class LinhasDados;
class Relatorio;
} // namespace relatorio

namespace clientes {

struct CriteriosImpressao {
    int de = 0, ate = 0;
    QStringList papeis;  // role flag fields that must be true ("Locatario", "Proprietário" ...; any case)
    QString sinalizacao; // empty: any
    std::optional<int> corretor;
};

// The persons' rows, by Codigo, every column of Clientes plus "CorretorNome".
// Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasImpressao(db::Database& banco, const CriteriosImpressao& c);
// The text block "Imóveis e/ou lotes em que este cliente é/foi proprietário".
QString blocoImoveisLotes(db::Database& banco, int codigo);

std::unique_ptr<relatorio::Relatorio> relatorioListagem(db::Database& banco, const CriteriosImpressao& c,
                                                        const QDateTime& agora);
std::unique_ptr<relatorio::Relatorio> relatorioFichas(db::Database& banco, const CriteriosImpressao& c,
                                                      const QDateTime& agora);

} // namespace clientes
