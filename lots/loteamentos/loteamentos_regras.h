// What the subdivision register (TFrmLoteamentos) decides apart from its
// widgets: the check of its two numbers, the total of lots, the default
// area, the bulk creation of a subdivision's lots and the refusal to delete a
// subdivision that still has lots, instalments or measures.
//
// Bulk creation. The blocks (from the register's numbers, or typed in the
// block grid) are checked before anything is written: a "Nº lotes" that is not
// a whole number of 0 or more, or a negative measure or value, refuses the
// whole run with a message. Lots that exist already (same block, ignoring
// case, and lot number) are left alone, so a second run creates nothing twice.
// The new lots are written in one transaction: all of them or none.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
class Table;
} // namespace db

namespace loteamentos {

// True when the text holds no character other than the digits 0 to 9 (an
// empty text holds none).
bool SomenteDigitos(const QString& texto);
// The number check of "Número de Quadras" and "Lotes por Quadra": the message
// of the first check that fails, or an empty text when both are good.
QString ValidaNumeros(const QString& quadras, const QString& lotesPorQuadra);

// "Metragem" when it is empty or zero: frente × lateral to four decimals;
// otherwise the area as it is.
double areaPadrao(std::optional<double> metragem, double frente, double lateral);

struct Bloco {
    QString quadra;
    int lotes = 0;
};
// Section 1: blocks "1" to quadras, each with lotesPorQuadra lots.
QList<Bloco> blocosDoCadastro(int quadras, int lotesPorQuadra);
// Section 2: the grid's rows (block text, "Nº lotes" text); a row with an
// empty count is skipped. nullopt with *erro set when a count is not a whole
// number of 0 or more.
std::optional<QList<Bloco>> blocosDaGrade(const QList<QPair<QString, QString>>& linhas, QString* erro);

struct Padrao {
    Currency valor;     // "Valor Padrão: R$"
    double frente = 0;  // "Frente Padrão"
    double lateral = 0; // "Lateral Padrão" (Fundo)
    double area = 0;    // "Metragem"
};

struct ResultadoCriacao {
    bool gravado = false; // the transaction committed (false: refused or failed, nothing written)
    int criados = 0;
    int existentes = 0; // lots of the blocks that were there already
    QString erro;       // why nothing was written
};

// Creates the lots of `blocos` in subdivision `loteamento` through `lotes`
// (TblLotes: the save rules and the action log apply): Cliente 0, Status 4,
// the measures and value of `padrao`.
ResultadoCriacao criarLotes(db::Table& lotes, int loteamento, const QList<Bloco>& blocos, const Padrao& padrao);

inline const QString MsgConcluido = QStringLiteral("Concluído");
inline const QString MsgConfirmaGeracao = QStringLiteral("Confirma a geração destes lotes?");
inline const QString MsgNenhumLoteCriado = QStringLiteral("Nenhum lote foi criado: todos já estavam cadastrados.");

// What stops a subdivision's deletion.
struct Dependentes {
    int lotes = 0;
    int parcelas = 0;
    int medidas = 0;
    bool vazio() const { return lotes == 0 && parcelas == 0 && medidas == 0; }
};
Dependentes dependentesDoLoteamento(db::Database& banco, int loteamento);
QString mensagemLoteamentoComDependentes(const Dependentes& d);

} // namespace loteamentos
