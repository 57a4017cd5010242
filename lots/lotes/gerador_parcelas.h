// The instalment-plan generator of the lot register (TFrmLotes, "Gerar
// Parcelamento", Button3Click). Widget-free: the questions go through the
// Dialogs facade and the form passes its tables and the plan panel's inputs.
//
// The lot is the current record of `lotes` (already saved: it has a Codigo);
// its Inicio and Termino are the first and last due dates. The checks run
// before anything is asked or written: every input filled ("Preencha todos os
// campos"), a due day of 1 to 30 (31 is taken as 30 after its message), a
// count and a value above zero, a computed value that still splits the total
// over the count, a last date not before the first. Then:
// - a lot that already has instalments asks "Este lote já possui um
//   parcelamento ativo.  Deseja prosseguir?" (Yes adds a second plan);
// - a count that disagrees with the months between the dates asks whether to
//   generate as many as there are months (No writes nothing);
// - a key longer than 15 digits is refused, naming the lot;
// - a key that an unpaid instalment of another lot already carries asks,
//   naming both lots, before going on.
// The lot's pending edits and every instalment are then written in one
// transaction, so a plan stands or falls whole; "Parcelamento gerado com
// sucesso" comes only after it is saved. Each row carries its lot explicitly
// (Loteamento, Quadra, Lote, Mes): no instalment screen is involved.
#pragma once

#include "lots/lotes/plano_parcelas.h"

#include <QtCore/QDate>
#include <optional>

namespace db {
class Table;
}

namespace lotes {

struct TabelasPlano {
    db::Table& lotes;        // TblLotes, on the lot
    db::Table& parcelamento; // TblParcelamento
};

// The plan panel's inputs (empty: the clerk left it blank).
struct EntradaPlano {
    std::optional<int> loteamento; // the subdivision chosen on the screen
    std::optional<Currency> total; // "Valor total a parcelar"
    std::optional<int> numero;     // "Número de parcelas"
    // "Valor de cada parcela". When it is the value computed from the total
    // (valorDaParcela), the last instalment takes the rounding difference;
    // another value is used unchanged.
    std::optional<Currency> valor;
    // The value shown is the one the panel computed, not typed over: it must
    // still be the total split over the count (see ValorDesatualizado).
    bool valorCalculado = false;
    std::optional<int> dia; // "Vencimento todo dia"
    QDate hoje;             // Dt_Cadastro of the rows
};

enum class ResultadoPlano {
    Gerado,       // rows written; "Parcelamento gerado com sucesso" shown
    Recusado,     // a check refused the inputs, with its message; nothing written
    Desistiu,     // the clerk answered No to a question; nothing written
    Interrompido, // a save rule vetoed or the database failed; nothing written
    // A computed value that no longer splits the total over the count (the
    // total or the count changed after it was computed): refused with
    // mensagemValorDesatualizado; nothing written.
    ValorDesatualizado,
};

ResultadoPlano GerarParcelamento(const TabelasPlano& tabelas, const EntradaPlano& entrada);

// The messages of the generator.
inline const QString MsgPreencha = QStringLiteral("Preencha todos os campos");
inline const QString MsgDia31 = QStringLiteral("Data de vencimento não pode ser 31");
inline const QString MsgPlanoAtivo = QStringLiteral("Este lote já possui um parcelamento ativo.  Deseja prosseguir?");
inline const QString MsgSucessoPlano = QStringLiteral("Parcelamento gerado com sucesso");
// "O número de parcelas (12) difere dos meses entre as datas (14). Gerar 14 parcelas?"
QString perguntaNumeroParcelas(int digitado, int meses);
// "O valor de cada parcela (100,00) não corresponde ao total a parcelar: 12 x
// 100,00 = 1.200,00 e o total é 1.500,00. ..."
QString mensagemValorDesatualizado(Currency valor, int numero, Currency total, Currency calculado);

} // namespace lotes
