// Contracts (`Contrato`) without a window: the lease's duration, what each of
// the three prints shows (parties, object, terms, clauses), the block and lot
// lists of a subdivision, the margins the clerk types and the template copy.
//
// Each party is the person whose code the contract holds (`Locador`,
// `Cliente`, `Fiador`, `Vendedor`, `Comprador`), never the first person who
// merely shares a name: a legal document must carry that person's CPF and
// address. A code that names nobody prints that party blank.
#pragma once

#include "platform/text/currency.h"
#include "rentals/recibos/recibos_sql.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Database;
class Table;
} // namespace db

namespace contratos {

// The kinds, as `Tipo` stores them, in the order of the form's tabs.
inline const QString Aluguel = QStringLiteral("Aluguel");
inline const QString VendaImovel = QStringLiteral("Imovel");
inline const QString VendaLote = QStringLiteral("Lote");
// The tab of a kind (0, 1, 2); 0 for anything else.
int abaDoTipo(const QString& tipo);
QString tipoDaAba(int aba);

// Whole months from `inicio` to the day after `termino`: 01/01/2024 to
// 31/12/2024 is 12 months. 0 when a date is missing or the end comes first.
int duracaoEmMeses(const QDate& inicio, const QDate& termino);

// A party as the print shows it; `achada` false prints the block blank.
struct Parte {
    QString titulo; // "Locador", "Locatário", "Fiador", "Vendedor", "Comprador"
    bool achada = false;
    recibos::sql::Pessoa pessoa;
    bool detalhes = false; // the tenant's profession, nationality ... lines
};

struct Objeto {
    QString codigo; // the property's code (property contracts)
    QString endereco;
    QString bairro; // "Bairro - Cep: 00000-000"
    QString cidade; // "Cidade Uf"
    QString quadra; // lot contracts
    QString lote;
    QString medidas;
};

struct Impressao {
    QString tipo;
    qint64 codigo = 0;
    std::vector<Parte> partes;
    Objeto objeto;
    // "Termos contratuais": caption and value pairs, in the print's order.
    std::vector<std::pair<QString, QString>> termos;
    bool fiador = false; // the guarantor's section prints (Garantia is "Fiador")
    QString clausulas;   // RTF
    bool justificado = false;
    QString cidadeData;    // the company's Cidade and the contract's Data
    QString representante; // the company's, who signs a lot sale
};

// A lot number the lot filter cannot use.
class LoteInvalido : public std::runtime_error {
public:
    explicit LoteInvalido(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// What contract `codigo` prints. Throws db::Erro, or LoteInvalido ("O número
// do lote ... não é um número.") for a lot contract.
Impressao montarImpressao(db::Database& banco, qint64 codigo);

// The distinct blocks and lot numbers of subdivision `loteamento`, sorted.
QStringList quadrasDoLoteamento(db::Database& banco, qint64 loteamento);
QStringList lotesDoLoteamento(db::Database& banco, qint64 loteamento);

// A margin in millimetres as typed ("10,0"); nothing when it is not a number
// from 0 to 100.
std::optional<double> lerMargem(const QString& texto);

// Copies template `modelo` (Modelos.Nome) into the contract being edited in
// `contrato`: Clausulas and Justificado. False when there is no such template.
bool copiarModelo(db::Database& banco, const QString& modelo, db::Table& contrato);

// The contract's property gets the contract's code in its `Contrato`
// (the association question's Yes). False when no property has that code.
bool associarAoImovel(db::Table& imoveis, qint64 imovel, qint64 contrato);

} // namespace contratos
