// What the rent ledger (TFrmAlugueis) decides without a window: the state of a
// rent row and its colours, the property typed in the ledger's combo, the
// overdue panel of a property (Calculo, through the late-charge rules of
// encargos.h, so that the panel, the payment and a slip agree to the cent) and
// the row of the current month (PosicionaMesAtual).
#pragma once

#include "rentals/encargos.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace alugueis {

enum class Situacao {
    EmAtraso,          // no payment date, later than the due date plus the grace days
    RepassePendente,   // paid, not transferred
    Concluido,         // paid and transferred
    RepasseAntecipado, // transferred, not paid
    Normal,            // none of the above
};

// The counter's question before it takes rent `codigo` while its slip is open
// (tied to it, not paid; the tenant could pay it at the bank too), naming
// the rent and the slip; nullopt when there is none. Throws db::Erro.
std::optional<QString> perguntaBoletoEmAberto(TdmDados& dm, qint64 codigo);
// That warning without the question (the multiple payment lists one per rent
// and asks once). Throws db::Erro.
std::optional<QString> avisoBoletoEmAberto(TdmDados& dm, qint64 codigo);

// The state of a row. A transferred row is green when paid and orange when not
// (even when late); only then does lateness count.
Situacao situacao(const QDate& vencimento, const QDate& dataPagamento, bool repasse, const QDate& hoje,
                  double carenciaDias);

// The row's text and background colours ("#rrggbb"); a normal row alternates
// white (odd Codigo) and light grey (even).
struct Cores {
    QString texto, fundo;
};
Cores cores(Situacao s, qint64 codigo);
// The legend's caption of a state ("Em atraso" ...); empty for a normal row.
QString legenda(Situacao s);

// The property typed in the combo: a whole number, or nullopt.
std::optional<int> imovelDoTexto(const QString& texto);

// The overdue panel of property `imovel` (Calculo): its rents late today, the
// fine at the property's own rate when it has one, else the settings' (when
// `aplicarMulta`), the interest by `tipoJuros`. Throws db::Erro.
encargos::Painel Calculo(TdmDados& dm, int imovel, bool aplicarMulta, encargos::TipoJuros tipoJuros, const QDate& hoje);

// PosicionaMesAtual: of the due dates in the grid's order, the index of the
// last one falling in the month of `dia` (the latest day of that month wins);
// nullopt when the month has none.
std::optional<qsizetype> linhaMesAtual(const QList<QDate>& vencimentos, const QDate& dia);

} // namespace alugueis
