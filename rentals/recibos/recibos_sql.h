// Typed reads shared by the receipts, booklets and contracts: a select with
// bound values whose columns take the types of a table of the schema registry,
// the agency's row and a person read by code.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <memory>
#include <optional>

namespace db {
class Database;
class Query;
} // namespace db

namespace recibos::sql {

// Runs `texto` (every value bound) with the columns typed as `tabela`'s
// fields. Throws db::Erro.
std::unique_ptr<db::Query> selecionar(db::Database& banco, const QString& texto, const QVariantList& valores,
                                      const QString& tabela);

// The agency's row of `Dados` (the first one) as far as receipts use it.
struct Agencia {
    QString nome;
    QString cnpj;
    QString representante;
    QString creci;
    QString cidade;
};
Agencia agencia(db::Database& banco);

// A person of `Clientes` by Codigo.
struct Pessoa {
    qint64 codigo = 0;
    QString nome;
    QString cpf; // CPF_CNPJ
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString rg;
    QString representantes;
    QString conjuge;
    QString cpfConjuge; // Cpf_C
    QString rgConjuge;  // Rg_C
    QString profissao;
    QString nacionalidade;
    QString estadoCivil;
    QString telefone;
    QString emissor;
};
// Nothing for a code 0 or one no person has.
std::optional<Pessoa> pessoa(db::Database& banco, qint64 codigo);

} // namespace recibos::sql
