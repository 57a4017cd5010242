// The lot rules under test: the data module of the save rules' tests (both
// backends, every table open, user "ana"), a subdivision and its lots written
// by statement, and the instalments read back.
#pragma once

#include "platform/db/database.h"
#include "platform/text/currency.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QDate>
#include <QtCore/QList>

namespace lotesteste {

using regrasteste::Backends;
using regrasteste::NomesBackends;

// One stored instalment.
struct Parcela {
    QString parcela;
    int ano = 0;
    QString mes;
    QDate vencimento;
    Currency pagar;
    QString barras; // the stored number as digits
    qint64 loteamento = 0;
    QString quadra;
    qint64 lote = 0;
    QDate dtCadastro;
};

// The instalments of a lot in the order written.
QList<Parcela> parcelasDoLote(db::Database& banco, qint64 loteamento, const QString& quadra, qint64 lote);
// A subdivision with the given code and name.
void criarLoteamento(db::Database& banco, qint64 codigo, const QString& nome);
// A lot with its record code.
void criarLote(db::Database& banco, qint64 codigo, qint64 loteamento, const QString& quadra, qint64 lote,
               int status = 0);
// An instalment of a lot with the given key; paid when `pagamento` is valid.
void criarParcela(db::Database& banco, qint64 loteamento, const QString& quadra, qint64 lote, double barras,
                  const QDate& pagamento = {});
// "1.234,56" -> Currency.
Currency reais(const char* texto);
Currency soma(const QList<Parcela>& parcelas);

template <typename B>
class LotesTeste : public regrasteste::RegrasTeste<B> {
public:
    db::Database& bd() { return this->banco(); }
    int contar(const QString& tabela) { return regrasteste::contar(this->banco(), tabela); }
};

} // namespace lotesteste
