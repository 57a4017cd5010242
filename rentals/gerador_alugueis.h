// Generation and renewal of a let property's rent schedule, run from the
// "&Aluguel" tab of the property form: "Gerar controle de aluguel"
// (TFrmImoveis.Label51Click, GerarControleAluguel) and "Renovar"
// (TFrmImoveis.Image24Click, RenovarAluguel). Widget-free: the questions go
// through the Dialogs facade and the form passes its tables and what it shows.
//
// The property is the current record of `imoveis` (its pending edits are saved
// first, as the form's own save would). For every rent of the schedule
// (cronograma_aluguel.h) one row of `Alugueis` and its agency-fee row of
// `C_Debitos` ("Comissão da Imobiliária") are written, linked through
// Cod_CDebito. A run writes in one transaction: the rows of the schedule and,
// for a renewal, the property's new end date stand or fall together, so a run
// that stops part-way (a save rule's veto, a database failure) leaves nothing
// of itself behind, and the success message comes only after everything is
// saved. No flag of the save rules is set: they add no rows of their own.
#pragma once

#include "rentals/cronograma_aluguel.h"

#include <QtCore/QString>

namespace db {
class Table;
}

namespace imoveis {

struct TabelasAluguel {
    db::Table& imoveis;  // TblImoveis, on the property
    db::Table& alugueis; // TblAlugueis
    db::Table& cDebitos; // TblC_Debitos
};

// What the property form and the settings supply besides the property record.
struct OpcoesGeracao {
    QString modalidade; // the text the modality lookup shows; only "Aluguel" is let
    OpcaoIptu opcaoIptu = OpcaoIptu::Anual;
    bool aluguelAdiantado = false; // Configuracoes.AluguelAdiantado
};

enum class ResultadoGeracao {
    Gerado,       // rows written; "Parcelas geradas com sucesso.  Consulte o Aluguel" shown
    Recusado,     // a check refused the property, with its message; nothing written
    Desistiu,     // the clerk answered No or cancelled a question; nothing written
    Interrompido, // a save rule vetoed or the database failed; nothing of the run written
};

// "Gerar controle de aluguel".
ResultadoGeracao GerarControleAluguel(const TabelasAluguel& tabelas, const OpcoesGeracao& opcoes);

// The refusal of a property whose modality is not "Aluguel" (modality 1 of a
// new database), naming the entry expected.
inline const QString MsgNaoEAluguel =
    QStringLiteral("Este imóvel não é de aluguel: o cronograma só é gerado para imóveis da modalidade \"Aluguel\" "
                   "(a modalidade 1, criada com o banco).  Verifique antes do lançamento para que não haja "
                   "duplicidade de registros");

// "Renovar": asks for the number of months, extends Fim by them and generates
// the rents from the former Fim to the new one. Inicio stays as it was.
// Inside the transaction that writes, the property's row is held against other
// stations and its stored Fim read again: when it is no longer the Fim this
// screen showed (another station renewed or changed the contract meanwhile),
// the renewal is refused with the old and the new end ("Este contrato já foi
// renovado ou alterado em outra estação ...  Nada foi gravado. ..."), nothing
// is written (Recusado), and the tables are read again so that the screen
// shows the contract as it is; renewing again then starts from the stored end.
ResultadoGeracao RenovarAluguel(const TabelasAluguel& tabelas, const OpcoesGeracao& opcoes);

} // namespace imoveis
